// The recorder that stands in for the libcurl worker keeps the worker's rules, or the tests of
// requests and answers that run on it would pass against a handler the worker breaks: one
// request at a time, every answer from the event loop and never inside the hand-over, a status
// outside 200-299 as a failure with its status line, an unanswered path as an unreachable
// service, and nothing after Stop().

#include "recordingtransport.h"

#include <QtTest>

// Drives a RecordingTransport through its public calls and checks both what it recorded and what
// its hooks reported. A request goes in through StartGet or StartPost, stays pending until the
// event loop runs, and then comes out through the failure or the completion hook. The tests
// therefore look at the state twice, before and after processEvents(), since checking only
// afterwards could not tell a deferred answer from one given inside the call.
class TestRecordingTransport : public QObject
{
    Q_OBJECT

private:
    // Both hooks are folded into this one type, so a single list shows how many hooks ran and in
    // which order. A failure carries no body and no id: its bytes and text stay empty and its id
    // is 0.
    struct Outcome
    {
        bool failed = false;
        QString message; // the failure's message, or the URL answered
        int status = -1;
        QByteArray bytes;
        QString text;
        int command = 0;
        int id = 0;
    };

    static QString apiUrl(const QString &path)
    {
        return u"https://127.0.0.1:1/OrvaneCloud/webapp_mobile/api/"_qs + path;
    }

    // The lambdas keep a reference to the list, so it must still exist whenever the event loop can
    // run a hook.
    void hook(RecordingTransport &transport, QList<Outcome> &outcomes)
    {
        transport.setFailureHook([&outcomes](const QString &message, int status, int command) {
            outcomes.append(Outcome{true, message, status, {}, {}, command, 0});
        });
        transport.setCompletionHook([&outcomes](const QString &answered, int status,
                                                const QByteArray &bytes, const QString &text,
                                                int command, int id) {
            outcomes.append(Outcome{false, answered, status, bytes, text, command, id});
        });
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("fixtureStatus"); // 0: no fixture
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        const QString unreachable = RecordingTransport::unreachableMessage();
        // Compared byte for byte with what the fixture status-ok.json delivers, the closing
        // newline included.
        const QByteArray ok = "{\"Status\":\"ok\"}\n";
        QTest::newRow("GET without fixture")
            << false << 0 << true << unreachable << 0 << QByteArray() << QString();
        QTest::newRow("POST without fixture")
            << true << 0 << true << unreachable << 0 << QByteArray() << QString();
        // The same fixture arrives in a different argument by method: a GET fills the bytes and
        // leaves the text empty, a POST the other way round.
        QTest::newRow("GET answered: the bytes")
            << false << 200 << false << apiUrl(u"x"_qs) << 200 << ok << QString();
        QTest::newRow("POST answered: the text") << true << 200 << false << apiUrl(u"x"_qs) << 200
                                                 << QByteArray() << QString::fromLatin1(ok);
        // The fixture has a body here too, but a failure drops it and hands over the status line
        // in place of the URL.
        QTest::newRow("401") << false << 401 << true << u"HTTP/1.1 401 Unauthorized"_qs << 401
                             << QByteArray() << QString();
        QTest::newRow("500") << true << 500 << true << u"HTTP/1.1 500 Internal Server Error"_qs
                             << 500 << QByteArray() << QString();
    }
    void answers()
    {
        QFETCH(bool, post);
        QFETCH(int, fixtureStatus);
        QFETCH(bool, failed);
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);

        RecordingTransport transport;
        QList<Outcome> outcomes;
        hook(transport, outcomes);
        if (fixtureStatus)
            transport.answer(u"x"_qs, fixtureStatus, u"status-ok.json"_qs);

        // Only StartGet takes an id, so 12 can come back for a GET alone; the command 7 goes with
        // both methods.
        const bool taken = post ? transport.StartPost(apiUrl(u"x"_qs), u"a=b%20c"_qs, 7)
                                : transport.StartGet(apiUrl(u"x"_qs), 7, 12);
        QVERIFY(taken);
        // Busy until the answer's hook: a second request is refused and not recorded.
        QVERIFY(transport.isBusy());
        // These use another path, so a refused request that was recorded after all would show up
        // as "y" in paths().
        QVERIFY(!transport.StartGet(apiUrl(u"y"_qs), 8, 0));
        QVERIFY(!transport.StartPost(apiUrl(u"y"_qs), QString(), 8));
        QVERIFY(outcomes.isEmpty());
        QCOMPARE(transport.paths(), QStringList{u"x"_qs});

        QCoreApplication::processEvents();
        QVERIFY(!transport.isBusy());
        QCOMPARE(outcomes.size(), 1);
        const Outcome &outcome = outcomes.first();
        QCOMPARE(outcome.failed, failed);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.bytes, bytes);
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.command, 7);
        // Reads as (failed || post) ? 0 : 12. An answered GET gives 12; a GET failing with 401
        // gives 0, because the failure hook has no id to pass on.
        QCOMPARE(outcome.id, failed || post ? 0 : 12);

        const RecordingTransport::Request &request = transport.requests().first();
        QCOMPARE(request.post, post);
        QCOMPARE(request.host, u"https://127.0.0.1:1"_qs);
        QCOMPARE(request.body, post ? u"a=b%20c"_qs : QString());
        // The body is kept twice, as sent and decoded: "a=b%20c" becomes "a=b c", and posts()
        // joins path and decoded body with a space to "x a=b c".
        QCOMPARE(request.decodedBody, post ? u"a=b c"_qs : QString());
        QCOMPARE(transport.posts(), post ? QStringList{u"x a=b c"_qs} : QStringList());
    }

    // A hook may hand over the next request: the flag is clear while it runs.
    void aHookMayHandOverTheNext()
    {
        RecordingTransport transport;
        int failures = 0;
        transport.setFailureHook([&](const QString &, int, int command) {
            ++failures;
            // Only the first command hands over another request, so the chain ends after two
            // failures.
            if (command == 1)
                QVERIFY(transport.StartGet(apiUrl(u"second"_qs), 2, 0));
        });
        QVERIFY(transport.StartGet(apiUrl(u"first"_qs), 1, 0));
        // The second answer may need a further pass of the event loop. The limit of ten makes a
        // lost answer fail the count below instead of hanging the test.
        for (int round = 0; round < 10 && failures < 2; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(failures, 2);
        QCOMPARE(transport.paths(), (QStringList{u"first"_qs, u"second"_qs}));
    }

    void stopDropsTheAnswerUnderWay()
    {
        RecordingTransport transport;
        int hooks = 0;
        transport.setFailureHook([&](const QString &, int, int) { ++hooks; });
        QVERIFY(transport.StartGet(apiUrl(u"x"_qs), 1, 0));
        transport.Stop();
        QVERIFY(!transport.isBusy());
        // The transport is no longer busy at this point, so this refusal comes from Stop() and not
        // from the one-request rule.
        QVERIFY(!transport.StartGet(apiUrl(u"y"_qs), 1, 0));
        // The answer was already due when Stop() came; this pass would deliver it if it were still
        // pending.
        QCoreApplication::processEvents();
        QCOMPARE(hooks, 0);
        QCOMPARE(transport.paths(), QStringList{u"x"_qs});
    }
};

QTEST_GUILESS_MAIN(TestRecordingTransport)
#include "tst_recordingtransport.moc"
