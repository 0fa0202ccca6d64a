#pragma once

// Helpers shared by the tests: an isolated log folder, reading the debug log back, and program
// settings that point at a test service.

#include "api/views.h"
#include "core/httptransport.h"
#include "core/programsettings.h"
#include "recordingtransport.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Handler;

namespace TestSupport {

// Moves the debug log into a fresh folder below the test's own HOME and empties it.
void isolateDebugLog();

// The messages of the debug log, without their time stamps, oldest first.
QStringList logMessages();

// Messages that begin with `prefix`.
QStringList logMessagesStartingWith(const QString &prefix);

// The HTTP status the worker reports with a failure of this message: the code of a status line
// ("HTTP/1.1 500 Internal Server Error", "HTTP status 502", "401 Unauthorized"), else 0 (the
// service was never reached).
int statusOfFailure(const QString &message);

// Program settings whose four hosts all point at `url` (or at nothing listening, when empty),
// trusting `caFile`, with short time-outs.
ProgramSettings programSettingsFor(const QString &url, const QString &caFile);

// A handler as the program makes one, with a fresh debug log and its timer stopped, whose
// requests go to a RecordingTransport: it keeps them, answers those whose path has a fixture,
// and fails the others as a service that cannot be reached does. `views` are the screens it may
// reach.
std::unique_ptr<Handler> offlineHandler(const Views &views = Views());
// The same with the given program settings (a test service's, say): fresh debug log, timer
// stopped, the primary host chosen. Without a transport the requests go through the libcurl
// worker, as in the program.
std::unique_ptr<Handler> handlerFor(const ProgramSettings &program, const Views &views = Views(),
                                    std::unique_ptr<HttpTransport> transport = nullptr);

// The recorder of a handler made by offlineHandler().
RecordingTransport &recorder(Handler &h);

// Runs the event loop until the transport is idle with no answer on its way; true when the
// queue is empty then (a 500 leaves the rest of the queue waiting, so it may not be).
bool settle(Handler &h);

// After settle(): the path of every request the handler sent, and every POST as "path body"
// with the body's values decoded again, oldest first. While requests still wait in the queue
// the list ends with a line saying how many.
QStringList sentPaths(Handler &h);
QStringList sentPosts(Handler &h);

// The same without running the event loop, so that no answer (nor the failure of a path without
// a fixture) arrives meanwhile: what was handed over so far. While requests still wait in the
// queue behind the one under way, the list ends with a line saying how many, as above.
QStringList sentSoFar(Handler &h);
QStringList postsSoFar(Handler &h);

// settle(), then forgets the requests sent so far, so that the next sentPaths() shows only
// what came after.
void forgetSent(Handler &h);

// Counts the exchanges of a handler with the service: settled() holds once every request queued
// so far has been answered and handled.
class ExchangeCounter : public QObject
{
public:
    explicit ExchangeCounter(Handler &h);
    bool settled() const;

private:
    Handler &m_handler;
    int m_started = 0;
    int m_ended = 0;
};

} // namespace TestSupport
