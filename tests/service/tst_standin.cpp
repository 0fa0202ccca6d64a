// The stand-in service on its own, driven over real TLS with Qt's network stack (not the
// client's code), so that a fault in the stand-in cannot hide behind the same fault in the
// client.

#include "standin.h"

#include "service/formdecoder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

const QString kApi = QStringLiteral("/OrvaneCloud/webapp_mobile/api/");
// An access table user: a session that was open and has been logged out.
const QString kEndedSession = QStringLiteral("(ended session)");

// What a test may ask about one exchange, copied out of the reply by ApiClient::finish() so that
// it outlives the QNetworkReply. The defaults describe an exchange that brought no HTTP answer.
struct Answer
{
    // Qt reports HTTP statuses from 400 upwards as errors here too, so an error alone does not
    // mean that the transport failed. Tests that mean a broken connection or handshake look at
    // status as well.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    // Stays 0 when no status line arrived, because the reply's attribute is then an invalid
    // QVariant and toInt() makes 0 of it. The rows for dropped connections and refused handshakes
    // expect exactly this 0.
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    // The raw header with its attributes. login() checks Path, HttpOnly and Secure in it, while
    // cookie() cuts it at the first ";" for sending back.
    QByteArray setCookie;
    QByteArray body;
    QList<QSslError::SslError> sslErrors; // what verification of the service found

    // The wire is ISO-8859-1: one character per byte.
    QJsonObject json() const
    {
        // QJsonDocument reads UTF-8, so the bytes are first widened as Latin-1 and then encoded
        // anew: the byte E5 becomes U+00E5 and then C3 A5. Parsing the body directly would fail on
        // that lone byte. A body that does not parse, or that holds an array, gives an empty
        // object, so later comparisons fail on missing members.
        return QJsonDocument::fromJson(QString::fromLatin1(body).toUtf8()).object();
    }
    QJsonArray array() const
    {
        // Goes through UTF-8 for the same reason as json(). An error answer is an object and
        // therefore comes out as an empty array, so a test that depends on having elements must
        // check for them or for the status.
        return QJsonDocument::fromJson(QString::fromLatin1(body).toUtf8()).array();
    }
    // "name=value" of the cookie the answer set, ready to send back.
    QByteArray cookie() const { return setCookie.split(';').first().trimmed(); }
};

// A form value as the client encodes it: one byte per character, then percent-encoded.
QByteArray formValue(const QString &text)
{
    return text.toLatin1().toPercentEncoding();
}

// An address id or command as the client puts it into a path: one segment, one byte per
// character, everything but letters, digits and "-._~" percent-encoded.
QString pathSegment(const QString &text)
{
    // The slash is encoded as well, which keeps an id in one segment: "ext 1/2" becomes
    // "ext%201%2F2". Left as it is, the id would read as two path segments, and a "?" or "#" in an
    // id would end the path.
    return QString::fromLatin1(text.toLatin1().toPercentEncoding());
}

// A time stamp as the client puts it into a query: the blank as %20.
QString queryStamp(const QString &stamp)
{
    // replace() works in place, so it is applied to a copy of the constant argument. Only blanks
    // are changed: "2017-06-08 00:00:00" becomes "2017-06-08%2000:00:00" with its colons kept.
    return QString(stamp).replace(QLatin1Char(' '), QLatin1String("%20"));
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

    // The body goes out as given, so callers encode the values first with formValue() or
    // clientBody(). An empty cookie means a request without a Cookie header, which is how the
    // tests act without a session.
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

    // Lets table-driven tests name the method as data. Anything other than "GET" is sent as a
    // POST, and a GET ignores the body of its row.
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body,
                const QByteArray &cookie = {})
    {
        return method == "GET" ? get(path, cookie) : post(path, body, cookie);
    }

private:
    // Gives GET and POST the same settings. They belong to the request and not to the manager, so
    // leaving one out in a new kind of request would bring back Qt's default for it.
    QNetworkRequest newRequest(const QString &path, const QByteArray &cookie) const
    {
        // QUrl keeps percent escapes that are already in the text, so an encoded slash in an
        // address id stays encoded on the wire. An unencoded "?" in path starts the query, which
        // is why the same parameter can carry both.
        QNetworkRequest request(QUrl(m_base + kApi + path));
        request.setSslConfiguration(m_ssl);
        // Keeps the exchange at HTTP/1.1. The reason phrases that the tests compare do not exist
        // in HTTP/2.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // Without manual cookie handling the manager's cookie jar would keep the cookie of a login
        // and attach it to later requests. A request meant to have no session would then carry
        // one, and two sessions held by one test would get mixed up.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        // Shorter than the 25 seconds finish() waits, so an exchange that hangs is aborted by Qt
        // and ends as a finished reply with an error, before the wait itself runs out.
        request.setTransferTimeout(20000);
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        return request;
    }

    // Turns the asynchronous reply into a plain value: it runs the event loop until the reply has
    // finished and then copies everything out. It needs nothing of the client and takes over the
    // reply that post() or get() has just received from the manager.
    static Answer finish(QNetworkReply *reply)
    {
        // The caller owns a reply made by the manager. deleteLater() leaves the deletion to the
        // event loop, as Qt asks for replies, and the unique_ptr schedules it when the function
        // returns.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
            reply, [](QNetworkReply *r) { r->deleteLater(); });
        // Network events are handled while an event loop runs, so creating the spy here, before
        // wait(), catches a finish that comes during the wait.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        Answer answer;
        // Must be connected before the wait below, because the signal comes during the handshake.
        // The errors are noted and not ignored, so the reply still fails with
        // SslHandshakeFailedError; the list then tells certificates() the reason, which the error
        // code alone does not.
        QObject::connect(reply, &QNetworkReply::sslErrors,
                         [&answer](const QList<QSslError> &errors) {
                             for (const QSslError &error : errors)
                                 answer.sslErrors.append(error.error());
                         });
        // wait() waits for a new emission of the signal. For a reply that had already finished it
        // would sit out the full 25 seconds.
        if (!reply->isFinished())
            finished.wait(25000);
        answer.error = reply->error();
        answer.errorString = reply->errorString();
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.setCookie = reply->rawHeader("Set-Cookie");
        // For an answer that was cut short this is the part that arrived; error then tells that
        // the exchange failed although status may be 200.
        answer.body = reply->readAll();
        return answer;
    }

    // Keeps finished connections open and reuses them, which keepAliveUsesOneConnection() counts
    // on. A new ApiClient starts with no connection and so makes a new handshake, which is why
    // tests of certificates and TLS versions change the setting first and build the client
    // afterwards.
    QNetworkAccessManager m_manager;
    QString m_base;
    QSslConfiguration m_ssl;
};

// Tries to open a listening socket on ::1, with the port left to the system, and gives it up again
// on return. listeners() uses the result to skip its IPv6 row on a machine without that address.
bool ipv6LoopbackAvailable()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHostIPv6);
}

// An element that lacks the key, or holds something other than a string under it, gives an empty
// text. The result therefore has the length and order of the array, and demoData() finds missing
// texts by asking whether the list contains an empty string.
QStringList textsOf(const QJsonArray &array, const char *key)
{
    QStringList texts;
    for (const QJsonValue &element : array)
        texts.append(element.toObject().value(QLatin1String(key)).toString());
    return texts;
}

// A number in the array becomes an empty string here. Lists that must hold numbers, such as the
// receiver ids of an action, are compared as QJsonArray so that the type is checked too.
QStringList stringsOf(const QJsonArray &array)
{
    QStringList texts;
    for (const QJsonValue &element : array)
        texts.append(element.toString());
    return texts;
}

// Polls deliver statuses as objects with a "Status_str" member, whereas
// StandinProcess::setAddress() is given plain strings. A status list read from an address
// therefore has to pass through here, or be unpacked likewise, before it can be written back.
QStringList statusesOf(const QJsonObject &address)
{
    return textsOf(address.value(QLatin1String("StatusList")).toArray(), "Status_str");
}

// Without from it asks for the whole site, with from for what changed after that stamp. A refused
// request also comes back as an empty array, because its body is an object.
QJsonArray addressesOf(ApiClient &client, const QByteArray &session, int site,
                       const QString &from = QString())
{
    QString path = QStringLiteral("site/%1/address").arg(site);
    if (!from.isEmpty())
        path += QStringLiteral("?from_last_change=") + queryStamp(from);
    return client.get(path, session).array();
}

// The stamps have the fixed form "yyyy-MM-dd HH:mm:ss", so the order of the texts is the order of
// the times: "2017-06-08 09:59:59" sorts before "2017-06-08 10:00:00". An empty list gives an
// empty string, which addressesOf() takes as a request for the whole list.
QString newestOf(const QJsonArray &addresses)
{
    QString newest;
    for (const QString &stamp : textsOf(addresses, "LastTimestamp"))
        newest = std::max(newest, stamp);
    return newest;
}

// Returns the first match in the order of the array, which is what "first door" means in the
// tables of this file. Without a match the object is empty, so callers check it or the id they
// take from it.
QJsonObject addressWith(const QJsonArray &addresses, const char *key, const QString &value)
{
    for (const QJsonValue &address : addresses) {
        if (address.toObject().value(QLatin1String(key)).toString() == value)
            return address.toObject();
    }
    return QJsonObject();
}

// Addresses in alarm, in fault and disabled, each address counted once per class.
struct Divergent
{
    int alarm = 0;
    int fault = 0;
    int disabled = 0;
};

// Needed by QCOMPARE for a type of its own; a difference in any one of the three numbers counts.
bool operator==(const Divergent &a, const Divergent &b)
{
    return a.alarm == b.alarm && a.fault == b.fault && a.disabled == b.disabled;
}

// Found by QCOMPARE through argument-dependent lookup.
char *toString(const Divergent &count)
{
    // Qt Test releases the returned text with delete[], so it has to be a copy made by qstrdup()
    // and not a pointer into the temporary QByteArray.
    return qstrdup(QByteArray("alarm " + QByteArray::number(count.alarm) + ", fault " +
                              QByteArray::number(count.fault) + ", disabled " +
                              QByteArray::number(count.disabled)));
}

// Counts from the status texts of the addresses themselves, so siteLists() can hold it against the
// numbers the service reports. Each class adds 0 or 1 per address: an address with
// "ackalarm:ackalarm" and "alarm:water" raises alarm by one, while "alarm:fire" with
// "fault:tamper" raises alarm and fault by one each.
Divergent divergentOf(const QJsonArray &addresses)
{
    // Matches alarm, prealarm, ackalarm and ackprealarm in front of the colon. The anchor keeps
    // words after the colon out of the count. Being static, the expressions are compiled once and
    // not per call.
    static const QRegularExpression alarm(QStringLiteral("^(ack)?(pre)?alarm:"));
    static const QRegularExpression fault(QStringLiteral("^(ack)?fault:"));
    Divergent count;
    for (const QJsonValue &address : addresses) {
        const QStringList statuses = statusesOf(address.toObject());
        count.alarm += !statuses.filter(alarm).isEmpty();
        count.fault += !statuses.filter(fault).isEmpty();
        // Anchored, so that "area:disabled", the status of a disarmed area, does not count as a
        // disabled address.
        count.disabled +=
            !statuses.filter(QRegularExpression(QStringLiteral("^disabled:"))).isEmpty();
    }
    return count;
}

// A position in a byte range that will not leave it: a step beyond the end or a read at the end
// is noted instead of made, so that a walk which would overrun its buffer fails the test even
// where the overrun itself would go unnoticed (a pointer formed past the end but never read).
class CheckedPosition
{
public:
    // Begin and end of a range are both built with the same end, so the end itself is a position
    // that may be compared but not read or stepped. The list of faults is not owned and must
    // outlive every copy the walks make.
    CheckedPosition(const char *at, const char *end, QStringList *faults)
        : m_at(at)
        , m_end(end)
        , m_faults(faults)
    {}

    // Returning a zero byte after noting the fault lets the walk carry on to its end, so the test
    // reports the overrun instead of crashing on it.
    char operator*() const
    {
        if (m_at == m_end) {
            m_faults->append(QStringLiteral("read at the end"));
            return '\0';
        }
        return *m_at;
    }
    // At the end the position stays where it is. A walk that compares with the end thus still
    // meets it and stops, and the attempted step is visible in the list of faults.
    CheckedPosition &operator++()
    {
        if (m_at == m_end)
            m_faults->append(QStringLiteral("step beyond the end"));
        else
            ++m_at;
        return *this;
    }
    // Looks at the place alone; the positions compared in these walks lie in the same buffer and
    // carry the same end.
    friend bool operator==(const CheckedPosition &a, const CheckedPosition &b)
    {
        return a.m_at == b.m_at;
    }

private:
    const char *m_at;
    const char *m_end;
    QStringList *m_faults;
};

// The fields of a form body as "name", "value", "name", "value", ..., decoded by the stand-in's
// own walks over checked positions; every overrun lands in faults.
QStringList decodedFields(const QByteArray &body, QStringList *faults)
{
    // A copy of exactly the body's size, so that nothing lies beyond its end.
    const std::unique_ptr<char[]> bytes(new char[size_t(body.size())]);
    // A QByteArray keeps a zero byte behind its data, which would quietly absorb a read one byte
    // too far. The plain copy has no such byte.
    std::copy(body.cbegin(), body.cend(), bytes.get());
    const char *const end = bytes.get() + body.size();
    // Decodes one name or value and turns each byte into the character of the same number, which
    // is what Latin-1 means: byte E5 becomes U+00E5. The byte is taken as unsigned, since a signed
    // one would be widened to a wrong character from 80 upwards.
    const auto text = [faults](CheckedPosition from, CheckedPosition to) {
        QString decoded;
        standin::form::decodeBytes(
            from, to, true, [&decoded](unsigned char byte) { decoded += QChar(char16_t(byte)); });
        return decoded;
    };
    QStringList fields;
    // The callback receives two ranges per field and decodes them at once, so name and value land
    // next to each other. For an empty body begin and end are the same position and the list stays
    // empty. The last argument of the callback is not needed here.
    standin::form::forEachPair(CheckedPosition(bytes.get(), end, faults),
                               CheckedPosition(end, end, faults),
                               [&](CheckedPosition name, CheckedPosition nameEnd,
                                   CheckedPosition value, CheckedPosition valueEnd, bool) {
                                   fields << text(name, nameEnd) << text(value, valueEnd);
                               });
    return fields;
}

// A form body as the client sends it: each field's value encoded as a whole.
QByteArray clientBody(const QString &fields)
{
    QByteArray encoded;
    // A plain "&" in the text separates fields, so a value containing one cannot be written this
    // way. Tests that need it, such as the site name with "&" in sitesStored(), call formValue()
    // on that value themselves.
    for (const QString &field : fields.split(QLatin1Char('&'))) {
        if (!encoded.isEmpty())
            encoded += '&';
        // The name goes out as written, and the value is everything after the first "=":
        // "location=a=b" is sent as "location=a%3Db". A field without "=" is sent as its bare
        // name.
        encoded += field.section(QLatin1Char('='), 0, 0).toLatin1();
        if (field.contains(QLatin1Char('=')))
            encoded += '=' + formValue(field.section(QLatin1Char('='), 1));
    }
    return encoded;
}

// Brings the recorded [name, value] pairs into the flat form of decodedFields(), so one expected
// list serves both: [["a","1"],["b",""]] becomes "a", "1", "b", "".
QStringList flattened(const QJsonArray &pairs)
{
    QStringList texts;
    for (const QJsonValue &pair : pairs)
        texts << stringsOf(pair.toArray());
    return texts;
}

// A missing number becomes -1, which divergentOf() cannot produce. A site that reports no counts
// therefore fails the comparison instead of passing for one with nothing to report.
Divergent reportedOf(const QJsonObject &site)
{
    const QJsonObject count = site.value(QLatin1String("Status"))
                                  .toObject()
                                  .value(QLatin1String("DivergentCount"))
                                  .toObject();
    return {count.value(QLatin1String("Alarm")).toInt(-1),
            count.value(QLatin1String("Fault")).toInt(-1),
            count.value(QLatin1String("Disabled")).toInt(-1)};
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
    void formDecoding_data();
    void formDecoding();
    void passwordsLeftOut();
    void sessionIdleLifetime();
    void keepAliveUsesOneConnection();
    void listeners_data();
    void listeners();
    void faults_data();
    void faults();
    void faultMatching();
    void tls13Only_data();
    void tls13Only();
    void certificates_data();
    void certificates();
    void identityAcrossRestarts_data();
    void identityAcrossRestarts();

    void routeAccess_data();
    void routeAccess();
    void routeAccessCoversEveryRoute();
    void siteLists_data();
    void siteLists();
    void divergentCount_data();
    void divergentCount();
    void demoData();
    void fromLastChange_data();
    void fromLastChange();
    void logPages_data();
    void logPages();
    void controlCommands_data();
    void controlCommands();
    void specialAddressIds_data();
    void specialAddressIds();
    void stats_data();
    void stats();
    void statsDates_data();
    void statsDates();
    void listedStatsAndCommands_data();
    void listedStatsAndCommands();
    void alarmRulesStored();
    void alarmRulesRefused_data();
    void alarmRulesRefused();
    void usersStored();
    void usersRefused_data();
    void usersRefused();
    void sitesStored();
    void sitesRefused_data();
    void sitesRefused();
    void addressesAddedAndRemoved();
    void addressesRefused_data();
    void addressesRefused();
    void scale_data();
    void scale();
    void simulationRunsByItself();

private:
    // One request to an API route, for the access table.
    struct RouteCase
    {
        // Open routes answer without a session, Session routes need one, and Site routes need one
        // whose user reaches the site in the path. routeAccess_data() derives from this which rows
        // a route gets and which status they expect.
        enum class Scope { Open, Session, Site };
        const char *name;
        QByteArray method;
        QString path; // %1: a site id, %2: an address of that site; may carry a query
        QByteArray body;
        Scope scope;           // Site: the first path segment names a site the user must reach
        QStringList rightless; // accounts of the demo customer that lack the right it needs

        QString pathFor(int site) const;
    };
    // One case for every route the stand-in serves.
    QList<RouteCase> routeCases() const;

    QByteArray loginBody(const QString &user, const QString &password) const;
    QString seedPassword(const QString &user) const;
    // Logs in and returns the session cookie, or an empty array.
    QByteArray logIn(ApiClient &client, const QString &user, const QString &password);
    QByteArray logIn(ApiClient &client, const QString &user);

    // The seed file's customers and sites.
    QJsonObject seedSite(int id) const;
    QList<int> seedSiteIds(const QString &customer) const;

    // A pointer because the process is created in initTestCase() and not with the test object, so
    // a failed start can be reported as a test failure.
    std::unique_ptr<StandinProcess> m_standin;
};

// Both values are encoded, so a password with "&" or "=" arrives whole. An empty password still
// sends its field, as "p=".
QByteArray TestStandin::loginBody(const QString &user, const QString &password) const
{
    return "u=" + formValue(user) + "&p=" + formValue(password);
}

// Reads the password the account was seeded with, not the one the service holds at the moment.
// After changing a password a test has to set it back, or later logins through this function are
// refused.
QString TestStandin::seedPassword(const QString &user) const
{
    return m_standin->seedAccount(user).value(QLatin1String("password")).toString();
}

