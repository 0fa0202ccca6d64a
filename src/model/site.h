#pragma once

#include "core/sortedtextset.h"

#include <QString>
#include <QStringList>

// One site (installation) that the user can see.
class OrvaneSiteClass
{
public:
    explicit OrvaneSiteClass(qint32 siteId)
        : SiteID(QString::number(siteId))
    {}

    const QString SiteID;
    QString Name;
    QString Description;
    QString Location;
    qint32 SiteType = 0;
    QString InfoText;
    // 1 when the site belongs to the user's own site list; only those sites are polled.
    qint32 Visible = 0;
    SortedTextSet AddressList;
    // Event log lines, eight fields joined by ";", in the order received.
    QStringList LogList;
    // The greatest "LastTimestamp" of the site's addresses seen so far; sent back as
    // "from_last_change" so the service answers only what changed.
    QString LastChange;
    qint32 AlarmCount = 0;
    qint32 FaultCount = 0;
    qint32 DisabledCount = 0;
    qint32 PendingRemoval = 0;
};
