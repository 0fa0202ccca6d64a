// The handler's queue and failure path against the stand-in service over TLS.

#include "api/handler.h"
#include "api/session.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "fakeviews.h"
#include "model/site.h"
#include "standin.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

QStringList paths(const QJsonArray &requests)
{
    QStringList out;
    for (const QJsonValue &r : requests)
        out.append(r.toObject()[u"path"_qs].toString());
    return out;
}

QStringList bodies(const QJsonArray &requests)
{
    QStringList out;
    for (const QJsonValue &r : requests)
        out.append(r.toObject()[u"body"_qs].toString());
    return out;
}

} // namespace

class TestWire : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;
    FakeScreens screens;
    std::unique_ptr<Handler> h;

    // A handler talking to the stand-in over IPv4, its timer stopped so that only the test
    // decides when to poll.
    void makeHandler(const ProgramSettings &program)
    {
        // The old handler goes before its screens are overwritten, since it was given their views.
        // Tests that need other hosts call this a second time, after init() has already made a
        // handler.
        h.reset();
        screens = FakeScreens();
        h = std::make_unique<Handler>(program);
        h->pollTimer().stop();
        h->setViews(screens.views());
        screens.listenTo(*h);
        h->session().setLanguage(1);
        h->SetHost(program.PrimaryHost);
    }
    // Counts over the whole log of the running test, so waits use running totals: a second batch
    // of three is awaited as 6, not 3.
    int results() { return TestSupport::logMessagesStartingWith(u"HTTP Cmd Result: "_qs).size(); }
    // An exchange that fails is counted here and not in results(). In
    // serverErrorLeavesTheQueueWaiting four posts give one error and three results.
    int errors() { return TestSupport::logMessagesStartingWith(u"HTTP Error. "_qs).size(); }

