#include "accounts.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace standin {

QString newSessionId()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for a session id");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

AccountStore::AccountStore(std::vector<Account> accounts)
    : m_accounts(std::move(accounts))
{}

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
    return const_cast<AccountStore *>(this)->find(userName);
}

std::optional<AccountStore::LoginResult> AccountStore::login(const QString &userName,
                                                             const QString &password)
{
    std::lock_guard lock(m_mutex);
    const Account *account = find(userName);
    if (!account || account->password != password)
        return std::nullopt;
    QString id = newSessionId();
    m_sessions[id] = account->userName;
    return LoginResult{id, *account};
}

void AccountStore::logout(const QString &sessionId)
{
    std::lock_guard lock(m_mutex);
    m_sessions.erase(sessionId);
}

std::optional<QString> AccountStore::sessionUser(const QString &sessionId) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return std::nullopt;
    return it->second;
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

} // namespace standin
