/*
 * Lists the selected site's alarm rules and switches between that list and the page of a single
 * rule. Changes reported by the site list print the rules or the rule page again, but only while
 * the screen is shown. Clicks and swipes name a rule by its id, which is first matched to a row
 * still in view, and then go to the rule page, which does the editing and deleting. The rule page
 * answers with signals that bring the list back.
 */
#include "ui/alarmrulesscreen.h"

#include "api/alarm.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "status/vocabulary.h"
#include "ui/alarmrulepage.h"

AlarmRulesScreen::AlarmRulesScreen(Handler &handler, AlarmRulePage &rulePage, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
    , m_rulePage(rulePage)
{
    // What counts as on display depends on two things, whether the screen is shown and which
    // action the page holds, so a change of either reports it anew.
    connect(this, &ScreenController::shownChanged, this, &AlarmRulesScreen::tellActionOnDisplay);
    connect(&rulePage, &AlarmRulePage::actionIdChanged, this,
            &AlarmRulesScreen::tellActionOnDisplay);
    connect(&rulePage, &AlarmRulePage::left, this, [this] { setRulePageShown(false); });
    // Prints the list before it comes into view, so the deleted rule is not seen in it.
    connect(&rulePage, &AlarmRulePage::ruleDeleted, this, [this] {
        PrintActionList();
        setRulePageShown(false);
    });
    // Nothing is printed while the screen is hidden; open() empties the lists and asks for the
    // data again.
    connect(&handler.sites(), &SiteList::rulesChanged, this, [this] {
        if (isShown())
            PrintActionList();
    });
    connect(&handler.sites(), &SiteList::actionChanged, this, [this](const QString &actionId) {
        if (isShown())
            m_rulePage.PrintActionDetails(actionId);
    });
    connect(&handler.sites(), &SiteList::actionSaved, this, [this](const QString &actionId) {
        if (isShown())
            showSavedAction(actionId);
    });
}

void AlarmRulesScreen::setWindowWidth(int width)
{
    m_rulePage.setWindowWidth(width);
}

void AlarmRulesScreen::tellActionOnDisplay()
{
    h.selection().setAlarmActionOnDisplay(isShown() ? m_rulePage.actionId() : QString());
}

// The page takes the id first: clicks on the details printed afterwards look the rule up by it.
void AlarmRulesScreen::showSavedAction(const QString &actionId)
{
    m_rulePage.takeSavedRule(actionId);
    PrintActionList();
    m_rulePage.PrintActionDetails(actionId);
}

// The right is checked before anything changes, so a refusal leaves the screen as it was. The
// lists are emptied before showing, so that rules of a site viewed earlier do not appear while the
// new ones are on their way.
void AlarmRulesScreen::open()
{
    if (!MayChangeAlarmRules(h)) {
        DebugLog("Alarm settings refused: no right to change alarm rules");
        h.ShowMessage(langText(NoAlarmRulesRightKey));
        return;
    }
    setRulePageShown(false);
    m_rules.clear();
    m_rulePage.clear();
    GetSiteReceivers(h, h.selection().siteId());
    GetSiteActions(h, h.selection().siteId());
    show();
}

void AlarmRulesScreen::setRulePageShown(bool shown)
{
    if (m_rulePageShown == shown)
        return;
    m_rulePageShown = shown;
    emit rulePageShownChanged();
}

// One row for each rule in the record's order, with its triggers translated and joined by commas,
// then the add row. Without a site the list stays empty and lacks even the add row.
void AlarmRulesScreen::PrintActionList()
{
    const ListUpdate update(m_rules);
    m_rules.clear();
    const Site *site = FindSite(h, h.selection().siteId());
    if (!site)
        return;
    for (const auto &action : site->Actions) {
        RuleRow row;
        row.actionId = action->Id;
        row.addressText = m_rulePage.addressText(*action);
        QStringList triggers;
        triggers.reserve(action->TriggerList.count());
        for (const QString &trigger : action->TriggerList.items())
            triggers.append(OrvaneTranslateText(trigger));
        row.triggersText = triggers.join(QStringLiteral(", "));
        m_rules.append(std::move(row));
    }
    RuleRow add;
    add.addressText = langText("LANG_ADD_SOMETHING");
    add.isAddRow = true;
    m_rules.append(std::move(add));
}

// Goes back one step at a time: an open picker closes first, then the rule page, then the screen.
// A popover or menu gets no step of its own, since goBack and close shut it as well.
bool AlarmRulesScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    if (m_rulePage.openOverlay() == AlarmRulePage::Picker)
        m_rulePage.closePicker();
    else if (m_rulePageShown)
        m_rulePage.goBack();
    else
        close();
    return true;
}

