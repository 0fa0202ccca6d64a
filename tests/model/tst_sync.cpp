// Keeping the sites and addresses current: what each site list, site and address answer does
// to the model, which requests follow, and which screens are asked to rebuild.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/sync.h"
#include "fakeviews.h"
#include "model/address.h"
#include "model/site.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

class TestSync : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;
    FakeScreens screens;

    void answer(int command, const QString &body, int id = 0)
    {
        h->HandleResponse(body, command, id);
    }
    static QString address(const QString &id, const QString &name, const QString &time,
                           const QString &more = QString())
    {
        return u"{\"Address\":\"%1\",\"Name\":\"%2\",\"System\":\"1\",\"SystemName\":\"Main\","
               u"\"SignalType\":\"smoke\",\"OwnerSourceID\":\"s\",\"LastTimestamp\":\"%3\"%4}"_qs
                   .arg(id, name, time, more);
    }
    void clearLog()
    {
        TestSupport::forgetSent(*h);
        TestSupport::isolateDebugLog();
    }

private slots:
    void init()
    {
        screens = FakeScreens();
        h = TestSupport::offlineHandler(screens.views());
        screens.listenTo(*h);
        // What the login answer leaves: a blank label, the status screen on its first tab.
        h->selection().setShownSiteName(u" "_qs);
    }
    void cleanup() { h.reset(); }

    void firstLoginPicksTheFirstSite()
    {
        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(
                   R"([{"SiteID":12,"Name":"Kontoret","Description":"d","Location":"Göteborg",
                     "Status":{"DivergentCount":{"Alarm":2,"Disabled":"1"}}},
                    {"SiteID":"14","Name":"Lagret","Description":"","Location":"",
                     "AddressList":["7","8"]},
                    {"SiteID":0,"Name":"zero"},{"SiteID":-3,"Name":"negative"}])"));
        QCOMPARE(h->sites().size(), 2);
        QCOMPARE(h->selection().siteId(), 12);
        QCOMPARE(h->selection().siteName(), u"Kontoret"_qs);
        QCOMPARE(h->selection().shownSiteName(), u"Kontoret"_qs);
        QCOMPARE(screens.status.calls, QStringList{u"listed own"_qs});
        QCOMPARE(h->polls().sitePollCountdown(), 2);
        const Site *site = FindSite(*h, 12);
        QCOMPARE(site->Location, u"Göteborg"_qs);
        QCOMPARE(site->Visible, 1);
        QCOMPARE(site->AlarmCount, 2);
        QCOMPARE(site->FaultCount, 0);
        QCOMPARE(site->DisabledCount, 1);
        QCOMPARE(FindSite(*h, 14)->AddressList.items(), (QStringList{u"7"_qs, u"8"_qs}));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Preselected site picked: "_qs),
                 QStringList{u"Preselected site picked: Kontoret"_qs});
        QCOMPARE(TestSupport::logMessages().last(), u"All sites done"_qs);
        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"site/12"_qs, u"site/12/address"_qs, u"site/12"_qs,
                              u"site/12/address"_qs, u"site/12/logs?n=50&o=0"_qs}));

        // The next list keeps the choice; the preselected site asks for its log again only
        // while it has none.
        clearLog();
        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(R"([{"SiteID":14,"Name":"Lagret","Description":"",
                                       "Location":"","AddressList":["7"]},
                                      {"SiteID":12,"Name":"Kontoret 2","Description":"",
                                       "Location":"","AddressList":["1"]}])"));
        QCOMPARE(h->selection().siteId(), 12);
        QCOMPARE(h->selection().siteName(), u"Kontoret 2"_qs);
        QCOMPARE(TestSupport::sentPaths(*h), QStringList{u"site/12/logs?n=50&o=0"_qs});
        QCOMPARE(h->selection().shownSiteName(), u"Kontoret 2"_qs);
    }

    // A login as the service answers it, through the transport: the login answer asks for the
    // site list, whose answer asks for what the first site lacks and for the site without an
    // address list; every answer lands in the model. The requests go one at a time, in the
    // order they were queued; a path the service does not answer (here the second site's
    // addresses) fails without holding up the others.
    void loginFetchesTheSitesThroughTheTransport()
    {
        RecordingTransport &service = TestSupport::recorder(*h);
        service.answer(u"login"_qs, 200, u"login-ok.json"_qs);
        service.answer(u"pushtoken"_qs, 200, u"status-ok.json"_qs);
        service.answer(u"site"_qs, 200, u"sites.json"_qs);
        service.answer(u"site/14"_qs, 200, u"site-14.json"_qs);
        service.answer(u"site/12/address"_qs, 200, u"site-12-addresses.json"_qs);
        service.answer(u"site/12/logs?n=50&o=0"_qs, 200, u"site-12-logs-0.json"_qs);

        Login(*h, u"anna"_qs, u"pw"_qs);
        QVERIFY(TestSupport::settle(*h));

        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"login"_qs, u"pushtoken"_qs, u"site"_qs, u"site/14"_qs,
                              u"site/14/address"_qs, u"site/12/address"_qs,
                              u"site/12/logs?n=50&o=0"_qs}));
        QCOMPARE(TestSupport::sentPosts(*h).first(), u"login u=anna&p=pw"_qs);
        QVERIFY(h->session().loggedIn());
        QCOMPARE(h->session().email(), u"anna@orvane.example"_qs);
        QVERIFY(HasRight(*h, u"CUSTOMER_ADMIN"_qs));
        QCOMPARE(h->sites().size(), 2);
        QCOMPARE(h->selection().siteId(), 12);
        QCOMPARE(h->selection().shownSiteName(), u"Kontoret"_qs);
        QCOMPARE(FindSite(*h, 12)->Location, u"G\u00f6teborg"_qs);
        QCOMPARE(FindSite(*h, 12)->AlarmCount, 1);
        QCOMPARE(FindSite(*h, 14)->Location, u"Hamnen"_qs);
        QCOMPARE(FindSite(*h, 14)->AddressList.items(), QStringList{u"9"_qs});
        QCOMPARE(FindSite(*h, 12)->LastChange, u"2026-12-16 10:05:00"_qs);
        QCOMPARE(FindAddress(*h, u"Hall"_qs, 12)->StatusList, QStringList{u"alarm:fire"_qs});
        QCOMPARE(FindAddress(*h, u"K\u00f6k"_qs, 12)->Id, u"8"_qs);
        QCOMPARE(FindSite(*h, 12)->LogList.size(), 2);
        QCOMPARE(FindSite(*h, 12)->LogList.first(),
                 u"2026-12-16 10:05:00;Larm;Hall;i;anna;200;alarm:fire;7"_qs);
        // The one request without an answer failed as an unreachable service does.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HTTP Error. "_qs),
                 QStringList{u"HTTP Error. ResponseType: %1. Err: %2"_qs.arg(
                     QString::number(CMD_GET_SITE_ADDRESSES),
                     RecordingTransport::unreachableMessage())});
    }

    void siteListsAddAndRemoveSites()
    {
        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(R"([{"SiteID":1,"Name":"One","Description":"","Location":"",
                                        "AddressList":["a1"]},
                                       {"SiteID":2,"Name":"Two","Description":"","Location":"",
                                        "AddressList":["b1"]}])"));
        answer(CMD_GET_SITE_ADDRESSES, u"["_qs + address(u"b1"_qs, u"Door"_qs, u"t"_qs) + u"]"_qs,
               2);
        FindSite(*h, 2)->LogList.append(u"line"_qs);

        // A site the service no longer lists goes; its addresses stay.
        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(R"([{"SiteID":1,"Name":"One","Description":"","Location":"",
                                        "AddressList":["a1"]}])"));
        QCOMPARE(FindSite(*h, 2), nullptr);
        QVERIFY(FindAddress(*h, u"b1"_qs, 0));

        // Customer sites come in not visible: one address request each, never polled.
        clearLog();
        const QString customerSites =
            QString::fromUtf8(R"([{"SiteID":1,"Name":"One","Description":"","Location":""},
                    {"SiteID":3,"Name":"Three","Description":"","Location":"",
                     "AddressList":["c1","C1","c2"]},
                    {"SiteID":4,"Name":"Four","Description":"","Location":""}])");
        answer(CMD_GET_ALL_CUSTOMER_SITES, customerSites);
        QCOMPARE(FindSite(*h, 3)->Visible, 0);
        QCOMPARE(FindSite(*h, 3)->AddressList.items(), (QStringList{u"c1"_qs, u"c2"_qs}));
        QCOMPARE(TestSupport::sentPaths(*h), QStringList{u"site/3/address"_qs});
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Request adr"_qs).size(), 1);
        QCOMPARE(screens.sites.calls, QStringList{u"listed customer"_qs});
        clearLog();
        h->session().setLoggedIn(true);
        PollSites(*h);
        const QStringList polled = TestSupport::sentPaths(*h);
        QVERIFY(polled.filter(u"site/3"_qs).isEmpty());
        QVERIFY(polled.filter(u"site/4"_qs).isEmpty());

        // A customer list that lacks a visible site removes it until the own list brings it
        // back, visible again and with its addresses asked for afresh.
        answer(CMD_GET_ALL_CUSTOMER_SITES,
               QString::fromUtf8(R"([{"SiteID":3,"Name":"Three","Description":"",
                                                 "Location":""}])"));
        QCOMPARE(FindSite(*h, 1), nullptr);
        QVERIFY(FindSite(*h, 3));
        QVERIFY(FindSite(*h, 4));
        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(R"([{"SiteID":1,"Name":"One","Description":"","Location":""}])"));
        QCOMPARE(FindSite(*h, 1)->Visible, 1);
        QCOMPARE(h->sites().size(), 3);
    }

    void addressesAnswerUpdatesInPlace()
    {
        Site *site = FindOrAddSite(*h, 12);
        site->Visible = 1;
        site->AddressList.add(u"7"_qs);
        h->selection().setSiteId(12);
        answer(
            CMD_GET_SITE_ADDRESSES,
            u"["_qs +
                address(u"7"_qs, u"Hall"_qs, u"2017-05-12 14:33:10"_qs,
                        QString::fromUtf8(R"(,"StatusList":[{"Status_str":"alarm:fire"}],
                               "CommandList":[{"CommandText":"R","Command":"reset"}],
                               "ExtraInfo":[{"ExtraRawKey":"extra_battery","ExtraValue":"80"}],
                               "AvailableStatsList":[{"StatInfo":"extra_raw_temp"}])")) +
                u","_qs + address(u"8"_qs, u"Kök"_qs, u"2017-05-12 09:00:00"_qs) + u","_qs +
                address(QString(), u"no id"_qs, u"2099-01-01 00:00:00"_qs) +
                QString::fromUtf8(R"(,{"Address":"9","Name":"lacks the rest"},"not an object"])"),
            12);
        QCOMPARE(h->addresses().size(), 2);
        QCOMPARE(site->LastChange, u"2017-05-12 14:33:10"_qs);
        QCOMPARE(h->polls().sitePollCountdown(), 10);
        Address *hall = FindAddress(*h, u"Hall"_qs, 12);
        QVERIFY(hall);
        QCOMPARE(hall->StatusList, QStringList{u"alarm:fire"_qs});
        QCOMPARE(FindAddress(*h, u"Kök"_qs, 0)->Id, u"8"_qs);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Parse CMD_GET_SITE_ADDRESSES error: 9"_qs),
                 QStringList{u"Parse CMD_GET_SITE_ADDRESSES error: 9. Missing key: System"_qs});
        // The screens hear which addresses the answer brought (not those it skipped).
        QCOMPARE(screens.status.calls, QStringList{u"addressesChanged 12 7,8"_qs});

        // A partial answer: lists whose key is absent keep their content, an empty status list
        // empties, present lists are replaced; an older time stamp does not move LastChange.
        GetSiteAddresses(*h, 12, site->LastChange);
        QCOMPARE(TestSupport::sentPaths(*h).last(),
                 u"site/12/address?from_last_change=2017-05-12%2014:33:10"_qs);
        screens.status.calls.clear();
        answer(CMD_GET_SITE_ADDRESSES,
               u"["_qs +
                   address(u"7"_qs, u"Hall 2"_qs, u"2017-05-12 14:00:00"_qs,
                           QString::fromUtf8(R"(,"StatusList":[],"ExtraInfo":null)")) +
                   u"]"_qs,
               12);
        QVERIFY(hall->StatusList.isEmpty());
        QCOMPARE(hall->CommandList, QStringList{u"reset"_qs});
        QCOMPARE(hall->ExtraInfo, QStringList{u"extra_battery;80"_qs});
        QCOMPARE(hall->AvailableStatsList, QStringList{u"extra_raw_temp"_qs});
        QCOMPARE(FindAddress(*h, u"Hall 2"_qs, 12), hall);
        QCOMPARE(FindAddress(*h, u"Hall"_qs, 12), nullptr);
        QCOMPARE(site->LastChange, u"2017-05-12 14:33:10"_qs);
        QCOMPARE(screens.status.calls, QStringList{u"addressesChanged 12 7"_qs});
    }

    void addressKeysAreReadExactly()
    {
        // Each key is told from the others by its length and a letter or two: a look-alike of
        // the same length is no key of the handling, and a key written twice reads the last.
        answer(CMD_GET_SITE_ADDRESSES,
               QString::fromUtf8(
                   R"([{"Address":"20","Name":"Old","Nome":"x","Name":"Tak","System":"1",)"
                   R"("SystemName":"Main","SignalType":"pir","OwnerSourceID":"s",)"
                   R"("LastTimestamp":"t","StatusLisT":[{"Status_str":"alarm:fire"}],)"
                   R"("StatusList":[{"Status_str":"fault:battery"}]},)"
                   R"({"Address":"21","Name":"N","Systen":"1","SystemName":"Main",)"
                   R"("SignalType":"pir","OwnerSourceID":"s","LastTimestamp":"t"},)"
                   R"({"Address":"22","Name":"N","System":"1","SystemName":"Main",)"
                   R"("SignalTypo":"pir","OwnerSourceID":"s","LastTimestamp":"t"}])"),
               12);
        Address *const address = FindAddress(*h, u"20"_qs, 0);
        QVERIFY(address);
        QCOMPARE(address->Name, u"Tak"_qs);
        QCOMPARE(address->SignalType, u"pir"_qs);
        QCOMPARE(address->StatusList, QStringList{u"fault:battery"_qs});
        QCOMPARE(h->addresses().size(), 1);
        QCOMPARE(
            TestSupport::logMessagesStartingWith(u"Parse CMD_GET_SITE_ADDRESSES error: 2"_qs),
            (QStringList{u"Parse CMD_GET_SITE_ADDRESSES error: 21. Missing key: System"_qs,
                         u"Parse CMD_GET_SITE_ADDRESSES error: 22. Missing key: SignalType"_qs}));
    }

    // A list key of an address object that holds an object or a text instead of a list: the
    // object is refused whole, as one lacking a key is, and the others of the answer count.
    void wrongShapedListRefusesTheAddress_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        for (const char *key : {"StatusList", "CommandList", "AvailableStatsList", "ExtraInfo"}) {
            QTest::addRow("%s object", key)
                << QString::fromLatin1(key) << QString::fromUtf8(R"({"Status_str":"alarm:fire"})");
            QTest::addRow("%s text", key) << QString::fromLatin1(key) << u"\"alarm:fire\""_qs;
        }
        QTest::newRow("StatusList number") << u"StatusList"_qs << u"0"_qs;
    }
    void wrongShapedListRefusesTheAddress()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Site *site = FindOrAddSite(*h, 12);
        const QString lists = QString::fromUtf8(
            R"(,"StatusList":[{"Status_str":"fault:battery"}],
               "CommandList":[{"CommandText":"R","Command":"reset"}],
               "ExtraInfo":[{"ExtraRawKey":"extra_battery","ExtraValue":"80"}],
               "AvailableStatsList":[{"StatInfo":"extra_raw_temp"}])");
        answer(CMD_GET_SITE_ADDRESSES,
               u"["_qs + address(u"7"_qs, u"Hall"_qs, u"2017-05-12 14:00:00"_qs, lists) + u"]"_qs,
               12);
        clearLog();

        answer(CMD_GET_SITE_ADDRESSES,
               u"["_qs +
                   address(u"7"_qs, u"Hall 2"_qs, u"2017-05-12 15:00:00"_qs,
                           u",\""_qs + key + u"\":"_qs + value) +
                   u","_qs + address(u"8"_qs, u"Kök"_qs, u"2017-05-12 14:30:00"_qs) + u"]"_qs,
               12);
        const Address *hall = FindAddress(*h, u"7"_qs, 0);
        QCOMPARE(hall->Name, u"Hall"_qs);
        QCOMPARE(hall->LastTimestamp, u"2017-05-12 14:00:00"_qs);
        QCOMPARE(hall->StatusList, QStringList{u"fault:battery"_qs});
        QCOMPARE(hall->CommandList, QStringList{u"reset"_qs});
        QCOMPARE(hall->ExtraInfo, QStringList{u"extra_battery;80"_qs});
        QCOMPARE(hall->AvailableStatsList, QStringList{u"extra_raw_temp"_qs});
        QCOMPARE(site->LastChange, u"2017-05-12 14:30:00"_qs);
        QVERIFY(FindAddress(*h, u"Kök"_qs, 0));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Parse "_qs),
                 QStringList{u"Parse CMD_GET_SITE_ADDRESSES error: 7. Not a list: "_qs + key});
        QVERIFY(TestSupport::logMessagesStartingWith(u"RESET: "_qs).isEmpty());
    }

    // A broken entry of the site list is skipped with a line in the log; the sites before and
    // after it are handled and a first login still chooses its site. A site the broken entry
    // names stays as it was, since the service still lists it.
    void brokenSiteEntryIsSkipped_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("namesSite14");

        const auto site14 = [](const QString &more) {
            return u"{\"SiteID\":14,\"Name\":\"Nytt\",\"Description\":\"\","
                   u"\"Location\":\"\"%1}"_qs.arg(more);
        };
        QTest::newRow("text") << u"\"site 14\""_qs << false;
        QTest::newRow("array") << u"[14]"_qs << false;
        QTest::newRow("null") << u"null"_qs << false;
        QTest::newRow("id not a number")
            << QString::fromUtf8(R"({"SiteID":"x","Name":"Nytt"})") << false;
        QTest::newRow("null count")
            << site14(QString::fromUtf8(R"(,"Status":{"DivergentCount":{"Alarm":null}})")) << true;
        QTest::newRow("empty count")
            << site14(QString::fromUtf8(R"(,"Status":{"DivergentCount":{"Fault":""}})")) << true;
        QTest::newRow("address list a text")
            << site14(QString::fromUtf8(R"(,"AddressList":"7")")) << true;
    }
    void brokenSiteEntryIsSkipped()
    {
        QFETCH(QString, entry);
        QFETCH(bool, namesSite14);
        Site *known = FindOrAddSite(*h, 14);
        known->Visible = 1;
        known->Name = u"Lagret"_qs;
        known->AlarmCount = 3;
        known->AddressList.add(u"7"_qs);

        // Through the completion path, which catches what a handling throws.
        h->HttpComplete(u"url"_qs, 200, QByteArray(),
                        QString::fromUtf8(R"([{"SiteID":12,"Name":"Kontoret","Description":"",
                                       "Location":"","AddressList":["1"]},)") +
                            entry +
                            QString::fromUtf8(R"(,{"SiteID":16,"Name":"Verkstan","Description":"",
                                         "Location":"","AddressList":["2"]}])"),
                        CMD_GET_ALL_SITES, 0);
        QVERIFY(FindSite(*h, 12));
        QVERIFY(FindSite(*h, 16));
        // The first site of the list is chosen: the known one, when the service still lists it.
        QCOMPARE(h->selection().siteId(), namesSite14 ? 14 : 12);
        QCOMPARE(h->selection().shownSiteName(), namesSite14 ? u"Lagret"_qs : u"Kontoret"_qs);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Parse CMD_GET_ALL_SITES error: "_qs).size(),
                 1);
        QCOMPARE(TestSupport::logMessages().last(), u"All sites done"_qs);
        const Site *site14 = FindSite(*h, 14);
        QCOMPARE(site14 != nullptr, namesSite14);
        if (site14) {
            QCOMPARE(site14->Name, u"Lagret"_qs);
            QCOMPARE(site14->AlarmCount, 3);
            QCOMPARE(site14->AddressList.items(), QStringList{u"7"_qs});
        }
    }

    // The selected site left the user's sites: the first site is chosen as after a first
    // login and the lists rebuilt. With no site left the label shows no name, and the next
    // list with sites chooses its first one.
    void selectedSiteThatLeavesTheListIsReplaced_data()
    {
        QTest::addColumn<QString>("sites");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("queued");

        QTest::newRow("another site left")
            << QString::fromUtf8(R"([{"SiteID":16,"Name":"Verkstan","Description":"",
                                      "Location":"","AddressList":["2"]},
                                     {"SiteID":12,"Name":"Kontoret","Description":"",
                                      "Location":"","AddressList":["1"]}])")
            << 12 << u"Kontoret"_qs
            << QStringList{u"site/12/address"_qs, u"site/12/logs?n=50&o=0"_qs};
        QTest::newRow("no site left") << u"[]"_qs << 0 << u" "_qs << QStringList{};
    }
    void selectedSiteThatLeavesTheListIsReplaced()
    {
        QFETCH(QString, sites);
        QFETCH(int, selected);
        QFETCH(QString, label);
        QFETCH(QStringList, queued);
        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(R"([{"SiteID":12,"Name":"Kontoret","Description":"",
                                       "Location":"","AddressList":["1"]},
                                      {"SiteID":14,"Name":"Lagret","Description":"",
                                       "Location":"","AddressList":["7"]}])"));
        // The operator chose the second site.
        h->selection().setSiteId(14);
        h->selection().setSiteName(u"Lagret"_qs);
        h->selection().setShownSiteName(u"Lagret"_qs);
        screens.status.calls.clear();
        clearLog();

        answer(CMD_GET_ALL_SITES, sites);
        QCOMPARE(FindSite(*h, 14), nullptr);
        QCOMPARE(h->selection().siteId(), selected);
        QCOMPARE(h->selection().siteName(), selected ? label : QString());
        QCOMPARE(h->selection().shownSiteName(), label);
        QCOMPARE(TestSupport::sentPaths(*h), queued);
        QCOMPARE(screens.status.calls, QStringList{u"listed own"_qs});

        answer(CMD_GET_ALL_SITES,
               QString::fromUtf8(R"([{"SiteID":17,"Name":"Förrådet","Description":"",
                                       "Location":"","AddressList":["3"]}])"));
        QCOMPARE(h->selection().siteId(), 17);
        QCOMPARE(h->selection().shownSiteName(), u"Förrådet"_qs);
    }

    // An answer about addresses tells the screens the site it was for and the addresses it
    // brought, also for a site removed while its request waited (its addresses still count).
    void addressesAnswerTellsItsSiteAndAddresses_data()
    {
        QTest::addColumn<int>("siteId");
        QTest::newRow("a known site") << 14;
        QTest::newRow("a removed site") << 99;
    }
    void addressesAnswerTellsItsSiteAndAddresses()
    {
        QFETCH(int, siteId);
        FindOrAddSite(*h, 12);
        FindOrAddSite(*h, 14);
        h->selection().setSiteId(12);
        answer(CMD_GET_SITE_ADDRESSES,
               u"["_qs + address(u"7"_qs, u"Hall"_qs, u"t"_qs) + u","_qs +
                   address(u"8"_qs, u"Gate"_qs, u"t"_qs) + u"]"_qs,
               siteId);
        QCOMPARE(screens.status.calls, QStringList{u"addressesChanged %1 7,8"_qs.arg(siteId)});
        QCOMPARE(FindAddress(*h, u"Hall"_qs, 0)->Id, u"7"_qs);
    }

    void siteAnswer()
    {
        Site *site = FindOrAddSite(*h, 12);
        site->AddressList.add(u"old"_qs);
        h->addressEdits().awaitRemoval(12);
        answer(CMD_GET_SITE,
               QString::fromUtf8(R"({"Name":"Skolan","Description":"D","Location":"Älvsjö",
                                  "AddressList":["2","10"],"SiteType":"3","InfoText":"i"})"),
               12);
        QCOMPARE(site->AddressList.items(), (QStringList{u"10"_qs, u"2"_qs}));
        QCOMPARE(site->SiteType, 3);
        QCOMPARE(site->Location, u"Älvsjö"_qs);
        const QStringList refreshed{u"removalWaitEnded 12 refreshed"_qs};
        QCOMPARE(screens.removal.calls, refreshed);
        QCOMPARE(h->addressEdits().removalAwaitingSite(), 0);
        // Not waiting any more: the next answer does not list again. An answer for a site that
        // is gone is ignored.
        answer(CMD_GET_SITE,
               QString::fromUtf8(R"({"Name":"S","Description":"","Location":"","AddressList":[]})"),
               12);
        QCOMPARE(screens.removal.calls, refreshed);
        answer(CMD_GET_SITE,
               QString::fromUtf8(R"({"Name":"S","Description":"","Location":"","AddressList":[]})"),
               13);
        QCOMPARE(h->sites().size(), 1);
    }

    void commandsAndRenames()
    {
        ControlAddress(*h, 12, u"ext 1/2?#"_qs, u"open_door"_qs);
        ConfigAddress(*h, 12, u"A-7_x.y~"_qs, u"name=Ny+hall"_qs);
        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"site/12/address/ext%201%2F2%3F%23/control/open_door"_qs,
                              u"site/12/address/A-7_x.y~/config"_qs}));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"CONTROL ADDRESS: "_qs),
                 QStringList{u"CONTROL ADDRESS: 12. Address: ext 1/2?#. Cmd: open_door"_qs});

        // A successful rename polls at the next tick; a refused one does not.
        h->session().setLoggedIn(true);
        h->polls().pollSitesIn(7);
        answer(CMD_CONFIG_ADDRESS, QString::fromUtf8(R"({"Status":"error"})"));
        QCOMPARE(h->polls().sitePollCountdown(), 7);
        answer(CMD_CONFIG_ADDRESS, QString::fromUtf8(R"({"Status":"ok"})"));
        QCOMPARE(h->polls().sitePollCountdown(), 0);
        FindOrAddSite(*h, 5)->Visible = 1;
        clearLog();
        h->PollTick();
        QCOMPARE(TestSupport::sentPaths(*h), (QStringList{u"site/5"_qs, u"site/5/address"_qs}));
    }

    void brokenBodiesChangeNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("body");
        for (int command : {CMD_GET_ALL_SITES, CMD_GET_ALL_CUSTOMER_SITES, CMD_GET_SITE,
                            CMD_GET_SITE_ADDRESSES, CMD_GET_SITE_LOGS, CMD_CONFIG_ADDRESS}) {
            QTest::addRow("%d garbage", command) << command << u"<html>Bad gateway</html>"_qs;
            QTest::addRow("%d truncated", command)
                << command << u"[{\"SiteID\":12,\"Name\":\"Kontoret\",\"Descr"_qs;
        }
        // An object where a list belongs must not mark and remove every site.
        for (int command : {CMD_GET_ALL_SITES, CMD_GET_ALL_CUSTOMER_SITES, CMD_GET_SITE_ADDRESSES})
            QTest::addRow("%d object for array", command)
                << command << QString::fromUtf8(R"({"SiteID":12,"Name":"x"})");
        QTest::newRow("site without its address list")
            << int(CMD_GET_SITE)
            << QString::fromUtf8(R"({"Name":"x","Description":"","Location":""})");
        QTest::newRow("log answer of another shape") << int(CMD_GET_SITE_LOGS) << u"[]"_qs;
    }
    void brokenBodiesChangeNothing()
    {
        QFETCH(int, command);
        QFETCH(QString, body);
        Site *site = FindOrAddSite(*h, 12);
        site->Visible = 1;
        site->Name = u"Kontoret"_qs;
        site->AddressList.add(u"7"_qs);
        site->LogList.append(u"line"_qs);
        h->selection().setSiteId(12);
        h->selection().setSiteName(site->Name);
        h->polls().pollSitesIn(7);
        h->logPaging().setCurrentOffset(50);
        answer(CMD_GET_SITE_ADDRESSES,
               u"["_qs +
                   address(u"7"_qs, u"Hall"_qs, u"t"_qs,
                           QString::fromUtf8(R"(,"StatusList":[{"Status_str":"a:b"}])")) +
                   u"]"_qs,
               12);
        h->polls().pollSitesIn(7);
        screens.status.calls.clear();
        clearLog();

        h->HttpComplete(u"url"_qs, 200, QByteArray(), body, command, 12);

        QCOMPARE(h->sites().size(), 1);
        QCOMPARE(site->Name, u"Kontoret"_qs);
        QCOMPARE(site->AddressList.items(), QStringList{u"7"_qs});
        QCOMPARE(site->LogList, QStringList{u"line"_qs});
        QCOMPARE(h->addresses().size(), 1);
        QCOMPARE(FindAddress(*h, u"7"_qs, 12)->StatusList, QStringList{u"a:b"_qs});
        QCOMPARE(h->polls().sitePollCountdown(), 7);
        QCOMPARE(h->logPaging().currentOffset(), 50);
        QVERIFY(screens.status.calls.isEmpty());
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).size(), 1);
    }
};

// Runs without a GUI application, which is enough because the screens are fakes. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"
