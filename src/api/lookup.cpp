#include "api/lookup.h"

#include "api/handler.h"
#include "model/address.h"
#include "model/addressstore.h"
#include "model/site.h"

#include <memory>

OrvaneSiteClass *FindSite(const OrvaneHandlerClass &h, qint32 siteId)
{
    return h.sites().find(QString::number(siteId));
}

OrvaneSiteClass *FindOrAddSite(OrvaneHandlerClass &h, qint32 siteId)
{
    if (OrvaneSiteClass *const site = FindSite(h, siteId))
        return site;
    return h.sites().push_back(std::make_unique<OrvaneSiteClass>(siteId));
}

void MarkOwnSitesForRemoval(OrvaneHandlerClass &h)
{
    for (const auto &site : h.sites()) {
        if (site->Visible == 1)
            site->PendingRemoval = 1;
    }
}

void RemoveMarkedSites(OrvaneHandlerClass &h)
{
    h.sites().removeIf([](const OrvaneSiteClass &site) { return site.PendingRemoval == 1; });
}

OrvaneAddressClass *FindOrAddAddress(OrvaneHandlerClass &h, const QString &addressId)
{
    return h.addresses().findOrAdd(addressId);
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
        return h.addresses().firstMatching(idOrName,
                                           [](const OrvaneAddressClass &) { return true; });
    const OrvaneSiteClass *const site = FindSite(h, siteId);
    if (!site)
        return nullptr;
    return h.addresses().firstMatching(idOrName, [site](const OrvaneAddressClass &address) {
        return listsExactly(*site, address.Address);
    });
}

std::span<OrvaneAddressClass *const> SiteAddresses(const OrvaneHandlerClass &h,
                                                   const OrvaneSiteClass &site)
{
    SiteAddressRecords &kept = site.ResolvedAddresses;
    const QStringList &ids = site.AddressList.items();
    const AddressStore &store = h.addresses();
    // The data of a list that has not changed since is still shared: one comparison. A list
    // given again with the same ids is compared in full once, then shared as well.
    const bool sameList = kept.ids == ids;
    if (sameList)
        kept.ids = ids;
    if (sameList && kept.renameStamp == store.renameStamp() && kept.storeSize == store.size())
        return kept.records;

    if (sameList && kept.renameStamp == store.renameStamp() && kept.storeSize >= 0 &&
        kept.storeSize < store.size()) {
        // Only records were added, each behind every record already found: an entry keeps its
        // record, and one that found none may find a new one.
        if (kept.unresolved > 0) {
            kept.unresolved = 0;
            for (qsizetype i = 0; i < ids.size(); ++i) {
                OrvaneAddressClass *&record = kept.records[size_t(i)];
                if (!record)
                    record = FindAddress(h, ids.at(i), 0);
                if (!record)
                    ++kept.unresolved;
            }
        }
        kept.storeSize = store.size();
        return kept.records;
    }

    // Marked out of date first: an exception below leaves nothing that looks current.
    kept.storeSize = -1;
    kept.records.clear();
    kept.records.reserve(size_t(ids.size()));
    kept.unresolved = 0;
    for (const QString &id : ids) {
        OrvaneAddressClass *const record = FindAddress(h, id, 0);
        if (!record)
            ++kept.unresolved;
        kept.records.push_back(record);
    }
    kept.ids = ids;
    kept.renameStamp = store.renameStamp();
    kept.storeSize = store.size();
    return kept.records;
}

int CountSiteAreas(const OrvaneHandlerClass &h, const OrvaneSiteClass &site)
{
    int count = 0;
    for (const OrvaneAddressClass *const address : SiteAddresses(h, site)) {
        if (address && address->SignalType == QLatin1String("area"))
            ++count;
    }
    return count;
}

OrvaneAddressClass *FirstSiteArea(const OrvaneHandlerClass &h, const OrvaneSiteClass &site)
{
    for (OrvaneAddressClass *const address : SiteAddresses(h, site)) {
        if (address && address->SignalType == QLatin1String("area"))
            return address;
    }
    return nullptr;
}
