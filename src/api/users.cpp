#include "api/users.h"

#include "api/answerlists.h"
#include "api/dispatch.h"
#include "api/handler.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/userrecords.h"

#include <algorithm>
#include <memory>

namespace {

// The set's non-empty elements in set order; an empty set gives "[]".
QString listField(const SortedTextSet &set)
{
    QStringList elements = set.items();
    elements.removeAll(QString());
    return QuotedList(elements, u", ");
}

// The contact details an answer to a new or changed user confirms, into the record of the user
// it names, made when `create` and none is there. The record, or null.
User *confirmContacts(Handler &h, const JsonValue &body, bool create)
{
    const QString name = body["Username"].text();
    DebugLog(QStringLiteral("Config user: ") + name);
    User *const user = create ? FindOrAddUser(h, name) : FindUser(h, name);
    if (user) {
        user->Email = body["Email"].text();
        user->SMS = body["SMS"].text();
    }
    return user;
}

} // namespace

User *FindUser(const Handler &h, const QString &name)
{
    for (const auto &user : h.users()) {
        if (user->Username == name)
            return user.get();
    }
    return nullptr;
}

User *FindOrAddUser(Handler &h, const QString &name)
{
    if (User *const found = FindUser(h, name))
        return found;
    return h.users().add(std::make_unique<User>(name));
}

void ClearUsers(Handler &h)
{
    h.users().clear();
}

QList<std::pair<QString, QString>> ConfigUserFields(const User &user)
{
    return {{QStringLiteral("username"), user.Username},
            {QStringLiteral("email"), user.Email},
            {QStringLiteral("sms"), user.SMS},
            {QStringLiteral("rights_list"), listField(user.Rights)},
            {QStringLiteral("site_list"), listField(user.Sites)}};
}

void GetUsers(Handler &h)
{
    DebugLog("GET USERS");
    h.AddHttpGet(QStringLiteral("users"), CMD_GET_USERS, 0);
}

void ConfigUser(Handler &h, const QString &currentName, const User &user)
{
    if (!h.OperatorTextsFit({user.Username, user.Email, user.SMS}))
        return;
    const bool creation = currentName.isEmpty();
    if (creation)
        DebugLog("NEW USER");
    else
        DebugLog(QStringLiteral("CONFIG USER: ") + currentName);
    h.AddHttpPost(creation ? QStringLiteral("newuser") : QStringLiteral("configuser"),
                  FormBody(ConfigUserFields(user)), creation ? CMD_NEW_USER : CMD_CONFIG_USER);
}

void DeleteUser(Handler &h, const QString &name)
{
    DebugLog(QStringLiteral("DELETE USER: ") + name);
    h.AddHttpPost(QStringLiteral("deluser"), FormBody({{QStringLiteral("username"), name}}),
                  CMD_DELETE_USER);
}

void HandleGetUsersResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_GET_USERS RESPONSE OK");
    const JsonValue &list = ListAnswer(response, "user");
    ClearUsers(h);
    for (const JsonValue &element : list) {
        const QString name = element["Username"].text();
        if (name.isEmpty())
            continue;
        // Every member is read before the record is touched, so that an element missing one
        // ends the handling without leaving a half-read user behind.
        const QString customer = element["CustomerID"].text();
        const QString email = element["Email"].text();
        const QString sms = element["SMS"].text();
        User *const user = FindOrAddUser(h, name);
        user->Username = name;
        user->CustomerID = customer;
        user->Email = email;
        user->SMS = sms;
        ReadListMember(element, "Rights", user->Rights);
        ReadListMember(element, "Sites", user->Sites);
    }
    emit h.users().listed();
}

void HandleNewUserResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_NEW_USER RESPONSE OK");
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body)) {
        h.ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_USER_NOT_ADDED")) +
                      body["Reason"].text());
        return;
    }
    // The list answer rebuilds every record later; until then the new one has its contact
    // details and no rights or sites.
    GetUsers(h);
    confirmContacts(h, body, true);
    emit h.users().addedOrDeleted();
}

void HandleConfigUserResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_CONFIG_USER RESPONSE OK");
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body))
        return;
    if (!confirmContacts(h, body, false))
        return;
    emit h.users().userChanged();
}

void HandleDeleteUserResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CMD_DELETE_USER RESPONSE OK");
    const JsonValue &body = response.json();
    if (!AnswerIsOk(body))
        return;
    const QString name = body["Username"].text();
    DebugLog(QStringLiteral("Delete user: ") + name);
    h.users().removeFirstNamed(name);
    GetUsers(h);
    emit h.users().addedOrDeleted();
}
