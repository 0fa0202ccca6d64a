#pragma once

// The lists of the sites screen: every site the client knows, and the details of the site the
// screen shows (or of the new site being entered).

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// One site of the list, with the texts the search box reads.
struct SiteRow
{
    int siteId = 0;
    QString name;
    QString description;
    QString location;
    int addressCount = 0;
    // "Number of addresses: n" in the current language, as the row shows it.
    QString addressCountText;

    bool operator==(const SiteRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const;
};

#ifdef Q_MOC_RUN
class SiteListModel : public RowListBase
#else
class SiteListModel : public RowList<SiteRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sites screen makes its list")

public:
    enum Role {
        SiteIdRole = Qt::UserRole + 1,
        NameRole,
        DescriptionRole,
        LocationRole,
        AddressCountRole,
        AddressCountTextRole,
    };
    Q_ENUM(Role)

    using RowList::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The site's row among all rows; null when the list holds none for it.
    const SiteRow *findSite(int siteId) const;
};

// One detail of a site: what it is, its label in the current language and its value.
struct SiteDetailRow
{
    enum Field { Name, Description, Location, AddressCount };

    Field field = Name;
    QString label;
    QString value;

    bool operator==(const SiteDetailRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return label; }
    // The operator may change it; the address count only shows.
    bool editable() const { return field != AddressCount; }
};

#ifdef Q_MOC_RUN
class SiteDetailsModel : public RowListBase
#else
class SiteDetailsModel : public RowList<SiteDetailRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sites screen makes its details")

public:
    enum Field {
        Name = SiteDetailRow::Name,
        Description = SiteDetailRow::Description,
        Location = SiteDetailRow::Location,
        AddressCount = SiteDetailRow::AddressCount,
    };
    Q_ENUM(Field)
    enum Role {
        FieldRole = Qt::UserRole + 1,
        LabelRole,
        ValueRole,
        EditableRole,
    };
    Q_ENUM(Role)

    using RowList::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The detail's row among all rows; null when the list holds none for it.
    const SiteDetailRow *findField(SiteDetailRow::Field field) const;
    // Its position among all rows; -1 when the list holds none for it.
    qsizetype positionOf(SiteDetailRow::Field field) const;
};
