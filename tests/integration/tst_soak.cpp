// A session that lives through a service misbehaving at random: error statuses, stalls past
// the time-out, dropped connections, broken bodies, bodies of the wrong shape and a TLS 1.3-only
// period. The poll step is called directly instead of waiting for the one-second timer.
// Afterwards nothing has crashed, the queue stayed bounded while the service stalled, every
// index of the model agrees with a plain walk, the settings file still reads, and every 401 on
// a request other than the login led to exactly one return to the login screen.
//
// The size comes from ORVANE_SOAK_REQUESTS (default 200: the short run of tools/test); tools/soak
// runs a long one on the release build with ORVANE_SOAK_MEMORY=1, which also compares resident
// memory after the run with that after the warm-up.

#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "api/session.h"
#include "api/sync.h"
#include "core/httptransport.h"
#include "fakeviews.h"
#include "model/address.h"
#include "model/site.h"
#include "standin.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int Timeout = 20000;

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Resident memory once the allocator has handed back what it holds free, so that what is
// compared is what the program keeps, not how the heap happens to be laid out.
qint64 residentKilobytes()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Bodies of the wrong shape for the answers the session asks for.
const char *const wrongShapes[] = {
    R"({"SiteID":12,"Name":"object for array"})",
    R"([1,"x",null,[2]])",
    R"([{"SiteID":"twelve","Name":"x"}])",
    R"([{"Address":"120002","Name":7,"System":[],"SignalType":{}}])",
    R"({"ReturnedLogCount":"many","logs":{"a":1}})",
    R"([{"Address":"120002"}])",
    R"({})",
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;
    FakeScreens screens;
    std::unique_ptr<Handler> h;
    QString password;

    bool idle() { return h->queuedCount() == 0 && !h->transport().isBusy(); }
    // Until the queue is empty and the worker idle; a queue held up after a 500 waits for the
    // next request, so a wait that stops moving ends too.
    void settle()
    {
        QElapsedTimer quiet;
        quiet.start();
        int last = -1;
        while (!idle() && quiet.elapsed() < 4000) {
            QTest::qWait(20);
            const int now = h->queuedCount();
            if (now != last || h->transport().isBusy()) {
                last = now;
                quiet.restart();
            }
        }
    }
    void logIn()
    {
        Login(*h, u"operator"_qs, password);
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), Timeout);
    }
    void poll()
    {
        h->polls().pollSitesIn(1);
        h->PollTick();
    }
    // Every lookup answers what a walk of the lists in order answers.
    QString modelFault()
    {
        QSet<QString> ids;
        for (const auto &site : h->sites()) {
            bool ok = false;
            if (site->SiteID.toInt(&ok) <= 0 || !ok)
                return u"site id "_qs + site->SiteID;
            if (ids.contains(site->SiteID))
                return u"site twice "_qs + site->SiteID;
            ids.insert(site->SiteID);
            if (FindSite(*h, site->SiteID.toInt()) != site.get())
                return u"FindSite "_qs + site->SiteID;
        }
        for (const auto &address : h->addresses()) {
            for (const QString &text : {address->Id, address->Name}) {
                const Address *walked = nullptr;
                for (const auto &a : h->addresses()) {
                    if (a->Id == text || a->Name == text) {
                        walked = a.get();
                        break;
                    }
                }
                if (FindAddress(*h, text, 0) != walked)
                    return u"FindAddress "_qs + text;
            }
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
        password = standin.seedAccount(u"operator"_qs)[u"password"_qs].toString();
    }

    void sessionSurvivesAMisbehavingService()
    {
        const int target = envNumber("ORVANE_SOAK_REQUESTS", 200);
        const bool measureMemory = qEnvironmentVariableIntValue("ORVANE_SOAK_MEMORY") == 1;
        QRandomGenerator random(quint32(envNumber("ORVANE_SOAK_SEED", 20261216)));

        TestSupport::isolateDebugLog();
        SetSettingsFolder(QDir::homePath() + u"/Documents-soak"_qs);
        QFile::remove(SettingsFilePath());
        ProgramSettings program =
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
        program.StallTimeoutMs = 1000;
        h = TestSupport::handlerFor(program, screens.views());
        screens.listenTo(*h);
        h->session().setLanguage(1);
        h->session().setRememberMe(true);
        logIn();
        poll();
        settle();
        const int sites = int(h->sites().size());
        QVERIFY(sites >= 3);
        // Warmed up after the first tenth of the run: every kind of answer and failure has been
        // through, so caches and buffers have reached their working size.
        qint64 warmedUp = 0;
        standin.resetCounters();

        int unauthorized = 0;
        int stalls = 0;
        int longestQueue = 0;
        QElapsedTimer clock;
        clock.start();
        while (standin.counters()[u"requests"_qs].toInt() < target &&
               clock.elapsed() < 20 * 60 * 1000) {
            if (warmedUp == 0 && standin.counters()[u"requests"_qs].toInt() >= target / 10)
                warmedUp = residentKilobytes();
            const int pick = int(random.bounded(100));
            QJsonObject fault{{"path", "*"}, {"times", 1}};
            bool tls13 = false;
            bool stall = false;
            if (pick < 30) {
                fault = {};
            } else if (pick < 36) {
                fault[u"kind"_qs] = u"status"_qs;
                fault[u"status"_qs] = 401;
                ++unauthorized;
            } else if (pick < 48) {
                static const int statuses[] = {403, 500, 504};
                fault[u"kind"_qs] = u"status"_qs;
                fault[u"status"_qs] = statuses[random.bounded(3)];
            } else if (pick < 73) {
                fault[u"kind"_qs] = u"stall"_qs;
                fault[u"seconds"_qs] = 1.6;
                fault[u"path"_qs] = u"site"_qs; // the site list, while the polls queue behind it
                stall = true;
                ++stalls;
            } else if (pick < 79) {
                fault[u"kind"_qs] = u"drop"_qs;
                fault[u"times"_qs] = 3; // the library retries once on a kept-alive connection
            } else if (pick < 85) {
                fault[u"kind"_qs] = u"truncate"_qs;
            } else if (pick < 91) {
                fault[u"kind"_qs] = u"garbage"_qs;
            } else if (pick < 98) {
                fault[u"kind"_qs] = u"respond"_qs;
                fault[u"body"_qs] =
                    QString::fromLatin1(wrongShapes[random.bounded(int(std::size(wrongShapes)))]);
                fault[u"contentType"_qs] = u"application/json"_qs;
            } else {
                tls13 = true;
            }
            if (!fault.isEmpty())
                standin.injectFault(fault);
            standin.setTls13Only(tls13);

            if (stall) {
                // The service hangs on the site list; polls keep coming meanwhile and must not
                // pile up behind it.
                GetAllSites(*h);
                for (int i = 0; i < 4; ++i) {
                    poll();
                    longestQueue = std::max(longestQueue, h->queuedCount());
                    QTest::qWait(300);
                }
            } else {
                const int action = int(random.bounded(4));
                if (action == 0)
                    GetAllSites(*h);
                else if (action == 1 && h->selection().siteId() != 0)
                    GetSiteLogs(*h, h->selection().siteId(), 0, 50);
                poll();
            }
            settle();
            standin.clearFaults();
            standin.setTls13Only(false);

            if (!h->session().loggedIn()) {
                // Only a 401 ends the session; log in again to go on.
                QCOMPARE(screens.login.shown, unauthorized);
                logIn();
                settle();
            }
            const QString broken = modelFault();
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }

        qInfo("soak: %d requests, %d stalls, %d sessions ended by the service, longest queue "
              "while stalled %d",
              standin.counters()[u"requests"_qs].toInt(), stalls, unauthorized, longestQueue);
        QVERIFY2(standin.counters()[u"requests"_qs].toInt() >= target, "ran out of time");
        // Every 401 fault hit a request of a logged-in session, never the login itself.
        QCOMPARE(screens.login.shown, unauthorized);
        QVERIFY(stalls > 0);
        // While the site list hung, the polls behind it queued each site's requests once, not
        // once more with every poll.
        QVERIFY2(longestQueue <= 2 * sites, qPrintable(QString::number(longestQueue)));

        // Back to a healthy service: the session goes on.
        poll();
        settle();
        QVERIFY(h->session().loggedIn());
        const QString fault = modelFault();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // The settings file still reads back as it was saved.
        auto fresh = TestSupport::offlineHandler();
        LoadSettings(*fresh);
        QCOMPARE(fresh->session().username(), u"operator"_qs);
        QVERIFY(fresh->session().rememberMe());
        fresh->ClearQueue();

        if (measureMemory) {
            const qint64 after = residentKilobytes();
            qInfo("resident memory: %lld kB after warm-up, %lld kB after the run", warmedUp, after);
            QVERIFY(after <= warmedUp * 11 / 10);
        }
        h.reset();
    }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
