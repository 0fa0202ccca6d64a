// The password never leaves the places meant for it: not in the debug log, the settings file,
// the process's command line or what the service shows of the requests it received, whatever
// the session went through.

#include "api/commands.h"
#include "api/handler.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "api/sync.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "fakeviews.h"
#include "standin.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace {

constexpr int Timeout = 15000;

// Empty both for an empty file and for one that cannot be opened.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSecrets : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;
    FakeScreens screens;
    std::unique_ptr<Handler> h;

    QString seedPassword() const
    {
        return standin.seedAccount(u"operator"_qs)[u"password"_qs].toString();
    }
    void logIn(const QString &password)
    {
        Login(*h, u"operator"_qs, password);
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), Timeout);
    }
    // `answers` is the total of accepted changes in the current debug log, not the number made by
    // this call. The "change" row passes 1 and then 2 on one log; where a new handler has
    // restarted the log in between, the count is 1 again.
    void changePassword(const QString &to, int answers)
    {
        ChangePassword(*h, to);
        QTRY_COMPARE_WITH_TIMEOUT(
            TestSupport::logMessagesStartingWith(u"CHANGE PASSWORD RESPONSE OK"_qs).size(), answers,
            Timeout);
    }

private slots:
    void initTestCase() { QVERIFY2(standin.start(), qPrintable(standin.errorString())); }
    void init()
    {
        SetSettingsFolder(QDir::homePath() + u"/Documents-secrets"_qs);
        QFile::remove(SettingsFilePath());
        // Faults and recorded requests live in the shared service process, so they are cleared
        // here to keep one test's out of the next.
        standin.clearFaults();
        standin.clearRequests();
        screens = FakeScreens();
        h = TestSupport::handlerFor(
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()), screens.views());
        screens.listenTo(*h);
        h->session().setLanguage(1);
        // With this on, the password can be read back from the settings file, so the search there
        // checks the form in which it is kept.
        h->session().setRememberMe(true);
    }
    void cleanup() { h.reset(); }

    void passwordGoesNowhere_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("login") << u"login"_qs;
        QTest::newRow("change of password") << u"change"_qs;
        QTest::newRow("logout") << u"logout"_qs;
        QTest::newRow("session ended by the service") << u"401"_qs;
    }
    void passwordGoesNowhere()
    {
        QFETCH(QString, step);
        const QString password = seedPassword();
        // Holds a non-ASCII letter, blanks and characters that form encoding replaces, so its
        // typed and encoded forms differ; "%41" is itself a valid escape, for "A".
        const QString changed = u"Nytt l\u00f6sen&=+%41 ord"_qs;
        logIn(password);
        QStringList secrets{password};
        if (step == u"change") {
            changePassword(changed, 1);
            secrets << changed;
        } else if (step == u"logout") {
            Logout(*h);
            // Waits for the logout's own answer, so that its request is part of what is searched.
            QTRY_VERIFY_WITH_TIMEOUT(
                !TestSupport::logMessagesStartingWith(u"HTTP Cmd Result: 200"_qs)
                     .filter(u"/logout"_qs)
                     .isEmpty(),
                Timeout);
        } else if (step == u"401") {
            standin.injectFault(
                QJsonObject{{"path", "site"}, {"kind", "status"}, {"status", 401}, {"times", 1}});
            GetAllSites(*h);
            QTRY_COMPARE_WITH_TIMEOUT(screens.login.shown, 1, Timeout);
            QVERIFY(!h->session().loggedIn());
        }

        QList<std::pair<QString, QByteArray>> places{
            {u"debug log"_qs, fileBytes(DebugLogPath())},
            {u"settings file"_qs, fileBytes(SettingsFilePath())},
            {u"command line"_qs, fileBytes(u"/proc/self/cmdline"_qs)},
            {u"service's request log"_qs,
             QJsonDocument(standin.requests()).toJson(QJsonDocument::Compact)},
            {u"service's records"_qs,
             QJsonDocument(standin.recorded()).toJson(QJsonDocument::Compact)},
        };
        // An empty debug log would pass the search without proving anything. The indexes are
        // positions in the list above and must follow its order.
        QVERIFY(!places[0].second.isEmpty());
        QVERIFY(!places[3].second.isEmpty());
        for (const QString &secret : secrets) {
            // As typed, as sent in a form body, and as UTF-8 (the service's control output).
            const QList<QByteArray> forms{BytesFromText(secret), BytesFromText(FormEncode(secret)),
                                          secret.toUtf8()};
            for (const auto &[place, bytes] : places) {
                for (const QByteArray &form : forms)
                    QVERIFY2(!bytes.contains(form), qPrintable(place));
            }
        }

        if (step == u"change") // the account as the seed has it, for the next rows
            changePassword(password, 2);
    }

    // The new password is remembered only when the service accepted it; a refused change leaves
    // the one that still opens the account, in the handler and in the settings file.
    void refusedChangeKeepsTheRememberedPassword()
    {
        const QString password = seedPassword();
        logIn(password);
        // Fails one request only, so the later change to the accepted password gets through.
        standin.injectFault(QJsonObject{
            {"path", "changepassword"}, {"kind", "status"}, {"status", 500}, {"times", 1}});
        ChangePassword(*h, u"never accepted"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(
            !TestSupport::logMessagesStartingWith(u"HTTP Error. ResponseType: "_qs +
                                                  QString::number(CMD_CHANGE_PASSWORD))
                 .isEmpty(),
            Timeout);
        QCOMPARE(h->session().password(), password);
        // Read back through a handler of its own, which starts the debug log afresh.
        const auto remembered = [this] {
            auto again = TestSupport::handlerFor(
                TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()));
            LoadSettings(*again);
            return again->session().password();
        };
        QCOMPARE(remembered(), password);

        const QString accepted = u"Accepted 2026"_qs;
        // The count is 1 because remembered() has just restarted the log, and likewise for the
        // change back below.
        changePassword(accepted, 1);
        QCOMPARE(h->session().password(), accepted);
        QCOMPARE(remembered(), accepted);
        changePassword(password, 1);
        QCOMPARE(remembered(), password);
    }
};

QTEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
