// Session requests and the handling of their answers, without a service: answers are handed
// to the dispatcher directly, and requests are read back from the recorder they go to.

#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "fakeviews.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

#include <memory>

class TestSession : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;
    FakeScreens screens;

    // The POSTs handed to the recorder so far as "path;body" (the body as sent, encoded), oldest
    // first. No event is processed, so no answer or failure comes in meanwhile; requests still
    // waiting behind the one under way end the list with a line saying how many.
    QStringList postsSoFar()
    {
        QStringList out;
        for (const RecordingTransport::Request &r : TestSupport::recorder(*h).requests()) {
            if (r.post)
                out.append(r.path + u';' + r.body);
        }
        return waiting(out);
    }
    // The same once the queue has drained (the recorder fails every path without a fixture),
    // and the paths of the GETs sent.
    QStringList sentPosts()
    {
        TestSupport::settle(*h);
        return postsSoFar();
    }
    QStringList sentGetPaths()
    {
        TestSupport::settle(*h);
        QStringList out;
        for (const RecordingTransport::Request &r : TestSupport::recorder(*h).requests()) {
            if (!r.post)
                out.append(r.path);
        }
        return waiting(out);
    }
    QStringList waiting(QStringList sent)
    {
        if (h->queuedCount() > 0)
            sent.append(u"<%1 requests still queued>"_qs.arg(h->queuedCount()));
        return sent;
    }

