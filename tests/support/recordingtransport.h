#pragma once

// RecordingTransport stands in for the libcurl worker in tests of requests and answers. It keeps
// every request handed to it, in order, and answers each one later, from the event loop, as the
// worker does: from a fixture registered for its path (a status and a body file in tests/data),
// or, for a path without one, with the failure of a service that cannot be reached (status 0).
// Like the worker it takes one request at a time: it is busy from the hand-over until the hook
// of that request's answer runs.

#include "core/httptransport.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class RecordingTransport : public QObject, public HttpTransport
{
public:
    struct Request
    {
        bool post = false;
        QString host; // what came before the API prefix
        QString path; // after the API prefix, as the request functions give it
        QString body; // as sent, form-encoded (POST only)
        // The body with each value decoded again, "name=value" joined by "&": what the request
        // said before the value encoding. Split at "&" and "=" before decoding, so that it shows
        // the encoding kept every value in its own field.
        QString decodedBody;
        int command = 0;
        int id = 0;
    };

    // The message the worker gives when nothing listens at the host's port.
    static QString unreachableMessage();

    RecordingTransport();
    ~RecordingTransport() override;

    void setFailureHook(FailureHook hook) override { m_failureHook = std::move(hook); }
    void setCompletionHook(CompletionHook hook) override { m_completionHook = std::move(hook); }
    bool StartPost(const QString &url, const QString &body, int command) override;
    bool StartGet(const QString &url, int command, int id) override;
    bool isBusy() override { return m_busy; }
    void Stop() override;

    // Answers every later request for `path` (after the API prefix, with its query) with
    // `status` and the content of tests/data/`bodyFile` (no body when empty). A status outside
    // 200-299 fails the request as the service's status line does.
    void answer(const QString &path, int status, const QString &bodyFile);
    // Answers with a body given here instead of a file.
    void answerWithBody(const QString &path, int status, const QByteArray &body);
    // Answers the request under way now, from the test instead of from the event loop, with
    // `status` and `body` as a fixture does; its answer from the event loop no longer comes.
    // For a test that takes its own steps between one answer and the next. False when no
    // request is under way.
    bool answerUnderWay(int status, const QByteArray &body);

    // Every request handed over so far, oldest first.
    const QList<Request> &requests() const { return m_requests; }
    // Their paths, and every POST as "path decodedBody".
    QStringList paths() const;
    QStringList posts() const;
    // Forgets the requests recorded so far (the fixtures stay).
    void forgetRequests() { m_requests.clear(); }

private:
    struct Fixture
    {
        int status = 200;
        QByteArray body;
    };

    bool start(bool post, const QString &url, const QString &body, int command, int id);
    void deliver(bool post, const QString &url, const QString &path, int command, int id);
    // Hands `fixture` to the hooks as the answer (no fixture: the service cannot be reached).
    void reply(const Fixture *fixture, bool post, const QString &url, int command, int id);

    FailureHook m_failureHook;
    CompletionHook m_completionHook;
    QHash<QString, Fixture> m_fixtures;
    QList<Request> m_requests;
    bool m_busy = false;
    bool m_stopped = false;
    // Counts hand-overs, so that an answer posted before Stop() never runs.
    quint64 m_generation = 0;
};
