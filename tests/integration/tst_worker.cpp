// The HTTP worker against the stand-in service over TLS: one exchange at a time, bytes kept as
// they are, TLS 1.2 with verification, and one kept-alive connection.

#include "core/asynchttpclient.h"
#include "core/httplibrary.h"
#include "core/text.h"
#include "standin.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <memory>

#include <dlfcn.h>

namespace {

// What the completion hook was handed, stored by value because the hook receives references. A GET
// fills bytes and leaves text empty; a POST does the reverse and has id 0.
struct Completion
{
    QString url;
    int status = 0;
    QByteArray bytes;
    QString text;
    int command = 0;
    int id = 0;
};

struct Failure
{
    QString message;
    int status = 0;
    int command = 0;
};

// A worker with recording hooks.
struct Recorder
{
    explicit Recorder(const QString &caFile, int stallTimeoutMs = 5000,
                      std::chrono::microseconds quickAnswerWait = std::chrono::microseconds(200))
    {
        AsyncHttpClient::Options options;
        options.extraCaFile = caFile;
        options.connectTimeoutMs = 5000;
        options.stallTimeoutMs = stallTimeoutMs;
        options.quickAnswerWait = quickAnswerWait;
        worker = std::make_unique<AsyncHttpClient>(options);
        worker->setCompletionHook([this](const QString &url, int status, const QByteArray &bytes,
                                         const QString &text, int command, int id) {
            completions.push_back({url, status, bytes, text, command, id});
            if (onCompletion)
                onCompletion();
        });
        worker->setFailureHook([this](const QString &message, int status, int command) {
            failures.push_back({message, status, command});
        });
    }
    int outcomes() const { return int(completions.size() + failures.size()); }
    // The first failure's message, for a check that expects none.
    QString firstFailure() const { return failures.empty() ? QString() : failures[0].message; }

    std::unique_ptr<AsyncHttpClient> worker;
    std::vector<Completion> completions;
    std::vector<Failure> failures;
    // Runs inside the completion hook, at a point where the worker already accepts the next
    // request. Tests use it to chain requests.
    std::function<void()> onCompletion;
};

const QString api = QStringLiteral("/OrvaneCloud/webapp_mobile/api/");

} // namespace

class TestWorker : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;
    QString url(const QString &path) const { return standin.urlV4() + api + path; }

