/*
 * Serves the log's rows to QML by role and finds an event again by what it says. data and
 * roleNames have to cover the same roles, since delegates reach a value by its name.
 */
#include "ui/loglistmodel.h"

QVariant LogListModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are invalid, out of range or from another model, and those with a
    // parent, as the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LogRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case EventTextRole:
        return r.eventText;
    case KindRole:
        return int(r.kind);
    case IsHeaderRole:
        return r.isHeader();
    case PlaceTextRole:
        return r.placeText;
    case TimeTextRole:
        return r.timeText;
    case UserTextRole:
        return r.userText;
    case AddressIdRole:
        return r.addressId;
    case EventCodeRole:
        return r.eventCode;
    default:
        return {};
    }
}

QHash<int, QByteArray> LogListModel::roleNames() const
{
    return {
        {KindRole, "kind"},           {IsHeaderRole, "isHeader"},   {EventTextRole, "eventText"},
        {PlaceTextRole, "placeText"}, {TimeTextRole, "timeText"},   {UserTextRole, "userText"},
        {AddressIdRole, "addressId"}, {EventCodeRole, "eventCode"},
    };
}

// When two shown events share address and text, the upper one is returned. The pointer refers to
// the list's own row, so use it before the rows change.
const LogRow *LogListModel::shownEvent(const QString &addressId, const QString &eventText) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const LogRow &r = shownRow(row);
        if (!r.isHeader() && r.addressId == addressId && r.eventText == eventText)
            return &r;
    }
    return nullptr;
}
