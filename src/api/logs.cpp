#include "api/logs.h"

#include "api/dispatch.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/json.h"
#include "core/text.h"
#include "model/site.h"

#include <QSet>

#include <array>
#include <exception>
#include <utility>

namespace {

// Leaves in `page` the lines of a refreshed first page that the site does not hold yet, in
// the page's order, and gives their number; -1 when the page shares no line with the lines
// held. An empty page shares nothing and takes nothing away: 0.
qsizetype frontLinesOfRefresh(const Site &site, QStringList &page)
{
    if (page.isEmpty())
        return 0;
    const QSet<QString> held(site.LogList.cbegin(), site.LogList.cend());
    const qsizetype before = page.size();
    page.removeIf([&held](const QString &line) { return held.contains(line); });
    if (page.size() == before)
        return -1;
    page.removeDuplicates();
    return page.size();
}

QString withEncodedBlanks(QString text)
{
    return text.replace(u' ', QStringLiteral("%20"));
}

} // namespace

QString SiteLogsPath(int siteId, int offset, int count)
{
    QString path = QStringLiteral("site/") + QString::number(siteId) + QStringLiteral("/logs");
    if (count != 0)
        path += QStringLiteral("?n=") + QString::number(count) + QStringLiteral("&o=") +
                QString::number(offset);
    return path;
}

void GetSiteLogs(Handler &h, int siteId, int offset, int count)
{
    const QString id = QString::number(siteId);
    h.logPaging().asked(offset);
    DebugLog(QStringLiteral("GET SITE LOGS: ") + id + QStringLiteral(". Offset: ") +
             QString::number(offset) + QStringLiteral(". Count: ") + QString::number(count));
    h.AddHttpGet(SiteLogsPath(siteId, offset, count), CMD_GET_SITE_LOGS, siteId);
}

void RefreshSiteLogs(Handler &h, Site &site)
{
    // The flag outlives a request that failed: with no log request left unanswered, none of
    // them is the refresh.
    if (site.LogRefreshAwaited && h.logPaging().answerAwaited())
        return;
    const int id = site.SiteID.toInt();
    if (h.WaitingPaths().contains(SiteLogsPath(id, 0, LogPageSize)))
        return;
    site.LogRefreshAwaited = true;
    GetSiteLogs(h, id, 0, LogPageSize);
}

void GetAddressStats(Handler &h, int siteId, const QString &addressId, const QString &type,
                     const QString &from, const QString &to)
{
    const QString id = QString::number(siteId);
    DebugLog(QStringLiteral("GET ADDRESS STATS: ") + id + QStringLiteral(". Address: ") +
             addressId + QStringLiteral(". Type: ") + type + QStringLiteral(". FromDate: ") + from +
             QStringLiteral(". ToDate: ") + to);
    const QString path = QStringLiteral("site/") + id + QStringLiteral("/stats?type=") + type +
                         QStringLiteral("&address=") + UrlEncodeComponent(addressId) +
                         QStringLiteral("&datefrom=") + withEncodedBlanks(from) +
                         QStringLiteral("&dateto=") + withEncodedBlanks(to);
    h.AddHttpGet(path, CMD_GET_ADDRESS_STATS, siteId);
}

bool LogAnswerAwaited(const Handler &h)
{
    return h.logPaging().answerAwaited();
}

void ForgetAskedLogOffset(Handler &h)
{
    h.logPaging().takeOldest();
    h.logPaging().settle();
}

void ForgetAllAskedLogOffsets(Handler &h)
{
    h.logPaging().forgetAll();
}

QString LogLineFromJson(const JsonValue &event)
{
    static const std::array<const char *, 8> keys{"Timestamp", "Type",     "Address", "Info",
                                                  "User",      "TypeData", "InfoRaw", "AddressRaw"};
    QString line;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            line += u';';
        if (const auto value = event.find(keys[i]))
            line += value->text();
    }
    return line;
}

