#include "core/asynchttpclient.h"

#include "core/debuglog.h"
#include "core/httplibrary.h"
#include "core/text.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How long the worker waits awake for the user interface thread to run a step it posted before
// it goes to sleep: longer than waking that thread and handling an ordinary answer takes, far
// shorter than a request.
constexpr std::chrono::microseconds HandoffAwakeWait{200};

// "https://[::1]:8443" is a host written in brackets: connect over IPv6; else over IPv4.
bool isBracketedHost(const QString &url)
{
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    return scheme >= 0 && url.mid(scheme + 3, 1) == QLatin1String("[");
}

// The mark of a certificate store that already holds a client's extra authorities.
int storeMarkIndex()
{
    static const int index = X509_STORE_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

bool startsWithNoCase(const char *data, size_t size, const char *prefix)
{
    const size_t length = std::strlen(prefix);
    return size >= length && qstrnicmp(data, prefix, length) == 0;
}

QString charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (const QByteArray &part : parts) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset="))
            return QString::fromLatin1(p.mid(8).trimmed()).remove(u'"').toLower();
    }
    return QString();
}

} // namespace

// The extra authorities of Options::extraCaFile, read once; the worker thread's alone.
struct AsyncHttpClient::ExtraAuthorities
{
    std::vector<X509 *> certificates;
    bool read = false;

    ~ExtraAuthorities()
    {
        for (X509 *certificate : certificates)
            X509_free(certificate);
    }

    // Reads the file until it could be opened once.
    void readOnce(const QString &file)
    {
        if (read)
            return;
        BIO *bio = BIO_new_file(QFile::encodeName(file).constData(), "r");
        if (!bio)
            return;
        while (X509 *certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
            certificates.push_back(certificate);
        ERR_clear_error(); // the end of the file reads as an error
        BIO_free(bio);
        read = true;
    }
};

AsyncHttpClient::AsyncHttpClient(Options options)
    : m_options(std::move(options))
    , m_extraAuthorities(std::make_unique<ExtraAuthorities>())
{
    static_assert(sizeof m_errorBuffer >= CURL_ERROR_SIZE);
    // The thread that constructs the worker is the one that runs its hooks.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &AsyncHttpClient::awaitQuickAnswer, Qt::DirectConnection);
    start();
}

// On the worker thread, when the first request comes: the library is loaded here, out of the way
// of the user interface and of the program's start, and the handle gets the options that never
// change.
void AsyncHttpClient::setUpHandle()
{
    m_http = HttpLibrary::get();
    if (!m_http)
        return;
    m_curl = m_http->easy_init();
    if (m_curl) {
        m_http->easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        m_http->easy_setopt(m_curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        m_http->easy_setopt(m_curl, CURLOPT_COOKIEFILE, ""); // session cookies, in memory only
        m_http->easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 0L);
        m_http->easy_setopt(m_curl, CURLOPT_TCP_KEEPALIVE, 1L);
        m_http->easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &AsyncHttpClient::writeCallback);
        m_http->easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
        m_http->easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &AsyncHttpClient::headerCallback);
        m_http->easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
        m_http->easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &AsyncHttpClient::progressCallback);
        m_http->easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        m_http->easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        m_http->easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.connectTimeoutMs));
        m_http->easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        m_http->easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME,
                            long(std::max(1, m_options.stallTimeoutMs / 1000)));
        m_http->easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
        if (m_options.tls) {
            // TLS 1.2 and nothing else, the peer verified against the system's roots (plus the
            // configured extra authorities) and its name against the host.
            m_http->easy_setopt(m_curl, CURLOPT_SSLVERSION,
                                long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
            m_http->easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
            m_http->easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
            // The HTTP library keeps the store it parsed from the bundle for the connections
            // after the first, but only when no CA folder is set besides; Debian's build sets
            // one by default. The folder holds the bundle's roots once more, one file each,
            // so it goes whenever a bundle is there to take its place.
            char *bundle = nullptr;
            if (m_http->easy_getinfo(m_curl, CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle &&
                *bundle)
                m_http->easy_setopt(m_curl, CURLOPT_CAPATH, nullptr);
            // A day, the library's own default: a long session still sees the system's roots
            // change.
            m_http->easy_setopt(m_curl, CURLOPT_CA_CACHE_TIMEOUT, 86400L);
            m_http->easy_setopt(m_curl, CURLOPT_SSL_CTX_FUNCTION,
                                &AsyncHttpClient::sslContextCallback);
            m_http->easy_setopt(m_curl, CURLOPT_SSL_CTX_DATA, this);
        }
        m_getHeaders = m_http->slist_append(nullptr, "Connection: keep-alive");
        m_postHeaders = m_http->slist_append(nullptr, "Connection: keep-alive");
        m_postHeaders =
            m_http->slist_append(m_postHeaders, "Content-Type: application/x-www-form-urlencoded");
        m_postHeaders = m_http->slist_append(m_postHeaders, "Expect:");
    }
}