// An answer other than 200 gives an empty array. Callers check for that before going on, because
// an empty cookie would send the following requests without a session and make them fail for a
// misleading reason.
QByteArray TestStandin::logIn(ApiClient &client, const QString &user, const QString &password)
{
    const Answer answer = client.post(QStringLiteral("login"), loginBody(user, password));
    return answer.status == 200 ? answer.cookie() : QByteArray();
}

// For the usual case that the account still has its seed password. Tests that change a password
// call the other overload with the password they mean.
QByteArray TestStandin::logIn(ApiClient &client, const QString &user)
{
    return logIn(client, user, seedPassword(user));
}

// Looks through every customer's sites, reading the seed file anew on each call. An unknown id and
// an unreadable file both give an empty object.
QJsonObject TestStandin::seedSite(int id) const
{
    QFile file(m_standin->seedFile());
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonArray customers = QJsonDocument::fromJson(file.readAll())
                                     .object()
                                     .value(QLatin1String("customers"))
                                     .toArray();
    for (const QJsonValue &customer : customers) {
        for (const QJsonValue &site : customer.toObject().value(QLatin1String("sites")).toArray()) {
            QJsonObject object = site.toObject();
            if (object.value(QLatin1String("SiteID")).toInt() == id) {
                object.insert(QStringLiteral("customer"),
                              customer.toObject().value(QLatin1String("id")));
                return object;
            }
        }
    }
    return QJsonObject();
}

// The ids come in the order of the file, which siteLists() also expects from the service. The
// customer id is compared as text, so it is passed as "1" and not as a number.
QList<int> TestStandin::seedSiteIds(const QString &customer) const
{
    QFile file(m_standin->seedFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray customers = QJsonDocument::fromJson(file.readAll())
                                     .object()
                                     .value(QLatin1String("customers"))
                                     .toArray();
    QList<int> ids;
    for (const QJsonValue &entry : customers) {
        if (entry.toObject().value(QLatin1String("id")).toString() != customer)
            continue;
        for (const QJsonValue &site : entry.toObject().value(QLatin1String("sites")).toArray())
            ids.append(site.toObject().value(QLatin1String("SiteID")).toInt());
    }
    return ids;
}

// When this fails, Qt Test does not run the test functions, so they need not check that the
// process is there.
void TestStandin::initTestCase()
{
    m_standin = std::make_unique<StandinProcess>();
    QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    // An account that is missing from the seed file gives an empty password. Finding it here names
    // the user, whereas later it would look like a refused login.
    for (const char *user : {"demo", "admin", "operator", "tech"})
        QVERIFY2(!seedPassword(QLatin1String(user)).isEmpty(), user);
}

// Runs after every test function and every row of a table, also after a failed one. A fault,
// certificate or TLS setting left behind therefore does not reach the next row.
void TestStandin::cleanup()
{
    m_standin->clearFaults();
    m_standin->setCertificate(QStringLiteral("valid"));
    QVERIFY2(m_standin->errorString().isEmpty(), qPrintable(m_standin->errorString()));
    m_standin->setTls13Only(false);
    QVERIFY2(m_standin->errorString().isEmpty(), qPrintable(m_standin->errorString()));
}

void TestStandin::cleanupTestCase()
{
    // Exit status 0 also means the sanitizers found nothing in the stand-in.
    QVERIFY2(m_standin->stop(), qPrintable(m_standin->errorString()));
}

// Passwords are named by their user and fetched from the seed file when the row runs, so a change
// in the seed needs no change here. The refused rows each go wrong in one way, such as a valid
// name with somebody else's password or with the name in upper case.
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
    // The password exists, but for another account, so a service that merely looked for a matching
    // password would wrongly let this pass.
    QTest::newRow("password of another user") << "operator"
                                              << "admin"
                                              << "" << 401;
    QTest::newRow("user name in other case") << "ADMIN"
                                             << "admin"
                                             << "" << 401;
    QTest::newRow("unknown user") << "nobody"
                                  << ""
                                  << "nobody" << 401;
    // Both fields are sent but empty. The service must not treat an empty password as a match for
    // an account it does not know.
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
    // Replaces the fetched password, so a row fills in either passwordOf or password. The "empty"
    // row leaves both empty on purpose.
    if (!passwordOf.isEmpty())
        password = seedPassword(passwordOf);

    ApiClient client(*m_standin, m_standin->urlV4());
    const Answer answer = client.post(QStringLiteral("login"), loginBody(user, password));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=ISO-8859-1"));
    if (status == 401) {
        QCOMPARE(answer.reason, QByteArray("Unauthorized"));
        // A refused login must not hand out a session, not even a useless one.
        QVERIFY(answer.setCookie.isEmpty());
        return;
    }

    // The user information in the answer is compared member by member with the seed account. That
    // works because the tests that change e-mail, SMS number or password write the seed values
    // back.
    const QJsonObject seed = m_standin->seedAccount(user);
    const QJsonObject json = answer.json();
    QCOMPARE(json.value(QLatin1String("Status")).toString(), QStringLiteral("login_ok"));
    const QJsonObject info = json.value(QLatin1String("userinfo_json")).toObject();
    QCOMPARE(info.value(QLatin1String("Email")), seed.value(QLatin1String("Email")));
    QCOMPARE(info.value(QLatin1String("SMS")), seed.value(QLatin1String("SMS")));
    QCOMPARE(info.value(QLatin1String("Rights")), seed.value(QLatin1String("Rights")));

    const QList<QByteArray> cookie = answer.setCookie.split(';');
    // The form is a name followed by 32 lower-case hexadecimal digits. sessionRequired() builds
    // its forged cookie to the same form.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\w+=[0-9a-f]{32}$"))
                 .match(QString::fromLatin1(cookie.first()))
                 .hasMatch(),
             answer.setCookie.constData());
    QList<QByteArray> attributes;
    // Starts at 1 because piece 0 is the name and value. The pieces are trimmed, since a blank
    // follows each ";", and looked up by content, so their order does not matter.
    for (qsizetype i = 1; i < cookie.size(); ++i)
        attributes.append(cookie[i].trimmed());
    QVERIFY2(attributes.contains("Path=/"), answer.setCookie.constData());
    QVERIFY2(attributes.contains("HttpOnly"), answer.setCookie.constData());
    QVERIFY2(attributes.contains("Secure"), answer.setCookie.constData());

    // Every login opens a session of its own.
    QVERIFY(logIn(client, user, password) != answer.cookie());
}

// The two status columns show what the session check comes before: with a session a row may be
// answered 200 or 404, while the same request without one gets 401, unless the route is open.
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

    QTest::newRow("site list") << QByteArray("GET") << "site" << QByteArray() << 401 << 200;
    QTest::newRow("log page") << QByteArray("GET") << "site/12/logs?n=50&o=0" << QByteArray() << 401
                              << 200;
    QTest::newRow("users") << QByteArray("GET") << "users" << QByteArray() << 401 << 200;
    // Site 12 has no address "4", hence 404 with a session. Without one the answer is 401, so the
    // session is checked before the address is looked up and a stranger does not learn which ids
    // exist.
    QTest::newRow("address command")
        << QByteArray("POST") << "site/12/address/4/control/arm" << QByteArray() << 401 << 404;
    // The path exists for POST alone. The wrong method counts as an unknown path and gives 404,
    // not a status of its own.
    QTest::newRow("GET of a POST request")
        << QByteArray("GET") << "changemyinfo" << QByteArray() << 401 << 404;
    QTest::newRow("changemyinfo") << QByteArray("POST") << "changemyinfo" << sameInfo << 401 << 200;
    QTest::newRow("changepassword")
        << QByteArray("POST") << "changepassword" << samePassword << 401 << 200;
    // Open to everyone, so the two columns agree; a forged cookie does no harm on these routes
    // either.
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
    // Keeps the cookie name of a real login and gives it a value of the same length that the login
    // did not return. A refusal then comes from the value and not from a malformed header.
    const QByteArray forged = session.left(session.indexOf('=') + 1) + QByteArray(32, '0');

    // The two requests that may be refused go first and the one with the open session last, so the
    // change that some rows make happens once per row for the protected routes.
    const Answer none = client.send(method, path, body);
    QCOMPARE(none.status, withoutSession);
    const Answer wrong = client.send(method, path, body, forged);
    QCOMPARE(wrong.status, withoutSession);
    if (withoutSession == 401)
        QCOMPARE(none.reason, QByteArray("Unauthorized"));
    const Answer open = client.send(method, path, body, session);
    QCOMPARE(open.status, withSession);
}

// Opens two sessions for one user, ends the first and checks that the second still works. A
// service that kept one session per user would fail here.
void TestStandin::logoutEndsSession()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QString password = seedPassword(QStringLiteral("operator"));
    const QByteArray first = logIn(client, QStringLiteral("operator"), password);
    const QByteArray second = logIn(client, QStringLiteral("operator"), password);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    // Shows that the session was open, so the 401 after the logout can only stand for its end.
    QCOMPARE(client.get(QStringLiteral("site"), first).status, 200);

    const Answer logout = client.post(QStringLiteral("logout"), QByteArray(), first);
    QCOMPARE(logout.status, 200);
    QCOMPARE(logout.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    QCOMPARE(client.get(QStringLiteral("site"), first).status, 401);
    // Only the session of that cookie ends.
    QCOMPARE(client.get(QStringLiteral("site"), second).status, 200);
}

// Goes the full round: change the password, see the old one refused and the new one accepted, then
// change it back. The last step matters for the rest of the run, because seedPassword() keeps
// returning the original.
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

    // The login with the old password must fail before the new one is tried, otherwise a service
    // that accepted both would pass.
    QVERIFY(logIn(client, user, original).isEmpty());
    const QByteArray again = logIn(client, user, changed);
    QVERIFY(!again.isEmpty());
    const QJsonArray changes =
        m_standin->recorded().value(QLatin1String("passwordChanges")).toArray();
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().toString(), user);

    // Sent with the session opened by the new password, which shows at the same time that such a
    // session can change it again.
    QCOMPARE(
        client.post(QStringLiteral("changepassword"), "p=" + formValue(original), again).status,
        200);
    QVERIFY(!logIn(client, user, original).isEmpty());
}

// Follows one text through its stations: decoded from the form, written in the answer, stored for
// the next login and recorded for the control interface. Each station is checked because a wrong
// encoding in one could be undone by the next.
void TestStandin::latin1RoundTrip()
{
    const QString user = QStringLiteral("operator");
    const QJsonObject seed = m_standin->seedAccount(user);
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, user, seedPassword(user));
    QVERIFY(!session.isEmpty());

    // Written by hand and not with formValue(), which would encode blanks as %20. Here
    // "%2B46+70+%26" must come out as "+46 70 &": an encoded plus stays a plus and a bare one
    // becomes a blank.
    const Answer answer = client.post(QStringLiteral("changemyinfo"),
                                      "e=%E5sa%40example.com&s=%2B46+70+%26", session);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=ISO-8859-1"));
    QVERIFY2(answer.body.contains("\"Email\":\"\xE5sa@example.com\""), answer.body.constData());
    QVERIFY2(answer.body.contains("\"SMS\":\"+46 70 &\""), answer.body.constData());
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    const QString email = QChar(0xE5) + QStringLiteral("sa@example.com");
    // A new login reads the account again, so it shows that the change was stored and not just
    // echoed in the answer above.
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

    // Puts the seed's contact details back, since login() compares the operator's account with the
    // seed file.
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
    // Compares bytes: the euro sign is six ASCII characters, a backslash, "u" and four lower-case
    // hexadecimal digits. json() would turn the escape into the character and hide whether one was
    // used.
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
    // Comes after the login so that the log holds just the three requests below, and the positions
    // 0 to 2 are known.
    m_standin->clearRequests();

    // Field order as sent, including one the service does not know.
    const QByteArray push = "token=T%201&deviceid=D-9&extra=x&os=3&version=Orvane+Cloud+App";
    QCOMPARE(client.post(QStringLiteral("pushtoken"), push).status, 200);
    QCOMPARE(client.post(QStringLiteral("forgotpassword"), "u=%E5sa%40example.com").status, 200);
    // Site 7 is not in the seed data, hence 404. The request must be recorded all the same, with
    // its query kept apart from the path.
    QCOMPARE(client.get(QStringLiteral("site/7/logs?n=50&o=0"), session).status, 404);

    const QJsonObject recorded = m_standin->recorded();
    const QJsonArray fields = recorded.value(QLatin1String("pushtokens"))
                                  .toArray()
                                  .last()
                                  .toObject()
                                  .value(QLatin1String("fields"))
                                  .toArray();
    // Pairs in an array keep the order of the fields, which a JSON object would not show. The
    // values are decoded: "T%201" is recorded as "T 1" and "Orvane+Cloud+App" with blanks.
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
    // The log keeps the body as it was sent, still encoded, while "fields" above holds the decoded
    // form. A test can therefore check both what a client wrote and what the service understood.
    QCOMPARE(first.value(QLatin1String("body")).toString(), QString::fromLatin1(push));
    // False because no cookie was sent. The third request carried the cookie of the open session
    // and is marked true below.
    QCOMPARE(first.value(QLatin1String("session")).toBool(), false);
    const QJsonObject last = requests.at(2).toObject();
    QCOMPARE(last.value(QLatin1String("method")).toString(), QStringLiteral("GET"));
    QCOMPARE(last.value(QLatin1String("path")).toString(), QStringLiteral("site/7/logs"));
    QCOMPARE(last.value(QLatin1String("query")).toString(), QStringLiteral("n=50&o=0"));
    QCOMPARE(last.value(QLatin1String("session")).toBool(), true);

    m_standin->clearRequests();
    QCOMPARE(m_standin->requests().size(), 0);
}

// The table fixes the rules of the decoder: "&" separates fields, the first "=" ends the name, "+"
// is a blank, and a "%" without two hexadecimal digits after it stays as it is. Many rows stop in
// the middle of an escape at the last byte, where a decoder that looks ahead would leave the
// buffer.
void TestStandin::formDecoding_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("fields"); // name, value, name, value, ...

    const QString aRing = QString(QChar(0xE5));
    const QString eAcute = QString(QChar(0xE9));
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("percent at the end") << QByteArray("a=1%") << QStringList{"a", "1%"};
    QTest::newRow("percent and one digit at the end")
        << QByteArray("a=%4") << QStringList{"a", "%4"};
    QTest::newRow("escape ending at the end") << QByteArray("a=%41") << QStringList{"a", "A"};
    QTest::newRow("value only a percent") << QByteArray("a=%") << QStringList{"a", "%"};
    // A piece without "=" is a field whose value is empty, so the list has two entries and the
    // second is "".
    QTest::newRow("percent alone") << QByteArray("%") << QStringList{"%", ""};
    QTest::newRow("percent and one digit alone") << QByteArray("%4") << QStringList{"%4", ""};
    // A lone "=" counts as a field with empty name and empty value, whereas an empty piece between
    // two "&" is skipped altogether, as the next row shows.
    QTest::newRow("equals alone") << QByteArray("=") << QStringList{"", ""};
    QTest::newRow("ampersands only") << QByteArray("&&") << QStringList();
    QTest::newRow("trailing plus") << QByteArray("a=b+") << QStringList{"a", "b "};
    QTest::newRow("plus alone") << QByteArray("+") << QStringList{" ", ""};
    QTest::newRow("trailing ampersand") << QByteArray("a=1&") << QStringList{"a", "1"};
    QTest::newRow("empty pieces between fields")
        << QByteArray("&a=1&&b=&c") << QStringList{"a", "1", "b", "", "c", ""};
    QTest::newRow("not hexadecimal")
        << QByteArray("a=%G1&b=%4G") << QStringList{"a", "%G1", "b", "%4G"};
    // "a==b" gives the value "=b", since nothing after the first "=" is treated as a separator any
    // more.
    QTest::newRow("second equals in the value") << QByteArray("a==b") << QStringList{"a", "=b"};
    QTest::newRow("Latin-1 in lower-case hexadecimal")
        << QByteArray("n%e5m=%E9+%26") << QStringList{"n" + aRing + "m", eAcute + " &"};
}

void TestStandin::formDecoding()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, fields);

    QStringList faults;
    // The decoded text may be right although the walk went too far, because a read at the end
    // yields a zero byte and a step there does nothing. The list of faults is therefore checked in
    // addition to the result.
    QCOMPARE(decodedFields(body, &faults), fields);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));

    // The same body through the running service, which records every field of a push
    // registration as it decoded it.
    ApiClient client(*m_standin, m_standin->urlV4());
    QCOMPARE(client.post(QStringLiteral("pushtoken"), body).status, 200);
    const QJsonArray recorded = m_standin->recorded()
                                    .value(QLatin1String("pushtokens"))
                                    .toArray()
                                    .last()
                                    .toObject()
                                    .value(QLatin1String("fields"))
                                    .toArray();
    QCOMPARE(flattened(recorded), fields);
}

void TestStandin::passwordsLeftOut()
{
    const QString user = QStringLiteral("tech");
    const QString original = seedPassword(user);
    // Form separators and an escape, so that neither the text nor its encoding may show.
    const QString changed = QStringLiteral("Fresh Secret&=+%41");

    ApiClient client(*m_standin, m_standin->urlV4());
    // Cleared before the login, so that the log holds exactly the four requests of this test and
    // their bodies can be compared as one list.
    m_standin->clearRequests();
    const QByteArray session = logIn(client, user, original);
    QVERIFY(!session.isEmpty());
    QCOMPARE(
        client.post(QStringLiteral("changepassword"), "p=" + formValue(changed) + "&x=1", session)
            .status,
        200);
    const QByteArray again = logIn(client, user, changed);
    QVERIFY(!again.isEmpty());
    QCOMPARE(
        client.post(QStringLiteral("changepassword"), "p=" + formValue(original), again).status,
        200);

    const QJsonArray requests = m_standin->requests();
    // The value of "p" is cut out while its name and the neighbouring fields stay: a body with the
    // field "x=1" behind the password is logged as "p=&x=1". The test thus also notices when more
    // than the password goes missing.
    QCOMPARE(textsOf(requests, "body"), (QStringList{"u=tech&p=", "p=&x=1", "u=tech&p=", "p="}));

    // Three JSON documents joined into one text, merely to be searched; the result need not be
    // valid JSON.
    const QByteArray shown = QJsonDocument(requests).toJson() +
                             QJsonDocument(m_standin->recorded()).toJson() +
                             QJsonDocument(m_standin->counters()).toJson();
    // Both passwords are looked for plainly and percent-encoded, because a raw body copied into
    // the log would contain the encoded form alone.
    for (const QString &password : {original, changed}) {
        QVERIFY2(!shown.contains(password.toUtf8()), qPrintable(password));
        QVERIFY2(!shown.contains(formValue(password)), qPrintable(password));
    }
}

