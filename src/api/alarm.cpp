#include "api/alarm.h"

#include "api/answerlists.h"
#include "api/commands.h"
#include "api/dispatch.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "model/alarmrecords.h"
#include "model/site.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

const QString &receiverNamePrefix()
{
    static const QString prefix = QStringLiteral("rcv_actionID_");
    return prefix;
}

// The id of the action a receiver of that name belongs to; empty for any other name.
QString actionOfReceiverName(const QString &name)
{
    return name.startsWith(receiverNamePrefix()) ? name.mid(receiverNamePrefix().size())
                                                 : QString();
}

bool isId(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String("x");
}

QString listField(const SortedTextSet &set)
{
    return QuotedList(set.items(), u",");
}

// An action request under way: the site it went to and the action it changes (empty for a
// creation).
bool editAwaited(const AlarmRequestsUnderWay &awaited, int siteId, const QString &actionId)
{
    return std::any_of(
        awaited.actionEdits.begin(), awaited.actionEdits.end(), [&](const ActionEdit &edit) {
            return edit.siteId == siteId && !edit.actionId.isEmpty() && edit.actionId == actionId;
        });
}

// Asks for the site's actions unless that request is waiting in the queue already.
void askForActions(Handler &h, int siteId)
{
    if (!h.WaitingPaths().contains(SitePath(siteId) + QStringLiteral("/actions")))
        GetSiteActions(h, siteId);
}

// The records took a failed edit before it was sent: only the service's lists put them right.
// The receivers come first, so the action list is printed with them known.
void askForSiteRules(Handler &h)
{
    GetSiteReceivers(h, h.selection().siteId());
    askForActions(h, h.selection().siteId());
}

// What the service gave as the reason of a refusal: its "Reason" when it sends one, else the
// status it answered with.
QString refusalReason(const JsonValue &body)
{
    if (const std::optional<JsonValue> reason = body.find("Reason"))
        return reason->text();
    return body["Status"].text();
}

// The id an answer to a new or changed rule confirms. A refusal, or an "ok" without an id
// ("<command> RESPONSE without ID" in the log), is told as a failed change and gives an empty
// id.
QString confirmedId(Handler &h, const JsonValue &body, const char *command)
{
    if (!AnswerIsOk(body)) {
        AlarmRuleChangeFailed(h, refusalReason(body));
        return QString();
    }
    QString id = body["ID"].text();
    if (id.isEmpty()) {
        DebugLog(QLatin1String(command) + QLatin1String(" RESPONSE without ID"));
        AlarmRuleChangeFailed(h, QString());
    }
    return id;
}

} // namespace

QString ActionReceiverName(const QString &actionId)
{
    return receiverNamePrefix() + actionId;
}

QList<std::pair<QString, QString>> ConfigActionFields(const AlarmAction *action)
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

QList<std::pair<QString, QString>> ConfigReceiverFields(const Receiver *receiver,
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

void GetSiteActions(Handler &h, int siteId)
{
    DebugLog(QStringLiteral("GET SITE ACTIONS: ") + QString::number(siteId));
    h.AddHttpGet(SitePath(siteId) + QStringLiteral("/actions"), CMD_GET_SITE_ACTIONS, siteId);
}

void GetSiteReceivers(Handler &h, int siteId)
{
    DebugLog(QStringLiteral("GET SITE RECEIVERS: ") + QString::number(siteId));
    h.AddHttpGet(SitePath(siteId) + QStringLiteral("/receivers"), CMD_GET_SITE_RECEIVERS, siteId);
}

void ConfigAction(Handler &h, int siteId, const AlarmAction *action)
{
    const QString site = QString::number(siteId);
    if (action)
        DebugLog(QStringLiteral("CONFIG ACTION: ") + site + QStringLiteral(". Address: ") +
                 action->Address);
    else
        DebugLog(QStringLiteral("NEW ACTION: ") + site);
    if (h.AddHttpPost(SitePath(siteId) + QStringLiteral("/addaction"),
                      FormBody(ConfigActionFields(action)), CMD_CONFIG_ACTION))
        h.alarmRequests().actionEdits.push_back({siteId, action ? action->Id : QString()});
}

void DeleteAction(Handler &h, int siteId, const QString &actionId)
{
    DebugLog(QStringLiteral("DELETE ACTION: ") + QString::number(siteId) +
             QStringLiteral(". Action: ") + actionId);
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/delaction"),
                  FormBody({{QStringLiteral("action_id"), actionId}}), CMD_DELETE_ACTION);
}

