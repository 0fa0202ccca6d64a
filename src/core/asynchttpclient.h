#pragma once

// AsyncHttpClient performs one HTTPS exchange at a time on a thread of its own, so that the user
// interface never waits for the network. The handler offers it a request when it is idle; the
// worker sends it over one kept-alive connection and hands the outcome back to the user
// interface thread through the completion or the failure hook, waiting until the hook returns.
//
// The busy flag is both "a request is handed over or in flight" and the worker's wake-up
// signal. The user interface thread stores a request only while the flag is clear, the worker
// reads it only after the flag was set, so the request fields need no further lock.
//
// The HTTP library is loaded by the worker thread for its first request (see httplibrary.h). A
// request costs what changes from the one before and no more: the options that never change, the
// header lists and the trusted authorities are set up once. The authorities are the system's
// bundle, which the HTTP library parses once and keeps for its later connections (a reconnect
// after a failure costs a handshake, not a bundle load), plus the extra authorities, read from
// their file once and added to that kept store once. Handing an answer over is one round trip:
// the user interface thread runs the hook, which usually offers the next request, and the
// worker, waiting awake for a short while before it sleeps, goes straight on with it.
//
// When answers come back quickly (a service near by), the user interface thread, about to sleep
// with a request in flight, waits awake a short while for its answer instead: on a busy or
// virtual machine, waking a sleeping thread costs a good part of such a round trip. A slow
// answer ends that until answers are quick again, so a distant service costs no waiting. An
// answer's step offers the next request as its last work, and the worker sends it at once,
// while the step still writes the answer's log lines.

#include "core/httptransport.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

using CURL = void;
struct curl_slist;
struct HttpLibrary;

class AsyncHttpClient : public QThread, public HttpTransport
{
    Q_OBJECT

public:
    struct Options
    {
        bool tls = true;
        // A PEM file of certificate authorities trusted besides the system's roots.
        QString extraCaFile;
        int connectTimeoutMs = 10000;
        // A transfer that moves no byte for this long fails.
        int stallTimeoutMs = 30000;
        // While answers come back within this time of their request, the user interface thread
        // waits awake for the next one, up to this time from its request: a round trip to a
        // service near by. Waiting costs processor time that sleeping does not, so only answers
        // quicker than waking a sleeping thread is worth waiting for: a few times that.
        std::chrono::microseconds quickAnswerWait{200};
    };

    // The failure and completion hooks are HttpTransport's.
    using ProgressHook = std::function<void(const QByteArray &responseBytes)>;

    // Starts the thread at once.
    explicit AsyncHttpClient(Options options);
    // Stops the thread (aborting a request in flight) if Stop() was not called.
    ~AsyncHttpClient() override;

    // Set before the first request.
    void setFailureHook(FailureHook hook) override { m_failureHook = std::move(hook); }
    void setCompletionHook(CompletionHook hook) override { m_completionHook = std::move(hook); }
    // With no progress hook nothing is delivered during a transfer.
    void setProgressHook(ProgressHook hook)
    {
        m_progressWanted = bool(hook);
        m_progressHook = std::move(hook);
    }

    // Called on the user interface thread. Return false, changing nothing, while a request is
    // handed over or in flight.
    bool StartPost(const QString &url, const QString &body, int command) override;
    bool StartGet(const QString &url, int command, int id) override;

    // True while a request is handed over, in flight, or its answer is on its way to the hook.
    bool isBusy() override;

    // How many answers the user interface thread waited for awake instead of asleep (for tests
    // and diagnostics).
    quint64 answersAwaitedAwake() const { return m_answersAwaitedAwake; }

    // Aborts a request in flight (its hook is not run), ends the thread and waits for it.
    void Stop() override;

    // The TLS library as the HTTP library reports it, such as "OpenSSL/3.0.11"; empty when
    // none is loaded.
    static QString TlsLibraryVersion();

protected:
    void run() override;

private:
    struct Outcome
    {
        bool failed = false;
        QString url; // the failure message when failed
        int statusCode = 0;
        QByteArray responseBytes;
        QString responseText;
        int command = 0;
        int id = 0;
        // The log line naming the IP version a POST went over.
        const char *ipLine = nullptr;
    };

