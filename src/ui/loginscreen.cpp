/*
 * Runs the login window from the saved settings to an accepted login and back. The constructor
 * connects the session's signals, loads the settings, tries the remembered password and then
 * copies the session's values into the fields. logIn and logInToDemo set the remember flag and
 * call Login; they do not close the screen themselves. That happens when the session reports its
 * start.
 */
#include "ui/loginscreen.h"

#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "core/asynchttpclient.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "ui/forgottenpasswordscreen.h"

LoginScreen::LoginScreen(Handler &handler, const QString &applicationTitle, QObject *parent)
    : ScreenController(handler, 411, 588, parent)
{
    // A login that the service accepted closes this screen and empties the password field; the
    // end of the session brings the screen back.
    connect(&handler.session(), &Session::started, this, [this] {
        hide();
        setPassword(QString());
    });
    connect(&handler.session(), &Session::ended, this, &ScreenController::show);
    connect(Language::notifier(), &LanguageNotifier::changed, this,
            &ScreenController::textsChanged);
    // The prefix test is case-sensitive: "Zelk Wireless" gives 1, while "zelk" or any other title
    // gives 0.
    m_brand = applicationTitle.startsWith(QLatin1String("Zelk")) ? 1 : 0;
    DebugLog(QStringLiteral("Loading orvane..."));
    DebugLog(applicationTitle);
    LoadSettings(h);
    // Comes after the signals are connected, so that a session started from here is not missed.
    LoginWithRememberedPassword(h);
    h.session().setBrand(m_brand);
    m_tlsVersion = AsyncHttpClient::TlsLibraryVersion();
    if (m_tlsVersion.isEmpty())
        m_tlsVersion = QStringLiteral("SSL Error");
    // The members are set directly, without fieldsChanged, because no view is bound to the screen
    // while it is being constructed.
    m_rememberMe = h.session().rememberMe();
    m_username = h.session().username();
    m_password = h.session().password();
    // A host that is already set is kept; the first-run host only fills an empty one.
    if (h.host().isEmpty())
        h.SetHost(h.program().FirstRunHost);
    DebugLog(QStringLiteral("Loading orvane OK"));
}

void LoginScreen::setUsername(const QString &text)
{
    if (m_username == text)
        return;
    m_username = text;
    emit fieldsChanged();
}

void LoginScreen::setPassword(const QString &text)
{
    if (m_password == text)
        return;
    m_password = text;
    emit fieldsChanged();
}

void LoginScreen::logIn()
{
    // A field still holding the prompt word itself was never filled in.
    if (m_username == QLatin1String("Username") || m_password == QLatin1String("Password"))
        return;
    // Set ahead of Login, which then finds the new flag in the session.
    h.session().setRememberMe(true);
    m_rememberMe = true;
    emit fieldsChanged();
    Login(h, m_username, m_password);
}

void LoginScreen::logInToDemo()
{
    h.session().setRememberMe(false);
    m_rememberMe = false;
    emit fieldsChanged();
    // The demo account goes straight to Login; the typed user name and password are neither read
    // nor replaced here.
    Login(h, h.program().DemoUsername, h.program().DemoPassword);
}

void LoginScreen::openForgottenPassword()
{
    // Does nothing until setForgottenPasswordScreen has supplied a screen.
    if (m_getPassword)
        m_getPassword->openFromLogin();
}

void LoginScreen::windowClosed()
{
    hide();
    emit quitRequested();
}
