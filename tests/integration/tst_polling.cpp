// The client kept current by the stand-in service over TLS: the first fetch after the login,
// polls that bring what changed at the service, a command and a rename that come back with the
// next poll, and a site the user may not see.

#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/sync.h"
#include "core/text.h"
#include "fakeviews.h"
#include "model/address.h"
#include "model/site.h"
#include "standin.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

constexpr int Timeout = 15000;

QStringList statusesOf(const QJsonObject &address)
{
    QStringList out;
    for (const QJsonValue &s : address[u"StatusList"_qs].toArray())
        out << s.toObject()[u"Status_str"_qs].toString();
    return out;
}

} // namespace

class TestPolling : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;
    FakeScreens screens;
    std::unique_ptr<Handler> h;

    QStringList clientStatuses(int site, const QString &address)
    {
        const Address *a = FindAddress(*h, address, site);
        return a ? a->StatusList : QStringList{u"<missing>"_qs};
    }
    // The one-in-ten-seconds poll, now.
    void poll()
    {
        h->polls().pollSitesIn(1);
        h->PollTick();
    }
    int requestsStartingWith(const QString &path)
    {
        int count = 0;
        for (const QJsonValue &r : standin.requests())
            count += r.toObject()[u"path"_qs].toString().startsWith(path) ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase() { QVERIFY2(standin.start(), qPrintable(standin.errorString())); }
    void init()
    {
        screens = FakeScreens();
        h = TestSupport::handlerFor(
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()), screens.views());
        screens.listenTo(*h);
        h->session().setLanguage(1);
        Login(*h, u"operator"_qs, standin.seedAccount(u"operator"_qs)[u"password"_qs].toString());
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), Timeout);
        // The first fetch: the sites, the first one chosen, its addresses and its log.
        QTRY_VERIFY_WITH_TIMEOUT(FindSite(*h, 12) && !FindSite(*h, 12)->LogList.isEmpty() &&
                                     FindAddress(*h, u"ext 1/2"_qs, 12),
                                 Timeout);
    }
    void cleanup() { h.reset(); }

    void firstFetchThenPollsBringChanges()
    {
        QCOMPARE(h->sites().size(), 3);
        QCOMPARE(h->selection().siteId(), 12);
        QCOMPARE(h->selection().shownSiteName(), h->selection().siteName());
        QCOMPARE(h->selection().siteName(), u"Kontoret Göteborg"_qs);
        QCOMPARE(clientStatuses(12, u"Område Kontor"_qs), QStringList{u"area:enabled"_qs});
        QVERIFY(!TestSupport::logMessagesStartingWith(u"NEW STATUS: area:enabled. Name: Område"_qs)
                     .isEmpty());
        QVERIFY(
            !TestSupport::logMessagesStartingWith(u"Site: 12. Logs array count: "_qs).isEmpty());
        // The first poll brings every visible site's addresses in full.
        poll();
        for (int site : {12, 14, 17}) {
            QTRY_VERIFY_WITH_TIMEOUT(!FindSite(*h, site)->LastChange.isEmpty(), Timeout);
            const Site *s = FindSite(*h, site);
            for (const QString &id : s->AddressList.items())
                QVERIFY2(FindAddress(*h, id, site), qPrintable(id));
        }

        // The service's installations change; the next poll asks only for what changed since
        // the newest time stamp seen, and brings each change.
        const QJsonArray changes = standin.simulate(6);
        QVERIFY(!changes.isEmpty());
        standin.clearRequests();
        poll();
        for (const QJsonValue &change : changes) {
            const int site = change[u"site"_qs].toInt();
            const QString address = change[u"address"_qs].toString();
            if (!FindSite(*h, site))
                continue;
            const QStringList expected = statusesOf(standin.address(site, address));
            QTRY_COMPARE_WITH_TIMEOUT(clientStatuses(site, address), expected, Timeout);
        }
        QCOMPARE(requestsStartingWith(u"site/12/address"_qs), 1);
        bool partial = false;
        for (const QJsonValue &r : standin.requests())
            partial |= r.toObject()[u"query"_qs].toString().startsWith(u"from_last_change="_qs);
        QVERIFY(partial);

        // The events of those changes arrive with the next first page of the log.
        QString changedHere;
        for (int round = 0; round < 20 && changedHere.isEmpty(); ++round) {
            for (const QJsonValue &change : standin.simulate(3)) {
                if (change[u"site"_qs].toInt() == 12)
                    changedHere = change[u"address"_qs].toString();
            }
        }
        QVERIFY(!changedHere.isEmpty());
        GetSiteLogs(*h, 12, 0, 50);
        const auto logged = [this, &changedHere] {
            for (const QString &line : FindSite(*h, 12)->LogList) {
                if (line.endsWith(u';' + changedHere))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logged(), Timeout);
    }

    void commandAndRenameComeBackWithTheNextPoll()
    {
        QCOMPARE(clientStatuses(12, u"120003"_qs), QStringList{u"area:disabled"_qs});
        ControlAddress(*h, 12, u"120003"_qs, u"enable_area"_qs);
        // The id with a blank and a "/" reaches the service as one path segment.
        ControlAddress(*h, 12, u"ext 1/2"_qs, u"output_high"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(
            statusesOf(standin.address(12, u"ext 1/2"_qs)).contains(u"output:high"_qs), Timeout);
        QCOMPARE(clientStatuses(12, u"120003"_qs), QStringList{u"area:disabled"_qs});
        poll();
        QTRY_COMPARE_WITH_TIMEOUT(clientStatuses(12, u"120003"_qs), QStringList{u"area:enabled"_qs},
                                  Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(clientStatuses(12, u"ext 1/2"_qs).contains(u"output:high"_qs),
                                 Timeout);
        // The service logged the command with the session's user.
        GetSiteLogs(*h, 12, 0, 50);
        QTRY_VERIFY_WITH_TIMEOUT(FindSite(*h, 12)->LogList.first().contains(u";operator;"_qs),
                                 Timeout);

        // A rename answered "ok" polls at the next tick, which brings the new name.
        const QString name = u"Reservingång #3? å"_qs;
        ConfigAddress(*h, 12, u"ext #3?"_qs, u"name="_qs + FormEncode(name));
        QTRY_COMPARE_WITH_TIMEOUT(h->polls().sitePollCountdown(), 0, Timeout);
        h->PollTick();
        QTRY_VERIFY_WITH_TIMEOUT(FindAddress(*h, name, 12), Timeout);
        QCOMPARE(FindAddress(*h, name, 12)->Id, u"ext #3?"_qs);
    }

    void forbiddenSiteIsRefusedAndTheClientGoesOn()
    {
        GetSite(*h, 40);
        GetAllSites(*h);
        QTRY_COMPARE_WITH_TIMEOUT(screens.dialogs.messages, QStringList{u"Unauthorized access"_qs},
                                  Timeout);
        // The site list queued after the refused request is still answered and handled.
        QTRY_COMPARE_WITH_TIMEOUT(TestSupport::logMessagesStartingWith(u"All sites done"_qs).size(),
                                  2, Timeout);
        QCOMPARE(FindSite(*h, 40), nullptr);
        QCOMPARE(h->sites().size(), 3);
        QVERIFY(h->session().loggedIn());
    }
};

QTEST_GUILESS_MAIN(TestPolling)
#include "tst_polling.moc"