bool ReceiverCreationAwaited(const Handler &h, int siteId, const QString &name)
{
    return std::any_of(h.alarmRequests().receivers.begin(), h.alarmRequests().receivers.end(),
                       [&](const ReceiverRequest &underWay) {
                           return underWay.creation && underWay.siteId == siteId &&
                                  underWay.name == name;
                       });
}

bool ConfigReceiver(Handler &h, int siteId, const Receiver *receiver, const QString &name)
{
    const QString site = QString::number(siteId);
    ReceiverRequest asked{siteId, !receiver, receiver ? QString() : name};
    if (receiver) {
        DebugLog(QStringLiteral("CONFIG RECEIVER: ") + site + QStringLiteral(". Receiver: ") +
                 receiver->Name);
    } else {
        if (ReceiverCreationAwaited(h, siteId, name)) {
            DebugLog(QStringLiteral("NEW RECEIVER already asked for: ") + site +
                     QStringLiteral(". Name: ") + name);
            return false;
        }
        DebugLog(QStringLiteral("NEW RECEIVER: ") + site);
    }
    h.alarmRequests().receivers.push_back(std::move(asked));
    if (!h.AddHttpPost(SitePath(siteId) + QStringLiteral("/addreceiver"),
                       FormBody(ConfigReceiverFields(receiver, name)), CMD_CONFIG_RECEIVER)) {
        h.alarmRequests().receivers.pop_back(); // never sent: no answer will come
        return false;
    }
    return true;
}

void DeleteReceiver(Handler &h, int siteId, const QString &receiverId)
{
    DebugLog(QStringLiteral("DELETE RECEIVER: ") + QString::number(siteId) +
             QStringLiteral(". Receiver: ") + receiverId);
    h.AddHttpPost(SitePath(siteId) + QStringLiteral("/delreceiver"),
                  FormBody({{QStringLiteral("receiver_id"), receiverId}}), CMD_DELETE_RECEIVER);
}

bool MayChangeAlarmRules(const Handler &h)
{
    return HasRight(h, QStringLiteral("EDIT_SITES")) ||
           HasRight(h, QStringLiteral("CUSTOMER_ADMIN"));
}

