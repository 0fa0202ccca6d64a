#include "ui/addressinfomodel.h"

QVariant AddressInfoModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AddressInfoRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return r.label;
    case KindRole:
        return int(r.kind);
    case IsHeaderRole:
        return r.isHeader();
    case ValueRole:
        return r.value;
    case ValueStateRole:
        return int(r.valueState);
    case ReadingKeyRole:
        return r.readingKey;
    case PictureRole:
        return r.picture;
    default:
        return {};
    }
}

QHash<int, QByteArray> AddressInfoModel::roleNames() const
{
    return {
        {KindRole, "kind"},       {IsHeaderRole, "isHeader"},     {LabelRole, "label"},
        {ValueRole, "value"},     {ValueStateRole, "valueState"}, {ReadingKeyRole, "readingKey"},
        {PictureRole, "picture"},
    };
}

const AddressInfoRow *AddressInfoModel::shownRowOfKind(AddressInfoRow::Kind kind) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (shownRow(row).kind == kind)
            return &shownRow(row);
    }
    return nullptr;
}
