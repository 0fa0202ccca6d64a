#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace standin {

// Made-up but plausible statistic series: readings once an hour (wider apart for long periods),
// computed from the address, the type and the hour alone, so that the same question always gets
// the same answer and neighbouring hours look like a real sensor's drift.

// The statistic types the stand-in can make up.
bool isKnownStatType(const QString &type);

using StatPoint = std::pair<qint64, double>; // milliseconds since 1970-01-01 UTC, value

// The points of one address's series in [from, to]; empty when to is before from.
std::vector<StatPoint> statSeries(const QString &addressId, const QString &type,
                                  const QDateTime &from, const QDateTime &to);

// A date (and time) of a statistics question, in local time: "yyyy-mm-dd hh:nn:ss" as the client
// writes it, or with the date in another common short form ("2017-06-08", "08.06.2017",
// "6/8/2017", "6/8/17") and the time left off or without seconds.
std::optional<QDateTime> parseStatsDate(const QString &text);

} // namespace standin
