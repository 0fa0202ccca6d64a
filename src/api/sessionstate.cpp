#include "api/sessionstate.h"

#include "lang/language.h"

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

Session::~Session()
{
    if (m_choseLanguage)
        Language::setCurrent(Language::kDefault);
}

void Session::setLanguage(int language)
{
    m_language = language;
    m_choseLanguage = true;
    Language::setCurrent(language);
}
