#include "ui/sitelistmodels.h"

QString SiteRow::searchText() const
{
    return name + u'\n' + description + u'\n' + location + u'\n' + addressCountText;
}

QVariant SiteListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SiteRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case SiteIdRole:
        return row.siteId;
    case DescriptionRole:
        return row.description;
    case LocationRole:
        return row.location;
    case AddressCountRole:
        return row.addressCount;
    case AddressCountTextRole:
        return row.addressCountText;
    default:
        return {};
    }
}

QHash<int, QByteArray> SiteListModel::roleNames() const
{
    return {{SiteIdRole, "siteId"},
            {NameRole, "name"},
            {DescriptionRole, "description"},
            {LocationRole, "location"},
            {AddressCountRole, "addressCount"},
            {AddressCountTextRole, "addressCountText"}};
}

const SiteRow *SiteListModel::findSite(int siteId) const
{
    for (const SiteRow &row : allRows()) {
        if (row.siteId == siteId)
            return &row;
    }
    return nullptr;
}

QVariant SiteDetailsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SiteDetailRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case FieldRole:
        return int(row.field);
    case ValueRole:
        return row.value;
    case EditableRole:
        return row.editable();
    default:
        return {};
    }
}

QHash<int, QByteArray> SiteDetailsModel::roleNames() const
{
    return {{FieldRole, "field"},
            {LabelRole, "label"},
            {ValueRole, "value"},
            {EditableRole, "editable"}};
}

qsizetype SiteDetailsModel::positionOf(SiteDetailRow::Field field) const
{
    const QList<SiteDetailRow> &rows = allRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).field == field)
            return i;
    }
    return -1;
}

const SiteDetailRow *SiteDetailsModel::findField(SiteDetailRow::Field field) const
{
    const qsizetype at = positionOf(field);
    return at < 0 ? nullptr : &allRows().at(at);
}