void AlarmRuleChangeFailed(Handler &h, const QString &reason)
{
    DebugLog(QStringLiteral("Alarm rule change failed: ") + reason);
    const QString text = OrvaneTranslateText(QString::fromLatin1(AlarmRuleNotSavedKey));
    h.ShowMessage(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
    askForSiteRules(h);
}

bool IsAlarmRuleChange(int command)
{
    return command == CMD_CONFIG_RECEIVER || command == CMD_DELETE_RECEIVER ||
           command == CMD_CONFIG_ACTION || command == CMD_DELETE_ACTION;
}

void AlarmRuleRequestFailed(Handler &h, int command, const QString &message, int status)
{
    if (!IsAlarmRuleChange(command))
        return;
    if (command == CMD_CONFIG_ACTION)
        ForgetActionEdit(h);
    // The handler already tells the operator about these two in words of their own.
    if (status == HttpForbidden || status == HttpGatewayTimeout) {
        DebugLog(QStringLiteral("Alarm rule change failed: ") + message);
        askForSiteRules(h);
        return;
    }
    AlarmRuleChangeFailed(h, message);
}

void ForgetReceiverRequest(Handler &h)
{
    if (!h.alarmRequests().receivers.empty())
        h.alarmRequests().receivers.pop_front();
}

void ForgetAllReceiverRequests(Handler &h)
{
    h.alarmRequests().receivers.clear();
    // The action requests went with the queue too; a list asked for later is current.
    AlarmRequestsUnderWay &awaited = h.alarmRequests();
    awaited.actionEdits.clear();
    awaited.listsToAskAgain.clear();
}

void ForgetActionEdit(Handler &h)
{
    // When it was the last one under way for its site and a list answer was held back
    // meanwhile, the list is asked for again.
    AlarmRequestsUnderWay &awaited = h.alarmRequests();
    if (awaited.actionEdits.empty())
        return;
    const int siteId = awaited.actionEdits.front().siteId;
    awaited.actionEdits.pop_front();
    const bool more = std::any_of(awaited.actionEdits.begin(), awaited.actionEdits.end(),
                                  [&](const ActionEdit &edit) { return edit.siteId == siteId; });
    if (!more && awaited.listsToAskAgain.remove(siteId))
        askForActions(h, siteId);
}

SortedTextSet &NotificationTargets(Receiver &receiver, Notification kind)
{
    return kind == Notification::Sms     ? receiver.SmsList
           : kind == Notification::Email ? receiver.EmailList
                                         : receiver.UserList;
}

const SortedTextSet &NotificationTargets(const Receiver &receiver, Notification kind)
{
    return NotificationTargets(const_cast<Receiver &>(receiver), kind);
}

const QString &OwnNotificationTarget(const Handler &h, Notification kind)
{
    return kind == Notification::Sms     ? h.session().sms()
           : kind == Notification::Email ? h.session().email()
                                         : h.session().username();
}

bool NotificationIsOn(const Handler &h, const Receiver &receiver, Notification kind)
{
    const QString &own = OwnNotificationTarget(h, kind);
    return !own.trimmed().isEmpty() && NotificationTargets(receiver, kind).contains(own);
}

NotificationSwitch SwitchNotification(Handler &h, int siteId, Receiver &receiver, Notification kind)
{
    SortedTextSet &set = NotificationTargets(receiver, kind);
    const QString &own = OwnNotificationTarget(h, kind);
    if (own.trimmed().isEmpty()) {
        static const char *const names[] = {"SMS", "EMAIL", "PUSH"};
        DebugLog(QStringLiteral("No own value to notify by: ") +
                 QLatin1String(names[static_cast<int>(kind)]) + QStringLiteral(". Receiver: ") +
                 receiver.Id);
        return NotificationSwitch::Refused;
    }
    // Only the user's own value goes out: the others in the set are other people's.
    if (set.remove(own)) {
        ConfigReceiver(h, siteId, &receiver, QString());
        return NotificationSwitch::Off;
    }
    set.add(own);
    ConfigReceiver(h, siteId, &receiver, QString());
    return NotificationSwitch::On;
}

void HandleSiteActionsResponse(Handler &h, const ResponseContext &response)
{
    const JsonValue &list = ListAnswer(response, "action");
    const int id = response.id();
    DebugLog(QStringLiteral("Response: CMD_GET_SITE_ACTIONS. Actions array count: ") +
             QString::number(list.size()) + QStringLiteral(". Site: ") + QString::number(id));
    Site *const site = FindSite(h, id);
    if (!site)
        return;
    // An action whose edit is sent but not answered keeps the edit: the list may have been
    // read before the edit arrived, and the next edit would then undo it on the service. The
    // list is asked for again once the edits are answered.
    AlarmRequestsUnderWay &awaited = h.alarmRequests();
    ActionRecords kept;
    for (auto &action : site->Actions) {
        if (editAwaited(awaited, id, action->Id))
            kept.push_back(std::move(action));
    }
    if (!kept.empty())
        awaited.listsToAskAgain.insert(id);
    site->ClearActions();
    for (const JsonValue &element : list) {
        const QString actionId = element["Id"].text();
        const auto local = std::find_if(kept.begin(), kept.end(), [&](const auto &action) {
            return action && action->Id == actionId;
        });
        if (local != kept.end()) {
            DebugLog(QStringLiteral("Action kept, its change is under way. ID: ") + actionId);
            site->AddAction(std::move(*local));
            continue;
        }
        DebugLog(QStringLiteral("New action created. ID: ") + actionId);
        AlarmAction *const action = site->AddAction(std::make_unique<AlarmAction>(actionId));
        DebugLog("Action added");
        action->Address = element["Address"].text();
        action->SiteID = element["SiteID"].text();
        action->Owner = element["Owner"].text();
        ReadListMember(element, "TriggerList", action->TriggerList,
                       {"TriggerList count: ", "Trigger: "});
        ReadListMember(element, "ReceiverList", action->ReceiverList,
                       {"ReceiverList count: ", "Receiver: "});
    }
    // Not in the list (it may not have reached the service yet): kept all the same.
    for (auto &action : kept) {
        if (action)
            site->AddAction(std::move(action));
    }
    emit h.sites().rulesChanged(id);
}

void HandleSiteReceiversResponse(Handler &h, const ResponseContext &response)
{
    const JsonValue &list = ListAnswer(response, "receiver");
    const int id = response.id();
    DebugLog(QStringLiteral("Response: CMD_GET_SITE_RECEIVERS. Receivers array count: ") +
             QString::number(list.size()) + QStringLiteral(". Site: ") + QString::number(id));
    Site *const site = FindSite(h, id);
    if (!site)
        return;
    site->ClearReceivers();
    for (const JsonValue &element : list) {
        const QString receiverId = element["Id"].text();
        DebugLog(QStringLiteral("New receiver created. ID: ") + receiverId);
        Receiver *const receiver = site->AddReceiver(std::make_unique<Receiver>(receiverId));
        receiver->Name = element["Name"].text();
        receiver->SiteID = element["SiteID"].text();
        receiver->Owner = element["Owner"].text();
        ReadListMember(element, "SmsList", receiver->SmsList);
        ReadListMember(element, "EmailList", receiver->EmailList);
        ReadListMember(element, "UserList", receiver->UserList);
    }
    emit h.sites().rulesChanged(id);
}

void HandleConfigReceiverResponse(Handler &h, const ResponseContext &response)
{
    // First, whatever the answer holds: the request is no longer under way.
    ForgetReceiverRequest(h);
    DebugLog("CMD_CONFIG_RECEIVER RESPONSE OK");
    const JsonValue &body = response.json();
    // An "ok" without an id names no receiver: linking it would make an action list an empty
    // id.
    const QString id = confirmedId(h, body, "CMD_CONFIG_RECEIVER");
    if (id.isEmpty())
        return;
    Site *const site = FindSite(h, h.selection().siteId());
    if (!site)
        return;
    // A changed receiver was changed in the record before it was sent.
    if (FindReceiver(site->Receivers, id))
        return;
    DebugLog(QStringLiteral("NEW Receiver. ID: ") + id);
    auto created = std::make_unique<Receiver>(id);
    DebugLog("New receiver created");
    Receiver *const receiver = site->AddReceiver(std::move(created));
    receiver->Name = body["Name"].text();
    receiver->SiteID = site->SiteID;

    // The receiver belongs to the action its name names, whatever the screen shows by now:
    // the user may have opened another action, gone back to the list or closed the screen
    // before the answer came, and an unlinked receiver would leave the action's notification
    // rows without one. A receiver of another name goes to the action on display.
    const QString shown = h.selection().alarmActionOnDisplay();
    const bool actionShown = QString::compare(shown, QStringLiteral("0")) > 0;
    const QString owner = actionOfReceiverName(receiver->Name);
    const QString actionId = !owner.isEmpty() ? owner : actionShown ? shown : QString();
    AlarmAction *const action = actionId.isEmpty() ? nullptr : FindAction(site->Actions, actionId);
    if (!action)
        return;
    action->ReceiverList.add(id);
    if (actionShown)
        emit h.sites().actionChanged(shown);
    // Looked up again: the screen's rebuild may have queued requests of its own.
    if (Site *const again = FindSite(h, h.selection().siteId())) {
        if (const AlarmAction *const linked = FindAction(again->Actions, actionId))
            ConfigAction(h, h.selection().siteId(), linked);
    }
}

void HandleDeleteReceiverResponse(Handler &h, const ResponseContext &)
{
    GetSiteReceivers(h, h.selection().siteId());
}

void HandleConfigActionResponse(Handler &h, const ResponseContext &response)
{
    // First, whatever the answer holds: the request is no longer under way.
    ForgetActionEdit(h);
    DebugLog("CMD_CONFIG_ACTION RESPONSE OK");
    const JsonValue &body = response.json();
    // An "ok" without an id names no action: an action with an empty id would get a receiver
    // named "rcv_actionID_".
    const QString id = confirmedId(h, body, "CMD_CONFIG_ACTION");
    if (id.isEmpty())
        return;
    Site *const site = FindSite(h, h.selection().siteId());
    if (site && !FindAction(site->Actions, id)) {
        DebugLog(QStringLiteral("NEW action. ID: ") + id);
        auto created = std::make_unique<AlarmAction>(id);
        DebugLog("New action created");
        AlarmAction *const action = site->AddAction(std::move(created));
        action->Address = QStringLiteral("*");
        action->SiteID = site->SiteID;
    }
    emit h.sites().actionSaved(id);
}

void HandleDeleteActionResponse(Handler &h, const ResponseContext &)
{
    GetSiteActions(h, h.selection().siteId());
}
