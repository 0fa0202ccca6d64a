#pragma once

// One row of the status summary, the status screen's first tab: the site's name and
// description, its alarm, fault and isolation counts (or that all is normal), its only area's
// state and today's events. It holds what the row stands for; how it is drawn is the view's.

#include <QString>

struct StatusSummaryRow
{
    enum Kind {
        Title,
        About,
        Spacer,
        Loading,
        EverythingNormal,
        StatusHeader,
        Count,
        AreaName,
        AreaState,
        EventsHeader,
        Event,
        NoActivity,
    };
    // What a count row counts; a click on any of them opens the address list.
    enum Severity { NoSeverity, Alarm, Fault, Isolation };

    Kind kind = Spacer;
    Severity severity = NoSeverity;
    // The site's name or description, "2 alarms", the area's name or state, an event's
    // "place | event".
    QString text;
    // The site's location, the time of the area's last change, an event's "user - hh:nn".
    QString detail;
    // The area of an area row; empty otherwise.
    QString areaId;
    // The area's state word ("area:enabled", "area:enabled_home", "area:disabled") or empty.
    QString areaState;

    bool operator==(const StatusSummaryRow &) const = default;
    bool isHeader() const
    {
        switch (kind) {
        case Title:
        case Loading:
        case EverythingNormal:
        case StatusHeader:
        case AreaName:
        case EventsHeader:
        case NoActivity:
            return true;
        default:
            return false;
        }
    }
    QString searchText() const { return text + u'\n' + detail; }
};
