#pragma once

// The forgotten-password screen: asks the service to send a new password to an e-mail address.

#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ForgottenPasswordScreen : public ScreenController,
                                public QmlSingleton<ForgottenPasswordScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageVisible READ messageVisible NOTIFY messageChanged)
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY messageChanged)

public:
    explicit ForgottenPasswordScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override;
    QString email() const { return m_mail; }
    void setEmail(const QString &text);
    QString message() const { return m_info; }
    bool messageVisible() const { return m_infoVisible; }
    // The message says what is wrong (no address typed) rather than that the request went.
    bool messageIsError() const { return m_infoIsError; }

    // Shown from the login screen: the message of an earlier request is hidden.
    void openFromLogin();

    Q_INVOKABLE void requestPassword();
    Q_INVOKABLE void leave();
    // The back key and F12 leave the screen as its back button does; true when the key was
    // one of them.
    Q_INVOKABLE bool handleKey(int key);

signals:
    void emailChanged();
    void messageChanged();

private:
    void setInfo(const QString &text, bool isError, bool visible);

    QString m_mail;
    QString m_info;
    bool m_infoIsError = false;
    bool m_infoVisible = false;
};
