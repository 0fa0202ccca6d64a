#include "statistics.h"

#include "sitedata.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace standin {

namespace {

constexpr qint64 kHourMs = 3600 * 1000;
// A longer period gets its points further apart rather than more of them.
constexpr qint64 kMostPoints = 2000;

double oneDecimal(double value)
{
    return std::round(value * 10.0) / 10.0;
}

// A small, repeatable wobble in [-1, 1] for one hour of one address.
double wobble(quint64 address, qint64 hour)
{
    return double(scramble(address ^ quint64(hour) * 0x9e3779b97f4a7c15ULL) % 2001) / 1000.0 - 1.0;
}

// The daily swing: lowest early in the morning, highest in the afternoon.
double daily(qint64 hour)
{
    return std::sin(2.0 * std::numbers::pi * double((hour + 15) % 24) / 24.0);
}

double valueAt(const QString &type, quint64 address, qint64 hour)
{
    const double w = wobble(address, hour);
    if (type == u"extra_raw_temp")
        return oneDecimal(19.5 + double(address % 30) / 10.0 + 1.5 * daily(hour) + 0.3 * w);
    if (type == u"extra_raw_humid")
        return oneDecimal(38.0 + double(address % 15) - 6.0 * daily(hour) + 2.0 * w);
    if (type == u"extra_raw_battery")
        return double(100 - ((hour + qint64(address % 1000)) / 72) % 60);
    if (type == u"extra_raw_rssi")
        return double(-55 - qint64(address % 25) + qint64(std::lround(3.0 * w)));
    if (type == u"extra_raw_power")
        return oneDecimal(13.5 + 0.2 * daily(hour) + 0.1 * w);
    if (type == u"extra_raw_resends")
        return w < 0.5 ? 0.0 : double(std::lround((w - 0.5) * 6.0));
    return 0.0;
}

const QStringList &statTypes()
{
    static const QStringList types = {
        QStringLiteral("extra_raw_temp"),    QStringLiteral("extra_raw_humid"),
        QStringLiteral("extra_raw_battery"), QStringLiteral("extra_raw_rssi"),
        QStringLiteral("extra_raw_power"),   QStringLiteral("extra_raw_resends"),
    };
    return types;
}

enum class FieldOrder { YearMonthDay, DayMonthYear, MonthDayYear };

// One short date form: a pattern of three captured fields and the order they come in. The
// month of "d MMM yyyy" is a name; every other field is digits.
struct DateForm
{
    const char *pattern;
    FieldOrder order;
};

constexpr DateForm kDateForms[] = {
    {"([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})", FieldOrder::YearMonthDay},              // yyyy-MM-dd
    {"([0-9]{1,2}) ([A-Za-z]{3}) ([0-9]{4})", FieldOrder::DayMonthYear},             // d MMM yyyy
    {"([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})", FieldOrder::DayMonthYear},              // dd/MM/yyyy
    {"([0-9]{1,2})/([0-9]{1,2})/([0-9]{2})", FieldOrder::MonthDayYear},              // M/d/yy
    {"([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4}|[0-9]{2})", FieldOrder::DayMonthYear}, // dd.MM.yy(yy)
};

enum class DateForms { All, IsoOnly };

// The patterns compiled once; optimised inside the initialiser, so that the server threads
// only ever read them.
const std::vector<QRegularExpression> &datePatterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> list;
        for (const DateForm &form : kDateForms) {
            list.emplace_back(QRegularExpression::anchoredPattern(QLatin1String(form.pattern)));
            list.back().optimize();
        }
        return list;
    }();
    return patterns;
}

