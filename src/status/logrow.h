#pragma once

// One row of a site's event log: a day's header or an event, with the texts the view shows and
// what the event stands for (its code and the address it happened at), never how it is drawn.

#include <QString>

struct LogRow
{
    enum Kind { DayHeader, Event };

    Kind kind = Event;
    // The event's text (its code's, or its type); a header's day ("Today", "Monday 14 Dec").
    QString eventText;
    // Where it happened and what the service adds: "address | info".
    QString placeText;
    // Its "hh:nn".
    QString timeText;
    // The card holder of a door access, otherwise the user.
    QString userText;
    // The address the event happened at; empty for an event of no address.
    QString addressId;
    QString eventCode;

    bool operator==(const LogRow &) const = default;
    bool isHeader() const { return kind == DayHeader; }
    // An event's every text is searched: the address page's logbook entry filters the log by
    // the address's name, which only the place text holds.
    QString searchText() const
    {
        return eventText + u'\n' + placeText + u'\n' + timeText + u'\n' + userText + u'\n' +
               addressId;
    }
};
