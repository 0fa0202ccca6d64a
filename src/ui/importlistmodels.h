#pragma once

// The lists of the address import screen: the addresses of the export file by kind, each with
// its check box, and the targets the addresses may go to.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// A group title of the review ("Zones (2)") or one address of the export file.
struct ImportAddressRow
{
    enum Kind { System, Zone, Input, Detector };

    bool header = false;
    Kind kind = System;
    // A header's title with its count, or the address's name.
    QString name;
    // Empty on a header.
    QString addressId;
    // How the import takes an address that more lines of the file share; empty for most.
    QString importNote;
    bool checked = false;
    // A header's count of addresses in its group.
    int groupSize = 0;
    // How many lines of the file name the address; the note tells of more than one.
    int sharedLines = 0;

    bool operator==(const ImportAddressRow &) const = default;
    bool isHeader() const { return header; }
    QString searchText() const { return name; }
    QString searchKey() const { return addressId; }
};

#ifdef Q_MOC_RUN
class ImportReviewModel : public RowListBase
#else
class ImportReviewModel : public RowList<ImportAddressRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The address import screen makes its review")

public:
    enum Kind {
        System = ImportAddressRow::System,
        Zone = ImportAddressRow::Zone,
        Input = ImportAddressRow::Input,
        Detector = ImportAddressRow::Detector,
    };
    Q_ENUM(Kind)
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        KindRole,
        NameRole,
        AddressIdRole,
        ImportNoteRole,
        CheckedRole,
    };
    Q_ENUM(Role)

    using RowList::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shown position of the address's row; -1 when no shown row has it.
    int shownRowOf(const QString &addressId) const;
};

// One row of the import's targets: the number of addresses chosen, the site the screen was
// opened for, or a new site.
struct ImportTargetRow
{
    enum Target { AddressCount, OwnSite, NewSite };

    Target target = AddressCount;
    // What the row says, in the current language ("Import to site Office").
    QString label;
    // The own site's id; 0 on the other rows.
    int siteId = 0;
    // The own site's name, or the new site's name as typed.
    QString siteName;
    // The addresses go to this target.
    bool chosen = false;

    bool operator==(const ImportTargetRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return label; }
    // A site the operator may choose; the count only shows.
    bool choosable() const { return target != AddressCount; }
};

#ifdef Q_MOC_RUN
class ImportTargetModel : public RowListBase
#else
class ImportTargetModel : public RowList<ImportTargetRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The address import screen makes its targets")

public:
    enum Target {
        AddressCount = ImportTargetRow::AddressCount,
        OwnSite = ImportTargetRow::OwnSite,
        NewSite = ImportTargetRow::NewSite,
    };
    Q_ENUM(Target)
    enum Role {
        TargetRole = Qt::UserRole + 1,
        LabelRole,
        SiteIdRole,
        SiteNameRole,
        ChosenRole,
        ChoosableRole,
    };
    Q_ENUM(Role)

    using RowList::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The target's row; null when the list holds none for it.
    const ImportTargetRow *findTarget(ImportTargetRow::Target target) const;
};
