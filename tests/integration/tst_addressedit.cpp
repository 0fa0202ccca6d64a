// Addresses added and removed by the client against the stand-in service over TLS: an
// administrator imports lines into a new site and finds them in the site's address list once the
// client has fetched it again, then removes two of them and sees them leave that list and the
// removal screen's list rebuilt.

#include "api/addressedit.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "fakeviews.h"
#include "model/address.h"
#include "model/site.h"
#include "standin.h"
#include "standinsession.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

class TestAddressEditIntegration : public StandinSessionTest
{
    Q_OBJECT

private:
    QStringList serviceAddresses(int siteId)
    {
        for (const QJsonValue &entry : standin.sites(Customer)) {
            if (entry.toObject()[u"SiteID"_qs].toInt() != siteId)
                continue;
            const int count = entry.toObject()[u"AddressCount"_qs].toInt();
            QStringList ids;
            for (const QString &id :
                 {u"P.SIP.7"_qs, u"P.SIP.7.091"_qs, u"P.SIP.7.1"_qs, u"P.FLW.7.12"_qs}) {
                if (!standin.address(siteId, id).isEmpty())
                    ids << id;
            }
            return ids.size() == count ? ids : QStringList{u"unexpected addresses"_qs};
        }
        return {};
    }

private slots:
    void initTestCase() { startStandin(); }

    void init() { startSession(); }
    void cleanup() { endSession(); }

    void importIntoNewSiteThenRemove()
    {
        logIn(u"admin"_qs);
        const int sitesBefore = int(standin.sites(Customer).size());

        // As the import screen sends its checked rows: one line per address, the prefix in
        // front; a short line and a second line of the unit's address are not sent.
        const QList<ImportFields> lines{
            {u"P.SIP.7"_qs, u"Central \"Syd\""_qs, u"SIP"_qs, u"Zelk Wireless"_qs, u"unit"_qs},
            {u"P.SIP.7.091"_qs, u"Sabotage gateway"_qs, u"SIP"_qs, u"Zelk Wireless"_qs,
             u"input"_qs},
            {u"P.SIP.7.1"_qs, u"Entré"_qs, u"SIP"_qs, u"Zelk Wireless"_qs, u"input"_qs},
            {u"P.FLW.7.12"_qs, u"Rökdetektor"_qs, u"FLW"_qs, u"Zelk Wireless"_qs,
             u"zelk_smoke_rpt"_qs},
            {u"P.SIP.7"_qs, u"Second unit line"_qs, u"SIP"_qs, u"Zelk Wireless"_qs, u"unit"_qs},
            {u"P.SIP.7.2"_qs, u"Four fields"_qs, u"SIP"_qs, u"Zelk Wireless"_qs},
        };
        const QStringList imported{u"P.FLW.7.12"_qs, u"P.SIP.7"_qs, u"P.SIP.7.091"_qs,
                                   u"P.SIP.7.1"_qs};
        SendAddressList(*h, h->selection().siteId(),
                        LinesForAddresses(lines, {u"P.SIP.7"_qs, u"P.SIP.7.091"_qs, u"P.SIP.7.1"_qs,
                                                  u"P.FLW.7.12"_qs, u"P.SIP.7.2"_qs}),
                        u"Importerad"_qs);
        settle();
        QCOMPARE(screens.import.results, QStringList{u"4/0"_qs});
        const QJsonArray sites = standin.sites(Customer);
        QCOMPARE(int(sites.size()), sitesBefore + 1);
        const int id = sites.last().toObject()[u"SiteID"_qs].toInt();
        QCOMPARE(sites.last().toObject()[u"Name"_qs].toString(), u"Importerad"_qs);

        // The client asked for the customer's sites, learnt the new site and its addresses.
        const Site *site = FindSite(*h, id);
        QVERIFY(site);
        QCOMPARE(site->Name, u"Importerad"_qs);
        QCOMPARE(site->AddressList.items(), imported);
        QTRY_VERIFY_WITH_TIMEOUT(FindAddress(*h, u"P.SIP.7"_qs, id), Timeout);
        settle();
        QCOMPARE(FindAddress(*h, u"P.SIP.7"_qs, id)->Name, u"Central \"Syd\""_qs);
        QCOMPARE(FindAddress(*h, u"P.FLW.7.12"_qs, id)->Name, u"Rökdetektor"_qs);
        QCOMPARE(FindAddress(*h, u"P.FLW.7.12"_qs, id)->SignalType, u"zelk_smoke_rpt"_qs);
        QCOMPARE(serviceAddresses(id), (QStringList{u"P.SIP.7"_qs, u"P.SIP.7.091"_qs,
                                                    u"P.SIP.7.1"_qs, u"P.FLW.7.12"_qs}));

        // Removed as the removal screen sends its checked rows; it waits for the site's data.
        h->addressEdits().awaitRemoval(id);
        SendDeleteList(*h, id, {u"P.SIP.7.091"_qs, u"P.FLW.7.12"_qs});
        settle();
        QCOMPARE(serviceAddresses(id), (QStringList{u"P.SIP.7"_qs, u"P.SIP.7.1"_qs}));
        QCOMPARE(FindSite(*h, id)->AddressList.items(),
                 (QStringList{u"P.SIP.7"_qs, u"P.SIP.7.1"_qs}));
        QVERIFY(!FindAddress(*h, u"P.FLW.7.12"_qs, id));
        // The result, the list at once and again once the site's data came.
        QCOMPARE(screens.removal.calls, (QStringList{u"removalAnswered %1 2/0"_qs.arg(id),
                                                     u"removalWaitEnded %1 refreshed"_qs.arg(id)}));
        QCOMPARE(h->addressEdits().removalAwaitingSite(), 0);

        QVERIFY(TestSupport::logMessagesStartingWith(u"HttpComplete error"_qs).isEmpty());
        QVERIFY(TestSupport::logMessagesStartingWith(u"HTTP Error"_qs).isEmpty());
        QVERIFY(screens.dialogs.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAddressEditIntegration)
#include "tst_addressedit.moc"