// Shows both sides of the idle limit: use keeps a session open beyond the limit, and a pause
// longer than the limit ends it. The limit is shortened by an argument, so it needs its own
// process.
void TestStandin::sessionIdleLifetime()
{
    StandinProcess standin;
    // Two seconds: wide enough that a slow round trip on a loaded machine never lets a session
    // in use run out.
    standin.setExtraArguments({QStringLiteral("--session-idle"), QStringLiteral("2")});
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    ApiClient client(standin, standin.urlV4());
    const QString user = QStringLiteral("operator");
    const QByteArray session = logIn(client, user, seedPassword(user));
    QVERIFY(!session.isEmpty());

    // Every request gives the session another two seconds, so it outlives the two after login.
    for (int i = 0; i < 4; ++i) {
        // Four pauses of 600 ms add up to 2.4 seconds, more than the two second limit, while each
        // single pause stays well below it. A lifetime counted from the login would run out within
        // the loop.
        QTest::qWait(600);
        QCOMPARE(client.get(QStringLiteral("site"), session).status, 200);
    }

    // Half a second more than the limit, with no request in between that would extend the session.
    QTest::qWait(2500);
    const Answer idle = client.get(QStringLiteral("site"), session);
    QCOMPARE(idle.status, 401);
    QCOMPARE(idle.reason, QByteArray("Unauthorized"));
    // The user can log in again right after the timeout, so it is the session that expired and not
    // the account.
    const QByteArray fresh = logIn(client, user, seedPassword(user));
    QVERIFY(!fresh.isEmpty());
    QCOMPARE(client.get(QStringLiteral("site"), fresh).status, 200);
    QVERIFY2(standin.stop(), qPrintable(standin.errorString()));
}

// Covers two limits with one run of requests: all of them share a single connection and handshake,
// and the request log drops its oldest entries once it is full.
void TestStandin::keepAliveUsesOneConnection()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    m_standin->resetCounters();
    m_standin->clearRequests();
    // More than the request log holds, so that its oldest entries must have gone.
    const int count = 210;
    for (int i = 0; i < count; ++i) {
        // Logging out without a session is answered with 200 and changes nothing, which makes it a
        // cheap request to repeat. The number in the query marks each one, so the log shows which
        // were kept.
        const Answer answer = client.post(QStringLiteral("logout?n=%1").arg(i), QByteArray());
        QCOMPARE(answer.status, 200);
    }
    const QJsonObject counters = m_standin->counters();
    QCOMPARE(counters.value(QLatin1String("requests")).toInt(), count);
    QCOMPARE(counters.value(QLatin1String("connections")).toInt(), 1);
    QCOMPARE(counters.value(QLatin1String("handshakes")).toInt(), 1);

    const QJsonArray requests = m_standin->requests();
    QCOMPARE(requests.size(), 200);
    // Of the requests 0 to 209 the log keeps 200, so the oldest entry left is number 210 - 200 =
    // 10 and the newest is 209.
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
    // A machine without an IPv6 loopback skips the row and does not fail it. The localhost row
    // runs everywhere and goes by name, leaving the choice of address to the system.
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
    // No error also means that the certificate was accepted for the host in this URL, so the valid
    // certificate must cover the two addresses and the name.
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

    // Leaves "times" out when it is 0, since a fault without that member stays until it is
    // cleared. The number of affected requests is repeated in the second column for the test to
    // count with.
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
    // The fault is handed over as text, and the letter must go out as the single byte C4. The
    // expected body is therefore written in bytes.
    QTest::newRow("respond latin-1 text")
        << QJsonObject{{QStringLiteral("kind"), QStringLiteral("respond")},
                       {QStringLiteral("status"), 202},
                       {QStringLiteral("body"),
                        QStringLiteral("{\"Status\":\"") + QChar(0xC4) + QStringLiteral("\"}")},
                       {QStringLiteral("times"), 1}}
        << 1 << 202 << false << QByteArray("Accepted") << QByteArray("{\"Status\":\"\xC4\"}")
        << json;
    // Base64 carries bytes that a JSON text cannot, here a zero and FF. The length 4 is given
    // explicitly because the zero would otherwise end the literal at once. Without a "status"
    // member the answer is 200.
    QTest::newRow("respond bytes")
        << QJsonObject{{QStringLiteral("kind"), QStringLiteral("respond")},
                       {QStringLiteral("bodyBase64"),
                        QString::fromLatin1(QByteArray("\x00\x01{\xFF", 4).toBase64())},
                       {QStringLiteral("contentType"), QStringLiteral("text/plain")},
                       {QStringLiteral("times"), 1}}
        << 1 << 200 << false << QByteArray("OK") << QByteArray("\x00\x01{\xFF", 4)
        << QByteArray("text/plain");
    // The connection ends without an answer, so status stays 0 and there is no reason phrase, body
    // or content type to compare.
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
    // The path is added here and not in the table, so every row is tried on the same route. That
    // route needs no session and answers 200 with "ok" when no fault applies.
    m_standin->injectFault(fault);
    QVERIFY2(m_standin->errorString().isEmpty(), qPrintable(m_standin->errorString()));

    // A fault "until cleared" must still hold after several requests.
    const int affected = faulted > 0 ? faulted : 3;
    // For a counted fault the loop makes exactly as many requests as it should affect. The request
    // after the loop then shows that the fault has used itself up: with "504 twice" the first two
    // fail and the third is normal.
    for (int i = 0; i < affected; ++i) {
        const Answer answer = client.post(path, form);
        QCOMPARE(answer.status, status);
        if (broken)
            QVERIFY2(answer.error != QNetworkReply::NoError, answer.body.constData());
        // Without an HTTP answer there are no headers to compare, and the error was checked just
        // above.
        if (status == 0)
            continue;
        QCOMPARE(answer.reason, reason);
        if (!body.isEmpty())
            QCOMPARE(answer.body, body);
        if (!contentType.isEmpty())
            QCOMPARE(answer.contentType, contentType);
    }
    // A counted fault is deliberately not cleared, as that would hide one that lasts too long.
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

    // Names one path and no count, so it affects every logout and no other request until the
    // faults are cleared.
    m_standin->injectFault({{QStringLiteral("path"), logout},
                            {QStringLiteral("kind"), QStringLiteral("status")},
                            {QStringLiteral("status"), 500}});
    QCOMPARE(client.post(forgot, form).status, 200);
    QCOMPARE(client.post(logout, QByteArray()).status, 500);

    // The newest fault wins where both match.
    m_standin->injectFault({{QStringLiteral("path"), QStringLiteral("*")},
                            {QStringLiteral("kind"), QStringLiteral("status")},
                            {QStringLiteral("status"), 504}});
    // The "*" matches both paths. For logout two faults now apply, and the answer 504 instead of
    // 500 shows that the later one was chosen.
    QCOMPARE(client.post(forgot, form).status, 504);
    QCOMPARE(client.post(logout, QByteArray()).status, 504);

    // A garbage answer is a 200 whose body no JSON reader accepts.
    m_standin->injectFault({{QStringLiteral("path"), forgot},
                            {QStringLiteral("kind"), QStringLiteral("garbage")},
                            {QStringLiteral("times"), 1}});
    // The garbage fault is newer than the "*" one and so takes this request, although both match
    // the path.
    const Answer garbage = client.post(forgot, form);
    QCOMPARE(garbage.status, 200);
    QJsonParseError error;
    // Parses the raw bytes directly, since json() hides a parse error behind an empty object.
    QJsonDocument::fromJson(garbage.body, &error);
    QVERIFY(error.error != QJsonParseError::NoError);

    // A stall delays the normal answer.
    m_standin->clearFaults();
    // The earlier faults were cleared first, because the request is meant to get its normal answer
    // after the delay.
    m_standin->injectFault({{QStringLiteral("path"), forgot},
                            {QStringLiteral("kind"), QStringLiteral("stall")},
                            {QStringLiteral("seconds"), 0.3},
                            {QStringLiteral("times"), 1}});
    QElapsedTimer elapsed;
    elapsed.start();
    const Answer stalled = client.post(forgot, form);
    // "seconds" may be a fraction: 0.3 means 300 ms. Only the lower bound is checked, as a loaded
    // machine may take longer.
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

// The first row is the counterpart of the second: the same client is accepted when the restriction
// is off, so its refusal in the second row can only come from the restriction.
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

    // Set before the client exists, because a TLS version is settled in the handshake and a
    // connection already open would not notice the change. cleanup() turns it off again.
    m_standin->setTls13Only(tls13Only);
    ApiClient client(*m_standin, m_standin->urlV4(), QSsl::SslProtocol(protocol));
    const Answer answer = client.post(QStringLiteral("logout"), QByteArray());
    if (accepted) {
        QVERIFY2(answer.error == QNetworkReply::NoError, qPrintable(answer.errorString));
        QCOMPARE(answer.status, 200);
    } else {
        // The refusal happens in the handshake, so there is an SSL error and no HTTP status, in
        // contrast to a request the service answers with an error.
        QCOMPARE(answer.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(answer.status, 0);
    }
}

void TestStandin::certificates_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("url"); // v4, v6 or name
    // Exactly what verification finds: each certificate to be refused fails for its one reason
    // only, so that a client refusing it shows that it checks that one thing.
    QTest::addColumn<QList<QSslError::SslError>>("errors");

    using Errors = QList<QSslError::SslError>;
    QTest::newRow("valid, by address") << "valid"
                                       << "v4" << Errors();
    QTest::newRow("valid, by name") << "valid"
                                    << "name" << Errors();
    QTest::newRow("expired") << "expired"
                             << "v4" << Errors{QSslError::CertificateExpired};
    QTest::newRow("expired, by name") << "expired"
                                      << "name" << Errors{QSslError::CertificateExpired};
    QTest::newRow("wrong host, by address") << "wrong-host"
                                            << "v4" << Errors{QSslError::HostNameMismatch};
    QTest::newRow("wrong host, by name") << "wrong-host"
                                         << "name" << Errors{QSslError::HostNameMismatch};
}

void TestStandin::certificates()
{
    QFETCH(QString, kind);
    QFETCH(QString, url);
    QFETCH(QList<QSslError::SslError>, errors);

    // As with the TLS version, the certificate is shown in the handshake, so it is switched before
    // the client makes its first connection.
    m_standin->setCertificate(kind);
    ApiClient client(*m_standin,
                     url == QLatin1String("v4") ? m_standin->urlV4() : m_standin->urlLocalhost());
    const Answer answer = client.post(QStringLiteral("logout"), QByteArray());
    // Compares the complete list, so a certificate that is expired and also carries a wrong name
    // would fail the test. The error code below is the same for every refused certificate and
    // could not tell them apart.
    QCOMPARE(answer.sslErrors, errors);
    if (errors.isEmpty()) {
        QVERIFY2(answer.error == QNetworkReply::NoError, qPrintable(answer.errorString));
        QCOMPARE(answer.status, 200);
    } else {
        QCOMPARE(answer.error, QNetworkReply::SslHandshakeFailedError);
    }
}

void TestStandin::identityAcrossRestarts_data()
{
    QTest::addColumn<QString>("damage"); // what happens to the state folder between the runs
    QTest::addColumn<bool>("sameCa");

    QTest::newRow("untouched") << "" << true;
    QTest::newRow("server certificate corrupt") << "server.pem" << false;
    QTest::newRow("server key missing") << "server-key.pem" << false;
    QTest::newRow("expired certificate missing") << "server-expired.pem" << false;
    QTest::newRow("wrong-host certificate missing") << "server-wrong-host.pem" << false;
}

