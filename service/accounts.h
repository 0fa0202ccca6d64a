#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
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

// The accounts and the open sessions. Changes (password, contact details, accounts made, changed
// and removed by a customer's administrator) live in memory only: every start begins again
// from the seed file. Shared by the server threads, hence the lock.
//
// A session ends when it has been idle for the idle lifetime, as on the real service: the
// client must then notice the 401 Unauthorized and log in again.
class AccountStore
{
public:
    using Clock = std::chrono::steady_clock;

    // idleLifetime: how long a session lives without a request; zero = for ever.
    AccountStore(std::vector<Account> accounts, Clock::duration idleLifetime);

    struct LoginResult
    {
        QString sessionId;
        Account account;
    };
    // Opens a new session when user name and password match exactly.
    std::optional<LoginResult> login(const QString &userName, const QString &password);
    void logout(const QString &sessionId);
    // The user name of an open session, which this use keeps open for another idle lifetime.
    // A session idle for longer is closed now and has no user.
    std::optional<QString> sessionUser(const QString &sessionId);

    bool changePassword(const QString &userName, const QString &password);
    std::optional<Account> changeMyInfo(const QString &userName, const QString &email,
                                        const QString &sms);
    std::optional<Account> account(const QString &userName) const;

    // The accounts of one customer, in the order they were made.
    std::vector<Account> customerAccounts(const QString &customer) const;
    // Adds an account unless its user name is taken, by whichever customer; returns whether it
    // was added. An account made without a password cannot log in.
    bool addAccount(Account account);
    // Sets the contact details, rights and sites of that customer's account; false when the
    // customer has no account of that name.
    bool changeAccount(const QString &customer, const QString &userName, const QString &email,
                       const QString &sms, const QStringList &rights, const QList<int> &sites);
    // Removes that customer's account and closes its sessions; false when there is none.
    bool removeAccount(const QString &customer, const QString &userName);

    // Appends a site to the account's own sites, unless it is there already.
    void addOwnSite(const QString &userName, int siteId);
    // A site was deleted: it leaves every account's own sites.
    void forgetSite(int siteId);

private:
    struct Session
    {
        QString userName;
        Clock::time_point lastUse;
    };

    Account *find(const QString &userName);
    const Account *find(const QString &userName) const;
    bool expired(const Session &session, Clock::time_point now) const;
    // Closes every expired session, so that sessions nobody returns to do not pile up.
    void dropExpired(Clock::time_point now);

    mutable std::mutex m_mutex;
    std::vector<Account> m_accounts;
    const Clock::duration m_idleLifetime;
    std::map<QString, Session> m_sessions; // by session id
};

// 32 hexadecimal digits from the system's cryptographic random source.
QString newSessionId();

} // namespace standin
