/*
 * Fills the page's two lists from the selected site's records and turns clicks, swipes and picker
 * choices into edits of one rule. Row tags carry the control: PrintActionDetails writes them,
 * chooseDetailRow reads them back and keeps one in pickerTargetTag, and choosePickerRow or
 * removeChosenTrigger acts on it later. editedTag tells which rule a removal or deletion concerns.
 * An address or trigger edit changes the record, prints it again and then sends it with
 * ConfigAction. Sites and actions are looked up by id at each step, so a record that has gone ends
 * the step instead of being used.
 */
#include "ui/alarmrulepage.h"

#include "api/alarm.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "status/vocabulary.h"
#include "ui/screencontroller.h"

#include <algorithm>

namespace {

constexpr quint32 Grey = 0xFFA9A9A9;
constexpr quint32 Black = 0xFF000000;

QString langText(const char *key)
{
    return ScreenController::langText(key);
}

// The two pictures of the notification rows: a plain check mark while the row is off, a green
// one while it is on.
const QString &checkPicture(bool on)
{
    // The function returns a reference, so both strings have to outlive the call; as statics they
    // do.
    static const QString off = QStringLiteral("ic_done_black_48dp_kant");
    static const QString green = QStringLiteral("GreenDone");
    return on ? green : off;
}

// A row tag split at its first ":" into a kind and a value; a tag without ":" has one part.
struct RowTagParts
{
    // "TRIGGER:2" gives kind "TRIGGER" and value "2"; "SMS" gives kind "SMS", an empty value and
    // twoParts false. Only the first colon splits, so an id with a colon in it stays whole in
    // value. A tag ending in its colon still counts as two parts, with an empty value.
    explicit RowTagParts(const QString &tag)
    {
        const qsizetype colon = tag.indexOf(u':');
        twoParts = colon >= 0;
        kind = twoParts ? tag.left(colon) : tag;
        if (twoParts)
            value = tag.mid(colon + 1);
    }
    QString kind;
    QString value;
    bool twoParts = false;
};

// The row gets no tag, and chooseDetailRow ignores headers, so a click on one does nothing.
ListRow headerRow(const char *key)
{
    ListRow row;
    row.purpose = ListRow::Header;
    row.text = ScreenController::langText(key);
    return row;
}

} // namespace

AlarmRulePage::AlarmRulePage(Handler &handler, QObject *parent)
    : QObject(parent)
    , h(handler)
{}

// Signals even when the id is the same as before. The alarm rules screen listens and passes the id
// on to the selection.
void AlarmRulePage::setActionId(const QString &actionId)
{
    m_actionId = actionId;
    emit actionIdChanged();
}

void AlarmRulePage::setOverlay(Overlay overlay)
{
    if (m_overlay == overlay)
        return;
    m_overlay = overlay;
    emit openOverlayChanged();
}

// The tag "ADD_ACTION" has no colon, so removing triggers and deleting the rule do nothing until
// takeSavedRule puts an "ACTION:" tag in its place. The null action asks for a new one, and
// printing with an empty id leaves the details empty until the saved rule is shown.
void AlarmRulePage::showNewRule()
{
    editedTag = QStringLiteral("ADD_ACTION");
    setActionId(QString());
    m_title = langText("LANG_ADD_NEW_ACTION");
    emit labelsChanged();
    ConfigAction(h, h.selection().siteId(), nullptr);
    PrintActionDetails(QString());
}

void AlarmRulePage::showRule(const QString &actionId)
{
    editedTag = QStringLiteral("ACTION:") + actionId;
    setActionId(actionId);
    m_title = langText("LANG_ACTION");
    emit labelsChanged();
    PrintActionDetails(actionId);
}

// Gives the page the id of a rule that has just been saved, which lets clicks and removals find
// its record. Nothing is printed here: the caller does that afterwards.
void AlarmRulePage::takeSavedRule(const QString &actionId)
{
    editedTag = QStringLiteral("ACTION:") + actionId;
    setActionId(actionId);
}

void AlarmRulePage::clear()
{
    closeOverlays();
    m_details.clear();
}

// Null when the selected site has no record. Callers ask again each time rather than keep the
// pointer, above all after a dialog, whose answer comes later.
Site *AlarmRulePage::selectedSite() const
{
    return FindSite(h, h.selection().siteId());
}

// Tries a known address first, then "*" for every address, and last falls back on the raw id, so
// an address without a record still shows something to tell it by.
QString AlarmRulePage::addressText(const AlarmAction &action) const
{
    if (const Address *address = FindAddress(h, action.Address, h.selection().siteId()))
        return address->Name;
    if (action.Address == QLatin1String("*"))
        return langText("LANG_ALL_ADDRESSES");
    return action.Address;
}