void TestStandin::identityAcrossRestarts()
{
    QFETCH(QString, damage);
    QFETCH(bool, sameCa);

    QTemporaryDir state;
    QVERIFY(state.isValid());
    // Gives an empty array for an unreadable file. The check for the PEM heading below keeps two
    // unreadable files from passing as the same CA.
    const auto readFile = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString caPath = state.filePath(QStringLiteral("ca.pem"));
    const QString keyPath = state.filePath(QStringLiteral("server-key.pem"));

    QByteArray firstCa;
    {
        // Runs in a block of its own so that the first process has ended before its files are
        // damaged and the second one is started on the same folder.
        StandinProcess first(QString(), state.path());
        QVERIFY2(first.start(), qPrintable(first.errorString()));
        QCOMPARE(first.caFile(), caPath);
        firstCa = readFile(caPath);
        QVERIFY(firstCa.startsWith("-----BEGIN CERTIFICATE-----"));
        // Masks the bits for group and others and expects none of them, so the private key is
        // accessible to its owner alone whatever the owner's own bits are.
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
    // An untouched folder must keep its CA across restarts, while a damaged one must get a new CA
    // and not just a new server certificate.
    QCOMPARE(readFile(caPath) == firstCa, sameCa);
    // Built after the second start, so it reads the CA that is valid now. The request then proves
    // that the server certificate matches this CA in each row.
    ApiClient client(second, second.urlV4());
    const Answer answer = client.post(QStringLiteral("logout"), QByteArray());
    QVERIFY2(answer.error == QNetworkReply::NoError, qPrintable(answer.errorString));
    QVERIFY2(second.stop(), qPrintable(second.errorString()));
}

// The source for both the rows of routeAccess_data() and the coverage check, so a new route is
// entered once. An entry lists, in this order, the name, method, path, body, scope and the users
// who lack the right. The bodies of the protected routes are there to be refused, as the derived
// rows use them without a session, without the right or on a site out of reach.
QList<TestStandin::RouteCase> TestStandin::routeCases() const
{
    const QByteArray get("GET");
    const QByteArray post("POST");
    const QString day =
        QStringLiteral("&datefrom=2017-06-08%2000:00:00&dateto=2017-06-08%2023:59:59");
    const QJsonObject admin = m_standin->seedAccount(QStringLiteral("admin"));
    // Bodies that change nothing even where they are accepted.
    const QByteArray sameInfo = "e=" + formValue(admin.value(QLatin1String("Email")).toString()) +
                                "&s=" + formValue(admin.value(QLatin1String("SMS")).toString());
    const QByteArray samePassword = "p=" + formValue(seedPassword(QStringLiteral("admin")));
    using Scope = RouteCase::Scope;
    return {
        {"login",
         post,
         QStringLiteral("login"),
         loginBody(QStringLiteral("demo"), seedPassword(QStringLiteral("demo"))),
         Scope::Open,
         {}},
        {"logout", post, QStringLiteral("logout"), {}, Scope::Open, {}},
        {"pushtoken",
         post,
         QStringLiteral("pushtoken"),
         "deviceid=d1&version=v&os=3",
         Scope::Open,
         {}},
        {"forgotpassword",
         post,
         QStringLiteral("forgotpassword"),
         "u=someone%40orvane.example",
         Scope::Open,
         {}},
        {"changepassword",
         post,
         QStringLiteral("changepassword"),
         samePassword,
         Scope::Session,
         {}},
        {"changemyinfo", post, QStringLiteral("changemyinfo"), sameInfo, Scope::Session, {}},
        {"site list", get, QStringLiteral("site"), {}, Scope::Session, {}},
        {"customer sites",
         get,
         QStringLiteral("customersites"),
         {},
         Scope::Session,
         {QStringLiteral("demo"), QStringLiteral("tech")}},
        {"site", get, QStringLiteral("site/%1"), {}, Scope::Site, {}},
        {"addresses", get, QStringLiteral("site/%1/address"), {}, Scope::Site, {}},
        {"changed addresses",
         get,
         QStringLiteral("site/%1/address?from_last_change=2017-05-12%2014:33:10"),
         {},
         Scope::Site,
         {}},
        {"logs", get, QStringLiteral("site/%1/logs?n=5&o=0"), {}, Scope::Site, {}},
        {"stats",
         get,
         QStringLiteral("site/%1/stats?type=extra_raw_temp&address=%2") + day,
         {},
         Scope::Site,
         {}},
        {"control",
         post,
         QStringLiteral("site/%1/address/%2/control/get_detector_info"),
         {},
         Scope::Site,
         {QStringLiteral("tech")}},
        {"config",
         post,
         QStringLiteral("site/%1/address/%2/config"),
         QByteArray("name=x"),
         Scope::Site,
         {QStringLiteral("tech")}},
        {"alarm actions", get, QStringLiteral("site/%1/actions"), {}, Scope::Site, {}},
        {"alarm receivers", get, QStringLiteral("site/%1/receivers"), {}, Scope::Site, {}},
        {"add alarm action",
         post,
         QStringLiteral("site/%1/addaction"),
         QByteArray("address=*"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"delete alarm action",
         post,
         QStringLiteral("site/%1/delaction"),
         QByteArray("action_id=1"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"add alarm receiver",
         post,
         QStringLiteral("site/%1/addreceiver"),
         QByteArray("name=x"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"delete alarm receiver",
         post,
         QStringLiteral("site/%1/delreceiver"),
         QByteArray("receiver_id=1"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"change site",
         post,
         QStringLiteral("site/%1/config"),
         QByteArray("name=x"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"new site",
         post,
         QStringLiteral("newsite"),
         QByteArray("name=x&description=-&location=-"),
         Scope::Session,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"delete site",
         post,
         QStringLiteral("site/%1/delsite"),
         {},
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"add addresses",
         post,
         QStringLiteral("site/%1/addaddress"),
         QByteArray("address_list=%5B%5D"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"remove addresses",
         post,
         QStringLiteral("site/%1/deladdress"),
         QByteArray("address_list=%5B%5D"),
         Scope::Site,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"users",
         get,
         QStringLiteral("users"),
         {},
         Scope::Session,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"new user",
         post,
         QStringLiteral("newuser"),
         QByteArray("username=x&email=&sms=&rights_list=%5B%5D&site_list=%5B%5D"),
         Scope::Session,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"change user",
         post,
         QStringLiteral("configuser"),
         QByteArray("username=tech&email=&sms=&rights_list=%5B%5D&site_list=%5B%5D"),
         Scope::Session,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
        {"delete user",
         post,
         QStringLiteral("deluser"),
         QByteArray("username=tech"),
         Scope::Session,
         {QStringLiteral("demo"), QStringLiteral("operator"), QStringLiteral("tech")}},
    };
}

// For site 12 the address is 12 * 10000 + 101 = 120101, the id that other rows of the access table
// and the refused alarm rules write out.
QString TestStandin::RouteCase::pathFor(int site) const
{
    // The first generated detector of each site.
    return QString(path)
        .replace(QLatin1String("%1"), QString::number(site))
        .replace(QLatin1String("%2"), QString::number(site * 10000 + 101));
}

void TestStandin::routeAccess_data()
{
    QTest::addColumn<QString>("user"); // empty: no session; kEndedSession: one that was closed
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    const QByteArray get("GET");
    const QByteArray post("POST");
    const QString day =
        QStringLiteral("&datefrom=2017-06-08%2000:00:00&dateto=2017-06-08%2023:59:59");
    // Every route: nothing but the open ones without a session, and nothing outside the user's
    // sites or rights.
    for (const RouteCase &route : routeCases()) {
        const QByteArray name(route.name);
        // Open routes must answer 200 even without a session, the others 401. The rows with an
        // ended session expect the same, so an old cookie counts as no cookie.
        const int withoutSession = route.scope == RouteCase::Scope::Open ? 200 : 401;
        QTest::newRow(name + ", no session")
            << "" << route.method << route.pathFor(12) << route.body << withoutSession;
        QTest::newRow(name + ", ended session")
            << kEndedSession << route.method << route.pathFor(12) << route.body << withoutSession;
        // These users do reach site 12 and have a session, so the 403 can only come from the
        // missing right.
        for (const QString &user : route.rightless) {
            QTest::newRow(name + ", " + user.toLatin1() + " lacks the right")
                << user << route.method << route.pathFor(12) << route.body << 403;
        }
        if (route.scope != RouteCase::Scope::Site)
            continue;
        // Site 40 belongs to another customer. Site 23, in the next row, belongs to the user's own
        // customer but is not among the user's sites; both are refused with 403.
        QTest::newRow(name + ", site of another customer")
            << "demo" << route.method << route.pathFor(40) << route.body << 403;
        QTest::newRow(name + ", site of the customer that is not the user's")
            << "demo" << route.method << route.pathFor(23) << route.body << 403;
        // Site 99 does not exist, and the answer is 404 also for routes whose right this user
        // lacks. The service therefore looks for the site before it checks the right.
        QTest::newRow(name + ", unknown site")
            << "demo" << route.method << route.pathFor(99) << route.body << 404;
    }
    // A path that no route knows answers 401 without a session and 404 with one, so the list of
    // routes cannot be probed from outside.
    QTest::newRow("path no route knows, no session")
        << "" << get << "nosuch" << QByteArray() << 401;
    QTest::newRow("path no route knows, ended session")
        << kEndedSession << get << "nosuch" << QByteArray() << 401;
    QTest::newRow("path no route knows") << "demo" << get << "nosuch" << QByteArray() << 404;
    QTest::newRow("site id not a number") << "demo" << get << "site/twelve" << QByteArray() << 404;
    // Site 23 is not among the administrator's own sites either, yet the right to administer the
    // customer opens it. The next row shows that this right ends at the customer's border.
    QTest::newRow("customer admin reaches every site of the customer")
        << "admin" << get << "site/23/address" << QByteArray() << 200;
    QTest::newRow("customer admin, site of another customer")
        << "admin" << get << "site/40/address" << QByteArray() << 403;
    QTest::newRow("stats, unknown address")
        << "demo" << get << QStringLiteral("site/12/stats?type=extra_raw_temp&address=nosuch") + day
        << QByteArray() << 404;
    QTest::newRow("control, unknown address")
        << "demo" << post << "site/12/address/nosuch/control/reset" << QByteArray() << 404;
    QTest::newRow("config, unknown address")
        << "demo" << post << "site/12/address/nosuch/config" << QByteArray("name=x") << 404;
    // The address exists but is a detector that has no doors to open. This is 400, to be told from
    // the 404 for an address the site does not have.
    QTest::newRow("command the address does not take")
        << "demo" << post << "site/12/address/120101/control/open_door" << QByteArray() << 400;
    QTest::newRow("no such command")
        << "demo" << post << "site/12/address/120101/control/explode" << QByteArray() << 400;
    QTest::newRow("config without a name")
        << "demo" << post << "site/12/address/120101/config" << QByteArray("label=x") << 400;
    QTest::newRow("log count not a number")
        << "demo" << get << "site/12/logs?n=many&o=0" << QByteArray() << 400;
    QTest::newRow("stats without a type")
        << "demo" << get << QStringLiteral("site/12/stats?address=120101") + day << QByteArray()
        << 400;
    QTest::newRow("stats date unreadable")
        << "demo" << get
        << "site/12/stats?type=extra_raw_temp&address=120101&datefrom=yesterday&dateto=today"
        << QByteArray() << 400;
}

void TestStandin::routeAccess()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    ApiClient client(*m_standin, m_standin->urlV4());
    QByteArray session;
    // Logs in and out again and keeps the cookie, so the request carries a session id that was
    // once valid.
    if (user == kEndedSession) {
        session = logIn(client, QStringLiteral("demo"));
        QVERIFY(!session.isEmpty());
        QCOMPARE(client.post(QStringLiteral("logout"), QByteArray(), session).status, 200);
    } else if (!user.isEmpty()) {
        session = logIn(client, user);
        QVERIFY(!session.isEmpty());
    }
    const Answer answer = client.send(method, path, body, session);
    QCOMPARE(answer.status, status);
    // Errors have the same content type as successful answers and, as checked below, a JSON body
    // whose "Status" is "error".
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=ISO-8859-1"));
    if (status >= 400)
        QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), QStringLiteral("error"));
}

// The access table above reaches every route the stand-in serves, and expects a session
// exactly where the route asks for one: a route added without rows here fails.
void TestStandin::routeAccessCoversEveryRoute()
{
    const QJsonArray routes = m_standin->routes();
    QVERIFY2(!routes.isEmpty(), qPrintable(m_standin->errorString()));
    const QList<RouteCase> cases = routeCases();
    for (const QJsonValue &entry : routes) {
        const QJsonObject route = entry.toObject();
        const QString method = route.value(QLatin1String("method")).toString();
        const QString pattern = route.value(QLatin1String("pattern")).toString();
        // Anchored, because the pattern describes a whole path. Without that, "site" would also
        // match inside "customersites" and a missing case would go unnoticed.
        const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
        QVERIFY2(expression.isValid(), qPrintable(pattern));
        const auto covering = std::find_if(cases.begin(), cases.end(), [&](const RouteCase &c) {
            // The patterns are matched against the path alone, so the query of a case is cut off
            // first.
            const QString rawPath = c.pathFor(12).section(QLatin1Char('?'), 0, 0);
            return QString::fromLatin1(c.method) == method && expression.match(rawPath).hasMatch();
        });
        QVERIFY2(covering != cases.end(), qPrintable(method + QLatin1Char(' ') + pattern));
        // Finding a case is not enough: its scope must agree with the route on whether a session
        // is needed, since the expected statuses follow from the scope.
        QVERIFY2(route.value(QLatin1String("session")).toBool() ==
                     (covering->scope != RouteCase::Scope::Open),
                 covering->name);
    }
}

void TestStandin::siteLists_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    QTest::newRow("demo, own sites") << "demo"
                                     << "site" << 200;
    QTest::newRow("operator, own sites") << "operator"
                                         << "site" << 200;
    QTest::newRow("tech, own sites") << "tech"
                                     << "site" << 200;
    QTest::newRow("admin, own sites") << "admin"
                                      << "site" << 200;
    QTest::newRow("admin, customer sites") << "admin"
                                           << "customersites" << 200;
    QTest::newRow("demo, customer sites") << "demo"
                                          << "customersites" << 403;
    QTest::newRow("tech, customer sites") << "tech"
                                          << "customersites" << 403;
}

void TestStandin::siteLists()
{
    QFETCH(QString, user);
    QFETCH(QString, path);
    QFETCH(int, status);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, user);
    QVERIFY(!session.isEmpty());
    const Answer answer = client.get(path, session);
    QCOMPARE(answer.status, status);
    if (status != 200)
        return;

    const QJsonObject account = m_standin->seedAccount(user);
    QList<int> expected;
    // The expected ids come from the account's own list for "site" and from the customer's sites
    // in the seed file for "customersites". The comparison includes the order.
    if (path == QLatin1String("site")) {
        for (const QJsonValue &id : account.value(QLatin1String("Sites")).toArray())
            expected.append(id.toInt());
    } else {
        expected = seedSiteIds(account.value(QLatin1String("customer")).toString());
    }
    const QJsonArray sites = answer.array();
    QList<int> ids;
    for (const QJsonValue &entry : sites)
        ids.append(entry.toObject().value(QLatin1String("SiteID")).toInt());
    QCOMPARE(ids, expected);

    for (const QJsonValue &entry : sites) {
        const QJsonObject site = entry.toObject();
        const int id = site.value(QLatin1String("SiteID")).toInt();
        const QJsonObject seed = seedSite(id);
        // Swedish letters arrive as one Latin-1 byte each, a dash beyond Latin-1 as \u2013.
        for (const char *key : {"Name", "Description", "Location"})
            QCOMPARE(site.value(QLatin1String(key)).toString(),
                     seed.value(QLatin1String(key)).toString());

        const QJsonObject one = client.get(QStringLiteral("site/%1").arg(id), session).json();
        const QJsonArray addresses = addressesOf(client, session, id);
        // The seed decides per site whether the list entry carries its address ids, and a missing
        // setting counts as true. An entry without the list is therefore expected for some sites
        // and is no fault.
        QCOMPARE(site.contains(QLatin1String("AddressList")),
                 seed.value(QLatin1String("SiteListAddressList")).toBool(true));
        // Where the entry carries the list, it must be the same as in the answer for the single
        // site.
        if (site.contains(QLatin1String("AddressList")))
            QCOMPARE(site.value(QLatin1String("AddressList")),
                     one.value(QLatin1String("AddressList")));
        QCOMPARE(site.contains(QLatin1String("Status")),
                 seed.value(QLatin1String("SiteListStatus")).toBool(true));
        // The reported counts are held against counts made from the site's own addresses, so the
        // number in the list and the statuses in the poll cannot drift apart.
        if (site.contains(QLatin1String("Status")))
            QCOMPARE(reportedOf(site), divergentOf(addresses));

        QCOMPARE(one.value(QLatin1String("Name")), site.value(QLatin1String("Name")));
        QCOMPARE(one.value(QLatin1String("SiteType")).toInt(),
                 seed.value(QLatin1String("SiteType")).toInt());
        QCOMPARE(one.value(QLatin1String("InfoText")).toString(),
                 seed.value(QLatin1String("InfoText")).toString());
        // The ids of the single site come in the same order as its addresses in the poll.
        QCOMPARE(stringsOf(one.value(QLatin1String("AddressList")).toArray()),
                 textsOf(addresses, "Address"));
    }
}

// The three numbers are what one address with these statuses adds to the counts of its site. The
// last row has statuses whose words look similar but belong to no class: a disarmed area and an
// open door.
void TestStandin::divergentCount_data()
{
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("disabled");

    QTest::newRow("normal") << QStringList() << 0 << 0 << 0;
    QTest::newRow("fire alarm") << QStringList{"alarm:fire"} << 1 << 0 << 0;
    QTest::newRow("pre-alarm, disabled")
        << QStringList{"prealarm:fire", "disabled:disabled"} << 1 << 0 << 1;
    QTest::newRow("two alarms count once")
        << QStringList{"ackalarm:ackalarm", "alarm:water"} << 1 << 0 << 0;
    QTest::newRow("acknowledged pre-alarm")
        << QStringList{"ackprealarm:ackprealarm"} << 1 << 0 << 0;
    QTest::newRow("acknowledged fault, battery fault")
        << QStringList{"ackfault:ackfault", "fault:battery"} << 0 << 1 << 0;
    QTest::newRow("everything") << QStringList{"alarm:fire", "fault:tamper", "disabled:disabled"}
                                << 1 << 1 << 1;
    QTest::newRow("disarmed area, open door")
        << QStringList{"area:disabled", "door:open"} << 0 << 0 << 0;
}

void TestStandin::divergentCount()
{
    QFETCH(QStringList, statuses);
    QFETCH(int, alarm);
    QFETCH(int, fault);
    QFETCH(int, disabled);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("demo"));
    QVERIFY(!session.isEmpty());
    // Reads the counts from the site list and not from the addresses. If the site is missing
    // there, the result is -1 in each class, which makes the difference below come out wrong.
    const auto reported = [&client, &session](int site) {
        for (const QJsonValue &entry : client.get(QStringLiteral("site"), session).array()) {
            if (entry.toObject().value(QLatin1String("SiteID")).toInt() == site)
                return reportedOf(entry.toObject());
        }
        return Divergent{-1, -1, -1};
    };
    const int site = 12;
    const QJsonObject address = addressesOf(client, session, site).first().toObject();
    const QString id = address.value(QLatin1String("Address")).toString();
    const QJsonArray original = address.value(QLatin1String("StatusList")).toArray();

    // Empties the statuses first, so that the counts taken next are those of the other addresses
    // of the site.
    QVERIFY(
        !m_standin->setAddress(site, id, {{QStringLiteral("StatusList"), QJsonArray()}}).isEmpty());
    const Divergent before = reported(site);
    const QJsonObject changed = m_standin->setAddress(
        site, id, {{QStringLiteral("StatusList"), QJsonArray::fromStringList(statuses)}});
    QCOMPARE(statusesOf(changed), statuses);
    const Divergent after = reported(site);
    // Compares the difference, because other addresses may be in alarm or fault as well. With one
    // alarm already there, the row with two alarm statuses must lead to two and not three: the
    // address adds 1.
    QCOMPARE((Divergent{after.alarm - before.alarm, after.fault - before.fault,
                        after.disabled - before.disabled}),
             (Divergent{alarm, fault, disabled}));

    // The statuses were read as objects but are set as plain strings, so "Status_str" is taken out
    // of each before they go back.
    QJsonArray restore;
    for (const QJsonValue &status : original)
        restore.append(status.toObject().value(QLatin1String("Status_str")));
    m_standin->setAddress(site, id, {{QStringLiteral("StatusList"), restore}});
}

// Checks that the seed data is varied enough for a client to be tried on it: several kinds of
// address, Swedish letters, sites with one and with several areas. The limits are minimums, so the
// data may grow without a change here.
void TestStandin::demoData()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray sites = client.get(QStringLiteral("customersites"), session).array();
    QVERIFY(sites.size() >= 3);

    static const QRegularExpression stampForm(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    // Commands that an address of the kind must list at least. For a kind that is not in the map,
    // value() gives an empty list and the loop below checks nothing.
    const QMap<QString, QStringList> commandsOfKind = {
        {QStringLiteral("area"), {"enable_area", "enable_area_home", "disable_area"}},
        {QStringLiteral("door"),
         {"open_door", "unlock_door", "lock_door", "block_door", "unblock_door"}},
        {QStringLiteral("output"), {"output_high", "output_low"}},
    };
    QSet<QString> kinds;
    QSet<QString> ids;
    QList<int> areasPerSite;
    int total = 0;
    int swedishNames = 0;
    int cardNames = 0;
    for (const QJsonValue &site : sites) {
        const int siteId = site.toObject().value(QLatin1String("SiteID")).toInt();
        const QJsonArray addresses = addressesOf(client, session, siteId);
        total += int(addresses.size());
        int areas = 0;
        for (const QJsonValue &value : addresses) {
            const QJsonObject address = value.toObject();
            const QString id = address.value(QLatin1String("Address")).toString();
            // The set spans all sites of the customer, so ids have to be unique across them and
            // not just within one site.
            QVERIFY2(!ids.contains(id), qPrintable(id));
            ids.insert(id);
            for (const char *key : {"Address", "Name", "System", "SystemName", "SignalType",
                                    "OwnerSourceID", "LastTimestamp"}) {
                QVERIFY2(!address.value(QLatin1String(key)).toString().isEmpty(),
                         qPrintable(id + QLatin1Char(' ') + QLatin1String(key)));
            }
            const QString stamp = address.value(QLatin1String("LastTimestamp")).toString();
            QVERIFY2(stampForm.match(stamp).hasMatch(), qPrintable(stamp));
            const QString kind = address.value(QLatin1String("SignalType")).toString();
            kinds.insert(kind);
            // A comparison adds 0 or 1, as do the counts of Swedish names and card names in this
            // loop.
            areas += kind == QLatin1String("area");
            const QString name = address.value(QLatin1String("Name")).toString();
            swedishNames += name.contains(QRegularExpression(QStringLiteral("[åäöÅÄÖ]")));

            const QJsonArray commands = address.value(QLatin1String("CommandList")).toArray();
            // textsOf() gives an empty string for a command without a text, so looking for an
            // empty string finds the gap.
            QVERIFY2(!textsOf(commands, "CommandText").contains(QString()), qPrintable(id));
            const QStringList names = textsOf(commands, "Command");
            for (const QString &command : commandsOfKind.value(kind))
                QVERIFY2(names.contains(command), qPrintable(id + QLatin1Char(' ') + command));
            for (const QString &stat :
                 textsOf(address.value(QLatin1String("AvailableStatsList")).toArray(), "StatInfo"))
                QVERIFY2(stat.startsWith(QLatin1String("extra_raw_")),
                         qPrintable(id + QLatin1Char(' ') + stat));
            const QJsonArray extra = address.value(QLatin1String("ExtraInfo")).toArray();
            for (const QString &key : textsOf(extra, "ExtraRawKey"))
                QVERIFY2(key.startsWith(QLatin1String("extra_")), qPrintable(id));
            QVERIFY2(!textsOf(extra, "ExtraValue").contains(QString()), qPrintable(id));
            cardNames += textsOf(extra, "ExtraRawKey").contains(QLatin1String("extra_card_name"));
            const QStringList statuses = statusesOf(address);
            // The set drops duplicates; equal sizes mean that no status is listed twice.
            QCOMPARE(QSet<QString>(statuses.cbegin(), statuses.cend()).size(), statuses.size());
            for (const QString &status : statuses)
                QVERIFY2(status.contains(QLatin1Char(':')),
                         qPrintable(id + QLatin1Char(' ') + status));
        }
        areasPerSite.append(areas);
    }
    QVERIFY2(total >= 150, qPrintable(QString::number(total)));
    for (const char *kind : {"area", "door", "output", "unit", "zelk_smoke_rpt", "zelk_mini_rpt"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    // Six kinds are named above, so more than seven means that at least two further kinds exist.
    QVERIFY2(kinds.size() > 7, "detectors and inputs of several kinds");
    QVERIFY(areasPerSite.contains(1));
    QVERIFY(std::any_of(areasPerSite.cbegin(), areasPerSite.cend(), [](int n) { return n > 1; }));
    QVERIFY(swedishNames > 10);
    QVERIFY(cardNames > 0);

    // The own sites of a user show both ways of announcing their addresses and counts.
    const QJsonArray own = client.get(QStringLiteral("site"), session).array();
    // Collects whether each site has the member. Finding both true and false means that a client
    // meets sites with and without the announced list, and likewise for the counts.
    QSet<bool> withList;
    QSet<bool> withStatus;
    for (const QJsonValue &site : own) {
        withList.insert(site.toObject().contains(QLatin1String("AddressList")));
        withStatus.insert(site.toObject().contains(QLatin1String("Status")));
    }
    QCOMPARE(withList, (QSet<bool>{true, false}));
    QCOMPARE(withStatus, (QSet<bool>{true, false}));
}

void TestStandin::fromLastChange_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("command") << "command";
    QTest::newRow("rename") << "rename";
    QTest::newRow("reported status") << "status";
    QTest::newRow("simulation") << "simulation";
}

// Plays a polling client: it remembers the newest stamp of each site, causes a change, and asks
// for what came after that stamp. The answer must hold exactly the changed addresses, for the
// sites that changed and the ones that did not.
void TestStandin::fromLastChange()
{
    QFETCH(QString, change);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    QList<int> sites;
    for (const QJsonValue &site : client.get(QStringLiteral("customersites"), session).array())
        sites.append(site.toObject().value(QLatin1String("SiteID")).toInt());
    QMap<int, QString> newest;
    for (const int site : sites)
        newest[site] = newestOf(addressesOf(client, session, site));
    const QJsonArray site12 = addressesOf(client, session, 12);
    const QJsonObject first = site12.at(0).toObject();
    const QJsonObject second = site12.at(1).toObject();

    // Two rounds back to back: the second change usually falls in the same second as the
    // first, and must still be seen by a client that has seen the first.
    for (int round = 0; round < 2; ++round) {
        QMap<int, QSet<QString>> changed;
        if (change == QLatin1String("command")) {
            // The two rounds use different addresses and commands, so an answer that repeated the
            // change of the first round would be noticed.
            const QString id = round == 0 ? QStringLiteral("ext 1/2") : QStringLiteral("ext #3?");
            const QString command =
                round == 0 ? QStringLiteral("output_high") : QStringLiteral("disable_input");
            QCOMPARE(client
                         .post(QStringLiteral("site/12/address/%1/control/%2")
                                   .arg(pathSegment(id), command),
                               QByteArray(), session)
                         .status,
                     200);
            changed[12].insert(id);
        } else if (change == QLatin1String("rename")) {
            const QJsonObject address = round == 0 ? first : second;
            const QString id = address.value(QLatin1String("Address")).toString();
            // Sends the name the address already has. This counts as a change and moves its stamp,
            // while nothing remains to be restored.
            QCOMPARE(client
                         .post(QStringLiteral("site/12/address/%1/config").arg(pathSegment(id)),
                               "name=" + formValue(address.value(QLatin1String("Name")).toString()),
                               session)
                         .status,
                     200);
            changed[12].insert(id);
        } else if (change == QLatin1String("status")) {
            const QString id = addressesOf(client, session, 14)
                                   .at(round)
                                   .toObject()
                                   .value(QLatin1String("Address"))
                                   .toString();
            QVERIFY(!m_standin
                         ->setAddress(14, id,
                                      {{QStringLiteral("StatusList"),
                                        QJsonArray{QStringLiteral("fault:battery")}}})
                         .isEmpty());
            changed[14].insert(id);
        } else {
            // The six steps are made at once and report the sites and addresses they touched. The
            // sets absorb an address that is hit more than once, as a poll shows it once too.
            const QJsonArray steps = m_standin->simulate(6);
            QCOMPARE(steps.size(), 6);
            for (const QJsonValue &step : steps) {
                const QJsonObject object = step.toObject();
                changed[object.value(QLatin1String("site")).toInt()].insert(
                    object.value(QLatin1String("address")).toString());
            }
        }

        for (const int site : sites) {
            const QJsonArray answer = addressesOf(client, session, site, newest[site]);
            const QStringList ids = textsOf(answer, "Address");
            // For a site without changes value() gives an empty set, so the answer for it must be
            // empty.
            QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()), changed.value(site));
            // The set comparison would hide an address that is listed twice; the count would not.
            QCOMPARE(ids.size(), changed.value(site).size());
            for (const QString &stamp : textsOf(answer, "LastTimestamp"))
                QVERIFY2(stamp > newest[site],
                         qPrintable(stamp + QLatin1String(" after ") + newest[site]));
            // Moves on as a client would. After an empty answer the old stamp is kept, since
            // newestOf() would give an empty string and the next poll would fetch the whole site.
            if (!answer.isEmpty())
                newest[site] = newestOf(answer);
        }
    }
}

// A negative offset is counted from the end of the log, whose length is known only when the test
// runs. The default page is a request without any query.
void TestStandin::logPages_data()
{
    QTest::addColumn<int>("count");  // -1: no query, the default page
    QTest::addColumn<int>("offset"); // below 0: that many from the end

    QTest::newRow("default page") << -1 << 0;
    QTest::newRow("first five") << 5 << 0;
    QTest::newRow("next five") << 5 << 5;
    QTest::newRow("window") << 20 << 3;
    QTest::newRow("last two") << 5 << -2;
    QTest::newRow("beyond the end") << 5 << 100000;
    QTest::newRow("none asked") << 0 << 0;
}

void TestStandin::logPages()
{
    QFETCH(int, count);
    QFETCH(int, offset);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("demo"));
    QVERIFY(!session.isEmpty());
    // Fetches the whole log in one page, and the smaller page is then compared with a slice of it.
    // The count of 10000 is simply larger than the log.
    const QJsonObject whole =
        client.get(QStringLiteral("site/14/logs?n=10000&o=0"), session).json();
    const QJsonArray all = whole.value(QLatin1String("logs")).toArray();
    QCOMPARE(whole.value(QLatin1String("ReturnedLogCount")).toInt(), all.size());
    QVERIFY2(all.size() >= 60, qPrintable(QString::number(all.size())));
    const QStringList stamps = textsOf(all, "Timestamp");
    // Sorted when read backwards, so the newest event comes first. Equal stamps next to each other
    // are allowed.
    QVERIFY(std::is_sorted(stamps.crbegin(), stamps.crend()));
    // The history reaches up to the present: the status list shows the day's events.
    const QString dayAgo =
        QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(stamps.first() > dayAgo, qPrintable(stamps.first()));
    for (const QJsonValue &event : all) {
        const QJsonObject object = event.toObject();
        for (const char *key :
             {"Timestamp", "Type", "Address", "Info", "User", "TypeData", "InfoRaw", "AddressRaw"})
            QVERIFY2(!object.value(QLatin1String(key)).toString().isEmpty(), key);
        // Log lines are kept as fields joined by ";".
        for (const QString &key : object.keys())
            QVERIFY2(!object.value(key).toString().contains(QLatin1Char(';')), qPrintable(key));
    }

    // With a log of 80 events, -2 becomes 78. Asking for five from there must give the two events
    // that are left and no error.
    if (offset < 0)
        offset += int(all.size());
    const QString path = count < 0
                             ? QStringLiteral("site/14/logs")
                             : QStringLiteral("site/14/logs?n=%1&o=%2").arg(count).arg(offset);
    const QJsonObject page = client.get(path, session).json();
    // mid() cuts the slice at the end of the list and gives an empty one for an offset beyond it,
    // which is what the service is expected to do. Without a query the page is the first 50
    // events.
    const QJsonArray expected =
        QJsonArray::fromVariantList(all.toVariantList().mid(offset, count < 0 ? 50 : count));
    QCOMPARE(page.value(QLatin1String("logs")).toArray(), expected);
    // The reported count is that of this page, not the length of the whole log.
    QCOMPARE(page.value(QLatin1String("ReturnedLogCount")).toInt(), expected.size());
}

