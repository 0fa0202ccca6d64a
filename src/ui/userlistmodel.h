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

class UserListModel : public RowList<UserRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The users screen makes its user list")
    // The list's own, again: QML's type description cannot see them through the template base.
    Q_PROPERTY(bool searchVisible READ searchVisible WRITE setSearchVisible NOTIFY searchChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(int allRowCount READ allRowCount NOTIFY rowsRebuilt)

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
