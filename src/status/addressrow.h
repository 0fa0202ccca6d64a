#pragma once

// One row of a site's address list, as the status screen's addresses tab and the removal
// screen show it: what the row stands for, never how it is drawn (the views pick colours and
// widths from the row's kind and status state).

#include <QString>

struct AddressRow
{
    // A group's title over its addresses, an address, or the one row of a list with no address
    // to show: its addresses have not come yet, or the filter left none.
    enum Kind { GroupHeader, Address, Loading, Empty };
    // The groups in the order the list shows them.
    enum Group { Areas, Addresses, Repeaters, Doors, Outputs, System };
    // Whether the status text is the quiet one (normal; for an area, armed) or asks for a look.
    enum StatusState { Quiet, Alert };

    Kind kind = Address;
    Group group = Addresses;
    QString addressId;
    // The address's name; a header's title.
    QString name;
    // The statuses, and the temperature when the address reports one.
    QString statusText;
    StatusState statusState = Quiet;
    // The day and time of the last change.
    QString timeText;
    bool checked = false;

    bool operator==(const AddressRow &) const = default;
    bool isHeader() const { return kind != Address; }
    // The search reads the name, and takes a whole address id: a status or a time would match
    // words such as "fire" or "today" for every address in that state, a part of an id such as
    // "0" nearly every id.
    QString searchText() const { return name; }
    QString searchKey() const { return addressId; }
};
