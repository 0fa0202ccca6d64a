/*
 * Builds handlers for tests and reports what they logged and sent. handlerFor() sets up each
 * handler with its own log, and offlineHandler() gives it a RecordingTransport, which recorder()
 * finds again for the functions that list or forget requests. Those functions therefore work only
 * with a handler that has a recorder. settle() drives the event loop until the answers have run
 * their course.
 */
#include "testsupport.h"

#include <QRegularExpression>

#include "api/handler.h"
#include "core/debuglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace TestSupport {

void isolateDebugLog()
{
    // The random part gives each call its own folder, so messages of an earlier test are not read
    // back.
    const QString folder = QDir::homePath() + QStringLiteral("/log-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces);
    DebugLogSetFolder(folder);
    QFile::remove(DebugLogPath());
    QFile::remove(DebugLogBackupPath());
}

QStringList logMessages()
{
    QFile file(DebugLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Pieces under 25 bytes are skipped, among them the empty one after the last line break. The
    // stamp is cut by length, not checked.
    for (const QByteArray &line : lines) {
        // "yyyy-mm-dd hh:nn:ss.zzz: " is 25 characters.
        if (line.size() >= 25)
            messages.append(QString::fromLatin1(line.mid(25)));
    }
    return messages;
}

int statusOfFailure(const QString &message)
{
    // The code must be followed by a space or the end, so "404" gives 404, while "5000 ms" and a
    // message starting with other words give 0.
    static const QRegularExpression statusLine(
        QStringLiteral("^(?:HTTP/\\S+ |HTTP status )?([1-5][0-9][0-9])(?: |$)"));
    const QRegularExpressionMatch match = statusLine.match(message);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QStringList logMessagesStartingWith(const QString &prefix)
{
    QStringList matching;
    for (const QString &message : logMessages()) {
        if (message.startsWith(prefix))
            matching.append(message);
    }
    return matching;
}

ProgramSettings programSettingsFor(const QString &url, const QString &caFile)
{
    ProgramSettings settings;
    const QString host = url.isEmpty() ? QStringLiteral("https://127.0.0.1:1") : url;
    // With all four hosts the same, a switch to a fallback host stays at the same service.
    settings.FirstRunHost = host;
    settings.PrimaryHost = host;
    settings.FallbackHost1 = host;
    settings.FallbackHost2 = host;
    settings.DemoUsername = QStringLiteral("demo");
    settings.PushTokenPrefix = QStringLiteral("test-token-");
    settings.PushDeviceId = QStringLiteral("test-device");
    settings.ExtraCaFile = caFile;
    settings.ConnectTimeoutMs = 5000;
    settings.StallTimeoutMs = 5000;
    return settings;
}

std::unique_ptr<Handler> handlerFor(const ProgramSettings &program, const Views &views,
                                    std::unique_ptr<HttpTransport> transport)
{
    // Comes before the handler is made, so that anything logged during its construction lands in
    // the fresh log.
    isolateDebugLog();
    auto h = std::make_unique<Handler>(program, std::move(transport));
    h->pollTimer().stop();
    h->SetHost(h->program().PrimaryHost);
    // The views are set last, so the steps above run without the test's screens.
    h->setViews(views);
    return h;
}

std::unique_ptr<Handler> offlineHandler(const Views &views)
{
    return handlerFor(programSettingsFor(QString(), QString()), views,
                      std::make_unique<RecordingTransport>());
}

RecordingTransport &recorder(Handler &h)
{
    // The cast gives null for any other transport, and the test program ends with a clear message
    // instead of using it.
    auto *recording = dynamic_cast<RecordingTransport *>(&h.transport());
    if (!recording)
        qFatal("the handler's requests go to the real worker, not to a recorder");
    return *recording;
}

bool settle(Handler &h)
{
    // Each round hands at least one answer to the handler; a handler that kept asking for ever
    // (a fault of its own) stops here instead of hanging the test.
    for (int round = 0; round < 100000 && h.transport().isBusy(); ++round)
        QCoreApplication::processEvents();
    // False if the rounds ran out or requests still wait. A transport idle from the start runs no
    // events at all.
    return !h.transport().isBusy() && h.queuedCount() == 0;
}

namespace {

// What the lists below end with while requests still wait (a 500 holds the queue, or the one
// under way is not answered yet): such a list is not the whole story, and no comparison with an
// expected list of requests passes.
QStringList withWaiting(Handler &h, QStringList sent)
{
    if (h.queuedCount() > 0)
        sent.append(QStringLiteral("<%1 requests still queued>").arg(h.queuedCount()));
    return sent;
}

} // namespace

QStringList sentPaths(Handler &h)
{
    // The result can be ignored, since withWaiting() marks the list when the queue is not empty.
    settle(h);
    return withWaiting(h, recorder(h).paths());
}

QStringList sentPosts(Handler &h)
{
    settle(h);
    return withWaiting(h, recorder(h).posts());
}

QStringList sentSoFar(Handler &h)
{
    return withWaiting(h, recorder(h).paths());
}

QStringList postsSoFar(Handler &h)
{
    return withWaiting(h, recorder(h).posts());
}

void forgetSent(Handler &h)
{
    // Settling first keeps follow-up requests, sent in reaction to earlier answers, from being
    // recorded after the clearing. Requests held in the queue are not forgotten.
    settle(h);
    recorder(h).forgetRequests();
}

ExchangeCounter::ExchangeCounter(Handler &h)
    : m_handler(h)
{
    // Counting begins here, so the counter must exist before the first request: an exchange
    // already under way would add only its end, and the two counts would not match again.
    connect(&h, &Handler::exchangeStarted, this, [this] { ++m_started; });
    connect(&h, &Handler::exchangeEnded, this, [this] { ++m_ended; });
}

bool ExchangeCounter::settled() const
{
    // Equal counts are not enough: with 2 started, 2 ended and 1 queued, an exchange is still to
    // come. Before the first request 0 equals 0, which counts as settled.
    return m_started == m_ended && m_handler.queuedCount() == 0;
}

} // namespace TestSupport
