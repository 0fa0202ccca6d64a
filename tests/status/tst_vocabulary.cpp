// What status strings and readings mean: texts, codes, area states, counts, normality, alerts.

#include "api/handler.h"
#include "lang/language.h"
#include "status/pictures.h"
#include "status/vocabulary.h"
#include "statusfixture.h"

#include <QtTest>

using namespace StatusFixture;

// Checks what the status functions make of status strings and readings, from a single string up to
// a whole site's counts. The table-driven tests come in pairs: a slot ending in _data fills rows,
// and the slot with the same name without that ending runs once per row, fetching values by column
// name. Tests that need records put them into a handler that is built anew for each run, so ids
// such as "a1" can be reused freely. Expected texts are partly literal and partly looked up with
// OrvaneTranslateText, so both depend on the language table in use.
class TestVocabulary : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;

private slots:
    // Qt Test calls this before every test function and again before every data row.
    void init() { h = makeHandler(); }
    void cleanup()
    {
        // The handler is destroyed while the clock source is still in place; only then is the
        // source replaced by an empty one, so it does not carry over into the next test.
        h.reset();
        Clock::setSource({});
    }

    void parseStatus_data()
    {
        // Column names and types must match the QFETCH and QTEST uses below. A bare literal is
        // stored as a QString, which is why the message column needs explicit QByteArray values.
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("acknowledged alarm")
            << "ackalarm:ackalarm" << 226 << QByteArray("Alarm acknowledged")
            << "Alarm acknowledged";
        QTest::newRow("armed area has no event")
            << "area:enabled" << 0 << QByteArray() << "Zone armed";
        // Message and text differ here: the message is the general text of "alarm:alarm", while
        // the text stays specific to the fire alarm.
        QTest::newRow("any alarm carries the alarm text")
            << "alarm:fire" << 200 << OrvaneTranslateText(u"alarm:alarm"_qs).toLatin1()
            << "Fire alarm";
        QTest::newRow("disablement") << "disabled:disabled" << 206 << QByteArray("Disabled")
                                     << OrvaneTranslateText(u"disabled:disabled"_qs);
        // A code other than 0 does not imply a message: this one has code 200 and an empty
        // message.
        QTest::newRow("event without message")
            << "event_wrong_code" << 200 << QByteArray() << "Wrong code";
        QTest::newRow("event with its own text")
            << "event_info" << 219 << QByteArray("Information") << "Information";
        QTest::newRow("door access")
            << "event_door_access" << 220 << OrvaneTranslateText(u"event_door_access"_qs).toLatin1()
            << OrvaneTranslateText(u"event_door_access"_qs);
        // With no match the code is 0, the message is empty and the text is the input unchanged.
        QTest::newRow("matching counts letter case")
            << "Alarm:fire" << 0 << QByteArray() << "Alarm:fire";
        QTest::newRow("status without an event")
            << "output:high1" << 0 << QByteArray() << "Output 1 activated";
        QTest::newRow("status missing from the language table")
            << "door:ajar" << 0 << QByteArray() << "door:ajar";
    }
    void parseStatus()
    {
        QFETCH(QString, status);
        const StatusObject o = ParseStatus(status);
        QTEST(o.Code, "code");
        QTEST(o.Message, "message");
        QTEST(o.Text, "text");
    }

    // The address-level rules, one table: status text, area state, normal, alert.
    void addressStatus_data()
    {
        QTest::addColumn<QString>("signalType");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("areaState");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<bool>("alert");
        QTest::newRow("no statuses") << "detector" << QStringList() << "Normal"
                                     << "" << true << false;
        QTest::newRow("two statuses joined")
            << "detector" << QStringList{"alarm:fire", "fault:battery"}
            << "Fire alarm, Fault battery"
            << "" << false << true;
        // A first text of one character gets no separator before the next one.
        QTest::newRow("one-character first text")
            << "detector" << QStringList{"x", "fault:battery"} << "xFault battery"
            << "" << false << true;
        QTest::newRow("armed area") << "area" << QStringList{"area:enabled"} << "Zone armed"
                                    << "area:enabled" << true << false;
        // Normal and alert are separate answers, not opposites; both are true here.
        QTest::newRow("armed home is normal but an alert")
            << "area" << QStringList{"area:enabled_home"} << "Zone armed - home"
            << "area:enabled_home" << true << true;
        QTest::newRow("disarmed area") << "area" << QStringList{"area:disabled"} << "Zone disarmed"
                                       << "area:disabled" << false << true;
        // The alarm is skipped when the area state is sought, and "area:disabled" wins over the
        // later "area:enabled". The address still counts as normal, although "area:disabled" alone
        // does not.
        QTest::newRow("area state is the first of its kind")
            << "area" << QStringList{"alarm:burglary", "area:disabled", "area:enabled"}
            << "Burglary alarm, Zone disarmed, Zone armed"
            << "area:disabled" << true << true;
        // The text lookup does not match this spelling, so the raw string is shown, while the
        // normality check accepts it.
        QTest::newRow("normal found in any letter case")
            << "detector" << QStringList{"status:NORMAL"} << "status:NORMAL"
            << "" << true << true;
    }
    void addressStatus()
    {
        QFETCH(QString, signalType);
        QFETCH(QStringList, statuses);
        QFETCH(QString, text);
        Address &a = addAddress(*h, 1, u"a1"_qs, u"A"_qs, signalType, statuses);
        QCOMPARE(ParseStatusList(a), text);
        QTEST(GetAreaState(a), "areaState");
        QTEST(IsAddressNormal(a), "normal");
        // The alert check takes the joined text as well as the address, so it is given the same
        // text that was compared above.
        QTEST(IsStatusAlert(a, ParseStatusList(a)), "alert");
    }

    void siteCounts_data()
    {
        QTest::addColumn<QList<QStringList>>("addresses");
        QTest::addColumn<QStringList>("counts");
        // Counts are pattern hits, not addresses: "disabled:disabled" adds the one isolation, and
        // "prealarm:fire" alone adds two alarms.
        QTest::newRow("prealarm and disabled")
            << QList<QStringList>{{"prealarm:fire", "disabled:disabled"}}
            << QStringList{"2", "0", "1"};
        // Three addresses give five alarms and three faults. "fault:battery" accounts for one
        // fault, so "ackfault:ackfault" adds two.
        QTest::newRow("acknowledged kinds count once per pattern")
            << QList<QStringList>{{"ackalarm:ackalarm"},
                                  {"ackprealarm:ackprealarm"},
                                  {"ackfault:ackfault", "fault:battery"}}
            << QStringList{"5", "3", "0"};
        QTest::newRow("patterns ignore case")
            << QList<QStringList>{{"ALARM:fire"}, {"area:disabled"}, {}}
            << QStringList{"1", "0", "1"};
        QTest::newRow("quiet site")
            << QList<QStringList>{{}, {"area:enabled"}} << QStringList{"0", "0", "0"};
    }
    void siteCounts()
    {
        QFETCH(QList<QStringList>, addresses);
        addSite(*h, 5, u"Site"_qs);
        // Ids and names are all distinct because a list entry can also find a record by its name.
        for (int i = 0; i < addresses.size(); ++i)
            addAddress(*h, 5, u"a"_qs + QString::number(i), u"n"_qs + QString::number(i),
                       u"detector"_qs, addresses.at(i));
        // A listed id without a record counts nothing; another site's address neither.
        FindSite(*h, 5)->AddressList.add(u"missing"_qs);
        addAddress(*h, 6, u"other"_qs, u"other"_qs, u"detector"_qs, {u"alarm:fire"_qs});
        const SiteCounts c = SiteStatusCounts(*h, 5);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QTEST((QStringList{c.Alarms, c.Faults, c.Isolations}), "counts");

        // An unknown site yields "0" texts, not empty strings.
        const SiteCounts none = SiteStatusCounts(*h, 999);
        QCOMPARE((QStringList{none.Alarms, none.Faults, none.Isolations}),
                 (QStringList{"0", "0", "0"}));
    }

    // Counted again after each change, a site's counts follow its addresses: statuses changed
    // in place, a record added for an id listed before it came, a rename that moves which
    // record an entry finds, and a new list.
    void siteCountsFollowChanges()
    {
        addSite(*h, 5, u"Site"_qs);
        const auto counts = [this] {
            const SiteCounts c = SiteStatusCounts(*h, 5);
            return QStringList{c.Alarms, c.Faults, c.Isolations};
        };
        // This reference is used again after a second record is added, so records must keep their
        // place in memory as the collection grows.
        Address &first = addAddress(*h, 5, u"a1"_qs, u"One"_qs, u"detector"_qs, {u"alarm:fire"_qs});
        FindSite(*h, 5)->AddressList.add(u"a2"_qs);
        QCOMPARE(counts(), (QStringList{"1", "0", "0"}));

        first.StatusList = {u"fault:battery"_qs};
        QCOMPARE(counts(), (QStringList{"0", "1", "0"}));

        // The site already lists "a2", so the new record counts without touching the list again.
        Address *second = FindOrAddAddress(*h, u"a2"_qs);
        second->StatusList = {u"disabled:disabled"_qs};
        QCOMPARE(counts(), (QStringList{"0", "1", "1"}));

        // An earlier record named "a2" is found before the record with that id.
        h->addresses().setName(first, u"a2"_qs);
        // Entry "a1" finds the first record by id and "a2" finds it by name, so its fault counts
        // twice and the second record's disablement drops out.
        QCOMPARE(counts(), (QStringList{"0", "2", "0"}));
        h->addresses().setName(first, u"One"_qs);
        QCOMPARE(counts(), (QStringList{"0", "1", "1"}));

        Site *site = FindSite(*h, 5);
        site->AddressList.clear();
        site->AddressList.add(u"a2"_qs);
        // The first record still exists with its fault, but it is no longer listed and so adds
        // nothing.
        QCOMPARE(counts(), (QStringList{"0", "0", "1"}));
    }

    void readings()
    {
        // The last reading has the key but no ";", and it adds no line to the result.
        Address &a = addAddress(*h, 1, u"t1"_qs, u"Sensor"_qs, u"detector"_qs, {}, {},
                                {u"extra_temperature;21.5"_qs, u"extra_battery;80"_qs,
                                 u"extra_temperature;\"22;5\""_qs, u"extra_temperature"_qs});
        // Every reading of the key, one per line; a quoted value keeps its ";".
        QCOMPARE(ParseExtraStatus(a, u"extra_temperature"_qs), u"21.5\n22;5"_qs);
        QCOMPARE(ParseExtraStatus(a, u"extra_rssi"_qs), QString());

        QCOMPARE(ParseExtraName(u"extra_battery"_qs), u"Battery"_qs);
        // An unknown key comes back as its own name.
        QCOMPARE(ParseExtraName(u"extra_unknown"_qs), u"extra_unknown"_qs);

        QCOMPARE(ExtraPicture(u"extra_temperature"_qs), 18);
        QCOMPARE(AddressImageName(ExtraPicture(u"extra_door_info"_qs)), u"Door"_qs);
        // The cast is needed because QCOMPARE wants both sides to have the same type.
        QCOMPARE(ExtraPicture(u"extra_unknown"_qs), int(AdrImage::None));

        const QStringList technician{u"extra_rssi"_qs, u"extra_resends"_qs, u"extra_device_info"_qs,
                                     u"extra_full_status"_qs, u"extra_device_name"_qs};
        // The key is passed as the failure message, since the loop would otherwise hide which one
        // failed.
        for (const QString &key : technician)
            QVERIFY2(IsTechnicianReading(key), qPrintable(key));
        QVERIFY(!IsTechnicianReading(u"extra_battery"_qs));
        // The whole key must match; starting with a known key is not enough.
        QVERIFY(!IsTechnicianReading(u"extra_rssix"_qs));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
