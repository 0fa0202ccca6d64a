/*
 * Gives QML the fields of each user row by role, with the name also serving as the display text; a
 * role must appear both in data() and in roleNames() to reach a delegate, and an invalid index or
 * unknown role yields an empty QVariant.
 */
#include "ui/userlistmodel.h"

QVariant UserListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return r.name;
    case EmailRole:
        return r.email;
    case SmsRole:
        return r.sms;
    case SiteCountRole:
        return r.siteCount;
    case SitesTextRole:
        return r.sitesText;
    default:
        return {};
    }
}

QHash<int, QByteArray> UserListModel::roleNames() const
{
    return {
        {NameRole, "name"},           {EmailRole, "email"},         {SmsRole, "sms"},
        {SiteCountRole, "siteCount"}, {SitesTextRole, "sitesText"},
    };
}
