#pragma once

// The generic list of rows that still carry their drawing (colours, sizes, offsets) for the
// one row delegate, on the list machinery of RowList. The list kinds with models of their own
// leave it one by one.

#include "status/listrow.h"
#include "status/rowlist.h"

#include <QList>
#include <QString>

#ifdef Q_MOC_RUN
class ListRowModel : public RowListBase
#else
class ListRowModel : public RowList<ListRow>
#endif
{
    Q_OBJECT

public:
    enum Role {
        PurposeRole = Qt::UserRole + 1,
        IsHeaderRole,
        HeightRole,
        TagRole,
        TextRole,
        DetailRole,
        NameRole,
        Detail1Role,
        Detail2Role,
        Detail3Role,
        DetailAdrRole,
        PictureIndexRole,
        PictureRole,
        PictureXRole,
        PictureWidthRole,
        PictureVisibleRole,
        AccessoryRole,
        CheckedRole,
        RowTagRole,
        RowTagVisibleRole,
        // A text's style resolved for drawing: its colour ("" for the list's default) and its
        // size in pixels (0 for the list's default), so a delegate binds plain values.
        TextColourRole,
        TextPixelsRole,
        DetailColourRole,
        DetailPixelsRole,
        NameColourRole,
        NamePixelsRole,
        Detail1ColourRole,
        Detail2ColourRole,
        Detail3ColourRole,
        // Where the main text begins, in pixels from its usual place, and how wide it may be
        // (0 for as wide as the row leaves it), as the list operation laid the row out.
        TextXRole,
        TextWidthRole,
    };
    Q_ENUM(Role)

    explicit ListRowModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // The width in whole pixels the list operations lay the rows' texts out for: the width of
    // the screen that shows the list (the screens open 411 wide).
    int layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(int width) { m_layoutWidth = width; }

    Q_INVOKABLE void setChecked(int row, bool checked);

private:
    int m_layoutWidth = 411;
};
