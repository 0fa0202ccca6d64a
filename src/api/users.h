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

class Handler;
class User;
class ResponseContext;

// Lookups by Username, compared exactly (case and all).
User *FindUser(const Handler &h, const QString &name);
// As FindUser; when none, a new record of that name is appended and returned.
User *FindOrAddUser(Handler &h, const QString &name);
void ClearUsers(Handler &h);

// The fields of the configuration body as name and value, before the value encoding: always
// all five, the two lists as "[...]" of the set's non-empty elements, each a JSON string,
// joined by ", ". Site ids this client cannot see stay in: leaving them out would take the
// user's access to them away.
QList<std::pair<QString, QString>> ConfigUserFields(const User &user);

void GetUsers(Handler &h);
// An empty current name creates the user, whether or not a record of that name exists; any
// other changes the user the record names. The current name chooses only the path and the
// log line.
void ConfigUser(Handler &h, const QString &currentName, const User &user);
void DeleteUser(Handler &h, const QString &name);

void HandleGetUsersResponse(Handler &h, const ResponseContext &response);
void HandleNewUserResponse(Handler &h, const ResponseContext &response);
void HandleConfigUserResponse(Handler &h, const ResponseContext &response);
void HandleDeleteUserResponse(Handler &h, const ResponseContext &response);
