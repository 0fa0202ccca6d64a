// What one request costs the client, against what it costs libcurl alone. Both talk to the same
// stand-in service over TLS 1.2 with verification; the stand-in's counters tell how many
// connections and handshakes each side made.
//
//   BM_Requests/N   one round is N POSTs through the client's whole path (AddHttpPost, the
//                   worker, the hand-over, HttpComplete and HandleResponse, debug log included)
//                   and N POSTs of a bare libcurl loop on one easy handle, in turns: the order
//                   swaps every round so that neither side always runs on a warmer machine.
//                   The time shown is the client's; the counters are the medians over the
//                   rounds of a request's cost on either side (client_us, bare_us), their ratio,
//                   the connections and handshakes the client made in the whole run, and the
//                   spread of the rounds' own ratios (round_ratio_p10, round_ratio_p90).
//   BM_Reconnect    one round is a request of the client's after a failure (which forces a
//                   fresh connection) and one fresh connection of a bare easy handle that
//                   trusts the stand-in's authority alone: a new connection and its handshake
//                   and nothing else. Counters: medians of either (client_ms, handshake_ms),
//                   their ratio and the handshakes a client's reconnect made.
//
// Each benchmark also writes a one-line summary to stderr, so the JSON on stdout stays clean:
//
//   build/release/bench/bench_requests --benchmark_format=json

#include "api/commands.h"
#include "api/handler.h"
#include "core/debuglog.h"
#include "standin.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString PushBody = QStringLiteral("deviceid=bench-device&version=1.0.8&os=3");

// One stand-in for the whole run, started when first needed and stopped with the application.
StandinProcess *standin()
{
    static StandinProcess *process = [] {
        if (qEnvironmentVariableIsEmpty("ORVANE_STANDIN"))
            qputenv("ORVANE_STANDIN", ORVANE_STANDIN_PROGRAM);
        auto *p = new StandinProcess;
        if (!p->start()) {
            std::fprintf(stderr, "stand-in: %s\n", qPrintable(p->errorString()));
            delete p;
            return static_cast<StandinProcess *>(nullptr);
        }
        qAddPostRoutine([] { delete standin(); });
        return p;
    }();
    return process;
}

QString pushUrl(const StandinProcess &s)
{
    return s.urlV4() + QLatin1String(ORVANE_API_PREFIX) + QStringLiteral("pushtoken");
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The value below which the given fraction of the values lie (the nearest one of them).
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = size_t(fraction * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The client as the program makes it, logging into a folder of its own.
class ClientRig
{
public:
    explicit ClientRig(StandinProcess &s)
    {
        DebugLogSetFolder(m_logFolder.path());
        m_handler =
            std::make_unique<Handler>(TestSupport::programSettingsFor(s.urlV4(), s.caFile()));
        m_handler->pollTimer().stop();
        m_handler->SetHost(m_handler->program().PrimaryHost);
        QObject::connect(m_handler.get(), &Handler::exchangeEnded,
                         [this](bool answered, const QString &, int) {
                             ++m_ended;
                             m_answered += answered;
                             if (m_ended == m_expected)
                                 m_loop.quit();
                         });
    }

    // Queues n push registrations and handles their answers; the number answered.
    int post(int n)
    {
        m_ended = 0;
        m_answered = 0;
        m_expected = n;
        for (int i = 0; i < n; ++i)
            m_handler->AddHttpPost(QStringLiteral("pushtoken"), PushBody, CMD_PUSH_TOKEN);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        limit.start(120000);
        if (m_ended < m_expected)
            m_loop.exec();
        return m_answered;
    }

private:
    QTemporaryDir m_logFolder;
    std::unique_ptr<Handler> m_handler;
    QEventLoop m_loop;
    int m_expected = 0;
    int m_ended = 0;
    int m_answered = 0;
};

size_t collect(char *data, size_t size, size_t count, void *answer)
{
    static_cast<QByteArray *>(answer)->append(data, qsizetype(size * count));
    return size * count;
}

// One easy handle, set up once, performing the same POST again and again.
class BareRig
{
public:
    // caFile: the one authority trusted; the handle verifies the peer and its name as the
    // client does.
    BareRig(const StandinProcess &s, const QString &caFile)
        : m_url(pushUrl(s).toUtf8())
        , m_body(PushBody.toUtf8())
        , m_caFile(caFile.toLocal8Bit())
    {
        m_curl = curl_easy_init();
        m_headers = curl_slist_append(m_headers, "Connection: keep-alive");
        m_headers = curl_slist_append(m_headers, "Content-Type: application/x-www-form-urlencoded");
        m_headers = curl_slist_append(m_headers, "Expect:");
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(m_curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(m_curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, m_body.constData());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(m_body.size()));
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_answer);
        curl_easy_setopt(m_curl, CURLOPT_SSLVERSION,
                         long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_caFile.constData());
        curl_easy_setopt(m_curl, CURLOPT_CAPATH, nullptr);
    }
    ~BareRig()
    {
        curl_easy_cleanup(m_curl);
        curl_slist_free_all(m_headers);
    }
    BareRig(const BareRig &) = delete;
    BareRig &operator=(const BareRig &) = delete;

    // The number of the n requests that came back 200.
    int post(int n, bool freshConnection = false)
    {
        curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
        int answered = 0;
        for (int i = 0; i < n; ++i) {
            m_answer.clear();
            long status = 0;
            if (curl_easy_perform(m_curl) == CURLE_OK &&
                curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                status == 200)
                ++answered;
        }
        return answered;
    }

private:
    QByteArray m_url;
    QByteArray m_body;
    QByteArray m_caFile;
    CURL *m_curl = nullptr;
    curl_slist *m_headers = nullptr;
    QByteArray m_answer;
};

struct TrafficCount
{
    qint64 connections = 0;
    qint64 handshakes = 0;
    qint64 requests = 0;

    void add(const QJsonObject &counters)
    {
        connections += counters[QLatin1String("connections")].toInteger();
        handshakes += counters[QLatin1String("handshakes")].toInteger();
        requests += counters[QLatin1String("requests")].toInteger();
    }
};

// Context switches of this process so far, both kinds: each is a thread that went to sleep or
// was put aside.
qint64 contextSwitches()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_nvcsw) + qint64(usage.ru_nivcsw);
}

