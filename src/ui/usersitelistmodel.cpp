/*
 * Serves the rows of sites to QML, each field under its own role, and finds a site's shown row by
 * its id, which checking a site relies on.
 */
#include "ui/usersitelistmodel.h"

QVariant UserSiteListModel::data(const QModelIndex &index, int role) const
{
    // Rejects a bad index before any row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserSiteRow &r = viewRow(index.row());
    switch (role) {
    case SiteIdRole:
        return r.siteId;
    case Qt::DisplayRole:
    case NameRole:
        return r.name;
    case LocationRole:
        return r.location;
    case DescriptionRole:
        return r.description;
    case AddressesTextRole:
        return r.addressesText;
    case CheckedRole:
        return r.checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> UserSiteListModel::roleNames() const
{
    return {
        {SiteIdRole, "siteId"},
        {NameRole, "siteName"},
        {LocationRole, "location"},
        {DescriptionRole, "description"},
        {AddressesTextRole, "addressesText"},
        {CheckedRole, "siteChecked"},
    };
}

int UserSiteListModel::rowOfSite(int siteId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        // The first row with the id wins; setSiteChecked() passes the position, or -1, on to
        // setCheckedAt().
        if (shownRow(row).siteId == siteId)
            return row;
    }
    return -1;
}
