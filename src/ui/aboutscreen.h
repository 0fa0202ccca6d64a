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
    Q_PROPERTY(bool zelkLogoVisible READ zelkLogoVisible NOTIFY filled)
    Q_PROPERTY(bool orvaneLogoVisible READ orvaneLogoVisible NOTIFY filled)
    Q_PROPERTY(QString appName READ appName NOTIFY filled)
    Q_PROPERTY(QString version READ version NOTIFY filled)
    Q_PROPERTY(QString connectionHost READ connectionHost NOTIFY filled)
    Q_PROPERTY(QString copyright READ copyright NOTIFY filled)
    Q_PROPERTY(QString country READ country CONSTANT)
    Q_PROPERTY(QString website READ website NOTIFY filled)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)

public:
    explicit AboutScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override;
    bool zelkLogoVisible() const { return m_zelk; }
    bool orvaneLogoVisible() const { return !m_zelk; }
    QString appName() const { return m_appName; }
    QString version() const { return m_version; }
    QString connectionHost() const { return m_connectionHost; }
    QString copyright() const { return m_copyright; }
    QString country() const { return m_country; }
    QString website() const { return m_website; }
    QString supportEmail() const { return m_supportEmail; }

    // Fills the brand- and connection-dependent labels from the handler; the status screen's
    // menu calls it before it shows the screen.
    void fill();

    Q_INVOKABLE void leave();
    Q_INVOKABLE void openWebsite();
    Q_INVOKABLE void writeToSupport();
    Q_INVOKABLE void openSocialPage();
    Q_INVOKABLE void openProfessionalPage();

signals:
    void filled();

private:
    void openUrl(const QString &url);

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
