#pragma once

// The information page of one address for QML: each row's kind, label, value and value state,
// reading key and picture.

#include "status/addressinforow.h"
#include "status/rowlist.h"

#include <QtQml/qqmlregistration.h>

#ifdef Q_MOC_RUN
class AddressInfoModel : public RowListBase
#else
class AddressInfoModel : public RowList<AddressInfoRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The status screen makes the address information")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IsHeaderRole,
        LabelRole,
        ValueRole,
        ValueStateRole,
        ReadingKeyRole,
        PictureRole,
    };
    Q_ENUM(Role)

    enum Kind {
        Spacer = AddressInfoRow::Spacer,
        Name = AddressInfoRow::Name,
        Status = AddressInfoRow::Status,
        LastChange = AddressInfoRow::LastChange,
        Reading = AddressInfoRow::Reading,
    };
    Q_ENUM(Kind)
    enum ValueState { Plain = AddressInfoRow::Plain, Alert = AddressInfoRow::Alert };
    Q_ENUM(ValueState)

    using RowList<AddressInfoRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first shown row of that kind, or null.
    const AddressInfoRow *shownRowOfKind(AddressInfoRow::Kind kind) const;
};
