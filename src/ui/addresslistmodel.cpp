#include "ui/addresslistmodel.h"

QVariant AddressListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AddressRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return r.name;
    case KindRole:
        return int(r.kind);
    case IsHeaderRole:
        return r.isHeader();
    case GroupRole:
        return int(r.group);
    case AddressIdRole:
        return r.addressId;
    case StatusTextRole:
        return r.statusText;
    case StatusStateRole:
        return int(r.statusState);
    case TimeTextRole:
        return r.timeText;
    case CheckedRole:
        return r.checked;
    default:
        return {};
    }
}

bool AddressListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != CheckedRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    return setCheckedAt(index.row(), value.toBool(), CheckedRole);
}

QHash<int, QByteArray> AddressListModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {IsHeaderRole, "isHeader"},
        {GroupRole, "group"},
        {AddressIdRole, "addressId"},
        {NameRole, "name"},
        {StatusTextRole, "statusText"},
        {StatusStateRole, "statusState"},
        {TimeTextRole, "timeText"},
        {CheckedRole, "checked"},
    };
}

int AddressListModel::shownRowOf(const QString &addressId) const
{
    if (addressId.isEmpty())
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        const AddressRow &r = shownRow(row);
        if (!r.isHeader() && r.addressId == addressId)
            return row;
    }
    return -1;
}

const AddressRow *AddressListModel::shownAddress(const QString &addressId) const
{
    const int row = shownRowOf(addressId);
    return row < 0 ? nullptr : &shownRow(row);
}

bool AddressListModel::setAddressChecked(const QString &addressId, bool checked)
{
    const int row = shownRowOf(addressId);
    return row >= 0 && setCheckedAt(row, checked, CheckedRole);
}