// Each row gives the statuses set beforehand and the ones expected afterwards, in order. Several
// start with a status that the command must leave alone, because a command replaces the statuses
// of its own kind and keeps the rest.
void TestStandin::controlCommands_data()
{
    QTest::addColumn<QString>("address"); // an id, or "first " + a SignalType of site 12
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("code"); // of the event in the log

    const QString area = QStringLiteral("first area");
    const QString door = QStringLiteral("first door");
    const QString smoke = QStringLiteral("first smoke");
    QTest::newRow("arm") << area << "enable_area" << QStringList{"area:disabled"}
                         << QStringList{"area:enabled"} << 419;
    // The old area status goes and the new one is appended, so the fault, which was second, now
    // comes first.
    QTest::newRow("arm home, fault stays")
        << area << "enable_area_home" << QStringList{"area:enabled", "fault:tamper"}
        << QStringList{"fault:tamper", "area:enabled_home"} << 420;
    QTest::newRow("disarm") << area << "disable_area" << QStringList{"area:enabled_home"}
                            << QStringList{"area:disabled"} << 421;
    QTest::newRow("open door") << door << "open_door" << QStringList() << QStringList{"door:open"}
                               << 408;
    QTest::newRow("unlock door") << door << "unlock_door" << QStringList()
                                 << QStringList{"door:unlocked"} << 409;
    // Locking takes back the unlocking but not the blocking, which has its own command.
    QTest::newRow("lock door") << door << "lock_door"
                               << QStringList{"door:unlocked", "door:blocked"}
                               << QStringList{"door:blocked"} << 410;
    QTest::newRow("block door") << door << "block_door" << QStringList()
                                << QStringList{"door:blocked"} << 411;
    QTest::newRow("unblock door") << door << "unblock_door" << QStringList{"door:blocked"}
                                  << QStringList() << 412;
    QTest::newRow("output on") << "ext 1/2"
                               << "output_high" << QStringList() << QStringList{"output:high"}
                               << 413;
    QTest::newRow("output off") << "ext 1/2"
                                << "output_low" << QStringList{"output:high"} << QStringList()
                                << 414;
    QTest::newRow("disable input")
        << "ext #3?"
        << "disable_input" << QStringList() << QStringList{"disabled:disabled"} << 423;
    QTest::newRow("enable input, fault stays")
        << "ext #3?"
        << "enable_input" << QStringList{"disabled:disabled", "fault:comerr"}
        << QStringList{"fault:comerr"} << 422;
    // The alarm and the fault each turn into their acknowledged form and lose the detail behind
    // the colon, so "alarm:fire" becomes "ackalarm:ackalarm". The disabled status is not touched.
    QTest::newRow("acknowledge") << smoke << "acknowledge"
                                 << QStringList{"alarm:fire", "fault:battery", "disabled:disabled"}
                                 << QStringList{"ackalarm:ackalarm", "ackfault:ackfault",
                                                "disabled:disabled"}
                                 << 406;
    // A reset clears alarms and faults, acknowledged or not, but does not enable a disabled
    // address.
    QTest::newRow("reset") << smoke << "reset"
                           << QStringList{"ackalarm:ackalarm", "fault:battery", "disabled:disabled"}
                           << QStringList{"disabled:disabled"} << 407;
    // The statuses stay the same, and yet the stamp must move and the event must be logged like
    // any other.
    QTest::newRow("test mode changes no status")
        << smoke << "testmode_on" << QStringList{"alarm:fire"} << QStringList{"alarm:fire"} << 424;
}

void TestStandin::controlCommands()
{
    QFETCH(QString, address);
    QFETCH(QString, command);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, code);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("demo"));
    QVERIFY(!session.isEmpty());
    const int site = 12;
    QString id = address;
    // mid(6) drops "first " and leaves the signal type: "first door" looks for the first address
    // of type "door". Ids written out in the table, such as "ext 1/2", are used as they are.
    if (address.startsWith(QLatin1String("first "))) {
        id = addressWith(addressesOf(client, session, site), "SignalType", address.mid(6))
                 .value(QLatin1String("Address"))
                 .toString();
    }
    // Read through the control interface, which shows the address whether or not it has changed
    // lately. The statuses are kept for the end of the test.
    const QJsonObject original = m_standin->address(site, id);
    QVERIFY2(!original.isEmpty(), qPrintable(id));
    const QJsonObject prepared = m_standin->setAddress(
        site, id, {{QStringLiteral("StatusList"), QJsonArray::fromStringList(before)}});
    // Setting the statuses moves the stamp as well, so this is the value the command has to
    // exceed, even within the same second.
    const QString preparedAt = prepared.value(QLatin1String("LastTimestamp")).toString();

    const Answer answer = client.post(
        QStringLiteral("site/%1/address/%2/control/%3").arg(site).arg(pathSegment(id), command),
        QByteArray(), session);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), QStringLiteral("ok"));

    const QJsonObject now = m_standin->address(site, id);
    QCOMPARE(statusesOf(now), after);
    const QString changedAt = now.value(QLatin1String("LastTimestamp")).toString();
    QVERIFY2(changedAt > preparedAt, qPrintable(changedAt));

    // The log is sorted with the newest first, so a page of one event at offset 0 is the event of
    // this command.
    const QJsonObject event = client.get(QStringLiteral("site/%1/logs?n=1&o=0").arg(site), session)
                                  .json()
                                  .value(QLatin1String("logs"))
                                  .toArray()
                                  .first()
                                  .toObject();
    // The event and the changed address carry the same stamp, so a client can match the two.
    QCOMPARE(event.value(QLatin1String("Timestamp")).toString(), changedAt);
    QCOMPARE(event.value(QLatin1String("TypeData")).toString(), QString::number(code));
    QCOMPARE(event.value(QLatin1String("User")).toString(), QStringLiteral("demo"));
    QCOMPARE(event.value(QLatin1String("InfoRaw")).toString(), command);
    QCOMPARE(event.value(QLatin1String("AddressRaw")).toString(), id);
    // The event shows the address by its name for reading and by its id in "AddressRaw" for
    // processing.
    QCOMPARE(event.value(QLatin1String("Address")), now.value(QLatin1String("Name")));

    m_standin->setAddress(
        site, id,
        {{QStringLiteral("StatusList"), QJsonArray::fromStringList(statusesOf(original))}});
}

// The encoded form is written out here and not made with pathSegment(), so the test does not rest
// on the same helper that other tests use.
void TestStandin::specialAddressIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("encoded"); // as one path segment
    QTest::addColumn<QString>("command");

    QTest::newRow("blank and slash") << "ext 1/2"
                                     << "ext%201%2F2"
                                     << "output_low";
    QTest::newRow("blank, hash and question mark") << "ext #3?"
                                                   << "ext%20%233%3F"
                                                   << "enable_input";
}

void TestStandin::specialAddressIds()
{
    QFETCH(QString, id);
    QFETCH(QString, encoded);
    QFETCH(QString, command);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("operator"));
    QVERIFY(!session.isEmpty());
    const QString oldName = m_standin->address(12, id).value(QLatin1String("Name")).toString();
    QVERIFY(!oldName.isEmpty());
    m_standin->clearRequests();

    const QString control =
        QStringLiteral("site/12/address/") + encoded + QStringLiteral("/control/") + command;
    QCOMPARE(client.post(control, QByteArray(), session).status, 200);
    const QJsonObject request = m_standin->requests().last().toObject();
    // The raw path must be logged as it was sent. In the decoded one, checked next, the slash in
    // "ext 1/2" looks like any separator, so the two are needed to tell where the id ends.
    QCOMPARE(request.value(QLatin1String("rawPath")).toString(), control);
    QCOMPARE(request.value(QLatin1String("path")).toString(),
             QStringLiteral("site/12/address/") + id + QStringLiteral("/control/") + command);

    // The new name travels as Latin-1 both ways.
    const QString newest = newestOf(addressesOf(client, session, 12));
    const QString name = QStringLiteral("Extra gång åäö ") + id;
    QCOMPARE(client
                 .post(QStringLiteral("site/12/address/") + encoded + QStringLiteral("/config"),
                       "name=" + formValue(name), session)
                 .status,
             200);
    const Answer changed = client.get(
        QStringLiteral("site/12/address?from_last_change=") + queryStamp(newest), session);
    // Searches the bytes of the answer for the name in Latin-1; the decoded name is compared
    // afterwards.
    QVERIFY2(changed.body.contains("\"Name\":\"" + name.toLatin1() + '"'),
             changed.body.constData());
    QCOMPARE(textsOf(changed.array(), "Address"), QStringList{id});
    QCOMPARE(textsOf(changed.array(), "Name"), QStringList{name});

    QCOMPARE(client
                 .post(QStringLiteral("site/12/address/") + encoded + QStringLiteral("/config"),
                       "name=" + formValue(oldName), session)
                 .status,
             200);
}

// The number of points distinguishes two empty results: 0 is a series without readings, -1 is an
// answer with no series. The limits apply to each reading.
void TestStandin::stats_data()
{
    QTest::addColumn<QString>("kind"); // the first address of that SignalType in site 12
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("points"); // -1: no series at all
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    const QString dayStart = QStringLiteral("2017-06-08 00:00:00");
    const QString dayEnd = QStringLiteral("2017-06-08 23:59:59");
    // One reading per hour from 00:00:00 to 23:59:59 makes 24, at the hours 0 to 23. Two days make
    // 48.
    QTest::newRow("temperature over a day")
        << "smoke"
        << "extra_raw_temp" << dayStart << dayEnd << 24 << 15.0 << 27.0;
    QTest::newRow("battery over two days")
        << "smoke"
        << "extra_raw_battery" << dayStart << "2017-06-09 23:59:59" << 48 << 0.0 << 100.0;
    QTest::newRow("radio strength")
        << "pir"
        << "extra_raw_rssi" << dayStart << dayEnd << 24 << -100.0 << -30.0;
    // A start without a time means the beginning of that day, an end without one its last second,
    // so the same date twice covers the whole day.
    QTest::newRow("dates without time") << "smoke"
                                        << "extra_raw_temp"
                                        << "2017-06-08"
                                        << "2017-06-08" << 24 << 15.0 << 27.0;
    // A reversed period is a valid question with nothing to answer, hence status 200 and an empty
    // series.
    QTest::newRow("period ends before it starts")
        << "smoke"
        << "extra_raw_temp" << dayEnd << dayStart << 0 << 0.0 << 0.0;
    QTest::newRow("type the address lacks")
        << "door"
        << "extra_raw_temp" << dayStart << dayEnd << -1 << 0.0 << 0.0;
}

void TestStandin::stats()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, points);
    QFETCH(double, low);
    QFETCH(double, high);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("demo"));
    QVERIFY(!session.isEmpty());
    const QJsonObject address = addressWith(addressesOf(client, session, 12), "SignalType", kind);
    const QString id = address.value(QLatin1String("Address")).toString();
    const QString path = QStringLiteral("site/12/stats?type=%1&address=%2&datefrom=%3&dateto=%4")
                             .arg(type, pathSegment(id), queryStamp(from), queryStamp(to));
    const Answer answer = client.get(path, session);
    QCOMPARE(answer.status, 200);
    const QJsonObject stats = answer.json();
    QCOMPARE(stats.value(QLatin1String("Name")), address.value(QLatin1String("Name")));
    QCOMPARE(stats.value(QLatin1String("AddressType")).toString(), id + QLatin1Char(':') + type);
    QCOMPARE(stats.value(QLatin1String("Type")).toString(), type);
    const QJsonArray series = stats.value(QLatin1String("Series")).toArray();
    if (points < 0) {
        QCOMPARE(series.size(), 0);
        return;
    }
    QCOMPARE(series.size(), 1);
    QVERIFY(!series.first().toObject().value(QLatin1String("name")).toString().isEmpty());
    const QJsonArray data = series.first().toObject().value(QLatin1String("data")).toArray();
    QCOMPARE(data.size(), points);

    // Computes the same limits as the service. A text of ten characters is a date without a time
    // and gets the time passed in, midnight for the start and 23:59:59 for the end.
    const auto localTime = [](const QString &text, const QTime &dayTime) {
        return text.size() == 10
                   ? QDateTime(QDate::fromString(text, Qt::ISODate), dayTime)
                   : QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    const qint64 first = localTime(from, QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 last = localTime(to, QTime(23, 59, 59)).toMSecsSinceEpoch();
    QSet<double> values;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const QJsonArray point = data.at(i).toArray();
        QCOMPARE(point.size(), 2);
        // Milliseconds since 1970 do not fit into a 32-bit int, hence toInteger() and qint64.
        const qint64 time = point.at(0).toInteger();
        QVERIFY(time >= first && time <= last);
        // Neighbouring readings are exactly one hour, 3,600,000 ms, apart.
        if (i > 0)
            QCOMPARE(time - data.at(i - 1).toArray().at(0).toInteger(), qint64(3600 * 1000));
        const double value = point.at(1).toDouble();
        QVERIFY2(value >= low && value <= high, qPrintable(QString::number(value)));
        values.insert(value);
    }
    // A battery may stay at one level and is left out. The other sensors must show more than three
    // different values over a day, so a constant line does not pass for data.
    if (type != QLatin1String("extra_raw_battery"))
        QVERIFY2(points < 24 || values.size() > 3, "a sensor's readings vary");
    // The same question gets the same answer.
    QCOMPARE(client.get(path, session).body, answer.body);
}

