/*
 * Serves the rows of rights to QML by role, and finds a right's shown row by its code, which
 * checking a right relies on.
 */
#include "ui/userrightlistmodel.h"

QVariant UserRightListModel::data(const QModelIndex &index, int role) const
{
    // An index that is out of range or has a parent yields an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserRightRow &r = viewRow(index.row());
    switch (role) {
    case KeyRole:
        return r.key;
    case Qt::DisplayRole:
    case TextRole:
        return r.text;
    case CheckedRole:
        return r.checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> UserRightListModel::roleNames() const
{
    return {{KeyRole, "rightKey"}, {TextRole, "rightText"}, {CheckedRole, "rightChecked"}};
}

int UserRightListModel::rowOfKey(const QString &key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (shownRow(row).key == key)
            return row;
    }
    return -1;
}
