#pragma once

// The requests that add addresses to a site (or to a new site) and remove addresses from one,
// and the handling of their answers, which fetches the changed site again and shows the counts
// on the import and removal screens.

#include <QList>
#include <QString>
#include <QStringList>

class Handler;
class ResponseContext;

// One line of an import file cut into its fields: address (with the server prefix in front),
// name, system, system name and signal type. Fields beyond the fifth are not sent.
using ImportFields = QStringList;

// Only a line of all five fields is sent; the import screen lists no other, so what it counts
// is what the service receives.
inline constexpr qsizetype ImportFieldsSent = 5;
inline bool IsSentImportLine(const ImportFields &fields)
{
    return fields.size() >= ImportFieldsSent;
}

// For each chosen address, in order, the first line whose address field equals it; an address
// that no line has is left out. Two lines of one address thus both send the first of them.
QList<ImportFields> LinesForAddresses(const QList<ImportFields> &lines,
                                      const QStringList &addresses);

// The body of an import: "address_list=[" + one JSON object per line of five or more fields,
// joined by ", ", + "]", then "&newSiteName=" + the name when one is given; values
// form-encoded. Lines of fewer fields are left out.
QString AddressListBody(const QList<ImportFields> &lines, const QString &newSiteName);
// The body of a removal: "address_list=[" + the non-empty ids as JSON strings, joined by ", ",
// + "]"; the value form-encoded.
QString DeleteListBody(const QStringList &ids);

// Adds the lines' addresses to the site, or, with a new site name, asks the service for a new
// site of that name holding them.
void SendAddressList(Handler &h, int siteId, const QList<ImportFields> &lines,
                     const QString &newSiteName);
// Removes the addresses of those ids from the site.
void SendDeleteList(Handler &h, int siteId, const QStringList &ids);

void HandleAddAddressResponse(Handler &h, const ResponseContext &response);
void HandleDeleteAddressResponse(Handler &h, const ResponseContext &response);
// A failed request (message: the failure): for a removal the removal screen stops waiting and
// the operator is told why; other commands are ignored. The handler itself words 401, 403 and
// 504, so those end the wait without a message of their own.
void AddressRemovalFailed(Handler &h, int command, const QString &message, int status);
inline constexpr const char *AddressesNotRemovedKey = "LANG_ADDRESSES_NOT_REMOVED";
