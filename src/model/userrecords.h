#pragma once

// The users of the customer account as records to edit: contact details, rights and the sites
// each may see. The logged-in user's own rights are not these; they come with the login.

#include "core/sortedtextset.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class User
{
public:
    explicit User(QString username)
        : Username(std::move(username))
    {}

    // The key by which users are found, compared exactly.
    QString Username;
    // As the service reports it; kept, never used.
    QString CustomerID;
    QString Email;
    QString SMS;
    // Right names, upper case.
    SortedTextSet Rights;
    // Ids of the sites the user may see, in decimal; ordered as texts ("12" before "7").
    SortedTextSet Sites;
};

// The e-mail address and SMS number an operator typed for one account, kept while the
// service's answers may still be on their way. A change request carries every field of the
// account, so each one takes the latest typed value of every field the operator changed; the
// rest come from the confirmed record. Without this a second quick edit would send the first
// field's old value back.
class ContactEdits
{
public:
    void setEmail(const QString &email) { m_email = email; }
    void setSms(const QString &sms) { m_sms = sms; }
    void clear()
    {
        m_email.reset();
        m_sms.reset();
    }
    QString email(const QString &confirmed) const { return m_email.value_or(confirmed); }
    QString sms(const QString &confirmed) const { return m_sms.value_or(confirmed); }

private:
    std::optional<QString> m_email;
    std::optional<QString> m_sms;
};

// The handler's users in the order they arrived. The answer handlers tell what they changed
// through its signals; the users screen connects and rebuilds what it shows.
class UserRecords : public QObject
{
    Q_OBJECT

public:
    using Storage = std::vector<std::unique_ptr<User>>;

    User *add(std::unique_ptr<User> user) { return m_users.emplace_back(std::move(user)).get(); }
    // Destroys the first user of that name; false when there is none.
    bool removeFirstNamed(const QString &name);
    void clear() { m_users.clear(); }

    Storage::const_iterator begin() const { return m_users.cbegin(); }
    Storage::const_iterator end() const { return m_users.cend(); }
    qsizetype size() const { return qsizetype(m_users.size()); }
    bool empty() const { return m_users.empty(); }

signals:
    // A list answer gave every user again.
    void listed();
    // A user was created or deleted.
    void addedOrDeleted();
    // A user's details were changed.
    void userChanged();

private:
    Storage m_users;
};

// The rights offered for adding, in the order offered. The table has room for 50; the entries
// after the last right are empty, and whoever walks it skips empty entries. Rights the service
// reports that are not here are kept and shown all the same.
inline constexpr int RightsTableSize = 50;
const std::array<QString, RightsTableSize> &RightsTable();
