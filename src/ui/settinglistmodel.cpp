/*
 * Hands QML the settings rows by role, and lets the screen look up a row by its item.
 */
#include "ui/settinglistmodel.h"

QVariant SettingListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SettingRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case ItemRole:
        // Given as a plain int, which QML can compare with the model's own Item values, as they
        // mirror SettingRow's.
        return int(row.item);
    case IsHeaderRole:
        return row.isHeader();
    case ValueRole:
        return row.value;
    case OpensRole:
        return row.opens();
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingListModel::roleNames() const
{
    return {{ItemRole, "item"},
            {IsHeaderRole, "isHeader"},
            {LabelRole, "label"},
            {ValueRole, "value"},
            {OpensRole, "opens"}};
}

// Counts within allRows(), so the result need not be a row number of the view.
qsizetype SettingListModel::positionOf(SettingRow::Item item) const
{
    const QList<SettingRow> &rows = allRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).item == item)
            return i;
    }
    return -1;
}

const SettingRow *SettingListModel::findItem(SettingRow::Item item) const
{
    const qsizetype at = positionOf(item);
    // The pointer leads into the row list, so clearing or rebuilding the rows leaves it dangling.
    return at < 0 ? nullptr : &allRows().at(at);
}