void HandleSiteLogsResponse(Handler &h, const ResponseContext &response)
{
    // Taken first, whatever the body holds, so the next answer gets its own offset.
    const int asked = h.logPaging().takeOldest();
    h.logPaging().settle();

    const JsonValue &body = response.json();
    if (!body.isObject())
        throw JsonError(QStringLiteral("the log answer is not an object"));
    const int id = response.id();
    // The count is read as every whole number of an answer is: a text that is empty, a
    // boolean or null counts 0, and of a key written twice the first one counts.
    const int returnedCount = GetIntItemFromJson(response.cjsonTree(), "ReturnedLogCount");
    const auto logs = body.find("logs");
    DebugLog(QStringLiteral("Site: ") + QString::number(id) +
             QStringLiteral(". Logs array count: ") + QString::number(logs ? logs->size() : 0));

    Site *const site = FindSite(h, id);
    const bool refresh = asked == 0 && site && std::exchange(site->LogRefreshAwaited, false);
    QStringList page;
    if (refresh && logs) {
        page.reserve(logs->size());
        for (const JsonValue &event : *logs)
            page.append(LogLineFromJson(event));
    }
    const qsizetype added = refresh ? frontLinesOfRefresh(*site, page) : 0;
    // A refresh that meets the lines held keeps them; one that does not (more happened than
    // a page holds) replaces them, as any first page does.
    const bool replace = asked == 0 && site && (!refresh || added < 0);
    // What the lists show from, to tell afterwards whether it changed: a copy shares the lines.
    const QStringList held = site ? site->LogList : QStringList();
    if (replace)
        site->LogList.clear();
    DebugLog(QStringLiteral("LastAskedLogOffset: ") + QString::number(asked) +
             QStringLiteral(". ReturnedLogCount: ") + QString::number(returnedCount));
    if (refresh && !replace)
        h.logPaging().setCurrentOffset(h.logPaging().currentOffset() + int(added));
    else if (asked != LogPaging::NoAnswerAwaited)
        h.logPaging().setCurrentOffset(asked + returnedCount);
    DebugLog(QStringLiteral("CurrentLogOffset: ") + QString::number(h.logPaging().currentOffset()));

    if (!site)
        return;
    if (logs && refresh && !replace) {
        site->LogList = page + site->LogList;
    } else if (logs) {
        for (const JsonValue &event : *logs) {
            const QString line = LogLineFromJson(event);
            if (!site->LogList.contains(line))
                site->LogList.append(line);
        }
    }
    // A first page without "logs" empties the log, which the lists must show as well.
    if (site->LogList != held)
        emit h.sites().logChanged(id);
}

namespace {

StatsPoint readPoint(const JsonValue &point)
{
    const QString millis = point.at(0).text();
    bool ok = false;
    const qint64 seconds = millis.left(millis.size() - 3).toLongLong(&ok);
    if (!ok)
        throw JsonError(QStringLiteral("\"%1\" is not a time").arg(millis));
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    const QString valueText = point.at(1).text();
    const double value = valueText.toDouble(&ok);
    if (!ok)
        throw JsonError(QStringLiteral("\"%1\" is not a number").arg(valueText));
    const QTime time = moment.time();
    return StatsPoint{QDateTime(moment.date(), QTime(time.hour(), time.minute()), Qt::LocalTime),
                      value, seconds};
}

} // namespace

void PrintStatsJson(Handler &h, const QString &seriesName, const QString &type,
                    const QString &addressType, const JsonValue &points)
{
    h.selection().statsSelection().add(addressType);
    const StatsSeriesKey key{addressType, type, seriesName};
    StatsSeries *series = h.chart().find(key);
    if (!series) {
        series = &h.chart().add(key, h.selection().showLabels() == 1);
        DebugLog(QStringLiteral("seriescolor: 0x") +
                 QStringLiteral("%1").arg(series->Color, 8, 16, QLatin1Char('0')).toUpper());
    }
    QVector<StatsPoint> added;
    added.reserve(points.size());
    try {
        for (const JsonValue &point : points) {
            if (point.size() < 2)
                continue;
            added.append(readPoint(point));
        }
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("PrintStatsJson Diagram Error: ") + QString::fromUtf8(e.what()));
    }
    // Points read before a failure stay.
    series->merge(std::move(added));
    h.chart().touch();
}

void HandleAddressStatsResponse(Handler &h, const ResponseContext &response)
{
    const JsonValue &body = response.json();
    const QString name = body["Name"].text();
    const QString addressType = body["AddressType"].text();
    const QString type = body["Type"].text();
    DebugLog(QStringLiteral("Stats. Name: ") + name + QStringLiteral(". AddressType: ") +
             addressType + QStringLiteral(". Type: ") + type);
    for (const JsonValue &series : body["Series"]) {
        if (series.isNull())
            continue;
        const QString seriesName = series["name"].text();
        const JsonValue data = series["data"];
        DebugLog(QStringLiteral("Series Name: ") + seriesName + QStringLiteral(". Count: ") +
                 QString::number(data.size()));
        PrintStatsJson(h, seriesName, type, addressType, data);
    }
    emit h.chart().changed();
}
