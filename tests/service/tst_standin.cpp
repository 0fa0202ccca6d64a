// The stand-in service on its own, driven over real TLS with Qt's network stack (not the
// client's code), so that a fault in the stand-in cannot hide behind the same fault in the
// client.

#include "standin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kApi = QStringLiteral("/OrvaneCloud/webapp_mobile/api/");

struct Answer
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    QByteArray setCookie;
    QByteArray body;

    // The wire is ISO-8859-1: one character per byte.
    QJsonObject json() const
    {
        return QJsonDocument::fromJson(QString::fromLatin1(body).toUtf8()).object();
    }
    // "name=value" of the cookie the answer set, ready to send back.
    QByteArray cookie() const { return setCookie.split(';').first().trimmed(); }
};

// A form value as the client encodes it: one byte per character, then percent-encoded.
QByteArray formValue(const QString &text)
{
    return QUrl::toPercentEncoding(text.toLatin1());
}

// An HTTPS client that trusts only the stand-in's CA. Cookies are handled by hand so that each
// request carries exactly the session the test means.
class ApiClient
{
public:
    ApiClient(const StandinProcess &standin, const QString &baseUrl,
              QSsl::SslProtocol protocol = QSsl::SecureProtocols)
        : m_base(baseUrl)
    {
        m_ssl = QSslConfiguration::defaultConfiguration();
        m_ssl.setCaCertificates(QSslCertificate::fromPath(standin.caFile()));
        m_ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_ssl.setProtocol(protocol);
    }

    Answer post(const QString &path, const QByteArray &body, const QByteArray &cookie = {})
    {
        QNetworkRequest request = newRequest(path, cookie);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        return finish(m_manager.post(request, body));
    }

    Answer get(const QString &path, const QByteArray &cookie = {})
    {
        return finish(m_manager.get(newRequest(path, cookie)));
    }

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body,
                const QByteArray &cookie = {})
    {
        return method == "GET" ? get(path, cookie) : post(path, body, cookie);
    }

private:
    QNetworkRequest newRequest(const QString &path, const QByteArray &cookie) const
    {
        QNetworkRequest request(QUrl(m_base + kApi + path));
        request.setSslConfiguration(m_ssl);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setTransferTimeout(20000);
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        return request;
    }

    static Answer finish(QNetworkReply *reply)
    {
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
            reply, [](QNetworkReply *r) { r->deleteLater(); });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(25000);
        Answer answer;
        answer.error = reply->error();
        answer.errorString = reply->errorString();
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.setCookie = reply->rawHeader("Set-Cookie");
        answer.body = reply->readAll();
        return answer;
    }

    QNetworkAccessManager m_manager;
    QString m_base;
    QSslConfiguration m_ssl;
};

bool ipv6LoopbackAvailable()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHostIPv6);
}

} // namespace

class TestStandin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void login_data();
    void login();
    void sessionRequired_data();
    void sessionRequired();
    void logoutEndsSession();
    void changePassword();
    void latin1RoundTrip();
    void escapesBeyondLatin1();
    void recordsSessionRequests();
    void keepAliveUsesOneConnection();
    void listeners_data();
    void listeners();
    void faults_data();
    void faults();
    void faultMatching();
    void tls13Only_data();
    void tls13Only();
    void identityAcrossRestarts_data();
    void identityAcrossRestarts();

private:
    QByteArray loginBody(const QString &user, const QString &password) const;
    QString seedPassword(const QString &user) const;
    // Logs in and returns the session cookie, or an empty array.
    QByteArray logIn(ApiClient &client, const QString &user, const QString &password);

    std::unique_ptr<StandinProcess> m_standin;
};

QByteArray TestStandin::loginBody(const QString &user, const QString &password) const
{
    return "u=" + formValue(user) + "&p=" + formValue(password);
}

QString TestStandin::seedPassword(const QString &user) const
{
    return m_standin->seedAccount(user).value(QLatin1String("password")).toString();
}

QByteArray TestStandin::logIn(ApiClient &client, const QString &user, const QString &password)
{
    const Answer answer = client.post(QStringLiteral("login"), loginBody(user, password));
    return answer.status == 200 ? answer.cookie() : QByteArray();
}

