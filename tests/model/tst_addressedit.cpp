// Adding and removing addresses: the import and removal bodies character for character, the
// choice of one line per address, and what the two answers fetch again and show on the import
// and removal screens; a removal from a customer's site ends the removal list's wait when the
// customer's sites arrive.

#include "api/addressedit.h"
#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "fakeviews.h"
#include "model/site.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// The data table keeps a Request as an int, which is the type of its column. requests() tests for
// Add and treats a different value as a removal.
enum Request { Add, Delete };

// Lines as the tests write them: fields joined by ";".
QList<ImportFields> fieldsOf(const QStringList &lines)
{
    QList<ImportFields> fields;
    // An empty line has to become a record with no fields: splitting an empty text would give one
    // empty field instead. "A.1;Four;SIP;Zelk" gives four fields.
    for (const QString &line : lines)
        fields.append(line.isEmpty() ? ImportFields() : line.split(u';'));
    return fields;
}

// One address object as the service reads it.
QString object(const QString &address, const QString &name, const QString &signalType)
{
    // The text is joined by hand because the tests compare it character for character, down to the
    // space before the closing brace. The arguments go in as they are, so a caller passes a name
    // already escaped. System and system name are fixed, so it fits just those lines that carry
    // SIP and Zelk.
    return u"{\"Address\":\""_qs + address + u"\",\"Name\":\""_qs + name +
           u"\",\"System\":\"SIP\",\"SystemName\":\"Zelk\",\"SignalType\":\""_qs + signalType +
           u"\" }"_qs;
}

} // namespace

class TestAddressEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;
    FakeScreens screens;

    void answer(int command, const QString &body)
    {
        const bool get = command == CMD_GET_ALL_CUSTOMER_SITES;
        h->HttpComplete(u"url"_qs, 200, get ? body.toLatin1() : QByteArray(),
                        get ? QString() : body, command, 0);
    }
    void addSite(int id, int visible)
    {
        auto site = std::make_unique<Site>(id);
        site->Name = u"Site "_qs + QString::number(id);
        site->Visible = visible;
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

    void requests_data()
    {
        QTest::addColumn<int>("request");       // a Request
        QTest::addColumn<QStringList>("lines"); // import lines or removal ids
        QTest::addColumn<QString>("newSiteName");
        QTest::addColumn<QString>("post"); // path and body before the value encoding
        QTest::addColumn<QString>("logLine");

        const QString unit = u"P.SIP.7;Central;SIP;Zelk;unit"_qs;
        const QString zone = u"P.SIP.7.ZONE.2;Zon 2;SIP;Zelk;area"_qs;
        QTest::newRow("two lines")
            << int(Add) << QStringList{unit, zone} << QString()
            << u"site/12/addaddress address_list=["_qs +
                   object(u"P.SIP.7"_qs, u"Central"_qs, u"unit"_qs) + u", "_qs +
                   object(u"P.SIP.7.ZONE.2"_qs, u"Zon 2"_qs, u"area"_qs) + u"]"_qs
            << u"SEND ADDRESS_LIST: 12. adrList->Count: 2"_qs;
        QTest::newRow("to a new site")
            << int(Add) << QStringList{unit} << u"Kök & Bar"_qs
            << u"site/12/addaddress address_list=["_qs +
                   object(u"P.SIP.7"_qs, u"Central"_qs, u"unit"_qs) + u"]&newSiteName=Kök & Bar"_qs
            << u"SEND ADDRESS_LIST: 12. adrList->Count: 1"_qs;
        QTest::newRow("nothing chosen")
            << int(Add) << QStringList() << QString() << u"site/12/addaddress address_list=[]"_qs
            << u"SEND ADDRESS_LIST: 12. adrList->Count: 0"_qs;
        QTest::newRow("nothing chosen, new site")
            << int(Add) << QStringList() << u"Nya"_qs
            << u"site/12/addaddress address_list=[]&newSiteName=Nya"_qs
            << u"SEND ADDRESS_LIST: 12. adrList->Count: 0"_qs;
        QTest::newRow("short and empty lines left out, a sixth field not sent")
            << int(Add) << QStringList{u"A.1;Four;SIP;Zelk"_qs, QString(), unit + u";extra"_qs}
            << QString()
            << u"site/12/addaddress address_list=["_qs +
                   object(u"P.SIP.7"_qs, u"Central"_qs, u"unit"_qs) + u"]"_qs
            << u"SEND ADDRESS_LIST: 12. adrList->Count: 3"_qs;
        QTest::newRow("quote, backslash and tab escaped")
            << int(Add) << QStringList{u"P.SIP.7.1;Dörr \"A\"\\1\t;SIP;Zelk;input"_qs} << QString()
            << u"site/12/addaddress address_list=["_qs +
                   object(u"P.SIP.7.1"_qs, u"Dörr \\\"A\\\"\\\\1\\t"_qs, u"input"_qs) + u"]"_qs
            << u"SEND ADDRESS_LIST: 12. adrList->Count: 1"_qs;
        QTest::newRow("removal, empty ids left out")
            << int(Delete) << QStringList{u"120101"_qs, QString(), u"7"_qs} << QString()
            << u"site/12/deladdress address_list=[\"120101\", \"7\"]"_qs
            << u"SEND DELETE_LIST: 12. adrList->Count: 3"_qs;
        QTest::newRow("removal of nothing")
            << int(Delete) << QStringList() << QString() << u"site/12/deladdress address_list=[]"_qs
            << u"SEND DELETE_LIST: 12. adrList->Count: 0"_qs;
        QTest::newRow("removal, an id with a quote")
            << int(Delete) << QStringList{u"a\"b"_qs} << QString()
            << u"site/12/deladdress address_list=[\"a\\\"b\"]"_qs
            << u"SEND DELETE_LIST: 12. adrList->Count: 1"_qs;
    }
    void requests()
    {
        QFETCH(int, request);
        QFETCH(QStringList, lines);
        QFETCH(QString, newSiteName);
        QFETCH(QString, post);
        QFETCH(QString, logLine);

        if (request == Add)
            SendAddressList(*h, 12, fieldsOf(lines), newSiteName);
        else
            SendDeleteList(*h, 12, lines);
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{post});
        QVERIFY(TestSupport::logMessages().contains(logLine));
    }

    // Each chosen address sends the first line of that address; one no line has is skipped.
    void oneLinePerAddress()
    {
        const QList<ImportFields> lines =
            fieldsOf({u"A;First;SIP;Zelk;input"_qs, u"A;Second;SIP;Zelk;input"_qs,
                      u"B;Other;FLW;Zelk;input"_qs});
        const QList<ImportFields> chosen =
            LinesForAddresses(lines, {u"A"_qs, u"nosuch"_qs, u"B"_qs, u"A"_qs});
        QCOMPARE(chosen, (QList<ImportFields>{lines.at(0), lines.at(2), lines.at(0)}));
        QCOMPARE(LinesForAddresses(lines, {}), QList<ImportFields>());
    }

    // The site changed is fetched again (alone when it is the user's own) and the screens are
    // told the counts; whether a screen shows them is its own affair.
    void answers_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("visible"); // of site 12; -1: the client has no such site
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("paths"); // fetched again
        QTest::addColumn<QStringList>("told");

        const QString ok =
            u"{\"Status\":\"ok\",\"SuccessCount\":3,\"FailCount\":\"1\",\"ID\":12}"_qs;
        // Complete but refused: only the "Status" keeps the counts from being taken.
        const QString refused =
            u"{\"Status\":\"error\",\"SuccessCount\":0,\"FailCount\":0,\"ID\":12}"_qs;
        const QStringList own{u"site/12"_qs, u"site"_qs};
        const QStringList customer{u"customersites"_qs};
        const QStringList imported{u"3/1"_qs};
        const QStringList removed{u"removalAnswered 12 3/1"_qs};

        QTest::newRow("import, own site") << int(CMD_ADD_ADDRESS) << 1 << ok << own << imported;
        QTest::newRow("import, customer's site")
            << int(CMD_ADD_ADDRESS) << 0 << ok << customer << imported;
        QTest::newRow("import into a site the client does not know yet")
            << int(CMD_ADD_ADDRESS) << -1 << ok << customer << imported;
        QTest::newRow("import refused")
            << int(CMD_ADD_ADDRESS) << 1 << refused << QStringList() << QStringList();
        QTest::newRow("removal, own site") << int(CMD_DEL_ADDRESS) << 1 << ok << own << removed;
        QTest::newRow("removal, customer's site")
            << int(CMD_DEL_ADDRESS) << 0 << ok << customer << removed;
        QTest::newRow("removal refused")
            << int(CMD_DEL_ADDRESS) << 1 << refused << QStringList() << QStringList();
    }
    void answers()
    {
        QFETCH(int, command);
        QFETCH(int, visible);
        QFETCH(QString, body);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, told);

        if (visible >= 0)
            addSite(12, visible);
        h->polls().pollSitesIn(5);
        answer(command, body);

        QVERIFY(TestSupport::logMessages().contains(command == CMD_ADD_ADDRESS
                                                        ? u"CMD_ADD_ADDRESS RESPONSE OK"_qs
                                                        : u"CMD_DEL_ADDRESS RESPONSE OK"_qs));
        QCOMPARE(TestSupport::sentPaths(*h), paths);
        // Only a fetch of the own site starts the next poll at once.
        QCOMPARE(h->polls().sitePollCountdown(), paths.size() == 2 ? 0 : 5);
        QCOMPARE(command == CMD_ADD_ADDRESS ? screens.import.results : screens.removal.calls, told);
        QCOMPARE(command == CMD_ADD_ADDRESS ? screens.removal.calls : screens.import.results,
                 QStringList());
    }

    // A removal from a customer's site is followed by the customer's sites, not the site alone:
    // that answer, once it names the site, ends the list's wait and lists it again.
    void removalListAfterCustomerSites()
    {
        addSite(30, 0);
        h->addressEdits().awaitRemoval(30); // as the screen does when it sends the removal
        answer(CMD_DEL_ADDRESS,
               u"{\"Status\":\"ok\",\"SuccessCount\":2,\"FailCount\":0,\"ID\":30}"_qs);
        QCOMPARE(TestSupport::sentPaths(*h), QStringList{u"customersites"_qs});
        const QStringList answered{u"removalAnswered 30 2/0"_qs};
        QCOMPARE(screens.removal.calls, answered);
        QCOMPARE(h->addressEdits().removalAwaitingSite(), 30);

        // An answer that does not name the site leaves the wait.
        answer(CMD_GET_ALL_CUSTOMER_SITES, u"[{\"SiteID\":31,\"Name\":\"Other\"}]"_qs);
        QCOMPARE(h->addressEdits().removalAwaitingSite(), 30);
        QCOMPARE(screens.removal.calls, answered);

        const QString named =
            u"[{\"SiteID\":31,\"Name\":\"Other\"},{\"SiteID\":30,\"Name\":\"Site 30\","
            "\"AddressList\":[\"1\"]}]"_qs;
        answer(CMD_GET_ALL_CUSTOMER_SITES, named);
        const QStringList refreshed = answered + QStringList{u"removalWaitEnded 30 refreshed"_qs};
        QCOMPARE(h->addressEdits().removalAwaitingSite(), 0);
        QCOMPARE(screens.removal.calls, refreshed);
        QCOMPARE(FindSite(*h, 30)->AddressList.items(), QStringList{u"1"_qs});

        // Once the wait is over, further site lists do not rebuild it.
        answer(CMD_GET_ALL_CUSTOMER_SITES, named);
        QCOMPARE(screens.removal.calls, refreshed);
    }
};

QTEST_GUILESS_MAIN(TestAddressEdit)
#include "tst_addressedit.moc"
