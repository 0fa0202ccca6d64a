#include "api/handler.h"

#include "api/addressedit.h"
#include "api/alarm.h"
#include "api/dispatch.h"
#include "api/logs.h"
#include "api/session.h"
#include "api/sync.h"
#include "core/asynchttpclient.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "model/site.h"

#include <exception>
#include <utility>

namespace {

// The worker words an answer with a status outside the success range by its status line
// ("HTTP/1.1 500 Internal Server Error"), or by "HTTP status 500" when the line was missing;
// the status code itself comes beside the message and decides what a failure does.
bool isStatusLine(const QString &message)
{
    return FindString(message, QStringLiteral("http/"), 0, 0) == 1;
}

// What the operator reads after ": ": the status code and its reason phrase without the
// protocol version, or the worker's message as it came.
QString failureReason(const QString &message)
{
    if (isStatusLine(message) && message.contains(u' '))
        return message.section(u' ', 1);
    return message;
}

// An address command the operator gave (arm, disarm, open door) that failed: the status comes
// only with the next poll, so without a word the operator could take the command as done.
void tellCommandFailed(Handler &h, const QString &message, int status)
{
    const char *key = status != 0 ? "LANG_COMMAND_FAILED" : "LANG_COMMAND_NOT_SENT";
    h.ShowMessage(OrvaneTranslateText(QLatin1String(key)) + QStringLiteral(": ") +
                  failureReason(message));
}

// The service refused the session, which it does after a restart too: the logs held from the
// old session may miss what happened meanwhile. Forgetting them (and where their paging
// stood) makes the next session ask for the selected site's first page, as the first login
// of the program does, through the site-list answer that asks for a log the site lacks. The
// offsets of log requests still awaited went with the queue.
void forgetHeldLogs(Handler &h)
{
    for (const auto &site : h.sites()) {
        site->LogList.clear();
        site->LogRefreshAwaited = false;
    }
    h.logPaging().setCurrentOffset(0);
    h.logPaging().setStatusLogsRequested(0);
}

// The body as the log shows it: the value of a password field is left out.
QString bodyForLog(const QueuedRequest &request)
{
    if (request.command != CMD_LOGIN && request.command != CMD_CHANGE_PASSWORD)
        return request.body;
    QStringList pairs = request.body.split(u'&');
    for (QString &pair : pairs) {
        if (pair.startsWith(QLatin1String("p=")))
            pair = QStringLiteral("p=");
    }
    return pairs.join(u'&');
}

} // namespace

namespace {

std::unique_ptr<HttpTransport> libcurlWorker(const ProgramSettings &program)
{
    AsyncHttpClient::Options options;
    options.tls = true;
    options.extraCaFile = program.ExtraCaFile;
    options.connectTimeoutMs = program.ConnectTimeoutMs;
    options.stallTimeoutMs = program.StallTimeoutMs;
    // No progress hook: the handler has nothing to do with partial answers.
    return std::make_unique<AsyncHttpClient>(options);
}

} // namespace

Handler::Handler(ProgramSettings program, std::unique_ptr<HttpTransport> transport, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
    DebugLog(QStringLiteral("OpenSSLVersion: ") + AsyncHttpClient::TlsLibraryVersion());

    m_pollTimer.setInterval(1000);
    connect(&m_pollTimer, &QTimer::timeout, this, &Handler::PollTick);
    m_pollTimer.start();

    m_transport = transport ? std::move(transport) : libcurlWorker(m_program);
    m_transport->setFailureHook([this](const QString &message, int status, int command) {
        HttpError(message, command, status);
    });
    m_transport->setCompletionHook(
        [this](const QString &url, int status, const QByteArray &bytes, const QString &text,
               int command, int id) { HttpComplete(url, status, bytes, text, command, id); });
}

Handler::~Handler()
{
    m_pollTimer.stop();
    m_transport->Stop();
    m_transport.reset();
}

bool Handler::enqueue(QueuedRequest request)
{
    if (!FirstNonLatin1Character(request.path).isEmpty() ||
        !FirstNonLatin1Character(request.body).isEmpty()) {
        DebugLog(QLatin1String(request.kind == QueuedRequest::Post
                                   ? "Refused HTTP POST (text the wire cannot carry): "
                                   : "Refused HTTP GET (text the wire cannot carry): ") +
                 request.logForm(bodyForLog(request)));
        return false;
    }
    {
        auto lock = m_requestQueue.lock();
        auto &items = m_requestQueue.items();
        const char *prefix = request.kind == QueuedRequest::Post ? "Add HTTP POST (CmdCount: "
                                                                 : "Add HTTP GET (CmdCount: ";
        DebugLog(QLatin1String(prefix) + QString::number(items.size()) + QStringLiteral("): ") +
                 request.logForm(bodyForLog(request)));
        items.push_back(std::move(request));
    }
    SendNextRequest();
    return true;
}