void TestStandin::initTestCase()
{
    m_standin = std::make_unique<StandinProcess>();
    QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    for (const char *user : {"demo", "admin", "operator", "tech"})
        QVERIFY2(!seedPassword(QLatin1String(user)).isEmpty(), user);
}

void TestStandin::cleanup()
{
    m_standin->clearFaults();
    m_standin->setTls13Only(false);
    QVERIFY2(m_standin->errorString().isEmpty(), qPrintable(m_standin->errorString()));
}

void TestStandin::cleanupTestCase()
{
    // Exit status 0 also means the sanitizers found nothing in the stand-in.
    QVERIFY2(m_standin->stop(), qPrintable(m_standin->errorString()));
}

void TestStandin::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("passwordOf"); // take the seed password of this user ...
    QTest::addColumn<QString>("password");   // ... or, when passwordOf is empty, this one
    QTest::addColumn<int>("status");

    QTest::newRow("demo") << "demo"
                          << "demo"
                          << "" << 200;
    QTest::newRow("admin") << "admin"
                           << "admin"
                           << "" << 200;
    QTest::newRow("operator") << "operator"
                              << "operator"
                              << "" << 200;
    QTest::newRow("tech") << "tech"
                          << "tech"
                          << "" << 200;
    QTest::newRow("wrong password") << "admin"
                                    << ""
                                    << "wrong" << 401;
    QTest::newRow("password of another user") << "operator"
                                              << "admin"
                                              << "" << 401;
    QTest::newRow("user name in other case") << "ADMIN"
                                             << "admin"
                                             << "" << 401;
    QTest::newRow("unknown user") << "nobody"
                                  << ""
                                  << "nobody" << 401;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << 401;
}

void TestStandin::login()
{
    QFETCH(QString, user);
    QFETCH(QString, passwordOf);
    QFETCH(QString, password);
    QFETCH(int, status);
    if (!passwordOf.isEmpty())
        password = seedPassword(passwordOf);

    ApiClient client(*m_standin, m_standin->urlV4());
    const Answer answer = client.post(QStringLiteral("login"), loginBody(user, password));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=ISO-8859-1"));
    if (status == 401) {
        QCOMPARE(answer.reason, QByteArray("Unauthorized"));
        QVERIFY(answer.setCookie.isEmpty());
        return;
    }

    const QJsonObject seed = m_standin->seedAccount(user);
    const QJsonObject json = answer.json();
    QCOMPARE(json.value(QLatin1String("Status")).toString(), QStringLiteral("login_ok"));
    const QJsonObject info = json.value(QLatin1String("userinfo_json")).toObject();
    QCOMPARE(info.value(QLatin1String("Email")), seed.value(QLatin1String("Email")));
    QCOMPARE(info.value(QLatin1String("SMS")), seed.value(QLatin1String("SMS")));
    QCOMPARE(info.value(QLatin1String("Rights")), seed.value(QLatin1String("Rights")));

    const QList<QByteArray> cookie = answer.setCookie.split(';');
    QVERIFY2(QRegularExpression(QStringLiteral("^\\w+=[0-9a-f]{32}$"))
                 .match(QString::fromLatin1(cookie.first()))
                 .hasMatch(),
             answer.setCookie.constData());
    QList<QByteArray> attributes;
    for (qsizetype i = 1; i < cookie.size(); ++i)
        attributes.append(cookie[i].trimmed());
    QVERIFY2(attributes.contains("Path=/"), answer.setCookie.constData());
    QVERIFY2(attributes.contains("HttpOnly"), answer.setCookie.constData());
    QVERIFY2(attributes.contains("Secure"), answer.setCookie.constData());

    // Every login opens a session of its own.
    QVERIFY(logIn(client, user, password) != answer.cookie());
}

