#include "core/asynchttpclient.h"

#include "core/debuglog.h"
#include "core/text.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QFile>
#include <QMetaObject>

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "https://[::1]:8443" is a host written in brackets: connect over IPv6; else over IPv4.
bool isBracketedHost(const QString &url)
{
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    return scheme >= 0 && url.mid(scheme + 3, 1) == QLatin1String("[");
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

AsyncHttpClient::AsyncHttpClient(const Options &options)
    : m_options(options)
{
    initCurlOnce();
    m_curl = curl_easy_init();
    if (m_curl) {
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, ""); // session cookies, in memory only
        curl_easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(m_curl, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &AsyncHttpClient::writeCallback);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &AsyncHttpClient::headerCallback);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &AsyncHttpClient::progressCallback);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.connectTimeoutMs));
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME,
                         long(std::max(1, m_options.stallTimeoutMs / 1000)));
        if (m_options.tls) {
            // TLS 1.2 and nothing else, the peer verified against the system's roots (plus the
            // configured extra authorities) and its name against the host.
            curl_easy_setopt(m_curl, CURLOPT_SSLVERSION,
                             long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
            curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_FUNCTION,
                             &AsyncHttpClient::sslContextCallback);
            curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_DATA, this);
        }
    }
    start();
}

AsyncHttpClient::~AsyncHttpClient()
{
    Stop();
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

QString AsyncHttpClient::TlsLibraryVersion()
{
    initCurlOnce();
    const curl_version_info_data *info = curl_version_info(CURLVERSION_NOW);
    if (!info || !info->ssl_version)
        return QString();
    return QString::fromLatin1(info->ssl_version);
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
    while (true) {
        {
            std::unique_lock<std::mutex> lock(m_eventMutex);
            m_eventSignal.wait(lock, [this] { return m_busy || m_terminate; });
            if (m_terminate)
                break;
        }
        perform();
    }
}

void AsyncHttpClient::perform()
{
    // Busy is set: the stored request is ours to read until we clear it.
    const int kind = m_kind;
    const int command = m_command;
    const int id = m_id;
    const QString url = m_requestUrl;
    const QByteArray body = BytesFromText(m_requestBody);

    m_activeKind = kind;
    m_responseBytes.clear();
    m_postResponse.clear();
    m_statusLine.clear();
    m_contentType.clear();
    m_deliveredProgress = 0;

    CURLcode result = CURLE_FAILED_INIT;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    if (m_curl) {
        const QByteArray urlBytes = BytesFromText(url);
        curl_easy_setopt(m_curl, CURLOPT_URL, urlBytes.constData());
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(m_curl, CURLOPT_IPRESOLVE,
                         long(isBracketedHost(url) ? CURL_IPRESOLVE_V6 : CURL_IPRESOLVE_V4));
        curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, m_freshConnect ? 1L : 0L);

        curl_slist *headers = curl_slist_append(nullptr, "Connection: keep-alive");
        if (kind == 0) {
            headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
            curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, body.constData());
        } else {
            curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);
        result = curl_easy_perform(m_curl);
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, nullptr);
        curl_slist_free_all(headers);
        m_freshConnect = false;
    }

    long status = 0;
    if (m_curl)
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);

    QString failure;
    if (result != CURLE_OK) {
        failure = QString::fromUtf8(curl_easy_strerror(result));
        if (errorBuffer[0])
            failure += QStringLiteral(": ") + QString::fromUtf8(errorBuffer);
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
        outcome.failed = true;
        outcome.url = failure.isEmpty() ? QStringLiteral("Unknown Exception") : failure;
        deliver(std::move(outcome));
        return;
    }

    if (kind == 0) {
        char *ip = nullptr;
        curl_easy_getinfo(m_curl, CURLINFO_PRIMARY_IP, &ip);
        const bool ipv6 = ip && QByteArray(ip).contains(':');
        DebugLog(ipv6 ? "Id_IPv6 is used" : "Id_IPv4 is used");
        const QString charset = charsetOf(m_contentType);
        outcome.responseText = charset == QLatin1String("utf-8") || charset == QLatin1String("utf8")
                                   ? QString::fromUtf8(m_postResponse)
                                   : TextFromBytes(m_postResponse);
    } else {
        outcome.responseBytes = m_responseBytes;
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
    runOnUiThreadAndWait([this, outcome = std::move(outcome)] {
        setBusy(false);
        if (outcome.failed) {
            if (m_failureHook)
                m_failureHook(outcome.url, outcome.command);
        } else if (m_completionHook) {
            m_completionHook(outcome.url, outcome.statusCode, outcome.responseBytes,
                             outcome.responseText, outcome.command, outcome.id);
        }
    });
    m_responseBytes.clear();
    m_postResponse.clear();
}

void AsyncHttpClient::runOnUiThreadAndWait(const std::function<void()> &step)
{
    quint64 ticket = 0;
    {
        std::lock_guard<std::mutex> guard(m_handoffMutex);
        if (m_stopRequested)
            return;
        m_handoffStep = step;
        ticket = ++m_handoffPosted;
    }
    QMetaObject::invokeMethod(
        this,
        [this, ticket] {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> guard(m_handoffMutex);
                if (m_stopRequested || m_handoffDone >= ticket)
                    return;
                run = m_handoffStep;
            }
            run();
            {
                std::lock_guard<std::mutex> guard(m_handoffMutex);
                m_handoffDone = ticket;
                m_handoffStep = nullptr;
            }
            m_handoffSignal.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock<std::mutex> lock(m_handoffMutex);
    m_handoffSignal.wait(lock, [&] { return m_handoffDone >= ticket || m_stopRequested; });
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
    const QByteArray line(data, qsizetype(bytes));
    if (line.startsWith("HTTP/")) {
        // A new response (also after "100 Continue"): forget the previous headers.
        client->m_statusLine = line.trimmed();
        client->m_contentType.clear();
    } else if (line.toLower().startsWith("content-type:")) {
        client->m_contentType = line.mid(13).trimmed();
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
        client->runOnUiThreadAndWait([client, bytes = client->m_responseBytes] {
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

int AsyncHttpClient::sslContextCallback(CURL *, void *sslContext, void *self)
{
    auto *client = static_cast<AsyncHttpClient *>(self);
    if (client->m_options.extraCaFile.isEmpty())
        return CURLE_OK;
    const QByteArray path = QFile::encodeName(client->m_options.extraCaFile);
    BIO *bio = BIO_new_file(path.constData(), "r");
    if (!bio)
        return CURLE_OK; // the system's roots still apply
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    while (X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert); // a certificate already present is not an error
        X509_free(cert);
    }
    ERR_clear_error();
    BIO_free(bio);
    return CURLE_OK;
}
