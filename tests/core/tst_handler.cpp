// The handler's queue bookkeeping and polling schedule, without a service: every request goes
// to a recorder that answers as a service that cannot be reached, so only what the handler
// queues, sends and logs is looked at.

#include "api/addressedit.h"
#include "api/alarm.h"
#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/siteadmin.h"
#include "api/sync.h"
#include "api/users.h"
#include "fakeviews.h"
#include "lang/language.h"
#include "model/site.h"
#include "testsupport.h"

#include <QtTest>

#include <functional>
#include <memory>

// One request function called with its texts, for the tables below.
using RequestCall = std::function<void(Handler &)>;
Q_DECLARE_METATYPE(RequestCall)

class TestHandler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;
    FakeScreens screens;

    QStringList queuedGets()
    {
        QStringList out;
        for (const QString &m : TestSupport::logMessagesStartingWith(u"Add HTTP GET"_qs))
            out.append(m.section(u"): "_qs, 1));
        return out;
    }

    void addSite(int id, int visible, bool withAddresses, bool withLogs, const QString &lastChange)
    {
        auto site = std::make_unique<Site>(id);
        site->Visible = visible;
        if (withAddresses)
            site->AddressList.add(u"A1"_qs);
        if (withLogs)
            site->LogList.append(u"log"_qs);
        site->LastChange = lastChange;
        h->sites().push_back(std::move(site));
    }

