// The site and address records and their lookups: the indexes must answer exactly what a walk
// of the lists in order answers, through adds, renames and removals.

#include "api/handler.h"
#include "api/lookup.h"
#include "core/json.h"
#include "core/sortedtextset.h"
#include "model/address.h"
#include "model/site.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// FindAddress as a plain walk of every address in order: the meaning the index must keep.
const Address *walkFind(const Handler &h, const QString &idOrName, qint32 siteId)
{
    const Site *site = nullptr;
    if (siteId != 0) {
        for (const auto &s : h.sites()) {
            if (s->SiteID == QString::number(siteId)) {
                site = s.get();
                break;
            }
        }
        if (!site)
            return nullptr;
    }
    for (const auto &a : h.addresses()) {
        if (a->Id != idOrName && a->Name != idOrName)
            continue;
        if (!site || site->AddressList.items().contains(a->Id))
            return a.get();
    }
    return nullptr;
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;

    Address *addAddress(const QString &id, const QString &name)
    {
        Address *a = FindOrAddAddress(*h, id);
        h->addresses().setName(*a, name);
        return a;
    }

private slots:
    void init() { h = TestSupport::offlineHandler(); }
    void cleanup() { h.reset(); }

    // A site's ids filled from one answer in one sort: the set must come out as adding them one
    // by one makes it, in text order with letter case ignored, of two ids that differ only in
    // case the first one given kept, and nothing left of what the set held before.
    void sortedSetFilledAtOnce_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty") << QStringList() << QStringList();
        QTest::newRow("counting up")
            << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"10"_qs, u"11"_qs, u"20"_qs}
            << QStringList{u"1"_qs, u"10"_qs, u"11"_qs, u"2"_qs, u"20"_qs, u"3"_qs};
        QTest::newRow("case ignored, first kept")
            << QStringList{u"b"_qs, u"A1"_qs, u"B"_qs, u"a1"_qs, u"c"_qs, u"b"_qs}
            << QStringList{u"A1"_qs, u"b"_qs, u"c"_qs};
        QTest::newRow("in order with a repeat") << QStringList{u"a"_qs, u"b"_qs, u"B"_qs, u"c"_qs}
                                                << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
        // The signs between the capitals and the small letters come before every letter.
        QTest::newRow("signs between the cases")
            << QStringList{u"a"_qs, u"_"_qs, u"B"_qs, u"["_qs, u"Z"_qs, u"`x"_qs}
            << QStringList{u"["_qs, u"_"_qs, u"`x"_qs, u"a"_qs, u"B"_qs, u"Z"_qs};
        // Numbers counting up come in a few ascending runs, one for each number of digits; here
        // three blocks of them, the later ones the same ids in other letter cases.
        QStringList counting;
        for (const QString &prefix : {u"door"_qs, u"DOOR"_qs, u"Door"_qs}) {
            for (int i = 1; i <= 120; ++i)
                counting << prefix + QString::number(i);
        }
        SortedTextSet countedOneByOne;
        for (const QString &text : std::as_const(counting))
            countedOneByOne.add(text);
        QCOMPARE(countedOneByOne.count(), 120);
        QCOMPARE(countedOneByOne.at(0), u"door1"_qs);
        QTest::newRow("blocks counting up, as one by one") << counting << countedOneByOne.items();
        // Long enough that a sort which does not keep equal texts in order shows it; texts of
        // ASCII alone and texts with other letters.
        for (const QString &word : {u"Door_"_qs, u"Dörr "_qs}) {
            QStringList many;
            for (int i = 0; i < 200; ++i) {
                many << word + QString::number(199 - i) << word.toLower() + QString::number(i)
                     << word.toUpper() + QString::number(i);
            }
            SortedTextSet oneByOne;
            for (const QString &text : std::as_const(many))
                oneByOne.add(text);
            QTest::addRow("many, as one by one: %s", qPrintable(word)) << many << oneByOne.items();
        }
    }
    void sortedSetFilledAtOnce()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        SortedTextSet set;
        set.add(u"before"_qs);
        set.assign(texts);
        QCOMPARE(set.items(), expected);
        for (const QString &text : std::as_const(expected))
            QVERIFY(set.contains(text.toUpper()));
    }

    void findOrAddSiteKeepsOneRecordPerId()
    {
        Site *first = FindOrAddSite(*h, 7);
        QCOMPARE(FindOrAddSite(*h, 7), first);
        QCOMPARE(h->sites().size(), 1);
        QCOMPARE(first->SiteID, u"7"_qs);
        QCOMPARE(FindSite(*h, 7), first);
        QCOMPARE(FindSite(*h, 70), nullptr);
        QCOMPARE(FindOrAddAddress(*h, u"A"_qs), FindOrAddAddress(*h, u"A"_qs));
        QCOMPARE(FindOrAddAddress(*h, u"a"_qs)->Id, u"a"_qs); // ids are exact
        QCOMPARE(h->addresses().size(), 2);
    }

    void findAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("siteId");
        QTest::addColumn<QString>("found"); // the address id, empty for none

        QTest::newRow("name, first of two") << u"Entrance"_qs << 0 << u"10"_qs;
        QTest::newRow("name, first in the site") << u"Entrance"_qs << 12 << u"11"_qs;
        QTest::newRow("id before a later name") << u"10"_qs << 0 << u"10"_qs;
        QTest::newRow("id and name, neither in the site") << u"10"_qs << 12 << QString();
        QTest::newRow("name before a later id") << u"Hall"_qs << 0 << u"13"_qs;
        QTest::newRow("later id in the site") << u"Hall"_qs << 12 << u"Hall"_qs;
        QTest::newRow("no such site") << u"Entrance"_qs << 99 << QString();
        QTest::newRow("listed only with other case") << u"X14"_qs << 12 << QString();
        QTest::newRow("unknown") << u"Garage"_qs << 0 << QString();
    }
    void findAddress()
    {
        QFETCH(QString, text);
        QFETCH(int, siteId);
        QFETCH(QString, found);
        addAddress(u"10"_qs, u"Entrance"_qs);
        addAddress(u"11"_qs, u"Entrance"_qs);
        addAddress(u"12"_qs, u"10"_qs);
        addAddress(u"13"_qs, u"Hall"_qs);
        addAddress(u"Hall"_qs, u"Hall 2"_qs);
        addAddress(u"14"_qs, u"Kitchen"_qs);
        Site *site = FindOrAddSite(*h, 12);
        site->AddressList.add(u"11"_qs);
        site->AddressList.add(u"Hall"_qs);
        site->AddressList.add(u"x14"_qs);
        FindOrAddAddress(*h, u"X14"_qs); // the site lists "x14": another id

        const Address *a = FindAddress(*h, text, siteId);
        QCOMPARE(a ? a->Id : QString(), found);
        QCOMPARE(a, walkFind(*h, text, siteId));
    }

    // A name that equals another record's id takes part in the lookup of that id only while
    // it exists: the one-lookup shortcut for ids must notice it coming and going.
    void nameEqualToAnIdComesAndGoes()
    {
        Address *first = addAddress(u"1"_qs, u"Door"_qs);
        Address *second = addAddress(u"2"_qs, u"Hall"_qs);
        Site *site = FindOrAddSite(*h, 12);
        site->AddressList.add(u"1"_qs);
        QCOMPARE(FindAddress(*h, u"2"_qs, 0), second);
        QCOMPARE(FindAddress(*h, u"2"_qs, 12), nullptr);

        h->addresses().setName(*first, u"2"_qs);
        QCOMPARE(FindAddress(*h, u"2"_qs, 0), first);
        QCOMPARE(FindAddress(*h, u"2"_qs, 12), first);

        h->addresses().setName(*first, u"Door"_qs);
        QCOMPARE(FindAddress(*h, u"2"_qs, 0), second);
        QCOMPARE(FindAddress(*h, u"2"_qs, 12), nullptr);

        // A new record whose id is an existing name.
        Address *third = addAddress(u"Door"_qs, u"Gate"_qs);
        QCOMPARE(FindAddress(*h, u"Door"_qs, 0), first);
        QCOMPARE(FindAddress(*h, u"Gate"_qs, 0), third);
    }

    void indexesFollowRenamesAndRemovals()
    {
        // Random names from a small pool, so names are shared, ids are reused as names, and
        // renames move addresses between names in every direction.
        QRandomGenerator random(20261216);
        QStringList pool;
        for (int i = 0; i < 12; ++i)
            pool << QString::number(i) << u"Name "_qs + QString::number(i);
        for (int i = 0; i < 12; ++i)
            addAddress(QString::number(i), pool[random.bounded(pool.size())]);
        for (int id : {3, 5, 8}) {
            Site *site = FindOrAddSite(*h, id);
            site->Visible = id == 8 ? 0 : 1;
            for (int i = 0; i < 12; ++i) {
                if (random.bounded(2))
                    site->AddressList.add(QString::number(i));
            }
        }

        const auto checkAll = [this, &pool] {
            for (const QString &text : pool) {
                for (int site : {0, 3, 5, 8, 9}) {
                    if (FindAddress(*h, text, site) != walkFind(*h, text, site))
                        return text + u" in site "_qs + QString::number(site);
                }
            }
            return QString();
        };
        for (int round = 0; round < 200; ++round) {
            Address *a = h->addresses().at(random.bounded(12));
            h->addresses().setName(*a, pool[random.bounded(pool.size())]);
            const QString wrong = checkAll();
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }

        // A rename is found by the new name and no longer by the old one.
        Address *a = addAddress(u"R"_qs, u"Old name"_qs);
        h->addresses().setName(*a, u"New name"_qs);
        QCOMPARE(FindAddress(*h, u"New name"_qs, 0), a);
        QCOMPARE(FindAddress(*h, u"Old name"_qs, 0), nullptr);

        // Removing the marked (visible) sites keeps the others, their order and their lookup.
        FindOrAddSite(*h, 1); // never visible
        MarkOwnSitesForRemoval(*h);
        QCOMPARE(FindSite(*h, 3)->PendingRemoval, 1);
        QCOMPARE(FindSite(*h, 8)->PendingRemoval, 0);
        RemoveMarkedSites(*h);
        QCOMPARE(h->sites().size(), 2);
        QCOMPARE(h->sites().at(0)->SiteID, u"8"_qs);
        QCOMPARE(h->sites().at(1)->SiteID, u"1"_qs);
        QCOMPARE(FindSite(*h, 3), nullptr);
        QCOMPARE(FindSite(*h, 1), h->sites().at(1));
        QCOMPARE(FindAddress(*h, u"0"_qs, 3), nullptr);
        QCOMPARE(h->addresses().size(), 13); // addresses outlive their sites
        const QString wrong = checkAll();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // An answer adds and names a record in one step; the indexes must not tell it from an add
    // followed by a rename, also for records that are new, named again, or still nameless.
    void oneStepAddKeepsTheIndexes()
    {
        QRandomGenerator random(20261217);
        QStringList texts{QString()};
        for (int i = 0; i < 8; ++i)
            texts << QString::number(i) << u"Name "_qs + QString::number(i);
        for (int round = 0; round < 300; ++round) {
            const QString id = QString::number(random.bounded(10));
            const QString name = texts[random.bounded(texts.size())];
            Address *a = nullptr;
            switch (random.bounded(3)) {
            case 0:
                a = h->addresses().findOrAdd(id, name);
                QCOMPARE(a->Name, name);
                break;
            case 1:
                a = FindOrAddAddress(*h, id);
                break;
            default:
                a = addAddress(id, name);
                break;
            }
            QCOMPARE(a->Id, id);
            QCOMPARE(h->addresses().find(id), a);
            for (const QString &text : texts) {
                QVERIFY2(FindAddress(*h, text, 0) == walkFind(*h, text, 0),
                         qPrintable(u"round "_qs + QString::number(round) + u": "_qs + text));
            }
        }
    }

    // The id index holds thousands of ids through its growth and tells apart ids that differ
    // only in letter case, leading zeros, length or characters beyond Latin-1.
    void idIndexFindsExactIds()
    {
        QStringList ids;
        for (int i = 0; i < 5000; ++i)
            ids << QString::number(i);
        ids << QString() << u"A"_qs << u"a"_qs << u"007"_qs << u"Källare 1"_qs << u"门 2"_qs
            << QString(300, u'x');
        for (const QString &id : ids)
            FindOrAddAddress(*h, id);
        QCOMPARE(h->addresses().size(), ids.size());
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const Address *a = h->addresses().find(ids.at(i));
            QVERIFY2(a == h->addresses().at(i), qPrintable(ids.at(i)));
            QCOMPARE(FindOrAddAddress(*h, ids.at(i)), a);
        }
        for (const QString &absent : {u"5000"_qs, u"00"_qs, u"b"_qs, u"källare 1"_qs, u"门"_qs,
                                      QString(299, u'x'), QString(301, u'x')})
            QVERIFY2(!h->addresses().find(absent), qPrintable(absent));
        QCOMPARE(h->addresses().size(), ids.size());
    }

    // What a site's list resolves to is kept with the site; it must answer what FindAddress of
    // each entry answers after any mix of new records, renames, list changes and removals.
    void siteAddressesFollowEveryChange()
    {
        QRandomGenerator random(20261218);
        QStringList texts;
        for (int i = 0; i < 30; ++i)
            texts << QString::number(i) << u"Name "_qs + QString::number(i % 10);
        for (int id : {1, 2, 3}) {
            Site *site = FindOrAddSite(*h, id);
            site->Visible = id == 3 ? 0 : 1;
        }

        const auto check = [this](int round) {
            for (const auto &site : h->sites()) {
                const auto records = SiteAddresses(*h, *site);
                const QStringList &ids = site->AddressList.items();
                if (records.size() != size_t(ids.size()))
                    return u"size in round %1"_qs.arg(round);
                for (qsizetype i = 0; i < ids.size(); ++i) {
                    if (records[size_t(i)] != walkFind(*h, ids.at(i), 0))
                        return u"%1 of site %2 in round %3"_qs.arg(ids.at(i), site->SiteID)
                            .arg(round);
                }
            }
            return QString();
        };
        for (int round = 0; round < 400; ++round) {
            Site *site = h->sites().at(random.bounded(h->sites().size()));
            const QString text = texts[random.bounded(texts.size())];
            switch (random.bounded(7)) {
            case 0: // a new record, or one already there
                addAddress(text, texts[random.bounded(texts.size())]);
                break;
            case 1: // a record without a name yet
                FindOrAddAddress(*h, text);
                break;
            case 2:
                if (!h->addresses().empty())
                    h->addresses().setName(
                        *h->addresses().at(random.bounded(h->addresses().size())), text);
                break;
            case 3:
                site->AddressList.add(text);
                break;
            case 4:
                site->AddressList.remove(text);
                break;
            case 5: // the list given again, as a site answer does
                site->AddressList.clear();
                for (int i = 0; i < 5; ++i)
                    site->AddressList.add(texts[random.bounded(texts.size())]);
                break;
            default: // nothing changes: what is kept must still be right
                break;
            }
            const QString wrong = check(round);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }

        // Sites removed and added again start from their own, empty, list.
        MarkOwnSitesForRemoval(*h);
        RemoveMarkedSites(*h);
        QCOMPARE(h->sites().size(), 1);
        Site *again = FindOrAddSite(*h, 1);
        QVERIFY(SiteAddresses(*h, *again).empty());
        again->AddressList.add(u"1"_qs);
        addAddress(u"1"_qs, u"One"_qs);
        const QString wrong = check(-1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // An entry that found no record finds the one added later; one that found a record keeps
    // it when another record takes its text as a name, until a rename moves the first match.
    void siteAddressesAfterAddsAndRenames()
    {
        Site *site = FindOrAddSite(*h, 4);
        site->AddressList.add(u"7"_qs);
        site->AddressList.add(u"8"_qs);
        QCOMPARE(SiteAddresses(*h, *site)[0], nullptr);
        Address *seven = addAddress(u"7"_qs, u"Door"_qs);
        QCOMPARE(SiteAddresses(*h, *site)[0], seven);
        QCOMPARE(SiteAddresses(*h, *site)[1], nullptr);
        Address *named8 = addAddress(u"x"_qs, u"8"_qs);
        QCOMPARE(SiteAddresses(*h, *site)[1], named8);
        Address *eight = FindOrAddAddress(*h, u"8"_qs);
        QCOMPARE(SiteAddresses(*h, *site)[1], named8); // the earlier record matches first
        h->addresses().setName(*named8, u"Hall"_qs);
        QCOMPARE(SiteAddresses(*h, *site)[1], eight);
        h->addresses().setName(*seven, u"8"_qs); // "7" still finds it by id
        QCOMPARE(SiteAddresses(*h, *site)[0], seven);
        QCOMPARE(SiteAddresses(*h, *site)[1], seven);
        QCOMPARE(FirstSiteArea(*h, *site), nullptr);
        eight->SignalType = u"area"_qs;
        h->addresses().setName(*seven, u"Door"_qs);
        QCOMPARE(FirstSiteArea(*h, *site), eight);
        QCOMPARE(CountSiteAreas(*h, *site), 1);
    }

    void siteAreas()
    {
        Site *site = FindOrAddSite(*h, 4);
        const QList<std::pair<QString, QString>> units{{u"9"_qs, u"area"_qs},
                                                       {u"2"_qs, u"door"_qs},
                                                       {u"10"_qs, u"area"_qs},
                                                       {u"3"_qs, u"Area"_qs}};
        for (const auto &[id, type] : units) {
            FindOrAddAddress(*h, id)->SignalType = type;
            site->AddressList.add(id);
        }
        site->AddressList.add(u"missing"_qs);
        QCOMPARE(CountSiteAreas(*h, *site), 2);
        // AddressList is in text order: "10" before "9".
        QCOMPARE(FirstSiteArea(*h, *site)->Id, u"10"_qs);
        QCOMPARE(FirstSiteArea(*h, *FindOrAddSite(*h, 5)), nullptr);
    }

    void addStatusList_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("array");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("one reset, one new")
            << QStringList{u"fault:battery"_qs, u"alarm:fire"_qs}
            << u"[{\"Status_str\":\"alarm:fire\"},{\"Status_str\":\"door:open\"}]"_qs
            << QStringList{u"alarm:fire"_qs, u"door:open"_qs}
            << QStringList{u"RESET: fault:batteryName: Hall. Address: 7"_qs,
                           u"NEW STATUS: door:open. Name: Hall. Address: 7"_qs};
        QTest::newRow("empty array empties")
            << QStringList{u"a:b"_qs, u"c:d"_qs} << u"[]"_qs << QStringList{}
            << QStringList{u"RESET: a:bName: Hall. Address: 7"_qs,
                           u"RESET: c:dName: Hall. Address: 7"_qs};
        QTest::newRow("elements without the key empty it")
            << QStringList{u"a:b"_qs} << u"[{\"Other\":\"a:b\"},{}]"_qs << QStringList{}
            << QStringList{u"RESET: a:bName: Hall. Address: 7"_qs};
        QTest::newRow("duplicates and case")
            << QStringList{u"area:enabled"_qs}
            << u"[{\"Status_str\":\"Area:enabled\"},{\"Status_str\":\"area:enabled\"},"
               u"{\"Status_str\":\"Area:enabled\"},{\"Status_str\":\"\"}]"_qs
            << QStringList{u"area:enabled"_qs, u"Area:enabled"_qs}
            << QStringList{u"NEW STATUS: Area:enabled. Name: Hall. Address: 7"_qs};
    }
    void addStatusList()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, array);
        QFETCH(QStringList, after);
        QFETCH(QStringList, lines);
        Address *a = addAddress(u"7"_qs, u"Hall"_qs);
        a->StatusList = before;
        TestSupport::isolateDebugLog();
        a->AddStatusList(JsonValue::parse(array));
        QCOMPARE(a->StatusList, after);
        QStringList logged = TestSupport::logMessagesStartingWith(u"RESET: "_qs);
        logged += TestSupport::logMessagesStartingWith(u"NEW STATUS: "_qs);
        QCOMPARE(logged, lines);
    }

    void listParsersReplaceTheirLists()
    {
        Address *a = FindOrAddAddress(*h, u"5"_qs);
        a->CommandList = QStringList{u"old"_qs};
        a->ParseCommandList(JsonValue::parse(
            u"[{\"CommandText\":\"Open\",\"Command\":\"open_door\"},{\"Command\":\"lock_door\"},"
            u"{\"CommandText\":\"Block\"},{\"CommandText\":\"\",\"Command\":\"block_door\"}]"_qs));
        QCOMPARE(a->CommandList, (QStringList{u"open_door"_qs, u"block_door"_qs}));

        a->ParseAvailableStatsList(JsonValue::parse(
            u"[{\"StatInfo\":\"extra_raw_temp\"},{\"Other\":1},{\"StatInfo\":\"extra_raw_rssi\"}]"_qs));
        QCOMPARE(a->AvailableStatsList, (QStringList{u"extra_raw_temp"_qs, u"extra_raw_rssi"_qs}));

        a->ParseExtraInfo(JsonValue::parse(
            u"[{\"ExtraRawKey\":\"extra_temperature\",\"ExtraValue\":21.5},"
            u"{\"ExtraRawKey\":\"extra_battery\"},{\"ExtraRawKey\":\"extra_card_name\","
            u"\"ExtraValue\":\"Åsa Öberg\"}]"_qs));
        QCOMPARE(a->ExtraInfo,
                 (QStringList{u"extra_temperature;21.5"_qs, u"extra_card_name;Åsa Öberg"_qs}));

        a->ParseCommandList(JsonValue::parse(u"[]"_qs));
        QVERIFY(a->CommandList.isEmpty());
    }

    void equalListsStayIndependent()
    {
        // Addresses of one kind get equal lists, which may share their storage: a change to
        // one address's list must never show in another's.
        const JsonValue commands = JsonValue::parse(
            u"[{\"CommandText\":\"A\",\"Command\":\"arm\"},{\"CommandText\":\"D\",\"Command\":\"disarm\"}]"_qs);
        const JsonValue fire = JsonValue::parse(u"[{\"Status_str\":\"alarm:fire\"}]"_qs);
        Address *a = addAddress(u"1"_qs, u"A"_qs);
        Address *b = addAddress(u"2"_qs, u"B"_qs);
        for (Address *address : {a, b}) {
            address->ParseCommandList(commands);
            address->AddStatusList(fire);
        }
        QCOMPARE(b->CommandList, (QStringList{u"arm"_qs, u"disarm"_qs}));
        QCOMPARE(b->StatusList, QStringList{u"alarm:fire"_qs});

        a->AddStatusList(JsonValue::parse(
            u"[{\"Status_str\":\"alarm:fire\"},{\"Status_str\":\"fault:tamper\"}]"_qs));
        a->ParseCommandList(JsonValue::parse(
            u"[{\"CommandText\":\"A\",\"Command\":\"arm\"},{\"CommandText\":\"R\",\"Command\":\"reset\"}]"_qs));
        a->StatusList.append(u"set:directly"_qs);
        QCOMPARE(a->StatusList,
                 (QStringList{u"alarm:fire"_qs, u"fault:tamper"_qs, u"set:directly"_qs}));
        QCOMPARE(a->CommandList, (QStringList{u"arm"_qs, u"reset"_qs}));
        QCOMPARE(b->StatusList, QStringList{u"alarm:fire"_qs});
        QCOMPARE(b->CommandList, (QStringList{u"arm"_qs, u"disarm"_qs}));

        // A third address of the first kind still gets the first kind's lists.
        Address *c = addAddress(u"3"_qs, u"C"_qs);
        c->ParseCommandList(commands);
        c->AddStatusList(fire);
        QCOMPARE(c->CommandList, (QStringList{u"arm"_qs, u"disarm"_qs}));
        QCOMPARE(c->StatusList, QStringList{u"alarm:fire"_qs});
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