private slots:
    void initTestCase() { QVERIFY(standin.start()); }
    void init()
    {
        // A fresh log makes results() and errors() start from zero. It comes before makeHandler()
        // so that nothing from an earlier handler is counted.
        TestSupport::isolateDebugLog();
        standin.clearFaults();
        // loginRefusedByCertificate leaves a bad certificate in place, and without this the tests
        // after it could not connect.
        standin.setCertificate(u"valid"_qs);
        standin.clearRequests();
        makeHandler(TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()));
    }
    // Runs after a failed test too, so no handler lives on with requests under way into the next
    // test.
    void cleanup() { h.reset(); }

    void requestsGoOutOneAtATimeInOrder()
    {
        // All five are added without the event loop running in between, so no answer can be
        // handled before the last is queued. The first is handed over at once, so the second finds
        // 0 waiting, the third 1, the fourth 2 and the fifth 3.
        for (int i = 1; i <= 5; ++i)
            h->AddHttpPost(u"pushtoken"_qs,
                           u"deviceid=n"_qs + QString::number(i) + u"&version=t&os=3"_qs, 31);
        QTRY_COMPARE_WITH_TIMEOUT(results(), 5, 10000);
        QCOMPARE(bodies(standin.requests()),
                 (QStringList{u"deviceid=n1&version=t&os=3"_qs, u"deviceid=n2&version=t&os=3"_qs,
                              u"deviceid=n3&version=t&os=3"_qs, u"deviceid=n4&version=t&os=3"_qs,
                              u"deviceid=n5&version=t&os=3"_qs}));
        // Each request is handed over only after the previous one's completion was handled.
        QStringList sequence;
        // Reduces the log to the two kinds of line that matter. Two sends in a row would mean that
        // requests overlapped.
        for (const QString &m : TestSupport::logMessages()) {
            if (m.startsWith(u"Sending HTTP Post"_qs))
                sequence.append(u"send"_qs);
            else if (m.startsWith(u"HTTP Cmd Result"_qs))
                sequence.append(u"done"_qs);
        }
        QCOMPARE(sequence.join(u' '), u"send done send done send done send done send done"_qs);
        // The queue counts in the log: the first went out at once, three wait before the fifth.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Add HTTP POST (CmdCount: 3): "_qs),
                 QStringList{
                     u"Add HTTP POST (CmdCount: 3): 0;pushtoken;deviceid=n5&version=t&os=3;31"_qs});
    }

    void separatorsInPathAndBodyArriveIntact()
    {
        // The value holds the characters that could split it: & and = separate form fields, and
        // the semicolon separates the fields of a queue entry as the log shows it. Encoded,
        // a;b&c=d e becomes a%3Bb%26c%3Dd+e.
        h->AddHttpPost(u"pushtoken"_qs,
                       u"deviceid="_qs + FormEncode(u"a;b&c=d e"_qs) + u"&version=t&os=3"_qs, 31);
        QTRY_COMPARE_WITH_TIMEOUT(results(), 1, 10000);
        const QJsonObject r = standin.requests().at(0).toObject();
        QCOMPARE(r[u"path"_qs].toString(), u"pushtoken"_qs);
        QCOMPARE(r[u"body"_qs].toString(), u"deviceid=a%3Bb%26c%3Dd+e&version=t&os=3"_qs);
    }

    void getBodyReachesHandlingOneCharacterPerByte()
    {
        // The opening is 20 bytes and each å adds two, so 989 of them reach 1998 and the closing
        // two bytes make 2000. Decoded as UTF-8 the text would have only 1011 characters, so a
        // logged length of 2000 proves one character per byte.
        QByteArray body("{\"Status\":\"ok\",\"x\":\"");
        while (body.size() < 1998)
            body += "\xc3\xa5";
        // Takes nothing off with the present opening, as 20 + 2 * 989 is exactly 1998. If the
        // opening had an odd length, the loop would overshoot by one byte and this would trim it.
        body.truncate(1998);
        body += "\"}";
        standin.injectFault(QJsonObject{{"path", "site"},
                                        {"kind", "respond"},
                                        {"bodyBase64", QString::fromLatin1(body.toBase64())}});
        h->AddHttpGet(u"site"_qs, 2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(results(), 1, 10000);
        QVERIFY(
            !TestSupport::logMessagesStartingWith(u"StringResponse (Total RX: 2 kb). Len: 2000"_qs)
                 .isEmpty());
    }

    void emptyAnswerCallsNoHandlingAndNextRequestGoes()
    {
        standin.injectFault(
            QJsonObject{{"path", "login"}, {"kind", "respond"}, {"body", ""}, {"times", 1}});
        h->AddHttpPost(u"login"_qs, u"u=x&p=y"_qs, 1);
        h->AddHttpPost(u"pushtoken"_qs, u"deviceid=after&version=t&os=3"_qs, 31);
        // Two results are expected, because an empty answer still counts as a completed exchange
        // and lets the queue go on.
        QTRY_COMPARE_WITH_TIMEOUT(results(), 2, 10000);
        QVERIFY(!h->session().loggedIn());
        // Only the pushtoken answer gets this line. The empty login answer is dropped before
        // handling, so it cannot log the session in.
        QVERIFY(TestSupport::logMessagesStartingWith(u"StringResponse"_qs).size() == 1);
        QCOMPARE(paths(standin.requests()), (QStringList{u"login"_qs, u"pushtoken"_qs}));
    }

    void garbageAnswerIsLoggedAndQueueGoesOn()
    {
        standin.injectFault(QJsonObject{{"path", "login"}, {"kind", "garbage"}, {"times", 1}});
        h->AddHttpPost(u"login"_qs, u"u=x&p=y"_qs, 1);
        h->AddHttpPost(u"pushtoken"_qs, u"deviceid=after&version=t&os=3"_qs, 31);
        // The garbage answer gives a result line as well as the error line, since the exchange
        // itself succeeded and only the handling of its content failed.
        QTRY_COMPARE_WITH_TIMEOUT(results(), 2, 10000);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).size(), 1);
        QVERIFY(!h->session().loggedIn());
    }

    void unauthorisedPollEndsTheSession()
    {
        // The session is set up by hand rather than by a login, with every value that the logout
        // is expected to clear or act on.
        h->session().setLoggedIn(true);
        h->session().setPushToken(u"tok"_qs);
        h->session().setDeviceId(u"dev"_qs);
        h->session().setUsername(u"operator"_qs);
        h->selection().setSiteId(7);
        screens.status.visible = true;
        screens.login.visible = false;
        auto site = std::make_unique<Site>(7);
        site->Visible = 1;
        // The handler's list takes over ownership, and the local pointer is empty after the move.
        h->sites().push_back(std::move(site));
        standin.injectFault(QJsonObject{{"path", "site/7"}, {"kind", "status"}, {"status", 401}});

        // A countdown of 1 runs out on the very next tick, so a single PollTick() is enough to
        // start the poll.
        h->polls().pollSitesIn(1);
        h->PollTick(); // queues site/7, site/7/address and site/7/logs
        QTRY_COMPARE_WITH_TIMEOUT(errors(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(results(), 1, 10000); // the push registration
        QVERIFY(!h->session().loggedIn());
        QCOMPARE(h->queuedCount(), 0);
        QCOMPARE(screens.login.shown, 1);
        QCOMPARE(screens.status.closed, 1);
        QVERIFY(h->session().pushToken().isEmpty());
        QVERIFY(TestSupport::logMessages().contains(u"AUTO LOGOUT"_qs));
        const QJsonArray requests = standin.requests();
        QCOMPARE(paths(requests), (QStringList{u"site/7"_qs, u"pushtoken"_qs}));
        const QString push = bodies(requests).at(1);
        QVERIFY2(!push.contains(u"token="_qs) && !push.contains(u"user="_qs), qPrintable(push));

        // Polling has stopped.
        for (int i = 0; i < 70; ++i)
            h->PollTick();
        // These three are the GETs of the first tick, so the 70 later ticks added none.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Add HTTP GET"_qs).size(), 3);
    }

    void serverErrorLeavesTheQueueWaiting()
    {
        standin.injectFault(
            QJsonObject{{"path", "pushtoken"}, {"kind", "status"}, {"status", 500}, {"times", 1}});
        h->AddHttpPost(u"pushtoken"_qs, u"deviceid=a&version=t&os=3"_qs, 31);
        h->AddHttpPost(u"pushtoken"_qs, u"deviceid=b&version=t&os=3"_qs, 31);
        h->AddHttpPost(u"pushtoken"_qs, u"deviceid=c&version=t&os=3"_qs, 31);
        QTRY_COMPARE_WITH_TIMEOUT(errors(), 1, 10000);
        // The first post failed, and the other two are kept rather than dropped, unlike after a
        // 401 to a poll.
        QCOMPARE(h->queuedCount(), 2);
        QTest::qWait(300); // nothing may go out by itself
        QCOMPARE(standin.requests().size(), 1);

        // Adding a request is what sets the waiting queue going again. The new one goes to the
        // back, so b and c leave before d.
        h->AddHttpPost(u"pushtoken"_qs, u"deviceid=d&version=t&os=3"_qs, 31);
        // Three and not four: the failed first post is never sent again and counted as an error.
        QTRY_COMPARE_WITH_TIMEOUT(results(), 3, 10000);
        QCOMPARE(bodies(standin.requests()),
                 (QStringList{u"deviceid=a&version=t&os=3"_qs, u"deviceid=b&version=t&os=3"_qs,
                              u"deviceid=c&version=t&os=3"_qs, u"deviceid=d&version=t&os=3"_qs}));
        QVERIFY(screens.dialogs.messages.isEmpty());
    }

    void failureMessagesByStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("logged");
        // The command number decides as well as the status: a 404 to command 7 is shown to the
        // user, while the same 404 to command 6 is not.
        QTest::newRow("403") << 403 << 7 << QStringList{u"Unauthorized access"_qs} << QString();
        QTest::newRow("504") << 504 << 7 << QStringList{u"Command timeout"_qs} << QString();
        QTest::newRow("500 change password")
            << 500 << 14 << QStringList{} << u"CMD_CHANGE_PASSWORD error"_qs;
        QTest::newRow("500 forgot password")
            << 500 << 8 << QStringList{} << u"CMD_FORGOT_PASSWORD error"_qs;
        QTest::newRow("404 to a command")
            << 404 << 7 << QStringList{u"The command was not carried out: 404 Not Found"_qs}
            << QString();
        QTest::newRow("404 to a poll shows nothing") << 404 << 6 << QStringList{} << QString();
    }
    void failureMessagesByStatus()
    {
        QFETCH(int, status);
        QFETCH(int, command);
        QFETCH(QStringList, shown);
        QFETCH(QString, logged);
        standin.injectFault(QJsonObject{{"path", "cmd"}, {"kind", "status"}, {"status", status}});
        // The path is the same for every row, so differences in the outcome come only from the
        // status and the command number.
        h->AddHttpPost(u"cmd"_qs, QString(), command);
        QTRY_COMPARE_WITH_TIMEOUT(errors(), 1, 10000);
        // The whole list is compared, so a row with an empty list demands that no message appears
        // at all.
        QCOMPARE(screens.dialogs.messages, shown);
        if (!logged.isEmpty())
            QVERIFY(TestSupport::logMessages().contains(logged));
    }

    void loginWalksEveryHostThenGivesUp()
    {
        // Nothing listens on port 1: every attempt fails to connect.
        ProgramSettings program = TestSupport::programSettingsFor(QString(), standin.caFile());
        program.PrimaryHost = u"https://[::1]:1"_qs;
        program.FallbackHost1 = u"https://127.0.0.1:1"_qs;
        program.FallbackHost2 = u"https://localhost:1"_qs;
        makeHandler(program);
        Login(*h, u"operator"_qs, u"secret"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages.size(), 1, 20000);
        // Leaves time for a surplus message to appear, since the wait above ends as soon as the
        // first one does.
        QTest::qWait(200);
        QCOMPARE(screens.dialogs.messages.size(), 1);
        QVERIFY2(screens.dialogs.messages[0].startsWith(u"Unable to login: "_qs),
                 qPrintable(screens.dialogs.messages[0]));
        // After giving up, the handler is back at the primary host with its attempt count at 0,
        // which is what lets a later login try all three again.
        QCOMPARE(h->host(), program.PrimaryHost);
        QCOMPARE(h->hostAttempt(), 0);
        const QStringList attempts = TestSupport::logMessagesStartingWith(u"Unable to login: "_qs);
        QCOMPARE(attempts.size(), 3);
        QVERIFY(attempts[0].endsWith(u". Host: https://[::1]:1"_qs));
        QVERIFY(attempts[1].endsWith(u". Host: https://127.0.0.1:1"_qs));
        QVERIFY(attempts[2].endsWith(u". Host: https://localhost:1"_qs));
        // The message shown carries the last failure's text.
        QVERIFY(attempts[2].contains(screens.dialogs.messages[0].mid(17)));

        // The next login by the user walks again.
        Login(*h, u"operator"_qs, u"secret"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages.size(), 2, 20000);
        // Three lines from the first walk and three from the second.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Unable to login: "_qs).size(), 6);
    }

    void forgotPasswordWalksTheFallbacksOnce()
    {
        // Nothing listens on port 1: the reminder is asked of each fallback in turn, then the
        // walk stops where it is.
        ProgramSettings program = TestSupport::programSettingsFor(QString(), standin.caFile());
        program.PrimaryHost = u"https://[::1]:1"_qs;
        program.FallbackHost1 = u"https://127.0.0.1:1"_qs;
        program.FallbackHost2 = u"https://localhost:1"_qs;
        makeHandler(program);
        ForgotPassword(*h, u"anna@example.se"_qs);
        // The retry line is logged after each failure, the last included, so there are three of
        // them although the third is followed by no further request.
        QTRY_COMPARE_WITH_TIMEOUT(
            TestSupport::logMessagesStartingWith(u"Retry forgot password"_qs).size(), 3, 20000);
        QTest::qWait(300);
        QCOMPARE(
            TestSupport::logMessagesStartingWith(u"FORGOT PASSWORD: anna@example.se"_qs).size(), 3);
        const QStringList sent = TestSupport::logMessagesStartingWith(u"Sending HTTP Post"_qs);
        QCOMPARE(sent.size(), 3);
        // Unlike a login, a reminder does not go back to the primary host: it stays at the last
        // fallback with the attempt count at 2, and no message is shown.
        QCOMPARE(h->host(), program.FallbackHost2);
        QCOMPARE(h->hostAttempt(), 2);
        QVERIFY(screens.dialogs.messages.isEmpty());
    }

    // A login to a service whose certificate fails verification goes down the failure path on
    // every host and ends with the message, never logged in; the stand-in never sees the
    // login, so the password never left.
    void loginRefusedByCertificate_data()
    {
        // The reason is a fragment looked for in the message shown, whatever its case, so the rest
        // of the wording is free to differ.
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("reason");
        QTest::newRow("expired") << u"expired"_qs << u"expired"_qs;
        QTest::newRow("wrong host") << u"wrong-host"_qs << u"host name"_qs;
    }
    void loginRefusedByCertificate()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, reason);
        standin.setCertificate(certificate);
        // Comes after the certificate is set and just before the login, so the counters cover the
        // login's own connections.
        standin.resetCounters();
        // The right password is used, so that a refusal can only come from the certificate.
        Login(*h, u"operator"_qs, standin.seedAccount(u"operator"_qs)[u"password"_qs].toString());
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages.size(), 1, 20000);
        const QString shown = screens.dialogs.messages[0];
        QVERIFY2(shown.startsWith(u"Unable to login: "_qs), qPrintable(shown));
        QVERIFY2(shown.contains(reason, Qt::CaseInsensitive), qPrintable(shown));
        QCOMPARE(errors(), 3);
        QCOMPARE(results(), 0);
        QVERIFY(!h->session().loggedIn());
        const QJsonObject counters = standin.counters();
        QCOMPARE(counters[u"connections"_qs].toInt(), 3);
        QCOMPARE(counters[u"requests"_qs].toInt(), 0);
        QCOMPARE(standin.requests().size(), 0);
    }

    void wrongPasswordIsShownOnce()
    {
        Login(*h, u"operator"_qs, u"not-the-password"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(errors(), 1, 10000);
        QCOMPARE(screens.dialogs.messages, QStringList{u"Wrong username or password"_qs});
        QVERIFY(TestSupport::logMessages().contains(u"LOGIN Error"_qs));
        QVERIFY(!h->session().loggedIn());
        // The service did answer, so the handler does not go on to the other hosts as it does when
        // a connection fails.
        QCOMPARE(h->hostAttempt(), 0);
    }

    void noPasswordReachesTheLog()
    {
        const QString password = standin.seedAccount(u"operator"_qs)[u"password"_qs].toString();
        // Holds a character outside ASCII, and the log is searched for both the plain and the
        // form-encoded spelling.
        const QString newPassword = u"N3w-pass\u00e5word"_qs;
        Login(*h, u"operator"_qs, password);
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), 10000);
        ChangePassword(*h, newPassword);
        QTRY_VERIFY_WITH_TIMEOUT(
            TestSupport::logMessages().contains(u"CHANGE PASSWORD RESPONSE OK"_qs), 10000);
        QCOMPARE(screens.dialogs.messages, QStringList{u"Password changed"_qs});

        // Reads the raw file rather than the parsed messages, so a password anywhere in it would
        // be found.
        QFile log(DebugLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // Shows that the login was logged, with its password field emptied. Without it, the
        // searches below would also pass on an empty or wrong file.
        QVERIFY(text.contains("Add HTTP POST (CmdCount: 0): 0;login;u=operator&p=;1"));
        QVERIFY(!text.contains(password.toLatin1()));
        QVERIFY(!text.contains(FormEncode(password).toLatin1()));
        QVERIFY(!text.contains(FormEncode(newPassword).toLatin1()));
        QVERIFY(!text.contains(newPassword.toLatin1()));

        // Put the stand-in's account back for the other tests.
        ChangePassword(*h, password);
        // The first change gave one such line and this one gives the second. The wait matters,
        // because cleanup() destroys the handler as soon as the test returns.
        QTRY_COMPARE_WITH_TIMEOUT(
            TestSupport::logMessagesStartingWith(u"CHANGE PASSWORD RESPONSE OK"_qs).size(), 2,
            10000);
    }
};

// The screens are fakes, so an application object without a GUI is enough; it supplies the event
// loop that the waits run.
QTEST_GUILESS_MAIN(TestWire)
#include "tst_wire.moc"
