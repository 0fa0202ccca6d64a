#pragma once

// HttpTransport is what the handler needs of whatever carries its requests to the service: one
// exchange at a time, offered while idle, its outcome handed back on the user interface thread
// through one of two hooks. The program uses the libcurl worker (AsyncHttpClient); tests of
// requests and answers put a recorder in its place that answers from fixtures.
//
// Whatever implements it keeps the worker's rules: a request is refused, changing nothing,
// while another is handed over or in flight; a hook never runs from inside StartPost or
// StartGet, only later, from the event loop.

#include <QByteArray>
#include <QString>

#include <functional>

class HttpTransport
{
public:
    // A failed exchange: its message, and the HTTP status when the service answered with one
    // outside 200-299 (0 when it was never reached or the exchange broke off).
    using FailureHook = std::function<void(const QString &message, int status, int command)>;
    using CompletionHook =
        std::function<void(const QString &url, int statusCode, const QByteArray &responseBytes,
                           const QString &responseText, int command, int id)>;

    virtual ~HttpTransport() = default;

    // Set before the first request.
    virtual void setFailureHook(FailureHook hook) = 0;
    virtual void setCompletionHook(CompletionHook hook) = 0;

    // Called on the user interface thread. Return false, changing nothing, while a request is
    // handed over or in flight.
    virtual bool StartPost(const QString &url, const QString &body, int command) = 0;
    virtual bool StartGet(const QString &url, int command, int id) = 0;

    // True while a request is handed over, in flight, or its answer is on its way to the hook.
    virtual bool isBusy() = 0;

    // Drops a request in flight (its hook is not run) and takes no more.
    virtual void Stop() = 0;
};
