#include "api/lookup.h"

#include "api/handler.h"
#include "model/address.h"
#include "model/addressstore.h"
#include "model/site.h"

#include <memory>

Site *FindSite(const Handler &h, qint32 siteId)
{
    return h.sites().find(QString::number(siteId));
}

Site *FindOrAddSite(Handler &h, qint32 siteId)
{
    if (Site *const site = FindSite(h, siteId))
        return site;
    return h.sites().push_back(std::make_unique<Site>(siteId));
}

void MarkOwnSitesForRemoval(Handler &h)
{
    for (const auto &site : h.sites()) {
        if (site->Visible == 1)
            site->PendingRemoval = 1;
    }
}

void RemoveMarkedSites(Handler &h)
{
    h.sites().removeIf([](const Site &site) { return site.PendingRemoval == 1; });
}

Address *FindOrAddAddress(Handler &h, const QString &addressId)
{
    return h.addresses().findOrAdd(addressId);
}

namespace {

// A site's AddressList ignores letter case; the lookups want the exact id.
bool listsExactly(const Site &site, const QString &addressId)
{
    const qsizetype position = site.AddressList.indexOf(addressId);
    return position >= 0 && site.AddressList.at(position) == addressId;
}

} // namespace

Address *FindAddress(const Handler &h, const QString &idOrName, qint32 siteId)
{
    if (siteId == 0)
        return h.addresses().firstMatching(idOrName, [](const Address &) { return true; });
    const Site *const site = FindSite(h, siteId);
    if (!site)
        return nullptr;
    return h.addresses().firstMatching(
        idOrName, [site](const Address &address) { return listsExactly(*site, address.Id); });
}

std::span<Address *const> SiteAddresses(const Handler &h, const Site &site)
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
                Address *&record = kept.records[size_t(i)];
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
        Address *const record = FindAddress(h, id, 0);
        if (!record)
            ++kept.unresolved;
        kept.records.push_back(record);
    }
    kept.ids = ids;
    kept.renameStamp = store.renameStamp();
    kept.storeSize = store.size();
    return kept.records;
}

int CountSiteAreas(const Handler &h, const Site &site)
{
    int count = 0;
    for (const Address *const address : SiteAddresses(h, site)) {
        if (address && address->SignalType == QLatin1String("area"))
            ++count;
    }
    return count;
}

Address *FirstSiteArea(const Handler &h, const Site &site)
{
    for (Address *const address : SiteAddresses(h, site)) {
        if (address && address->SignalType == QLatin1String("area"))
            return address;
    }
    return nullptr;
}