double secondsOf(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_Requests(benchmark::State &state)
{
    StandinProcess *s = standin();
    if (!s) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const int n = int(state.range(0));
    ClientRig client(*s);
    BareRig bare(*s, s->caFile());
    std::vector<double> clientTimes;
    std::vector<double> bareTimes;
    // Each round's client time over the bare loop's in the same round: how far the machine's
    // drift moves the ratio within one run.
    std::vector<double> roundRatios;
    TrafficCount clientTraffic;
    TrafficCount bareTraffic;
    qint64 clientSwitches = 0;
    qint64 bareSwitches = 0;
    bool clientFirst = true;
    for (auto _ : state) {
        double clientSeconds = 0;
        for (int side = 0; side < 2; ++side) {
            const bool clientTurn = (side == 0) == clientFirst;
            s->resetCounters();
            const qint64 switchesBefore = contextSwitches();
            QElapsedTimer timer;
            timer.start();
            const int answered = clientTurn ? client.post(n) : bare.post(n);
            const double seconds = secondsOf(timer);
            (clientTurn ? clientSwitches : bareSwitches) += contextSwitches() - switchesBefore;
            (clientTurn ? clientTraffic : bareTraffic).add(s->counters());
            if (answered != n) {
                state.SkipWithError(clientTurn ? "a request of the client failed"
                                               : "a request of the bare loop failed");
                return;
            }
            (clientTurn ? clientTimes : bareTimes).push_back(seconds);
            if (clientTurn)
                clientSeconds = seconds;
        }
        roundRatios.push_back(clientTimes.back() / bareTimes.back());
        clientFirst = !clientFirst;
        state.SetIterationTime(clientSeconds);
    }
    if (clientTraffic.requests != qint64(n) * qint64(clientTimes.size()))
        state.SkipWithError("the stand-in counted another number of requests");

    const double clientUs = median(clientTimes) * 1e6 / n;
    const double bareUs = median(bareTimes) * 1e6 / n;
    const double ratio = bareUs > 0 ? clientUs / bareUs : 0;
    state.counters["client_us"] = clientUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = ratio;
    state.counters["connections"] = double(clientTraffic.connections);
    state.counters["handshakes"] = double(clientTraffic.handshakes);
    const double requests = double(n) * double(clientTimes.size());
    const double clientSwitchesEach = double(clientSwitches) / requests;
    const double bareSwitchesEach = double(bareSwitches) / requests;
    const double lowRatio = percentile(roundRatios, 0.1);
    const double highRatio = percentile(roundRatios, 0.9);
    state.counters["round_ratio_p10"] = lowRatio;
    state.counters["round_ratio_p90"] = highRatio;
    state.counters["client_switches"] = clientSwitchesEach;
    state.counters["bare_switches"] = bareSwitchesEach;
    std::fprintf(stderr,
                 "BM_Requests/%d: client %.0f us, bare libcurl %.0f us a request (medians of %zu "
                 "interleaved rounds): %.2f x (target <= 1.35 x at 1000); the client made %lld "
                 "connection(s) and %lld handshake(s) (target 1 and 1); context switches a "
                 "request: client %.1f, bare %.1f; the rounds' own ratios %.2f-%.2f (10th to "
                 "90th percentile)\n",
                 n, clientUs, bareUs, clientTimes.size(), ratio,
                 static_cast<long long>(clientTraffic.connections),
                 static_cast<long long>(clientTraffic.handshakes), clientSwitchesEach,
                 bareSwitchesEach, lowRatio, highRatio);
}

void BM_Reconnect(benchmark::State &state)
{
    StandinProcess *s = standin();
    if (!s) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    ClientRig client(*s);
    BareRig bare(*s, s->caFile());
    // Both sides have their first connection before the rounds start.
    if (client.post(1) != 1 || bare.post(1) != 1) {
        state.SkipWithError("the first request failed");
        return;
    }
    const QJsonObject refuseOnce{{QStringLiteral("path"), QStringLiteral("pushtoken")},
                                 {QStringLiteral("kind"), QStringLiteral("status")},
                                 {QStringLiteral("status"), 404},
                                 {QStringLiteral("times"), 1}};
    std::vector<double> clientTimes;
    std::vector<double> handshakeTimes;
    TrafficCount clientTraffic;
    bool clientFirst = true;
    for (auto _ : state) {
        double clientSeconds = 0;
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer timer;
            if ((side == 0) == clientFirst) {
                // The failure, not timed, makes the next request connect afresh.
                s->injectFault(refuseOnce);
                if (client.post(1) != 0) {
                    state.SkipWithError("the refused request was answered");
                    return;
                }
                s->resetCounters();
                timer.start();
                const int answered = client.post(1);
                clientSeconds = secondsOf(timer);
                clientTraffic.add(s->counters());
                if (answered != 1) {
                    state.SkipWithError("the request after the failure failed");
                    return;
                }
                clientTimes.push_back(clientSeconds);
            } else {
                timer.start();
                const int answered = bare.post(1, true);
                const double seconds = secondsOf(timer);
                if (answered != 1) {
                    state.SkipWithError("the bare fresh connection failed");
                    return;
                }
                handshakeTimes.push_back(seconds);
            }
        }
        clientFirst = !clientFirst;
        state.SetIterationTime(clientSeconds);
    }
    const double clientMs = median(clientTimes) * 1e3;
    const double handshakeMs = median(handshakeTimes) * 1e3;
    const double perReconnect =
        clientTimes.empty() ? 0 : double(clientTraffic.handshakes) / double(clientTimes.size());
    const double ratio = handshakeMs > 0 ? clientMs / handshakeMs : 0;
    state.counters["client_ms"] = clientMs;
    state.counters["handshake_ms"] = handshakeMs;
    state.counters["ratio"] = ratio;
    state.counters["handshakes"] = perReconnect;
    std::fprintf(stderr,
                 "BM_Reconnect: a request after a failure %.2f ms, a bare fresh connection %.2f "
                 "ms (medians of %zu interleaved rounds): %.2f x, %.2f handshake(s) a reconnect "
                 "(target: a handshake, no bundle load)\n",
                 clientMs, handshakeMs, clientTimes.size(), ratio, perReconnect);
}

} // namespace

// Twenty-one rounds at 1,000 (the stand-in ends a connection after 100,000 requests): this
// machine's speed drifts from round to round, and a median of many rounds drifts less.
BENCHMARK(BM_Requests)->Arg(100)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Requests)->Arg(1000)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reconnect)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);
