#pragma once

// The state of one date picker: the chosen day, and its text in the operator's short date
// format. The picker shows the day as plain numbers, so no time zone ever moves it.

#include <QDate>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class DateEdit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A date picker's state belongs to its screen")

    Q_PROPERTY(int year READ year NOTIFY dateChanged)
    Q_PROPERTY(int month READ month NOTIFY dateChanged)
    Q_PROPERTY(int day READ day NOTIFY dateChanged)
    Q_PROPERTY(QString text READ text NOTIFY dateChanged)

public:
    // Starts at today's date.
    explicit DateEdit(QObject *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(QDate date);
    int year() const { return m_date.year(); }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    // The date as the operator's system writes it short.
    QString text() const;

    // The user chose a day (month 1 to 12); a day that does not exist changes nothing. A day
    // chosen stays until the screen goes.
    Q_INVOKABLE void pick(int year, int month, int day);
    // Until the user chose a day, the picker shows today: the program may run past midnight.
    void followToday();

signals:
    void dateChanged();

private:
    QDate m_date;
    bool m_picked = false;
};
