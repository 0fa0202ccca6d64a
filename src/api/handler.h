#pragma once

// Handler: the one object through which the client talks to the cloud service.
// It holds the session state and the in-memory model, queues every request, hands requests to
// the HTTP worker one at a time, receives each completion or failure back on the user interface
// thread and dispatches each answer by its command code. A one-second timer drives the polling.

#include "api/addressedits.h"
#include "api/alarmrequests.h"
#include "api/commands.h"
#include "api/logpaging.h"
#include "api/pollschedule.h"
#include "api/selection.h"
#include "api/sessionstate.h"
#include "api/views.h"
#include "core/httptransport.h"
#include "core/programsettings.h"
#include "core/requestqueue.h"
#include "core/sortedtextset.h"
#include "model/addressstore.h"
#include "model/sitelist.h"
#include "model/statschart.h"
#include "model/userrecords.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <initializer_list>
#include <memory>

class Handler : public QObject
{
    Q_OBJECT

public:
    // Without a transport the requests go through the libcurl worker, set up from the program
    // settings; tests give a recorder of their own.
    explicit Handler(ProgramSettings program, std::unique_ptr<HttpTransport> transport = nullptr,
                     QObject *parent = nullptr);
    ~Handler() override;

    // The one-second timer that drives the polling.
    QTimer &pollTimer() { return m_pollTimer; }

    // The model's records: the sites, the addresses, the customer's users as the last list
    // answer gave them, the series of the status screen's chart.
    SiteList &sites() { return m_sites; }
    const SiteList &sites() const { return m_sites; }
    AddressStore &addresses() { return m_addresses; }
    const AddressStore &addresses() const { return m_addresses; }
    UserRecords &users() { return m_users; }
    const UserRecords &users() const { return m_users; }
    StatsChart &chart() { return m_chart; }
    const StatsChart &chart() const { return m_chart; }

    // The program's own settings (hosts, demo account, push identity, time-outs).
    const ProgramSettings &program() const { return m_program; }
    // The screens the handling may reach; null where a screen is not shown.
    Views &views() { return m_views; }
    const Views &views() const { return m_views; }
    void setViews(const Views &views) { m_views = views; }

    // Queue a request and try to send it. False, with a log line, when its path or body holds
    // a character the wire cannot carry: such a request is never sent with another text.
    bool AddHttpPost(const QString &path, const QString &body, int command);
    bool AddHttpGet(const QString &path, int command, int id);
    void SendNextRequest();
    // Empties the queue and forgets what the requests in it were waited on for.
    void ClearQueue();
    // How many requests wait in the queue (not the one under way).
    int queuedCount() { return m_requestQueue.count(); }
    // Empties the queue and nothing else, as if every request had gone to the service (for
    // tests: ClearQueue forgets what the requests were waited on for, too).
    void discardQueuedRequests();
    // What carries the requests to the service.
    HttpTransport &transport() { return *m_transport; }
    // The paths of the requests waiting in the queue (not the one under way).
    QSet<QString> WaitingPaths();
    // The host the requests go to, and which of the fallbacks a login or a forgotten password
    // is on (0 the primary host, 1 and 2 the fallbacks).
    const QString &host() const { return m_host; }
    void SetHost(const QString &host);
    int hostAttempt() const { return m_hostAttempt; }
    void setHostAttempt(int attempt) { m_hostAttempt = attempt; }
    // Bytes of paths and bodies sent, and of addresses and answers received.
    quint32 totalTx() const { return m_totalTx; }
    quint32 totalRx() const { return m_totalRx; }

    // Transport hooks, run on the user interface thread.
    void HttpComplete(const QString &url, int statusCode, const QByteArray &responseBytes,
                      const QString &responseText, int command, int id);
    // `status`: the HTTP status of an answer outside 200-299, 0 when the service was never
    // reached. It alone decides what a failure does; the message is logged and shown.
    void HttpError(const QString &message, int command, int status);

    void PollTick();
    void HandleResponse(const QString &body, int command, int id);

    // Shows a message box through the dialogs port, when one is attached.
    void ShowMessage(const QString &text);
    // Texts the operator gave, checked before a request function keeps or queues anything:
    // true when the wire can carry every one; otherwise the operator is told which character
    // cannot be sent, and false.
    bool OperatorTextsFit(std::initializer_list<QStringView> texts);

    // Who is signed in, and how.
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }

    // The alarm rule requests under way: a creation still under way is not asked for twice,
    // and a list answer keeps an action whose edit is unanswered.
    AlarmRequestsUnderWay &alarmRequests() { return m_alarmRequests; }
    const AlarmRequestsUnderWay &alarmRequests() const { return m_alarmRequests; }

    // The address import and removal under way.
    AddressEdits &addressEdits() { return m_addressEdits; }
    const AddressEdits &addressEdits() const { return m_addressEdits; }

    // Where the paging of the event log stands.
    LogPaging &logPaging() { return m_logPaging; }
    const LogPaging &logPaging() const { return m_logPaging; }

    // What the operator chose to look at.
    Selection &selection() { return m_selection; }
    const Selection &selection() const { return m_selection; }

    // When the site list and the sites' changes are asked for next.
    PollSchedule &polls() { return m_polls; }
    const PollSchedule &polls() const { return m_polls; }

signals:
    // A request went to the worker; its exchange ended with an answer, or with a failure and
    // its message. Nothing in the request handling listens: these are for the connection line.
    void exchangeStarted();
    void exchangeEnded(bool answered, const QString &failure, int command);

private:
    bool enqueue(QueuedRequest request);

    const ProgramSettings m_program;
    QTimer m_pollTimer;
    SiteList m_sites;
    AddressStore m_addresses;
    UserRecords m_users;
    StatsChart m_chart;
    Views m_views;
    std::unique_ptr<HttpTransport> m_transport;
    LockedRequestList m_requestQueue;

    PollSchedule m_polls;
    Selection m_selection;
    Session m_session;
    LogPaging m_logPaging;
    AlarmRequestsUnderWay m_alarmRequests;
    AddressEdits m_addressEdits;
    QString m_host;
    int m_hostAttempt = 0;
    quint32 m_totalRx = 0;
    quint32 m_totalTx = 0;
};