void TestStandin::sessionRequired_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("withoutSession");
    QTest::addColumn<int>("withSession");

    const QJsonObject admin = m_standin->seedAccount(QStringLiteral("admin"));
    // Writes the account's own values back, so that nothing else sees a change.
    const QByteArray sameInfo = "e=" + formValue(admin.value(QLatin1String("Email")).toString()) +
                                "&s=" + formValue(admin.value(QLatin1String("SMS")).toString());
    const QByteArray samePassword = "p=" + formValue(seedPassword(QStringLiteral("admin")));

    QTest::newRow("site list") << QByteArray("GET") << "site" << QByteArray() << 401 << 404;
    QTest::newRow("log page") << QByteArray("GET") << "site/12/logs?n=50&o=0" << QByteArray() << 401
                              << 404;
    QTest::newRow("users") << QByteArray("GET") << "users" << QByteArray() << 401 << 404;
    QTest::newRow("address command")
        << QByteArray("POST") << "site/12/address/4/control/arm" << QByteArray() << 401 << 404;
    QTest::newRow("GET of a POST request")
        << QByteArray("GET") << "changemyinfo" << QByteArray() << 401 << 404;
    QTest::newRow("changemyinfo") << QByteArray("POST") << "changemyinfo" << sameInfo << 401 << 200;
    QTest::newRow("changepassword")
        << QByteArray("POST") << "changepassword" << samePassword << 401 << 200;
    QTest::newRow("pushtoken") << QByteArray("POST") << "pushtoken"
                               << QByteArray("deviceid=d1&version=v&os=3") << 200 << 200;
    QTest::newRow("forgotpassword") << QByteArray("POST") << "forgotpassword"
                                    << QByteArray("u=someone%40orvane.example") << 200 << 200;
}

void TestStandin::sessionRequired()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, withoutSession);
    QFETCH(int, withSession);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session =
        logIn(client, QStringLiteral("admin"), seedPassword(QStringLiteral("admin")));
    QVERIFY(!session.isEmpty());
    const QByteArray forged = session.left(session.indexOf('=') + 1) + QByteArray(32, '0');

    const Answer none = client.send(method, path, body);
    QCOMPARE(none.status, withoutSession);
    const Answer wrong = client.send(method, path, body, forged);
    QCOMPARE(wrong.status, withoutSession);
    if (withoutSession == 401)
        QCOMPARE(none.reason, QByteArray("Unauthorized"));
    const Answer open = client.send(method, path, body, session);
    QCOMPARE(open.status, withSession);
}

void TestStandin::logoutEndsSession()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QString password = seedPassword(QStringLiteral("operator"));
    const QByteArray first = logIn(client, QStringLiteral("operator"), password);
    const QByteArray second = logIn(client, QStringLiteral("operator"), password);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QCOMPARE(client.get(QStringLiteral("site"), first).status, 404);

    const Answer logout = client.post(QStringLiteral("logout"), QByteArray(), first);
    QCOMPARE(logout.status, 200);
    QCOMPARE(logout.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    QCOMPARE(client.get(QStringLiteral("site"), first).status, 401);
    // Only the session of that cookie ends.
    QCOMPARE(client.get(QStringLiteral("site"), second).status, 404);
}

void TestStandin::changePassword()
{
    const QString user = QStringLiteral("tech");
    const QString original = seedPassword(user);
    // Form separators, a blank and a Latin-1 letter must all survive the decoding.
    const QString changed = QStringLiteral("n3w pass&=+%") + QChar(0xE9);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, user, original);
    QVERIFY(!session.isEmpty());
    const Answer answer =
        client.post(QStringLiteral("changepassword"), "p=" + formValue(changed), session);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    QVERIFY(logIn(client, user, original).isEmpty());
    const QByteArray again = logIn(client, user, changed);
    QVERIFY(!again.isEmpty());
    const QJsonArray changes =
        m_standin->recorded().value(QLatin1String("passwordChanges")).toArray();
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().toString(), user);

    QCOMPARE(
        client.post(QStringLiteral("changepassword"), "p=" + formValue(original), again).status,
        200);
    QVERIFY(!logIn(client, user, original).isEmpty());
}

