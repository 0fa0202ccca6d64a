#pragma once

#include "model/site.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The handler's sites: owned records in the order they were first added, with an index from
// the id text to the first record of that id, so a lookup answers exactly what a walk of the
// list in order would, without the walk. The answer handlers tell what they changed through its
// signals; the screens connect and rebuild what they show.
class SiteList : public QObject
{
    Q_OBJECT

public:
    using Storage = std::vector<std::unique_ptr<Site>>;

    // Appends and takes ownership. A record whose id is already held stays reachable by
    // position only; lookups keep finding the first one.
    Site *push_back(std::unique_ptr<Site> site);
    // The first site whose SiteID equals the text, or null.
    Site *find(const QString &siteId) const;
    // Destroys every site the predicate holds for, keeping the order of the others.
    void removeIf(const std::function<bool(const Site &)> &predicate);
    void clear();

    Storage::const_iterator begin() const { return m_sites.cbegin(); }
    Storage::const_iterator end() const { return m_sites.cend(); }
    qsizetype size() const { return qsizetype(m_sites.size()); }
    bool empty() const { return m_sites.empty(); }
    Site *at(qsizetype index) const { return m_sites.at(size_t(index)).get(); }

signals:
    // A site list was taken: the user's own sites (own), or every site of the customer.
    void listed(bool own);
    // An answer about a site's addresses was taken; `addressIds` are the addresses it brought,
    // in its order. The site may be gone by then.
    void addressesChanged(int siteId, const QStringList &addressIds);
    // The event log held for a site changed.
    void logChanged(int siteId);
    // The service took a change of a site's name, description or location (the site may be
    // gone by then), saved a new site, or deleted one.
    void detailsChanged(int siteId);
    void created(int siteId);
    void deleted(int siteId);
    // A list of a site's alarm actions or receivers was taken.
    void rulesChanged(int siteId);
    // A receiver was linked to an action of the selected site; the service confirmed an action
    // (a new one or a change), which what shows the rules then shows.
    void actionChanged(const QString &actionId);
    void actionSaved(const QString &actionId);

private:
    void reindex();

    Storage m_sites;
    QHash<QString, Site *> m_byId;
};
