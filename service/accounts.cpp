/*
 * Keeps accounts and login sessions in memory behind one mutex. Public methods take the lock once
 * and call the private helpers with it held; the mutex is not recursive, so a public method must
 * not call another. Sessions name their user by text rather than by pointer, which lets the
 * account vector grow and shrink freely. Accounts leave the store as copies, so callers can read
 * them without the lock.
 */
#include "accounts.h"

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace standin {

QString newSessionId()
{
    // 16 bytes become 32 digits, two per byte: 0x0a gives "0a". A failed draw throws, so login()
    // stores no session under a predictable id.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for a session id");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

AccountStore::AccountStore(std::vector<Account> accounts, Clock::duration idleLifetime)
    : m_accounts(std::move(accounts))
    , m_idleLifetime(idleLifetime)
{}

bool AccountStore::expired(const Session &session, Clock::time_point now) const
{
    // The comparison is strict: with a lifetime of ten minutes, a session idle for exactly ten
    // still lives. Zero or a negative lifetime turns expiry off.
    return m_idleLifetime > Clock::duration::zero() && now - session.lastUse > m_idleLifetime;
}

void AccountStore::dropExpired(Clock::time_point now)
{
    std::erase_if(m_sessions, [&](const auto &entry) { return expired(entry.second, now); });
}

// The pointer leads into m_accounts: use it only under the lock, and not after an account is added
// or erased.
Account *AccountStore::find(const QString &userName)
{
    for (Account &account : m_accounts) {
        if (account.userName == userName)
            return &account;
    }
    return nullptr;
}

const Account *AccountStore::find(const QString &userName) const
{
    // Casting const away is sound here because the other overload modifies nothing.
    return const_cast<AccountStore *>(this)->find(userName);
}

std::optional<AccountStore::LoginResult> AccountStore::login(const QString &userName,
                                                             const QString &password)
{
    std::lock_guard lock(m_mutex);
    const Account *account = find(userName);
    // An empty stored password is turned down before the comparison, otherwise an empty typed
    // password would match it. All three cases give the caller the same empty result.
    if (!account || account->password.isEmpty() || account->password != password)
        return std::nullopt;
    const Clock::time_point now = Clock::now();
    // Expired sessions are swept at login; sessionUser() looks only at the one it is asked about.
    dropExpired(now);
    QString id = newSessionId();
    m_sessions[id] = Session{account->userName, now};
    return LoginResult{id, *account};
}

void AccountStore::logout(const QString &sessionId)
{
    std::lock_guard lock(m_mutex);
    m_sessions.erase(sessionId);
}

std::optional<QString> AccountStore::sessionUser(const QString &sessionId)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return std::nullopt;
    const Clock::time_point now = Clock::now();
    // Expiry is tested before lastUse is renewed; the other way round no session would ever count
    // as idle.
    if (expired(it->second, now)) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    it->second.lastUse = now;
    return it->second.userName;
}

bool AccountStore::changePassword(const QString &userName, const QString &password)
{
    std::lock_guard lock(m_mutex);
    Account *account = find(userName);
    if (!account)
        return false;
    account->password = password;
    return true;
}

std::optional<Account> AccountStore::changeMyInfo(const QString &userName, const QString &email,
                                                  const QString &sms)
{
    std::lock_guard lock(m_mutex);
    Account *account = find(userName);
    if (!account)
        return std::nullopt;
    account->email = email;
    account->sms = sms;
    return *account;
}

std::optional<Account> AccountStore::account(const QString &userName) const
{
    std::lock_guard lock(m_mutex);
    const Account *account = find(userName);
    if (!account)
        return std::nullopt;
    return *account;
}

std::vector<Account> AccountStore::customerAccounts(const QString &customer) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Account> accounts;
    for (const Account &account : m_accounts) {
        if (account.customer == customer)
            accounts.push_back(account);
    }
    return accounts;
}

bool AccountStore::addAccount(Account account)
{
    std::lock_guard lock(m_mutex);
    // The check and the insertion share one lock, so two threads adding the same name cannot both
    // succeed.
    if (find(account.userName))
        return false;
    m_accounts.push_back(std::move(account));
    return true;
}

bool AccountStore::changeAccount(const QString &customer, const QString &userName,
                                 const QString &email, const QString &sms,
                                 const QStringList &rights, const QList<int> &sites)
{
    std::lock_guard lock(m_mutex);
    Account *account = find(userName);
    // Another customer's account gives the same answer as an unknown name.
    if (!account || account->customer != customer)
        return false;
    account->email = email;
    account->sms = sms;
    account->rights = rights;
    account->sites = sites;
    return true;
}

bool AccountStore::removeAccount(const QString &customer, const QString &userName)
{
    std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_accounts.begin(), m_accounts.end(), [&](const Account &a) {
        return a.userName == userName && a.customer == customer;
    });
    if (found == m_accounts.end())
        return false;
    m_accounts.erase(found);
    // Sessions hold only the user name, so one left open would pass to a later account of the same
    // name.
    std::erase_if(m_sessions, [&](const auto &entry) { return entry.second.userName == userName; });
    return true;
}

void AccountStore::addOwnSite(const QString &userName, int siteId)
{
    std::lock_guard lock(m_mutex);
    Account *account = find(userName);
    // An unknown user is ignored without a report.
    if (account && !account->sites.contains(siteId))
        account->sites.append(siteId);
}

void AccountStore::forgetSite(int siteId)
{
    std::lock_guard lock(m_mutex);
    for (Account &account : m_accounts)
        account.sites.removeAll(siteId);
}

} // namespace standin
