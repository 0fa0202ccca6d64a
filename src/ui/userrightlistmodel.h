#pragma once

// The rights of a user's page, for QML: the rights the user holds (with check boxes in removal
// mode) and the rights the drawer offers to grant. A row is its right's code, the right's text
// in the operator's language and whether it is checked; the view names a right by its code.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct UserRightRow
{
    // The right's code as the service knows it, "VIEW_SITES".
    QString key;
    // The right in the operator's language; the code itself where the language table has none.
    QString text;
    bool checked = false;

    bool operator==(const UserRightRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return text; }
};

#ifdef Q_MOC_RUN
class UserRightListModel : public RowListBase
#else
class UserRightListModel : public RowList<UserRightRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The user page makes its lists of rights")

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        TextRole,
        CheckedRole,
    };
    Q_ENUM(Role)

    using RowList<UserRightRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shown position of the right with that code, or -1.
    int rowOfKey(const QString &key) const;
    // Checks or clears the right with that code; false when the list does not show it.
    bool setKeyChecked(const QString &key, bool checked)
    {
        return setCheckedAt(rowOfKey(key), checked, CheckedRole);
    }
};
