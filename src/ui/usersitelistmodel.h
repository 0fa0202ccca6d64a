#pragma once

// The sites of a user's page, for QML: the sites the user may see (with check boxes in removal
// mode) and the sites the drawer offers to grant. A row is its site's id, name, location and
// description, the line with the number of addresses (on the user's own sites only) and whether
// it is checked; the view names a site by its id.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct UserSiteRow
{
    int siteId = 0;
    QString name;
    QString location;
    QString description;
    // "Number of addresses: 3" in the operator's language; empty in the drawer.
    QString addressesText;
    bool checked = false;

    bool operator==(const UserSiteRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return name; }
};

#ifdef Q_MOC_RUN
class UserSiteListModel : public RowListBase
#else
class UserSiteListModel : public RowList<UserSiteRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The user page makes its lists of sites")

public:
    enum Role {
        SiteIdRole = Qt::UserRole + 1,
        NameRole,
        LocationRole,
        DescriptionRole,
        AddressesTextRole,
        CheckedRole,
    };
    Q_ENUM(Role)

    using RowList<UserSiteRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shown position of the site with that id, or -1.
    int rowOfSite(int siteId) const;
    // Checks or clears the site with that id; false when the list does not show it.
    bool setSiteChecked(int siteId, bool checked)
    {
        return setCheckedAt(rowOfSite(siteId), checked, CheckedRole);
    }
};
