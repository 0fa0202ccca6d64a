#pragma once

// The types of the lower layers that the controllers hand to QML as properties, declared to
// QML here, so that the screens' QML (and qmllint) knows their properties. QML only reads
// them; it never makes one.

#include "status/listrowmodel.h"

#include <QtQml/qqml.h>

struct RowListBaseForeign
{
    Q_GADGET
    QML_FOREIGN(RowListBase)
    QML_ANONYMOUS
};

struct ListRowModelForeign
{
    Q_GADGET
    QML_FOREIGN(ListRowModel)
    QML_ANONYMOUS
};
