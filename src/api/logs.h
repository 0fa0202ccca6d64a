#pragma once

// A site's event log, read page by page, and an address's statistics, read as series of time
// and value points for the chart.

#include <QString>

class JsonValue;
class Handler;
class Site;
class ResponseContext;

// The lines of one page that the log tab, its pull-to-refresh and "more" ask for.
inline constexpr int LogPageSize = 50;

// The path of a log page, relative to the service's API prefix.
QString SiteLogsPath(int siteId, int offset, int count);
// With count 0 the service chooses the page size.
void GetSiteLogs(Handler &h, int siteId, int offset, int count);
// from and to are "date 00:00:00" and "date 23:59:59" texts.
void GetAddressStats(Handler &h, int siteId, const QString &addressId, const QString &type,
                     const QString &from, const QString &to);

// Asks for the first page of a site's log again, to put what happened since in front of the
// lines held; the pages read before stay. Asks nothing while such a request, or a first page
// that replaces the log anyway, is waiting for its answer.
void RefreshSiteLogs(Handler &h, Site &site);

// Whether a log request is still waiting for its answer.
bool LogAnswerAwaited(const Handler &h);

// A log request ended without an answer to handle (a failure, an empty body): its offset is
// dropped so the next answer is handled with its own.
void ForgetAskedLogOffset(Handler &h);
// The queue was emptied: no log answer is awaited any more.
void ForgetAllAskedLogOffsets(Handler &h);

// One event object as a log line: eight fields joined by ";", a missing key an empty field.
QString LogLineFromJson(const JsonValue &event);

// Adds one series' points to the chart, creating the series when no series of that address,
// statistic type and name is drawn yet.
void PrintStatsJson(Handler &h, const QString &seriesName, const QString &type,
                    const QString &addressType, const JsonValue &points);

void HandleSiteLogsResponse(Handler &h, const ResponseContext &response);
void HandleAddressStatsResponse(Handler &h, const ResponseContext &response);
