#pragma once

// A site's event log for QML: day headers and events, each event with its text, place, time,
// user, address id and event code. A view names an event by its address and text, never by
// its position.

#include "status/logrow.h"
#include "status/rowlist.h"

#include <QtQml/qqmlregistration.h>

#ifdef Q_MOC_RUN
class LogListModel : public RowListBase
#else
class LogListModel : public RowList<LogRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The status screen makes the event log")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IsHeaderRole,
        EventTextRole,
        PlaceTextRole,
        TimeTextRole,
        UserTextRole,
        AddressIdRole,
        EventCodeRole,
    };
    Q_ENUM(Role)

    enum Kind { DayHeader = LogRow::DayHeader, Event = LogRow::Event };
    Q_ENUM(Kind)

    using RowList<LogRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first shown event of that address with that text, or null.
    const LogRow *shownEvent(const QString &addressId, const QString &eventText) const;
};