// Rebuilds the details from the record; an unknown id or site leaves the list empty. Printing is
// not only drawing: a rule without a receiver in the record has one requested here.
void AlarmRulePage::PrintActionDetails(const QString &actionId)
{
    const ListUpdate update(m_details);
    m_details.clear();
    Site *const site = selectedSite();
    if (!site)
        return;
    for (const auto &action : site->Actions) {
        if (action->Id != actionId)
            continue;
        m_details.append(headerRow("LANG_ADDRESS"));
        ListRow address;
        address.text = addressText(*action);
        address.accessory = QStringLiteral("more");
        // The tag holds the action's id, not the address's: choosePickerRow uses it to find the
        // rule whose address is to change.
        address.rowTag = QStringLiteral("ADDRESS:") + action->Id;
        m_details.append(std::move(address));

        m_details.append(headerRow("LANG_ACTIONS"));
        // The tag holds the trigger's position, so the third trigger gets "TRIGGER:2" and
        // removeTrigger can take out exactly that entry. Positions shift after a removal, which is
        // why the list must be printed again after each one.
        for (qsizetype i = 0; i < action->TriggerList.count(); ++i) {
            ListRow trigger;
            trigger.text = OrvaneTranslateText(action->TriggerList.at(i));
            trigger.rowTag = QStringLiteral("TRIGGER:") + QString::number(i);
            m_details.append(std::move(trigger));
        }
        ListRow addTrigger;
        addTrigger.text = langText("LANG_ADD_SOMETHING");
        addTrigger.textStyle.Colour = Grey;
        addTrigger.accessory = QStringLiteral("more");
        addTrigger.rowTag = QStringLiteral("ADD_TRIGGER");
        m_details.append(std::move(addTrigger));

        m_details.append(headerRow("LANG_RECEIVERS"));
        // Remembers where the SMS row will stand, so that the rows can be filled in once the
        // receiver is known. With two triggers the rows before it are header, address, header, two
        // triggers, add row and header: seven, so SMS is row 7, e-mail 8 and push 9.
        const qsizetype firstTarget = m_details.allRowCount();
        // The order must match the values of Notification: the loop further down casts 0, 1 and 2
        // to it and edits the row at the same offset. The second text is the tag chooseDetailRow
        // compares with.
        static const char *const targets[][2] = {
            {"SMS", "SMS"}, {"E-Mail", "EMAIL"}, {"Push", "PUSH"}};
        for (const auto &target : targets) {
            ListRow row;
            row.text = QLatin1String(target[0]);
            row.rowTag = QLatin1String(target[1]);
            // Each row starts as off and stays so when no receiver is found.
            row.picture = checkPicture(false);
            row.textStyle.Colour = Grey;
            m_details.append(std::move(row));
        }

        // Takes the first receiver id that has a record in the site; ids without one are passed
        // over.
        const Receiver *receiver = nullptr;
        for (const QString &id : action->ReceiverList.items()) {
            receiver = FindReceiver(site->Receivers, id);
            if (receiver) {
                DebugLog(QStringLiteral("Print receiverobject. ID: ") + id);
                break;
            }
        }
        if (receiver) {
            for (int i = 0; i < 3; ++i) {
                const auto kind = static_cast<Notification>(i);
                ListRow &row = m_details.editRow(static_cast<int>(firstTarget) + i);
                // The rows are the user's own: values other clients put there do not count.
                const bool on = NotificationIsOn(h, *receiver, kind);
                row.picture = checkPicture(on);
                row.textStyle.Colour = on ? Black : Grey;
                // Push names the user, whom the row's text already stands for.
                const SortedTextSet &set = NotificationTargets(*receiver, kind);
                // The user's own target is looked up in the set only for a row that is on, since
                // otherwise there may be no entry to read.
                row.detail = on && kind != Notification::Push
                                 ? set.at(set.indexOf(OwnNotificationTarget(h, kind)))
                                 : QString();
            }
        } else {
            // The receiver's name is derived from the action's id, and the same name is used to
            // ask whether its creation is still awaited. Both calls must keep using it, or the
            // pending text would not appear.
            const QString name = ActionReceiverName(action->Id);
            ConfigReceiver(h, h.selection().siteId(), nullptr, name);
            // Until the service has made the receiver the rows cannot switch anything: they say
            // why rather than ignore the clicks.
            if (ReceiverCreationAwaited(h, h.selection().siteId(), name)) {
                for (int i = 0; i < 3; ++i)
                    m_details.editRow(static_cast<int>(firstTarget) + i).detail =
                        langText(ReceiverPendingKey);
            }
        }
    }
}

