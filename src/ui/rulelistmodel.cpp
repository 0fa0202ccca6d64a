/*
 * Hands QML each rule row's values by role, and finds a rule's place in the list from its action
 * id.
 */
#include "ui/rulelistmodel.h"

QVariant RuleListModel::data(const QModelIndex &index, int role) const
{
    // An index past the last row, or one with a parent, stops here, before viewRow() is asked for
    // it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RuleRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case AddressTextRole:
        return r.addressText;
    case ActionIdRole:
        return r.actionId;
    case TriggersTextRole:
        return r.triggersText;
    case IsAddRowRole:
        return r.isAddRow;
    default:
        return {};
    }
}

QHash<int, QByteArray> RuleListModel::roleNames() const
{
    return {
        {ActionIdRole, "actionId"},
        {AddressTextRole, "addressText"},
        {TriggersTextRole, "triggersText"},
        {IsAddRowRole, "isAddRow"},
    };
}

int RuleListModel::shownRowOf(const QString &actionId, bool addRow) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const RuleRow &r = shownRow(row);
        // The add row is matched by its flag alone, whatever actionId holds. With addRow false it
        // is skipped, so an empty id does not find it by accident.
        if (r.isAddRow == addRow && (addRow || r.actionId == actionId))
            return row;
    }
    return -1;
}
