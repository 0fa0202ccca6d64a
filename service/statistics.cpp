#include "statistics.h"

#include "sitedata.h"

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

std::optional<QDateTime> parseStatsDate(const QString &text)
{
    static const char *const dateForms[] = {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy",
                                            "M/d/yyyy",   "M/d/yy",     "dd.MM.yy"};
    static const char *const timeForms[] = {"H:mm:ss", "H:mm"};

    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();

    QDate date;
    for (const char *form : dateForms) {
        date = QDate::fromString(datePart, QLatin1String(form));
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        return std::nullopt;
    // Two-digit years are of this century.
    if (date.year() < 1970)
        date = date.addYears(100);

    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        time = QTime();
        for (const char *form : timeForms) {
            time = QTime::fromString(timePart, QLatin1String(form));
            if (time.isValid())
                break;
        }
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

} // namespace standin
