#include "model/lookup.h"

#include "core/handler.h"
#include "model/address.h"
#include "model/site.h"

#include <memory>

OrvaneSiteClass *FindSite(const OrvaneHandlerClass &h, qint32 siteId)
{
    return h.Sites.find(QString::number(siteId));
}

OrvaneSiteClass *FindOrAddSite(OrvaneHandlerClass &h, qint32 siteId)
{
    if (OrvaneSiteClass *const site = FindSite(h, siteId))
        return site;
    return h.Sites.push_back(std::make_unique<OrvaneSiteClass>(siteId));
}

void MarkOwnSitesForRemoval(OrvaneHandlerClass &h)
{
    for (const auto &site : h.Sites) {
        if (site->Visible == 1)
            site->PendingRemoval = 1;
    }
}

void RemoveMarkedSites(OrvaneHandlerClass &h)
{
    h.Sites.removeIf([](const OrvaneSiteClass &site) { return site.PendingRemoval == 1; });
}

OrvaneAddressClass *FindOrAddAddress(OrvaneHandlerClass &h, const QString &addressId)
{
    return h.Addresses.findOrAdd(addressId);
}

namespace {

// A site's AddressList ignores letter case; the lookups want the exact id.
bool listsExactly(const OrvaneSiteClass &site, const QString &addressId)
{
    const qsizetype position = site.AddressList.indexOf(addressId);
    return position >= 0 && site.AddressList.at(position) == addressId;
}

} // namespace

OrvaneAddressClass *FindAddress(const OrvaneHandlerClass &h, const QString &idOrName, qint32 siteId)
{
    if (siteId == 0)
        return h.Addresses.firstMatching(idOrName, [](const OrvaneAddressClass &) { return true; });
    const OrvaneSiteClass *const site = FindSite(h, siteId);
    if (!site)
        return nullptr;
    return h.Addresses.firstMatching(idOrName, [site](const OrvaneAddressClass &address) {
        return listsExactly(*site, address.Address);
    });
}

int CountSiteAreas(const OrvaneHandlerClass &h, const OrvaneSiteClass &site)
{
    int count = 0;
    for (const QString &id : site.AddressList.items()) {
        const OrvaneAddressClass *const address = FindAddress(h, id, 0);
        if (address && address->SignalType == QLatin1String("area"))
            ++count;
    }
    return count;
}

OrvaneAddressClass *FirstSiteArea(const OrvaneHandlerClass &h, const OrvaneSiteClass &site)
{
    for (const QString &id : site.AddressList.items()) {
        OrvaneAddressClass *const address = FindAddress(h, id, 0);
        if (address && address->SignalType == QLatin1String("area"))
            return address;
    }
    return nullptr;
}