AsyncHttpClient::~AsyncHttpClient()
{
    Stop();
    if (!m_http)
        return;
    if (m_curl)
        m_http->easy_cleanup(m_curl);
    m_http->slist_free_all(m_postHeaders);
    m_http->slist_free_all(m_getHeaders);
}

QString AsyncHttpClient::TlsLibraryVersion()
{
    // The form the HTTP library gives it ("OpenSSL/3.0.11"), read from the TLS library itself
    // so that asking does not load the HTTP library.
    const char *version = OpenSSL_version(OPENSSL_VERSION_STRING);
    if (!version || !*version)
        return QString();
    return QStringLiteral("OpenSSL/") + QString::fromLatin1(version);
}

bool AsyncHttpClient::StartPost(const QString &url, const QString &body, int command)
{
    return offer(0, url, body, command, 0);
}

bool AsyncHttpClient::StartGet(const QString &url, int command, int id)
{
    return offer(1, url, QString(), command, id);
}

bool AsyncHttpClient::offer(int kind, const QString &url, const QString &body, int command, int id)
{
    std::unique_lock<std::mutex> accept(m_acceptLock, std::try_to_lock);
    if (!accept.owns_lock())
        return false;
    {
        std::lock_guard<std::mutex> guard(m_eventMutex);
        if (m_busy || m_terminate)
            return false;
    }
    m_kind = kind;
    m_command = command;
    m_id = kind == 0 ? 0 : id;
    m_requestUrl = url;
    m_requestBody = kind == 0 ? body : QString();
    m_answerDue = true;
    m_offeredAt = std::chrono::steady_clock::now();
    {
        // Counted before the flag is set: a worker that takes this request and hands its answer
        // over must find this offer already counted, or it would take the count going up as the
        // next offer, made by that answer's step, which has not even run.
        std::lock_guard<std::mutex> guard(m_handoffMutex);
        m_offers.fetch_add(1, std::memory_order_release);
    }
    // Wakes a worker still waiting for the step that offers this request (see
    // runOnUiThreadAndWait).
    m_handoffSignal.notify_all();
    setBusy(true);
    return true;
}

bool AsyncHttpClient::isBusy()
{
    std::lock_guard<std::mutex> guard(m_eventMutex);
    return m_busy;
}

void AsyncHttpClient::setBusy(bool busy)
{
    {
        std::lock_guard<std::mutex> guard(m_eventMutex);
        m_busy = busy;
    }
    if (busy)
        m_eventSignal.notify_all();
}

void AsyncHttpClient::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_handoffMutex);
        m_stopRequested = true;
    }
    m_handoffSignal.notify_all();
    m_abort = true;
    {
        std::lock_guard<std::mutex> guard(m_eventMutex);
        m_terminate = true;
    }
    m_eventSignal.notify_all();
    wait();
}

void AsyncHttpClient::run()
{
    bool setUp = false;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(m_eventMutex);
            m_eventSignal.wait(lock, [this] { return m_busy || m_terminate; });
            if (m_terminate)
                break;
        }
        if (!setUp) {
            setUpHandle();
            setUp = true;
        }
        perform();
    }
}

