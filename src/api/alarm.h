#pragma once

// The requests that fetch, create, change and delete a site's alarm actions and receivers, and
// the handling of their answers, which keeps the site's rules current and tells the alarm
// settings screen what to show.
//
// Every action gets a receiver of its own, named "rcv_actionID_" and the action's id, whose
// targets the screen shows as the action's. Creating a rule is three requests, each sent after
// the answer to the one before: the action, then its receiver, then the action again with the
// receiver's id in its list.

#include <QList>
#include <QString>

#include <utility>

class AlarmAction;
class Handler;
class Receiver;
class ResponseContext;
class SortedTextSet;

// The name of the receiver that belongs to an action.
QString ActionReceiverName(const QString &actionId);

// The fields of the two configuration bodies as name and value, before the value encoding.
// Without a record: a new action watching every address, or a new receiver of that name. An id
// that is empty or "x" is no id and is left out, and so is the list field of an empty set.
QList<std::pair<QString, QString>> ConfigActionFields(const AlarmAction *action);
QList<std::pair<QString, QString>> ConfigReceiverFields(const Receiver *receiver,
                                                        const QString &name);

void GetSiteActions(Handler &h, int siteId);
void GetSiteReceivers(Handler &h, int siteId);
// Sends the action, or without one creates a new action.
void ConfigAction(Handler &h, int siteId, const AlarmAction *action);
void DeleteAction(Handler &h, int siteId, const QString &actionId);
// Sends the receiver (the name is then not used), or without one creates a receiver of that
// name. A creation of the same name for the same site that is still under way is not asked
// for again: the screen asks for an action's receiver each time it shows the action's details
// without one, and a second click before the answer would otherwise make two. Returns whether
// the request was queued.
bool ConfigReceiver(Handler &h, int siteId, const Receiver *receiver, const QString &name);
// Whether a creation of the receiver of that name for the site is under way; the notification
// rows then show the text of ReceiverPendingKey.
bool ReceiverCreationAwaited(const Handler &h, int siteId, const QString &name);
inline constexpr const char *ReceiverPendingKey = "LANG_RECEIVER_PENDING";
void DeleteReceiver(Handler &h, int siteId, const QString &receiverId);

// Whether the logged-in user may change alarm rules: the service takes changes only from
// users with EDIT_SITES or CUSTOMER_ADMIN. The menu item and the screen check it before
// opening; without it the text of NoAlarmRulesRightKey is shown.
bool MayChangeAlarmRules(const Handler &h);
inline constexpr const char *NoAlarmRulesRightKey = "LANG_NO_ALARM_RULES_RIGHT";

// A change of the site's rules was refused (reason: the service's, or empty when it gave none)
// or its request failed: the operator is told, and the site's receivers and actions are asked
// for again so the screen shows what the service holds, not the edit already applied to the
// records.
void AlarmRuleChangeFailed(Handler &h, const QString &reason);
inline constexpr const char *AlarmRuleNotSavedKey = "LANG_ALARM_RULE_NOT_SAVED";
// Whether the command creates, changes or deletes an action or a receiver.
bool IsAlarmRuleChange(int command);
// A failed request (message: the failure); commands other than the rule changes are ignored.
void AlarmRuleRequestFailed(Handler &h, int command, const QString &message, int status);

// A receiver request ended without an answer to handle (a failure, an empty body): it is no
// longer under way.
void ForgetReceiverRequest(Handler &h);
// An action request ended without an answer to handle: it is no longer under way. A list
// answer that came while the request was under way is then asked for again.
void ForgetActionEdit(Handler &h);
// The queue was emptied: no receiver or action answer is awaited any more.
void ForgetAllReceiverRequests(Handler &h);

// The three notification rows of an action: each switches one of the logged-in user's own
// targets in and out of the action's receiver.
enum class Notification { Sms, Email, Push };
enum class NotificationSwitch { On, Off, Refused };
// A set without the user's own SMS number, e-mail address or user name takes it; a set holding
// it loses it, and only it: the other values are other people's, set by other clients. Either
// way the receiver is sent. When the user has no such value of their own, nothing changes and
// nothing is sent (a list holding one empty text notifies nobody): Refused, and the screen
// shows the text of NoOwnContactKey.
NotificationSwitch SwitchNotification(Handler &h, int siteId, Receiver &receiver,
                                      Notification kind);
// The set of the receiver that a notification row switches, and the user's own value for it.
SortedTextSet &NotificationTargets(Receiver &receiver, Notification kind);
const SortedTextSet &NotificationTargets(const Receiver &receiver, Notification kind);
const QString &OwnNotificationTarget(const Handler &h, Notification kind);
// A row is on only while the user's own value is in its set.
bool NotificationIsOn(const Handler &h, const Receiver &receiver, Notification kind);
inline constexpr const char *NoOwnContactKey = "LANG_NO_OWN_CONTACT";

void HandleSiteActionsResponse(Handler &h, const ResponseContext &response);
void HandleSiteReceiversResponse(Handler &h, const ResponseContext &response);
void HandleConfigReceiverResponse(Handler &h, const ResponseContext &response);
void HandleDeleteReceiverResponse(Handler &h, const ResponseContext &response);
void HandleConfigActionResponse(Handler &h, const ResponseContext &response);
void HandleDeleteActionResponse(Handler &h, const ResponseContext &response);