private slots:
    void init()
    {
        screens = FakeScreens();
        h = TestSupport::offlineHandler(screens.views());
        screens.listenTo(*h);
    }
    void cleanup() { h.reset(); }

    void constructionLogLineAndTimer()
    {
        const QStringList lines = TestSupport::logMessagesStartingWith(u"OpenSSLVersion: "_qs);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(u"OpenSSL"_qs), qPrintable(lines[0]));
        // The one-second timer is made and runs until a test stops it.
        Handler fresh(TestSupport::programSettingsFor(QString(), QString()));
        QVERIFY(fresh.pollTimer().isActive());
        QCOMPARE(fresh.pollTimer().interval(), 1000);
    }

    void queueLogForms()
    {
        h->AddHttpPost(u"site/12/config"_qs, u"name=a%3Bb"_qs, 11);
        h->AddHttpGet(u"site/12"_qs, 3, 12);
        h->AddHttpPost(u"logout"_qs, QString(), 9);
        const QStringList added = TestSupport::logMessagesStartingWith(u"Add HTTP "_qs);
        QCOMPARE(added, (QStringList{
                            u"Add HTTP POST (CmdCount: 0): 0;site/12/config;name=a%3Bb;11"_qs,
                            u"Add HTTP GET (CmdCount: 0): 1;site/12;3;12"_qs,
                            u"Add HTTP POST (CmdCount: 1): 0;logout;;9"_qs,
                        }));
        // The first went to the worker at once; TX counts its URL and body.
        const QString url = h->host() + u"/OrvaneCloud/webapp_mobile/api/site/12/config"_qs;
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Sending HTTP "_qs).first(),
                 u"Sending HTTP Post (CmdCount: 1. TX: 0 kb): site/12/config"_qs);
        QVERIFY(h->totalTx() >= quint32(url.size() + 10));
    }

    void passwordsAreLeftOutOfTheQueueLog()
    {
        Login(*h, u"anna"_qs, u"S3cret pass"_qs);
        ChangePassword(*h, u"N3w&pass"_qs);
        const QStringList added = TestSupport::logMessagesStartingWith(u"Add HTTP POST"_qs);
        QCOMPARE(added, (QStringList{u"Add HTTP POST (CmdCount: 0): 0;login;u=anna&p=;1"_qs,
                                     u"Add HTTP POST (CmdCount: 0): 0;changepassword;p=;14"_qs}));
        for (const QString &m : TestSupport::logMessages()) {
            QVERIFY(!m.contains(u"S3cret"_qs));
            QVERIFY(!m.contains(u"N3w"_qs));
        }
    }

    // The wire carries one byte per character: "Ł" would reach the service as "A", so that a
    // command for address "Ł1" went to address "A1". A request holding such a character is never
    // queued. A text the operator gave is refused before anything is kept, with a message that
    // names the character; an id the service gave fails its request with a log line.
    void textTheWireCannotCarryIsNeverSent_data()
    {
        QTest::addColumn<RequestCall>("call");
        QTest::addColumn<QString>("named"); // the character the operator is told of; empty: none
        QTest::addColumn<bool>("sent");

        const auto user = [](const QString &name, const QString &email) {
            User record(name);
            record.Email = email;
            return record;
        };
        QTest::newRow("user name at login")
            << RequestCall([](auto &handler) { Login(handler, u"Łukasz"_qs, u"pw"_qs); }) << u"Ł"_qs
            << false;
        QTest::newRow("password at login")
            << RequestCall([](auto &handler) { Login(handler, u"anna"_qs, u"pass€"_qs); })
            << u"€"_qs << false;
        QTest::newRow("forgotten-password address") << RequestCall([](auto &handler) {
            ForgotPassword(handler, u"łucja@orvane.example"_qs);
        }) << u"ł"_qs << false;
        QTest::newRow("new password")
            << RequestCall([](auto &handler) { ChangePassword(handler, u"Ŧest-1"_qs); }) << u"Ŧ"_qs
            << false;
        QTest::newRow("own SMS number, a character beyond U+FFFF")
            << RequestCall(
                   [](auto &handler) { ChangeMyInfo(handler, u"a@b.example"_qs, u"070 😀"_qs); })
            << u"😀"_qs << false;
        QTest::newRow("site name") << RequestCall([](auto &handler) {
            ConfigSite(handler, 12, SiteField::Name, u"Łódź"_qs);
        }) << u"Ł"_qs << false;
        QTest::newRow("new site's location") << RequestCall([](auto &handler) {
            NewSite(handler, u"Plant"_qs, QString(), u"Gdańsk"_qs);
        }) << u"ń"_qs << false;
        QTest::newRow("new user's name") << RequestCall([user](auto &handler) {
            ConfigUser(handler, QString(), user(u"Łukasz"_qs, {}));
        }) << u"Ł"_qs << false;
        QTest::newRow("user's e-mail address") << RequestCall([user](auto &handler) {
            ConfigUser(handler, u"anna"_qs, user(u"anna"_qs, u"ą@b.se"_qs));
        }) << u"ą"_qs << false;
        QTest::newRow("import's new site name")
            << RequestCall([](auto &handler) { SendAddressList(handler, 12, {}, u"Nowy Łęg"_qs); })
            << u"Ł"_qs << false;
        QTest::newRow("address id in a command")
            << RequestCall([](auto &handler) { ControlAddress(handler, 12, u"Ł1"_qs, u"arm"_qs); })
            << QString() << false;
        QTest::newRow("address id in a statistic") << RequestCall([](auto &handler) {
            GetAddressStats(handler, 12, u"Ł1"_qs, u"temp"_qs, u"2027-01-04 00:00:00"_qs,
                            u"2027-01-04 23:59:59"_qs);
        }) << QString() << false;
        QTest::newRow("user name in a deletion")
            << RequestCall([](auto &handler) { DeleteUser(handler, u"Łukasz"_qs); }) << QString()
            << false;
        QTest::newRow("receiver name")
            << RequestCall([](auto &handler) { ConfigReceiver(handler, 12, nullptr, u"rcv_Ł"_qs); })
            << QString() << false;
        QTest::newRow("a GET path") << RequestCall([](auto &handler) {
            handler.AddHttpGet(u"site/12/address/Ł"_qs, 6, 12);
        }) << QString() << false;
        QTest::newRow("Latin-1 letters are sent")
            << RequestCall([](auto &handler) { Login(handler, u"åsa"_qs, u"ÿ-é"_qs); }) << QString()
            << true;
        QTest::newRow("Latin-1 address id is sent")
            << RequestCall([](auto &handler) { ControlAddress(handler, 12, u"Å1"_qs, u"arm"_qs); })
            << QString() << true;
    }
    void textTheWireCannotCarryIsNeverSent()
    {
        QFETCH(RequestCall, call);
        QFETCH(QString, named);
        QFETCH(bool, sent);
        call(*h);

        QCOMPARE(TestSupport::logMessagesStartingWith(u"Add HTTP "_qs).size(), sent ? 1 : 0);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Refused HTTP "_qs).size(),
                 sent || !named.isEmpty() ? 0 : 1);
        const QStringList told =
            named.isEmpty()
                ? QStringList()
                : QStringList{OrvaneTranslateText(u"LANG_CHARACTER_NOT_SENT"_qs).arg(named)};
        QCOMPARE(screens.dialogs.messages, told);
        if (!sent) {
            // Nothing was kept for a request that never went.
            QCOMPARE(h->session().username(), QString());
            QCOMPARE(h->session().forgotPasswordUser(), QString());
            QVERIFY(h->session().pendingPasswords().isEmpty());
            QVERIFY(h->alarmRequests().receivers.empty());
        }
    }

    void noPollingWhileLoggedOut()
    {
        addSite(1, 1, false, false, QString());
        h->selection().setSiteId(1);
        for (int i = 0; i < 200; ++i)
            h->PollTick();
        QVERIFY(queuedGets().isEmpty());
        QCOMPARE(h->polls().sitePollCountdown(), 0);
        QCOMPARE(h->polls().siteListCountdown(), 0);
    }

    void pollingSchedule()
    {
        h->session().setLoggedIn(true);
        h->selection().setSiteId(3);
        addSite(3, 1, false, false, QString());
        addSite(4, 1, true, true, u"2026-12-01 10:00:00"_qs);
        addSite(5, 0, false, false, QString()); // not the user's own: never polled
        addSite(6, 1, true, false, QString());  // has no logs but is not selected

        for (int i = 0; i < 4; ++i)
            h->PollTick();
        QVERIFY(queuedGets().isEmpty());
        h->PollTick(); // fifth second: the first site poll
        const QStringList first{
            u"1;site/3;3;3"_qs,
            u"1;site/3/address;6;3"_qs,
            u"1;site/3/logs?n=50&o=0;5;3"_qs,
            u"1;site/4/address?from_last_change=2026-12-01%2010:00:00;6;4"_qs,
            u"1;site/6/address;6;6"_qs,
        };
        QCOMPARE(queuedGets(), first);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"GET SITE ADDRESSES: 4"_qs),
                 QStringList{u"GET SITE ADDRESSES: 4. From: 2026-12-01 10:00:00"_qs});
        QCOMPARE(h->logPaging().lastAskedOffset(), 0);

        for (int i = 0; i < 9; ++i)
            h->PollTick();
        QCOMPARE(queuedGets().size(), first.size());
        // Ten seconds later nothing has moved: the first request went to the worker, the rest
        // still wait. Only what is no longer waiting is asked again, so a stalled service does
        // not make the queue grow with every poll.
        h->PollTick();
        QCOMPARE(queuedGets().mid(first.size()), QStringList{first.first()});
        QCOMPARE(h->queuedCount(), int(first.size()));
        // A changed time stamp is another request.
        FindSite(*h, 4)->LastChange = u"2026-12-01 10:05:00"_qs;
        for (int i = 0; i < 10; ++i)
            h->PollTick();
        QCOMPARE(queuedGets().last(),
                 u"1;site/4/address?from_last_change=2026-12-01%2010:05:00;6;4"_qs);
        QCOMPARE(queuedGets().size(), first.size() + 2);

        // The site list at the sixtieth second, and only then.
        for (int i = 25; i < 59; ++i)
            h->PollTick();
        QVERIFY(!queuedGets().contains(u"1;site;2;0"_qs));
        h->PollTick();
        QCOMPARE(queuedGets().count(u"1;site;2;0"_qs), 1);
        QCOMPARE(h->polls().siteListCountdown(), 60);

        // Once the service has answered (here: it cannot be reached), the transport was handed
        // every request queued, one at a time, in the order queued, and none twice.
        const QStringList queued = queuedGets();
        QVERIFY(TestSupport::settle(*h));
        QStringList sent;
        for (const RecordingTransport::Request &request : TestSupport::recorder(*h).requests()) {
            QVERIFY(!request.post);
            sent.append(u"1;%1;%2;%3"_qs.arg(request.path).arg(request.command).arg(request.id));
        }
        QCOMPARE(sent, queued);
    }

    // What the operator is told when a request fails: a command learns whether it never
    // reached the service or was refused by it; a poll stays silent; a refused session ends
    // with one word of why.
    void failureMessages_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("told");

        const QString refused = u"Couldn't connect to server: Failed to connect to 127.0.0.1 "
                                u"port 9 after 0 ms: Connection refused"_qs;
        const QString timedOut = u"Timeout was reached: Operation timed out after 2001 "
                                 u"milliseconds with 0 bytes received"_qs;
        const QString tls = u"SSL connect error: OpenSSL/3.0.11: error:0A000410:SSL "
                            u"routines::sslv3 alert handshake failure"_qs;
        const QString dropped = u"Server returned nothing (no headers, no status line)"_qs;
        const auto notSent = [](const QString &reason) {
            return QStringList{u"The command was not sent: "_qs + reason};
        };
        const auto notDone = [](const QString &reason) {
            return QStringList{u"The command was not carried out: "_qs + reason};
        };
        const QStringList sessionEnded{u"Your session has ended. Log in again."_qs};

        QTest::newRow("command, connection refused")
            << int(CMD_CONTROL_ADDRESS) << refused << 1 << notSent(refused);
        QTest::newRow("command, time-out")
            << int(CMD_CONTROL_ADDRESS) << timedOut << 1 << notSent(timedOut);
        QTest::newRow("command, TLS failure")
            << int(CMD_CONTROL_ADDRESS) << tls << 1 << notSent(tls);
        QTest::newRow("command, dropped connection")
            << int(CMD_CONTROL_ADDRESS) << dropped << 1 << notSent(dropped);
        QTest::newRow("command, refused in Swedish")
            << int(CMD_CONTROL_ADDRESS) << refused << 0
            << QStringList{u"Kommandot skickades inte: "_qs + refused};
        QTest::newRow("command, 500")
            << int(CMD_CONTROL_ADDRESS) << u"HTTP/1.1 500 Internal Server Error"_qs << 1
            << notDone(u"500 Internal Server Error"_qs);
        QTest::newRow("command, 404") << int(CMD_CONTROL_ADDRESS) << u"HTTP/1.1 404 Not Found"_qs
                                      << 1 << notDone(u"404 Not Found"_qs);
        QTest::newRow("command, status without its line")
            << int(CMD_CONTROL_ADDRESS) << u"HTTP status 502"_qs << 1
            << notDone(u"HTTP status 502"_qs);
        QTest::newRow("command, 500 in Swedish")
            << int(CMD_CONTROL_ADDRESS) << u"HTTP/1.1 500 Internal Server Error"_qs << 0
            << QStringList{u"Kommandot utfördes inte: 500 Internal Server Error"_qs};
        QTest::newRow("command, 403") << int(CMD_CONTROL_ADDRESS) << u"HTTP/1.1 403 Forbidden"_qs
                                      << 1 << QStringList{u"Unauthorized access"_qs};
        QTest::newRow("command, 504")
            << int(CMD_CONTROL_ADDRESS) << u"HTTP/1.1 504 Gateway Timeout"_qs << 1
            << QStringList{u"Command timeout"_qs};
        QTest::newRow("command, 401")
            << int(CMD_CONTROL_ADDRESS) << u"HTTP/1.1 401 Unauthorized"_qs << 1 << sessionEnded;
        QTest::newRow("site list, refused")
            << int(CMD_GET_ALL_SITES) << refused << 1 << QStringList();
        QTest::newRow("addresses, 500")
            << int(CMD_GET_SITE_ADDRESSES) << u"HTTP/1.1 500 Internal Server Error"_qs << 1
            << QStringList();
        QTest::newRow("logs, time-out") << int(CMD_GET_SITE_LOGS) << timedOut << 1 << QStringList();
        QTest::newRow("addresses, 401")
            << int(CMD_GET_SITE_ADDRESSES) << u"HTTP/1.1 401 Unauthorized"_qs << 1 << sessionEnded;
        QTest::newRow("site list, 401 in Swedish")
            << int(CMD_GET_ALL_SITES) << u"HTTP/1.1 401 Unauthorized"_qs << 0
            << QStringList{u"Din session har avslutats. Logga in igen."_qs};
        QTest::newRow("login, 401") << int(CMD_LOGIN) << u"HTTP/1.1 401 Unauthorized"_qs << 1
                                    << QStringList{u"Wrong username or password"_qs};
    }

    void failureMessages()
    {
        QFETCH(int, command);
        QFETCH(QString, message);
        QFETCH(int, language);
        QFETCH(QStringList, told);
        h->session().setLanguage(language);
        h->session().setLoggedIn(true);
        h->HttpError(message, command, TestSupport::statusOfFailure(message));
        QCOMPARE(screens.dialogs.messages, told);
    }

    // A refused session (the service restarted, say) must not leave the old event log on the
    // screen after the next login: the first site list of the new session asks for the selected
    // site's first page again, once, and log paging starts over.
    void sessionEndAsksForTheSelectedSitesLogAgain()
    {
        h->session().setLanguage(1);
        h->session().setLoggedIn(true);
        h->selection().setSiteId(7);
        h->selection().setSiteName(u"Office"_qs);
        h->logPaging().setCurrentOffset(50);
        addSite(7, 1, true, true, u"2026-12-01 10:00:00"_qs);

        h->HttpError(u"HTTP/1.1 401 Unauthorized"_qs, CMD_GET_SITE_ADDRESSES, 401);
        QVERIFY(!h->session().loggedIn());
        QCOMPARE(h->logPaging().currentOffset(), 0);

        h->HandleResponse(u"{\"Status\":\"login_ok\"}"_qs, CMD_LOGIN, 0);
        QVERIFY(h->session().loggedIn());
        const qsizetype before = queuedGets().size();
        h->HandleResponse(u"[{\"SiteID\":\"7\",\"Name\":\"Office\",\"Description\":\"\","
                          u"\"Location\":\"\",\"AddressList\":[\"A1\"]}]"_qs,
                          CMD_GET_ALL_SITES, 0);
        const QStringList logPages = queuedGets().mid(before).filter(u"/logs"_qs);
        QCOMPARE(logPages, QStringList{u"1;site/7/logs?n=50&o=0;5;7"_qs});
    }

    // A 500 leaves the rest of the queue waiting. The next poll starts it again even when
    // every request that poll would make is among those waiting, so it adds none.
    void pollRestartsAQueueHeldByA500()
    {
        h->session().setLoggedIn(true);
        h->selection().setSiteId(4);
        addSite(4, 1, true, true, u"2026-12-01 10:00:00"_qs);
        // Every exchange is answered 500 (the recorder fails it as unreachable; the test reads
        // the failure as the service's status line).
        h->transport().setFailureHook([this](const QString &, int, int command) {
            h->HttpError(u"HTTP/1.1 500 Internal Server Error"_qs, command, 500);
        });
        QSignalSpy ended(h.get(), &Handler::exchangeEnded);
        ControlAddress(*h, 4, u"A1"_qs, u"enable_area"_qs);
        GetSiteAddresses(*h, 4, FindSite(*h, 4)->LastChange);
        QVERIFY(ended.wait());
        const auto sent = [] { return TestSupport::logMessagesStartingWith(u"Sending HTTP "_qs); };
        QCOMPARE(sent().size(), 1);
        QCOMPARE(h->queuedCount(), 1);

        h->polls().pollSitesIn(10);
        h->polls().askSiteListIn(60);
        for (int i = 0; i < 10; ++i)
            h->PollTick();
        QCOMPARE(queuedGets().size(), 1); // the poll found its request waiting
        QCOMPARE(sent().size(), 2);
        QVERIFY2(
            sent().last().endsWith(u"site/4/address?from_last_change=2026-12-01%2010:00:00"_qs),
            qPrintable(sent().last()));
        QCOMPARE(h->queuedCount(), 0);
    }

    void hasRight()
    {
        QVERIFY(!HasRight(*h, u"CUSTOMER_ADMIN"_qs));
        h->session().setRights(QStringList{QString(), u"VIEW_SITES"_qs, u"CUSTOMER_ADMIN"_qs});
        QVERIFY(HasRight(*h, u"CUSTOMER_ADMIN"_qs));
        QVERIFY(!HasRight(*h, u"customer_admin"_qs));
        QVERIFY(!HasRight(*h, QString()));
    }

    void versionTextByBrand()
    {
        QCOMPARE(VersionText(0), u"Orvane Cloud App v1.0.8 - 2017-06-09"_qs);
        QCOMPARE(VersionText(1), u"Zelk Wireless App v1.0.8 - 2017-06-09"_qs);
    }

    void translateFollowsTheSessionLanguage()
    {
        h->session().setLanguage(0);
        QCOMPARE(OrvaneTranslateText(u"alarm:fire"_qs), u"Brandlarm"_qs);
        QCOMPARE(OrvaneTranslateCode(u"229"_qs), u"Område tillkopplat - hemma"_qs);
        h->session().setLanguage(1);
        QCOMPARE(OrvaneTranslateText(u"alarm:fire"_qs), u"Fire alarm"_qs);
    }
};

QTEST_GUILESS_MAIN(TestHandler)
#include "tst_handler.moc"
