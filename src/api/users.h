#pragma once

// The users of the customer account: the handler's list of them with its lookups, the
// requests that fetch, create, change and delete one, and the handling of their answers, which
// keeps the list current and tells the users screen what to rebuild.
//
// Every list answer destroys all records and builds new ones, so a record found here is valid
// only until the next list answer: whoever waits for an answer looks the user up again by name.

#include <QList>
#include <QString>

#include <utility>

class OrvaneHandlerClass;
class OrvaneUserClass;
class ResponseContext;

// Lookups by Username, compared exactly (case and all).
OrvaneUserClass *FindUser(const OrvaneHandlerClass &h, const QString &name);
// As FindUser; when none, a new record of that name is appended and returned.
OrvaneUserClass *FindOrAddUser(OrvaneHandlerClass &h, const QString &name);
void ClearUsers(OrvaneHandlerClass &h);

// The fields of the configuration body as name and value, before the value encoding: always
// all five, the two lists as "[...]" of the set's non-empty elements, each a JSON string,
// joined by ", ". Site ids this client cannot see stay in: leaving them out would take the
// user's access to them away.
QList<std::pair<QString, QString>> ConfigUserFields(const OrvaneUserClass &user);

void GetUsers(OrvaneHandlerClass &h);
// An empty current name creates the user, whether or not a record of that name exists; any
// other changes the user the record names. The current name chooses only the path and the
// log line.
void ConfigUser(OrvaneHandlerClass &h, const QString &currentName, const OrvaneUserClass &user);
void DeleteUser(OrvaneHandlerClass &h, const QString &name);

void HandleGetUsersResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleNewUserResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleConfigUserResponse(OrvaneHandlerClass &h, const ResponseContext &response);
void HandleDeleteUserResponse(OrvaneHandlerClass &h, const ResponseContext &response);
