#pragma once

// What the status screen's connection line shows: whether requests are under way, and, after
// a failed exchange, that the service cannot be reached and when data last arrived. It only
// watches the handler's exchanges; it changes nothing in them.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class Handler;

class ConnectionState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool problem READ problem NOTIFY changed)
    Q_PROPERTY(QString problemText READ problemText NOTIFY changed)

public:
    explicit ConnectionState(Handler &handler, QObject *parent = nullptr);

    // True once an exchange has been under way for BusyDelayMs without a pause: quick exchanges,
    // such as the polls of a quiet session, never show the line.
    bool busy() const { return m_busy; }
    static constexpr int BusyDelayMs = 400;
    bool problem() const { return m_problem; }
    QString problemText() const;

private:
    void started();
    void ended(bool answered, const QString &failure, int command);
    void setBusy(bool busy);

    int m_inFlight = 0;
    bool m_busy = false;
    bool m_problem = false;
    QDateTime m_lastAnswer;
    QTimer m_busyDelay;

signals:
    void changed();
};
