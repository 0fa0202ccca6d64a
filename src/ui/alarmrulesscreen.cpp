#include "ui/alarmrulesscreen.h"

#include "api/alarm.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "status/vocabulary.h"

#include <algorithm>

namespace {

constexpr quint32 Grey = 0xFFA9A9A9;
constexpr quint32 Black = 0xFF000000;
constexpr quint32 Red = 0xFFFF0000;
constexpr int ActionRowHeight = 56;

// The two pictures of the notification rows: a plain check mark while the row is off, a green
// one while it is on.
const QString &checkPicture(bool on)
{
    static const QString off = QStringLiteral("ic_done_black_48dp_kant");
    static const QString green = QStringLiteral("GreenDone");
    return on ? green : off;
}

// A row tag split at its first ":" into a kind and a value; a tag without ":" has one part.
struct RowTagParts
{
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

ListRow headerRow(const char *key)
{
    ListRow row;
    row.purpose = ListRow::Header;
    row.text = ScreenController::langText(key);
    return row;
}

} // namespace

AlarmRulesScreen::AlarmRulesScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
    , m_width(480)
{
    connect(this, &ScreenController::shownChanged, this, &AlarmRulesScreen::tellActionOnDisplay);
    connect(&handler.sites(), &SiteList::rulesChanged, this, [this] {
        if (isShown())
            PrintActionList();
    });
    connect(&handler.sites(), &SiteList::actionChanged, this, [this](const QString &actionId) {
        if (isShown())
            PrintActionDetails(actionId);
    });
    connect(&handler.sites(), &SiteList::actionSaved, this, [this](const QString &actionId) {
        if (isShown())
            showSavedAction(actionId);
    });
}

void AlarmRulesScreen::setCurrentActionId(const QString &actionId)
{
    CurrentActionId = actionId;
    tellActionOnDisplay();
}

void AlarmRulesScreen::tellActionOnDisplay()
{
    h.selection().setAlarmActionOnDisplay(isShown() ? CurrentActionId : QString());
}

void AlarmRulesScreen::showSavedAction(const QString &actionId)
{
    ObjectTag = QStringLiteral("ACTION:") + actionId;
    setCurrentActionId(actionId);
    PrintActionList();
    PrintActionDetails(actionId);
}

void AlarmRulesScreen::open()
{
    if (!MayChangeAlarmRules(h)) {
        DebugLog("Alarm settings refused: no right to change alarm rules");
        h.ShowMessage(langText(NoAlarmRulesRightKey));
        return;
    }
    closeOverlays();
    setPage(0);
    m_actions.clear();
    m_details.clear();
    GetSiteReceivers(h, h.selection().siteId());
    GetSiteActions(h, h.selection().siteId());
    show();
}

void AlarmRulesScreen::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

Site *AlarmRulesScreen::selectedSite() const
{
    return FindSite(h, h.selection().siteId());
}

AlarmAction *AlarmRulesScreen::findAction(const QString &id) const
{
    Site *const site = selectedSite();
    return site ? FindAction(site->Actions, id) : nullptr;
}

QString AlarmRulesScreen::actionAddressText(const AlarmAction &action) const
{
    if (const Address *address = FindAddress(h, action.Address, h.selection().siteId()))
        return address->Name;
    if (action.Address == QLatin1String("*"))
        return langText("LANG_ALL_ADDRESSES");
    return action.Address;
}

void AlarmRulesScreen::PrintActionList()
{
    const ListUpdate update(m_actions);
    m_actions.clear();
    const Site *site = selectedSite();
    if (!site)
        return;
    for (const auto &action : site->Actions) {
        ListRow row;
        row.height = ActionRowHeight;
        row.text = actionAddressText(*action);
        row.textStyle.Width = m_width - 50;
        QStringList triggers;
        triggers.reserve(action->TriggerList.count());
        for (const QString &trigger : action->TriggerList.items())
            triggers.append(OrvaneTranslateText(trigger));
        row.detail = triggers.join(QStringLiteral(", "));
        row.rowTag = QStringLiteral("ACTION:") + action->Id;
        m_actions.append(std::move(row));
    }
    ListRow add;
    add.height = ActionRowHeight;
    add.text = langText("LANG_ADD_SOMETHING");
    add.textStyle.Colour = Grey;
    add.rowTag = QStringLiteral("ADD_ACTION");
    m_actions.append(std::move(add));
}

void AlarmRulesScreen::PrintActionDetails(const QString &actionId)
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
        address.text = actionAddressText(*action);
        address.accessory = QStringLiteral("more");
        address.rowTag = QStringLiteral("ADDRESS:") + action->Id;
        m_details.append(std::move(address));