private slots:
    void initTestCase()
    {
        // Done once for the class and not in init(), so a test that counts log lines has to
        // isolate the log again itself.
        TestSupport::isolateDebugLog();
        QVERIFY(standin.start());
    }
    void init()
    {
        standin.clearFaults();
        standin.setTls13Only(false);
        standin.setCertificate(u"valid"_qs);
        standin.clearRequests();
    }

    void httpLibraryIsLoadedWhenNeeded()
    {
        // A file that is no library, or a library without the HTTP functions, gives none.
        QVERIFY(!HttpLibrary::load("liborvane-no-such-library.so.0"));
        QVERIFY(!HttpLibrary::load("libc.so.6"));
        const HttpLibrary *library = HttpLibrary::get();
        QVERIFY(library);
        QCOMPARE(HttpLibrary::get(), library);
        // The version the program shows is the one the HTTP library gives for its TLS library,
        // although it is read without loading that library.
        void *curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so this also
        // shows that HttpLibrary has loaded it. The handle counts as a reference, which dlclose()
        // gives back at the end.
        QVERIFY(curl);
        // dlsym returns a bare address, so the signature written here has to match the one in
        // curl's header; the compiler cannot check it.
        auto versionInfo = reinterpret_cast<curl_version_info_data *(*)(CURLversion)>(
            dlsym(curl, "curl_version_info"));
        QVERIFY(versionInfo);
        QCOMPARE(AsyncHttpClient::TlsLibraryVersion(),
                 QString::fromLatin1(versionInfo(CURLVERSION_NOW)->ssl_version));
        dlclose(curl);
    }

    void busyWorkerRefusesUntilCompletionStarts()
    {
        Recorder r(standin.caFile());
        standin.injectFault(
            QJsonObject{{"path", "pushtoken"}, {"kind", "stall"}, {"seconds", 0.5}, {"times", 1}});
        bool acceptedInsideHook = false;
        r.onCompletion = [&] {
            if (r.completions.size() == 1)
                acceptedInsideHook = r.worker->StartGet(url(u"x"_qs), 2, 7);
        };
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=a&version=t&os=3"_qs, 31));
        // In flight: refused, and the refused request leaves nothing behind.
        QVERIFY(!r.worker->StartGet(url(u"site"_qs), 2, 5));
        QVERIFY(!r.worker->StartPost(url(u"login"_qs), u"u=x"_qs, 1));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 2, 10000);
        QVERIFY(acceptedInsideHook);
        QCOMPARE(r.completions.size(), size_t(1));
        QCOMPARE(r.completions[0].command, 31);
        QCOMPARE(r.completions[0].url, url(u"pushtoken"_qs));
        // The GET accepted inside the hook ran next, unauthenticated: a 401 failure.
        QCOMPARE(r.failures.size(), size_t(1));
        QCOMPARE(r.failures[0].command, 2);
        QVERIFY2(r.failures[0].message.contains(u"HTTP/1.1 401 Unauthorized"_qs),
                 qPrintable(r.failures[0].message));
        QCOMPARE(r.failures[0].status, 401);
        const QJsonArray requests = standin.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].toObject()[u"path"_qs].toString(), u"x"_qs);
    }

    void getBodyArrivesUnchangedAsBytes()
    {
        Recorder r(standin.caFile());
        // One round adds 11 bytes, so 182 rounds give 2002, and cutting to 2000 leaves the last
        // euro sign with two of its three bytes. The body thus ends in invalid UTF-8, and decoding
        // it and encoding it again anywhere on the way would change it.
        QByteArray body;
        while (body.size() < 2000)
            body += QByteArray("\xc3\xa5\xc3\xa4\xc3\xb6 \xe2\x82\xac ");
        body.truncate(2000);
        standin.injectFault(QJsonObject{{"path", "stats"},
                                        {"kind", "respond"},
                                        {"bodyBase64", QString::fromLatin1(body.toBase64())},
                                        {"contentType", "application/json; charset=UTF-8"}});
        QVERIFY(r.worker->StartGet(url(u"stats"_qs), 13, 42));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        QCOMPARE(r.completions.size(), size_t(1));
        const Completion &c = r.completions[0];
        QCOMPARE(c.status, 200);
        QCOMPARE(c.bytes, body);
        QVERIFY(c.text.isEmpty());
        QCOMPARE(c.command, 13);
        QCOMPARE(c.id, 42);
    }

    // The same letter arrives in three ways. Byte E5 declared as ISO-8859-1 and bytes C3 A5
    // declared as UTF-8 both become U+00E5, while C3 A5 without a charset becomes two characters,
    // U+00C3 and U+00A5.
    void postAnswerArrivesAsText_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("text");
        QTest::newRow("latin-1 declared")
            << QByteArray("{\"n\":\"\xe5\"}") << u"application/json; charset=ISO-8859-1"_qs
            << u"{\"n\":\"\u00e5\"}"_qs;
        QTest::newRow("utf-8 declared")
            << QByteArray("{\"n\":\"\xc3\xa5\"}") << u"application/json; charset=utf-8"_qs
            << u"{\"n\":\"\u00e5\"}"_qs;
        QTest::newRow("no charset is one character per byte")
            << QByteArray("{\"n\":\"\xc3\xa5\"}") << u"application/json"_qs
            << u"{\"n\":\"\u00c3\u00a5\"}"_qs;
    }
    void postAnswerArrivesAsText()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, contentType);
        QFETCH(QString, text);
        Recorder r(standin.caFile());
        standin.injectFault(QJsonObject{{"path", "changemyinfo"},
                                        {"kind", "respond"},
                                        {"bodyBase64", QString::fromLatin1(answer.toBase64())},
                                        {"contentType", contentType}});
        QVERIFY(r.worker->StartPost(url(u"changemyinfo"_qs), u"e=x"_qs, 32));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        QCOMPARE(r.completions.size(), size_t(1));
        QCOMPARE(r.completions[0].text, text);
        QVERIFY(r.completions[0].bytes.isEmpty());
        // StartPost takes no id, so the hook reports 0 for a POST.
        QCOMPARE(r.completions[0].id, 0);
    }

    void bodyCharacterIsSentAsOneByte()
    {
        Recorder r(standin.caFile());
        // Not form-encoded on purpose: the worker itself must send U+00E5 as the byte E5.
        QVERIFY(
            r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=\u00e5&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        const QJsonArray requests = standin.requests();
        QCOMPARE(requests.size(), 1);
        const QString received = requests[0].toObject()[u"body"_qs].toString();
        QCOMPARE(received, u"deviceid=\u00e5&version=t&os=3"_qs);
    }

    void ipVersionFollowsTheHostForm_data()
    {
        QTest::addColumn<bool>("ipv6");
        QTest::addColumn<QString>("line");
        QTest::newRow("bracketed host") << true << u"Id_IPv6 is used"_qs;
        QTest::newRow("plain address") << false << u"Id_IPv4 is used"_qs;
    }
    void ipVersionFollowsTheHostForm()
    {
        QFETCH(bool, ipv6);
        QFETCH(QString, line);
        // Exactly one Id_IPv line is expected below, and earlier tests have written such lines
        // too, so this row needs a log of its own.
        TestSupport::isolateDebugLog();
        Recorder r(standin.caFile());
        const QString base = ipv6 ? standin.urlV6() : standin.urlV4();
        QVERIFY(
            r.worker->StartPost(base + api + u"pushtoken"_qs, u"deviceid=a&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        QCOMPARE(r.completions.size(), size_t(1));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Id_IPv"_qs), QStringList{line});
    }

    // A certificate that fails verification ends the exchange before the request leaves: the
    // stand-in accepts the connection but never reads a request, and the worker reports a
    // failure naming the reason. The first row shows that the same exchange goes through with
    // a good certificate, so an empty request list below means something.
    void badCertificateIsRefusedBeforeTheRequest_data()
    {
        QTest::addColumn<QString>("certificate"); // what the stand-in shows
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<QString>("host");   // v4, v6 or name
        QTest::addColumn<QString>("reason"); // part of the failure; empty: it succeeds
        QTest::newRow("good certificate") << u"valid"_qs << true << u"v4"_qs << QString();
        QTest::newRow("expired") << u"expired"_qs << true << u"v4"_qs << u"expired"_qs;
        QTest::newRow("wrong host, by IPv4 address")
            << u"wrong-host"_qs << true << u"v4"_qs << u"host name"_qs;
        QTest::newRow("wrong host, by IPv6 address")
            << u"wrong-host"_qs << true << u"v6"_qs << u"host name"_qs;
        QTest::newRow("wrong host, by name")
            << u"wrong-host"_qs << true << u"name"_qs << u"host name"_qs;
        QTest::newRow("CA not trusted") << u"valid"_qs << false << u"v4"_qs << u"issuer"_qs;
    }
    void badCertificateIsRefusedBeforeTheRequest()
    {
        QFETCH(QString, certificate);
        QFETCH(bool, trustCa);
        QFETCH(QString, host);
        QFETCH(QString, reason);
        standin.setCertificate(certificate);
        standin.resetCounters();
        Recorder r(trustCa ? standin.caFile() : QString());
        const QString base = host == u"v6"_qs   ? standin.urlV6()
                             : host == u"v4"_qs ? standin.urlV4()
                                                : standin.urlLocalhost();
        QVERIFY(r.worker->StartPost(base + api + u"pushtoken"_qs,
                                    u"deviceid=cert&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        const QJsonObject counters = standin.counters();
        // The worker did reach the stand-in.
        QCOMPARE(counters[u"connections"_qs].toInt(), 1);
        if (reason.isEmpty()) {
            QCOMPARE(r.completions.size(), size_t(1));
            QCOMPARE(counters[u"requests"_qs].toInt(), 1);
            QCOMPARE(standin.requests().size(), 1);
            return;
        }
        QVERIFY(r.completions.empty());
        QCOMPARE(r.failures.size(), size_t(1));
        QCOMPARE(r.failures[0].command, 31);
        QVERIFY2(r.failures[0].message.contains(reason, Qt::CaseInsensitive),
                 qPrintable(r.failures[0].message));
        // A failed handshake is no answer: no status.
        QCOMPARE(r.failures[0].status, 0);
        QCOMPARE(counters[u"requests"_qs].toInt(), 0);
        QCOMPARE(standin.requests().size(), 0);
    }

    // A worker that already trusts the stand-in, meeting a bad certificate on a new connection
    // (another host form, so nothing of the first session is taken up again): the store it kept
    // from its first connection still refuses it, and the request never leaves.
    void badCertificateIsRefusedOnALaterConnection_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("reason");
        QTest::newRow("expired") << u"expired"_qs << u"expired"_qs;
        QTest::newRow("wrong host") << u"wrong-host"_qs << u"host name"_qs;
    }
    void badCertificateIsRefusedOnALaterConnection()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, reason);
        Recorder r(standin.caFile());
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=a&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        QCOMPARE(r.completions.size(), size_t(1));

        // The certificate changes after the first exchange is over, when the worker already has
        // its store and one good connection. Clearing the list drops request a, so the zero at the
        // end speaks of b alone.
        standin.setCertificate(certificate);
        standin.clearRequests();
        QVERIFY(r.worker->StartPost(standin.urlLocalhost() + api + u"pushtoken"_qs,
                                    u"deviceid=b&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 2, 10000);
        QCOMPARE(r.failures.size(), size_t(1));
        QVERIFY2(r.failures[0].message.contains(reason, Qt::CaseInsensitive),
                 qPrintable(r.failures[0].message));
        QCOMPARE(standin.requests().size(), 0);
    }

    // The extra authorities are read from their file once and kept with the store: a later
    // connection, with a full handshake of its own, trusts them with the file gone.
    void extraAuthoritiesAreReadOnce()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString caFile = folder.filePath(u"extra-ca.pem"_qs);
        QVERIFY(QFile::copy(standin.caFile(), caFile));
        Recorder r(caFile);
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=a&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        QCOMPARE(r.completions.size(), size_t(1));

        QVERIFY(QFile::remove(caFile));
        standin.resetCounters();
        QVERIFY(r.worker->StartPost(standin.urlV6() + api + u"pushtoken"_qs,
                                    u"deviceid=b&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 2, 10000);
        QVERIFY2(r.failures.empty(), qPrintable(r.firstFailure()));
        const QJsonObject counters = standin.counters();
        // The IPv6 URL is another host to the worker, so it cannot reuse the first connection. One
        // connection and one handshake since the reset show that the certificate really was
        // verified again without the file.
        QCOMPARE(counters[u"connections"_qs].toInt(), 1);
        QCOMPARE(counters[u"handshakes"_qs].toInt(), 1);
    }

    // One worker, requests of both kinds and both IP versions in turn: each goes out with its
    // own method and body, over the connection of its host, the session cookie kept throughout.
    void requestsOfEitherKindFollowEachOther()
    {
        TestSupport::isolateDebugLog();
        Recorder r(standin.caFile());
        const QString password = standin.seedAccount(u"demo"_qs)[u"password"_qs].toString();
        QVERIFY(!password.isEmpty());
        struct Step
        {
            QString method;
            QString base;
            QString path;
            QString body; // POST only
        };
        // The worker sends a body as it is given, so the password has to be form-encoded here.
        const QString login = u"u=demo&p="_qs + FormEncode(password);
        // The order changes method and host on purpose. A GET after a POST, and the reverse, would
        // show a method or body left over from the request before. The second IPv6 request comes
        // after three to the IPv4 host, so it shows whether the IPv6 connection was kept
        // meanwhile.
        const std::vector<Step> steps{
            {u"POST"_qs, standin.urlV4(), u"login"_qs, login},
            {u"GET"_qs, standin.urlV4(), u"site"_qs, QString()},
            {u"POST"_qs, standin.urlV6(), u"pushtoken"_qs, u"deviceid=six&version=t&os=3"_qs},
            {u"GET"_qs, standin.urlV4(), u"site/12"_qs, QString()},
            {u"GET"_qs, standin.urlV4(), u"site"_qs, QString()},
            {u"POST"_qs, standin.urlV4(), u"pushtoken"_qs, u"deviceid=four&version=t&os=3"_qs},
            {u"POST"_qs, standin.urlV6(), u"pushtoken"_qs, u"deviceid=again&version=t&os=3"_qs},
        };
        standin.resetCounters();
        for (const Step &step : steps) {
            const int before = r.outcomes();
            const QString target = step.base + api + step.path;
            QVERIFY(step.method == u"POST"_qs ? r.worker->StartPost(target, step.body, 31)
                                              : r.worker->StartGet(target, 3, 12));
            // The worker refuses a request while another is in flight, so each step has to end
            // before the next is offered. This also makes completion i belong to step i in the
            // checks below.
            QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), before + 1, 10000);
        }
        QVERIFY2(r.failures.empty(), qPrintable(r.firstFailure()));

        const QJsonArray requests = standin.requests();
        QCOMPARE(requests.size(), int(steps.size()));
        QStringList ipLines;
        for (size_t i = 0; i < steps.size(); ++i) {
            const QJsonObject request = requests[int(i)].toObject();
            QCOMPARE(request[u"method"_qs].toString(), steps[i].method);
            QCOMPARE(request[u"path"_qs].toString(), steps[i].path);
            // The password of the login is left out of what the stand-in shows.
            const QString body = i == 0 ? u"u=demo&p="_qs : steps[i].body;
            QCOMPARE(request[u"body"_qs].toString(), body);
            // A session over the IPv4 host once logged in; the IPv6 host has none of its own.
            QCOMPARE(request[u"session"_qs].toBool(), i > 0 && steps[i].base == standin.urlV4());
            // A GET adds no Id_IPv line, so the expected lines are those of the four POSTs: IPv4,
            // IPv6, IPv4, IPv6.
            if (steps[i].method == u"POST"_qs)
                ipLines.append(steps[i].base == standin.urlV6() ? u"Id_IPv6 is used"_qs
                                                                : u"Id_IPv4 is used"_qs);
        }
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Id_IPv"_qs), ipLines);
        // The GETs' answers arrive as bytes, the POSTs' as text.
        for (size_t i = 0; i < steps.size(); ++i) {
            const Completion &c = r.completions[i];
            QCOMPARE(c.url, steps[i].base + api + steps[i].path);
            QCOMPARE(c.status, 200);
            QCOMPARE(c.bytes.isEmpty(), steps[i].method == u"POST"_qs);
            QCOMPARE(c.text.isEmpty(), steps[i].method == u"GET"_qs);
        }
        // One connection for each host, each kept.
        const QJsonObject counters = standin.counters();
        QCOMPARE(counters[u"connections"_qs].toInt(), 2);
        QCOMPARE(counters[u"handshakes"_qs].toInt(), 2);
    }

    void tls13OnlyServerFailsAndNextRequestReconnects()
    {
        Recorder r(standin.caFile());
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=a&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 10000);
        QCOMPARE(r.completions.size(), size_t(1));

        // The kept connection must go: a failure disconnects.
        standin.setTls13Only(true);
        // The open connection was agreed before the switch and could carry on as it is. Dropping
        // it makes the next request start with a new handshake, which is where the TLS version is
        // settled.
        standin.injectFault(QJsonObject{{"path", "*"}, {"kind", "drop"}, {"times", 1}});
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=b&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 2, 10000);
        QCOMPARE(r.failures.size(), size_t(1));

        standin.resetCounters();
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=c&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 3, 10000);
        // The first failure was the dropped connection; this second one is the handshake that
        // found no common version.
        QCOMPARE(r.failures.size(), size_t(2)); // TLS 1.2 refused
        QVERIFY(r.completions.size() == 1);

        standin.setTls13Only(false);
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=d&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 4, 10000);
        QCOMPARE(r.completions.size(), size_t(2));
        // Counted since before request c. The refused attempt does not count as a handshake, so
        // the one seen here is that of request d.
        QCOMPARE(standin.counters()[u"handshakes"_qs].toInt(), 1);
    }

    void manyRequestsShareOneConnection()
    {
        Recorder r(standin.caFile());
        standin.resetCounters();
        int sent = 0;
        // Each completion offers the next request, and sent rises only when the worker accepts it.
        // The first request is sent below and 49 come from here, which makes 50.
        r.onCompletion = [&] {
            if (sent < 50 &&
                r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=k&version=t&os=3"_qs, 31))
                ++sent;
        };
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=k&version=t&os=3"_qs, 31));
        // The hook runs from the event loop, which is not entered until the wait below, so this
        // count is in place before the first completion looks at it.
        ++sent;
        QTRY_COMPARE_WITH_TIMEOUT(int(r.completions.size()), 50, 30000);
        QVERIFY(r.failures.empty());
        const QJsonObject counters = standin.counters();
        QCOMPARE(counters[u"requests"_qs].toInt(), 50);
        QCOMPARE(counters[u"connections"_qs].toInt(), 1);
        QCOMPARE(counters[u"handshakes"_qs].toInt(), 1);
    }

    void quickAnswersAreAwaitedAwakeInTheirTurn()
    {
        // Generous enough for a sanitizer build: every answer of this run counts as quick.
        Recorder r(standin.caFile(), 5000, std::chrono::milliseconds(250));
        constexpr int total = 40;
        QEventLoop loop;
        // A failed exchange does not reach onCompletion, so nothing else would end the loop then.
        // After 30 seconds it stops anyway, and the checks below report what is missing.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        int sent = 0;
        int postedRan = 0;
        std::vector<int> postedRanBeforeHook;
        std::vector<bool> onThisThread;
        // Receives the posted calls: what is still queued when the test ends goes with it.
        QObject receiver;
        // The body carries the number of requests accepted so far, so the forty go out as q0 to
        // q39. The number rises after acceptance, which leaves no gaps.
        const auto send = [&] {
            const QString body = u"deviceid=q"_qs + QString::number(sent) + u"&version=t&os=3"_qs;
            if (r.worker->StartPost(url(u"pushtoken"_qs), body, 31))
                ++sent;
        };
        r.onCompletion = [&] {
            onThisThread.push_back(QThread::currentThread() == thread());
            // Noted before this hook posts its own call. Hook 0 notes 0 and posts one; hook 1 must
            // find that one done and note 1, and so on.
            postedRanBeforeHook.push_back(postedRan);
            // Something else for the loop: it must have run before the next answer's hook.
            QMetaObject::invokeMethod(
                &receiver, [&] { ++postedRan; }, Qt::QueuedConnection);
            if (sent < total)
                send();
            else
                loop.quit();
        };
        send();
        loop.exec(); // a real event loop, which sleeps between events

        QVERIFY2(r.failures.empty(), qPrintable(r.firstFailure()));
        QCOMPARE(int(r.completions.size()), total);
        QVERIFY(std::all_of(onThisThread.begin(), onThisThread.end(), [](bool b) { return b; }));
        // A value below i would mean that an answer's hook had overtaken a call posted before it,
        // so that a run of quick answers could starve the rest of the loop.
        for (int i = 0; i < total; ++i)
            QCOMPARE(postedRanBeforeHook[size_t(i)], i);
        // How many answers come within the wait depends on timing, so the check asks for more than
        // none and not for a fixed number.
        QVERIFY(r.worker->answersAwaitedAwake() > 0);
        const QJsonArray requests = standin.requests();
        QCOMPARE(requests.size(), total);
        // The & after the number is part of the match, as q1 would otherwise also fit q10 to q19.
        for (int i = 0; i < total; ++i)
            QVERIFY(requests[i].toObject()[u"body"_qs].toString().startsWith(
                u"deviceid=q"_qs + QString::number(i) + u"&"_qs));
    }

    void nextRequestLeavesWhileTheHookThatOfferedItRuns()
    {
        Recorder r(standin.caFile());
        standin.resetCounters();
        bool offered = false;
        bool sentMeanwhile = false;
        r.onCompletion = [&] {
            // The second completion has nothing to offer; without this return it would post a
            // third request.
            if (r.completions.size() != 1)
                return;
            offered =
                r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=b&version=t&os=3"_qs, 31);
            // The rest of the hook needs nothing of the worker, which goes on at once.
            const QDeadlineTimer deadline(10000);
            while (!sentMeanwhile && !deadline.hasExpired()) {
                sentMeanwhile = standin.counters()[u"requests"_qs].toInt() == 2;
                QThread::msleep(2);
            }
        };
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=a&version=t&os=3"_qs, 31));
        // Longer than the 10 seconds the hook may take, so that a slow hook shows up in the checks
        // below and not as a timeout here.
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 2, 20000);
        QVERIFY(offered);
        QVERIFY(sentMeanwhile);
        QCOMPARE(r.completions.size(), size_t(2));
    }

    void stalledAnswerFailsAfterTheStallTimeout()
    {
        Recorder r(standin.caFile(), 1000);
        standin.injectFault(
            QJsonObject{{"path", "site"}, {"kind", "stall"}, {"seconds", 8}, {"times", 1}});
        QVERIFY(r.worker->StartGet(url(u"site"_qs), 2, 0));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 1, 7000);
        QCOMPARE(r.failures.size(), size_t(1));
        QCOMPARE(r.failures[0].command, 2);
        // A stalled answer broke off: no status.
        QCOMPARE(r.failures[0].status, 0);
        // The worker is free again for the next request.
        QVERIFY(r.worker->StartPost(url(u"pushtoken"_qs), u"deviceid=s&version=t&os=3"_qs, 31));
        QTRY_COMPARE_WITH_TIMEOUT(r.outcomes(), 2, 10000);
        QCOMPARE(r.completions.size(), size_t(1));
    }

    void stopInsideAHookLeavesItsArgumentsIntact()
    {
        const QByteArray body(4000, 'x');
        standin.injectFault(QJsonObject{{"path", "stats"},
                                        {"kind", "respond"},
                                        {"bodyBase64", QString::fromLatin1(body.toBase64())},
                                        {"contentType", "application/json"}});
        AsyncHttpClient::Options options;
        options.extraCaFile = standin.caFile();
        // Built directly, because a Recorder copies the arguments as its hook begins. Here they
        // must be read after Stop() has returned.
        AsyncHttpClient worker(options);
        QString urlAfterStop;
        QByteArray bytesAfterStop;
        worker.setCompletionHook(
            [&](const QString &url, int, const QByteArray &bytes, const QString &, int, int) {
                // The worker's thread ends here, while this hook still runs and then reads what
                // it was handed.
                worker.Stop();
                urlAfterStop = url;
                bytesAfterStop = bytes;
            });
        QVERIFY(worker.StartGet(url(u"stats"_qs), 13, 1));
        // The hook runs on this same thread, so once the URL is seen here the whole hook has
        // finished and the bytes are copied as well.
        QTRY_VERIFY_WITH_TIMEOUT(!urlAfterStop.isEmpty(), 10000);
        QVERIFY(worker.isFinished());
        QCOMPARE(urlAfterStop, url(u"stats"_qs));
        QCOMPARE(bytesAfterStop, body);
    }

    void stopAbortsAStalledRequestWithoutHooks()
    {
        Recorder r(standin.caFile());
        standin.injectFault(QJsonObject{{"path", "site"}, {"kind", "stall"}, {"seconds", 3}});
        QVERIFY(r.worker->StartGet(url(u"site"_qs), 2, 0));
        QTRY_COMPARE_WITH_TIMEOUT(standin.counters()[u"requests"_qs].toInt() > 0, true, 5000);
        r.worker->Stop();
        QVERIFY(r.worker->isFinished());
        // Delivers whatever the worker might still have posted before it ended. Without this, an
        // unwanted hook could be waiting in the queue while the zero below passed.
        QCoreApplication::processEvents();
        QCOMPARE(r.outcomes(), 0);
        QVERIFY(!r.worker->StartGet(url(u"site"_qs), 2, 0));
    }
};

QTEST_GUILESS_MAIN(TestWorker)
#include "tst_worker.moc"
