#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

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

// A date of a statistics question, in local time. The client writes the day in the operator's
// short date form and adds " 00:00:00" to the first day and " 23:59:59" to the last, so every
// short form Qt writes for the locales in use is read:
//   yyyy-MM-dd   2017-06-21   ISO, Swedish
//   d MMM yyyy   21 Jun 2017  the C locale (English month names)
//   dd/MM/yyyy   21/06/2017   British: with a four-digit year, a slash date is day first
//   M/d/yy       6/21/17      American: with a two-digit year, month first
//   dd.MM.yyyy   21.06.2017   German, also dd.MM.yy
// Leading zeros may be left off. Two-digit years are of this century. The day may be followed
// by a blank and "H:mm:ss" or "H:mm", or be ISO's "yyyy-MM-ddTHH:mm:ss".
struct StatsDate
{
    QDate day;
    std::optional<QTime> time; // none when the text gave the day alone

    // The moment meant as the start of a period: a day alone starts at its first second.
    QDateTime asStart() const;
    // The moment meant as the end of a period: a day alone ends at its last second.
    QDateTime asEnd() const;
};

std::optional<StatsDate> parseStatsDate(const QString &text);

// The forms parseStatsDate() reads, in words, for the answer that refuses a date.
QString statsDateForms();

} // namespace standin