// Works on m_actionId, the rule on the page, and gives null when the site, the action or its
// receiver is missing. The pointer leads into the site's record, so use it at once and do not
// store it.
Receiver *AlarmRulePage::FindActionReceiver() const
{
    const Site *site = selectedSite();
    if (!site)
        return nullptr;
    const AlarmAction *action = FindAction(site->Actions, m_actionId);
    if (!action)
        return nullptr;
    DebugLog(QStringLiteral("Action receiverCount: ") +
             QString::number(action->ReceiverList.count()));
    Receiver *receiver = FindLinkedReceiver(*action, site->Receivers);
    if (receiver)
        DebugLog(QStringLiteral("Receiver found. ID: ") + receiver->Id);
    return receiver;
}

// Puts the "*" row first, then one row for each address of the site that has a record. Without a
// site the picker stays empty and its title unchanged.
void AlarmRulePage::PrintAddressPicker()
{
    const ListUpdate update(m_picker);
    m_picker.clear();
    const Site *site = selectedSite();
    if (!site)
        return;
    DebugLog(QStringLiteral("Print site adresslist: ") + site->Name +
             QStringLiteral(". adrCount: ") + QString::number(site->AddressList.count()));
    m_pickerTitle = langText("LANG_SELECT_ADDRESS");
    emit labelsChanged();

    RulePickerRow all;
    all.kind = RulePickerRow::EveryAddress;
    all.text = langText("LANG_ALL_ADDRESSES");
    all.id = QStringLiteral("*");
    m_picker.append(std::move(all));

    const QString normal = langText("LANG_STATUS_NORMAL");
    for (const QString &id : site->AddressList.items()) {
        const Address *address = FindAddress(h, id, 0);
        if (!address)
            continue;
        RulePickerRow row;
        row.text = address->Name;
        row.id = address->Id;
        row.statusText = ParseStatusList(*address);
        // The alarm mark comes from comparing shown texts: whatever differs from the translated
        // word for normal counts as an alarm. Both texts therefore have to be in the same
        // language.
        row.statusIsAlarm = row.statusText != normal;
        m_picker.append(std::move(row));
    }
}

// Needs no site, as the triggers come from a fixed table. A row shows the translated text but
// keeps the untranslated trigger as its id, and that id is what choosePickerRow stores in the
// rule.
void AlarmRulePage::PrintTriggerPicker()
{
    const ListUpdate update(m_picker);
    m_picker.clear();
    m_pickerTitle = langText("LANG_SELECT_ACTION");
    emit labelsChanged();
    for (const QString &trigger : TriggerTable()) {
        if (trigger.isEmpty())
            continue;
        RulePickerRow row;
        row.kind = RulePickerRow::Trigger;
        row.text = OrvaneTranslateText(trigger);
        row.id = trigger;
        DebugLog(QStringLiteral("Add trigger: ") + row.text + QStringLiteral(". TriggerString: ") +
                 trigger);
        m_picker.append(std::move(row));
    }
}

// The drawer takes the window's width less a tenth, in whole pixels: 480 gives 432, and 485 gives
// 437 because the tenth is rounded down. The overlay is set directly, not through setOverlay, so
// that the signal goes out even if the picker is already open; pickerWidth is announced by that
// same signal.
void AlarmRulePage::openPicker()
{
    m_pickerWidth = m_width - m_width / 10;
    // The search box starts empty each time the drawer opens.
    m_picker.setSearchText(QString());
    m_picker.setSearchVisible(true);
    m_overlay = Picker;
    emit openOverlayChanged();
}

void AlarmRulePage::closeOverlays()
{
    setOverlay(NoOverlay);
}

// Closes only the overlay named. A late report that one has closed must not shut another opened in
// the meantime.
void AlarmRulePage::overlayClosed(Overlay overlay)
{
    if (m_overlay == overlay)
        setOverlay(NoOverlay);
}

// Asks the service for receivers and actions again on the way out, so the rule list can be brought
// up to date with what was edited here.
void AlarmRulePage::goBack()
{
    closeOverlays();
    GetSiteReceivers(h, h.selection().siteId());
    GetSiteActions(h, h.selection().siteId());
    emit left();
}

