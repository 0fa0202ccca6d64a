#pragma once

// The rows of the address page's two popovers: under a header, the commands the address takes
// or the statistics it keeps (and its logbook), each by its key and the text it shows. The
// delegates pick each row's picture from its key.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct AddressChoiceRow
{
    // The command or statistic sent to the service ("open_door", "extra_raw_temp"), or
    // "logbook"; empty for the header.
    QString key;
    QString label;
    bool header = false;

    bool operator==(const AddressChoiceRow &) const = default;
    bool isHeader() const { return header; }
    QString searchText() const { return label; }
};

#ifdef Q_MOC_RUN
class AddressChoiceModel : public RowListBase
#else
class AddressChoiceModel : public RowList<AddressChoiceRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A popover's rows belong to the address page")

public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, IsHeaderRole };
    Q_ENUM(Role)

    using RowList::RowList;

    // The shown row of that key; null for none (the header has no key).
    const AddressChoiceRow *rowOfKey(const QString &key) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
