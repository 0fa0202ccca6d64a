#pragma once

// One row of an address's information page: what the row tells, never how it is drawn (the
// view picks the colours from the row's kind and value state).

#include <QString>

struct AddressInfoRow
{
    // The blank row over the information, the address's name (a click renames the address),
    // its status, its last change, and one of its readings.
    enum Kind { Spacer, Name, Status, LastChange, Reading };
    // Whether the value is a plain one or a status that asks for a look.
    enum ValueState { Plain, Alert };

    Kind kind = Reading;
    QString label;
    QString value;
    ValueState valueState = Plain;
    // The reading's key ("extra_battery"); empty on the other rows.
    QString readingKey;
    // The name of the picture beside the label: the reading's, the area state's, the fire
    // of any other address's status, the clock of its last change.
    QString picture;

    bool operator==(const AddressInfoRow &) const = default;
    bool isHeader() const { return kind == Spacer; }
    QString searchText() const { return label; }
};
