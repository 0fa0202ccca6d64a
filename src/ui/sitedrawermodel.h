#pragma once

// The site drawer's rows: one per site the user sees, with what is known of its alarms and
// faults. The drawer's delegate picks the picture from the row's state.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct SiteDrawerRow
{
    qint32 siteId = 0;
    QString name;
    // False until the site's addresses came: nothing is known of its counts yet.
    bool countsKnown = false;
    int alarms = 0;
    int faults = 0;
    // What the row says of the counts: "OK", the counts, or that the list is being fetched.
    QString summary;

    bool operator==(const SiteDrawerRow &) const = default;
    bool isHeader() const { return false; }
    QString searchText() const { return name; }
};

#ifdef Q_MOC_RUN
class SiteDrawerModel : public RowListBase
#else
class SiteDrawerModel : public RowList<SiteDrawerRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The site drawer's rows belong to the drawer")

public:
    enum Role { SiteIdRole = Qt::UserRole + 1, NameRole, StateRole, SummaryRole };
    Q_ENUM(Role)
    // A site with an alarm is in alarm, whatever its faults.
    enum State { Loading, Normal, Fault, Alarm };
    Q_ENUM(State)

    using RowList::RowList;

    static State stateOf(const SiteDrawerRow &row);
    // The row shown for a site; null when none is.
    const SiteDrawerRow *rowOfSite(qint32 siteId) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
