/*
 * Registers the POST routes for signing in and out and for the user's own account details.
 * addSessionRoutes() binds one lambda to each path; the lambdas turn requests into calls on the
 * account store or the record of actions, and answer with JSON or an error status. The session
 * travels in a cookie: login hands out the store's session id, logout tells the browser to drop
 * it. The routes marked Access::Session read request.user without testing it, so they count on the
 * router to have set it.
 */
#include "sessionroutes.h"

#include "accounts.h"
#include "apirouter.h"
#include "recordedactions.h"

namespace standin {

namespace {

// There is no Max-Age, so a browser keeps the cookie for its own session. HttpOnly hides it from
// scripts and Secure limits it to HTTPS.
QByteArray sessionCookie(const QString &id)
{
    return QByteArray(kSessionCookie) + '=' + id.toLatin1() + "; Path=/; HttpOnly; Secure";
}

// Login sends the rights along; changemyinfo leaves them out, as it alters just the e-mail address
// and the SMS number.
Json userInfo(const Account &account, bool withRights)
{
    Json info = Json::object()
                    .set(QStringLiteral("Email"), account.email)
                    .set(QStringLiteral("SMS"), account.sms);
    if (withRights) {
        Json rights = Json::array();
        for (const QString &right : account.rights)
            rights.append(right);
        info.set(QStringLiteral("Rights"), std::move(rights));
    }
    return info;
}

Json statusOk()
{
    return Json::object().set(QStringLiteral("Status"), QStringLiteral("ok"));
}

// Asks whether the names are present, not whether they have content, so a form may carry an empty
// "e" or "s".
bool hasFields(const FormFields &form, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (!form.contains(QLatin1String(name)))
            return false;
    }
    return true;
}

} // namespace

// The lambdas keep references to accounts and recorded, so both must outlive the router's use of
// the routes.
void addSessionRoutes(ApiRouter &router, AccountStore &accounts, RecordedActions &recorded)
{
    using Access = ApiRouter::Access;
    const QString post = QStringLiteral("POST");

    router.add(post, QStringLiteral("login"), Access::Open, [&accounts](const ApiRequest &request) {
        const FormFields form = request.form();
        const auto login =
            accounts.login(form.value(QStringLiteral("u")), form.value(QStringLiteral("p")));
        if (!login)
            return ApiAnswer::error(401);
        ApiAnswer answer = ApiAnswer::json(
            Json::object()
                .set(QStringLiteral("Status"), QStringLiteral("login_ok"))
                .set(QStringLiteral("userinfo_json"), userInfo(login->account, true)));
        answer.headers.emplace_back("Set-Cookie", sessionCookie(login->sessionId));
        return answer;
    });

    router.add(
        post, QStringLiteral("logout"), Access::Open, [&accounts](const ApiRequest &request) {
            // A request without a session skips the store but gets the same answer, so logging out
            // twice is no error.
            if (!request.sessionId.isEmpty())
                accounts.logout(request.sessionId);
            ApiAnswer answer = ApiAnswer::json(statusOk());
            // Name and Path must match those of the login cookie, or the browser would keep the
            // old one; Max-Age=0 makes it expire at once.
            answer.headers.emplace_back("Set-Cookie", QByteArray(kSessionCookie) +
                                                          "=; Path=/; Max-Age=0; HttpOnly; Secure");
            return answer;
        });

    // Both record whatever arrives, as it arrived: checking what the client sent is the job of
    // the tests that read the record.
    router.add(post, QStringLiteral("pushtoken"), Access::Open,
               [&recorded](const ApiRequest &request) {
                   recorded.addPushToken(request.form().fields());
                   return ApiAnswer::json(statusOk());
               });

    router.add(post, QStringLiteral("forgotpassword"), Access::Open,
               [&recorded](const ApiRequest &request) {
                   // No account is looked up, so an unknown name gets the same answer as a known
                   // one.
                   recorded.addForgotPassword(request.form().value(QStringLiteral("u")));
                   return ApiAnswer::json(statusOk());
               });

    router.add(post, QStringLiteral("changepassword"), Access::Session,
               [&accounts, &recorded](const ApiRequest &request) {
                   const FormFields form = request.form();
                   const QString password = form.value(QStringLiteral("p"));
                   if (password.isEmpty())
                       return ApiAnswer::error(400);
                   if (!accounts.changePassword(*request.user, password))
                       return ApiAnswer::error(500);
                   // Recorded after the store has accepted the change, so a request answered with
                   // 400 or 500 leaves no entry.
                   recorded.addPasswordChange(*request.user);
                   return ApiAnswer::json(statusOk());
               });

    router.add(post, QStringLiteral("changemyinfo"), Access::Session,
               [&accounts, &recorded](const ApiRequest &request) {
                   const FormFields form = request.form();
                   if (!hasFields(form, {"e", "s"}))
                       return ApiAnswer::error(400);
                   const QString email = form.value(QStringLiteral("e"));
                   const QString sms = form.value(QStringLiteral("s"));
                   const auto account = accounts.changeMyInfo(*request.user, email, sms);
                   if (!account)
                       return ApiAnswer::error(500);
                   recorded.addMyInfoChange(*request.user, email, sms);
                   return ApiAnswer::json(
                       statusOk().set(QStringLiteral("userinfo_json"), userInfo(*account, false)));
               });
}

} // namespace standin
