#include "ui/sitedrawer.h"

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "core/debuglog.h"
#include "model/site.h"
#include "status/vocabulary.h"
#include "ui/screencontroller.h"

SiteDrawer::SiteDrawer(Handler &handler, QObject *parent)
    : QObject(parent)
    , h(handler)
{
    // An answer about a site's addresses may change what the open drawer says of it; queued,
    // so the rows are built once the answer was handled.
    connect(
        &handler, &Handler::exchangeEnded, this,
        [this](bool answered, const QString &, int command) {
            if (answered && command == CMD_GET_SITE_ADDRESSES && m_open)
                printSiteRows();
        },
        Qt::QueuedConnection);
}

void SiteDrawer::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    if (open)
        printSiteRows();
}

void SiteDrawer::printSiteRows()
{
    {
        const ListUpdate update(m_rows);
        m_rows.clear();
        DebugLog(QStringLiteral("Print sites. Count: ") + QString::number(h.sites().size()));
        int added = 0;
        for (const auto &site : h.sites()) {
            if (site->Visible != 1)
                continue;
            const qint32 id = site->SiteID.toInt();
            const SiteCounts counts = SiteStatusCounts(h, id);
            DebugLog(site->Name + QStringLiteral(". Alarms: ") + counts.Alarms +
                     QStringLiteral(". Faults: ") + counts.Faults);
            const int alarms = counts.Alarms.toInt();
            const int faults = counts.Faults.toInt();
            SiteDrawerRow row;
            row.siteId = id;
            row.name = site->Name;
            row.countsKnown = site->AddressesAnswered;
            row.alarms = alarms;
            row.faults = faults;
            if (!site->AddressesAnswered) {
                // Nothing is known of the site yet: no "OK", no picture.
                row.summary = ScreenController::langText("LANG_GETTING_LIST");
            } else {
                row.summary =
                    alarms == 0 && faults == 0
                        ? QStringLiteral("OK")
                        : counts.Alarms +
                              ScreenController::langText(alarms == 1 ? "LANG_SITE_ONE_ALARM"
                                                                     : "LANG_SITE_ALARM_COUNT") +
                              counts.Faults +
                              ScreenController::langText(faults == 1 ? "LANG_SITE_ONE_FAULT"
                                                                     : "LANG_SITE_FAULT_COUNT");
            }
            m_rows.append(std::move(row));
            ++added;
        }
        m_caption = ScreenController::langText("LANG_SITE_CAPTION") + QStringLiteral(" (") +
                    QString::number(added) + u')';
    }
    emit captionChanged();
}

void SiteDrawer::chooseSite(int siteId)
{
    // Of two sites with one name each row chooses its own, by its id.
    const SiteDrawerRow *row = m_rows.rowOfSite(siteId);
    if (!row)
        return;
    const QString name = row->name;
    h.selection().setShownSiteName(name);
    emit closeRequested();
    DebugLog(QStringLiteral("Show site: ") + name);
    h.logPaging().setStatusLogsRequested(0);
    const Site *site = FindSite(h, siteId);
    const bool otherSite = site && siteId != h.selection().siteId();
    if (otherSite) {
        h.polls().pollSitesIn(0);
        h.selection().setSiteId(siteId);
        h.selection().setSiteName(site->Name);
        SaveSettings(h);
    }
    emit siteChosen(otherSite);
}