// The site passed in must be the selected one, because the deletions are sent under the selected
// site's id. An unknown action id does nothing. If this rule names receivers 5 and 9 and another
// rule names 9, only 5 is deleted.
void AlarmRulePage::deleteAction(Site &site, const QString &actionId)
{
    const auto found = std::find_if(site.Actions.begin(), site.Actions.end(),
                                    [&](const auto &a) { return a->Id == actionId; });
    if (found == site.Actions.end())
        return;
    const AlarmAction &action = **found;
    DebugLog(QStringLiteral("Action receivers: ") + QString::number(action.ReceiverList.count()));
    for (const QString &receiver : action.ReceiverList.items()) {
        // A receiver that another rule of the site still names stays: deleting it would
        // silence that rule too.
        const bool shared =
            std::any_of(site.Actions.begin(), site.Actions.end(), [&](const auto &other) {
                return other.get() != &action && other->ReceiverList.contains(receiver);
            });
        if (shared) {
            DebugLog(QStringLiteral("Keep action receiver, used by another action: ") + receiver);
            continue;
        }
        DebugLog(QStringLiteral("Delete action receivers: ") + receiver);
        DeleteReceiver(h, h.selection().siteId(), receiver);
    }
    // The record is erased last: action refers into it, and its id is still needed for this call.
    DeleteAction(h, h.selection().siteId(), action.Id);
    site.Actions.erase(found);
}

// Does nothing while the rule has no receiver in the record. A refused switch shows a message and
// leaves the rows as they are; any other result prints them again.
void AlarmRulePage::switchNotification(int kind)
{
    Receiver *const receiver = FindActionReceiver();
    if (!receiver)
        return;
    const NotificationSwitch result =
        SwitchNotification(h, h.selection().siteId(), *receiver, static_cast<Notification>(kind));
    if (result == NotificationSwitch::Refused) {
        h.ShowMessage(langText(NoOwnContactKey));
        return;
    }
    PrintActionDetails(m_actionId);
}

void AlarmRulePage::chooseDetailRow(int row)
{
    if (row < 0 || row >= m_details.rowCount())
        return;
    // A copy, because tag refers into it and switching a notification rebuilds the list the row
    // came from.
    const ListRow clicked = m_details.shownRow(row);
    DebugLog(QStringLiteral("Click detail list. itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click detail list. itemSecret: ") + clicked.rowTag);
    DebugLog(QStringLiteral("Click detail list. LastObjectID: ") + m_actionId);
    const QString &tag = clicked.rowTag;
    if (clicked.purpose == ListRow::Header || tag.isEmpty())
        return;
    if (tag == QLatin1String("ADD_TRIGGER")) {
        // Here the tag carries the action's id, unlike the trigger rows, whose tags carry a
        // position. For a picked trigger only the kind is read; the rule is found through
        // m_actionId.
        pickerTargetTag = QStringLiteral("TRIGGER:") + m_actionId;
        PrintTriggerPicker();
        openPicker();
    } else if (tag == QLatin1String("SMS")) {
        switchNotification(static_cast<int>(Notification::Sms));
    } else if (tag == QLatin1String("EMAIL")) {
        switchNotification(static_cast<int>(Notification::Email));
    } else if (tag == QLatin1String("PUSH")) {
        switchNotification(static_cast<int>(Notification::Push));
    } else {
        const RowTagParts parts(tag);
        if (!parts.twoParts)
            return;
        if (parts.kind == QLatin1String("ADDRESS")) {
            pickerTargetTag = tag;
            setActionId(parts.value);
            PrintAddressPicker();
            openPicker();
        } else if (parts.kind == QLatin1String("TRIGGER")) {
            m_removeTriggerText = langText("LANG_DELETE_ACTION");
            emit labelsChanged();
            // Keeps the trigger's position for removeChosenTrigger, which runs when the popover's
            // button is pressed.
            pickerTargetTag = tag;
            openTriggerPopover();
        }
    }
}

// Finds the rule through editedTag and the trigger through position: "ACTION:12" with "TRIGGER:1"
// removes the second trigger of action 12. The record is changed and printed before it is sent, so
// the page does not wait for the service.
void AlarmRulePage::removeTrigger(const QString &position)
{
    const RowTagParts object(editedTag);
    const RowTagParts at(position);
    DebugLog(QStringLiteral("Del ") + at.kind + QStringLiteral(". Pos: ") + at.value +
             QStringLiteral(". Object: ") + object.kind + QStringLiteral(". ID: ") + object.value);
    Site *const site = selectedSite();
    AlarmAction *const action = site && object.kind == QLatin1String("ACTION")
                                    ? FindAction(site->Actions, object.value)
                                    : nullptr;
    if (!action)
        return;
    if (at.kind == QLatin1String("TRIGGER")) {
        bool ok = false;
        const int index = at.value.toInt(&ok);
        // toInt gives 0 for text that is not a number; without the check of ok such a tag would
        // remove the first trigger.
        if (ok && index >= 0 && index < action->TriggerList.count())
            action->TriggerList.removeAt(index);
    }
    // A swipe comes here with no popover open, and then this changes nothing.
    overlayClosed(TriggerPopover);
    PrintActionDetails(object.value);
    ConfigAction(h, h.selection().siteId(), action);
}

