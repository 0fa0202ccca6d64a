#pragma once

// The login screen, the program's main window: user name and password, the demo login and the
// way to the forgotten-password screen. Closing it ends the program.

#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class ForgottenPasswordScreen;

class LoginScreen : public ScreenController, public QmlSingleton<LoginScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool orvaneLogoVisible READ orvaneLogoVisible CONSTANT)
    Q_PROPERTY(bool zelkLogoVisible READ zelkLogoVisible CONSTANT)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(bool rememberMe READ rememberMe NOTIFY fieldsChanged)
    Q_PROPERTY(QString tlsLibraryVersion READ tlsLibraryVersion CONSTANT)

public:
    // Reads the brand from the title, loads the user's settings (which may log in at once) and
    // sets the texts. The handler must live as long as the screen.
    LoginScreen(Handler &handler, const QString &applicationTitle, QObject *parent = nullptr);

    // The forgotten-password screen that openForgottenPassword opens.
    void setForgottenPasswordScreen(ForgottenPasswordScreen *screen) { m_getPassword = screen; }

    QString caption() const override { return langText("LANG_LOGIN_CAPTION"); }
    bool orvaneLogoVisible() const { return m_brand == 0; }
    bool zelkLogoVisible() const { return m_brand == 1; }
    QString username() const { return m_username; }
    void setUsername(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    bool rememberMe() const { return m_rememberMe; }
    // The TLS library the connection uses, or "SSL Error" without one.
    QString tlsLibraryVersion() const { return m_tlsVersion; }

    // Logs in with the typed user name and password, remembering them.
    Q_INVOKABLE void logIn();
    Q_INVOKABLE void logInToDemo();
    Q_INVOKABLE void openForgottenPassword();
    void windowClosed() override;

signals:
    void fieldsChanged();
    // The main window was closed: the program ends.
    void quitRequested();

private:
    int m_brand = 0;
    QString m_username;
    QString m_password;
    bool m_rememberMe = false;
    QString m_tlsVersion;
    ForgottenPasswordScreen *m_getPassword = nullptr;
};
