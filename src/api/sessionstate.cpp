#include "api/sessionstate.h"

void Session::forgetNewestPendingPassword()
{
    if (!m_pendingPasswords.isEmpty())
        m_pendingPasswords.removeLast();
}

std::optional<QString> Session::takeOldestPendingPassword()
{
    if (m_pendingPasswords.isEmpty())
        return std::nullopt;
    return m_pendingPasswords.takeFirst();
}
