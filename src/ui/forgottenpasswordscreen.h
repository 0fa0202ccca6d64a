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
    Q_PROPERTY(QString edtMailText READ edtMailText WRITE setEdtMailText NOTIFY edtMailTextChanged)
    Q_PROPERTY(QString lbInfoText READ lbInfoText NOTIFY infoChanged)
    Q_PROPERTY(bool lbInfoTextVisible READ lbInfoTextVisible NOTIFY infoChanged)
    Q_PROPERTY(QString lbInfoTextColour READ lbInfoTextColour NOTIFY infoChanged)

public:
    explicit ForgottenPasswordScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override;
    QString edtMailText() const { return m_mail; }
    void setEdtMailText(const QString &text);
    QString lbInfoText() const { return m_info; }
    bool lbInfoTextVisible() const { return m_infoVisible; }
    // "#AARRGGBB"
    QString lbInfoTextColour() const { return m_infoColour; }

    // Shown from the login screen: the message of an earlier request is hidden.
    void openFromLogin();

    Q_INVOKABLE void sbGetPasswordClick();
    Q_INVOKABLE void sbForgotPassBackClick();
    // The back key and F12 leave the screen as its back button does; true when the key was
    // one of them.
    Q_INVOKABLE bool FormKeyUp(int key);

signals:
    void edtMailTextChanged();
    void infoChanged();

private:
    void setInfo(const QString &text, const QString &colour, bool visible);

    QString m_mail;
    QString m_info;
    QString m_infoColour;
    bool m_infoVisible = false;
};