        m_details.append(headerRow("LANG_ACTIONS"));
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
        const qsizetype firstTarget = m_details.allRowCount();
        static const char *const targets[][2] = {
            {"SMS", "SMS"}, {"E-Mail", "EMAIL"}, {"Push", "PUSH"}};
        for (const auto &target : targets) {
            ListRow row;
            row.text = QLatin1String(target[0]);
            row.rowTag = QLatin1String(target[1]);
            row.picture = checkPicture(false);
            row.textStyle.Colour = Grey;
            m_details.append(std::move(row));
        }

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
                row.detail = on && kind != Notification::Push
                                 ? set.at(set.indexOf(OwnNotificationTarget(h, kind)))
                                 : QString();
            }
        } else {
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

Receiver *AlarmRulesScreen::FindActionReceiver() const
{
    const Site *site = selectedSite();
    if (!site)
        return nullptr;
    const AlarmAction *action = FindAction(site->Actions, CurrentActionId);
    if (!action)
        return nullptr;
    DebugLog(QStringLiteral("Action receiverCount: ") +
             QString::number(action->ReceiverList.count()));
    Receiver *receiver = FindLinkedReceiver(*action, site->Receivers);
    if (receiver)
        DebugLog(QStringLiteral("Receiver found. ID: ") + receiver->Id);
    return receiver;
}

void AlarmRulesScreen::PrintAddressPicker()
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

    ListRow all;
    all.text = langText("LANG_ALL_ADDRESSES");
    all.rowTag = QStringLiteral("*");
    all.rowTagVisible = true;
    m_picker.append(std::move(all));

    const QString normal = langText("LANG_STATUS_NORMAL");
    for (const QString &id : site->AddressList.items()) {
        const Address *address = FindAddress(h, id, 0);
        if (!address)
            continue;
        ListRow row;
        row.text = address->Name;
        row.rowTag = address->Id;
        row.detail = ParseStatusList(*address);
        if (row.detail != normal)
            row.detailStyle.Colour = Red;
        m_picker.append(std::move(row));
    }
}

void AlarmRulesScreen::PrintTriggerPicker()
{
    const ListUpdate update(m_picker);
    m_picker.clear();
    m_pickerTitle = langText("LANG_SELECT_ACTION");
    emit labelsChanged();
    for (const QString &trigger : TriggerTable()) {
        if (trigger.isEmpty())
            continue;
        ListRow row;
        row.text = OrvaneTranslateText(trigger);
        row.rowTag = trigger;
        DebugLog(QStringLiteral("Add trigger: ") + row.text + QStringLiteral(". TriggerString: ") +
                 trigger);
        m_picker.append(std::move(row));
    }
}

void AlarmRulesScreen::setDrawerOpen(bool open)
{
    if (m_drawerOpen == open)
        return;
    m_drawerOpen = open;
    emit overlaysChanged();
}

void AlarmRulesScreen::openDrawer()
{
    m_drawerWidth = m_width - m_width / 10;
    // The search box starts empty each time the drawer opens.
    m_picker.setSearchText(QString());
    m_picker.setSearchVisible(true);
    m_drawerOpen = true;
    emit overlaysChanged();
}

void AlarmRulesScreen::closeOverlays()
{
    if (!m_drawerOpen && !m_delReceiverOpen && !m_menuOpen)
        return;
    m_drawerOpen = false;
    m_delReceiverOpen = false;
    m_menuOpen = false;
    emit overlaysChanged();
}

void AlarmRulesScreen::overlayClosed(const QString &name)
{
    bool &open = name == QLatin1String("mvAlarmSettingsAdrList")       ? m_drawerOpen
                 : name == QLatin1String("mvAlarmSettingsDelReceiver") ? m_delReceiverOpen
                                                                       : m_menuOpen;
    if (!open)
        return;
    open = false;
    emit overlaysChanged();
}

bool AlarmRulesScreen::FormKeyUp(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    const bool drawer = m_drawerOpen;
    if (m_delReceiverOpen || m_menuOpen) {
        m_delReceiverOpen = false;
        m_menuOpen = false;
        emit overlaysChanged();
    }
    if (drawer)
        setDrawerOpen(false);
    else if (m_page == 1)
        sbAlarmSettingsDetailBackClick();
    else
        sbAlarmSettingsBackClick();
    return true;
}

