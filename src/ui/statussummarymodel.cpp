/*
 * Gives QML the fields of each status summary row by role, and lets C++ code find a row by its
 * kind. The names in roleNames() are what QML delegates bind to, so a new role needs an entry
 * there as well as a case in data().
 */
#include "ui/statussummarymodel.h"

QVariant StatusSummaryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StatusSummaryRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return r.text;
    case KindRole:
        return int(r.kind);
    case IsHeaderRole:
        return r.isHeader();
    case SeverityRole:
        return int(r.severity);
    case DetailRole:
        return r.detail;
    case AreaIdRole:
        return r.areaId;
    case AreaStateRole:
        return r.areaState;
    default:
        return {};
    }
}

QHash<int, QByteArray> StatusSummaryModel::roleNames() const
{
    return {
        {KindRole, "kind"},           {IsHeaderRole, "isHeader"}, {SeverityRole, "severity"},
        {TextRole, "text"},           {DetailRole, "detail"},     {AreaIdRole, "areaId"},
        {AreaStateRole, "areaState"},
    };
}

// Searches from the top. The pointer leads into the model's rows, so copy the row before anything
// changes them.
const StatusSummaryRow *StatusSummaryModel::shownRowOfKind(StatusSummaryRow::Kind kind) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const StatusSummaryRow &r = shownRow(row);
        if (r.kind == kind)
            return &r;
    }
    return nullptr;
}
