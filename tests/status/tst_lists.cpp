// The four list operations, the day labels, the address filter and the list model's search.

#include "api/commands.h"
#include "api/handler.h"
#include "fakeviews.h"
#include "lang/language.h"
#include "status/daylabel.h"
#include "status/listrowmodel.h"
#include "status/lists.h"
#include "status/vocabulary.h"
#include "statusfixture.h"
#include "testsupport.h"
#include "ui/addressinfomodel.h"
#include "ui/addresslistmodel.h"
#include "ui/loglistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace StatusFixture;

namespace {

// A row in one line: kind, tag, text, then detail and picture when set.
QString describe(const ListRow &r)
{
    // The first three parts are written even when empty, so a blank spacer row reads "I|0|" and a
    // count row of the summary reads "I|2|2 alarms|p:BarRed". Height, offsets and text style are
    // left out; tests that care about them read the row's fields or roles as well.
    QString s = (r.purpose == ListRow::Header ? u"H"_qs : u"I"_qs) + u'|' + QString::number(r.tag) +
                u'|' + r.text;
    // The "d:" and "p:" marks keep the optional parts apart: without them a row with only a detail
    // would read the same as one with only a picture.
    if (!r.detail.isEmpty())
        s += u"|d:"_qs + r.detail;
    if (!r.picture.isEmpty())
        s += u"|p:"_qs + r.picture;
    return s;
}

// The address rows as "name|status|time||address id", headers as "H " + title.
QStringList namedTexts(const AddressListModel &list)
{
    // The fixed empty string before the id is why expected rows show two bars there. An address
    // without a stamp has a single blank as its time, so it reads "A area|Zone disarmed| ||a".
    QStringList rows;
    for (int i = 0; i < list.rowCount(); ++i) {
        const AddressRow &r = list.shownRow(i);
        rows.append(
            r.isHeader()
                ? u"H "_qs + r.name
                : QStringList{r.name, r.statusText, r.timeText, QString(), r.addressId}.join(u'|'));
    }
    return rows;
}

// An information row as "kind|label", then value and picture when set.
QString describe(const AddressInfoRow &r)
{
    // Indexed by the value of the row's kind with no check of the bound, so the names must stand
    // in the order of the enum, and a kind added there needs a name here too.
    static const char *const kinds[] = {"Spacer", "Name", "Status", "LastChange", "Reading"};
    QString s = QLatin1String(kinds[r.kind]) + u'|' + r.label;
    if (!r.value.isEmpty())
        s += u"|d:"_qs + r.value;
    if (!r.picture.isEmpty())
        s += u"|p:"_qs + r.picture;
    return s;
}

// The shown rows of a list, each described in one line.
template<class List> QStringList shown(const List &list)
{
    // Works for a model whose shownRow returns a type that has a describe overload above, which
    // are the summary rows and the address information rows. The address and log lists have more
    // named fields and go through namedTexts instead.
    QStringList rows;
    for (int i = 0; i < list.rowCount(); ++i)
        rows.append(describe(list.shownRow(i)));
    return rows;
}

// The log rows as "event|place|time|user|address id", headers as "H " + day.
QStringList namedTexts(const LogListModel &list)
{
    // A place text can itself hold " | ", so in "Entry|Door 1 | Card:Guest|10:15|Guest|ext 1" the
    // bars with blanks around them belong to the place and the bare ones part the fields. A header
    // keeps its day label in eventText.
    QStringList rows;
    for (int i = 0; i < list.rowCount(); ++i) {
        const LogRow &r = list.shownRow(i);
        rows.append(
            r.isHeader()
                ? u"H "_qs + r.eventText
                : QStringList{r.eventText, r.placeText, r.timeText, r.userText, r.addressId}.join(
                      u'|'));
    }
    return rows;
}

// Rows from short texts: "H:" before a text makes it a header.
QList<ListRow> rowsOf(const QStringList &texts)
{
    // Only purpose and text are set, and the other fields keep their defaults, so two rows made
    // from the same short text are equal when the model compares an old and a new build. "H:Today"
    // becomes a header with the text "Today".
    QList<ListRow> rows;
    for (const QString &t : texts) {
        ListRow r;
        r.purpose = t.startsWith(u"H:"_qs) ? ListRow::Header : ListRow::Item;
        r.text = r.purpose == ListRow::Header ? t.mid(2) : t;
        rows.append(r);
    }
    return rows;
}

// Replaces all rows inside one ListUpdate bracket. The bracket ends when update is destroyed on
// return, and only then does the model compare the new rows with the old and tell its views.
// Calling clear and append outside a bracket would not test that comparison.
void fill(ListRowModel &list, const QStringList &texts)
{
    const ListUpdate update(list);
    list.clear();
    for (const ListRow &r : rowsOf(texts))
        list.append(r);
}

// The reverse of rowsOf, but over the shown rows only, so a test can hold what went in against
// what a search let through.
QStringList shownTexts(const ListRowModel &list)
{
    QStringList texts;
    for (int i = 0; i < list.rowCount(); ++i) {
        const ListRow &r = list.shownRow(i);
        texts.append((r.purpose == ListRow::Header ? u"H:"_qs : QString()) + r.text);
    }
    return texts;
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so no
// row sees the sites, session or models of another. A test fills the handler by hand, has one of
// the Print functions build a model from it, and compares the shown rows as texts. The models are
// not tied to the handler: after a change in the data the test must print again to see it.
class TestLists : public QObject
{
    Q_OBJECT

private:
    // Holds the sites, addresses, session, selection and paging state that the Print functions
    // read. Declared first, so it would also be destroyed last if cleanup did not do it.
    std::unique_ptr<Handler> h;
    // Filled by PrintStatusList, and by fill with plain texts in the tests of inserted rows.
    std::unique_ptr<ListRowModel> list;
    std::unique_ptr<AddressListModel> addresses;
    std::unique_ptr<AddressInfoModel> info;
    std::unique_ptr<LogListModel> log;
    // Watch the models through every rebuild and filter change of a test.
    std::unique_ptr<QAbstractItemModelTester> tester;
    // The testers are declared after all the models. Members are destroyed in reverse order, so a
    // tester never outlives the model it watches.
    std::unique_ptr<QAbstractItemModelTester> addressTester;
    std::unique_ptr<QAbstractItemModelTester> infoTester;
    std::unique_ptr<QAbstractItemModelTester> logTester;

    // Adds site 12 and selects it as well, because PrintStatusList and PrintLogList take no site
    // id and go by the selection. PrintAddressList is given the id, so its tests call addSite
    // directly. The returned site lets a test change its texts, lines or flags afterwards.
    Site &siteWithLog(const QStringList &lines)
    {
        Site &s = addSite(*h, 12, u"Office"_qs);
        s.LogList = lines;
        h->selection().setSiteId(12);
        return s;
    }

private slots:
    void init()
    {
        // Comes first because makeHandler also sets the clock to noon of 2026-12-16 and the
        // language to English, on which nearly all expected texts rest.
        h = makeHandler();
        list = std::make_unique<ListRowModel>();
        list->setLayoutWidth(400);
        // In the QtTest mode a model that breaks the rules of QAbstractItemModel, for example by
        // announcing wrong row numbers, fails the running test even when its final rows are right.
        tester = std::make_unique<QAbstractItemModelTester>(
            list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        addresses = std::make_unique<AddressListModel>();
        addressTester = std::make_unique<QAbstractItemModelTester>(
            addresses.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        info = std::make_unique<AddressInfoModel>();
        infoTester = std::make_unique<QAbstractItemModelTester>(
            info.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        log = std::make_unique<LogListModel>();
        logTester = std::make_unique<QAbstractItemModelTester>(
            log.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        // Each tester goes before its model, since it holds a pointer to it and listens to its
        // signals.
        logTester.reset();
        log.reset();
        infoTester.reset();
        info.reset();
        addressTester.reset();
        addresses.reset();
        tester.reset();
        list.reset();
        h.reset();
        // The clock source is not part of the handler, so destroying the handler leaves testNow in
        // place. The empty source takes it away again.
        Clock::setSource({});
    }

    void dayLabels_data()
    {
        // The days are judged against the fixed noon of 2026-12-16, and the time is the hour and
        // minute of the stamp with the seconds cut off, not rounded: 23:59:59 gives "23:59".
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << "2026-12-16 10:15:30" << 1 << "Today 10:15";
        QTest::newRow("today in Swedish") << "2026-12-16 10:15:30" << 0 << "Idag 10:15";
        // Half a day and one second before the fixed noon, but already another calendar day, so a
        // label that counted in spans of 24 hours would say today.
        QTest::newRow("yesterday") << "2026-12-15 23:59:59" << 1 << "Yesterday 23:59";
        QTest::newRow("other day") << "2026-12-14 08:05:00" << 1 << "Monday 14 Dec 08:05";
        QTest::newRow("other day in Swedish")
            << "2026-12-14 08:05:00" << 0 << QString::fromUtf8("måndag 14 dec. 08:05");
        // With no time in the stamp, the blank between day and time stays, so the label ends in
        // it.
        QTest::newRow("ten characters have no time") << "2026-12-16" << 1 << "Today ";
        // Month 13 makes no date, so there is no day word to choose: the first ten characters
        // stand as they came and the time is still cut to minutes.
        QTest::newRow("not a date") << "2026-13-40 10:00:00" << 1 << "2026-13-40 10:00";
        // Both parts are empty and only the blank between them is left. The address rows without a
        // stamp expect the same single blank as their time.
        QTest::newRow("empty") << "" << 1 << " ";
    }
    void dayLabels()
    {
        QFETCH(QString, stamp);
        QFETCH(int, language);
        // StampLabel is given the stamp alone, so the language chosen in the session has to reach
        // it by way of state outside its arguments. It is set first for that reason.
        h->session().setLanguage(language);
        QTEST(StampLabel(stamp), "label");
    }

    void statusListWithoutSite()
    {
        // Site 0 stands for no choice, site 77 for a choice the handler does not know. Neither may
        // send a request or raise the flag for status logs: once raised, it would keep the print
        // for a real site from asking for its log.
        h->selection().setSiteId(0);
        PrintStatusList(*h, *list);
        QCOMPARE(list->rowCount(), 0);
        h->selection().setSiteId(77); // chosen, but unknown
        PrintStatusList(*h, *list);
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
        QCOMPARE(h->logPaging().statusLogsRequested(), 0);
    }

    void statusListQuietSite()
    {
        // The one log line is from the day before the fixed clock, so the site has a log, and
        // nothing is asked for, yet none of its events belongs to today.
        Site &s = siteWithLog({u"2026-12-15 10:00:00;Alarm;Door;;;200;;"_qs});
        s.Description = u"Head office"_qs;
        s.Location = u"Göteborg"_qs;
        addAddress(*h, 12, u"a1"_qs, u"Ground floor"_qs, u"area"_qs, {u"area:enabled"_qs});
        addAddress(*h, 12, u"a2"_qs, u"Upper floor"_qs, u"area"_qs, {u"area:enabled_home"_qs});
        addAddress(*h, 12, u"d1"_qs, u"Smoke"_qs, u"detector"_qs);
        // The armed area, the area armed at home and the detector without a status all count as
        // normal, so the three count rows are replaced by the one header with tag 99.
        PrintStatusList(*h, *list);
        // Two areas: no area row. Only yesterday's events: no activity today.
        QCOMPARE(shown(*list), (QStringList{
                                   u"H|0|Office"_qs,
                                   u"I|1|Head office|d:Göteborg"_qs,
                                   u"I|0|"_qs,
                                   u"H|99|Everything is normal|p:Actions games endturn"_qs,
                                   u"I|0|"_qs,
                                   u"H|0|No activity today"_qs,
                               }));
        // Row 3 is the "Everything is normal" header. Its height and picture offset are not part
        // of the described text, so they are checked on the row itself, with the layout width of
        // 400 that init sets.
        const ListRow &normal = list->shownRow(3);
        QCOMPARE(normal.height, 50);
        QCOMPARE(normal.pictureX, 115);
        QCOMPARE(list->shownRow(0).textStyle.FontSize, 18);
    }

    void statusListWaitsForTheAddresses()
    {
        Site &s = siteWithLog({});
        // addSite marks the addresses as answered, so the test takes the mark back. The flag is
        // what tells a site still waiting for its addresses from one that has none: both have an
        // empty address list.
        s.AddressesAnswered = false;
        PrintStatusList(*h, *list);
        // Nothing known yet: no counts and no "everything normal", only that it is loading.
        QCOMPARE(shown(*list).mid(3, 2), (QStringList{u"H|0|Loading list..."_qs, u"I|0|"_qs}));
        QCOMPARE(list->shownRow(3).textStyle.Colour, StatusColour::Secondary);
        QVERIFY(!list->data(list->index(3), ListRowModel::PictureVisibleRole).toBool());

        // An answer without a single address still tells: all is normal.
        h->HandleResponse(u"[]"_qs, CMD_GET_SITE_ADDRESSES, 12);
        // The handler does not know this model, so the answer only changes the site; the rows
        // change when the list is printed again.
        PrintStatusList(*h, *list);
        QCOMPARE(shown(*list).at(3), u"H|99|Everything is normal|p:Actions games endturn"_qs);

        // An answer for another site tells nothing about this one.
        addSite(*h, 14, u"Depot"_qs).AddressesAnswered = false;
        // The answer carries the id of site 12, so the mark of site 14 must stay off, and the
        // print after the change of selection still shows the loading row.
        h->HandleResponse(u"[]"_qs, CMD_GET_SITE_ADDRESSES, 12);
        h->selection().setSiteId(14);
        PrintStatusList(*h, *list);
        QCOMPARE(shown(*list).at(3), u"H|0|Loading list..."_qs);
    }

    void statusListAlarmSite()
    {
        // The event of the day before stands first in the log, so the summary has to skip it and
        // cannot simply take the first lines.
        QStringList lines{u"2026-12-15 23:00:00;Alarm;Old;;;200;;"_qs};
        // The first arg call fills both places marked %1, the second fills %2: i = 1 gives
        // 11:15:30 and "Door 1", i = 7 gives 17:15:30 and "Door 7". Seven events of today are
        // offered and five are expected, in log order. Those after 12:00 lie ahead of the fixed
        // clock and still count as today, since only the day matters. The user "x" of event 2 is
        // left out of its detail.
        for (int i = 1; i <= 7; ++i)
            lines.append(u"2026-12-16 1%1:15:30;Alarm;Door %1;;%2;200;;"_qs.arg(i).arg(
                i == 2 ? u"x"_qs : u"operator"_qs));
        siteWithLog(lines);
        addAddress(*h, 12, u"a1"_qs, u"House"_qs, u"area"_qs, {u"area:disabled"_qs},
                   u"2026-12-16 10:15:30"_qs);
        addAddress(*h, 12, u"d1"_qs, u"Smoke"_qs, u"detector"_qs,
                   {u"prealarm:fire"_qs, u"fault:battery"_qs});
        list->setLayoutWidth(600);
        PrintStatusList(*h, *list);
        // With a single area the summary adds a block headed by the area's name, with its state
        // and the time of its last change; the quiet site has two areas and gets none. Tags tell
        // the kinds of row apart: 2, 3 and 4 are the counts, 5 the area's state, 6 an event of
        // today.
        QCOMPARE(shown(*list), (QStringList{
                                   u"H|0|Office"_qs,
                                   u"I|1|"_qs,
                                   u"I|0|"_qs,
                                   u"H|0|Status"_qs,
                                   u"I|2|2 alarms|p:BarRed"_qs,
                                   u"I|3|1 fault|p:BarYellow"_qs,
                                   u"I|4|1 isolation|p:BarGrey"_qs,
                                   u"I|0|"_qs,
                                   u"H|0|House"_qs,
                                   u"I|5|Zone disarmed|d:Today 10:15|p:ZoneOff"_qs,
                                   u"I|0|"_qs,
                                   u"H|0|Today's events"_qs,
                                   u"I|6|Door 1 | Alarm|d:operator - 11:15"_qs,
                                   u"I|6|Door 2 | Alarm|d:12:15"_qs,
                                   u"I|6|Door 3 | Alarm|d:operator - 13:15"_qs,
                                   u"I|6|Door 4 | Alarm|d:operator - 14:15"_qs,
                                   u"I|6|Door 5 | Alarm|d:operator - 15:15"_qs,
                               }));
        // Row 4 is the first count row, row 9 the area's state and row 12 the first event, counted
        // from 0 with headers and spacers included. A row added above them shifts these numbers.
        QCOMPARE(list->shownRow(4).pictureWidth, 12);
        QCOMPARE(list->shownRow(9).textStyle.Width, 400);
        QCOMPARE(list->shownRow(12).textStyle.Width, 300);
        QVERIFY(list->shownRow(12).textStyle.Cut);

        // What a view lays the rows out by: the text's offset and width, the time in grey.
        const auto role = [this](int row, int dataRole) {
            // Goes through index and data as a view does, so the values come from the roles and
            // not from the row fields read above.
            return list->data(list->index(row), dataRole);
        };
        // The text of the count row starts at 12, which is the width of its bar picture.
        QCOMPARE(role(4, ListRowModel::TextXRole).toInt(), 12);
        QCOMPARE(role(9, ListRowModel::TextXRole).toInt(), 40);
        QCOMPARE(role(9, ListRowModel::TextWidthRole).toInt(), 400);
        QCOMPARE(role(12, ListRowModel::TextWidthRole).toInt(), 300);
        // The count row reports 0, while the area row and the event row report the widths 400 and
        // 300 held in their text style.
        QCOMPARE(role(4, ListRowModel::TextWidthRole).toInt(), 0);
        for (const int row : {9, 12})
            QCOMPARE(role(row, ListRowModel::DetailColourRole).toString(), u"#ff808080"_qs);
    }

    // The count rows read "1 alarm" and "2 alarms": a count of one takes the singular.
    void statusListCountWords_data()
    {
        // The Swedish words for alarm and fault are the same for one and for many, so in that
        // language only the isolation row shows whether the plural was chosen.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one en") << 1 << 1
                                << QStringList{u"1 alarm"_qs, u"1 fault"_qs, u"1 isolation"_qs};
        QTest::newRow("one sv") << 0 << 1
                                << QStringList{u"1 larm"_qs, u"1 fel"_qs, u"1 frånkoppling"_qs};
        QTest::newRow("two en") << 1 << 2
                                << QStringList{u"2 alarms"_qs, u"2 faults"_qs, u"2 isolations"_qs};
        QTest::newRow("two sv") << 0 << 2
                                << QStringList{u"2 larm"_qs, u"2 fel"_qs, u"2 frånkopplingar"_qs};
        // Eleven ends in the digit 1 but takes the plural, so a rule that looked at the last digit
        // would fail here.
        QTest::newRow("eleven en")
            << 1 << 11 << QStringList{u"11 alarms"_qs, u"11 faults"_qs, u"11 isolations"_qs};
    }
    void statusListCountWords()
    {
        QFETCH(int, language);
        QFETCH(int, count);
        h->session().setLanguage(language);
        siteWithLog({});
        // The site has no log lines, and printing would ask for them. With the flag already raised
        // the print leaves the request out, and the test is about the counts alone.
        h->logPaging().setStatusLogsRequested(1);
        // Each round adds one alarm, one fault and one disarmed area. The ids must differ, as
        // addAddress would otherwise find the address of an earlier round and overwrite it,
        // leaving the counts at one; the names may repeat.
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(i);
            addAddress(*h, 12, u"a"_qs + n, u"Smoke"_qs, u"detector"_qs, {u"alarm:fire"_qs});
            addAddress(*h, 12, u"f"_qs + n, u"Heat"_qs, u"detector"_qs, {u"fault:battery"_qs});
            addAddress(*h, 12, u"z"_qs + n, u"House"_qs, u"area"_qs, {u"area:disabled"_qs});
        }
        PrintStatusList(*h, *list);
        QStringList counts;
        for (int i = 0; i < list->rowCount(); ++i) {
            const ListRow &r = list->shownRow(i);
            // Picks the count rows by tag and not by position. With a count of one there is a
            // single area, whose own block has tag 5 and so falls outside the range.
            if (r.purpose == ListRow::Item && r.tag >= 2 && r.tag <= 4)
                counts.append(r.text);
        }
        QTEST(counts, "rows");
    }

    void statusListAsksForTheLogOnce()
    {
        // The empty log and the lowered flag together make the first print ask; the second finds
        // the flag at 1 and sends nothing.
        Site &s = siteWithLog({});
        PrintStatusList(*h, *list);
        PrintStatusList(*h, *list);
        QCOMPARE(TestSupport::sentPaths(*h).size(), 1);
        QVERIFY(TestSupport::sentPaths(*h).first().contains(u"logs"_qs));
        QCOMPARE(h->logPaging().statusLogsRequested(), 1);
        // Once the site has lines, a cleared flag asks for nothing either.
        h->logPaging().setStatusLogsRequested(0);
        // The flag was just lowered, so only the presence of log lines can hold the request back
        // now. The line is from an earlier day, which shows that it need not be one of today.
        s.LogList = {u"2026-12-01 10:00:00;Alarm;Door;;;200;;"_qs};
        PrintStatusList(*h, *list);
        QCOMPARE(TestSupport::sentPaths(*h).size(), 1);
    }

    void addressListGroupsAndRows()
    {
        addSite(*h, 12, u"Office"_qs);
        const QString today = u"2026-12-16 10:15:30"_qs;
        // Added first but expected in the last group: the order of the groups is fixed and does
        // not follow the order in which addresses come.
        addAddress(*h, 12, u"u1"_qs, u"Panel"_qs, u"unit"_qs);
        // Its id is what follows the semicolon in the name "Hall;z" below, so a row that joined
        // name and id with a semicolon and split them again would open this address.
        addAddress(*h, 12, u"z"_qs, u"zeta"_qs, u"detector"_qs);
        addAddress(*h, 12, u"7"_qs, u"Alpha"_qs, u"detector"_qs, {u"alarm:fire"_qs}, today,
                   {u"extra_temperature;21.5"_qs});
        // Differs from "Alpha" only in letter case and is added after it, yet is expected before
        // it, so rows with equal names do not simply keep the order of adding.
        addAddress(*h, 12, u"10"_qs, u"alpha"_qs, u"detector"_qs, {}, today);
        // A ";" in a name must not lead the row to another address.
        addAddress(*h, 12, u"h"_qs, u"Hall;z"_qs, u"detector"_qs);
        addAddress(*h, 12, u"b"_qs, u"b area"_qs, u"area"_qs, {u"area:enabled"_qs});
        addAddress(*h, 12, u"a"_qs, u"A area"_qs, u"area"_qs, {u"area:disabled"_qs});
        addAddress(*h, 12, u"o"_qs, u"Siren"_qs, u"output"_qs);
        // Both repeater types go into one group, also the one with "smoke" in it, which must not
        // land among the detectors.
        addAddress(*h, 12, u"r"_qs, u"Repeater"_qs, u"zelk_mini_rpt"_qs);
        addAddress(*h, 12, u"s"_qs, u"Smoke repeater"_qs, u"zelk_smoke_rpt"_qs);
        addAddress(*h, 12, u"d"_qs, u"Gate"_qs, u"door"_qs);
        // Listed elsewhere only: not shown.
        addAddress(*h, 14, u"x"_qs, u"Elsewhere"_qs, u"detector"_qs);

        // The site comes as an argument and no site is selected in this test, so the rows cannot
        // depend on the selection.
        PrintAddressList(*h, *addresses, 12);
        // Within a group the rows go by name without regard to letter case, so "A area" precedes
        // "b area" although it was added later. The number in a header is the count of addresses
        // in its group. The temperature reading is put behind the status text, giving "Fire alarm
        // 21.5".
        QCOMPARE(namedTexts(*addresses), (QStringList{
                                             u"H Areas (2)"_qs,
                                             u"A area|Zone disarmed| ||a"_qs,
                                             u"b area|Zone armed| ||b"_qs,
                                             u"H Addresses (4)"_qs,
                                             u"alpha|Normal|Today 10:15||10"_qs,
                                             u"Alpha|Fire alarm 21.5|Today 10:15||7"_qs,
                                             u"Hall;z|Normal| ||h"_qs,
                                             u"zeta|Normal| ||z"_qs,
                                             u"H Repeaters (2)"_qs,
                                             u"Repeater|Normal| ||r"_qs,
                                             u"Smoke repeater|Normal| ||s"_qs,
                                             u"H Doors (1)"_qs,
                                             u"Gate|Normal| ||d"_qs,
                                             u"H Outputs (1)"_qs,
                                             u"Siren|Normal| ||o"_qs,
                                             u"H System (1)"_qs,
                                             u"Panel|Normal| ||u1"_qs,
                                         }));
        // What the view draws by: the kind and group of each row, and whether its status asks
        // for a look (an alarm does, also with a temperature in its text; a disarmed area does,
        // an armed one does not).
        QStringList meaning;
        for (int i = 0; i < addresses->rowCount(); ++i) {
            const QModelIndex at = addresses->index(i);
            meaning.append(QString::number(at.data(AddressListModel::KindRole).toInt()) + u'|' +
                           QString::number(at.data(AddressListModel::GroupRole).toInt()) + u'|' +
                           QString::number(at.data(AddressListModel::StatusStateRole).toInt()));
        }
        // Builds the expected text from the enum values, so the test does not depend on their
        // numbers. The state defaults to Quiet, and only the two rows that ask for a look name
        // another.
        const auto row = [](AddressRow::Kind kind, AddressRow::Group group,
                            AddressRow::StatusState state = AddressRow::Quiet) {
            return QString::number(kind) + u'|' + QString::number(group) + u'|' +
                   QString::number(state);
        };
        using R = AddressRow;
        QCOMPARE(meaning, (QStringList{
                              row(R::GroupHeader, R::Areas),
                              row(R::Address, R::Areas, R::Alert),
                              row(R::Address, R::Areas),
                              row(R::GroupHeader, R::Addresses),
                              row(R::Address, R::Addresses),
                              row(R::Address, R::Addresses, R::Alert),
                              row(R::Address, R::Addresses),
                              row(R::Address, R::Addresses),
                              row(R::GroupHeader, R::Repeaters),
                              row(R::Address, R::Repeaters),
                              row(R::Address, R::Repeaters),
                              row(R::GroupHeader, R::Doors),
                              row(R::Address, R::Doors),
                              row(R::GroupHeader, R::Outputs),
                              row(R::Address, R::Outputs),
                              row(R::GroupHeader, R::System),
                              row(R::Address, R::System),
                          }));
        // The view opens an address by the id its row carries.
        QCOMPARE(addresses->index(5).data(AddressListModel::AddressIdRole).toString(), u"7"_qs);
        QCOMPARE(addresses->index(5).data(AddressListModel::NameRole).toString(), u"Alpha"_qs);
        // The row number counts headers too: the areas take rows 0 to 2, the next header row 3,
        // "alpha" row 4 and "Alpha" row 5. An id not shown gives -1, and so does an empty id,
        // which must not find a header.
        QCOMPARE(addresses->shownRowOf(u"7"_qs), 5);
        QCOMPARE(addresses->shownRowOf(u"x"_qs), -1);   // listed elsewhere
        QCOMPARE(addresses->shownRowOf(QString()), -1); // a header's
    }

    void addressFilterAndEmptyStates()
    {
        addSite(*h, 12, u"Office"_qs);
        addAddress(*h, 12, u"a1"_qs, u"Armed"_qs, u"area"_qs, {u"area:enabled"_qs});
        addAddress(*h, 12, u"a2"_qs, u"Home"_qs, u"area"_qs, {u"area:enabled_home"_qs});
        addAddress(*h, 12, u"a3"_qs, u"Disarmed"_qs, u"area"_qs, {u"area:disabled"_qs});
        addAddress(*h, 12, u"d1"_qs, u"Quiet"_qs, u"detector"_qs);
        addAddress(*h, 12, u"d2"_qs, u"Broken"_qs, u"detector"_qs, {u"fault:battery"_qs});

        // Filter 1 keeps the addresses that are not normal: the disarmed area and the detector
        // with a fault. An area armed fully or at home is normal and is hidden.
        h->selection().setAddressFilter(1);
        PrintAddressList(*h, *addresses, 12);
        // The headers count only what the filter kept. The filter call on the texts keeps those
        // containing "H " anywhere, so an address name with these two characters would slip in
        // among the headers.
        QCOMPARE(namedTexts(*addresses).filter(u"H "_qs),
                 (QStringList{u"H Areas (1)"_qs, u"H Addresses (1)"_qs}));
        QCOMPARE(addresses->shownRow(1).name, u"Disarmed"_qs);
        QCOMPARE(addresses->shownRow(3).name, u"Broken"_qs);
        // The removal screen's list shows every address while the filter is on.
        PrintAddressList(*h, *addresses, 12, AddressFilterUse::Ignore);
        QCOMPARE(namedTexts(*addresses).filter(u"H "_qs),
                 (QStringList{u"H Areas (3)"_qs, u"H Addresses (2)"_qs}));

        // Everything hidden: the list says it is empty.
        FindAddress(*h, u"a3"_qs, 0)->StatusList = {u"area:enabled"_qs};
        // Together with the area armed just before, this makes all five addresses normal while the
        // filter is still on. The list then holds one row of its own kind instead of group headers
        // with a count of zero.
        FindAddress(*h, u"d2"_qs, 0)->StatusList.clear();
        PrintAddressList(*h, *addresses, 12);
        QCOMPARE(namedTexts(*addresses), QStringList{u"H The list is empty"_qs});
        QCOMPARE(addresses->shownRow(0).kind, AddressRow::Empty);

        // A site whose addresses have not arrived yet is loading, in grey.
        addSite(*h, 14, u"Store"_qs);
        PrintAddressList(*h, *addresses, 14);
        QCOMPARE(namedTexts(*addresses), QStringList{u"H Loading list..."_qs});
        QCOMPARE(addresses->shownRow(0).kind, AddressRow::Loading);

        h->selection().setAddressFilter(0);
        PrintAddressList(*h, *addresses, 12);
        // Two headers and five addresses: with the filter off, the same data shows in full again.
        QCOMPARE(addresses->rowCount(), 2 + 5);

        // An unknown site leaves the list empty.
        PrintAddressList(*h, *addresses, 99);
        // No row at all, not even the one that says the list is empty.
        QCOMPARE(addresses->rowCount(), 0);
    }

    // What changes while the search box holds "alp": the rows are built again and the search
    // keeps the new ones it matches.
    void searchAppliesToEveryRebuild_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        // The search drops the area header with its only row, but does not rewrite the header it
        // keeps: "Addresses (3)" still counts Beta, which is hidden. The address filter differs,
        // as it works before the headers are made and brings the count down to 1.
        QTest::newRow("nothing") << QString()
                                 << QStringList{u"H Addresses (3)"_qs, u"Alpha|Normal| ||7"_qs,
                                                u"Alpine|Fault battery| ||9"_qs};
        QTest::newRow("a new address")
            << u"address"_qs
            << QStringList{u"H Addresses (4)"_qs, u"Alpaca|Normal| ||10"_qs,
                           u"Alpha|Normal| ||7"_qs, u"Alpine|Fault battery| ||9"_qs};
        QTest::newRow("a new alarm")
            << u"alarm"_qs
            << QStringList{u"H Addresses (3)"_qs, u"Alpha|Fire alarm| ||7"_qs,
                           u"Alpine|Fault battery| ||9"_qs};
        // The filter button and the count rows of the summary switch the filter on.
        QTest::newRow("the address filter")
            << u"filter"_qs << QStringList{u"H Addresses (1)"_qs, u"Alpine|Fault battery| ||9"_qs};
    }
    void searchAppliesToEveryRebuild()
    {
        QFETCH(QString, change);
        addSite(*h, 12, u"Office"_qs);
        addAddress(*h, 12, u"a1"_qs, u"Lobby"_qs, u"area"_qs);
        addAddress(*h, 12, u"7"_qs, u"Alpha"_qs, u"detector"_qs);
        addAddress(*h, 12, u"8"_qs, u"Beta"_qs, u"detector"_qs);
        addAddress(*h, 12, u"9"_qs, u"Alpine"_qs, u"detector"_qs, {u"fault:battery"_qs});
        PrintAddressList(*h, *addresses, 12);
        addresses->setSearchVisible(true);
        // Typed in capitals to find "Alpha" and "Alpine", so letter case plays no part. The text
        // is set once, before the change, and is not set again after the rebuild.
        addresses->setSearchText(u"ALP"_qs);

        if (change == u"address"_qs)
            addAddress(*h, 12, u"10"_qs, u"Alpaca"_qs, u"detector"_qs);
        else if (change == u"alarm"_qs)
            FindAddress(*h, u"7"_qs, 0)->StatusList = {u"alarm:fire"_qs};
        else if (change == u"filter"_qs)
            h->selection().setAddressFilter(1);
        // Printed also when nothing changed, since a rebuild with the same data must not lose the
        // search either.
        PrintAddressList(*h, *addresses, 12);
        QTEST(namedTexts(*addresses), "rows");
    }

    // The address list's search reads the name and the whole address id; statuses, times and
    // readings are no part of what the operator looks for.
    void addressSearchReadsNameAndId_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("a time") << u"today"_qs << QStringList();
        // Alpha shows "Fire alarm" as its status and is not found; only the address with the word
        // in its name is.
        QTest::newRow("a status") << u"fire"_qs << QStringList{u"Fire door"_qs};
        // The digit occurs in the ids 10 and 20, in the reading 21.0 and in the times, but an id
        // counts only when it is typed in full.
        QTest::newRow("a part of ids and readings") << u"0"_qs << QStringList();
        // The times of Alpha and Beta hold "10:15" too, so finding only the address with the id 10
        // shows that the times are not read.
        QTest::newRow("a whole id") << u"10"_qs << QStringList{u"Fire door"_qs};
        QTest::newRow("an id in other letter case") << u"EXT 1"_qs << QStringList{u"Gate"_qs};
        QTest::newRow("a part of a name") << u"ALPH"_qs << QStringList{u"Alpha"_qs};
    }
    void addressSearchReadsNameAndId()
    {
        addSite(*h, 12, u"Office"_qs);
        const QString today = u"2026-12-16 10:15:30"_qs;
        addAddress(*h, 12, u"7"_qs, u"Alpha"_qs, u"detector"_qs, {u"alarm:fire"_qs}, today,
                   {u"extra_temperature;21.0"_qs});
        addAddress(*h, 12, u"10"_qs, u"Fire door"_qs, u"door"_qs);
        addAddress(*h, 12, u"20"_qs, u"Beta"_qs, u"detector"_qs, {}, today);
        addAddress(*h, 12, u"ext 1"_qs, u"Gate"_qs, u"door"_qs);
        PrintAddressList(*h, *addresses, 12);
        addresses->setSearchVisible(true);
        QFETCH(QString, search);
        addresses->setSearchText(search);
        QStringList names;
        for (int i = 0; i < addresses->rowCount(); ++i) {
            // A header stays above the rows it keeps, so it is passed over and only the addresses
            // are compared.
            if (!addresses->shownRow(i).isHeader())
                names.append(addresses->shownRow(i).name);
        }
        QTEST(names, "names");
    }

    void rebuildThatChangesNothingLeavesTheViewsAlone()
    {
        addSite(*h, 12, u"Office"_qs);
        addAddress(*h, 12, u"7"_qs, u"Alpha"_qs, u"detector"_qs);
        addAddress(*h, 12, u"8"_qs, u"Beta"_qs, u"detector"_qs);
        PrintAddressList(*h, *addresses, 12);
        const QStringList first = namedTexts(*addresses);
        // Both spies start after the first fill, so they count only what the later rebuilds do.
        QSignalSpy resets(addresses.get(), &QAbstractItemModel::modelReset);
        QSignalSpy rebuilt(addresses.get(), &AddressListModel::rowsRebuilt);

        // A poll that changed nothing: the rows are made again, the views are not told.
        PrintAddressList(*h, *addresses, 12);
        // rowsRebuilt comes with a rebuild even when the rows are equal, modelReset only when the
        // shown rows differ. A listener that must know of a finished poll needs the first.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(namedTexts(*addresses), first);

        // One reading changed: one reset.
        addAddress(*h, 12, u"8"_qs, u"Beta"_qs, u"detector"_qs, {u"alarm:fire"_qs});
        // addAddress found the existing address 8 and changed its status. A row whose content
        // changed cannot be told as inserted rows, so the views get a reset.
        PrintAddressList(*h, *addresses, 12);
        QCOMPARE(resets.count(), 1);
        QVERIFY(namedTexts(*addresses) != first);

        // Until the bracket ends the views read the rows of before, whatever the rebuild did.
        const int before = addresses->rowCount();
        const QString firstText =
            addresses->data(addresses->index(0), AddressListModel::NameRole).toString();
        {
            // The inner block decides when the bracket ends: the checks inside it still see the
            // header and the two addresses, and the new single row appears at its closing brace,
            // with one reset for clear and append together.
            const ListUpdate update(*addresses);
            addresses->clear();
            AddressRow row;
            row.name = u"only"_qs;
            addresses->append(row);
            QCOMPARE(addresses->rowCount(), before);
            QCOMPARE(addresses->data(addresses->index(0), AddressListModel::NameRole).toString(),
                     firstText);
        }
        QCOMPARE(addresses->rowCount(), 1);
        QCOMPARE(addresses->data(addresses->index(0), AddressListModel::NameRole).toString(),
                 u"only"_qs);
        QCOMPARE(resets.count(), 2);

        // A search that shows the same rows as before is no change either.
        addresses->setSearchVisible(true);
        // "onl" keeps the one row "only", so the shown rows stay equal and the count of resets
        // stays at 2. "x" then drops it and makes the third.
        addresses->setSearchText(u"onl"_qs);
        QCOMPARE(resets.count(), 2);
        addresses->setSearchText(u"x"_qs);
        QCOMPARE(addresses->rowCount(), 0);
        QCOMPARE(resets.count(), 3);
    }

    // A search that keeps no row, over a list that showed none: the rebuild compares two empty
    // lists of shown rows, one of them with storage, which the undefined-behaviour checker
    // stops on when the comparison hands a null pointer to memcmp.
    void rebuildWithASearchThatKeepsNothing()
    {
        ListRowModel model;
        QAbstractItemModelTester modelTester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSearchVisible(true);
        model.setSearchText(u"no such row"_qs);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The bracket lies inside the loop, so each round ends with its own comparison. Round one
        // goes from no rows to one, round two builds the same one again; the search hides it both
        // times, so rowCount stays 0 while allRowCount is 1.
        for (int round = 0; round < 2; ++round) {
            const ListUpdate update(model);
            model.clear();
            ListRow door;
            door.text = u"Door"_qs;
            model.append(door);
        }
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.allRowCount(), 1);
        // The first fill changed the rows; the same rows again change nothing.
        QCOMPARE(resets.count(), 1);
    }

    void rebuildThatAddsRowsInsertsThem_data()
    {
        // Rows that were only added, with the old ones unchanged and in the same order, reach the
        // views as inserted runs, one signal for each run. A change that cannot be told that way
        // gives one reset and no inserted run.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("search");
        // Each inserted run as "first-last" in the rows shown after; none when reset.
        QTest::addColumn<QStringList>("inserted");
        QTest::addColumn<int>("resets");
        const QStringList day{u"H:Today"_qs, u"one"_qs, u"two"_qs};
        QTest::newRow("older events after the last")
            << day << day + QStringList{u"H:Monday"_qs, u"four"_qs, u"five"_qs} << QString()
            << QStringList{u"3-5"_qs} << 0;
        // "two" goes in at 2, which moves "Monday" to 3 and "four" to 4, so "five" goes in at 5.
        // The numbers hold only if the upper run is announced first; from the bottom up, "five"
        // would be announced at 4.
        QTest::newRow("rows under two headers")
            << QStringList{u"H:Today"_qs, u"one"_qs, u"H:Monday"_qs, u"four"_qs}
            << QStringList{u"H:Today"_qs,  u"one"_qs,  u"two"_qs,
                           u"H:Monday"_qs, u"four"_qs, u"five"_qs}
            << QString() << QStringList{u"2-2"_qs, u"5-5"_qs} << 0;
        // Going from no rows to three is told as an insertion too, not as a reset.
        QTest::newRow("first fill")
            << QStringList() << day << QString() << QStringList{u"0-2"_qs} << 0;
        QTest::newRow("a row changed")
            << day << QStringList{u"H:Today"_qs, u"one"_qs, u"TWO"_qs, u"three"_qs} << QString()
            << QStringList() << 1;
        QTest::newRow("a row removed")
            << day + QStringList{u"three"_qs} << QStringList{u"H:Today"_qs, u"one"_qs, u"three"_qs}
            << QString() << QStringList() << 1;
        // The same three rows in another order: nothing was added, so comparing only which rows
        // exist would miss it.
        QTest::newRow("rows moved") << day << QStringList{u"H:Today"_qs, u"two"_qs, u"one"_qs}
                                    << QString() << QStringList() << 1;
        // "o" hides "five"; the views are told of the shown rows only.
        QTest::newRow("behind a search")
            << day << day + QStringList{u"H:Monday"_qs, u"four"_qs, u"five"_qs} << u"o"_qs
            << QStringList{u"3-4"_qs} << 0;
    }
    void rebuildThatAddsRowsInsertsThem()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, search);
        // Set before the first fill, so both fills pass through the search. With "o" the rows
        // after are Today, one, two, Monday and four; "five" is hidden, and the inserted run is
        // 3-4 and not 3-5.
        if (!search.isEmpty()) {
            list->setSearchVisible(true);
            list->setSearchText(search);
        }
        fill(*list, before);
        // Created after the first fill, whose own signals would otherwise be counted.
        QSignalSpy inserts(list.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
        const QStringList shownBefore = shownTexts(*list);

        fill(*list, after);
        QStringList inserted;
        // rowsInserted carries the parent, then the first and last row, so the range is in
        // arguments 1 and 2.
        for (const QList<QVariant> &signal : std::as_const(inserts))
            inserted.append(signal.at(1).toString() + u'-' + signal.at(2).toString());
        QTEST(inserted, "inserted");
        QTEST(int(resets.count()), "resets");
        // What the views end with is what a fresh filter of the new rows shows.
        ListRowModel fresh;
        // Filled first and searched afterwards, with no earlier rows to compare against, so it
        // cannot share a mistake made while inserting into the old rows.
        fill(fresh, after);
        fresh.setSearchVisible(!search.isEmpty());
        fresh.setSearchText(search);
        QCOMPARE(shownTexts(*list), shownTexts(fresh));
        // Keeps the data honest: a case whose shown rows did not change would pass without testing
        // a signal.
        QVERIFY(shownBefore != shownTexts(*list));
    }

    void logList()
    {
        // The lines differ in how many fields they have. When the last field is missing, the place
        // serves as address id: "Hall" and "-". When it is present but empty, as for the gate, the
        // id stays empty. The blank line is to be skipped, and the line with a date alone still
        // makes a row, with all texts empty.
        siteWithLog({
            u"2026-12-16 10:15:30;Access;Door 1;Card:Guest;operator;220;;ext 1"_qs,
            u"2026-12-16 09:00:00;Info;-;Battery low;tech;219"_qs,
            u""_qs,
            u"2026-12-15 23:59:00;Fault;Hall;;;"_qs,
            u"2026-12-14"_qs,
            u"2026-12-14 08:00:00;Open;Gate;x;y;;event_door_access;"_qs,
        });
        log->setRefreshing(true);
        PrintLogList(*h, *log);
        QVERIFY(!log->refreshing());
        // Code 220 gives the event text "Entry" in place of "Access", and the card text gives the
        // user "Guest" in place of "operator". Without a code the event's own word stays. For the
        // gate, the event_door_access field is translated and stands in place of the "x". A header
        // comes before the first event of a day only, so the two lines of Monday share one.
        QCOMPARE(
            namedTexts(*log),
            (QStringList{
                u"H Today"_qs,
                u"Entry|Door 1 | Card:Guest|10:15|Guest|ext 1"_qs,
                // An address of "-" shows the info alone; an event code without a text
                // shows as its number.
                u"219|Battery low|09:00|tech|-"_qs,
                u"H Yesterday"_qs,
                u"Fault|Hall|23:59||Hall"_qs,
                u"H Monday 14 Dec"_qs,
                u"||||"_qs,
                u"Open|Gate | "_qs + OrvaneTranslateText(u"event_door_access"_qs) + u"|08:00|y|"_qs,
            }));
        // What the view reads: each row's kind, and an event's code and address.
        QList<int> kinds;
        for (int i = 0; i < log->rowCount(); ++i)
            kinds.append(log->index(i).data(LogListModel::KindRole).toInt());
        QCOMPARE(kinds,
                 (QList<int>{LogRow::DayHeader, LogRow::Event, LogRow::Event, LogRow::DayHeader,
                             LogRow::Event, LogRow::DayHeader, LogRow::Event, LogRow::Event}));
        QCOMPARE(log->index(1).data(LogListModel::EventCodeRole).toString(), u"220"_qs);
        QCOMPARE(log->index(2).data(LogListModel::EventCodeRole).toString(), u"219"_qs);
        QCOMPARE(log->index(4).data(LogListModel::EventCodeRole).toString(), QString());
        QCOMPARE(log->index(1).data(LogListModel::AddressIdRole).toString(), u"ext 1"_qs);
        // The event is looked up by address id and event text together, and the result points at
        // the shown row itself, which is why addresses are compared. A right id with another text
        // finds nothing.
        QCOMPARE(log->shownEvent(u"ext 1"_qs, u"Entry"_qs), &log->shownRow(1));
        QCOMPARE(log->shownEvent(u"ext 1"_qs, u"Fault"_qs), nullptr);

        // The address page's logbook entry filters the log by the address's name, which only
        // the row's named texts hold.
        log->setSearchVisible(true);
        log->setSearchText(u"Door 1"_qs);
        // The matching event and the header of its day; the other days lose their headers with
        // their rows.
        QCOMPARE(namedTexts(*log).size(), 2);
        QCOMPARE(log->shownRow(1).addressId, u"ext 1"_qs);
        log->setRefreshing(true);
        PrintLogList(*h, *log);
        QCOMPARE(log->rowCount(), 2);
        QVERIFY(!log->refreshing());

        // A new event of that address while the box holds its name: the list is built again
        // and the search keeps the new row.
        FindSite(*h, 12)->LogList.prepend(
            u"2026-12-16 11:00:00;Access;Door 1;Card:Host;operator;220;;ext 1"_qs);
        PrintLogList(*h, *log);
        QCOMPARE(namedTexts(*log),
                 (QStringList{u"H Today"_qs, u"Entry|Door 1 | Card:Host|11:00|Host|ext 1"_qs,
                              u"Entry|Door 1 | Card:Guest|10:15|Guest|ext 1"_qs}));

        // Older events read with "more" come in below the ones shown: the views are told of
        // inserted rows, so they keep their place.
        log->setSearchText(QString());
        log->setSearchVisible(false);
        QSignalSpy inserts(log.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(log.get(), &QAbstractItemModel::modelReset);
        const int before = log->rowCount();
        // A day not yet shown, so the one line brings two rows, a header and the event, both at
        // the end. They form one run starting at the old row count.
        FindSite(*h, 12)->LogList.append(u"2026-12-13 07:00:00;Fault;Hall;;;;"_qs);
        PrintLogList(*h, *log);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(inserts.first().at(1).toInt(), before);
        QCOMPARE(log->rowCount(), before + 2); // the day's header and its event
    }

    void adrInfo_data()
    {
        QTest::addColumn<QString>("signalType");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("technician");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("areaBar");
        // The two rows each case starts with, so the cases spell out only what depends on the
        // type, the status and the rights.
        const QStringList head{u"Spacer| "_qs, u"Name|Name|d:Gate|p:ic_text_format_black_48dp"_qs};
        // An operator gets no signal strength, although the address has the reading; the
        // technician's case shows it between the last change and the battery.
        QTest::newRow("door for an operator")
            << "door" << QStringList{u"door:unlocked"_qs} << false
            << head + QStringList{u"Status|Status|d:"_qs +
                                      OrvaneTranslateText(u"door:unlocked"_qs) + u"|p:imgFire"_qs,
                                  u"LastChange|Last change|d:Today 10:15|p:imgClock"_qs,
                                  u"Reading|Battery|d:80|p:ic_battery_80_black_48dp"_qs}
            << 0;
        QTest::newRow("door for a technician")
            << "door" << QStringList() << true
            << head + QStringList{u"Status|Status|d:Normal|p:imgFire"_qs,
                                  u"LastChange|Last change|d:Today 10:15|p:imgClock"_qs,
                                  u"Reading|Signal strength|d:-70|p:ic_network_wifi_black_48dp"_qs,
                                  u"Reading|Battery|d:80|p:ic_battery_80_black_48dp"_qs}
            << 0;
        // An area takes its picture from its armed state, where a door has imgFire whatever its
        // status, and it is the case in which the returned flag is true.
        QTest::newRow("armed area")
            << "area" << QStringList{u"area:enabled"_qs} << false
            << head + QStringList{u"Status|Status|d:Zone armed|p:ZoneOn"_qs,
                                  u"LastChange|Last change|d:Today 10:15|p:imgClock"_qs,
                                  u"Reading|Battery|d:80|p:ic_battery_80_black_48dp"_qs}
            << 1;
    }
    void adrInfo()
    {
        QFETCH(QString, signalType);
        QFETCH(QStringList, statuses);
        QFETCH(bool, technician);
        addSite(*h, 12, u"Office"_qs);
        // Of the six readings only the signal strength and the battery can become rows. An unknown
        // key, a key without a value, a value without a key and an entry without a semicolon add
        // nothing.
        addAddress(*h, 12, u"ext 1"_qs, u"Gate"_qs, signalType, statuses, u"2026-12-16 10:15:30"_qs,
                   {u"extra_rssi;-70"_qs, u"extra_battery;80"_qs, u"extra_unknown;1"_qs,
                    u"extra_text;"_qs, u";5"_qs, u"extra_card_name"_qs});
        if (technician)
            h->session().setRights({u"TECH_STAFF"_qs});
        // The address is looked up by its name, not its id. The result is empty when there is no
        // such address and otherwise says whether it is an area, so has_value must be checked
        // before the value is read.
        const std::optional<bool> area = PrintAdrInfoList(*h, *info, u"Gate"_qs);
        QTEST(shown(*info), "rows");
        QVERIFY(area.has_value());
        QTEST(int(*area), "areaBar");
        // What the view draws by: the name row (with its chevron) and the status's value state,
        // an alert for an address that is not normal, never for an armed area.
        QCOMPARE(info->index(1).data(AddressInfoModel::KindRole).toInt(),
                 int(AddressInfoModel::Name));
        QCOMPARE(info->index(1).data(AddressInfoModel::ValueStateRole).toInt(),
                 int(AddressInfoModel::Plain));
        // True for the unlocked door only: the technician's door has no status and is normal, and
        // the third case is an armed area.
        const bool alert = !statuses.isEmpty() && signalType != u"area"_qs;
        QCOMPARE(info->index(2).data(AddressInfoModel::ValueStateRole).toInt(),
                 int(alert ? AddressInfoModel::Alert : AddressInfoModel::Plain));
        QCOMPARE(info->allRows().last().readingKey, u"extra_battery"_qs);
        QVERIFY(info->allRows().at(2).readingKey.isEmpty());
        // The message is written when the reading is held back from an operator, so a technician's
        // print must leave none.
        QCOMPARE(TestSupport::logMessages().contains(u"Ignore tech extra info: extra_rssi"_qs),
                 !technician);

        // The model still holds the rows of "Gate" here, so an unknown name has to clear them, or
        // the page would show another address's information.
        QVERIFY(!PrintAdrInfoList(*h, *info, u"nobody"_qs).has_value());
        QCOMPARE(info->rowCount(), 0);
    }
};

// Runs with a QCoreApplication, enough for item models and signals without a display. The class
// with Q_OBJECT is declared in a .cpp, so the moc result is included after it.
QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