void AlarmRulesScreen::close()
{
    m_rulePage.closeOverlays();
    hide();
}

// Same form as the rule page's editedTag: "ADD_ACTION" for the add row, "ACTION:12" for rule 12.
QString AlarmRulesScreen::rowSecret(const RuleRow &row)
{
    return row.isAddRow ? QStringLiteral("ADD_ACTION") : QStringLiteral("ACTION:") + row.actionId;
}

void AlarmRulesScreen::logClick(const RuleRow &row)
{
    DebugLog(QStringLiteral("Click alarmsettingslist. itemName: ") + row.addressText);
    DebugLog(QStringLiteral("Click alarmsettingslist. itemSecret: ") + rowSecret(row));
    DebugLog(QStringLiteral("Click alarmsettingslist. detail: ") + row.triggersText);
}

// Does nothing when the add row has been swiped away. The page is prepared before it is shown, so
// the previous rule does not appear on it.
void AlarmRulesScreen::addRule()
{
    const int row = m_rules.shownRowOf(QString(), true);
    if (row < 0)
        return;
    logClick(m_rules.shownRow(row));
    m_rulePage.showNewRule();
    setRulePageShown(true);
}

void AlarmRulesScreen::openRule(const QString &actionId)
{
    // A rule that has left the view since the click gives a negative row, and nothing opens.
    const int row = m_rules.shownRowOf(actionId, false);
    if (row < 0)
        return;
    logClick(m_rules.shownRow(row));
    m_rulePage.showRule(actionId);
    setRulePageShown(true);
}

void AlarmRulesScreen::hideSwipedAddRow()
{
    const int row = m_rules.shownRowOf(QString(), true);
    if (row < 0)
        return;
    DebugLog(QStringLiteral("SWIPE DELETE Action: ") + m_rules.shownRow(row).addressText);
    DebugLog(QStringLiteral("SWIPE DELETE ActionSecret: ") + rowSecret(m_rules.shownRow(row)));
    // The add row leaves the view only, until the next rebuild.
    m_rules.removeShownRow(row);
}

void AlarmRulesScreen::deleteSwipedRule(const QString &actionId)
{
    const int row = m_rules.shownRowOf(actionId, false);
    if (row < 0)
        return;
    // A copy, because the row may be removed just below while its texts are still wanted.
    const RuleRow swiped = m_rules.shownRow(row);
    DebugLog(QStringLiteral("SWIPE DELETE Action: ") + swiped.addressText);
    DebugLog(QStringLiteral("SWIPE DELETE ActionSecret: ") + rowSecret(swiped));
    DebugLog(QStringLiteral("Del ACTION. ActionID: ") + actionId);
    // With no site record or no way to ask, nothing is deleted: the row only leaves the view and
    // returns when the list is next printed.
    if (!FindSite(h, h.selection().siteId()) || !h.views().dialogs) {
        m_rules.removeShownRow(row);
        return;
    }
    // A deleted rule cannot be had back: a swipe, easily made by accident, asks first, naming
    // the rule. The row stays until the answer.
    const QString rule = swiped.triggersText.isEmpty() ? swiped.addressText
                                                       : swiped.addressText + QStringLiteral(" (") +
                                                             swiped.triggersText + u')';
    // The question names the rule as its address with the triggers in brackets, such as "Gate
    // (Fire, Fault)", or the address alone when it has no triggers. The answer works by the copied
    // id, not by row, as the list may be rebuilt while the question is open.
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_RULE").arg(rule),
                               [this, actionId](bool yes) {
                                   Site *const site = FindSite(h, h.selection().siteId());
                                   if (yes && site)
                                       m_rulePage.deleteAction(*site, actionId);
                                   // Printed after either answer, so the list matches the record
                                   // again.
                                   PrintActionList();
                               });
}