void AlarmRulesScreen::sbAlarmSettingsBackClick()
{
    closeOverlays();
    hide();
}

void AlarmRulesScreen::sbAlarmSettingsDetailBackClick()
{
    closeOverlays();
    GetSiteReceivers(h, h.selection().siteId());
    GetSiteActions(h, h.selection().siteId());
    setPage(0);
}

void AlarmRulesScreen::lvAlarmSettingsItemClick(int row)
{
    if (row < 0 || row >= m_actions.rowCount())
        return;
    const ListRow clicked = m_actions.shownRow(row);
    DebugLog(QStringLiteral("Click alarmsettingslist. itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click alarmsettingslist. itemSecret: ") + clicked.rowTag);
    DebugLog(QStringLiteral("Click alarmsettingslist. detail: ") + clicked.detail);
    ObjectTag = clicked.rowTag;
    setCurrentActionId(QString());
    if (clicked.rowTag == QLatin1String("ADD_ACTION")) {
        m_detailTitle = langText("LANG_ADD_NEW_ACTION");
        emit labelsChanged();
        ConfigAction(h, h.selection().siteId(), nullptr);
        PrintActionDetails(QString());
        setPage(1);
        return;
    }
    const RowTagParts tag(clicked.rowTag);
    if (!tag.twoParts)
        return;
    setCurrentActionId(tag.value);
    m_detailTitle = langText("LANG_ACTION");
    emit labelsChanged();
    PrintActionDetails(tag.value);
    setPage(1);
}

void AlarmRulesScreen::deleteAction(Site &site, const QString &actionId)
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
    DeleteAction(h, h.selection().siteId(), action.Id);
    site.Actions.erase(found);
}

void AlarmRulesScreen::lvAlarmSettingsDeletingItem(int row)
{
    if (row < 0 || row >= m_actions.rowCount())
        return;
    const ListRow swiped = m_actions.shownRow(row);
    DebugLog(QStringLiteral("SWIPE DELETE Action: ") + swiped.text);
    DebugLog(QStringLiteral("SWIPE DELETE ActionSecret: ") + swiped.rowTag);
    const RowTagParts tag(swiped.rowTag);
    if (!tag.twoParts) {
        // The add row leaves the view only, until the next rebuild.
        m_actions.removeShownRow(row);
        return;
    }
    DebugLog(QStringLiteral("Del ") + tag.kind + QStringLiteral(". ActionID: ") + tag.value);
    if (!selectedSite() || tag.kind != QLatin1String("ACTION") || !h.views().dialogs) {
        m_actions.removeShownRow(row);
        return;
    }
    // A deleted rule cannot be had back: a swipe, easily made by accident, asks first, naming
    // the rule. The row stays until the answer.
    const QString rule = swiped.detail.isEmpty()
                             ? swiped.text
                             : swiped.text + QStringLiteral(" (") + swiped.detail + u')';
    const QString actionId = tag.value;
    h.views().dialogs->confirm(langText("LANG_ASK_DELETE_RULE").arg(rule),
                               [this, actionId](bool yes) {
                                   Site *const site = selectedSite();
                                   if (yes && site)
                                       deleteAction(*site, actionId);
                                   PrintActionList();
                               });
}

void AlarmRulesScreen::switchNotification(int kind)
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
    PrintActionDetails(CurrentActionId);
}

void AlarmRulesScreen::lvAlarmSettingsDetailItemClick(int row)
{
    if (row < 0 || row >= m_details.rowCount())
        return;
    const ListRow clicked = m_details.shownRow(row);
    DebugLog(QStringLiteral("Click detail list. itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click detail list. itemSecret: ") + clicked.rowTag);
    DebugLog(QStringLiteral("Click detail list. LastObjectID: ") + CurrentActionId);
    const QString &tag = clicked.rowTag;
    if (clicked.purpose == ListRow::Header || tag.isEmpty())
        return;
    if (tag == QLatin1String("ADD_TRIGGER")) {
        PositionTag = QStringLiteral("TRIGGER:") + CurrentActionId;
        PrintTriggerPicker();
        openDrawer();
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
            PositionTag = tag;
            setCurrentActionId(parts.value);
            PrintAddressPicker();
            openDrawer();
        } else if (parts.kind == QLatin1String("TRIGGER")) {
            m_delTriggerText = langText("LANG_DELETE_ACTION");
            emit labelsChanged();
            PositionTag = tag;
            mvAlarmSettingsDelReceiverStartShowing();
        }
    }
}

