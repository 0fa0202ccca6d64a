#pragma once

// The status summary for QML: each row's kind, the severity of a count, its texts, and the
// area and its state for the area rows. A view names a row by what it stands for (a severity,
// an area id), never by its position.

#include "status/rowlist.h"
#include "status/statussummaryrow.h"

#include <QtQml/qqmlregistration.h>

#ifdef Q_MOC_RUN
class StatusSummaryModel : public RowListBase
#else
class StatusSummaryModel : public RowList<StatusSummaryRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The status screen makes the status summary")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IsHeaderRole,
        SeverityRole,
        TextRole,
        DetailRole,
        AreaIdRole,
        AreaStateRole,
    };
    Q_ENUM(Role)

    enum Kind {
        Title = StatusSummaryRow::Title,
        About = StatusSummaryRow::About,
        Spacer = StatusSummaryRow::Spacer,
        Loading = StatusSummaryRow::Loading,
        EverythingNormal = StatusSummaryRow::EverythingNormal,
        StatusHeader = StatusSummaryRow::StatusHeader,
        Count = StatusSummaryRow::Count,
        AreaName = StatusSummaryRow::AreaName,
        AreaState = StatusSummaryRow::AreaState,
        EventsHeader = StatusSummaryRow::EventsHeader,
        Event = StatusSummaryRow::Event,
        NoActivity = StatusSummaryRow::NoActivity,
    };
    Q_ENUM(Kind)
    enum Severity {
        NoSeverity = StatusSummaryRow::NoSeverity,
        Alarm = StatusSummaryRow::Alarm,
        Fault = StatusSummaryRow::Fault,
        Isolation = StatusSummaryRow::Isolation,
    };
    Q_ENUM(Severity)

    using RowList<StatusSummaryRow>::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first shown row of that kind, or null.
    const StatusSummaryRow *shownRowOfKind(StatusSummaryRow::Kind kind) const;
};