// Sets on the handle what differs from the previous request: the URL always, the method and
// its headers when the kind changes, the IP version when the host's form changes, and a fresh
// connection after a failure.
void AsyncHttpClient::prepareRequest(int kind, const QString &url)
{
    const QByteArray urlBytes = BytesFromText(url);
    m_http->easy_setopt(m_curl, CURLOPT_URL, urlBytes.constData()); // copied by the library

    const long ipResolve = isBracketedHost(url) ? CURL_IPRESOLVE_V6 : CURL_IPRESOLVE_V4;
    if (ipResolve != m_preparedIpResolve) {
        m_http->easy_setopt(m_curl, CURLOPT_IPRESOLVE, ipResolve);
        m_preparedIpResolve = ipResolve;
    }
    if (m_freshConnect != m_preparedFreshConnect) {
        m_http->easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, m_freshConnect ? 1L : 0L);
        m_preparedFreshConnect = m_freshConnect;
    }

    if (kind == 0) {
        // The body is read in place from m_requestBytes, which lasts until the next request.
        m_http->easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(m_requestBytes.size()));
        m_http->easy_setopt(m_curl, CURLOPT_POSTFIELDS, m_requestBytes.constData());
        if (m_preparedKind != 0) {
            m_http->easy_setopt(m_curl, CURLOPT_POST, 1L);
            m_http->easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_postHeaders);
        }
    } else if (m_preparedKind != 1) {
        m_http->easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        m_http->easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_getHeaders);
    }
    m_preparedKind = kind;
}

void AsyncHttpClient::perform()
{
    // Busy is set: the stored request is ours to read until we clear it.
    const int kind = m_kind;
    const int command = m_command;
    const int id = m_id;
    const QString url = m_requestUrl;
    if (kind == 0)
        m_requestBytes = BytesFromText(m_requestBody);

    m_activeKind = kind;
    m_responseBytes.resize(0);
    m_postResponse.resize(0);
    m_statusLine.clear();
    m_contentType.clear();
    m_deliveredProgress = 0;
    m_errorBuffer[0] = 0;

    CURLcode result = CURLE_FAILED_INIT;
    long status = 0;
    if (m_curl) {
        prepareRequest(kind, url);
        result = m_http->easy_perform(m_curl);
        m_freshConnect = false;
        m_http->easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    }

    QString failure;
    if (!m_http) {
        failure = QString::fromLatin1(HttpLibraryMissing);
    } else if (result != CURLE_OK) {
        failure = QString::fromUtf8(m_http->easy_strerror(result));
        if (m_errorBuffer[0])
            failure += QStringLiteral(": ") + QString::fromUtf8(m_errorBuffer);
    } else if (status < 200 || status > 299) {
        // The message carries the status line, such as "HTTP/1.1 401 Unauthorized", so that
        // the handler can tell an expired session from a server error.
        failure = QString::fromLatin1(m_statusLine.trimmed());
        if (failure.isEmpty())
            failure = QStringLiteral("HTTP status %1").arg(status);
    }

    Outcome outcome;
    outcome.command = command;
    outcome.id = id;
    if (!failure.isNull()) {
        // Drop the connection: the next request starts afresh.
        m_freshConnect = true;
        m_responseBytes.clear();
        m_postResponse.clear();
        outcome.failed = true;
        outcome.url = failure.isEmpty() ? QStringLiteral("Unknown Exception") : failure;
        outcome.statusCode = m_http && result == CURLE_OK ? int(status) : 0;
        deliver(std::move(outcome));
        return;
    }

    if (kind == 0) {
        char *ip = nullptr;
        m_http->easy_getinfo(m_curl, CURLINFO_PRIMARY_IP, &ip);
        outcome.ipLine = ip && std::strchr(ip, ':') ? "Id_IPv6 is used" : "Id_IPv4 is used";
        const QString charset = charsetOf(m_contentType);
        outcome.responseText = charset == QLatin1String("utf-8") || charset == QLatin1String("utf8")
                                   ? QString::fromUtf8(m_postResponse)
                                   : TextFromBytes(m_postResponse);
    } else {
        // The bytes go to the hook as they are; the next answer starts a buffer of its own.
        outcome.responseBytes = std::move(m_responseBytes);
        m_responseBytes = QByteArray();
    }
    outcome.url = url;
    outcome.statusCode = int(status);
    deliver(std::move(outcome));
}

