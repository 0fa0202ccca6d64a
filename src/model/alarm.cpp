/*
 * Asks the service for a site's actions and receivers, posts changes and deletions, and turns the
 * answers into site records and a redrawn alarm screen. A list answer replaces the site's whole
 * list, while the answer to a posted change adds a record only when its id is not yet held.
 * Receiver posts are noted in AskedReceiverRequests, oldest first, until their answer comes, which
 * keeps the same creation from being sent twice at once. A new receiver can set off a second post:
 * its answer links it to an action, and that action is then sent with its longer receiver list.
 */
#include "model/alarm.h"

#include "core/debuglog.h"
#include "core/dispatch.h"
#include "core/handler.h"
#include "core/json.h"
#include "core/text.h"
#include "model/alarmrecords.h"
#include "model/answerlists.h"
#include "model/lookup.h"
#include "model/site.h"
#include "model/sync.h"

#include <memory>

namespace {

// ActionReceiverName puts this prefix on and actionOfReceiverName takes it off; sharing it keeps
// the two each other's inverse.
const QString &receiverNamePrefix()
{
    static const QString prefix = QStringLiteral("rcv_actionID_");
    return prefix;
}

// The id of the action a receiver of that name belongs to; empty for any other name.
QString actionOfReceiverName(const QString &name)
{
    // "rcv_actionID_42" gives "42". The bare prefix gives an empty text too, so callers treat it
    // like a name without the prefix.
    return name.startsWith(receiverNamePrefix()) ? name.mid(receiverNamePrefix().size())
                                                 : QString();
}

// A record whose id is empty or "x" is posted without an id field.
bool isId(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String("x");
}

QString listField(const SortedTextSet &set)
{
    return QuotedList(set.items(), u",");
}

// The screen, when it is shown.
AlarmSettingsView *shownScreen(const OrvaneHandlerClass &h)
{
    // Null stands for a missing screen as well as a hidden one, so callers need a single test
    // before they draw.
    AlarmSettingsView *const screen = h.views.alarmSettings;
    return screen && screen->isShown() ? screen : nullptr;
}

} // namespace

QString ActionReceiverName(const QString &actionId)
{
    return receiverNamePrefix() + actionId;
}

// Null asks for a new action, described by the address "*" alone. For an existing one, empty lists
// are left out of the form instead of being sent as empty fields.
QList<std::pair<QString, QString>> ConfigActionFields(const OrvaneActionClass *action)
{
    if (!action)
        return {{QStringLiteral("address"), QStringLiteral("*")}};
    QList<std::pair<QString, QString>> fields{{QStringLiteral("address"), action->Address}};
    if (isId(action->Id))
        fields.append({QStringLiteral("action_id"), action->Id});
    if (!action->TriggerList.isEmpty())
        fields.append({QStringLiteral("trigger_list"), listField(action->TriggerList)});
    if (!action->ReceiverList.isEmpty())
        fields.append({QStringLiteral("receiver_list"), listField(action->ReceiverList)});
    return fields;
}

// The name argument counts only when there is no receiver; otherwise the record's own name is
// sent. A list that SwitchNotification has just cleared therefore shows in the form as a missing
// field.
QList<std::pair<QString, QString>> ConfigReceiverFields(const OrvaneReceiverClass *receiver,
                                                        const QString &name)
{
    if (!receiver)
        return {{QStringLiteral("name"), name}};
    QList<std::pair<QString, QString>> fields{{QStringLiteral("name"), receiver->Name}};
    if (isId(receiver->Id))
        fields.append({QStringLiteral("receiver_id"), receiver->Id});
    if (!receiver->SmsList.isEmpty())
        fields.append({QStringLiteral("sms_list"), listField(receiver->SmsList)});
    if (!receiver->EmailList.isEmpty())
        fields.append({QStringLiteral("email_list"), listField(receiver->EmailList)});
    if (!receiver->UserList.isEmpty())
        fields.append({QStringLiteral("user_list"), listField(receiver->UserList)});
    return fields;
}

void GetSiteActions(OrvaneHandlerClass &h, int siteId)
{
    DebugLog(QStringLiteral("GET SITE ACTIONS: ") + QString::number(siteId));
    h.AddHttpGet(SitePath(siteId) + QStringLiteral("/actions"), CMD_GET_SITE_ACTIONS, siteId);
}

