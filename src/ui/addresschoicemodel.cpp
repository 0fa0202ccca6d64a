#include "ui/addresschoicemodel.h"

const AddressChoiceRow *AddressChoiceModel::rowOfKey(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (int row = 0; row < rowCount(); ++row) {
        if (shownRow(row).key == key)
            return &shownRow(row);
    }
    return nullptr;
}

QVariant AddressChoiceModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AddressChoiceRow &row = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case KeyRole:
        return row.key;
    case IsHeaderRole:
        return row.header;
    default:
        return {};
    }
}

QHash<int, QByteArray> AddressChoiceModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {IsHeaderRole, "isHeader"}};
}