void AsyncHttpClient::deliver(Outcome outcome)
{
    // The outcome moves into the step, which the user interface thread runs from its own copy:
    // a request accepted while the hook runs cannot change what this hook reports, and a stop
    // that ends this thread while the hook still runs leaves the hook's arguments intact. The
    // flag is cleared on the user interface thread just before the hook runs, so a request
    // queued meanwhile waits until this answer is being handled instead of overtaking it.
    runOnUiThreadAndWait(WaitFor::NextOffer, [this, outcome = std::move(outcome)] {
        // The lines of one answer, from the address it went to until the next request is on
        // its way, reach the log file together: one system call instead of one a line.
        const DebugLogBatch batch;
        if (outcome.ipLine)
            DebugLog(outcome.ipLine);
        m_answerDue = false;
        m_answersQuick =
            std::chrono::steady_clock::now() - m_offeredAt <= m_options.quickAnswerWait;
        setBusy(false);
        if (outcome.failed) {
            if (m_failureHook)
                m_failureHook(outcome.url, outcome.statusCode, outcome.command);
        } else if (m_completionHook) {
            m_completionHook(outcome.url, outcome.statusCode, outcome.responseBytes,
                             outcome.responseText, outcome.command, outcome.id);
        }
    });
}

void AsyncHttpClient::runOnUiThreadAndWait(WaitFor until, std::function<void()> step)
{
    quint64 ticket = 0;
    const quint64 offers = m_offers.load(std::memory_order_acquire);
    {
        std::lock_guard<std::mutex> guard(m_handoffMutex);
        if (m_stopRequested)
            return;
        m_handoffStep = std::move(step);
        ticket = ++m_handoffPosted;
    }
    QMetaObject::invokeMethod(
        this, [this, ticket] { runHandoffStep(ticket); }, Qt::QueuedConnection);
    m_stepsPosted.store(ticket, std::memory_order_release);

    // The user interface thread usually runs the step within some tens of microseconds. Waiting
    // that long awake, handing the processor to any other thread that wants it, spares this
    // thread going to sleep and being woken, which on a busy or virtual machine costs more than
    // the wait itself. A longer step (a large answer) is waited for asleep.
    //
    // An answer's step offers the next request as its last work; what it still does then
    // (writing the answer's log lines) needs nothing of this thread, so the next request goes
    // out at once. The offer cannot come before the step has started: it clears the busy flag.
    const auto awakeUntil = std::chrono::steady_clock::now() + HandoffAwakeWait;
    const auto offered = [&] {
        return until == WaitFor::NextOffer && m_offers.load(std::memory_order_acquire) != offers;
    };
    while (m_handoffFinished.load(std::memory_order_acquire) < ticket && !m_abort.load() &&
           std::chrono::steady_clock::now() < awakeUntil) {
        if (offered())
            return;
        std::this_thread::yield();
    }

    std::unique_lock<std::mutex> lock(m_handoffMutex);
    m_handoffSignal.wait(lock,
                         [&] { return m_handoffDone >= ticket || m_stopRequested || offered(); });
}

// On the user interface thread: runs the step of the given ticket unless it already ran or the
// worker was stopped.
void AsyncHttpClient::runHandoffStep(quint64 ticket)
{
    std::function<void()> run;
    {
        std::lock_guard<std::mutex> guard(m_handoffMutex);
        if (m_stopRequested || m_handoffDone >= ticket)
            return;
        run = std::move(m_handoffStep);
        m_handoffStep = nullptr;
    }
    // Each ticket's step is posted once and taken once; an empty one would be a fault here.
    Q_ASSERT(run);
    if (run)
        run();
    {
        std::lock_guard<std::mutex> guard(m_handoffMutex);
        // A step may run inside an earlier one's nested event loop: the count only goes up.
        m_handoffDone = std::max(m_handoffDone, ticket);
        m_handoffFinished.store(m_handoffDone, std::memory_order_release);
    }
    m_handoffSignal.notify_all();
}

