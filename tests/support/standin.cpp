/*
 * Launches an external service as a child process, learns its ports and CA file from one line of
 * its standard output, and then drives it with small blocking HTTP requests. A successful start()
 * has to come first, because the URLs and the control calls use the ports it parsed, which are 0
 * until then. The public control methods build a path and perhaps a JSON body, pass them to
 * control() and parse what comes back. Failures in starting, stopping and control calls share one
 * error text, so it should be read before the next call.
 */
#include "standin.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Applied twice in start(): once to launching the process and again, from zero, to waiting for its
// ready line.
constexpr int kStartTimeoutMs = 20000;
constexpr int kStopTimeoutMs = 15000;
// Covers connecting, and then separately the whole exchange that follows.
constexpr int kControlTimeoutMs = 10000;

QString program()
{
    return QString::fromLocal8Bit(qgetenv("ORVANE_STANDIN"));
}

} // namespace

// Just the error channel is forwarded; standard output stays captured, because start() reads the
// ready line from it.
StandinProcess::StandinProcess(const QString &seedFile, const QString &stateDir)
    : m_seedFile(seedFile)
    , m_stateDir(stateDir)
{
    // Its warnings and sanitizer reports belong in the test's output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

StandinProcess::~StandinProcess()
{
    // Runs before the members are destroyed, so the temporary state folder still exists while the
    // program shuts down.
    stop();
}

QString StandinProcess::stateDir() const
{
    return m_stateDir.isEmpty() ? m_temporaryState.path() : m_stateDir;
}

QString StandinProcess::seedFile() const
{
    if (!m_seedFile.isEmpty())
        return m_seedFile;
    // Without a given seed, start() passes no --seed argument and the program picks its own; this
    // path names the file beside it, for example /opt/x/seed.json for /opt/x/service.
    return QFileInfo(program()).absoluteDir().filePath(QStringLiteral("seed.json"));
}

QString StandinProcess::urlV4() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

QString StandinProcess::urlV6() const
{
    // An IPv6 address needs the brackets, or its colons could not be told from the one before the
    // port.
    return QStringLiteral("https://[::1]:%1").arg(m_port);
}

QString StandinProcess::urlLocalhost() const
{
    return QStringLiteral("https://localhost:%1").arg(m_port);
}

bool StandinProcess::start()
{
    m_error.clear();
    if (program().isEmpty()) {
        m_error = QStringLiteral("ORVANE_STANDIN is not set");
        return false;
    }
    // The temporary folder matters just when no state folder was given, so its failure is ignored
    // otherwise.
    if (m_stateDir.isEmpty() && !m_temporaryState.isValid()) {
        m_error = QStringLiteral("no temporary state folder: ") + m_temporaryState.errorString();
        return false;
    }
    // Port 0 lets the system choose free ports, so parallel test programs do not collide; the
    // numbers really chosen come from the ready line.
    QStringList arguments{QStringLiteral("--port"),         QStringLiteral("0"),
                          QStringLiteral("--control-port"), QStringLiteral("0"),
                          QStringLiteral("--state"),        stateDir(),
                          QStringLiteral("--sim-interval"), QStringLiteral("0")};
    if (!m_seedFile.isEmpty())
        arguments << QStringLiteral("--seed") << m_seedFile;
    arguments << m_extraArguments;
    m_process.start(program(), arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program(), m_process.errorString());
        return false;
    }

    // A line "orvane-standin port=40001 control-port=40002 ca-file=/tmp/a b/ca.pem" yields 40001,
    // 40002 and the path. The last group takes the rest of the line, so spaces in the path
    // survive.
    static const QRegularExpression ready(
        QStringLiteral("^orvane-standin port=(\\d+) control-port=(\\d+) ca-file=(.+)$"));
    // One deadline spans the whole loop, so a program that keeps printing other lines cannot
    // extend the wait.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Buffered lines are used up before the process state is looked at, so a ready line is
        // still found if the program has ended meanwhile. Data may also arrive as half a line,
        // which is why the loop checks again after each wait.
        if (!m_process.canReadLine()) {
            if (m_process.state() != QProcess::Running)
                break;
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            continue;
        }
        const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        const QRegularExpressionMatch match = ready.match(line);
        if (!match.hasMatch())
            continue;
        m_port = match.captured(1).toInt();
        m_controlPort = match.captured(2).toInt();
        m_caFile = match.captured(3);
        return true;
    }
    // The message is chosen before kill(), since afterwards the process would no longer count as
    // running and a timeout would be reported as an early end.
    m_error = m_process.state() == QProcess::Running
                  ? QStringLiteral("%1 did not report ready within %2 ms")
                        .arg(program())
                        .arg(kStartTimeoutMs)
                  : QStringLiteral("%1 ended before it was ready (exit code %2)")
                        .arg(program())
                        .arg(m_process.exitCode());
    m_process.kill();
    m_process.waitForFinished(kStopTimeoutMs);
    return false;
}

bool StandinProcess::stop()
{
    // A repeated call, such as the destructor's after an explicit stop, returns the earlier
    // verdict; with no earlier stop that is false.
    if (m_process.state() == QProcess::NotRunning)
        return m_cleanExit;
    m_process.terminate();
    if (!m_process.waitForFinished(kStopTimeoutMs)) {
        m_error = QStringLiteral("the stand-in did not stop within %1 ms").arg(kStopTimeoutMs);
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
        m_cleanExit = false;
        return false;
    }
    // Both checks are needed: the exit code means something just after a normal exit, not after a
    // crash.
    m_cleanExit = m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    if (!m_cleanExit)
        m_error = QStringLiteral("the stand-in exited with code %1").arg(m_process.exitCode());
    return m_cleanExit;
}

