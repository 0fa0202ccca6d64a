#pragma once

// The alarm rules of a site as the alarm settings screen lists them, for QML: each rule's
// action id, the address it watches and its triggers as the row shows them, and the last row
// that makes a new rule. The view opens and deletes a rule by its action id, never by position.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct RuleRow
{
    // Empty on the row that makes a new rule.
    QString actionId;
    QString addressText;
    // The triggers in the operator's language, joined by ", ".
    QString triggersText;
    bool isAddRow = false;

    bool operator==(const RuleRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return addressText + u'\n' + triggersText; }
};

#ifdef Q_MOC_RUN
class RuleListModel : public RowListBase
#else
class RuleListModel : public RowList<RuleRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The alarm settings screen makes its rule list")

public:
    enum Role {
        ActionIdRole = Qt::UserRole + 1,
        AddressTextRole,
        TriggersTextRole,
        IsAddRowRole,
    };
    Q_ENUM(Role)

    using RowList<RuleRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Where the rule of that action is among the shown rows (the add row for an empty id);
    // -1 when none is.
    int shownRowOf(const QString &actionId, bool addRow) const;
};
