#include "api/session.h"

#include "api/dispatch.h"
#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "core/version.h"
#include "lang/language.h"

#include <optional>

void Login(Handler &h, const QString &user, const QString &password)
{
    // No account has a zero character in its name, and the settings file could only keep the
    // part before it: such a name is refused before anything is kept or sent.
    if (user.contains(QChar(0))) {
        DebugLog("LOGIN refused: the user name holds a zero character");
        h.ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_WRONG_PASSWORD")));
        return;
    }
    if (!h.OperatorTextsFit({user, password}))
        return;
    h.session().setUsername(user);
    h.session().setPassword(password);
    h.session().setDemoMode(user == h.program().DemoUsername);
    SaveSettings(h);
    DebugLog("LOGIN");
    h.AddHttpPost(QStringLiteral("login"),
                  FormBody({{QStringLiteral("u"), user}, {QStringLiteral("p"), password}}),
                  CMD_LOGIN);
}

bool LoginWithRememberedPassword(Handler &h)
{
    if (!h.session().rememberMe() || h.session().username().size() <= 1 ||
        h.session().password().size() <= 1)
        return false;
    Login(h, h.session().username(), h.session().password());
    return true;
}

void Logout(Handler &h)
{
    h.session().setLoggedIn(false);
    h.session().setPassword(QString());
    SaveSettings(h);
    DebugLog("LOGOUT");
    if (!h.session().pushToken().isEmpty()) {
        h.session().setPushToken(QString());
        SendPushToken(h);
    }
    h.AddHttpPost(QStringLiteral("logout"), QString(), CMD_LOGOUT);
}

QString VersionText(int brand)
{
    return (brand == 1 ? QStringLiteral("Zelk Wireless App ")
                       : QStringLiteral("Orvane Cloud App ")) +
           VersionLine();
}

void SendPushToken(Handler &h)
{
    if (h.session().deviceId().isEmpty())
        return;
    QString body = QStringLiteral("deviceid=") + FormEncode(h.session().deviceId()) +
                   QStringLiteral("&version=") + FormEncode(VersionText(h.session().brand())) +
                   QStringLiteral("&os=3");
    if (!h.session().pushToken().isEmpty())
        body += QStringLiteral("&token=") + FormEncode(h.session().pushToken());
    if (!h.session().username().isEmpty() && h.session().loggedIn())
        body += QStringLiteral("&user=") + FormEncode(h.session().username());
    DebugLog(QStringLiteral("SEND TOKEN: ") + h.session().username());
    h.AddHttpPost(QStringLiteral("pushtoken"), body, CMD_PUSH_TOKEN);
}

bool ForgotPassword(Handler &h, const QString &email)
{
    if (!h.OperatorTextsFit({email}))
        return false;
    DebugLog(QStringLiteral("FORGOT PASSWORD: ") + email);
    h.session().setForgotPasswordUser(email);
    return h.AddHttpPost(QStringLiteral("forgotpassword"), FormBody({{QStringLiteral("u"), email}}),
                         CMD_FORGOT_PASSWORD);
}

void ChangePassword(Handler &h, const QString &newPassword)
{
    if (!h.OperatorTextsFit({newPassword}))
        return;
    DebugLog("CHANGE PASSWORD");
    // Kept before queueing, in case the answer is handled before the queueing returns.
    h.session().awaitPassword(newPassword);
    if (!h.AddHttpPost(QStringLiteral("changepassword"),
                       FormBody({{QStringLiteral("p"), newPassword}}), CMD_CHANGE_PASSWORD))
        h.session().forgetNewestPendingPassword();
}

void ChangeMyInfo(Handler &h, const QString &email, const QString &sms)
{
    if (!h.OperatorTextsFit({email, sms}))
        return;
    DebugLog("CHANGE MY INFO");
    h.AddHttpPost(QStringLiteral("changemyinfo"),
                  FormBody({{QStringLiteral("e"), email}, {QStringLiteral("s"), sms}}),
                  CMD_CHANGE_MY_INFO);
}

bool HasRight(const Handler &h, const QString &right)
{
    return !right.isEmpty() && h.session().rights().contains(right);
}

void HandleLoginResponse(Handler &h, const ResponseContext &response)
{
    const JsonValue &json = response.json();
    if (json["Status"].text() != QLatin1String("login_ok"))
        return;

    h.session().setLoggedIn(true);
    h.polls().restart();
    DebugLog("LOGIN OK");

    h.session().setPushToken(h.program().PushTokenPrefix + h.session().username());
    h.session().setDeviceId(h.program().PushDeviceId);
    SendPushToken(h);

    h.session().setRights({});
    if (const auto info = json.find("userinfo_json"); info && info->isObject()) {
        h.session().setEmail((*info)["Email"].text());
        h.session().setSms((*info)["SMS"].text());
        if (const auto rights = info->find("Rights")) {
            DebugLog(QStringLiteral("Rights count: ") + QString::number(rights->size()));
            for (const JsonValue right : *rights) {
                DebugLog(QStringLiteral("Right: ") + right.text());
                h.session().addRight(right.text());
            }
        }
    }

    GetAllSites(h);

    DebugLog(QStringLiteral("Show status form. SelectedSiteName: ") + h.selection().siteName());
    h.selection().setShownSiteName(QStringLiteral(" "));
    emit h.session().started();
}

void HandleForgotPasswordResponse(Handler &, const ResponseContext &)
{
    DebugLog("FORGOT PASSWORD RESPONSE OK");
}

void HandleChangePasswordResponse(Handler &h, const ResponseContext &response)
{
    DebugLog("CHANGE PASSWORD RESPONSE OK");
    // The answers come in the order the changes were sent: this one settles the oldest, also
    // when its body cannot be read.
    const std::optional<QString> asked = h.session().takeOldestPendingPassword();
    const JsonValue &json = response.json();
    const auto status = json.isObject() ? json.find("Status") : std::nullopt;
    if (!status || status->text() != QLatin1String("ok")) {
        const auto reason = json.isObject() ? json.find("Reason") : std::nullopt;
        const QString why = reason ? reason->text() : QString();
        DebugLog(QStringLiteral("CHANGE PASSWORD REFUSED: ") + why);
        QString message = OrvaneTranslateText(QStringLiteral("LANG_PASSWORD_NOT_CHANGED"));
        if (!why.isEmpty())
            message += QStringLiteral(": ") + why;
        h.ShowMessage(message);
        return;
    }
    // Only now is the new password the one to remember.
    if (asked) {
        h.session().setPassword(*asked);
        SaveSettings(h);
    }
    h.ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_PASSWORD_CHANGED")));
    emit h.session().passwordChanged();
}

void HandleChangeMyInfoResponse(Handler &h, const ResponseContext &response)
{
    const JsonValue &json = response.json();
    if (!AnswerIsOk(json))
        return;
    if (const auto info = json.find("userinfo_json"); info && info->isObject()) {
        h.session().setEmail((*info)["Email"].text());
        h.session().setSms((*info)["SMS"].text());
        emit h.session().detailsChanged();
    }
}
