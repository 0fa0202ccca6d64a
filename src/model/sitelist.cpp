#include "model/sitelist.h"

#include <algorithm>

Site *SiteList::push_back(std::unique_ptr<Site> site)
{
    Site *const added = site.get();
    m_sites.push_back(std::move(site));
    if (!m_byId.contains(added->SiteID))
        m_byId.insert(added->SiteID, added);
    return added;
}

Site *SiteList::find(const QString &siteId) const
{
    return m_byId.value(siteId, nullptr);
}

void SiteList::removeIf(const std::function<bool(const Site &)> &predicate)
{
    const auto first = std::remove_if(m_sites.begin(), m_sites.end(),
                                      [&](const auto &site) { return predicate(*site); });
    if (first == m_sites.end())
        return;
    m_sites.erase(first, m_sites.end());
    reindex();
}

void SiteList::clear()
{
    m_sites.clear();
    m_byId.clear();
}

void SiteList::reindex()
{
    m_byId.clear();
    for (const auto &site : m_sites) {
        if (!m_byId.contains(site->SiteID))
            m_byId.insert(site->SiteID, site.get());
    }
}