private slots:
    void init()
    {
        TestSupport::isolateDebugLog();
        SetSettingsFolder(QDir::homePath() + u"/Documents-session"_qs);
        QFile::remove(SettingsFilePath());
        // A handler as offlineHandler() makes one: its requests go to a recorder. A forgotten
        // password is answered, so that a drained queue holds no retries on the fallbacks.
        h = std::make_unique<Handler>(TestSupport::programSettingsFor(QString(), QString()),
                                      std::make_unique<RecordingTransport>());
        h->pollTimer().stop();
        h->SetHost(h->program().PrimaryHost);
        TestSupport::recorder(*h).answer(u"forgotpassword"_qs, 200, u"status-ok.json"_qs);
        h->session().setLanguage(1);
        screens = FakeScreens();
        h->setViews(screens.views());
        screens.listenTo(*h);
    }
    void cleanup() { h.reset(); }

    void loginQueuesOneRequestAfterSavingSettings()
    {
        h->session().setRememberMe(true);
        Login(*h, u"anna"_qs, u"p&ss w"_qs);
        // Handed over as it is, the password with it (the log leaves the password out); the
        // failure of this login (which tries the fallback hosts) never comes in.
        QCOMPARE(postsSoFar(), QStringList{u"login;u=anna&p=p%26ss+w"_qs});
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"Username\":\t\"anna\""));
        QCOMPARE(h->session().username(), u"anna"_qs);
        QCOMPARE(h->session().password(), u"p&ss w"_qs);
        const QStringList log = TestSupport::logMessages();
        QVERIFY(log.indexOf(u"LOGIN"_qs) < log.indexOf(QRegularExpression(u"Add HTTP POST.*"_qs)));
    }

    void userNameWithAZeroCharacterIsRefused()
    {
        h->session().setRememberMe(true);
        h->session().setUsername(u"anna"_qs);
        SaveSettings(*h);
        const QString name = u"anna"_qs + QChar(0) + u"x"_qs;
        Login(*h, name, u"pw"_qs);
        QVERIFY(sentPosts().isEmpty());
        QCOMPARE(h->session().username(), u"anna"_qs);
        QVERIFY(h->session().password().isEmpty());
        QCOMPARE(screens.dialogs.messages, QStringList{u"Wrong username or password"_qs});
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"Username\":\t\"anna\""));
    }

    void demoModeOnlyForTheExactDemoName_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("demo");
        QTest::newRow("demo account") << u"demo"_qs << 1;
        QTest::newRow("letter case differs") << u"Demo"_qs << 0;
        QTest::newRow("another user") << u"anna"_qs << 0;
        QTest::newRow("longer name") << u"demo2"_qs << 0;
    }
    void demoModeOnlyForTheExactDemoName()
    {
        QFETCH(QString, user);
        QFETCH(int, demo);
        Login(*h, user, u"x"_qs);
        QCOMPARE(h->session().demoMode(), demo == 1);
    }

    void loginAnswerStartsTheSession()
    {
        h->session().setUsername(u"anna"_qs);
        h->selection().setSiteName(u"Main"_qs);
        h->HandleResponse(
            uR"({"Status":"login_ok","userinfo_json":{"Email":"a@x.se","SMS":"+4670","Rights":["VIEW_SITES","CUSTOMER_ADMIN"]}})"_qs,
            CMD_LOGIN, 0);
        QVERIFY(h->session().loggedIn());
        QCOMPARE(h->polls().sitePollCountdown(), 5);
        QCOMPARE(h->polls().siteListCountdown(), 60);
        QCOMPARE(h->session().email(), u"a@x.se"_qs);
        QCOMPARE(h->session().sms(), u"+4670"_qs);
        QCOMPARE(h->session().rights(), (QStringList{u"VIEW_SITES"_qs, u"CUSTOMER_ADMIN"_qs}));
        QVERIFY(HasRight(*h, u"CUSTOMER_ADMIN"_qs));
        QCOMPARE(h->session().pushToken(), u"test-token-anna"_qs);
        QCOMPARE(h->session().deviceId(), u"test-device"_qs);
        // Push registration with every field in order, then the site list.
        QCOMPARE(
            sentPosts(),
            QStringList{
                u"pushtoken;deviceid=test-device&version=Orvane+Cloud+App+v1.0.8+-+2017-06-09&os=3&token=test-token-anna&user=anna"_qs});
        QCOMPARE(sentGetPaths(), QStringList{u"site"_qs});
        QCOMPARE(screens.status.firstTabsSelected, 1);
        QVERIFY(screens.status.visible);
        QCOMPARE(h->selection().shownSiteName(), u" "_qs);
        QVERIFY(!screens.login.visible);
        QCOMPARE(screens.login.passwordCleared, 1);
        const QStringList log = TestSupport::logMessages();
        QVERIFY(log.contains(u"Rights count: 2"_qs));
        QVERIFY(log.contains(u"Right: CUSTOMER_ADMIN"_qs));
        QVERIFY(log.contains(u"Show status form. SelectedSiteName: Main"_qs));
    }

    void loginAnswerWithoutUserInfo()
    {
        h->session().setUsername(u"anna"_qs);
        h->session().setRights(QStringList{u"OLD"_qs});
        h->HandleResponse(uR"({"Status":"login_ok"})"_qs, CMD_LOGIN, 0);
        QVERIFY(h->session().loggedIn());
        QVERIFY(h->session().rights().isEmpty());
        QCOMPARE(sentPosts().size(), 1);
        QCOMPARE(sentGetPaths(), QStringList{u"site"_qs});
        QVERIFY(screens.status.visible);
    }

    void loginAnswerThatIsNotOkChangesNothing_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("other status") << uR"({"Status":"login_failed"})"_qs;
        QTest::newRow("status of a change") << uR"({"Status":"ok"})"_qs;
        QTest::newRow("no status") << uR"({"userinfo_json":{}})"_qs;
        QTest::newRow("not json") << u"<html>"_qs;
    }
    void loginAnswerThatIsNotOkChangesNothing()
    {
        QFETCH(QString, body);
        try {
            h->HandleResponse(body, CMD_LOGIN, 0);
        } catch (const std::exception &) {
            // A missing member ends the handling; the completion path logs it.
        }
        QVERIFY(!h->session().loggedIn());
        QVERIFY(sentPosts().isEmpty());
        QVERIFY(sentGetPaths().isEmpty());
        QVERIFY(screens.dialogs.messages.isEmpty());
        QVERIFY(!screens.status.visible);
    }

    void userInfoWithoutEmailStopsBeforeTheSites()
    {
        h->session().setUsername(u"anna"_qs);
        // Through the completion path, which catches and logs the failure.
        h->HttpComplete(u"https://x/login"_qs, 200, QByteArray(),
                        uR"({"Status":"login_ok","userinfo_json":{"SMS":"1"}})"_qs, CMD_LOGIN, 0);
        QVERIFY(h->session().loggedIn());
        QVERIFY(sentGetPaths().isEmpty());
        QVERIFY(!screens.status.visible);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).size(), 1);
    }

    void logoutUnregistersThenLogsOut()
    {
        h->session().setUsername(u"anna"_qs);
        h->session().setPassword(u"pw"_qs);
        h->session().setLoggedIn(true);
        h->session().setPushToken(u"tok"_qs);
        h->session().setDeviceId(u"dev"_qs);
        Logout(*h);
        QCOMPARE(sentPosts(),
                 (QStringList{
                     u"pushtoken;deviceid=dev&version=Orvane+Cloud+App+v1.0.8+-+2017-06-09&os=3"_qs,
                     u"logout;"_qs}));
        QVERIFY(!h->session().loggedIn());
        QVERIFY(h->session().password().isEmpty());
        QVERIFY(h->session().pushToken().isEmpty());
    }

    void pushRegistrationNeedsADevice()
    {
        h->session().setUsername(u"anna"_qs);
        SendPushToken(*h);
        QVERIFY(sentPosts().isEmpty());
        h->session().setBrand(1);
        h->session().setDeviceId(u"dev"_qs);
        SendPushToken(*h); // not logged in: no user
        QCOMPARE(
            sentPosts(),
            QStringList{
                u"pushtoken;deviceid=dev&version=Zelk+Wireless+App+v1.0.8+-+2017-06-09&os=3"_qs});
    }

    void accountRequests()
    {
        ForgotPassword(*h, u"a b@x.se"_qs);
        ChangeMyInfo(*h, u"e@x.se"_qs, u"+46 70"_qs);
        QCOMPARE(sentPosts(), (QStringList{u"forgotpassword;u=a+b%40x.se"_qs,
                                           u"changemyinfo;e=e%40x.se&s=%2B46+70"_qs}));
        QCOMPARE(h->session().forgotPasswordUser(), u"a b@x.se"_qs);
        // The contact details change only when the answer comes.
        QVERIFY(h->session().email().isEmpty());
    }

    void changeMyInfoAnswer_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("refreshed");
        QTest::newRow("ok")
            << uR"({"Status":"ok","userinfo_json":{"Email":"new@x.se","SMS":"2"}})"_qs
            << u"new@x.se"_qs << 1;
        QTest::newRow("failing status")
            << uR"({"Status":"error","userinfo_json":{"Email":"new@x.se","SMS":"2"}})"_qs
            << u"old@x.se"_qs << 0;
    }
    void changeMyInfoAnswer()
    {
        QFETCH(QString, body);
        QFETCH(QString, email);
        QFETCH(int, refreshed);
        h->session().setEmail(u"old@x.se"_qs);
        h->session().setSms(u"1"_qs);
        h->HandleResponse(body, CMD_CHANGE_MY_INFO, 0);
        QCOMPARE(h->session().email(), email);
        QCOMPARE(h->session().sms(), email == u"old@x.se"_qs ? u"1"_qs : u"2"_qs);
        QCOMPARE(screens.settings.refreshed, refreshed);
    }

    void passwordAnswersAreOnlyReported()
    {
        h->HandleResponse(uR"({"Status":"ok"})"_qs, CMD_FORGOT_PASSWORD, 0);
        QVERIFY(screens.dialogs.messages.isEmpty());
        QVERIFY(TestSupport::logMessages().contains(u"FORGOT PASSWORD RESPONSE OK"_qs));
        h->HandleResponse(uR"({"Status":"ok"})"_qs, CMD_CHANGE_PASSWORD, 0);
        QCOMPARE(screens.dialogs.messages, QStringList{u"Password changed"_qs});
        QCOMPARE(screens.settings.returned, 1);
        // Logout and push registration answers have no handling at all: nothing changes,
        // nothing is sent, shown or logged.
        h->session().setLoggedIn(true);
        h->session().setUsername(u"anna"_qs);
        const QStringList logBefore = TestSupport::logMessages();
        h->HandleResponse(u"garbage"_qs, CMD_LOGOUT, 0);
        h->HandleResponse(uR"({"Status":"login_ok","userinfo_json":{}})"_qs, CMD_PUSH_TOKEN, 0);
        h->HandleResponse(u"garbage"_qs, 99, 0);
        QCOMPARE(TestSupport::logMessages(), logBefore);
        QVERIFY(h->session().loggedIn());
        QCOMPARE(h->session().username(), u"anna"_qs);
        QCOMPARE(screens.dialogs.messages, QStringList{u"Password changed"_qs});
        QVERIFY(sentPosts().isEmpty());
        QVERIFY(sentGetPaths().isEmpty());
    }

    // Two changes sent before the first answer: each answer settles the password its own
    // request asked for, only "ok" changes it (in the handler and in the settings file), and a
    // refusal tells the operator why.
    void passwordChangeAnswers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages");
        const QString ok = uR"({"Status":"ok"})"_qs;
        const QString changed = u"Password changed"_qs;
        const QString notChanged = u"The password was not changed"_qs;
        QTest::newRow("both accepted")
            << QStringList{ok, ok} << u"second"_qs << QStringList{changed, changed};
        QTest::newRow("first accepted, second not yet answered")
            << QStringList{ok} << u"first"_qs << QStringList{changed};
        QTest::newRow("first refused with a reason")
            << QStringList{uR"({"Status":"error","Reason":"Too short"})"_qs, ok} << u"second"_qs
            << QStringList{notChanged + u": Too short"_qs, changed};
        QTest::newRow("second refused without a reason")
            << QStringList{ok, uR"({"Status":"refused"})"_qs} << u"first"_qs
            << QStringList{changed, notChanged};
        QTest::newRow("answer without a status")
            << QStringList{u"{}"_qs} << u"old"_qs << QStringList{notChanged};
    }
    void passwordChangeAnswers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        h->session().setRememberMe(true);
        h->session().setUsername(u"anna"_qs);
        h->session().setPassword(u"old"_qs);
        SaveSettings(*h);
        ChangePassword(*h, u"first"_qs);
        ChangePassword(*h, u"second"_qs);
        QCOMPARE(h->session().password(), u"old"_qs);
        for (const QString &answer : std::as_const(answers))
            h->HandleResponse(answer, CMD_CHANGE_PASSWORD, 0);

        QCOMPARE(h->session().password(), password);
        QCOMPARE(screens.dialogs.messages, messages);
        QCOMPARE(screens.settings.returned, int(messages.count(u"Password changed"_qs)));
        auto again =
            std::make_unique<Handler>(TestSupport::programSettingsFor(QString(), QString()));
        again->pollTimer().stop();
        LoadSettings(*again);
        QCOMPARE(again->session().password(), password);
    }

    // Every text of the program follows the session's language; once that session is gone the
    // texts are English again, as before any session chose.
    void textsFollowTheSessionsLanguage()
    {
        const QString key = u"LANG_LOGIN"_qs;
        h->session().setLanguage(0);
        QCOMPARE(OrvaneTranslateText(key), u"Logga in"_qs);
        QCOMPARE(OrvaneTranslateCode(u"0"_qs), OrvaneTranslateCode(u"0"_qs, 0));
        h->session().setLanguage(1);
        QCOMPARE(OrvaneTranslateText(key), u"Log in"_qs);
        h->session().setLanguage(0);
        h.reset();
        QCOMPARE(OrvaneTranslateText(key), u"Log in"_qs);
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
