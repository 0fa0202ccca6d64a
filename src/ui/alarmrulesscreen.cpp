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

namespace {

constexpr quint32 Grey = 0xFFA9A9A9;
constexpr int ActionRowHeight = 56;

} // namespace

AlarmRulesScreen::AlarmRulesScreen(Handler &handler, AlarmRulePage &rulePage, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
    , m_rulePage(rulePage)
{
    connect(this, &ScreenController::shownChanged, this, &AlarmRulesScreen::tellActionOnDisplay);
    connect(&rulePage, &AlarmRulePage::actionIdChanged, this,
            &AlarmRulesScreen::tellActionOnDisplay);
    connect(&rulePage, &AlarmRulePage::left, this, [this] { setRulePageShown(false); });
    connect(&rulePage, &AlarmRulePage::ruleDeleted, this, [this] {
        PrintActionList();
        setRulePageShown(false);
    });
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
    m_width = width;
    m_rulePage.setWindowWidth(width);
}

void AlarmRulesScreen::tellActionOnDisplay()
{
    h.selection().setAlarmActionOnDisplay(isShown() ? m_rulePage.actionId() : QString());
}

void AlarmRulesScreen::showSavedAction(const QString &actionId)
{
    m_rulePage.takeSavedRule(actionId);
    PrintActionList();
    m_rulePage.PrintActionDetails(actionId);
}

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

void AlarmRulesScreen::PrintActionList()
{
    const ListUpdate update(m_rules);
    m_rules.clear();
    const Site *site = FindSite(h, h.selection().siteId());
    if (!site)
        return;
    for (const auto &action : site->Actions) {
        ListRow row;
        row.height = ActionRowHeight;
        row.text = m_rulePage.addressText(*action);
        row.textStyle.Width = m_width - 50;
        QStringList triggers;
        triggers.reserve(action->TriggerList.count());
        for (const QString &trigger : action->TriggerList.items())
            triggers.append(OrvaneTranslateText(trigger));
        row.detail = triggers.join(QStringLiteral(", "));
        row.rowTag = QStringLiteral("ACTION:") + action->Id;
        m_rules.append(std::move(row));
    }
    ListRow add;
    add.height = ActionRowHeight;
    add.text = langText("LANG_ADD_SOMETHING");
    add.textStyle.Colour = Grey;
    add.rowTag = QStringLiteral("ADD_ACTION");
    m_rules.append(std::move(add));
}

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

void AlarmRulesScreen::openRule(int row)
{
    if (row < 0 || row >= m_rules.rowCount())
        return;
    const ListRow clicked = m_rules.shownRow(row);
    DebugLog(QStringLiteral("Click alarmsettingslist. itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click alarmsettingslist. itemSecret: ") + clicked.rowTag);
    DebugLog(QStringLiteral("Click alarmsettingslist. detail: ") + clicked.detail);
    if (clicked.rowTag == QLatin1String("ADD_ACTION")) {
        m_rulePage.showNewRule();
        setRulePageShown(true);
        return;
    }
    const qsizetype colon = clicked.rowTag.indexOf(u':');
    if (colon < 0)
        return;
    m_rulePage.showRule(clicked.rowTag.mid(colon + 1));
    setRulePageShown(true);
}

void AlarmRulesScreen::deleteSwipedRule(int row)
{
    if (row < 0 || row >= m_rules.rowCount())
        return;
    const ListRow swiped = m_rules.shownRow(row);
    DebugLog(QStringLiteral("SWIPE DELETE Action: ") + swiped.text);
    DebugLog(QStringLiteral("SWIPE DELETE ActionSecret: ") + swiped.rowTag);
    const qsizetype colon = swiped.rowTag.indexOf(u':');
    if (colon < 0) {
        // The add row leaves the view only, until the next rebuild.
        m_rules.removeShownRow(row);
        return;
    }
    const QString kind = swiped.rowTag.left(colon);
    const QString actionId = swiped.rowTag.mid(colon + 1);
    DebugLog(QStringLiteral("Del ") + kind + QStringLiteral(". ActionID: ") + actionId);
    if (!FindSite(h, h.selection().siteId()) || kind != QLatin1String("ACTION") ||
        !h.views().dialogs) {
        m_rules.removeShownRow(row);
        return;
    }
    // A deleted rule cannot be had back: a swipe, easily made by accident, asks first, naming
    // the rule. The row stays until the answer.
    const QString rule = swiped.detail.isEmpty()
                             ? swiped.text
                             : swiped.text + QStringLiteral(" (") + swiped.detail + u')';
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_RULE").arg(rule),
                               [this, actionId](bool yes) {
                                   Site *const site = FindSite(h, h.selection().siteId());
                                   if (yes && site)
                                       m_rulePage.deleteAction(*site, actionId);
                                   PrintActionList();
                               });
}
