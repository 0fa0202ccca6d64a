#pragma once

#include "jsonwriter.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

namespace standin {

// Requests whose only effect on a real service lies outside it (a push registration, a
// password reminder e-mail) or that tests want to see in the order made: kept here so the
// control interface can show them.
class RecordedActions
{
public:
    using Fields = QList<QPair<QString, QString>>;

    // Every field of a push registration, in the order received.
    void addPushToken(const Fields &fields);
    void addForgotPassword(const QString &text);
    void addPasswordChange(const QString &userName);
    void addMyInfoChange(const QString &userName, const QString &email, const QString &sms);

    Json toJson() const;

private:
    struct MyInfoChange
    {
        QString userName;
        QString email;
        QString sms;
    };

    mutable std::mutex m_mutex;
    std::vector<Fields> m_pushTokens;
    QStringList m_forgotPasswords;
    QStringList m_passwordChanges;
    std::vector<MyInfoChange> m_myInfoChanges;
};

} // namespace standin
