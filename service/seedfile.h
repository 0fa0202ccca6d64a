#pragma once

#include "accounts.h"
#include "sitedata.h"

#include <QString>

#include <vector>

namespace standin {

// The contents of the seed file: the data every start of the stand-in begins with.
//
// The file is one JSON object (UTF-8). Each section is a member of its own, so that new kinds
// of data are added as new members without touching the existing ones; members this build does
// not know are ignored.
//
//   "accounts": [ { "user": "...", "password": "...", "customer": "...",
//                   "Email": "...", "SMS": "...", "Rights": ["VIEW_SITES", ...],
//                   "Sites": [12, 14, ...] }, ... ]
//       "Sites" are the user's own sites. A user with CUSTOMER_ADMIN also reaches every other
//       site of its customer.
//
//   "customers": [ { "id": "1", "Name": "...", "sites": [ site, ... ] }, ... ]
//       site: { "SiteID": 12 (positive), "Name", "Description", "Location", "SiteType": n,
//               "InfoText", "System": "...", "SystemName": "...",
//               "SiteListAddressList": true|false, "SiteListStatus": true|false,
//               "addresses": [ address, ... ], "generate": [ run, ... ] }
//       The two SiteList flags (default true) say whether the site list answers carry the
//       site's "AddressList" and its "Status" counts.
//       address: { "Address": "id", "Name", "SignalType", "System", "SystemName" (default the
//                  site's), "StatusList": ["area:enabled", ...],
//                  "ExtraInfo": [ {"ExtraRawKey", "ExtraValue"}, ... ] (added to the readings
//                  every address of its kind has) }
//       run: { "SignalType", "count": n, "Name": "Rökdetektor", "rooms": ["Kök", ...],
//              "System", "SystemName" }: n generated addresses of that kind (see fleet.h),
//              after the site's listed ones.
//   Address ids are unique over all sites; a SignalType must be one the stand-in knows.
//
// Passwords exist only here, never in code.
struct Seed
{
    std::vector<Account> accounts;
    // Every customer's sites with their addresses, without history and time stamps yet.
    std::vector<Site> sites;
};

// Reads and checks a seed file; on failure returns false with a readable reason.
bool loadSeed(const QString &path, Seed *seed, QString *error);

} // namespace standin