void TestStandin::statsDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QDateTime>("start"); // the first second asked for, in local time
    QTest::addColumn<QDateTime>("end");   // the last
    QTest::addColumn<QString>("refused"); // the field refused with 400; empty when answered

    // The client writes the day in the operator's short date form and adds the time. Each
    // locale's form as this Qt writes it, for a day that read with day and month swapped is
    // another day (1 June, 6 January) and one that is then no day at all (21 June), so that a
    // swap shows either way.
    for (const char *name : {"C", "sv_SE", "en_GB", "en_US"}) {
        const QLocale locale(QString::fromLatin1(name));
        for (const QDate &day : {QDate(2017, 6, 1), QDate(2017, 6, 21)}) {
            const QString written = locale.toString(day, QLocale::ShortFormat);
            QTest::addRow("%s %s", name, qPrintable(written))
                << written + QLatin1String(" 00:00:00") << written + QLatin1String(" 23:59:59")
                << QDateTime(day, QTime(0, 0)) << QDateTime(day, QTime(23, 59, 59)) << QString();
        }
    }
    const QDateTime dayStart(QDate(2017, 6, 21), QTime(0, 0));
    const QDateTime dayEnd(QDate(2017, 6, 21), QTime(23, 59, 59));
    QTest::newRow("ISO date and time") << "2017-06-21T00:00:00"
                                       << "2017-06-21T23:59:59" << dayStart << dayEnd << QString();
    QTest::newRow("German, the day alone") << "21.06.2017"
                                           << "21.06.2017" << dayStart << dayEnd << QString();
    // Without seconds 11:59 means 11:59:00. Readings then start at 6, 7, 8, 9, 10 and 11 o'clock,
    // six in all.
    QTest::newRow("German two-digit year, time without seconds")
        << "21.06.17 6:00"
        << "21.06.17 11:59" << QDateTime(QDate(2017, 6, 21), QTime(6, 0))
        << QDateTime(QDate(2017, 6, 21), QTime(11, 59)) << QString();

    // In the refused rows the last column names the field that must be blamed. Where one date is
    // readable, it is so on purpose; where both are bad, the start is the one reported.
    QTest::newRow("month 13") << "2017-13-01 00:00:00"
                              << "2017-13-01 23:59:59" << QDateTime() << QDateTime() << "datefrom";
    QTest::newRow("a word") << "yesterday"
                            << "2017-06-21 23:59:59" << QDateTime() << QDateTime() << "datefrom";
    QTest::newRow("nothing") << ""
                             << "2017-06-21 23:59:59" << QDateTime() << QDateTime() << "datefrom";
    QTest::newRow("British day 32")
        << "2017-06-21 00:00:00"
        << "32/01/2017 23:59:59" << QDateTime() << QDateTime() << "dateto";
    // An hour of 24 is refused and not taken as midnight of the next day.
    QTest::newRow("time out of range")
        << "2017-06-21 00:00:00"
        << "2017-06-21 24:00:00" << QDateTime() << QDateTime() << "dateto";
}

void TestStandin::statsDates()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, refused);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("demo"));
    QVERIFY(!session.isEmpty());
    const QString id = addressWith(addressesOf(client, session, 12), "SignalType", "smoke")
                           .value(QLatin1String("Address"))
                           .toString();
    QVERIFY(!id.isEmpty());
    const Answer answer = client.get(
        QStringLiteral("site/12/stats?type=extra_raw_temp&address=%1&datefrom=%2&dateto=%3")
            .arg(pathSegment(id), queryStamp(from), queryStamp(to)),
        session);

    if (!refused.isEmpty()) {
        QCOMPARE(answer.status, 400);
        const QJsonObject body = answer.json();
        QCOMPARE(body.value(QLatin1String("Status")).toString(), QStringLiteral("error"));
        QCOMPARE(body.value(QLatin1String("Code")).toInt(), 400);
        // The reason names the field and what came, and says what would have been read.
        const QString reason = body.value(QLatin1String("Reason")).toString();
        const QString received = refused == QLatin1String("datefrom") ? from : to;
        // The reason begins with the field and the received text in quotation marks, for example
        // datefrom "yesterday", and goes on to list the forms that can be read.
        QVERIFY2(reason.startsWith(refused + QLatin1String(" \"") + received + QLatin1Char('"')),
                 qPrintable(reason));
        for (const char *form : {"yyyy-MM-dd", "d MMM yyyy", "dd/MM/yyyy", "M/d/yy", "H:mm:ss"})
            QVERIFY2(reason.contains(QLatin1String(form)), qPrintable(reason));
        return;
    }

    QCOMPARE(answer.status, 200);
    const QJsonArray series = answer.json().value(QLatin1String("Series")).toArray();
    QCOMPARE(series.size(), 1);
    const QJsonArray data = series.first().toObject().value(QLatin1String("data")).toArray();
    // Readings once an hour: as many as whole hours begin inside the period.
    const qint64 first = start.toMSecsSinceEpoch();
    const qint64 last = end.toMSecsSinceEpoch();
    // The start of each row falls on a full hour, so the first reading is at the start and one
    // follows per further hour. A day gives 86399 / 3600 = 23, plus 1 makes 24; from 6:00 to 11:59
    // it is 21540 / 3600 = 5, plus 1 makes 6.
    QCOMPARE(qint64(data.size()), (last - first) / (3600 * 1000) + 1);
    for (const QJsonValue &point : data) {
        const qint64 time = point.toArray().at(0).toInteger();
        QVERIFY2(time >= first && time <= last,
                 qPrintable(QDateTime::fromMSecsSinceEpoch(time).toString(Qt::ISODate)));
    }
}

// One row for each site of customer "1" in the seed file, so a site added there is checked without
// a change here.
void TestStandin::listedStatsAndCommands_data()
{
    QTest::addColumn<int>("site");

    for (const int site : seedSiteIds(QStringLiteral("1")))
        QTest::addRow("site %d", site) << site;
}

// Takes the addresses at their word: each statistic an address lists must have readings, and each
// command it lists must be accepted and change something that a poll shows.
void TestStandin::listedStatsAndCommands()
{
    QFETCH(int, site);

    // The statuses in which each command has something to do, and a command that must come
    // first. A command an address lists but this table lacks fails the test, so that a new one
    // gets its check.
    struct Setup
    {
        QStringList statuses;
        QString first;
    };
    const QMap<QString, Setup> setups = {
        {QStringLiteral("enable_area"), {{"area:disabled"}, {}}},
        {QStringLiteral("enable_area_home"), {{"area:disabled"}, {}}},
        {QStringLiteral("disable_area"), {{"area:enabled"}, {}}},
        {QStringLiteral("open_door"), {{}, {}}},
        {QStringLiteral("unlock_door"), {{}, {}}},
        {QStringLiteral("lock_door"), {{"door:unlocked"}, {}}},
        {QStringLiteral("block_door"), {{}, {}}},
        {QStringLiteral("unblock_door"), {{"door:blocked"}, {}}},
        {QStringLiteral("output_high"), {{}, {}}},
        {QStringLiteral("output_low"), {{"output:high"}, {}}},
        {QStringLiteral("output_high_1"), {{}, {}}},
        {QStringLiteral("output_low_1"), {{"output:high1"}, {}}},
        {QStringLiteral("output_high_2"), {{}, {}}},
        {QStringLiteral("output_low_2"), {{"output:high2"}, {}}},
        {QStringLiteral("enable_input"), {{"disabled:disabled"}, {}}},
        {QStringLiteral("disable_input"), {{}, {}}},
        {QStringLiteral("acknowledge"), {{"alarm:alarm"}, {}}},
        {QStringLiteral("reset"), {{"alarm:alarm"}, {}}},
        {QStringLiteral("testmode_on"), {{}, QStringLiteral("testmode_off")}},
        {QStringLiteral("testmode_off"), {{}, QStringLiteral("testmode_on")}},
        {QStringLiteral("get_detector_info"), {{}, {}}},
    };
    // What a poll shows of an address, but for its time stamp.
    const auto shown = [](QJsonObject address) {
        address.remove(QLatin1String("LastTimestamp"));
        return address;
    };

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray addresses = addressesOf(client, session, site);
    QVERIFY(!addresses.isEmpty());
    int statTypes = 0;
    int commands = 0;
    for (const QJsonValue &value : addresses) {
        const QJsonObject address = value.toObject();
        const QString id = address.value(QLatin1String("Address")).toString();

        for (const QString &type :
             textsOf(address.value(QLatin1String("AvailableStatsList")).toArray(), "StatInfo")) {
            const QString where = id + QLatin1Char(' ') + type;
            const Answer answer =
                client.get(QStringLiteral("site/%1/stats?type=%2&address=%3&datefrom=%4&dateto=%5")
                               .arg(QString::number(site), type, pathSegment(id),
                                    queryStamp(QStringLiteral("2017-06-21 00:00:00")),
                                    queryStamp(QStringLiteral("2017-06-21 23:59:59"))),
                           session);
            QVERIFY2(answer.status == 200, qPrintable(where));
            const QJsonArray series = answer.json().value(QLatin1String("Series")).toArray();
            QVERIFY2(series.size() == 1, qPrintable(where));
            QVERIFY2(!series.first().toObject().value(QLatin1String("data")).toArray().isEmpty(),
                     qPrintable(where));
            ++statTypes;
        }

        // Remembered before the commands are tried, since each of them starts from statuses set by
        // the test.
        const QStringList original = statusesOf(address);
        for (const QString &command :
             textsOf(address.value(QLatin1String("CommandList")).toArray(), "Command")) {
            const QString where = id + QLatin1Char(' ') + command;
            const QString control =
                QStringLiteral("site/%1/address/%2/control/").arg(site).arg(pathSegment(id));
            QVERIFY2(setups.contains(command), qPrintable(where + QLatin1String(": no setup")));
            const Setup setup = setups.value(command);
            QVERIFY2(!m_standin
                          ->setAddress(site, id,
                                       {{QStringLiteral("StatusList"),
                                         QJsonArray::fromStringList(setup.statuses)}})
                          .isEmpty(),
                     qPrintable(where));
            // Test mode shows no status that could be set directly, so it is reached by sending
            // the opposite command first.
            if (!setup.first.isEmpty())
                QCOMPARE(client.post(control + setup.first, QByteArray(), session).status, 200);
            // Read after the preparation, which moves the stamp too. The poll below asks for
            // changes after this moment, so it can contain the address only through the command
            // itself.
            const QJsonObject before = m_standin->address(site, id);
            const QString stamp = before.value(QLatin1String("LastTimestamp")).toString();

            const Answer answer = client.post(control + command, QByteArray(), session);
            QVERIFY2(answer.status == 200, qPrintable(where));
            // The next poll of the site's changes carries the address, changed.
            const QJsonObject after =
                addressWith(addressesOf(client, session, site, stamp), "Address", id);
            QVERIFY2(!after.isEmpty(), qPrintable(where));
            QVERIFY2(shown(after) != shown(before),
                     qPrintable(where + QLatin1Char(' ') +
                                QString::fromUtf8(QJsonDocument(after).toJson())));
            ++commands;

            // Ends the test mode again so that the address does not stay in it. For the opposite
            // command this is not needed.
            if (command == QLatin1String("testmode_on"))
                client.post(control + QLatin1String("testmode_off"), QByteArray(), session);
        }
        // Skips the call when the address had no statuses before and has none now; otherwise the
        // first list is put back.
        if (!original.isEmpty() || !statusesOf(m_standin->address(site, id)).isEmpty())
            m_standin->setAddress(
                site, id, {{QStringLiteral("StatusList"), QJsonArray::fromStringList(original)}});
    }
    // Guards against a run in which the loops had nothing to do and the test passed without
    // checking anything.
    QVERIFY(statTypes > 0);
    QVERIFY(commands > 0);
}

// The argument means sites and addresses per site: "3:40" adds three sites of 40 addresses each. A
// count of 0 sites in the second column stands for an argument that must keep the program from
// starting.
void TestStandin::scale_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("sites"); // 0: the program refuses the argument
    QTest::addColumn<int>("addresses");

    QTest::newRow("three small sites") << "3:40" << 3 << 40;
    QTest::newRow("one large site") << "1:20000" << 1 << 20000;
    QTest::newRow("no sites") << "0:40" << 0 << 0;
    QTest::newRow("no address count") << "3" << 0 << 0;
    QTest::newRow("not a number") << "3:many" << 0 << 0;
}

void TestStandin::scale()
{
    QFETCH(QString, scale);
    QFETCH(int, sites);
    QFETCH(int, addresses);

    StandinProcess standin;
    standin.setExtraArguments({QStringLiteral("--scale"), scale});
    // For a malformed argument start() has to fail; there is then no process to ask, and the row
    // ends here.
    QCOMPARE(standin.start(), sites > 0);
    if (sites == 0)
        return;

    ApiClient client(standin, standin.urlV4());
    const QByteArray session =
        logIn(client, QStringLiteral("demo"), seedPassword(QStringLiteral("demo")));
    QVERIFY(!session.isEmpty());
    // The generated sites come in addition to the seeded ones, so they are found by taking away
    // the sites the account has in the seed file.
    QSet<int> seeded;
    for (const QJsonValue &id :
         standin.seedAccount(QStringLiteral("demo")).value(QLatin1String("Sites")).toArray())
        seeded.insert(id.toInt());
    QList<int> added;
    for (const QJsonValue &site : client.get(QStringLiteral("site"), session).array()) {
        const int id = site.toObject().value(QLatin1String("SiteID")).toInt();
        if (!seeded.contains(id))
            added.append(id);
    }
    QCOMPARE(added.size(), sites);
    // The set shows that no id was given twice; the same check follows for the addresses of each
    // site.
    QCOMPARE(QSet<int>(added.cbegin(), added.cend()).size(), sites);
    for (const int site : added) {
        const QJsonArray list = addressesOf(client, session, site);
        QCOMPARE(list.size(), addresses);
        const QStringList ids = textsOf(list, "Address");
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), addresses);
        // Generated sites have a history as well, so their log must not be empty.
        QVERIFY(client.get(QStringLiteral("site/%1/logs").arg(site), session)
                    .json()
                    .value(QLatin1String("ReturnedLogCount"))
                    .toInt() > 0);
    }
    QVERIFY2(standin.stop(), qPrintable(standin.errorString()));
}

void TestStandin::simulationRunsByItself()
{
    StandinProcess standin;
    standin.setExtraArguments({QStringLiteral("--sim-interval"), QStringLiteral("0.05")});
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    ApiClient client(standin, standin.urlV4());
    const QByteArray session =
        logIn(client, QStringLiteral("admin"), seedPassword(QStringLiteral("admin")));
    QVERIFY(!session.isEmpty());
    QMap<int, QString> newest;
    for (const QJsonValue &site : client.get(QStringLiteral("customersites"), session).array()) {
        const int id = site.toObject().value(QLatin1String("SiteID")).toInt();
        newest[id] = newestOf(addressesOf(client, session, id));
    }
    // True as soon as one site reports an address changed after the stamp noted at the start. The
    // stamps are not moved on, so a change once seen remains visible to later calls.
    const auto somethingChanged = [&] {
        for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
            if (!addressesOf(client, session, it.key(), it.value()).isEmpty())
                return true;
        }
        return false;
    };
    // Asks again and again for up to 20 seconds and returns at the first change, which keeps the
    // test short on a fast machine and patient on a slow one.
    QTRY_VERIFY_WITH_TIMEOUT(somethingChanged(), 20000);
    QVERIFY2(standin.stop(), qPrintable(standin.errorString()));
}

// Rules made, changed and deleted through the API, read back as the client reads them: ids
// issued by the service as numbers, list fields decoded from the JSON strings the client
// writes, an emptied list left out, a deleted receiver taken out of its action.
void TestStandin::alarmRulesStored()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const auto post = [&](const char *route, const QByteArray &body) {
        return client.post(QStringLiteral("site/14/") + QLatin1String(route), body, session);
    };

    const Answer receiver =
        post("addreceiver",
             "name=rcv+1&sms_list=" + formValue(uR"([ "+46 70 111" ])"_qs) + "&email_list=" +
                 formValue(u"[\"o\\\"neil@x.se\",\"\\u0141ukasz@x.se\",\"a\\\\b@x.se\"]"_qs) +
                 "&user_list=" + formValue(uR"(["admin","operator","admin"])"_qs));
    QCOMPARE(receiver.status, 200);
    const int receiverId = receiver.json().value(QLatin1String("ID")).toInt();
    QVERIFY(receiverId > 0);
    QCOMPARE(receiver.json().value(QLatin1String("Name")).toString(), u"rcv 1"_qs);
    // The raw string spans two lines, and simplified() reduces the line break and indentation to
    // one blank. The receiver's id is sent as a text in quotation marks, as the client does, and
    // is expected back as a number.
    const Answer action =
        post("addaction", "address=*&trigger_list=" +
                              formValue(uR"(["*:*","*:fire","alarm:operational",
                                                               "fault:gprs","fault:*"])"_qs
                                            .simplified()) +
                              "&receiver_list=" + formValue(u"[\"%1\"]"_qs.arg(receiverId)));
    QCOMPARE(action.status, 200);
    QCOMPARE(action.json().value(QLatin1String("Status")).toString(), u"ok"_qs);
    const int actionId = action.json().value(QLatin1String("ID")).toInt();
    // The action was made after the receiver and has the higher id, so ids keep rising across both
    // kinds of rule.
    QVERIFY(actionId > receiverId);

    const QJsonObject storedReceiver =
        client.get(QStringLiteral("site/14/receivers"), session).array().last().toObject();
    // Compared as a JSON value and not through toInt(), so an id delivered as a text would fail.
    QCOMPARE(storedReceiver.value(QLatin1String("Id")), QJsonValue(receiverId));
    QCOMPARE(storedReceiver.value(QLatin1String("SiteID")), QJsonValue(14));
    // The owner is the user whose session made the rule; the request does not name one.
    QCOMPARE(storedReceiver.value(QLatin1String("Owner")).toString(), u"admin"_qs);
    QCOMPARE(stringsOf(storedReceiver.value(QLatin1String("SmsList")).toArray()),
             QStringList{u"+46 70 111"_qs});
    QCOMPARE(stringsOf(storedReceiver.value(QLatin1String("EmailList")).toArray()),
             (QStringList{u"o\"neil@x.se"_qs, u"Łukasz@x.se"_qs, u"a\\b@x.se"_qs}));
    QCOMPARE(stringsOf(storedReceiver.value(QLatin1String("UserList")).toArray()),
             (QStringList{u"admin"_qs, u"operator"_qs}));
    QJsonObject storedAction =
        client.get(QStringLiteral("site/14/actions"), session).array().last().toObject();
    QCOMPARE(storedAction.value(QLatin1String("Id")), QJsonValue(actionId));
    QCOMPARE(storedAction.value(QLatin1String("Address")).toString(), u"*"_qs);
    QCOMPARE(stringsOf(storedAction.value(QLatin1String("TriggerList")).toArray()),
             (QStringList{u"*:*"_qs, u"*:fire"_qs, u"alarm:operational"_qs, u"fault:gprs"_qs,
                          u"fault:*"_qs}));
    QCOMPARE(storedAction.value(QLatin1String("ReceiverList")).toArray(), QJsonArray{receiverId});
    // The rules belong to their site.
    const auto idsOf = [this](int site, const char *list) {
        QList<int> ids;
        for (const QJsonValue &rule :
             m_standin->alarmRules(site).value(QLatin1String(list)).toArray())
            ids.append(rule.toObject().value(QLatin1String("Id")).toInt());
        return ids;
    };
    QVERIFY(!idsOf(12, "actions").contains(actionId));
    QVERIFY(!idsOf(12, "receivers").contains(receiverId));

    // A change names the action and sends every list it keeps; a left-out list is emptied.
    const QString address = QString::number(14 * 10000 + 101);
    // Carries an action id and so changes the existing action instead of adding one. The trigger
    // list is left out, and the check below expects the member to be absent, not an empty list.
    QCOMPARE(post("addaction", "address=" + formValue(address) +
                                   "&action_id=" + QByteArray::number(actionId) +
                                   "&receiver_list=" + formValue(u"[\"%1\"]"_qs.arg(receiverId)))
                 .status,
             200);
    storedAction =
        m_standin->alarmRules(14).value(QLatin1String("actions")).toArray().last().toObject();
    QCOMPARE(storedAction.value(QLatin1String("Address")).toString(), address);
    QVERIFY(!storedAction.contains(QLatin1String("TriggerList")));

    // Deleting the receiver takes it out of the action; then the action goes too.
    QCOMPARE(post("delreceiver", "receiver_id=" + QByteArray::number(receiverId)).status, 200);
    // The action itself survives the loss of its only receiver; its list disappears, as an empty
    // list is not shown.
    storedAction =
        m_standin->alarmRules(14).value(QLatin1String("actions")).toArray().last().toObject();
    QCOMPARE(storedAction.value(QLatin1String("Id")), QJsonValue(actionId));
    QVERIFY(!storedAction.contains(QLatin1String("ReceiverList")));
    QCOMPARE(post("delaction", "action_id=" + QByteArray::number(actionId)).status, 200);
    QVERIFY(!idsOf(14, "actions").contains(actionId));
    QVERIFY(!idsOf(14, "receivers").contains(receiverId));
}

