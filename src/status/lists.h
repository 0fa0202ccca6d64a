#pragma once

// The list operations: each empties its list and builds it again from the model.

#include "status/addressinforow.h"
#include "status/addressrow.h"
#include "status/logrow.h"
#include "status/rowlist.h"

#include <QString>

#include <optional>

struct ListRow;
class ListRowModel;
class Handler;

// The selected site's status summary: name, description, counts (or "everything normal"),
// the one area's state when the site has exactly one, and up to five of today's events. The
// first call for a site without log lines asks for its first log page.
void PrintStatusList(Handler &h, ListRowModel &list);

// Whether a list of addresses follows the status screen's address filter. The removal screen's
// list does not: with the filter on, normal addresses could not be removed otherwise.
enum class AddressFilterUse { Follow, Ignore };

// A site's addresses in six groups (areas, addresses, repeaters, doors, outputs, system),
// each sorted by name and then id, letter case ignored. With the address filter on and
// followed, normal addresses are left out. The list's search box, while it holds text, keeps
// the rows whose name or address id hold it.
void PrintAddressList(Handler &h, RowList<AddressRow> &list, int siteId,
                      AddressFilterUse filter = AddressFilterUse::Follow);

// The selected site's event log, a header for each day. The list's search box, while it
// holds text, keeps the rows whose texts hold it. Ends the list's pull-to-refresh animation.
void PrintLogList(Handler &h, RowList<LogRow> &list);

// The information page of one address: name, status, last change and its readings.
// Technician readings only for users with that right; readings without a text never. Whether
// the address is an area (its page offers the area commands); nothing when no address has
// that id (the list is left empty).
std::optional<bool> PrintAdrInfoList(Handler &h, RowList<AddressInfoRow> &list,
                                     const QString &address);