bool Handler::AddHttpPost(const QString &path, const QString &body, int command)
{
    QueuedRequest request;
    request.kind = QueuedRequest::Post;
    request.path = path;
    request.body = body;
    request.command = command;
    return enqueue(std::move(request));
}

bool Handler::AddHttpGet(const QString &path, int command, int id)
{
    QueuedRequest request;
    request.kind = QueuedRequest::Get;
    request.path = path;
    request.command = command;
    request.id = id;
    return enqueue(std::move(request));
}

void Handler::SendNextRequest()
{
    auto lock = m_requestQueue.lock();
    auto &items = m_requestQueue.items();
    if (items.empty())
        return;
    const QueuedRequest &head = items.front();
    const QString url = m_host + QLatin1String(ORVANE_API_PREFIX) + head.path;
    const bool post = head.kind == QueuedRequest::Post;
    const bool accepted = post ? m_transport->StartPost(url, head.body, head.command)
                               : m_transport->StartGet(url, head.command, head.id);
    if (!accepted)
        return; // stays at the head, offered again at the next call

    m_totalTx += quint32(url.size());
    if (post)
        m_totalTx += quint32(head.body.size());
    DebugLog(
        QLatin1String(post ? "Sending HTTP Post (CmdCount: " : "Sending HTTP Get (CmdCount: ") +
        QString::number(items.size()) + QStringLiteral(". TX: ") +
        QString::number(m_totalTx / 1000) + QStringLiteral(" kb): ") + head.path);
    items.pop_front();
    lock.unlock();
    emit exchangeStarted();
}

void Handler::ClearQueue()
{
    {
        auto lock = m_requestQueue.lock();
        m_requestQueue.items().clear();
    }
    ForgetAllAskedLogOffsets(*this);
    ForgetAllReceiverRequests(*this);
    m_session.clearPendingPasswords();
}

void Handler::discardQueuedRequests()
{
    auto lock = m_requestQueue.lock();
    m_requestQueue.items().clear();
}

QSet<QString> Handler::WaitingPaths()
{
    auto lock = m_requestQueue.lock();
    QSet<QString> paths;
    for (const QueuedRequest &request : m_requestQueue.items())
        paths.insert(request.path);
    return paths;
}

void Handler::SetHost(const QString &host)
{
    m_host = host;
}

void Handler::HttpComplete(const QString &url, int statusCode, const QByteArray &responseBytes,
                           const QString &responseText, int command, int id)
{
    emit exchangeEnded(true, QString(), command);
    DebugLog(QStringLiteral("HTTP Cmd Result: ") + QString::number(statusCode) +
             QStringLiteral(": ") + url);
    m_totalRx += quint32(url.size());

    const auto logResponse = [this](const QString &text) {
        QString line = QStringLiteral("StringResponse (Total RX: ") +
                       QString::number(m_totalRx / 1000) + QStringLiteral(" kb). Len: ") +
                       QString::number(text.size());
        if (text.size() < 1000)
            line += QStringLiteral(". Data: ") + text;
        DebugLog(line);
    };

    // The body being handled, for the failure line: a GET's body arrives as bytes.
    QString handled = responseText;
    try {
        if (!responseText.isEmpty()) {
            m_totalRx += quint32(responseText.size());
            logResponse(responseText);
            HandleResponse(responseText, command, id);
        }
        if (!responseBytes.isEmpty()) {
            handled = TextFromBytes(responseBytes);
            m_totalRx += quint32(handled.size());
            logResponse(handled);
            HandleResponse(handled, command, id);
        }
        // A log answer with no body is handled by nobody; the offset it asked for goes.
        if (responseText.isEmpty() && responseBytes.isEmpty() && command == CMD_GET_SITE_LOGS)
            ForgetAskedLogOffset(*this);
        if (responseText.isEmpty() && responseBytes.isEmpty() && command == CMD_CONFIG_RECEIVER)
            ForgetReceiverRequest(*this);
        if (responseText.isEmpty() && responseBytes.isEmpty() && command == CMD_CONFIG_ACTION)
            ForgetActionEdit(*this);
        if (responseText.isEmpty() && responseBytes.isEmpty() && command == CMD_CHANGE_PASSWORD)
            m_session.takeOldestPendingPassword();
        if (responseText.isEmpty() && responseBytes.isEmpty() && command == CMD_DEL_ADDRESS)
            AddressRemovalFailed(*this, command, QString(), statusCode);
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("HttpComplete error: ") + QString::fromUtf8(e.what()) +
                 QStringLiteral(". Response: ") + handled);
    } catch (...) {
        DebugLog(QStringLiteral("HttpComplete error: unknown failure. Response: ") + handled);
    }

    SendNextRequest();
}