// 1 to 12 for an English short month name ("Jun", in any case), as the C locale writes it;
// 0 for anything else.
int monthOfName(const QString &name)
{
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(QLocale::c().monthName(month, QLocale::ShortFormat),
                         Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

// A year as written: two digits are of this century.
int fullYear(const QString &digits)
{
    return digits.size() == 2 ? 2000 + digits.toInt() : digits.toInt();
}

std::optional<QDate> readDate(const QString &text, DateForms forms)
{
    const std::vector<QRegularExpression> &patterns = datePatterns();
    const size_t count = forms == DateForms::IsoOnly ? 1 : patterns.size();
    for (size_t i = 0; i < count; ++i) {
        const QRegularExpressionMatch match = patterns[i].match(text);
        if (!match.hasMatch())
            continue;
        const QString first = match.captured(1);
        const QString second = match.captured(2);
        const QString third = match.captured(3);
        const int middle = second.front().isDigit() ? second.toInt() : monthOfName(second);
        QDate date;
        switch (kDateForms[i].order) {
        case FieldOrder::YearMonthDay:
            date = QDate(first.toInt(), middle, third.toInt());
            break;
        case FieldOrder::DayMonthYear:
            date = QDate(fullYear(third), middle, first.toInt());
            break;
        case FieldOrder::MonthDayYear:
            date = QDate(fullYear(third), first.toInt(), middle);
            break;
        }
        // The forms do not overlap: a text that matches one and is no day is no date.
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    return std::nullopt;
}

// "H:mm:ss" or "H:mm".
std::optional<QTime> readTime(const QString &text)
{
    static const QRegularExpression pattern = [] {
        QRegularExpression expression(QRegularExpression::anchoredPattern(
            QStringLiteral("([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?")));
        expression.optimize();
        return expression;
    }();
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace

bool isKnownStatType(const QString &type)
{
    return statTypes().contains(type);
}

std::vector<StatPoint> statSeries(const QString &addressId, const QString &type,
                                  const QDateTime &from, const QDateTime &to)
{
    std::vector<StatPoint> points;
    const qint64 first = from.toMSecsSinceEpoch();
    const qint64 last = to.toMSecsSinceEpoch();
    if (last < first || !isKnownStatType(type))
        return points;
    const qint64 hours = (last - first) / kHourMs + 1;
    const qint64 step = kHourMs * ((hours + kMostPoints - 1) / kMostPoints);
    const quint64 address = textHash(addressId);
    // Points on whole steps since 1970, so that overlapping periods share their points.
    qint64 time = first >= 0 ? (first + step - 1) / step * step : first / step * step;
    for (; time <= last; time += step)
        points.emplace_back(time, valueAt(type, address, time / kHourMs));
    return points;
}

QDateTime StatsDate::asStart() const
{
    return QDateTime(day, time.value_or(QTime(0, 0)));
}

QDateTime StatsDate::asEnd() const
{
    return QDateTime(day, time.value_or(QTime(23, 59, 59)));
}

std::optional<StatsDate> parseStatsDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    const auto dated = [](std::optional<QDate> day, std::optional<QTime> time) {
        return day ? std::optional<StatsDate>(StatsDate{*day, time}) : std::nullopt;
    };

    // ISO's date and time joined by "T".
    if (trimmed.size() > 10 && trimmed.at(10) == QLatin1Char('T')) {
        const std::optional<QTime> time = readTime(trimmed.mid(11));
        return time ? dated(readDate(trimmed.left(10), DateForms::IsoOnly), time) : std::nullopt;
    }
    // The time follows the last blank; the C locale's date has blanks of its own, so the text
    // after the last blank is only a time when it reads as one.
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        if (const std::optional<QTime> time = readTime(trimmed.mid(blank + 1)))
            return dated(readDate(trimmed.left(blank).trimmed(), DateForms::All), time);
    }
    return dated(readDate(trimmed, DateForms::All), std::nullopt);
}

QString statsDateForms()
{
    return QStringLiteral(
        "a day as yyyy-MM-dd, d MMM yyyy (English month name), dd/MM/yyyy (day first), "
        "M/d/yy (month first), dd.MM.yyyy or dd.MM.yy, optionally followed by a blank and "
        "H:mm:ss or H:mm; or yyyy-MM-ddTHH:mm:ss");
}

} // namespace standin