// Two statuses separate the kinds of mistake: 400 for a body that cannot be used, 404 for an
// action or receiver to be changed or deleted that the site does not have. An unknown receiver
// inside a receiver list is part of the body and gives 400.
void TestStandin::alarmRulesRefused_data()
{
    QTest::addColumn<QByteArray>("route");
    // %A and %R: an action and a receiver of the site; %P and %O: of another site.
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");

    const QByteArray action("addaction");
    const QByteArray receiver("addreceiver");
    QTest::newRow("list without brackets")
        << action << uR"(address=*&trigger_list="alarm:fire")"_qs << 400;
    QTest::newRow("element without quotes")
        << action << u"address=*&trigger_list=[alarm:fire]"_qs << 400;
    // The first element is valid, because \r is a JSON escape; \q in the second is not. The whole
    // list must be refused for it.
    QTest::newRow("unknown escape")
        << action << u"address=*&trigger_list=[\"alarm:fi\\re\",\"\\q\"]"_qs << 400;
    QTest::newRow("control character in an element")
        << action << u"address=*&trigger_list=[\"alarm:fire\",\"fault:*\t\"]"_qs << 400;
    QTest::newRow("unfinished list")
        << action << uR"(address=*&trigger_list=["alarm:fire")"_qs << 400;
    QTest::newRow("text after the list")
        << action << uR"(address=*&trigger_list=["alarm:fire"]x)"_qs << 400;
    QTest::newRow("comma without element")
        << action << uR"(address=*&trigger_list=["alarm:fire",])"_qs << 400;
    QTest::newRow("unknown trigger kind")
        << action << uR"(address=*&trigger_list=["alarm:fire","alarm:explode"])"_qs << 400;
    QTest::newRow("class and kind that no status joins")
        << action << uR"(address=*&trigger_list=["area:fire"])"_qs << 400;
    QTest::newRow("trigger without class")
        << action << uR"(address=*&trigger_list=["fire"])"_qs << 400;
    // The list begins with a receiver that exists, so a service that stored the good elements
    // before finding the bad one would be caught.
    QTest::newRow("unknown receiver id")
        << action << uR"(address=*&receiver_list=["%R","999999"])"_qs << 400;
    QTest::newRow("receiver of another site")
        << action << uR"(address=*&receiver_list=["%O"])"_qs << 400;
    QTest::newRow("receiver id no number")
        << action << uR"(address=*&receiver_list=["rcv"])"_qs << 400;
    // The request goes to site 17, while 120101 is an address of site 12.
    QTest::newRow("address not of the site") << action << u"address=120101"_qs << 400;
    QTest::newRow("no address") << action << uR"(trigger_list=["alarm:fire"])"_qs << 400;
    QTest::newRow("action id x") << action << u"address=*&action_id=x"_qs << 400;
    QTest::newRow("unknown action") << action << u"address=*&action_id=999999"_qs << 404;
    QTest::newRow("action of another site") << action << u"address=*&action_id=%P"_qs << 404;
    QTest::newRow("receiver without name") << receiver << uR"(name=&sms_list=["1"])"_qs << 400;
    QTest::newRow("empty SMS number") << receiver << uR"(name=r&sms_list=[""])"_qs << 400;
    QTest::newRow("e-mail list unfinished")
        << receiver << uR"(name=r&email_list=["a@x.se",)"_qs << 400;
    QTest::newRow("unknown user") << receiver << uR"(name=r&user_list=["admin","nobody"])"_qs
                                  << 400;
    QTest::newRow("unknown receiver") << receiver << u"name=r&receiver_id=999999"_qs << 404;
    QTest::newRow("receiver of another site, changed")
        << receiver << u"name=r&receiver_id=%O"_qs << 404;
    QTest::newRow("delete unknown action")
        << QByteArray("delaction") << u"action_id=999999"_qs << 404;
    QTest::newRow("delete action of another site")
        << QByteArray("delaction") << u"action_id=%P"_qs << 404;
    QTest::newRow("delete action, no id") << QByteArray("delaction") << u"action=%A"_qs << 400;
    QTest::newRow("delete unknown receiver")
        << QByteArray("delreceiver") << u"receiver_id=999999"_qs << 404;
    QTest::newRow("delete receiver of another site")
        << QByteArray("delreceiver") << u"receiver_id=%O"_qs << 404;
}

// A request the stand-in refuses answers "Status" "error" with a reason and stores nothing:
// neither the site's rules nor another site's change.
void TestStandin::alarmRulesRefused()
{
    QFETCH(QByteArray, route);
    QFETCH(QString, body);
    QFETCH(int, status);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    // One rule, action and receiver, on each of two sites.
    QMap<QString, QString> ids;
    // Site 17, which receives the refused request, gets the rules named %A and %R, and site 12 the
    // foreign ones, %P and %O. Their ids are issued while the test runs, hence the placeholders in
    // the table.
    for (const auto &[site, actionKey, receiverKey] :
         {std::tuple{17, "%A", "%R"}, std::tuple{12, "%P", "%O"}}) {
        const QString path = QStringLiteral("site/%1/").arg(site);
        const Answer r = client.post(path + u"addreceiver"_qs,
                                     "name=r&user_list=" + formValue(uR"(["admin"])"_qs), session);
        QCOMPARE(r.status, 200);
        ids[QLatin1String(receiverKey)] =
            QString::number(r.json().value(QLatin1String("ID")).toInt());
        const Answer a = client.post(
            path + u"addaction"_qs,
            "address=*&trigger_list=" + formValue(uR"(["alarm:fire"])"_qs) +
                "&receiver_list=" + formValue(u"[\"%1\"]"_qs.arg(ids[QLatin1String(receiverKey)])),
            session);
        QCOMPARE(a.status, 200);
        ids[QLatin1String(actionKey)] =
            QString::number(a.json().value(QLatin1String("ID")).toInt());
    }
    // Taken after the rules were made, so the comparison at the end shows what the refused request
    // alone has done.
    const QJsonObject before17 = m_standin->alarmRules(17);
    const QJsonObject before12 = m_standin->alarmRules(12);
    QVERIFY(!before17.value(QLatin1String("actions")).toArray().isEmpty());

    QString fields = body;
    // The placeholders are replaced before clientBody() encodes the values; afterwards their "%"
    // would have become "%25" and would not be found.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        fields.replace(it.key(), it.value());
    const Answer answer = client.post(QStringLiteral("site/17/") + QString::fromLatin1(route),
                                      clientBody(fields), session);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), u"error"_qs);
    // The reason is required where the body was at fault. For a missing rule the status and
    // "error" are enough.
    if (status == 400)
        QVERIFY(!answer.json().value(QLatin1String("Reason")).toString().isEmpty());
    QCOMPARE(m_standin->alarmRules(17), before17);
    QCOMPARE(m_standin->alarmRules(12), before12);

    // Deletes the rules of both sites again, which at the same time confirms that the refused
    // request left them in place.
    for (const char *site : {"17", "12"}) {
        const bool here = QByteArray(site) == "17";
        QCOMPARE(client
                     .post(QStringLiteral("site/%1/delaction").arg(QLatin1String(site)),
                           "action_id=" + ids[here ? u"%A"_qs : u"%P"_qs].toLatin1(), session)
                     .status,
                 200);
        QCOMPARE(client
                     .post(QStringLiteral("site/%1/delreceiver").arg(QLatin1String(site)),
                           "receiver_id=" + ids[here ? u"%R"_qs : u"%O"_qs].toLatin1(), session)
                     .status,
                 200);
    }
}

// What an administrator makes, changes and deletes is what the customer's user list shows, the
// API's and the control interface's alike; nothing reaches another customer.
void TestStandin::usersStored()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    // Customers are named by their id as text. The complete lists serve as the reference for the
    // end of the test, where the users must be as they were.
    const QJsonArray seeded = m_standin->users(QStringLiteral("1"));
    const QJsonArray otherCustomer = m_standin->users(QStringLiteral("2"));
    QCOMPARE(textsOf(seeded, "Username"),
             (QStringList{u"demo"_qs, u"admin"_qs, u"operator"_qs, u"tech"_qs}));
    QCOMPARE(textsOf(otherCustomer, "Username"), QStringList{u"verkstad"_qs});
    const Answer listed = client.get(QStringLiteral("users"), session);
    QCOMPARE(listed.status, 200);
    QCOMPARE(listed.array(), seeded);
    const QJsonObject admin = seeded.at(1).toObject();
    QCOMPARE(admin.value(QLatin1String("CustomerID")).toString(), u"1"_qs);
    QCOMPARE(admin.value(QLatin1String("Email")).toString(), u"admin@orvane.example"_qs);
    // Site 23 belongs to the customer too but is not one of the administrator's own sites; the
    // user made below gets it all the same.
    QCOMPARE(admin.value(QLatin1String("Sites")).toArray(), (QJsonArray{12, 14, 17}));
    QVERIFY(
        stringsOf(admin.value(QLatin1String("Rights")).toArray()).contains(u"CUSTOMER_ADMIN"_qs));

    // The client's lists: ", " between the elements, JSON string escapes inside them.
    const QString name = u"o\"neil \\ Åsa"_qs;
    // One right is named twice and must be stored once. The site ids are sent as texts and come
    // back as numbers. The name contains a quotation mark, a backslash and a letter beyond ASCII,
    // all of which have to survive the form and the JSON answer.
    const Answer created = client.post(
        QStringLiteral("newuser"),
        clientBody(
            u"username="_qs + name +
            uR"(&email=o@x.se&sms=+46 70 1&rights_list=["CONTROL_SITES", "VIEW_SITES", "VIEW_SITES"]&site_list=["14", "23"])"_qs),
        session);
    QCOMPARE(created.status, 200);
    // The whole object is compared, so a member that should not be there fails as well as a
    // missing one.
    QCOMPARE(created.json(), (QJsonObject{{u"Status"_qs, u"ok"_qs},
                                          {u"Username"_qs, name},
                                          {u"Email"_qs, u"o@x.se"_qs},
                                          {u"SMS"_qs, u"+46 70 1"_qs}}));
    QJsonArray users = m_standin->users(QStringLiteral("1"));
    QCOMPARE(users.size(), seeded.size() + 1);
    QCOMPARE(users.last().toObject(),
             (QJsonObject{{u"Username"_qs, name},
                          {u"CustomerID"_qs, u"1"_qs},
                          {u"Email"_qs, u"o@x.se"_qs},
                          {u"SMS"_qs, u"+46 70 1"_qs},
                          {u"Rights"_qs, QJsonArray{u"CONTROL_SITES"_qs, u"VIEW_SITES"_qs}},
                          {u"Sites"_qs, QJsonArray{14, 23}}}));
    QCOMPARE(client.get(QStringLiteral("users"), session).array(), users);
    // Compared with the list taken at the start, to show that the new user did not appear with the
    // other customer.
    QCOMPARE(m_standin->users(QStringLiteral("2")), otherCustomer);
    // A user made here has no password to log in with.
    QCOMPARE(client.post(QStringLiteral("login"), loginBody(name, QString())).status, 401);

    // A change replaces the contact details, rights and sites; an empty list empties.
    const Answer changed =
        client.post(QStringLiteral("configuser"),
                    clientBody(u"username="_qs + name +
                               uR"(&email=new@x.se&sms=&rights_list=[]&site_list=["12"])"_qs),
                    session);
    QCOMPARE(changed.status, 200);
    QCOMPARE(changed.json().value(QLatin1String("Email")).toString(), u"new@x.se"_qs);
    QJsonObject stored = m_standin->users(QStringLiteral("1")).last().toObject();
    QCOMPARE(stored.value(QLatin1String("Email")).toString(), u"new@x.se"_qs);
    QCOMPARE(stored.value(QLatin1String("SMS")).toString(), QString());
    QCOMPARE(stored.value(QLatin1String("Rights")).toArray(), QJsonArray());
    QCOMPARE(stored.value(QLatin1String("Sites")).toArray(), QJsonArray{12});

    // Another customer's administrator neither sees nor reaches the user.
    const QByteArray other = logIn(client, QStringLiteral("verkstad"));
    QVERIFY(!other.isEmpty());
    QCOMPARE(client.get(QStringLiteral("users"), other).array(), otherCustomer);
    // The other administrator has the right to delete users, but not this one. The refusal says
    // "error" in the body, and the deletion below shows that the user was still there.
    const Answer foreign =
        client.post(QStringLiteral("deluser"), clientBody(u"username="_qs + name), other);
    QCOMPARE(foreign.json().value(QLatin1String("Status")).toString(), u"error"_qs);

    const Answer deleted =
        client.post(QStringLiteral("deluser"), clientBody(u"username="_qs + name), session);
    QCOMPARE(deleted.status, 200);
    QCOMPARE(deleted.json(), (QJsonObject{{u"Status"_qs, u"ok"_qs}, {u"Username"_qs, name}}));
    // Equality with the first list includes the order, so the round of adding, changing and
    // deleting leaves no trace.
    QCOMPARE(m_standin->users(QStringLiteral("1")), seeded);
}

void TestStandin::usersRefused_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("body"); // before the value encoding

    const QString newUser = u"newuser"_qs;
    const QString change = u"configuser"_qs;
    // Valid rights and sites, for the rows in which the user name or another field is the one
    // thing wrong.
    const QString lists = uR"(&rights_list=["VIEW_SITES"]&site_list=["12"])"_qs;
    QTest::newRow("empty user name") << newUser << u"username=&email=&sms="_qs + lists;
    QTest::newRow("blank user name") << newUser << u"username= &email=&sms="_qs + lists;
    QTest::newRow("user name taken") << newUser << u"username=operator&email=&sms="_qs + lists;
    // User names are unique across customers, so a name may be refused although the administrator
    // cannot see its owner.
    QTest::newRow("user name taken by another customer")
        << newUser << u"username=verkstad&email=&sms="_qs + lists;
    QTest::newRow("no site list") << newUser
                                  << uR"(username=x&email=&sms=&rights_list=["VIEW_SITES"])"_qs;
    QTest::newRow("no e-mail field") << newUser << u"username=x&sms="_qs + lists;
    // One good right and one unknown: the request must be refused as a whole and not stored with
    // the good one.
    QTest::newRow("unknown right")
        << newUser
        << uR"(username=x&email=&sms=&rights_list=["VIEW_SITES", "FLY"]&site_list=[])"_qs;
    QTest::newRow("right in lower case")
        << newUser << uR"(username=x&email=&sms=&rights_list=["view_sites"]&site_list=[])"_qs;
    QTest::newRow("empty right") << newUser
                                 << uR"(username=x&email=&sms=&rights_list=[""]&site_list=[])"_qs;
    QTest::newRow("site of another customer")
        << newUser << uR"(username=x&email=&sms=&rights_list=[]&site_list=["12", "40"])"_qs;
    QTest::newRow("unknown site")
        << newUser << uR"(username=x&email=&sms=&rights_list=[]&site_list=["99"])"_qs;
    QTest::newRow("site id no number")
        << newUser << uR"(username=x&email=&sms=&rights_list=[]&site_list=["twelve"])"_qs;
    QTest::newRow("list without brackets")
        << newUser << uR"(username=x&email=&sms=&rights_list="VIEW_SITES"&site_list=[])"_qs;
    QTest::newRow("separator without element")
        << newUser << uR"(username=x&email=&sms=&rights_list=["VIEW_SITES", ]&site_list=[])"_qs;
    QTest::newRow("element without quotes")
        << newUser << u"username=x&email=&sms=&rights_list=[VIEW_SITES]&site_list=[]"_qs;
    QTest::newRow("change, unknown user") << change << u"username=nobody&email=&sms="_qs + lists;
    QTest::newRow("change, user of another customer")
        << change << u"username=verkstad&email=&sms="_qs + lists;
    QTest::newRow("change, unknown right")
        << change << uR"(username=tech&email=&sms=&rights_list=["GOD"]&site_list=[])"_qs;
    QTest::newRow("change, site of another customer")
        << change << uR"(username=tech&email=&sms=&rights_list=[]&site_list=["40"])"_qs;
    QTest::newRow("delete, unknown user") << u"deluser"_qs << u"username=nobody"_qs;
    QTest::newRow("delete, user of another customer") << u"deluser"_qs << u"username=verkstad"_qs;
    // The administrator deleting the own account is refused, although the same request works for
    // other users of the customer.
    QTest::newRow("delete, the administrator's own account")
        << u"deluser"_qs << u"username=admin"_qs;
    QTest::newRow("delete, no user name") << u"deluser"_qs << u"user=tech"_qs;
}

// A refused request answers "Status" "error" with a reason for the client to show, and changes
// no customer's users.
void TestStandin::usersRefused()
{
    QFETCH(QString, route);
    QFETCH(QString, body);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray before = m_standin->users(QStringLiteral("1"));
    const QJsonArray beforeOther = m_standin->users(QStringLiteral("2"));
    // Four users are the seeded ones. Another number means that an earlier test has left one
    // behind.
    QCOMPARE(before.size(), 4);

    const Answer answer = client.post(route, clientBody(body), session);
    // Requests about users are refused with HTTP status 200 and "error" in the body, unlike the
    // alarm rules with their 400 and 404. The status alone therefore does not show a client that
    // it failed.
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), u"error"_qs);
    QVERIFY(!answer.json().value(QLatin1String("Reason")).toString().isEmpty());
    QCOMPARE(m_standin->users(QStringLiteral("1")), before);
    QCOMPARE(m_standin->users(QStringLiteral("2")), beforeOther);
    // The session stays open.
    QCOMPARE(client.get(QStringLiteral("users"), session).status, 200);
}