void Handler::HttpError(const QString &message, int command, int status)
{
    emit exchangeEnded(false, message, command);
    DebugLog(QStringLiteral("HTTP Error. ResponseType: ") + QString::number(command) +
             QStringLiteral(". Err: ") + message);
    if (command == CMD_GET_SITE_LOGS)
        ForgetAskedLogOffset(*this);
    else if (command == CMD_CONFIG_RECEIVER)
        ForgetReceiverRequest(*this);
    else if (command == CMD_CHANGE_PASSWORD)
        m_session.takeOldestPendingPassword();
    // A removal that failed in any way leaves the removal screen waiting no longer.
    AddressRemovalFailed(*this, command, message, status);

    if (status == HttpUnauthorized) {
        ClearQueue();
        m_session.setLoggedIn(false);
        if (command == CMD_LOGIN) {
            DebugLog("LOGIN Error");
            ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_WRONG_PASSWORD")));
        } else {
            DebugLog("AUTO LOGOUT");
            if (!m_session.pushToken().isEmpty()) {
                m_session.setPushToken(QString());
                SendPushToken(*this);
            }
            forgetHeldLogs(*this);
            emit m_session.ended();
            ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_SESSION_ENDED")));
        }
        return;
    }

    // A rule change that failed was applied to the records already: tell and fetch them again.
    AlarmRuleRequestFailed(*this, command, message, status);

    if (status == HttpInternalServerError) {
        if (command == CMD_FORGOT_PASSWORD)
            DebugLog("CMD_FORGOT_PASSWORD error");
        else if (command == CMD_CHANGE_PASSWORD)
            DebugLog("CMD_CHANGE_PASSWORD error");
        else if (command == CMD_CONTROL_ADDRESS)
            tellCommandFailed(*this, message, status);
        // The rest of the queue waits until the next request is added.
        return;
    }

    if (command == CMD_LOGIN) {
        DebugLog(QStringLiteral("Unable to login: ") + message + QStringLiteral(". Host: ") +
                 m_host);
        if (m_hostAttempt == 0) {
            DebugLog("Retry login with IPv4_A");
            SetHost(m_program.FallbackHost1);
            m_hostAttempt = 1;
            Login(*this, m_session.username(), m_session.password());
        } else if (m_hostAttempt == 1) {
            DebugLog("Retry login with IPv4_B");
            SetHost(m_program.FallbackHost2);
            m_hostAttempt = 2;
            Login(*this, m_session.username(), m_session.password());
        } else {
            SetHost(m_program.PrimaryHost);
            m_hostAttempt = 0;
            ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_UNABLE_TO_LOGIN")) +
                        QStringLiteral(": ") + message);
        }
    } else if (command == CMD_FORGOT_PASSWORD) {
        DebugLog("Retry forgot password with IPv4");
        if (m_hostAttempt == 0) {
            SetHost(m_program.FallbackHost1);
            m_hostAttempt = 1;
            ForgotPassword(*this, m_session.forgotPasswordUser());
        } else if (m_hostAttempt == 1) {
            SetHost(m_program.FallbackHost2);
            m_hostAttempt = 2;
            ForgotPassword(*this, m_session.forgotPasswordUser());
        }
    } else if (status == HttpForbidden) {
        ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_UNAUTHORIZED_ACCESS")));
    } else if (status == HttpGatewayTimeout) {
        ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_COMMAND_TIMEOUT")));
    } else if (command == CMD_CONTROL_ADDRESS) {
        tellCommandFailed(*this, message, status);
    }

    SendNextRequest();
}

void Handler::PollTick()
{
    // A poll of many sites queues and logs a few lines for each.
    const DebugLogBatch batch;
    const PollSchedule::Due due = m_polls.tick(m_session.loggedIn());
    if (due.siteList)
        GetAllSites(*this);

    if (due.sitePoll) {
        PollSites(*this);
        // A 500 leaves the queue waiting for the next request added, and a poll whose requests
        // are all still waiting adds none: the head is offered again here, once per poll.
        SendNextRequest();
    }
}

void Handler::HandleResponse(const QString &body, int command, int id)
{
    const ResponseHandler handler = FindResponseHandler(command);
    if (!handler)
        return;
    // One large answer logs a line for every new status.
    const DebugLogBatch batch;
    const ResponseContext response(body, id);
    handler(*this, response);
}

void Handler::ShowMessage(const QString &text)
{
    if (m_views.dialogs)
        m_views.dialogs->showMessage(text);
}

bool Handler::OperatorTextsFit(std::initializer_list<QStringView> texts)
{
    for (const QStringView text : texts) {
        const QString character = FirstNonLatin1Character(text);
        if (character.isEmpty())
            continue;
        // The character is named to the operator only: the text may be a password.
        DebugLog("Text refused: it holds a character the wire cannot carry");
        ShowMessage(OrvaneTranslateText(QStringLiteral("LANG_CHARACTER_NOT_SENT")).arg(character));
        return false;
    }
    return true;
}
