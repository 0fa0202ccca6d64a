#pragma once

#include "model/site.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The handler's sites: owned records in the order they were first added, with an index from
// the id text to the first record of that id, so a lookup answers exactly what a walk of the
// list in order would, without the walk.
class SiteList
{
public:
    using Storage = std::vector<std::unique_ptr<OrvaneSiteClass>>;

    // Appends and takes ownership. A record whose id is already held stays reachable by
    // position only; lookups keep finding the first one.
    OrvaneSiteClass *push_back(std::unique_ptr<OrvaneSiteClass> site);
    // The first site whose SiteID equals the text, or null.
    OrvaneSiteClass *find(const QString &siteId) const;
    // Destroys every site the predicate holds for, keeping the order of the others.
    void removeIf(const std::function<bool(const OrvaneSiteClass &)> &predicate);
    void clear();

    Storage::const_iterator begin() const { return m_sites.cbegin(); }
    Storage::const_iterator end() const { return m_sites.cend(); }
    qsizetype size() const { return qsizetype(m_sites.size()); }
    bool empty() const { return m_sites.empty(); }
    OrvaneSiteClass *at(qsizetype index) const { return m_sites.at(size_t(index)).get(); }

private:
    void reindex();

    Storage m_sites;
    QHash<QString, OrvaneSiteClass *> m_byId;
};
