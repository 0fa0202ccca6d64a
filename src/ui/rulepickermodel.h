#pragma once

// The drawer list of an alarm rule's page, for QML: the addresses the rule may watch (the
// first row stands for every address of the site) or the triggers it may add. The view picks a
// row by its id, never by position.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct RulePickerRow
{
    enum Kind { EveryAddress, Address, Trigger };
    Kind kind = Address;
    // The address id ("*" for every address) or the trigger as the service names it.
    QString id;
    QString text;
    // The address's state in words; empty on the other rows.
    QString statusText;
    // The address is in any state but normal.
    bool statusIsAlarm = false;

    bool operator==(const RulePickerRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return text; }
};

#ifdef Q_MOC_RUN
class RulePickerModel : public RowListBase
#else
class RulePickerModel : public RowList<RulePickerRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The alarm rule page makes its picker")

public:
    enum Role {
        PickIdRole = Qt::UserRole + 1,
        TextRole,
        StatusTextRole,
        StatusIsAlarmRole,
        EveryAddressRole,
    };
    Q_ENUM(Role)

    using RowList<RulePickerRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shown row with that id; null when none is.
    const RulePickerRow *shownRowWithId(const QString &id) const;
};