// On the user interface thread, as its event loop is about to sleep. The answer's step is
// posted like any other, and the posted events are run from here at once, in the order they
// were posted: whatever was posted before the step still runs before it, and the step does not
// wait for the loop to poll its sources first (measured here: 7 µs from posting to the step's
// start through the loop, under 2 µs from here).
void AsyncHttpClient::awaitQuickAnswer()
{
    if (!m_answerDue || !m_answersQuick)
        return;
    const quint64 posted = m_stepsPosted.load(std::memory_order_acquire);
    const auto until = m_offeredAt + m_options.quickAnswerWait;
    while (m_stepsPosted.load(std::memory_order_acquire) == posted && !m_abort.load() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    if (m_stepsPosted.load(std::memory_order_acquire) == posted)
        return;
    ++m_answersAwaitedAwake;
    QCoreApplication::sendPostedEvents();
}

size_t AsyncHttpClient::writeCallback(char *data, size_t size, size_t count, void *self)
{
    auto *client = static_cast<AsyncHttpClient *>(self);
    const size_t bytes = size * count;
    if (client->m_activeKind == 0)
        client->m_postResponse.append(data, qsizetype(bytes));
    else
        client->m_responseBytes.append(data, qsizetype(bytes));
    return bytes;
}

size_t AsyncHttpClient::headerCallback(char *data, size_t size, size_t count, void *self)
{
    auto *client = static_cast<AsyncHttpClient *>(self);
    const size_t bytes = size * count;
    if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        // A new response (also after "100 Continue"): forget the previous headers.
        client->m_statusLine = QByteArray(data, qsizetype(bytes)).trimmed();
        client->m_contentType.clear();
    } else if (startsWithNoCase(data, bytes, "content-type:")) {
        client->m_contentType = QByteArray(data + 13, qsizetype(bytes - 13)).trimmed();
    }
    return bytes;
}

int AsyncHttpClient::progressCallback(void *self, int64_t, int64_t, int64_t, int64_t)
{
    auto *client = static_cast<AsyncHttpClient *>(self);
    if (client->m_abort)
        return 1; // aborts the transfer
    // The hook itself is read on the user interface thread only, like the others; this thread
    // only learns whether one is set.
    if (client->m_progressWanted.load() &&
        client->m_responseBytes.size() > client->m_deliveredProgress) {
        client->m_deliveredProgress = client->m_responseBytes.size();
        client->runOnUiThreadAndWait(WaitFor::StepEnd, [client, bytes = client->m_responseBytes] {
            try {
                if (client->m_progressHook)
                    client->m_progressHook(bytes);
            } catch (...) {
                // A failing progress step must not end the transfer.
            }
        });
    }
    return 0;
}

// Runs for every new connection, after the library has given the context its store: the one it
// parsed from the bundle for the first connection and keeps for the later ones. The extra
// authorities are added to a store once; a store that holds them is marked so.
int AsyncHttpClient::sslContextCallback(CURL *, void *sslContext, void *self)
{
    auto *client = static_cast<AsyncHttpClient *>(self);
    if (client->m_options.extraCaFile.isEmpty())
        return CURLE_OK;
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    ExtraAuthorities *extra = client->m_extraAuthorities.get();
    const int mark = storeMarkIndex(); // without one, the authorities are added every time
    if (!store || (mark >= 0 && X509_STORE_get_ex_data(store, mark) == extra))
        return CURLE_OK;
    extra->readOnce(client->m_options.extraCaFile);
    if (!extra->read)
        return CURLE_OK; // the system's roots still apply; the file is tried again next time
    for (X509 *certificate : extra->certificates)
        X509_STORE_add_cert(store, certificate); // one already present is not an error
    ERR_clear_error();
    if (mark >= 0)
        X509_STORE_set_ex_data(store, mark, extra);
    return CURLE_OK;
}
