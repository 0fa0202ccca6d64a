#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace standin {

// A user account of the stand-in. Field names follow the members of the answers that carry
// them ("Email", "SMS", "Rights"); customer ties the account to its customer's data.
struct Account
{
    QString userName;
    QString password;
    QString customer;
    QString email;
    QString sms;
    QStringList rights;
    QList<int> sites; // the user's own sites, in the order the site list shows them

    bool hasRight(const QString &right) const { return rights.contains(right); }
};

// The accounts and the open sessions. Changes (password, contact details) live in memory only:
// every start begins again from the seed file. Shared by the server threads, hence the lock.
class AccountStore
{
public:
    explicit AccountStore(std::vector<Account> accounts);

    struct LoginResult
    {
        QString sessionId;
        Account account;
    };
    // Opens a new session when user name and password match exactly.
    std::optional<LoginResult> login(const QString &userName, const QString &password);
    void logout(const QString &sessionId);
    // The user name of an open session.
    std::optional<QString> sessionUser(const QString &sessionId) const;

    bool changePassword(const QString &userName, const QString &password);
    std::optional<Account> changeMyInfo(const QString &userName, const QString &email,
                                        const QString &sms);
    std::optional<Account> account(const QString &userName) const;

private:
    Account *find(const QString &userName);
    const Account *find(const QString &userName) const;

    mutable std::mutex m_mutex;
    std::vector<Account> m_accounts;
    std::map<QString, QString> m_sessions; // session id -> user name
};

// 32 hexadecimal digits from the system's cryptographic random source.
QString newSessionId();

} // namespace standin