void TestStandin::latin1RoundTrip()
{
    const QString user = QStringLiteral("operator");
    const QJsonObject seed = m_standin->seedAccount(user);
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, user, seedPassword(user));
    QVERIFY(!session.isEmpty());

    const Answer answer = client.post(QStringLiteral("changemyinfo"),
                                      "e=%E5sa%40example.com&s=%2B46+70+%26", session);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=ISO-8859-1"));
    QVERIFY2(answer.body.contains("\"Email\":\"\xE5sa@example.com\""), answer.body.constData());
    QVERIFY2(answer.body.contains("\"SMS\":\"+46 70 &\""), answer.body.constData());
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    const QString email = QChar(0xE5) + QStringLiteral("sa@example.com");
    const Answer login = client.post(QStringLiteral("login"), loginBody(user, seedPassword(user)));
    QCOMPARE(login.json()
                 .value(QLatin1String("userinfo_json"))
                 .toObject()
                 .value(QLatin1String("Email"))
                 .toString(),
             email);
    const QJsonObject change =
        m_standin->recorded().value(QLatin1String("myInfoChanges")).toArray().last().toObject();
    QCOMPARE(change.value(QLatin1String("user")).toString(), user);
    QCOMPARE(change.value(QLatin1String("Email")).toString(), email);
    QCOMPARE(change.value(QLatin1String("SMS")).toString(), QStringLiteral("+46 70 &"));

    const QByteArray restore = "e=" + formValue(seed.value(QLatin1String("Email")).toString()) +
                               "&s=" + formValue(seed.value(QLatin1String("SMS")).toString());
    QCOMPARE(client.post(QStringLiteral("changemyinfo"), restore, session).status, 200);
}

void TestStandin::escapesBeyondLatin1()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString seedPath = folder.filePath(QStringLiteral("seed.json"));
    const QString user = QStringLiteral("zo") + QChar(0xEB); // a Latin-1 user name
    const QJsonObject account{
        {QStringLiteral("user"), user},
        {QStringLiteral("password"), QStringLiteral("Pass-1")},
        {QStringLiteral("Email"), QString(QChar(0x20AC)) + QStringLiteral("@example.com")},
        {QStringLiteral("SMS"), QString(QChar(0x260E)) + QStringLiteral(" 123")},
        {QStringLiteral("Rights"), QJsonArray{QStringLiteral("VIEW_SITES")}}};
    QFile file(seedPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QJsonDocument(QJsonObject{{QStringLiteral("accounts"), QJsonArray{account}}}).toJson());
    file.close();

    StandinProcess standin(seedPath);
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    ApiClient client(standin, standin.urlV4());
    const Answer answer = client.post(QStringLiteral("login"), "u=zo%EB&p=Pass-1");
    QCOMPARE(answer.status, 200);
    QVERIFY2(answer.body.contains("\"Email\":\"\\u20ac@example.com\""), answer.body.constData());
    QVERIFY2(answer.body.contains("\"SMS\":\"\\u260e 123\""), answer.body.constData());
    QVERIFY(standin.stop());
}

void TestStandin::recordsSessionRequests()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session =
        logIn(client, QStringLiteral("demo"), seedPassword(QStringLiteral("demo")));
    QVERIFY(!session.isEmpty());
    m_standin->clearRequests();

    // Field order as sent, including one the service does not know.
    const QByteArray push = "token=T%201&deviceid=D-9&extra=x&os=3&version=Orvane+Cloud+App";
    QCOMPARE(client.post(QStringLiteral("pushtoken"), push).status, 200);
    QCOMPARE(client.post(QStringLiteral("forgotpassword"), "u=%E5sa%40example.com").status, 200);
    QCOMPARE(client.get(QStringLiteral("site/7/logs?n=50&o=0"), session).status, 404);

    const QJsonObject recorded = m_standin->recorded();
    const QJsonArray fields = recorded.value(QLatin1String("pushtokens"))
                                  .toArray()
                                  .last()
                                  .toObject()
                                  .value(QLatin1String("fields"))
                                  .toArray();
    const QJsonArray expectedFields{
        QJsonArray{QStringLiteral("token"), QStringLiteral("T 1")},
        QJsonArray{QStringLiteral("deviceid"), QStringLiteral("D-9")},
        QJsonArray{QStringLiteral("extra"), QStringLiteral("x")},
        QJsonArray{QStringLiteral("os"), QStringLiteral("3")},
        QJsonArray{QStringLiteral("version"), QStringLiteral("Orvane Cloud App")},
    };
    QCOMPARE(fields, expectedFields);
    QCOMPARE(recorded.value(QLatin1String("forgotpasswords")).toArray().last().toString(),
             QChar(0xE5) + QStringLiteral("sa@example.com"));

    const QJsonArray requests = m_standin->requests();
    QCOMPARE(requests.size(), 3);
    const QJsonObject first = requests.at(0).toObject();
    QCOMPARE(first.value(QLatin1String("method")).toString(), QStringLiteral("POST"));
    QCOMPARE(first.value(QLatin1String("path")).toString(), QStringLiteral("pushtoken"));
    QCOMPARE(first.value(QLatin1String("body")).toString(), QString::fromLatin1(push));
    QCOMPARE(first.value(QLatin1String("session")).toBool(), false);
    const QJsonObject last = requests.at(2).toObject();
    QCOMPARE(last.value(QLatin1String("method")).toString(), QStringLiteral("GET"));
    QCOMPARE(last.value(QLatin1String("path")).toString(), QStringLiteral("site/7/logs"));
    QCOMPARE(last.value(QLatin1String("query")).toString(), QStringLiteral("n=50&o=0"));
    QCOMPARE(last.value(QLatin1String("session")).toBool(), true);

    m_standin->clearRequests();
    QCOMPARE(m_standin->requests().size(), 0);
}