void AlarmRulesScreen::removeTrigger(const QString &position)
{
    const RowTagParts object(ObjectTag);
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
        if (ok && index >= 0 && index < action->TriggerList.count())
            action->TriggerList.removeAt(index);
    }
    if (m_delReceiverOpen) {
        m_delReceiverOpen = false;
        emit overlaysChanged();
    }
    PrintActionDetails(object.value);
    ConfigAction(h, h.selection().siteId(), action);
}

void AlarmRulesScreen::lvAlarmSettingsDetailDeletingItem(int row)
{
    if (row < 0 || row >= m_details.rowCount())
        return;
    const ListRow swiped = m_details.shownRow(row);
    // Always accepted: headers and the notification rows leave the view, the model unchanged.
    m_details.removeShownRow(row);
    DebugLog(QStringLiteral("SWIPE DELETE Trigger: ") + swiped.text);
    DebugLog(QStringLiteral("SWIPE DELETE TriggerSecret: ") + swiped.rowTag);
    if (!RowTagParts(ObjectTag).twoParts || !RowTagParts(swiped.rowTag).twoParts)
        return;
    removeTrigger(swiped.rowTag);
}

bool AlarmRulesScreen::lvAlarmSettingsDetailGesture(int)
{
    DebugLog(QStringLiteral("Long tap event"));
    return true;
}

void AlarmRulesScreen::sbAlarmSettingsMenuClick()
{
    mvAlarmSettingsAddReceiversStartShowing();
}

void AlarmRulesScreen::mvAlarmSettingsAddReceiversStartShowing()
{
    // The menu's one item shows unselected each time it opens; it holds no selection state.
    if (m_menuOpen)
        return;
    m_menuOpen = true;
    emit overlaysChanged();
}

void AlarmRulesScreen::mvAlarmSettingsDelReceiverStartShowing()
{
    if (m_delReceiverOpen)
        return;
    m_delReceiverOpen = true;
    emit overlaysChanged();
}

void AlarmRulesScreen::lbItemDelActionClick()
{
    DebugLog(QStringLiteral("Delete action: ") + ObjectTag);
    if (m_menuOpen) {
        m_menuOpen = false;
        emit overlaysChanged();
    }
    if (!RowTagParts(ObjectTag).twoParts || !h.views().dialogs)
        return;
    const QString objectTag = ObjectTag;
    h.views().dialogs->confirm(langText("LANG_REMOVE_ACTION"), [this, objectTag](bool yes) {
        if (!yes)
            return;
        const RowTagParts tag(objectTag);
        Site *const site = selectedSite();
        if (site && tag.kind == QLatin1String("ACTION"))
            deleteAction(*site, tag.value);
        PrintActionList();
        setPage(0);
    });
}

void AlarmRulesScreen::lbDelSMSMailClick()
{
    if (!RowTagParts(ObjectTag).twoParts || !RowTagParts(PositionTag).twoParts)
        return;
    removeTrigger(PositionTag);
}

void AlarmRulesScreen::lvAlarmSettingsAdrListItemClick(int row)
{
    if (row < 0 || row >= m_picker.rowCount())
        return;
    const ListRow clicked = m_picker.shownRow(row);
    DebugLog(QStringLiteral("Click add list. itemName: ") + clicked.text);
    DebugLog(QStringLiteral("Click add list. itemSecret: ") + clicked.rowTag);
    DebugLog(QStringLiteral("Click add list. detail: ") + clicked.detail);
    setDrawerOpen(false);
    const RowTagParts position(PositionTag);
    Site *const site = selectedSite();
    if (position.kind == QLatin1String("ADDRESS")) {
        // By the row's id: two addresses may share a name, or have none.
        const QString chosen = clicked.rowTag.isEmpty() ? QStringLiteral("*") : clicked.rowTag;
        if (!position.twoParts || !site)
            return;
        AlarmAction *const action = FindAction(site->Actions, position.value);
        if (!action)
            return;
        action->Address = chosen;
        PrintActionDetails(action->Id);
        ConfigAction(h, h.selection().siteId(), action);
    } else if (position.kind == QLatin1String("TRIGGER")) {
        DebugLog(clicked.rowTag + QStringLiteral(" selected"));
        AlarmAction *const action = site ? FindAction(site->Actions, CurrentActionId) : nullptr;
        if (!action)
            return;
        action->TriggerList.add(clicked.rowTag);
        PrintActionDetails(CurrentActionId);
        ConfigAction(h, h.selection().siteId(), action);
    }
}

void AlarmRulesScreen::sbAddAdressBackClick()
{
    setDrawerOpen(false);
}
