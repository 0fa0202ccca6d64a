#pragma once

// What the status screen's connection line shows: whether requests are under way, and, after
// a failed exchange, that the service cannot be reached and when data last arrived. It only
// watches the handler's exchanges; it changes nothing in them.

#include <QDateTime>
#include <QObject>
#include <QString>

class OrvaneHandlerClass;

class ConnectionState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool problem READ problem NOTIFY changed)
    Q_PROPERTY(QString problemText READ problemText NOTIFY changed)

public:
    explicit ConnectionState(OrvaneHandlerClass &handler, QObject *parent = nullptr);

    bool busy() const { return m_inFlight > 0; }
    bool problem() const { return m_problem; }
    QString problemText() const;

private:
    void started();
    void ended(bool answered, const QString &failure, int command);

    int m_inFlight = 0;
    bool m_problem = false;
    QDateTime m_lastAnswer;

signals:
    void changed();
};
