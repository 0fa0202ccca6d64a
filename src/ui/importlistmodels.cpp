/*
 * Answers the view's role queries for two lists, import addresses and import targets, and adds a
 * lookup to each. data maps a role to a field of the row, and roleNames gives the names QML
 * delegates use, so a new role needs an entry in both. The lookups differ in scope: shownRowOf
 * goes through the shown rows, findTarget through allRows.
 */
#include "ui/importlistmodels.h"

QVariant ImportReviewModel::data(const QModelIndex &index, int role) const
{
    // isValid does not check the upper bound: with 3 rows, an index for row 3 can still be valid
    // and is turned away by the second test.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ImportAddressRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case IsHeaderRole:
        return row.header;
    case KindRole:
        // Handed out as a plain int, which QML can compare with the model's Kind values.
        return int(row.kind);
    case AddressIdRole:
        return row.addressId;
    case ImportNoteRole:
        return row.importNote;
    case CheckedRole:
        return row.checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> ImportReviewModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"},
            {KindRole, "kind"},
            {NameRole, "name"},
            {AddressIdRole, "addressId"},
            {ImportNoteRole, "importNote"},
            {CheckedRole, "checked"}};
}

int ImportReviewModel::shownRowOf(const QString &addressId) const
{
    // Headers have an empty id, so an empty search would otherwise return the first shown header.
    if (addressId.isEmpty())
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (shownRow(row).addressId == addressId)
            return row;
    }
    return -1;
}

QVariant ImportTargetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ImportTargetRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case TargetRole:
        return int(row.target);
    case SiteIdRole:
        return row.siteId;
    case SiteNameRole:
        return row.siteName;
    case ChosenRole:
        return row.chosen;
    case ChoosableRole:
        return row.choosable();
    default:
        return {};
    }
}

QHash<int, QByteArray> ImportTargetModel::roleNames() const
{
    return {{TargetRole, "target"},     {LabelRole, "label"},   {SiteIdRole, "siteId"},
            {SiteNameRole, "siteName"}, {ChosenRole, "chosen"}, {ChoosableRole, "choosable"}};
}

// The pointer refers to the list's own row; do not keep it past a change of the rows.
const ImportTargetRow *ImportTargetModel::findTarget(ImportTargetRow::Target target) const
{
    for (const ImportTargetRow &row : allRows()) {
        if (row.target == target)
            return &row;
    }
    return nullptr;
}
