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
    Q_PROPERTY(bool image1Visible READ image1Visible CONSTANT)
    Q_PROPERTY(bool image2Visible READ image2Visible CONSTANT)
    Q_PROPERTY(QString edit1Text READ edit1Text WRITE setEdit1Text NOTIFY fieldsChanged)
    Q_PROPERTY(QString edit2Text READ edit2Text WRITE setEdit2Text NOTIFY fieldsChanged)
    Q_PROPERTY(bool checkBox1Checked READ checkBox1Checked NOTIFY fieldsChanged)
    Q_PROPERTY(QString label1Text READ label1Text CONSTANT)

public:
    // Reads the brand from the title, loads the user's settings (which may log in at once) and
    // sets the texts. The handler must live as long as the screen.
    LoginScreen(Handler &handler, const QString &applicationTitle, QObject *parent = nullptr);

    // The forgotten-password screen that sbForgotPasswordClick opens.
    void setGetPasswordForm(ForgottenPasswordScreen *form) { m_getPassword = form; }

    QString caption() const override { return QStringLiteral("Login"); }
    bool image1Visible() const { return m_brand == 0; }
    bool image2Visible() const { return m_brand == 1; }
    QString edit1Text() const { return m_edit1; }
    void setEdit1Text(const QString &text);
    QString edit2Text() const { return m_edit2; }
    void setEdit2Text(const QString &text);
    bool checkBox1Checked() const { return m_checkBox1; }
    QString label1Text() const { return m_label1; }

    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void sbDemoLoginClick();
    Q_INVOKABLE void sbForgotPasswordClick();
    void formClose() override;

signals:
    void fieldsChanged();
    // The main window was closed: the program ends.
    void quitRequested();

private:
    int m_brand = 0;
    QString m_edit1;
    QString m_edit2;
    bool m_checkBox1 = false;
    QString m_label1;
    ForgottenPasswordScreen *m_getPassword = nullptr;
};
