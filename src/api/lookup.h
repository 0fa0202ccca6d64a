#pragma once

// The lookups and adders through which every part of the client reaches sites and addresses.
// Site ids are integers compared by their decimal text; address ids and names are texts
// compared exactly.

#include <QString>

#include <span>

class Address;
class Handler;
class Site;

// The first site whose SiteID is the decimal text of the id, or null.
Site *FindSite(const Handler &h, qint32 siteId);
// As FindSite; when none, a new site with that id is appended and returned.
Site *FindOrAddSite(Handler &h, qint32 siteId);
// Marks every visible site; a site list answer clears the mark of each site it names.
void MarkOwnSitesForRemoval(Handler &h);
// Destroys every site still marked, keeping the order of the others.
void RemoveMarkedSites(Handler &h);

Address *FindOrAddAddress(Handler &h, const QString &addressId);
// The first address, in the order addresses were first seen, whose id or name equals the text;
// with a site id other than 0 only an address listed in that site's AddressList (exactly)
// counts, and none when no such site exists.
Address *FindAddress(const Handler &h, const QString &idOrName, qint32 siteId);
// For each entry of the site's AddressList, in its order, the address FindAddress(h, entry, 0)
// finds, or null. Kept with the site and worked out again only for what changed since: the
// list itself, a rename, or new records for entries that found none. The answer stays valid
// until the site's list or the addresses change.
std::span<Address *const> SiteAddresses(const Handler &h, const Site &site);
// The areas among the site's addresses: how many, and the first in AddressList order.
int CountSiteAreas(const Handler &h, const Site &site);
Address *FirstSiteArea(const Handler &h, const Site &site);
