/*
 * Turns time stamps into a day label and a time by cutting the text at fixed positions and
 * comparing dates as text. A DayLabels object fixes today, yesterday and the locale when it is
 * made, so it serves one rebuild; the free functions make a new one for each call.
 */
#include "status/daylabel.h"

#include "api/handler.h"
#include "core/clock.h"
#include "lang/language.h"

#include <QDate>

namespace {

const QString &dateFormat()
{
    static const QString f = QStringLiteral("yyyy-MM-dd");
    return f;
}

} // namespace

DayLabels::DayLabels()
    : m_locale(Language::current() == 0 ? QLocale(QLocale::Swedish, QLocale::Sweden)
                                        : QLocale(QLocale::English, QLocale::UnitedKingdom))
{
    // Both dates come from one clock reading, so midnight cannot fall between them.
    const QDateTime now = Clock::now();
    m_today = now.toString(dateFormat());
    m_yesterday = now.addSecs(qint64{-24} * 60 * 60).toString(dateFormat());
}

QString DayLabels::day(const QString &date)
{
    const auto known = m_labels.constFind(date);
    if (known != m_labels.cend())
        return *known;
    QString label;
    if (date == m_today) {
        label = OrvaneTranslateText(QStringLiteral("LANG_TODAY"));
    } else if (date == m_yesterday) {
        label = OrvaneTranslateText(QStringLiteral("LANG_YESTERDAY"));
    } else {
        const QDate d = QDate::fromString(date, dateFormat());
        // Text that parses as no date is its own label, and is cached like the rest.
        label = d.isValid() ? m_locale.toString(d, QStringLiteral("dddd d MMM")) : date;
    }
    m_labels.insert(date, label);
    return label;
}

QString DayLabels::stamp(const QString &stamp)
{
    return day(StampDate(stamp)) + u' ' + StampTime(stamp);
}

QString FormatDayLabel(const QString &date)
{
    return DayLabels().day(date);
}

QString StampDate(const QString &stamp)
{
    return stamp.left(10);
}

QString StampTime(const QString &stamp)
{
    if (stamp.size() <= 10)
        return {};
    // What follows "yyyy-mm-dd " with the seconds (characters 6 to 8 of "hh:nn:ss") taken out.
    QString time = stamp.mid(11);
    // "13:45:09" loses ":09" and becomes "13:45"; a time of five characters or fewer stays as it
    // is.
    time.remove(5, 3);
    return time;
}

QString StampLabel(const QString &stamp)
{
    return DayLabels().stamp(stamp);
}
