/*
 * Hands QML the picker's rows by role, and turns the id the view picked back into its row.
 */
#include "ui/rulepickermodel.h"

QVariant RulePickerModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RulePickerRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return r.text;
    case PickIdRole:
        return r.id;
    case StatusTextRole:
        return r.statusText;
    case StatusIsAlarmRole:
        return r.statusIsAlarm;
    case EveryAddressRole:
        // Derived from the row's kind, not from its id or text.
        return r.kind == RulePickerRow::EveryAddress;
    default:
        return {};
    }
}

QHash<int, QByteArray> RulePickerModel::roleNames() const
{
    return {
        {PickIdRole, "pickId"},
        {TextRole, "rowText"},
        {StatusTextRole, "statusText"},
        {StatusIsAlarmRole, "statusIsAlarm"},
        {EveryAddressRole, "everyAddress"},
    };
}

// The pointer leads to the list's own row, not to a copy, so take what is needed from it before
// the list changes.
const RulePickerRow *RulePickerModel::shownRowWithId(const QString &id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const RulePickerRow &r = shownRow(row);
        // The first match wins, so two rows with the same id would always give the upper one.
        if (r.id == id)
            return &r;
    }
    return nullptr;
}