void TestStandin::keepAliveUsesOneConnection()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    m_standin->resetCounters();
    m_standin->clearRequests();
    // More than the request log holds, so that its oldest entries must have gone.
    const int count = 210;
    for (int i = 0; i < count; ++i) {
        const Answer answer = client.post(QStringLiteral("logout?n=%1").arg(i), QByteArray());
        QCOMPARE(answer.status, 200);
    }
    const QJsonObject counters = m_standin->counters();
    QCOMPARE(counters.value(QLatin1String("requests")).toInt(), count);
    QCOMPARE(counters.value(QLatin1String("connections")).toInt(), 1);
    QCOMPARE(counters.value(QLatin1String("handshakes")).toInt(), 1);

    const QJsonArray requests = m_standin->requests();
    QCOMPARE(requests.size(), 200);
    QCOMPARE(requests.first().toObject().value(QLatin1String("query")).toString(),
             QStringLiteral("n=%1").arg(count - 200));
    QCOMPARE(requests.last().toObject().value(QLatin1String("query")).toString(),
             QStringLiteral("n=%1").arg(count - 1));

    m_standin->resetCounters();
    QCOMPARE(m_standin->counters().value(QLatin1String("requests")).toInt(), 0);
}

void TestStandin::listeners_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("127.0.0.1") << "v4";
    QTest::newRow("[::1]") << "v6";
    QTest::newRow("localhost") << "localhost";
}

void TestStandin::listeners()
{
    QFETCH(QString, which);
    if (which == QLatin1String("v6") && !ipv6LoopbackAvailable())
        QSKIP("this machine has no IPv6 loopback");
    const QString url = which == QLatin1String("v4")   ? m_standin->urlV4()
                        : which == QLatin1String("v6") ? m_standin->urlV6()
                                                       : m_standin->urlLocalhost();
    ApiClient client(*m_standin, url);
    const Answer answer =
        client.post(QStringLiteral("login"),
                    loginBody(QStringLiteral("admin"), seedPassword(QStringLiteral("admin"))));
    QVERIFY2(answer.error == QNetworkReply::NoError, qPrintable(answer.errorString));
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), QStringLiteral("login_ok"));
}

