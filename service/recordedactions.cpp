/*
 * Keeps a log of actions such as push token registrations and password changes, and renders it as
 * JSON. Each add method appends to a list of its own and toJson() reads all the lists, with one
 * mutex guarding them so that calls may come from different threads. Entries stay in the order of
 * arrival, and repeats are kept.
 */
#include "recordedactions.h"

namespace standin {

void RecordedActions::addPushToken(const Fields &fields)
{
    std::lock_guard lock(m_mutex);
    m_pushTokens.push_back(fields);
}

void RecordedActions::addForgotPassword(const QString &text)
{
    std::lock_guard lock(m_mutex);
    m_forgotPasswords.append(text);
}

// Takes the user name alone, so no password enters the log.
void RecordedActions::addPasswordChange(const QString &userName)
{
    std::lock_guard lock(m_mutex);
    m_passwordChanges.append(userName);
}

void RecordedActions::addMyInfoChange(const QString &userName, const QString &email,
                                      const QString &sms)
{
    std::lock_guard lock(m_mutex);
    m_myInfoChanges.push_back({userName, email, sms});
}

namespace {

Json textArray(const QStringList &texts)
{
    Json array = Json::array();
    for (const QString &text : texts)
        array.append(text);
    return array;
}

} // namespace

Json RecordedActions::toJson() const
{
    // Held until the whole tree is built, so that the lists show the same moment; add calls wait
    // meanwhile.
    std::lock_guard lock(m_mutex);
    Json pushTokens = Json::array();
    for (const Fields &fields : m_pushTokens) {
        Json pairs = Json::array();
        // Fields become two-element arrays, not object members, because set() would merge repeated
        // names: a=1&a=2 stays [["a","1"],["a","2"]].
        for (const auto &field : fields)
            pairs.append(Json::array().append(field.first).append(field.second));
        pushTokens.append(Json::object().set(QStringLiteral("fields"), std::move(pairs)));
    }
    Json myInfoChanges = Json::array();
    for (const MyInfoChange &change : m_myInfoChanges) {
        myInfoChanges.append(Json::object()
                                 .set(QStringLiteral("user"), change.userName)
                                 .set(QStringLiteral("Email"), change.email)
                                 .set(QStringLiteral("SMS"), change.sms));
    }
    return Json::object()
        .set(QStringLiteral("pushtokens"), std::move(pushTokens))
        .set(QStringLiteral("forgotpasswords"), textArray(m_forgotPasswords))
        .set(QStringLiteral("passwordChanges"), textArray(m_passwordChanges))
        .set(QStringLiteral("myInfoChanges"), std::move(myInfoChanges));
}

} // namespace standin
