#pragma once

// Who is signed in and how: the user and password, the passwords that changes under way asked
// for, the user's rights and own contact details, the push identity, the brand and the language,
// and whether the session is logged in, a demo or remembered.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class Session : public QObject
{
    Q_OBJECT

public:
    Session() = default;
    // The texts go back to English when the session that chose their language is gone.
    ~Session() override;

    const QString &username() const { return m_username; }
    void setUsername(const QString &name) { m_username = name; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }

    // The passwords the changes under way asked for, oldest first, each kept until the
    // service's answer to its own request confirms it: a refused change must not leave a wrong
    // password remembered, and a second change must not take the first one's password away.
    const QStringList &pendingPasswords() const { return m_pendingPasswords; }
    void awaitPassword(const QString &password) { m_pendingPasswords.append(password); }
    // The change asked for last was never sent.
    void forgetNewestPendingPassword();
    // The oldest change was answered: its password, if any was waiting.
    std::optional<QString> takeOldestPendingPassword();
    void clearPendingPasswords() { m_pendingPasswords.clear(); }

    // The user's rights as the login answer listed them.
    const QStringList &rights() const { return m_rights; }
    void setRights(const QStringList &rights) { m_rights = rights; }
    void addRight(const QString &right) { m_rights.append(right); }

    // The user's own e-mail address and SMS number.
    const QString &email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    const QString &sms() const { return m_sms; }
    void setSms(const QString &sms) { m_sms = sms; }

    // The identity this client registers for push notifications.
    const QString &pushToken() const { return m_pushToken; }
    void setPushToken(const QString &token) { m_pushToken = token; }
    const QString &deviceId() const { return m_deviceId; }
    void setDeviceId(const QString &id) { m_deviceId = id; }

    // 0 for Orvane, 1 for Zelk.
    int brand() const { return m_brand; }
    void setBrand(int brand) { m_brand = brand; }
    // 0 Swedish, 1 English; any other value until the settings were read. The program's texts
    // follow it (lang/language.h).
    int language() const { return m_language; }
    void setLanguage(int language);
    // The system's language as its two-letter code, when the settings named none.
    const QString &systemLanguage() const { return m_systemLanguage; }
    void setSystemLanguage(const QString &code) { m_systemLanguage = code; }
    // The user name the forgotten-password screen asked for.
    const QString &forgotPasswordUser() const { return m_forgotPasswordUser; }
    void setForgotPasswordUser(const QString &name) { m_forgotPasswordUser = name; }

    bool loggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    bool demoMode() const { return m_demoMode; }
    void setDemoMode(bool demo) { m_demoMode = demo; }
    // Whether the user name and password are kept in the settings file for the next start.
    bool rememberMe() const { return m_rememberMe; }
    void setRememberMe(bool remember) { m_rememberMe = remember; }

signals:
    // The service accepted the login: the session's screens open and the login screen goes.
    void started();
    // The service ended the session (it answered 401 to a request of it): back to the login.
    void ended();
    // The service took the user's own e-mail and SMS details, or a new password.
    void detailsChanged();
    void passwordChanged();

private:
    QString m_username;
    QString m_password;
    QStringList m_pendingPasswords;
    QStringList m_rights;
    QString m_email;
    QString m_sms;
    QString m_pushToken;
    QString m_deviceId;
    int m_brand = 0;
    int m_language = 255;
    QString m_systemLanguage;
    QString m_forgotPasswordUser;
    bool m_loggedIn = false;
    bool m_demoMode = false;
    bool m_rememberMe = false;
    bool m_choseLanguage = false;
};
