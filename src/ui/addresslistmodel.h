#pragma once

// A site's addresses as the status screen's addresses tab and the removal screen list them,
// for QML: each row's kind, group, address id, name, status text and state, time of the last
// change and check box. The views look an address up by its id, never by its position.

#include "status/addressrow.h"
#include "status/rowlist.h"

#include <QtQml/qqmlregistration.h>

#ifdef Q_MOC_RUN
class AddressListModel : public RowListBase
#else
class AddressListModel : public RowList<AddressRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screens make their address lists")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IsHeaderRole,
        GroupRole,
        AddressIdRole,
        NameRole,
        StatusTextRole,
        StatusStateRole,
        TimeTextRole,
        CheckedRole,
    };
    Q_ENUM(Role)

    enum Kind {
        GroupHeader = AddressRow::GroupHeader,
        Address = AddressRow::Address,
        Loading = AddressRow::Loading,
        Empty = AddressRow::Empty,
    };
    Q_ENUM(Kind)
    enum StatusState { Quiet = AddressRow::Quiet, Alert = AddressRow::Alert };
    Q_ENUM(StatusState)

    using RowList<AddressRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // Where the address is among the shown rows; -1 when no shown row is that address.
    int shownRowOf(const QString &addressId) const;
    // The shown row of the address, or null.
    const AddressRow *shownAddress(const QString &addressId) const;
    // Checks or clears the address's check box; false when no shown row is that address.
    Q_INVOKABLE bool setAddressChecked(const QString &addressId, bool checked);
};
