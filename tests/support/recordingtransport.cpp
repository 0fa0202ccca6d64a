/*
 * Plays the service for a handler under test: it records what is handed over and later calls the
 * failure or completion hook. StartPost and StartGet meet in start(), which queues a call to
 * deliver(); that looks up the fixture for the path and passes it to reply(), while
 * answerUnderWay() goes to reply() directly. A generation number, raised by both start() and
 * answerUnderWay(), shows a queued answer that it is out of date. After Stop() no request is
 * accepted or answered again, as no method clears that flag.
 */
#include "recordingtransport.h"

#include "api/commands.h"

#include <QFile>
#include <QMetaObject>

#ifndef ORVANE_TEST_DATA
#error "ORVANE_TEST_DATA names the folder of the fixtures"
#endif

namespace {

// For example, "a=x%26y+z&b=1" becomes "a=x&y z&b=1". Each decoded byte becomes one Latin-1
// character.
QString decodedForm(const QString &body)
{
    // Splitting an empty string still gives one empty field, which would come out as "=".
    if (body.isEmpty())
        return QString();
    QStringList fields;
    for (const QString &field : body.split(QLatin1Char('&'))) {
        QByteArray value = field.section(QLatin1Char('='), 1).toLatin1();
        // Plus signs must become spaces before the percent decoding: done after it, a real plus
        // sent as %2B would turn into a space too.
        value.replace('+', ' ');
        fields.append(field.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                      QString::fromLatin1(QByteArray::fromPercentEncoding(value)));
    }
    return fields.join(QLatin1Char('&'));
}

// The status line the stand-in service and most servers send.
QString statusLine(int status)
{
    // Each reason brings its own leading space, so a status without one, such as 503, ends right
    // after the number: "HTTP/1.1 503".
    const char *reason = "";
    switch (status) {
    case 400:
        reason = " Bad Request";
        break;
    case 401:
        reason = " Unauthorized";
        break;
    case 403:
        reason = " Forbidden";
        break;
    case 404:
        reason = " Not Found";
        break;
    case 500:
        reason = " Internal Server Error";
        break;
    case 502:
        reason = " Bad Gateway";
        break;
    case 504:
        reason = " Gateway Timeout";
        break;
    default:
        break;
    }
    return QStringLiteral("HTTP/1.1 ") + QString::number(status) + QLatin1String(reason);
}

} // namespace

QString RecordingTransport::unreachableMessage()
{
    return QStringLiteral("Couldn't connect to server: Failed to connect to 127.0.0.1 port 1 "
                          "after 0 ms: Connection refused");
}

RecordingTransport::RecordingTransport() = default;

RecordingTransport::~RecordingTransport() = default;

bool RecordingTransport::StartPost(const QString &url, const QString &body, int command)
{
    return start(true, url, body, command, 0);
}

bool RecordingTransport::StartGet(const QString &url, int command, int id)
{
    return start(false, url, QString(), command, id);
}

bool RecordingTransport::start(bool post, const QString &url, const QString &body, int command,
                               int id)
{
    // A refused request is not recorded, so it does not show up in requests(), paths() or posts().
    if (m_busy || m_stopped)
        return false;
    const QString prefix = QLatin1String(ORVANE_API_PREFIX);
    const qsizetype at = url.indexOf(prefix);
    Request request;
    request.post = post;
    // A URL without the prefix counts as a path as a whole, and the host stays empty.
    request.host = at < 0 ? QString() : url.left(at);
    request.path = at < 0 ? url : url.mid(at + prefix.size());
    request.body = body;
    request.decodedBody = post ? decodedForm(body) : QString();
    request.command = command;
    request.id = id;
    m_requests.append(request);

    m_busy = true;
    const quint64 generation = ++m_generation;
    // Answered from the event loop, never from inside the hand-over: the handler must not
    // count on an answer arriving before StartPost or StartGet returns.
    QMetaObject::invokeMethod(
        this,
        [this, generation, post, url, path = request.path, command, id] {
            // The first hand-over posts its answer with generation 1. If answerUnderWay() came
            // first, the count is 2 by now, or 3 when the hook handed over the next request, and
            // the posted answer is dropped.
            if (generation == m_generation && !m_stopped)
                deliver(post, url, path, command, id);
        },
        Qt::QueuedConnection);
    return true;
}

void RecordingTransport::deliver(bool post, const QString &url, const QString &path, int command,
                                 int id)
{
    // The lookup happens at answer time, so a fixture registered after the hand-over still counts
    // if it is there before the event loop runs. The path must match exactly.
    const auto found = m_fixtures.constFind(path);
    if (found == m_fixtures.constEnd()) {
        reply(nullptr, post, url, command, id);
        return;
    }
    // A copy, because the hook may register fixtures, which can move or replace the entry found
    // here.
    const Fixture fixture = *found;
    reply(&fixture, post, url, command, id);
}

bool RecordingTransport::answerUnderWay(int status, const QByteArray &body)
{
    if (!m_busy || m_stopped || m_requests.isEmpty())
        return false;
    ++m_generation; // the answer posted at the hand-over is dropped
    // As one request is taken at a time, the last one recorded is the one under way.
    const Request &request = m_requests.constLast();
    const QString url = request.host + QLatin1String(ORVANE_API_PREFIX) + request.path;
    const Fixture fixture{status, body};
    reply(&fixture, request.post, url, request.command, request.id);
    return true;
}

void RecordingTransport::reply(const Fixture *fixture, bool post, const QString &url, int command,
                               int id)
{
    // As the worker does, the flag is cleared just before the hook runs, so the hook may hand
    // over the next request.
    m_busy = false;
    if (!fixture) {
        if (m_failureHook)
            m_failureHook(unreachableMessage(), 0, command);
        return;
    }
    // A status such as 304 fails too, and the fixture's body is then not passed on.
    if (fixture->status < 200 || fixture->status > 299) {
        if (m_failureHook)
            m_failureHook(statusLine(fixture->status), fixture->status, command);
        return;
    }
    if (!m_completionHook)
        return;
    // A POST's answer comes as text (the stand-in declares ISO-8859-1), a GET's as its bytes.
    if (post)
        m_completionHook(url, fixture->status, QByteArray(), QString::fromLatin1(fixture->body),
                         command, id);
    else
        m_completionHook(url, fixture->status, fixture->body, QString(), command, id);
}

void RecordingTransport::Stop()
{
    // The request under way gets no hook call; busy is cleared so that code waiting for an idle
    // transport can finish.
    m_stopped = true;
    m_busy = false;
}

void RecordingTransport::answer(const QString &path, int status, const QString &bodyFile)
{
    QByteArray body;
    if (!bodyFile.isEmpty()) {
        // The file is read at registration, not at the answer, so a missing fixture ends the test
        // program here.
        QFile file(QStringLiteral(ORVANE_TEST_DATA "/") + bodyFile);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fixture %s cannot be read", qPrintable(file.fileName()));
        body = file.readAll();
    }
    answerWithBody(path, status, body);
}

void RecordingTransport::answerWithBody(const QString &path, int status, const QByteArray &body)
{
    // A second registration for the same path replaces the first.
    m_fixtures.insert(path, Fixture{status, body});
}

QStringList RecordingTransport::paths() const
{
    QStringList out;
    for (const Request &request : m_requests)
        out.append(request.path);
    return out;
}

QStringList RecordingTransport::posts() const
{
    // An entry looks like "site/12/addaddress address_list=[]"; requests not answered yet are
    // included.
    QStringList out;
    for (const Request &request : m_requests) {
        if (request.post)
            out.append(request.path + QLatin1Char(' ') + request.decodedBody);
    }
    return out;
}
