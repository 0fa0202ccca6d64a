#pragma once

// The lookups and adders through which every part of the client reaches sites and addresses.
// Site ids are integers compared by their decimal text; address ids and names are texts
// compared exactly.

#include <QString>

#include <span>

class OrvaneAddressClass;
class OrvaneHandlerClass;
class OrvaneSiteClass;

// The first site whose SiteID is the decimal text of the id, or null.
OrvaneSiteClass *FindSite(const OrvaneHandlerClass &h, qint32 siteId);
// As FindSite; when none, a new site with that id is appended and returned.
OrvaneSiteClass *FindOrAddSite(OrvaneHandlerClass &h, qint32 siteId);
// Marks every visible site; a site list answer clears the mark of each site it names.
void MarkOwnSitesForRemoval(OrvaneHandlerClass &h);
// Destroys every site still marked, keeping the order of the others.
void RemoveMarkedSites(OrvaneHandlerClass &h);

OrvaneAddressClass *FindOrAddAddress(OrvaneHandlerClass &h, const QString &addressId);
// The first address, in the order addresses were first seen, whose id or name equals the text;
// with a site id other than 0 only an address listed in that site's AddressList (exactly)
// counts, and none when no such site exists.
OrvaneAddressClass *FindAddress(const OrvaneHandlerClass &h, const QString &idOrName,
                                qint32 siteId);
// For each entry of the site's AddressList, in its order, the address FindAddress(h, entry, 0)
// finds, or null. Kept with the site and worked out again only for what changed since: the
// list itself, a rename, or new records for entries that found none. The answer stays valid
// until the site's list or the addresses change.
std::span<OrvaneAddressClass *const> SiteAddresses(const OrvaneHandlerClass &h,
                                                   const OrvaneSiteClass &site);
// The areas among the site's addresses: how many, and the first in AddressList order.
int CountSiteAreas(const OrvaneHandlerClass &h, const OrvaneSiteClass &site);
OrvaneAddressClass *FirstSiteArea(const OrvaneHandlerClass &h, const OrvaneSiteClass &site);