void GetSiteReceivers(OrvaneHandlerClass &h, int siteId)
{
    DebugLog(QStringLiteral("GET SITE RECEIVERS: ") + QString::number(siteId));
    h.AddHttpGet(SitePath(siteId) + QStringLiteral("/receivers"), CMD_GET_SITE_RECEIVERS, siteId);
}

void ConfigAction(OrvaneHandlerClass &h, int siteId, const OrvaneActionClass *action)
{
    const QString site = QString::number(siteId);
    if (action)
        DebugLog(QStringLiteral("CONFIG ACTION: ") + site + QStringLiteral(". Address: ") +
                 action->Address);
    else
        DebugLog(QStringLiteral("NEW ACTION: ") + site);
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/addaction"),
                  FormBody(ConfigActionFields(action)), CMD_CONFIG_ACTION);
}

// The record stays in the site until the answer arrives: HandleDeleteActionResponse then fetches
// the whole list again.
void DeleteAction(OrvaneHandlerClass &h, int siteId, const QString &actionId)
{
    DebugLog(QStringLiteral("DELETE ACTION: ") + QString::number(siteId) +
             QStringLiteral(". Action: ") + actionId);
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/delaction"),
                  FormBody({{QStringLiteral("action_id"), actionId}}), CMD_DELETE_ACTION);
}

bool ConfigReceiver(OrvaneHandlerClass &h, int siteId, const OrvaneReceiverClass *receiver,
                    const QString &name)
{
    const QString site = QString::number(siteId);
    // A change is noted with an empty name and creation false, so the check for duplicates below
    // passes over it: several changes may be under way at once, but only one creation for each
    // site and name.
    ReceiverRequest asked{siteId, !receiver, receiver ? QString() : name};
    if (receiver) {
        DebugLog(QStringLiteral("CONFIG RECEIVER: ") + site + QStringLiteral(". Receiver: ") +
                 receiver->Name);
    } else {
        for (const ReceiverRequest &underWay : h.AskedReceiverRequests) {
            if (underWay.creation && underWay.siteId == siteId && underWay.name == name) {
                DebugLog(QStringLiteral("NEW RECEIVER already asked for: ") + site +
                         QStringLiteral(". Name: ") + name);
                return false;
            }
        }
        DebugLog(QStringLiteral("NEW RECEIVER: ") + site);
    }
    // Changes are noted as well as creations, because each answer takes one entry off the front.
    // Without an entry of its own, the answer to a change would remove that of a creation still
    // under way, and the same receiver could be asked for again.
    h.AskedReceiverRequests.push_back(std::move(asked));
    if (!h.AddHttpPost(SitePath(siteId) + QStringLiteral("/addreceiver"),
                       FormBody(ConfigReceiverFields(receiver, name)), CMD_CONFIG_RECEIVER)) {
        h.AskedReceiverRequests.pop_back(); // never sent: no answer will come
        return false;
    }
    return true;
}

void DeleteReceiver(OrvaneHandlerClass &h, int siteId, const QString &receiverId)
{
    DebugLog(QStringLiteral("DELETE RECEIVER: ") + QString::number(siteId) +
             QStringLiteral(". Receiver: ") + receiverId);
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/delreceiver"),
                  FormBody({{QStringLiteral("receiver_id"), receiverId}}), CMD_DELETE_RECEIVER);
}

// Drops the oldest entry without checking which request was answered, so it counts on answers
// coming in the order of the posts. With nothing noted it does nothing.
void ForgetReceiverRequest(OrvaneHandlerClass &h)
{
    if (!h.AskedReceiverRequests.empty())
        h.AskedReceiverRequests.pop_front();
}

void ForgetAllReceiverRequests(OrvaneHandlerClass &h)
{
    h.AskedReceiverRequests.clear();
}

