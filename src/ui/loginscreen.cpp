#include "ui/loginscreen.h"

#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "core/asynchttpclient.h"
#include "core/debuglog.h"
#include "ui/forgottenpasswordscreen.h"

LoginScreen::LoginScreen(Handler &handler, const QString &applicationTitle, QObject *parent)
    : ScreenController(handler, 411, 588, parent)
{
    // A login that the service accepted closes this screen and empties the password field; the
    // end of the session brings the screen back.
    connect(&handler.session(), &Session::started, this, [this] {
        hide();
        setEdit2Text(QString());
    });
    connect(&handler.session(), &Session::ended, this, &ScreenController::show);
    m_brand = applicationTitle.startsWith(QLatin1String("Zelk")) ? 1 : 0;
    DebugLog(QStringLiteral("Loading orvane..."));
    DebugLog(applicationTitle);
    LoadSettings(h);
    LoginWithRememberedPassword(h);
    h.session().setBrand(m_brand);
    m_label1 = AsyncHttpClient::TlsLibraryVersion();
    if (m_label1.isEmpty())
        m_label1 = QStringLiteral("SSL Error");
    m_checkBox1 = h.session().rememberMe();
    m_edit1 = h.session().username();
    m_edit2 = h.session().password();
    if (h.host().isEmpty())
        h.SetHost(h.program().FirstRunHost);
    DebugLog(QStringLiteral("Loading orvane OK"));
}

void LoginScreen::setEdit1Text(const QString &text)
{
    if (m_edit1 == text)
        return;
    m_edit1 = text;
    emit fieldsChanged();
}

void LoginScreen::setEdit2Text(const QString &text)
{
    if (m_edit2 == text)
        return;
    m_edit2 = text;
    emit fieldsChanged();
}

void LoginScreen::Button1Click()
{
    // A field still holding the prompt word itself was never filled in.
    if (m_edit1 == QLatin1String("Username") || m_edit2 == QLatin1String("Password"))
        return;
    h.session().setRememberMe(true);
    m_checkBox1 = true;
    emit fieldsChanged();
    Login(h, m_edit1, m_edit2);
}

void LoginScreen::sbDemoLoginClick()
{
    h.session().setRememberMe(false);
    m_checkBox1 = false;
    emit fieldsChanged();
    Login(h, h.program().DemoUsername, h.program().DemoPassword);
}

void LoginScreen::sbForgotPasswordClick()
{
    if (m_getPassword)
        m_getPassword->openFromLogin();
}

void LoginScreen::formClose()
{
    hide();
    emit quitRequested();
}