// An unreadable file, invalid JSON and an unknown user all give an empty object, so a caller that
// takes the password from it gets an empty string. With duplicate users the first entry wins.
QJsonObject StandinProcess::seedAccount(const QString &user) const
{
    QFile file(seedFile());
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonArray accounts =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("accounts")).toArray();
    for (const QJsonValue &account : accounts) {
        if (account.toObject().value(QLatin1String("user")).toString() == user)
            return account.toObject();
    }
    return QJsonObject();
}

// The path goes into the request line unchanged, so callers must percent-encode variable text
// first. An empty result can mean failure or a 200 answer without a body; errorString() tells them
// apart, as it is cleared at the start of each call.
QByteArray StandinProcess::control(const QByteArray &method, const QByteArray &path,
                                   const QByteArray &body)
{
    m_error.clear();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(m_controlPort));
    if (!socket.waitForConnected(kControlTimeoutMs)) {
        m_error = QStringLiteral("control %1: cannot connect: %2")
                      .arg(QString::fromLatin1(path), socket.errorString());
        return QByteArray();
    }
    QByteArray request = method + ' ' + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
    if (!body.isEmpty())
        request += "Content-Type: application/json\r\n";
    // The length counts bytes, not characters, and is sent as 0 when there is no body.
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket.write(request);
    // HTTP/1.0: the answer ends where the service closes the connection.
    QByteArray answer;
    const QDeadlineTimer deadline(kControlTimeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // Writing to the socket merely queues the data. With no event loop running, these waits
        // are what moves it, so the request is flushed before the answer is awaited.
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(int(deadline.remainingTime()));
        else
            socket.waitForReadyRead(int(deadline.remainingTime()));
        answer += socket.readAll();
    }
    // Bytes that arrived together with the close can still sit in the buffer after the loop ends.
    answer += socket.readAll();

    const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
    // "HTTP/1.0 200 OK" splits into three parts, with the code at index 1. Any code but 200 counts
    // as a failure, even 204.
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    if (headerEnd < 0 || statusLine.size() < 2 || statusLine[1] != "200") {
        m_error = QStringLiteral("control %1 failed: %2")
                      .arg(QString::fromLatin1(path), QString::fromLatin1(answer.left(300)));
        return QByteArray();
    }
    return answer.mid(headerEnd + 4);
}

// An answer that is not a JSON object, including the empty one of a failed call, becomes an empty
// object.
QJsonObject StandinProcess::controlObject(const QByteArray &method, const QByteArray &path,
                                          const QByteArray &body)
{
    return QJsonDocument::fromJson(control(method, path, body)).object();
}

// The answer is dropped, so a refused fault shows in errorString() alone.
void StandinProcess::injectFault(const QJsonObject &fault)
{
    control("POST", "/control/fault", QJsonDocument(fault).toJson(QJsonDocument::Compact));
}

void StandinProcess::clearFaults()
{
    control("POST", "/control/clear");
}

void StandinProcess::setTls13Only(bool on)
{
    const QJsonObject body{{QStringLiteral("tls13only"), on}};
    control("POST", "/control/tls", QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void StandinProcess::setCertificate(const QString &kind)
{
    const QJsonObject body{{QStringLiteral("certificate"), kind}};
    control("POST", "/control/tls", QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonObject StandinProcess::counters()
{
    return controlObject("GET", "/control/counters");
}

void StandinProcess::resetCounters()
{
    control("POST", "/control/counters/reset");
}

QJsonArray StandinProcess::requests()
{
    return QJsonDocument::fromJson(control("GET", "/control/requests")).array();
}

void StandinProcess::clearRequests()
{
    control("POST", "/control/requests/clear");
}

QJsonObject StandinProcess::recorded()
{
    return controlObject("GET", "/control/recorded");
}

QJsonArray StandinProcess::routes()
{
    return QJsonDocument::fromJson(control("GET", "/control/routes")).array();
}

QJsonArray StandinProcess::simulate(int steps)
{
    const QJsonObject body{{QStringLiteral("steps"), steps}};
    return QJsonDocument::fromJson(control("POST", "/control/simulate",
                                           QJsonDocument(body).toJson(QJsonDocument::Compact)))
        .array();
}

QJsonObject StandinProcess::address(int site, const QString &address)
{
    // Encoding keeps characters such as "&" or "/" inside the value: address "1/2" is sent as
    // "1%2F2".
    return controlObject("GET", "/control/address?site=" + QByteArray::number(site) +
                                    "&address=" + QUrl::toPercentEncoding(address));
}

QJsonObject StandinProcess::alarmRules(int site)
{
    return controlObject("GET", "/control/alarm?site=" + QByteArray::number(site));
}

QJsonArray StandinProcess::users(const QString &customer)
{
    return controlObject("GET", "/control/users?customer=" + QUrl::toPercentEncoding(customer))
        .value(QLatin1String("users"))
        .toArray();
}

QJsonArray StandinProcess::sites(const QString &customer)
{
    return controlObject("GET", "/control/sites?customer=" + QUrl::toPercentEncoding(customer))
        .value(QLatin1String("sites"))
        .toArray();
}

QJsonObject StandinProcess::setAddress(int site, const QString &address, const QJsonObject &change)
{
    // Works on a copy, and site and address go in last, so they override members of the same name
    // in change.
    QJsonObject body = change;
    body.insert(QStringLiteral("site"), site);
    body.insert(QStringLiteral("address"), address);
    return controlObject("POST", "/control/address",
                         QJsonDocument(body).toJson(QJsonDocument::Compact));
}