    struct ExtraAuthorities;

    bool offer(int kind, const QString &url, const QString &body, int command, int id);
    void setUpHandle();
    void prepareRequest(int kind, const QString &url);
    void perform();
    // How long the worker waits for a step it posted: until the step has returned, or, for the
    // step of an answer, until the next request has been offered (or the step returned).
    enum class WaitFor { StepEnd, NextOffer };
    void runOnUiThreadAndWait(WaitFor until, std::function<void()> step);
    void runHandoffStep(quint64 ticket);
    void awaitQuickAnswer();
    void deliver(Outcome outcome);
    void setBusy(bool busy);

    static size_t writeCallback(char *data, size_t size, size_t count, void *self);
    static size_t headerCallback(char *data, size_t size, size_t count, void *self);
    static int progressCallback(void *self, int64_t, int64_t, int64_t, int64_t);
    static int sslContextCallback(CURL *curl, void *sslContext, void *self);

    const Options m_options;
    FailureHook m_failureHook;
    CompletionHook m_completionHook;
    ProgressHook m_progressHook;
    std::atomic<bool> m_progressWanted{false};

    // Hand-over of a request: the accept lock is only ever try-locked.
    std::mutex m_acceptLock;
    std::mutex m_eventMutex;
    std::condition_variable m_eventSignal;
    bool m_busy = false;      // guarded by m_eventMutex
    bool m_terminate = false; // guarded by m_eventMutex

    // The stored request: written by the user interface thread while not busy, read by the
    // worker after busy was set.
    int m_kind = 0; // 0 POST, 1 GET
    QString m_requestUrl;
    QString m_requestBody;
    int m_command = 0;
    int m_id = 0;

    // Worker thread only (set up for the first request; read by the destructor after the thread
    // ended).
    const HttpLibrary *m_http = nullptr; // null when the library cannot be loaded
    CURL *m_curl = nullptr;
    curl_slist *m_postHeaders = nullptr;
    curl_slist *m_getHeaders = nullptr;
    std::unique_ptr<ExtraAuthorities> m_extraAuthorities;
    char m_errorBuffer[256] = {}; // CURL_ERROR_SIZE
    // What the handle is set to from the previous request: -1 before the first.
    int m_preparedKind = -1;
    long m_preparedIpResolve = -1;
    bool m_preparedFreshConnect = false;
    QByteArray m_requestBytes; // the POST body, which the handle reads in place
    int m_activeKind = 0;
    QByteArray m_responseBytes;
    QByteArray m_postResponse;
    QByteArray m_statusLine;
    QByteArray m_contentType;
    qsizetype m_deliveredProgress = 0;
    bool m_freshConnect = false;

    // Delivery to the user interface thread: the worker posts a step and waits until the user
    // interface thread has run it, or until Stop() gives up on it.
    std::mutex m_handoffMutex;
    std::condition_variable m_handoffSignal;
    std::function<void()> m_handoffStep; // guarded by m_handoffMutex
    quint64 m_handoffPosted = 0;         // guarded by m_handoffMutex
    quint64 m_handoffDone = 0;           // guarded by m_handoffMutex
    bool m_stopRequested = false;        // guarded by m_handoffMutex
    // m_handoffDone once more, for the worker to watch without the lock.
    std::atomic<quint64> m_handoffFinished{0};
    std::atomic<bool> m_abort{false};
    // The ticket of the last step already in the event queue (m_handoffPosted is counted before
    // the step is posted), for the user interface thread to watch without the lock.
    std::atomic<quint64> m_stepsPosted{0};
    // Requests offered so far.
    std::atomic<quint64> m_offers{0};

    // User interface thread only: whether a request offered has not been answered yet, when it
    // was offered, and whether the last answer came quickly.
    bool m_answerDue = false;
    std::chrono::steady_clock::time_point m_offeredAt;
    bool m_answersQuick = false;
    quint64 m_answersAwaitedAwake = 0;
};
