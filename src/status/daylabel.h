#pragma once

// Time stamps of the lists ("yyyy-mm-dd hh:nn:ss") as a day label and a time.

#include <QHash>
#include <QLocale>
#include <QString>

// "Today", "Yesterday", or the weekday, day and short month in the current language
// ("Monday 14 Dec"); a text that is not a date comes back unchanged.
QString FormatDayLabel(const QString &date);

// The date of a stamp: its first 10 characters (a shorter stamp is its own date).
QString StampDate(const QString &stamp);
// The "hh:nn" of a stamp; empty for a stamp of 10 characters or fewer.
QString StampTime(const QString &stamp);
// The day label of the stamp's date, a blank and its "hh:nn".
QString StampLabel(const QString &stamp);

// The day labels of one list rebuild. The clock, the language and the texts of today and
// yesterday are read once, and each date is formatted once: a list of thousands of addresses
// holds only a few dates.
class DayLabels
{
public:
    DayLabels();
    // As FormatDayLabel and StampLabel.
    QString day(const QString &date);
    QString stamp(const QString &stamp);
    // Today's date as "yyyy-mm-dd".
    const QString &today() const { return m_today; }

private:
    QString m_today;
    QString m_yesterday;
    QLocale m_locale;
    QHash<QString, QString> m_labels;
};
