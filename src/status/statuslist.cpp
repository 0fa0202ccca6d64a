#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/site.h"
#include "status/daylabel.h"
#include "status/listrowmodel.h"
#include "status/lists.h"
#include "status/rowbuild.h"
#include "status/vocabulary.h"

namespace {

constexpr int kTodaysEventsShown = 5;

// "1 alarm", "2 alarms": the singular key for a count of one, the plural one otherwise.
ListRow countRow(const QString &count, const char *pluralKey, const char *singularKey, int tag,
                 int picture)
{
    const char *key = count == QLatin1String("1") ? singularKey : pluralKey;
    ListRow r = itemRow(count + OrvaneTranslateText(QLatin1String(key)), 30, tag);
    r.textStyle.X = 12;
    r.textStyle.FontSize = 14;
    setAdrPicture(r, picture);
    r.pictureWidth = 12;
    return r;
}

void appendCounts(Handler &h, ListRowModel &list, const Site &site)
{
    // Nothing is known of the site's state before its addresses came: neither counts nor
    // "everything normal".
    if (!site.AddressesAnswered) {
        list.append(loadingListRow(50));
        return;
    }
    const SiteCounts c = SiteStatusCounts(h, h.selection().siteId());
    const QString zero = QStringLiteral("0");
    if (c.Alarms == zero && c.Faults == zero && c.Isolations == zero) {
        ListRow r =
            headerRow(OrvaneTranslateText(QStringLiteral("LANG_EVERYTHING_NORMAL")), 50, 99);
        setAdrPicture(r, AdrImage::EverythingNormal);
        r.pictureX = 115;
        r.pictureVisible = true;
        list.append(std::move(r));
        return;
    }
    list.append(headerRow(OrvaneTranslateText(QStringLiteral("LANG_STATUS")), 40));
    list.append(countRow(c.Alarms, "LANG_ALARMS", "LANG_ALARM", 2, AdrImage::BarRed));
    list.append(countRow(c.Faults, "LANG_FAULTS", "LANG_FAULT", 3, AdrImage::BarYellow));
    list.append(countRow(c.Isolations, "LANG_ISOLATIONS", "LANG_ISOLATION", 4, AdrImage::BarGrey));
}

// The site's area when it has exactly one; the walk ends at the second.
const Address *onlyArea(const Handler &h, const Site &site)
{
    const Address *first = nullptr;
    for (const Address *a : SiteAddresses(h, site)) {
        if (!a || a->SignalType != QLatin1String("area"))
            continue;
        if (first)
            return nullptr;
        first = a;
    }
    return first;
}

void appendSingleArea(Handler &h, ListRowModel &list, const Site &site)
{
    const Address *area = onlyArea(h, site);
    if (!area)
        return;
    list.append(itemRow(QString(), 30));
    list.append(headerRow(area->Name, 40));
    ListRow r = itemRow(ParseStatusList(*area), 30, 5);
    r.detail = StampLabel(area->LastTimestamp);
    setAdrPicture(r, AreaStatePicture(GetAreaState(*area)));
    r.textStyle.X = 40;
    r.textStyle.FontSize = 14;
    r.textStyle.Width = list.layoutWidth() - 200;
    r.detailStyle.FontSize = 12;
    r.detailStyle.Colour = StatusColour::Secondary;
    list.append(std::move(r));
}

// One of today's log lines as a row of the status summary.
ListRow eventRow(const QStringList &f, int screenWidth)
{
    ListRow r = itemRow(QString(), 30, 6);
    if (f.size() > 5)
        r.text = f.at(2) + QLatin1String(" | ") + OrvaneTranslateCode(f.at(5));
    r.textStyle.FontSize = 14;
    r.textStyle.Width = screenWidth / 2;
    r.textStyle.Cut = true;
    if (f.size() > 1) {
        r.detail = StampTime(f.at(0));
        if (f.size() > 4 && f.at(4).size() > 1)
            r.detail = f.at(4) + QLatin1String(" - ") + r.detail;
        r.detailStyle.FontSize = 12;
        r.detailStyle.Colour = StatusColour::Secondary;
    }
    return r;
}

void appendTodaysEvents(Handler &h, ListRowModel &list, const Site &site)
{
    list.append(itemRow(QString(), 30));
    ListRow events = headerRow(OrvaneTranslateText(QStringLiteral("LANG_TODAYS_EVENTS")), 40);
    events.textStyle.FontSize = 14;
    list.append(std::move(events));

    if (site.LogList.isEmpty() && h.logPaging().statusLogsRequested() == 0) {
        h.logPaging().setStatusLogsRequested(1);
        GetSiteLogs(h, h.selection().siteId(), 0, 20);
    }

    const QString today = DayLabels().today();
    const int width = list.layoutWidth();
    int taken = 0;
    for (const QString &line : site.LogList) {
        const QStringList f = SplitFields(line, u';');
        if (f.isEmpty() || StampDate(f.at(0)) != today)
            continue;
        if (++taken > kTodaysEventsShown)
            break;
        list.append(eventRow(f, width));
    }
    // With no line taken, the events header is still the last row.
    if (taken == 0)
        list.lastRow().text = OrvaneTranslateText(QStringLiteral("LANG_NO_ACTIVITY"));
}

} // namespace

void PrintStatusList(Handler &h, ListRowModel &list)
{
    DebugLog(QStringLiteral("PrintStatusList()"));
    const ListUpdate update(list);
    list.clear();
    const Site *site = FindSite(h, h.selection().siteId());
    if (!site)
        return;

    ListRow title = headerRow(site->Name, 50);
    title.textStyle.FontSize = 18;
    list.append(std::move(title));
    ListRow about = itemRow(site->Description, 40, 1);
    about.detail = site->Location;
    about.textStyle.FontSize = 18;
    about.detailStyle.FontSize = 18;
    list.append(std::move(about));
    list.append(itemRow(QString(), 30));

    appendCounts(h, list, *site);
    appendSingleArea(h, list, *site);
    appendTodaysEvents(h, list, *site);
    DebugLog(QStringLiteral("PrintStatusList() End"));
}
