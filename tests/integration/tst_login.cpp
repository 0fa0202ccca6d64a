// Logging in against the stand-in service: the remembered login at start, the push
// registration it sends, and a password change followed by a new login.

#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "fakeviews.h"
#include "standin.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

class TestLogin : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;
    FakeScreens screens;
    // Declared last, so it is destroyed before the screens and the service it works with.
    std::unique_ptr<Handler> h;

    // A fresh handler as the program makes one at start, without loading the settings yet.
    void makeHandler()
    {
        // The old handler goes first, because it was given views of the screens object that is
        // overwritten next.
        h.reset();
        screens = FakeScreens();
        h = std::make_unique<Handler>(
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()));
        // With the timer stopped, timed polls cannot add to the requests the tests count.
        h->pollTimer().stop();
        h->setViews(screens.views());
        screens.listenTo(*h);
    }
    QString password(const QString &user)
    {
        return standin.seedAccount(user)[u"password"_qs].toString();
    }
    // Reads the log anew on every call, so it can be polled while waiting. The path must match
    // whole: "site" does not count "site/12/actions".
    QJsonArray requestsTo(const QString &path)
    {
        QJsonArray out;
        for (const QJsonValue &r : standin.requests()) {
            if (r.toObject()[u"path"_qs].toString() == path)
                out.append(r);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(standin.start());
        SetSettingsFolder(QDir::homePath() + u"/Documents-login"_qs);
    }
    void init()
    {
        TestSupport::isolateDebugLog();
        // Keeps a login remembered by one test from reaching the next; a file that does not exist
        // is no error here.
        QFile::remove(SettingsFilePath());
        standin.clearRequests();
        makeHandler();
    }
    void cleanup() { h.reset(); }

    void rememberedLoginAtStart()
    {
        // A previous run remembered the technician.
        h->SetHost(h->program().PrimaryHost);
        h->session().setRememberMe(true);
        h->session().setLanguage(1);
        h->session().setUsername(u"tech"_qs);
        h->session().setPassword(password(u"tech"_qs));
        SaveSettings(*h);
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(password(u"tech"_qs).toUtf8()));

        // This handler has none of the values set above, so the login below depends on what
        // LoadSettings reads back from the file.
        makeHandler();
        LoadSettings(*h);
        QVERIFY(LoginWithRememberedPassword(*h));
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), 10000);
        QCOMPARE(h->session().rights(), (QStringList{u"VIEW_SITES"_qs, u"TECH_STAFF"_qs}));
        QCOMPARE(h->session().email(), u"tech@orvane.example"_qs);
        QVERIFY(screens.status.visible);
        QVERIFY(!screens.login.visible);

        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(u"pushtoken"_qs).size(), 1, 10000);
        QCOMPARE(requestsTo(u"pushtoken"_qs)[0].toObject()[u"body"_qs].toString(),
                 u"deviceid=test-device&version=Orvane+Cloud+App+v1.0.8+-+2017-06-09&os=3"
                 "&token=test-token-tech&user=tech"_qs);
        const QJsonArray pushes = standin.recorded()[u"pushtokens"_qs].toArray();
        QCOMPARE(pushes.size(), 1);
        const QJsonArray fields = pushes[0].toObject()[u"fields"_qs].toArray();
        QCOMPARE(fields.size(), 5);
        // The version field, second of the five, with the "+" signs of the body above turned back
        // into spaces.
        QCOMPARE(fields[1].toArray()[1].toString(), u"Orvane Cloud App v1.0.8 - 2017-06-09"_qs);
        // The site list is asked for right after the login.
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(u"site"_qs).size(), 1, 10000);
    }

    void changePasswordLogOutAndLogInAgain()
    {
        const QString oldPassword = password(u"operator"_qs);
        // The space, the non-ASCII letter and the "&" must come through both the change and the
        // later login intact.
        const QString newPassword = u"Ny l\u00f6senord&2026"_qs;
        h->SetHost(h->program().PrimaryHost);
        h->session().setLanguage(1);
        Login(*h, u"operator"_qs, oldPassword);
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), 10000);

        ChangePassword(*h, newPassword);
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages, QStringList{u"Password changed"_qs},
                                  10000);
        Logout(*h);
        // Checked without waiting: the session ends locally, whether or not the service has
        // answered.
        QVERIFY(!h->session().loggedIn());
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(u"logout"_qs).size(), 1, 10000);

        // The old password no longer opens the account; the new one does.
        Login(*h, u"operator"_qs, oldPassword);
        // The messages add up over the test: the change gave the first, this refusal is the
        // second, and changing back gives the third.
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages.size(), 2, 10000);
        QCOMPARE(screens.dialogs.messages.last(), u"Wrong username or password"_qs);
        Login(*h, u"operator"_qs, newPassword);
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), 10000);

        // Back to the seed's password for the other tests.
        ChangePassword(*h, oldPassword);
        // Waiting here lets the change be answered before cleanup() destroys the handler.
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages.size(), 3, 10000);
    }

    void myInfoChangeComesBackFromTheService()
    {
        h->SetHost(h->program().PrimaryHost);
        Login(*h, u"admin"_qs, password(u"admin"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), 10000);
        ChangeMyInfo(*h, u"\u00e5sa@orvane.example"_qs, u"+46 70 1"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(h->session().email(), u"\u00e5sa@orvane.example"_qs, 10000);
        // Not waited for, so the number must be in place by the time the new e-mail is seen.
        QCOMPARE(h->session().sms(), u"+46 70 1"_qs);
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
