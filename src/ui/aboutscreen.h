#pragma once

// The about screen: which brand runs, its version, the host and IP version of the connection,
// the maker's copyright and country, and links to the web site, the two network pages and
// support by e-mail. The status screen's menu fills it just before showing it; its links open
// through the dialogs port with the system's own programs.

#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AboutScreen : public ScreenController, public QmlSingleton<AboutScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool imgZelkVisible READ imgZelkVisible NOTIFY filled)
    Q_PROPERTY(bool imgOrvaneVisible READ imgOrvaneVisible NOTIFY filled)
    Q_PROPERTY(QString lbAppNameText READ lbAppNameText NOTIFY filled)
    Q_PROPERTY(QString lbVersionText READ lbVersionText NOTIFY filled)
    Q_PROPERTY(QString lbConnectionHostText READ lbConnectionHostText NOTIFY filled)
    Q_PROPERTY(QString lblCopyrightText READ lblCopyrightText NOTIFY filled)
    Q_PROPERTY(QString lblCountryText READ lblCountryText CONSTANT)
    Q_PROPERTY(QString lbWebsiteText READ lbWebsiteText NOTIFY filled)
    Q_PROPERTY(QString lblSupportEmailText READ lblSupportEmailText CONSTANT)

public:
    explicit AboutScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override;
    bool imgZelkVisible() const { return m_zelk; }
    bool imgOrvaneVisible() const { return !m_zelk; }
    QString lbAppNameText() const { return m_appName; }
    QString lbVersionText() const { return m_version; }
    QString lbConnectionHostText() const { return m_connectionHost; }
    QString lblCopyrightText() const { return m_copyright; }
    QString lblCountryText() const { return m_country; }
    QString lbWebsiteText() const { return m_website; }
    QString lblSupportEmailText() const { return m_supportEmail; }

    // Fills the brand- and connection-dependent labels from the handler; the status screen's
    // menu calls it before it shows the screen.
    void fill();

    Q_INVOKABLE void SpeedButton1Click();
    Q_INVOKABLE void lbWebsiteClick();
    Q_INVOKABLE void lblSupportEmailClick();
    Q_INVOKABLE void Image1Click();
    Q_INVOKABLE void Image3Click();

signals:
    void filled();

private:
    void open(const QString &url);

    // The Zelk logo shows until the first fill.
    bool m_zelk = true;
    QString m_appName;
    QString m_version;
    QString m_connectionHost;
    QString m_copyright;
    QString m_country;
    QString m_website;
    QString m_supportEmail;
};