void TestStandin::faults_data()
{
    QTest::addColumn<QJsonObject>("fault"); // applied to "forgotpassword"
    QTest::addColumn<int>("faulted");       // requests it affects; 0 = until cleared
    QTest::addColumn<int>("status");        // 0 = no HTTP answer at all
    QTest::addColumn<bool>("broken");       // the exchange must fail
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("body");        // empty = not checked
    QTest::addColumn<QByteArray>("contentType"); // empty = not checked

    const auto status = [](int code, int times) {
        QJsonObject fault{{QStringLiteral("kind"), QStringLiteral("status")},
                          {QStringLiteral("status"), code}};
        if (times > 0)
            fault.insert(QStringLiteral("times"), times);
        return fault;
    };
    const QByteArray json("application/json; charset=ISO-8859-1");

    QTest::newRow("500 once") << status(500, 1) << 1 << 500 << false
                              << QByteArray("Internal Server Error") << QByteArray() << json;
    QTest::newRow("504 twice") << status(504, 2) << 2 << 504 << false
                               << QByteArray("Gateway Timeout") << QByteArray() << json;
    QTest::newRow("401 once") << status(401, 1) << 1 << 401 << false << QByteArray("Unauthorized")
                              << QByteArray() << json;
    QTest::newRow("403 until cleared")
        << status(403, 0) << 0 << 403 << false << QByteArray("Forbidden") << QByteArray() << json;
    QTest::newRow("respond latin-1 text")
        << QJsonObject{{QStringLiteral("kind"), QStringLiteral("respond")},
                       {QStringLiteral("status"), 202},
                       {QStringLiteral("body"),
                        QStringLiteral("{\"Status\":\"") + QChar(0xC4) + QStringLiteral("\"}")},
                       {QStringLiteral("times"), 1}}
        << 1 << 202 << false << QByteArray("Accepted") << QByteArray("{\"Status\":\"\xC4\"}")
        << json;
    QTest::newRow("respond bytes")
        << QJsonObject{{QStringLiteral("kind"), QStringLiteral("respond")},
                       {QStringLiteral("bodyBase64"),
                        QString::fromLatin1(QByteArray("\x00\x01{\xFF", 4).toBase64())},
                       {QStringLiteral("contentType"), QStringLiteral("text/plain")},
                       {QStringLiteral("times"), 1}}
        << 1 << 200 << false << QByteArray("OK") << QByteArray("\x00\x01{\xFF", 4)
        << QByteArray("text/plain");
    QTest::newRow("drop until cleared")
        << QJsonObject{{QStringLiteral("kind"), QStringLiteral("drop")}} << 0 << 0 << true
        << QByteArray() << QByteArray() << QByteArray();
    // The headers arrive; the body ends early.
    QTest::newRow("truncate until cleared")
        << QJsonObject{{QStringLiteral("kind"), QStringLiteral("truncate")}} << 0 << 200 << true
        << QByteArray("OK") << QByteArray() << json;
}

void TestStandin::faults()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, faulted);
    QFETCH(int, status);
    QFETCH(bool, broken);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QString path = QStringLiteral("forgotpassword");
    const QByteArray form("u=fault%40orvane.example");
    fault.insert(QStringLiteral("path"), path);
    m_standin->injectFault(fault);
    QVERIFY2(m_standin->errorString().isEmpty(), qPrintable(m_standin->errorString()));

    // A fault "until cleared" must still hold after several requests.
    const int affected = faulted > 0 ? faulted : 3;
    for (int i = 0; i < affected; ++i) {
        const Answer answer = client.post(path, form);
        QCOMPARE(answer.status, status);
        if (broken)
            QVERIFY2(answer.error != QNetworkReply::NoError, answer.body.constData());
        if (status == 0)
            continue;
        QCOMPARE(answer.reason, reason);
        if (!body.isEmpty())
            QCOMPARE(answer.body, body);
        if (!contentType.isEmpty())
            QCOMPARE(answer.contentType, contentType);
    }
    if (faulted == 0)
        m_standin->clearFaults();

    const Answer normal = client.post(path, form);
    QCOMPARE(normal.status, 200);
    QCOMPARE(normal.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));
}

void TestStandin::faultMatching()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QString logout = QStringLiteral("logout");
    const QString forgot = QStringLiteral("forgotpassword");
    const QByteArray form("u=x");

    m_standin->injectFault({{QStringLiteral("path"), logout},
                            {QStringLiteral("kind"), QStringLiteral("status")},
                            {QStringLiteral("status"), 500}});
    QCOMPARE(client.post(forgot, form).status, 200);
    QCOMPARE(client.post(logout, QByteArray()).status, 500);

    // The newest fault wins where both match.
    m_standin->injectFault({{QStringLiteral("path"), QStringLiteral("*")},
                            {QStringLiteral("kind"), QStringLiteral("status")},
                            {QStringLiteral("status"), 504}});
    QCOMPARE(client.post(forgot, form).status, 504);
    QCOMPARE(client.post(logout, QByteArray()).status, 504);

    // A garbage answer is a 200 whose body no JSON reader accepts.
    m_standin->injectFault({{QStringLiteral("path"), forgot},
                            {QStringLiteral("kind"), QStringLiteral("garbage")},
                            {QStringLiteral("times"), 1}});
    const Answer garbage = client.post(forgot, form);
    QCOMPARE(garbage.status, 200);
    QJsonParseError error;
    QJsonDocument::fromJson(garbage.body, &error);
    QVERIFY(error.error != QJsonParseError::NoError);

    // A stall delays the normal answer.
    m_standin->clearFaults();
    m_standin->injectFault({{QStringLiteral("path"), forgot},
                            {QStringLiteral("kind"), QStringLiteral("stall")},
                            {QStringLiteral("seconds"), 0.3},
                            {QStringLiteral("times"), 1}});
    QElapsedTimer elapsed;
    elapsed.start();
    const Answer stalled = client.post(forgot, form);
    QVERIFY(elapsed.elapsed() >= 300);
    QCOMPARE(stalled.status, 200);
    QCOMPARE(stalled.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    // Faults with bad parameters are refused.
    m_standin->injectFault(
        {{QStringLiteral("path"), forgot}, {QStringLiteral("kind"), QStringLiteral("explode")}});
    QVERIFY(!m_standin->errorString().isEmpty());
    m_standin->injectFault({{QStringLiteral("kind"), QStringLiteral("drop")}});
    QVERIFY(!m_standin->errorString().isEmpty());
    QCOMPARE(client.post(forgot, form).status, 200);
}

