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

class OrvaneActionClass;
class OrvaneHandlerClass;
class OrvaneReceiverClass;
class ResponseContext;

// A receiver request under way: the site it went to, whether it creates a receiver, and the
// name of the one it creates. Answers and failures come back in the order the requests were
// queued, so the handler keeps these oldest first.
struct ReceiverRequest
{
    int siteId = 0;
    bool creation = false;
    QString name;
};

// The name of the receiver that belongs to an action.
QString ActionReceiverName(const QString &actionId);

// The fields of the two configuration bodies as name and value, before the value encoding.
// Without a record: a new action watching every address, or a new receiver of that name. An id
// that is empty or "x" is no id and is left out, and so is the list field of an empty set.
QList<std::pair<QString, QString>> ConfigActionFields(const OrvaneActionClass *action);
QList<std::pair<QString, QString>> ConfigReceiverFields(const OrvaneReceiverClass *receiver,
                                                        const QString &name);

void GetSiteActions(OrvaneHandlerClass &h, int siteId);
void GetSiteReceivers(OrvaneHandlerClass &h, int siteId);
// Sends the action, or without one creates a new action.
void ConfigAction(OrvaneHandlerClass &h, int siteId, const OrvaneActionClass *action);
void DeleteAction(OrvaneHandlerClass &h, int siteId, const QString &actionId);
// Sends the receiver (the name is then not used), or without one creates a receiver of that
// name. A creation of the same name for the same site that is still under way is not asked
// for again: the screen asks for an action's receiver each time it shows the action's details
// without one, and a second click before the answer would otherwise make two. Returns whether
// the request was queued.
bool ConfigReceiver(OrvaneHandlerClass &h, int siteId, const OrvaneReceiverClass *receiver,
                    const QString &name);
void DeleteReceiver(OrvaneHandlerClass &h, int siteId, const QString &receiverId);

// A receiver request ended without an answer to handle (a failure, an empty body): it is no
// longer under way.
void ForgetReceiverRequest(OrvaneHandlerClass &h);
// The queue was emptied: no receiver answer is awaited any more.
void ForgetAllReceiverRequests(OrvaneHandlerClass &h);

// The three notification rows of an action: each switches one of the logged-in user's own
// targets in and out of the action's receiver.
enum class Notification { Sms, Email, Push };
enum class NotificationSwitch { On, Off, Refused };
// An empty set takes the user's own SMS number, e-mail address or user name; a set holding
// anything is emptied. Either way the receiver is sent. When the user has no such value of
// their own, nothing changes and nothing is sent (a list holding one empty text notifies
// nobody): Refused, and the screen shows the text of NoOwnContactKey.
NotificationSwitch SwitchNotification(OrvaneHandlerClass &h, int siteId,
                                      OrvaneReceiverClass &receiver, Notification kind);
inline constexpr const char *NoOwnContactKey = "LANG_NO_OWN_CONTACT";

void HandleSiteActionsResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleSiteReceiversResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleConfigReceiverResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleDeleteReceiverResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleConfigActionResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleDeleteActionResponse(OrvaneHandlerClass &h, const ResponseContext &response);