void AlarmRulePage::deleteSwipedDetailRow(int row)
{
    if (row < 0 || row >= m_details.rowCount())
        return;
    // Copied before the row is removed, since its tag is still needed below.
    const ListRow swiped = m_details.shownRow(row);
    // Always accepted: headers and the notification rows leave the view, the model unchanged.
    m_details.removeShownRow(row);
    DebugLog(QStringLiteral("SWIPE DELETE Trigger: ") + swiped.text);
    DebugLog(QStringLiteral("SWIPE DELETE TriggerSecret: ") + swiped.rowTag);
    // Tags without a colon stop here, as does a rule not yet saved. An address row passes, but
    // removeTrigger then removes nothing and its printing brings the row back.
    if (!RowTagParts(editedTag).twoParts || !RowTagParts(swiped.rowTag).twoParts)
        return;
    removeTrigger(swiped.rowTag);
}

bool AlarmRulePage::pressAndHoldDetailRow(int)
{
    DebugLog(QStringLiteral("Long tap event"));
    return true;
}

void AlarmRulePage::openRuleMenu()
{
    // The menu's one item shows unselected each time it opens; it holds no selection state.
    setOverlay(RuleMenu);
}

void AlarmRulePage::openTriggerPopover()
{
    setOverlay(TriggerPopover);
}

void AlarmRulePage::deleteRuleFromMenu()
{
    DebugLog(QStringLiteral("Delete action: ") + editedTag);
    overlayClosed(RuleMenu);
    if (!RowTagParts(editedTag).twoParts || !h.views().dialogs)
        return;
    // The question is answered later, when editedTag may name another rule; the copy keeps the
    // answer tied to the rule that was asked about. The site is looked up again after the answer
    // for the same reason.
    const QString objectTag = editedTag;
    h.views().dialogs->confirm(langText("LANG_REMOVE_ACTION"), [this, objectTag](bool yes) {
        if (!yes)
            return;
        const RowTagParts tag(objectTag);
        Site *const site = selectedSite();
        if (site && tag.kind == QLatin1String("ACTION"))
            deleteAction(*site, tag.value);
        emit ruleDeleted();
    });
}

// Both tags must have two parts: editedTag has none for an unsaved rule, and pickerTargetTag is
// set by the click on the trigger's row.
void AlarmRulePage::removeChosenTrigger()
{
    if (!RowTagParts(editedTag).twoParts || !RowTagParts(pickerTargetTag).twoParts)
        return;
    removeTrigger(pickerTargetTag);
}

void AlarmRulePage::choosePickerRow(const QString &id)
{
    const RulePickerRow *const shown = m_picker.shownRowWithId(id);
    if (!shown)
        return;
    // Copied because shown points into the picker's own rows, while the choice is used after the
    // drawer has been closed.
    const RulePickerRow clicked = *shown;
    DebugLog(QStringLiteral("Click add list. itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click add list. itemSecret: ") + clicked.id);
    DebugLog(QStringLiteral("Click add list. detail: ") + clicked.statusText);
    overlayClosed(Picker);
    const RowTagParts position(pickerTargetTag);
    Site *const site = selectedSite();
    // The tag stored when the drawer opened decides what the chosen id means: the address to
    // watch, or a trigger to add. A row with an empty id counts as every address.
    if (position.kind == QLatin1String("ADDRESS")) {
        // By the row's id: two addresses may share a name, or have none.
        const QString chosen = clicked.id.isEmpty() ? QStringLiteral("*") : clicked.id;
        if (!position.twoParts || !site)
            return;
        AlarmAction *const action = FindAction(site->Actions, position.value);
        if (!action)
            return;
        action->Address = chosen;
        PrintActionDetails(action->Id);
        ConfigAction(h, h.selection().siteId(), action);
    } else if (position.kind == QLatin1String("TRIGGER")) {
        DebugLog(clicked.id + QStringLiteral(" selected"));
        AlarmAction *const action = site ? FindAction(site->Actions, m_actionId) : nullptr;
        if (!action)
            return;
        action->TriggerList.add(clicked.id);
        PrintActionDetails(m_actionId);
        ConfigAction(h, h.selection().siteId(), action);
    }
}

void AlarmRulePage::closePicker()
{
    overlayClosed(Picker);
}