void TestStandin::tls13Only_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("tls13Only");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("TLS 1.2 client") << int(QSsl::TlsV1_2) << false << true;
    QTest::newRow("TLS 1.2 client, 1.3 only") << int(QSsl::TlsV1_2) << true << false;
    QTest::newRow("TLS 1.3 client, 1.3 only") << int(QSsl::TlsV1_3) << true << true;
    QTest::newRow("any client, 1.3 only") << int(QSsl::SecureProtocols) << true << true;
}

void TestStandin::tls13Only()
{
    QFETCH(int, protocol);
    QFETCH(bool, tls13Only);
    QFETCH(bool, accepted);

    m_standin->setTls13Only(tls13Only);
    ApiClient client(*m_standin, m_standin->urlV4(), QSsl::SslProtocol(protocol));
    const Answer answer = client.post(QStringLiteral("logout"), QByteArray());
    if (accepted) {
        QVERIFY2(answer.error == QNetworkReply::NoError, qPrintable(answer.errorString));
        QCOMPARE(answer.status, 200);
    } else {
        QCOMPARE(answer.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(answer.status, 0);
    }
}

void TestStandin::identityAcrossRestarts_data()
{
    QTest::addColumn<QString>("damage"); // what happens to the state folder between the runs
    QTest::addColumn<bool>("sameCa");

    QTest::newRow("untouched") << "" << true;
    QTest::newRow("server certificate corrupt") << "server.pem" << false;
    QTest::newRow("server key missing") << "server-key.pem" << false;
}

void TestStandin::identityAcrossRestarts()
{
    QFETCH(QString, damage);
    QFETCH(bool, sameCa);

    QTemporaryDir state;
    QVERIFY(state.isValid());
    const auto readFile = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString caPath = state.filePath(QStringLiteral("ca.pem"));
    const QString keyPath = state.filePath(QStringLiteral("server-key.pem"));

    QByteArray firstCa;
    {
        StandinProcess first(QString(), state.path());
        QVERIFY2(first.start(), qPrintable(first.errorString()));
        QCOMPARE(first.caFile(), caPath);
        firstCa = readFile(caPath);
        QVERIFY(firstCa.startsWith("-----BEGIN CERTIFICATE-----"));
        QCOMPARE(QFile::permissions(keyPath) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY2(first.stop(), qPrintable(first.errorString()));
    }
    if (damage == QLatin1String("server.pem")) {
        QFile file(state.filePath(damage));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("-----BEGIN CERTIFICATE-----\nnot a certificate\n");
    } else if (!damage.isEmpty()) {
        QVERIFY(QFile::remove(state.filePath(damage)));
    }

    StandinProcess second(QString(), state.path());
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    QCOMPARE(readFile(caPath) == firstCa, sameCa);
    ApiClient client(second, second.urlV4());
    const Answer answer = client.post(QStringLiteral("logout"), QByteArray());
    QVERIFY2(answer.error == QNetworkReply::NoError, qPrintable(answer.errorString));
    QVERIFY2(second.stop(), qPrintable(second.errorString()));
}

QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
