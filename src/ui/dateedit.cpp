#include "ui/dateedit.h"

#include "core/clock.h"

#include <QLocale>

DateEdit::DateEdit(QObject *parent)
    : QObject(parent)
    , m_date(Clock::now().date())
{}

void DateEdit::setDate(QDate date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    emit dateChanged();
}

QString DateEdit::text() const
{
    return QLocale().toString(m_date, QLocale::ShortFormat);
}

void DateEdit::pick(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return;
    m_picked = true;
    setDate(date);
}

void DateEdit::followToday()
{
    if (!m_picked)
        setDate(Clock::now().date());
}