// A switch by the state of the list: anything in it means on, and switching off clears all of it,
// including values that are not the user's own. The record is changed before the post, because
// ConfigReceiver builds the form from the record.
NotificationSwitch SwitchNotification(OrvaneHandlerClass &h, int siteId,
                                      OrvaneReceiverClass &receiver, Notification kind)
{
    SortedTextSet &set = kind == Notification::Sms     ? receiver.SmsList
                         : kind == Notification::Email ? receiver.EmailList
                                                       : receiver.UserList;
    const QString &own = kind == Notification::Sms     ? h.SMS
                         : kind == Notification::Email ? h.Email
                                                       : h.Username;
    if (!set.isEmpty()) {
        set.clear();
        ConfigReceiver(h, siteId, &receiver, QString());
        return NotificationSwitch::Off;
    }
    // Only switching on needs an own value, so this comes after the branch for off. A value of
    // blanks alone is refused; any other is added as it stands, untrimmed.
    if (own.trimmed().isEmpty()) {
        // Indexed by the enumerator's value, so the order here has to follow that of Notification.
        static const char *const names[] = {"SMS", "EMAIL", "PUSH"};
        DebugLog(QStringLiteral("No own value to notify by: ") +
                 QLatin1String(names[static_cast<int>(kind)]) + QStringLiteral(". Receiver: ") +
                 receiver.Id);
        return NotificationSwitch::Refused;
    }
    set.add(own);
    ConfigReceiver(h, siteId, &receiver, QString());
    return NotificationSwitch::On;
}

void HandleSiteActionsResponse(OrvaneHandlerClass &h, const ResponseContext &response)
{
    const JsonValue &list = ListAnswer(response, "action");
    // The site is taken from the response and not from SelectedSite, so the list reaches its own
    // site even if the user has selected another since.
    const int id = response.id();
    DebugLog(QStringLiteral("Response: CMD_GET_SITE_ACTIONS. Actions array count: ") +
             QString::number(list.size()) + QStringLiteral(". Site: ") + QString::number(id));
    OrvaneSiteClass *const site = FindSite(h, id);
    if (!site)
        return;
    // The answer holds the complete list: an action missing from it disappears, and an empty array
    // leaves the site with none.
    site->ClearActions();
    for (const JsonValue &element : list) {
        const QString actionId = element["Id"].text();
        DebugLog(QStringLiteral("New action created. ID: ") + actionId);
        // The site owns the record from here on; the returned pointer serves to fill it in place.
        OrvaneActionClass *const action =
            site->AddAction(std::make_unique<OrvaneActionClass>(actionId));
        DebugLog("Action added");
        action->Address = element["Address"].text();
        action->SiteID = element["SiteID"].text();
        action->Owner = element["Owner"].text();
        ReadListMember(element, "TriggerList", action->TriggerList,
                       {"TriggerList count: ", "Trigger: "});
        ReadListMember(element, "ReceiverList", action->ReceiverList,
                       {"ReceiverList count: ", "Receiver: "});
    }
    if (AlarmSettingsView *const screen = shownScreen(h))
        screen->printActionList();
}

void HandleSiteReceiversResponse(OrvaneHandlerClass &h, const ResponseContext &response)
{
    const JsonValue &list = ListAnswer(response, "receiver");
    const int id = response.id();
    DebugLog(QStringLiteral("Response: CMD_GET_SITE_RECEIVERS. Receivers array count: ") +
             QString::number(list.size()) + QStringLiteral(". Site: ") + QString::number(id));
    OrvaneSiteClass *const site = FindSite(h, id);
    if (!site)
        return;
    // Replaced as a whole, as the actions are. Pointers to the old receivers must not be kept
    // across this answer.
    site->ClearReceivers();
    for (const JsonValue &element : list) {
        const QString receiverId = element["Id"].text();
        DebugLog(QStringLiteral("New receiver created. ID: ") + receiverId);
        OrvaneReceiverClass *const receiver =
            site->AddReceiver(std::make_unique<OrvaneReceiverClass>(receiverId));
        receiver->Name = element["Name"].text();
        receiver->SiteID = element["SiteID"].text();
        receiver->Owner = element["Owner"].text();
        ReadListMember(element, "SmsList", receiver->SmsList);
        ReadListMember(element, "EmailList", receiver->EmailList);
        ReadListMember(element, "UserList", receiver->UserList);
    }
    if (AlarmSettingsView *const screen = shownScreen(h))
        screen->printActionList();
}