// A site made, changed and deleted by the customer's administrator: the answers carry the site
// as it now is, the service's sites and the users' own sites follow every step, and a deleted
// site takes its addresses and rules with it.
void TestStandin::sitesStored()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray seeded = m_standin->sites(QStringLiteral("1"));
    const QJsonArray seededUsers = m_standin->users(QStringLiteral("1"));
    const QJsonArray otherCustomer = m_standin->sites(QStringLiteral("2"));
    // The member has the same name in the API's site lists and in the control interface's, so one
    // helper serves both.
    const auto idsOf = [](const QJsonArray &list) {
        QList<int> ids;
        for (const QJsonValue &entry : list)
            ids << entry.toObject().value(QLatin1String("SiteID")).toInt();
        return ids;
    };
    QCOMPARE(idsOf(seeded), (QList<int>{12, 14, 17, 23}));
    const auto siteIds = [&](const QByteArray &cookie, const QString &route) {
        return idsOf(client.get(route, cookie).array());
    };
    // Reads a user's own sites through the control interface, independently of that user's
    // session. An unknown user gives an empty array.
    const auto userSites = [&](const QString &user) {
        for (const QJsonValue &entry : m_standin->users(QStringLiteral("1"))) {
            if (entry.toObject().value(QLatin1String("Username")).toString() == user)
                return entry.toObject().value(QLatin1String("Sites")).toArray();
        }
        return QJsonArray();
    };

    // Made with the client's encoding: the service issues the id, beyond every site it holds.
    const Answer created = client.post(QStringLiteral("newsite"),
                                       "name=" + formValue(u"Kök & Bar"_qs) +
                                           "&description=-&location=" + formValue(u"a=b"_qs),
                                       session);
    QCOMPARE(created.status, 200);
    const int id = created.json().value(QLatin1String("ID")).toInt();
    QVERIFY2(id > 40, qPrintable(QString::number(id)));
    // Mirrors the full answer of the service. The loop below changes one member after another in
    // it, so each answer must also still hold the texts of the earlier changes.
    QJsonObject fresh{{u"Status"_qs, u"ok"_qs},      {u"ID"_qs, id},
                      {u"Name"_qs, u"Kök & Bar"_qs}, {u"Description"_qs, u"-"_qs},
                      {u"Location"_qs, u"a=b"_qs},   {u"SiteType"_qs, 0},
                      {u"InfoText"_qs, QString()}};
    QCOMPARE(created.json(), fresh);
    QJsonArray sites = m_standin->sites(QStringLiteral("1"));
    QCOMPARE(sites.size(), seeded.size() + 1);
    QCOMPARE(sites.last().toObject(), (QJsonObject{{u"SiteID"_qs, id},
                                                   {u"Name"_qs, u"Kök & Bar"_qs},
                                                   {u"Description"_qs, u"-"_qs},
                                                   {u"Location"_qs, u"a=b"_qs},
                                                   {u"SiteType"_qs, 0},
                                                   {u"InfoText"_qs, QString()},
                                                   {u"AddressCount"_qs, 0}}));
    QCOMPARE(m_standin->sites(QStringLiteral("2")), otherCustomer);
    // The creator's own sites and the customer's list name it; it has no addresses yet.
    QCOMPARE(userSites(u"admin"_qs), (QJsonArray{12, 14, 17, id}));
    QVERIFY(siteIds(session, QStringLiteral("site")).contains(id));
    QVERIFY(siteIds(session, QStringLiteral("customersites")).contains(id));
    const Answer read = client.get(QStringLiteral("site/%1").arg(id), session);
    QCOMPARE(read.status, 200);
    QCOMPARE(read.json().value(QLatin1String("Name")).toString(), u"Kök & Bar"_qs);
    QCOMPARE(read.json().value(QLatin1String("AddressList")).toArray(), QJsonArray());

    // One text at a time, as the client changes them; the others stay.
    const QString config = QStringLiteral("site/%1/config").arg(id);
    // Each entry pairs a body with the one member that must change and its new value.
    const struct
    {
        const char16_t *body;
        const char *member;
        const char16_t *value;
    } changes[] = {{u"name=Office", "Name", u"Office"},
                   {u"description=Main office", "Description", u"Main office"},
                   {u"location=Plan 2; hus 3", "Location", u"Plan 2; hus 3"}};
    for (const auto &change : changes) {
        const Answer answer =
            client.post(config, clientBody(QString::fromUtf16(change.body)), session);
        QCOMPARE(answer.status, 200);
        fresh[QLatin1String(change.member)] = QString::fromUtf16(change.value);
        QJsonObject expected = fresh;
        QCOMPARE(answer.json(), expected);
        // The control interface describes the same site without the status, and with "SiteID" in
        // place of "ID" and a count of addresses, so the expected object is reshaped accordingly.
        expected.remove(u"Status"_qs);
        expected.remove(u"ID"_qs);
        expected.insert(u"SiteID"_qs, id);
        expected.insert(u"AddressCount"_qs, 0);
        QCOMPARE(m_standin->sites(QStringLiteral("1")).last().toObject(), expected);
    }

    // Given to another user and a rule, then deleted: it leaves every user's own sites and
    // takes its rules along.
    const Answer holder = client.post(
        QStringLiteral("newuser"),
        clientBody(
            u"username=holder&email=&sms=&rights_list=[]&site_list=[\"14\", \"%1\"]"_qs.arg(id)),
        session);
    QCOMPARE(holder.json().value(QLatin1String("Status")).toString(), u"ok"_qs);
    QCOMPARE(userSites(u"holder"_qs), (QJsonArray{14, id}));
    QCOMPARE(client.post(QStringLiteral("site/%1/addaction").arg(id), "address=*", session).status,
             200);
    QCOMPARE(m_standin->alarmRules(id).value(QLatin1String("actions")).toArray().size(), 1);

    // Another customer's administrator reaches neither.
    const QByteArray other = logIn(client, QStringLiteral("verkstad"));
    QVERIFY(!other.isEmpty());
    // Refused with 403, as a site of another customer; the check below makes sure that the name
    // was not changed.
    QCOMPARE(client.post(config, "name=Theirs", other).status, 403);
    QCOMPARE(client.post(QStringLiteral("site/%1/delsite").arg(id), {}, other).status, 403);
    QCOMPARE(m_standin->sites(QStringLiteral("1")).last().toObject().value(u"Name"_qs),
             QJsonValue(u"Office"_qs));

    const Answer deleted = client.post(QStringLiteral("site/%1/delsite").arg(id), {}, session);
    QCOMPARE(deleted.status, 200);
    QCOMPARE(deleted.json(), (QJsonObject{{u"Status"_qs, u"ok"_qs}, {u"ID"_qs, id}}));
    QCOMPARE(m_standin->sites(QStringLiteral("1")), seeded);
    // Site 14 stays, so the deletion takes one entry out of the list and does not empty it.
    QCOMPARE(userSites(u"holder"_qs), QJsonArray{14});
    QCOMPARE(userSites(u"admin"_qs), (QJsonArray{12, 14, 17}));
    QVERIFY(m_standin->alarmRules(id).isEmpty());
    QVERIFY(!siteIds(session, QStringLiteral("site")).contains(id));
    // After the deletion the id is unknown and gives 404, for reading as for a second deletion.
    QCOMPARE(client.get(QStringLiteral("site/%1").arg(id), session).status, 404);
    QCOMPARE(client.post(QStringLiteral("site/%1/delsite").arg(id), {}, session).status, 404);

    // Removes the helper account, so that the users are again those from before the test.
    QCOMPARE(client.post(QStringLiteral("deluser"), "username=holder", session).status, 200);
    QCOMPARE(m_standin->users(QStringLiteral("1")), seededUsers);
    // A new site never takes the id of a deleted one.
    const Answer again = client.post(QStringLiteral("newsite"), "name=Again", session);
    const int againId = again.json().value(QLatin1String("ID")).toInt();
    // The highest id was freed by the deletion. Issuing the next id from the sites that exist now
    // would hand it out again, and an old link or log entry would then point to the wrong site.
    QVERIFY2(againId > id, qPrintable(QString::number(againId)));
    QCOMPARE(client.post(QStringLiteral("site/%1/delsite").arg(againId), {}, session).status, 200);
    QCOMPARE(m_standin->sites(QStringLiteral("1")), seeded);
}

// A new site needs a name that is not blank, a change needs at least one field the service knows
// and may not blank the name.
void TestStandin::sitesRefused_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("body"); // before the value encoding

    const QString newSite = u"newsite"_qs;
    const QString change = u"site/12/config"_qs;
    QTest::newRow("new site, empty name") << newSite << u"name=&description=d&location=l"_qs;
    QTest::newRow("new site, blank name") << newSite << u"name=  &description=d&location=l"_qs;
    QTest::newRow("new site, no name") << newSite << u"description=d&location=l"_qs;
    QTest::newRow("change, empty name") << change << u"name="_qs;
    // The description is valid, but because of the blank name it must not be stored either.
    QTest::newRow("change, blank name beside a description")
        << change << u"description=d&name= "_qs;
    QTest::newRow("change, nothing to change") << change << u"label=x"_qs;
    QTest::newRow("change, no body") << change << QString();
}

// A refused request answers "Status" "error" with a reason for the client to show, and changes
// no customer's sites or users.
void TestStandin::sitesRefused()
{
    QFETCH(QString, route);
    QFETCH(QString, body);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray before = m_standin->sites(QStringLiteral("1"));
    const QJsonArray users = m_standin->users(QStringLiteral("1"));
    // Four sites are the seeded ones, so this also checks that earlier tests have deleted theirs.
    QCOMPARE(before.size(), 4);

    const Answer answer =
        client.post(route, body.isEmpty() ? QByteArray() : clientBody(body), session);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), u"error"_qs);
    QVERIFY(!answer.json().value(QLatin1String("Reason")).toString().isEmpty());
    QCOMPARE(m_standin->sites(QStringLiteral("1")), before);
    // The users are compared too, since making a site would add it to the administrator's own
    // sites.
    QCOMPARE(m_standin->users(QStringLiteral("1")), users);
}

namespace {

// An address object as the client sends it.
QString addressJson(const QString &id, const QString &name)
{
    return QStringLiteral("{\"Address\":\"%1\",\"Name\":\"%2\",\"System\":\"SIP\","
                          "\"SystemName\":\"Zelk\",\"SignalType\":\"input\" }")
        .arg(id, name);
}

// The list is encoded as one value, since its quotation marks, brackets and any "&" in a name must
// not be read as part of the form.
QByteArray addressListBody(const QString &list)
{
    return "address_list=" + formValue(list);
}

// The complete answer to an import or removal. Comparing whole objects also fixes the member names
// and their number types.
QJsonObject counts(int success, int fail, int id)
{
    return QJsonObject{{u"Status"_qs, u"ok"_qs},
                       {u"SuccessCount"_qs, success},
                       {u"FailCount"_qs, fail},
                       {u"ID"_qs, id}};
}

} // namespace

// Addresses imported into a new site and into an existing one, then removed: the answers count
// what was done and what failed (an address the site has, or one named twice, and an id it
// does not have), and the site's addresses follow.
void TestStandin::addressesAddedAndRemoved()
{
    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray seeded = m_standin->sites(QStringLiteral("1"));
    // Sorted, so the comparisons are about which addresses a site has and not about their order.
    const auto idsOf = [&](int site) {
        QStringList ids = textsOf(addressesOf(client, session, site), "Address");
        ids.sort();
        return ids;
    };

    // To a new site: the path's site keeps its addresses.
    const QStringList site12 = idsOf(12);
    // With "newSiteName" the addresses go to a site made for them, and site 12 in the path serves
    // as the place the request is allowed from. Of the three elements the third repeats the first
    // id, hence two successes and one failure.
    const Answer created =
        client.post(QStringLiteral("site/12/addaddress"),
                    addressListBody(u"["_qs + addressJson(u"P.SIP.7"_qs, u"Dörr \\\"A\\\""_qs) +
                                    u", "_qs + addressJson(u"P.SIP.7.1"_qs, u"In 1"_qs) + u", "_qs +
                                    addressJson(u"P.SIP.7"_qs, u"Again"_qs) + u"]"_qs) +
                        "&newSiteName=" + formValue(u"Kök & Bar"_qs),
                    session);
    QCOMPARE(created.status, 200);
    const int id = created.json().value(QLatin1String("ID")).toInt();
    QVERIFY2(id > 40, created.body.constData());
    QCOMPARE(created.json(), counts(2, 1, id));
    QCOMPARE(idsOf(12), site12);
    const QJsonObject fresh = m_standin->sites(QStringLiteral("1")).last().toObject();
    QCOMPARE(fresh.value(u"SiteID"_qs).toInt(), id);
    QCOMPARE(fresh.value(u"Name"_qs).toString(), u"Kök & Bar"_qs);
    const QJsonArray own = client.get(QStringLiteral("site"), session).array();
    QVERIFY(std::any_of(own.begin(), own.end(), [id](const QJsonValue &site) {
        return site.toObject().value(QLatin1String("SiteID")).toInt() == id;
    }));
    QCOMPARE(idsOf(id), (QStringList{u"P.SIP.7"_qs, u"P.SIP.7.1"_qs}));
    const QJsonObject door = m_standin->address(id, u"P.SIP.7"_qs);
    // The name of the first mention is kept; the repeated id did not overwrite it with "Again".
    QCOMPARE(door.value(u"Name"_qs).toString(), u"Dörr \"A\""_qs);
    QCOMPARE(door.value(u"System"_qs).toString(), u"SIP"_qs);
    QCOMPARE(door.value(u"SystemName"_qs).toString(), u"Zelk"_qs);
    QCOMPARE(door.value(u"SignalType"_qs).toString(), u"input"_qs);
    QVERIFY(!door.value(u"LastTimestamp"_qs).toString().isEmpty());

    // Into the site itself: the address it has fails, the new one comes after everything the
    // client has seen.
    const QString newest = newestOf(addressesOf(client, session, id));
    const Answer added =
        client.post(QStringLiteral("site/%1/addaddress").arg(id),
                    addressListBody(u"["_qs + addressJson(u"P.SIP.7.1"_qs, u"In 1"_qs) + u", "_qs +
                                    addressJson(u"P.SIP.7.2"_qs, u"In 2"_qs) + u"]"_qs),
                    session);
    // P.SIP.7.1 is there already and fails, P.SIP.7.2 is new. A failed element does not stop the
    // others.
    QCOMPARE(added.json(), counts(1, 1, id));
    QCOMPARE(textsOf(addressesOf(client, session, id, newest), "Address"),
             QStringList{u"P.SIP.7.2"_qs});
    // Two addresses from the first import and one from the second.
    QCOMPARE(m_standin->sites(QStringLiteral("1")).last().toObject().value(u"AddressCount"_qs),
             QJsonValue(3));

    // Removed: an id the site lacks and one named twice fail.
    const Answer removed = client.post(
        QStringLiteral("site/%1/deladdress").arg(id),
        addressListBody(u"[\"P.SIP.7\", \"nosuch\", \"P.SIP.7.2\", \"P.SIP.7\"]"_qs), session);
    QCOMPARE(removed.json(), counts(2, 2, id));
    QCOMPARE(idsOf(id), QStringList{u"P.SIP.7.1"_qs});
    QVERIFY(m_standin->address(id, u"P.SIP.7"_qs).isEmpty());
    // An empty list can be read and has nothing to do, so the answer is "ok" with two zeros and
    // not an error.
    QCOMPARE(
        client
            .post(QStringLiteral("site/%1/deladdress").arg(id), addressListBody(u"[]"_qs), session)
            .json(),
        counts(0, 0, id));

    // Deleting the imported site also takes the remaining address with it, and the customer's
    // sites equal those at the start.
    QCOMPARE(client.post(QStringLiteral("site/%1/delsite").arg(id), {}, session).status, 200);
    QCOMPARE(m_standin->sites(QStringLiteral("1")), seeded);
}

void TestStandin::addressesRefused_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("body"); // as sent

    const QString add = u"site/12/addaddress"_qs;
    const QString remove = u"site/12/deladdress"_qs;
    // One valid address, put beside the faulty parts below so that a partial import would show.
    const QString good = addressJson(u"X.1"_qs, u"x"_qs);
    QTest::newRow("add, no list") << add << QByteArray("newSiteName=x");
    QTest::newRow("add, no body") << add << QByteArray();
    QTest::newRow("add, not JSON") << add << addressListBody(u"[{\"Address\":"_qs);
    QTest::newRow("add, not an array") << add << addressListBody(good);
    QTest::newRow("add, an element no object")
        << add << addressListBody(u"["_qs + good + u", \"X.2\"]"_qs);
    QTest::newRow("add, a member missing")
        << add << addressListBody(u"[{\"Address\":\"X.1\",\"Name\":\"x\"}]"_qs);
    // Turns the signal type into the number 7, which is valid JSON but not the text the service
    // requires.
    QTest::newRow("add, a member no text")
        << add
        << addressListBody(QString(good).replace(u"\"input\""_qs, u"7"_qs).prepend(u'[') + u']');
    QTest::newRow("add, an empty address")
        << add << addressListBody(u"["_qs + addressJson(QString(), u"x"_qs) + u"]"_qs);
    // The bare "+" is decoded to a blank, so the name is present but blank. The list is valid, and
    // yet nothing may be added.
    QTest::newRow("add, blank new site name")
        << add << addressListBody(u"["_qs + good + u"]"_qs) + "&newSiteName=+";
    QTest::newRow("remove, no list") << remove << QByteArray();
    QTest::newRow("remove, not JSON") << remove << addressListBody(u"[\"120101\""_qs);
    // The first id exists in the site, the second is a number where a text is needed. The valid
    // one must not be removed.
    QTest::newRow("remove, an element no text")
        << remove << addressListBody(u"[\"120101\", 120102]"_qs);
}

// A list that cannot be read changes nothing: the other elements are neither added nor removed,
// and no new site is made.
void TestStandin::addressesRefused()
{
    QFETCH(QString, route);
    QFETCH(QByteArray, body);

    ApiClient client(*m_standin, m_standin->urlV4());
    const QByteArray session = logIn(client, QStringLiteral("admin"));
    QVERIFY(!session.isEmpty());
    const QJsonArray before = m_standin->sites(QStringLiteral("1"));
    const QJsonArray addresses = addressesOf(client, session, 12);
    QVERIFY(!addresses.isEmpty());

    const Answer answer = client.post(route, body, session);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json().value(QLatin1String("Status")).toString(), u"error"_qs);
    QVERIFY(!answer.json().value(QLatin1String("Reason")).toString().isEmpty());
    QCOMPARE(m_standin->sites(QStringLiteral("1")), before);
    // Whole address objects are compared, including their stamps, so an address that was only
    // touched would show as well.
    QCOMPARE(addressesOf(client, session, 12), addresses);
}

// Makes a main() with a QCoreApplication and no window system, so the test runs on a machine
// without a display. The application object is needed, as the network classes work through its
// event loop.
QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
