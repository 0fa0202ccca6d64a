#include "ui/sitedrawermodel.h"

SiteDrawerModel::State SiteDrawerModel::stateOf(const SiteDrawerRow &row)
{
    if (!row.countsKnown)
        return Loading;
    return row.alarms >= 1 ? Alarm : row.faults >= 1 ? Fault : Normal;
}

const SiteDrawerRow *SiteDrawerModel::rowOfSite(qint32 siteId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (shownRow(row).siteId == siteId)
            return &shownRow(row);
    }
    return nullptr;
}

QVariant SiteDrawerModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SiteDrawerRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case SiteIdRole:
        return row.siteId;
    case StateRole:
        return stateOf(row);
    case SummaryRole:
        return row.summary;
    default:
        return {};
    }
}

QHash<int, QByteArray> SiteDrawerModel::roleNames() const
{
    return {{SiteIdRole, "siteId"},
            {NameRole, "name"},
            {StateRole, "siteState"},
            {SummaryRole, "summary"}};
}
