#pragma once

// The customer's users as the users screen lists them, for QML: each user's name, e-mail
// address, SMS number and number of sites. The view opens a user by name, never by position.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct UserRow
{
    QString name;
    QString email;
    QString sms;
    int siteCount = 0;
    // The line under the contact details, "Sites: 2", in the operator's language.
    QString sitesText;

    bool operator==(const UserRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return name + u'\n' + email + u'\n' + sms + u'\n' + sitesText; }
};

#ifdef Q_MOC_RUN
class UserListModel : public RowListBase
#else
class UserListModel : public RowList<UserRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The users screen makes its user list")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        EmailRole,
        SmsRole,
        SiteCountRole,
        SitesTextRole,
    };
    Q_ENUM(Role)

    using RowList<UserRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