void HandleConfigReceiverResponse(OrvaneHandlerClass &h, const ResponseContext &response)
{
    // First, whatever the answer holds: the request is no longer under way.
    ForgetReceiverRequest(h);
    DebugLog("CMD_CONFIG_RECEIVER RESPONSE OK");
    const JsonValue &body = response.json();
    // Any other status leaves records and screen alone, but the request is already forgotten, so
    // the same name can be asked for again.
    if (body["Status"].text() != QLatin1String("ok"))
        return;
    const QString id = body["ID"].text();
    OrvaneSiteClass *const site = FindSite(h, h.SelectedSite);
    if (!site)
        return;
    // A changed receiver was changed in the record before it was sent.
    if (FindReceiver(site->Receivers, id))
        return;
    DebugLog(QStringLiteral("NEW Receiver. ID: ") + id);
    auto created = std::make_unique<OrvaneReceiverClass>(id);
    DebugLog("New receiver created");
    OrvaneReceiverClass *const receiver = site->AddReceiver(std::move(created));
    receiver->Name = body["Name"].text();
    receiver->SiteID = site->SiteID;

    AlarmSettingsView *const screen = shownScreen(h);
    if (!screen)
        return;
    const QString shown = screen->currentActionId();
    // A comparison of texts, not numbers: an empty id and "0" both stop here, as no action is
    // open, while "17" goes on because "1" sorts after "0".
    if (QString::compare(shown, QStringLiteral("0")) <= 0)
        return;
    // The receiver belongs to the action its name names, which need not be the one on display
    // by now: the user may have opened another action before the answer came.
    const QString owner = actionOfReceiverName(receiver->Name);
    // With "rcv_actionID_12" answered while action 15 is on display, the receiver is added to 12
    // and the screen prints 15 again. A name without the prefix falls back to the action on
    // display.
    const QString actionId = owner.isEmpty() ? shown : owner;
    OrvaneActionClass *const action = FindAction(site->Actions, actionId);
    if (!action)
        return;
    action->ReceiverList.add(id);
    screen->printActionDetails(shown);
    // Looked up again: the screen's rebuild may have queued requests of its own.
    if (OrvaneSiteClass *const again = FindSite(h, h.SelectedSite)) {
        // The creation form carried only a name, so this post is what tells the service which
        // action the receiver belongs to. If the site or the action is gone by now, nothing is
        // sent.
        if (const OrvaneActionClass *const linked = FindAction(again->Actions, actionId))
            ConfigAction(h, h.SelectedSite, linked);
    }
}

// The body is not looked at: fetching the list again shows what the service now holds, whether or
// not the receiver was deleted.
void HandleDeleteReceiverResponse(OrvaneHandlerClass &h, const ResponseContext &)
{
    GetSiteReceivers(h, h.SelectedSite);
}

void HandleConfigActionResponse(OrvaneHandlerClass &h, const ResponseContext &response)
{
    DebugLog("CMD_CONFIG_ACTION RESPONSE OK");
    const JsonValue &body = response.json();
    if (body["Status"].text() != QLatin1String("ok"))
        return;
    const QString id = body["ID"].text();
    OrvaneSiteClass *const site = FindSite(h, h.SelectedSite);
    // An id already held means the answer to a change, whose record needs nothing more. A new
    // action starts with the address "*", the same that ConfigActionFields sent for it.
    if (site && !FindAction(site->Actions, id)) {
        DebugLog(QStringLiteral("NEW action. ID: ") + id);
        auto created = std::make_unique<OrvaneActionClass>(id);
        DebugLog("New action created");
        OrvaneActionClass *const action = site->AddAction(std::move(created));
        action->Address = QStringLiteral("*");
        action->SiteID = site->SiteID;
    }
    // Runs for a changed action as well as a new one. The tag and the current id are set before
    // the list and the details are printed, so the screen already names the answered action while
    // it is redrawn.
    if (AlarmSettingsView *const screen = shownScreen(h)) {
        screen->setObjectTag(QStringLiteral("ACTION:") + id);
        screen->setCurrentActionId(id);
        screen->printActionList();
        screen->printActionDetails(id);
    }
}

void HandleDeleteActionResponse(OrvaneHandlerClass &h, const ResponseContext &)
{
    GetSiteActions(h, h.SelectedSite);
}
