#pragma once

// What the address import and removal have under way, and what their answers tell the screens.
// A removal waits, once sent, for fresh data about its site (the site's own answer, or the
// customer's site list naming it) before the site's addresses are listed again, so that the
// removed addresses leave the list.

#include <QObject>
#include <QString>

class AddressEdits : public QObject
{
    Q_OBJECT

public:
    // The site a removal was sent for while its fresh data is awaited; 0 while none is.
    int removalAwaitingSite() const { return m_removalSite; }
    void awaitRemoval(int siteId) { m_removalSite = siteId; }
    // The removal's wait is over: fresh data about its site came (refreshed), or the removal did
    // not happen. Nothing is told when nothing was awaited.
    void endRemovalWait(bool refreshed)
    {
        const int site = m_removalSite;
        if (site == 0)
            return;
        m_removalSite = 0;
        emit removalWaitEnded(site, refreshed);
    }
    // Forgets a wait without telling (the removal screen opened afresh).
    void forgetRemovalWait() { m_removalSite = 0; }

signals:
    void removalWaitEnded(int siteId, bool refreshed);
    // The service answered a removal from the site, or an import: how many addresses went or
    // came and how many failed (the answer's texts as they came).
    void removalAnswered(int siteId, const QString &removed, const QString &failed);
    void importAnswered(const QString &imported, const QString &failed);

private:
    int m_removalSite = 0;
};
