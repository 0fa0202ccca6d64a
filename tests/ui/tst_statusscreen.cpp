// The status screen's controller, without rendering: the site drawer, the choice of a site,
// the tabs and their lists, row clicks, the menu and the keys.

#include "api/commands.h"
#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "core/clock.h"
#include "fakeviews.h"
#include "model/address.h"
#include "model/site.h"
#include "statuspages.h"
#include "testsupport.h"
#include "ui/connectionstate.h"
#include "ui/statussummarymodel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

// Drives the status screen's controllers without any view and checks what they leave behind: model
// rows, the selection, the paths of the requests sent, dialog texts and log messages. Tests put
// sites and addresses straight into an offline Handler, then call a controller method as a view
// would, or feed in an answer or a failure through the handler's own entry points. The handler and
// the pages built on it are made anew in init() and taken down in cleanup(), under a clock fixed
// at noon on the day the log lines carry. Rows are read only after the list has been built, so a
// test first opens the tab, page or drawer it looks at.
class TestStatusScreen : public QObject
{
    Q_OBJECT

private:
    // Declared before the handler, which gets a pointer to it through Views, so it is destroyed
    // after the handler.
    FakeDialogs dialogs;
    // The pages are built on a reference to this handler, so it must outlive them; both the member
    // order and cleanup() see to that.
    std::unique_ptr<Handler> h;
    std::unique_ptr<StatusPages> pages;
    // Each tester watches one model that belongs to the pages, so the testers go before the pages
    // do.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    // Returns a reference into the handler's own data, so a test can go on to set the log lines or
    // the answered flag and the screens see the change. Calling it again with a known id changes
    // that site instead of adding a second one.
    Site &site(int id, const QString &name, int visible = 1)
    {
        Site *s = FindOrAddSite(*h, id);
        s->Name = name;
        // With 0 the site stays in the handler but gets no row in the drawer.
        s->Visible = visible;
        // A site made by hand stands for one whose addresses have come.
        s->AddressesAnswered = true;
        return *s;
    }
    // The site must have been added first, because its lookup result is used at once. An address
    // with a known id is changed in place.
    void address(int siteId, const QString &id, const QString &name, const QString &type,
                 const QStringList &statuses = {})
    {
        Address *a = FindOrAddAddress(*h, id);
        h->addresses().setName(*a, name);
        a->SignalType = type;
        a->StatusList = statuses;
        // The handler holds the address itself and the site lists only its id, so both must be
        // told before a list can show it.
        FindSite(*h, siteId)->AddressList.add(id);
    }
    // Finds the first row with this tag among the rows shown at the moment, so a row hidden by a
    // search is not found. A row's number shifts with the content of the list, while its tag does
    // not.
    int rowTagged(ListRowModel *list, int tag)
    {
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->shownRow(i).tag == tag)
                return i;
        }
        // No shown row has the tag; -1 is never a valid row number.
        return -1;
    }

    // A log page of `count` events from `first` on, all of today, and the count the service
    // says it returned.
    static QString logPage(int first, int count)
    {
        QStringList events;
        // Event i lies i minutes before 11:59, newest first: event 0 is 11:59, event 59 is 11:00
        // and event 60 is 10:59. Pages with different ranges thus never share a time: logPage(50,
        // 20) runs from 11:09 down to 10:50. The hour stays in range for i below 720.
        for (int i = first; i < first + count; ++i)
            events << u"{\"Timestamp\":\"2026-12-16 %1:%2:00\",\"Type\":\"Larm\","
                      "\"Address\":\"Door\",\"AddressRaw\":\"a\",\"TypeData\":200}"_qs
                          .arg(11 - i / 60, 2, 10, QLatin1Char('0'))
                          .arg(59 - i % 60, 2, 10, QLatin1Char('0'));
        // The events are filled in last, so their text is not searched for place markers by
        // another arg().
        return u"{\"ReturnedLogCount\":%1,\"logs\":[%2]}"_qs.arg(count).arg(events.join(u','));
    }
    // The log list puts a day header above the events, so rowCount() would be too high: a single
    // log line already makes two rows. Hidden rows are not counted.
    int eventRows(LogListModel *list)
    {
        int events = 0;
        for (int i = 0; i < list->rowCount(); ++i)
            events += list->shownRow(i).isHeader() ? 0 : 1;
        return events;
    }
    // The answer to the oldest log request waiting, as the worker hands it over.
    void answerLogs(const QString &body)
    {
        // The answer is always for site 12, so tests that use this helper add that site and choose
        // it.
        h->HttpComplete(u"url"_qs, 200, QByteArray(), body, CMD_GET_SITE_LOGS, 12);
        // Whatever the answer left in the event queue is delivered here, so the caller can check
        // the list right away.
        QCoreApplication::processEvents();
    }

private slots:
    // Qt Test calls this before each test function, and again for each data row, so every row
    // starts with new pages, a new handler and no recorded dialogs.
    void init()
    {
        // The day the log lines below were written for, whatever the machine's date.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 16), QTime(12, 0)); });
        // The object is emptied, not replaced, so the pointer taken from it just below stays the
        // right one.
        dialogs = FakeDialogs();
        Views views;
        views.dialogs = &dialogs;
        h = TestSupport::offlineHandler(views);
        // Language 1 gives the English texts most tests compare with; 0 gives the Swedish ones, as
        // in the "counts sv" row of the drawer test.
        h->session().setLanguage(1);
        // Set by hand, so no login exchange has to be played first.
        h->session().setLoggedIn(true);
        pages = std::make_unique<StatusPages>(*h);
        // The testers check the models' signals and indexes at each change, so a model that
        // reports its changes wrongly fails whichever test touches it. The list type is spelled
        // out because the pointers have different types, from which none could be deduced.
        for (QAbstractItemModel *list : std::initializer_list<QAbstractItemModel *>{
                 pages->status.summaryList(), pages->status.addressList(), pages->status.logList(),
                 pages->address.informationList()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            pages->drawer.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in init(): the testers point at models in the
        // pages, and the pages refer to the handler.
        testers.clear();
        // The handler lets go of the fake dialogs before the pages and then the handler itself are
        // destroyed.
        h->setViews(Views());
        pages.reset();
        h.reset();
        // An empty source takes the fixed time away again.
        Clock::setSource({});
    }

    // What the summary's delegates read, by the role names QML binds to.
    void summaryModelRoles_data()
    {
        // The row numbers follow the order of the appends in summaryModelRoles(): 0 title, 1
        // count, 2 area state, 3 no activity, 4 event. A row added in between there shifts the
        // numbers here.
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("title is a header") << 0 << QByteArray("isHeader") << QVariant(true);
        QTest::newRow("count kind")
            << 1 << QByteArray("kind") << QVariant(int(StatusSummaryModel::Count));
        QTest::newRow("count severity")
            << 1 << QByteArray("severity") << QVariant(int(StatusSummaryModel::Fault));
        QTest::newRow("count is no header") << 1 << QByteArray("isHeader") << QVariant(false);
        QTest::newRow("count text") << 1 << QByteArray("text") << QVariant(u"1 fault"_qs);
        QTest::newRow("area id") << 2 << QByteArray("areaId") << QVariant(u"a1"_qs);
        QTest::newRow("area state")
            << 2 << QByteArray("areaState") << QVariant(u"area:disabled"_qs);
        QTest::newRow("area detail") << 2 << QByteArray("detail") << QVariant(u"Today 10:15"_qs);
        // The area row is appended with its severity left as {}, and this is what such a row must
        // read as, so that a delegate does not colour it as a fault.
        QTest::newRow("area has no severity")
            << 2 << QByteArray("severity") << QVariant(int(StatusSummaryModel::NoSeverity));
        // Titles are not the only headers: the line saying that nothing happened counts as one
        // too, while count and event rows do not.
        QTest::newRow("no activity is a header") << 3 << QByteArray("isHeader") << QVariant(true);
        QTest::newRow("event is no header") << 4 << QByteArray("isHeader") << QVariant(false);
    }
    void summaryModelRoles()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, role);
        StatusSummaryModel model;
        // Made while the model is still empty, so it also watches the rows being filled in.
        const QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        {
            // The update lasts until the end of the block. The braces make sure it is over before
            // any row is read.
            const ListUpdate update(model);
            model.append({StatusSummaryRow::Title, {}, u"Office"_qs, {}, {}, {}});
            model.append(
                {StatusSummaryRow::Count, StatusSummaryRow::Fault, u"1 fault"_qs, {}, {}, {}});
            model.append({StatusSummaryRow::AreaState,
                          {},
                          u"Zone disarmed"_qs,
                          u"Today 10:15"_qs,
                          u"a1"_qs,
                          u"area:disabled"_qs});
            model.append({StatusSummaryRow::NoActivity, {}, u"No activity today"_qs, {}, {}, {}});
            model.append({StatusSummaryRow::Event, {}, u"Door | Alarm"_qs, u"11:15"_qs, {}, {}});
        }
        // QML knows roles by name and data() by number, so the name is looked up backwards. The -1
        // matters: without it an unknown name would give 0, which is Qt::DisplayRole, and the test
        // would read a role nobody asked for.
        const int roleId = model.roleNames().key(role, -1);
        QVERIFY(roleId != -1);
        QTEST(model.data(model.index(row), roleId), "value");
    }
    void summaryModelFindsAKindAmongTheShownRows()
    {
        StatusSummaryModel model;
        const QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        {
            const ListUpdate update(model);
            model.append({StatusSummaryRow::Title, {}, u"Office"_qs, {}, {}, {}});
            model.append({StatusSummaryRow::AreaState,
                          {},
                          u"Zone armed"_qs,
                          {},
                          u"a1"_qs,
                          u"area:enabled"_qs});
            model.append({StatusSummaryRow::Event, {}, u"Door | Alarm"_qs, {}, {}, {}});
        }
        // The result is a pointer that is null when no shown row has the kind, so it is checked
        // before use.
        const StatusSummaryRow *area = model.shownRowOfKind(StatusSummaryRow::AreaState);
        QVERIFY(area);
        QCOMPARE(area->areaId, u"a1"_qs);
        // A row the search hides is gone for a click.
        model.setSearchVisible(true);
        // "Door" occurs in the event row only. The area row "Zone armed" stays in the model but is
        // no longer shown, and the lookup by kind goes by what is shown.
        model.setSearchText(u"Door"_qs);
        QVERIFY(!model.shownRowOfKind(StatusSummaryRow::AreaState));
        QVERIFY(model.shownRowOfKind(StatusSummaryRow::Event));
        // A kind that was never appended gives null in the same way as a hidden one.
        QVERIFY(!model.shownRowOfKind(StatusSummaryRow::Loading));
    }

    void siteDrawerRows_data()
    {
        // Each row describes the one address of site 12; the caption stays at two sites because
        // the other two sites do not change.
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<SiteDrawerModel::State>("state");
        QTest::addColumn<QString>("title");
        QTest::newRow("quiet") << 1 << QStringList() << true << "OK" << SiteDrawerModel::Normal
                               << "Sites (2)";
        // Both counts are named as soon as one of them is above zero, and 0 takes the plural like
        // 2 does.
        QTest::newRow("faults only")
            << 1 << QStringList{"fault:battery", "fault:power"} << true << "0 alarms, 2 faults."
            << SiteDrawerModel::Fault << "Sites (2)";
        // The state follows the worst status, so a single alarm decides it whatever the number of
        // faults.
        QTest::newRow("alarm over fault")
            << 1 << QStringList{"alarm:fire"} << true << "1 alarm, 0 faults."
            << SiteDrawerModel::Alarm << "Sites (2)";
        QTest::newRow("one of each")
            << 1 << QStringList{"alarm:fire", "fault:power"} << true << "1 alarm, 1 fault."
            << SiteDrawerModel::Alarm << "Sites (2)";
        QTest::newRow("counts sv")
            << 0 << QStringList{"alarm:fire", "fault:power"} << true << "1 larm, 1 fel."
            << SiteDrawerModel::Alarm << QStringLiteral("Anläggningar (2)");
        // An address can have a status and its site still read "OK": an isolation is neither an
        // alarm nor a fault.
        QTest::newRow("isolations do not count") << 1 << QStringList{"disabled:disabled"} << true
                                                 << "OK" << SiteDrawerModel::Normal << "Sites (2)";
        // Nothing known before the addresses came: no "OK", no picture.
        QTest::newRow("addresses not come yet") << 1 << QStringList() << false << "Loading list..."
                                                << SiteDrawerModel::Loading << "Sites (2)";
    }
    void siteDrawerRows()
    {
        QFETCH(int, language);
        QFETCH(QStringList, statuses);
        QFETCH(bool, answered);
        h->session().setLanguage(language);
        // The site gets its address even in the row where the answer has not come, so "Loading
        // list..." must come from the flag and not from an empty address list.
        site(12, u"Office"_qs).AddressesAnswered = answered;
        address(12, u"a"_qs, u"Door"_qs, u"door"_qs, statuses);
        // Three sites are in the handler and this one is not visible, hence two rows and "Sites
        // (2)", but a count of 3 in the log line.
        site(14, u"Hidden"_qs, 0);
        site(17, u"School"_qs);
        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        QCOMPARE(pages->status.openOverlay(), StatusScreen::Overlay::SiteDrawer);
        SiteDrawerModel *rows = pages->drawer.rows();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->shownRow(0).name, u"Office"_qs);
        QCOMPARE(rows->shownRow(0).siteId, 12);
        QTEST(rows->shownRow(0).summary, "detail");
        QTEST(SiteDrawerModel::stateOf(rows->shownRow(0)), "state");
        // What the views read.
        const QModelIndex first = rows->index(0);
        QTEST(rows->data(first, SiteDrawerModel::StateRole).value<SiteDrawerModel::State>(),
              "state");
        QCOMPARE(rows->data(first, SiteDrawerModel::SiteIdRole).toInt(), 12);
        QTEST(rows->data(first, SiteDrawerModel::SummaryRole).toString(), "detail");
        // The title counts the sites shown; the log line counts every site.
        QTEST(pages->drawer.caption(), "title");
        QVERIFY(TestSupport::logMessages().contains(u"Print sites. Count: 3"_qs));
    }

    void openSiteDrawerFollowsAddressAnswers()
    {
        site(12, u"Office"_qs);
        // Only this site still waits for its addresses; it is row 1, after Office.
        site(14, u"Depot"_qs).AddressesAnswered = false;
        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        SiteDrawerModel *rows = pages->drawer.rows();
        QCOMPARE(rows->shownRow(1).summary, u"Loading list..."_qs);
        // The two spies tell two things apart: rowsRebuilt says that the rows were worked out
        // again, modelReset that the result differed and the views had to reload.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy rebuilt(rows, &SiteDrawerModel::rowsRebuilt);
        // Plays an address answer with an empty list for the given site. The event loop is run
        // afterwards because the drawer may follow the answer only then.
        const auto answer = [this](int siteId) {
            h->HttpComplete(u"url"_qs, 200, QByteArray(), u"[]"_qs, CMD_GET_SITE_ADDRESSES, siteId);
            QCoreApplication::processEvents();
        };

        // The answer is empty, yet it is an answer: the site goes from "Loading list..." to "OK".
        // This is the first rebuild and the only reset.
        answer(14);
        QCOMPARE(rows->shownRow(1).summary, u"OK"_qs);
        QCOMPARE(SiteDrawerModel::stateOf(rows->shownRow(1)), SiteDrawerModel::Normal);
        QCOMPARE(resets.count(), 1);
        // An answer that changes nothing the drawer says leaves the views alone.
        answer(12);
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(resets.count(), 1);

        // A closed drawer is built when it opens, not on every answer.
        pages->status.closeOverlay(StatusScreen::Overlay::SiteDrawer);
        // The count stays at 2, so the closed drawer did not work out its rows for this answer.
        answer(14);
        QCOMPARE(rebuilt.count(), 2);
    }

    void f5RefreshesWhatIsShown_data()
    {
        QTest::addColumn<QString>("shown");
        // The requests F5 sends, each given by how its path begins.
        QTest::addColumn<QStringList>("requests");
        // The time is the LastChange the test gives the site, with its space encoded as %20: only
        // changes after it are asked for.
        const QString addresses = u"site/12/address?from_last_change=2026-12-16%2010:00:00"_qs;
        const QString firstLogPage = u"site/12/logs?n=50&o=0"_qs;
        // The status tab shows both address states and today's events, so it needs both requests,
        // in this order.
        QTest::newRow("status") << u"status"_qs << QStringList{addresses, firstLogPage};
        QTest::newRow("addresses") << u"addresses"_qs << QStringList{addresses};
        QTest::newRow("log") << u"log"_qs << QStringList{firstLogPage};
        QTest::newRow("address page") << u"address page"_qs << QStringList{addresses};
        // The type and the address come from the chosen series "a:extra_raw_temp", taken apart at
        // the colon. What follows in the path is not compared.
        QTest::newRow("chart") << u"chart"_qs
                               << QStringList{u"site/12/stats?type=extra_raw_temp&address=a&"_qs};
    }
    void f5RefreshesWhatIsShown()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, requests);
        Site &s = site(12, u"Office"_qs);
        // A site without lines makes the screen ask for its first log page by itself; with one
        // line held, opening the tabs does not need to.
        s.LogList = {u"2026-12-16 10:00:00;Alarm;Door;;;200;;a"_qs};
        s.LastChange = u"2026-12-16 10:00:00"_qs;
        address(12, u"a"_qs, u"Door"_qs, u"door"_qs);
        // The chart draws the chosen series, so without one here the chart row would have nothing
        // to ask for.
        h->selection().statsSelection().add(u"a:extra_raw_temp"_qs);
        h->selection().setSiteId(12);
        pages->status.selectFirstTabs();
        // The steps add up: the address page is reached from the address list, and the chart from
        // the address page.
        if (shown == u"addresses"_qs || shown == u"address page"_qs || shown == u"chart"_qs)
            pages->status.setListTab(StatusScreen::ListTab::Addresses);
        if (shown == u"log"_qs)
            pages->status.setListTab(StatusScreen::ListTab::Log);
        if (shown == u"address page"_qs || shown == u"chart"_qs)
            pages->status.openListedAddress(u"a"_qs);
        if (shown == u"chart"_qs)
            pages->status.showChart();
        // Requests sent on the way to the screen are dropped, so that only those of the refresh
        // are compared.
        TestSupport::forgetSent(*h);

        pages->status.refreshShownList();
        // The spinner is looked at before the queue drains: the failure of the log request
        // ends it.
        const bool refreshing = pages->status.logList()->refreshing();
        const QStringList sent = TestSupport::sentPaths(*h);
        // Compared first, and a failure ends the test here, so the loop below cannot read past the
        // end of the expected list.
        QCOMPARE(sent.size(), requests.size());
        for (qsizetype i = 0; i < sent.size(); ++i)
            QVERIFY2(sent.at(i).startsWith(requests.at(i)), qPrintable(sent.at(i)));
        // Only the log tab shows the spinner. The status tab asks for the same first log page, but
        // without it.
        QCOMPARE(refreshing, shown == u"log"_qs);
    }

    void choosingASite()
    {
        // Two sites share a name on purpose, so that a choice made by name could end at the wrong
        // one.
        site(12, u"Office"_qs);
        site(14, u"Twin"_qs);
        site(17, u"Twin"_qs);
        h->selection().setSiteId(12);
        h->selection().setSiteName(u"Office"_qs);
        // The countdown and the log flag get values other than 0, so that a reset by the choice
        // can be seen.
        h->polls().pollSitesIn(7);
        h->logPaging().setStatusLogsRequested(1);
        // With the file gone, its existence after the choice proves that the choice was saved.
        QFile::remove(SettingsFilePath());

        // Of two sites with one name, the second row chooses the second site.
        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        QCOMPARE(pages->drawer.rows()->shownRow(2).siteId, 17);
        pages->drawer.chooseSite(17);
        QVERIFY(pages->status.openOverlay() != StatusScreen::Overlay::SiteDrawer);
        QCOMPARE(h->selection().siteId(), 17);
        QCOMPARE(h->selection().siteName(), u"Twin"_qs);
        QCOMPARE(pages->status.siteName(), u"Twin"_qs);
        // Another site sets the countdown from 7 to 0; choosing the same site again, further down,
        // leaves the 7 in place.
        QCOMPARE(h->polls().sitePollCountdown(), 0);
        QVERIFY(QFile::exists(SettingsFilePath()));
        QVERIFY(TestSupport::logMessages().contains(u"Show site: Twin"_qs));

        // The same site again: nothing saved, the countdown left alone, but the log flag is
        // cleared and the list rebuilt.
        QFile::remove(SettingsFilePath());
        h->polls().pollSitesIn(7);
        h->logPaging().setStatusLogsRequested(1);
        // Made after the first choice, so it counts the rebuilds of the second choice alone.
        QSignalSpy rebuilt(pages->status.summaryList(), &ListRowModel::rowsRebuilt);
        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        pages->drawer.chooseSite(17);
        QCOMPARE(h->selection().siteId(), 17);
        QCOMPARE(h->polls().sitePollCountdown(), 7);
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QCOMPARE(rebuilt.count(), 1);
        // The summary of a site without log lines asked for them once more.
        QCOMPARE(h->logPaging().statusLogsRequested(), 1);

        // A row that is no longer shown chooses nothing: a site the search hides, and one
        // that went since the drawer was built.
        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        pages->drawer.rows()->setSearchVisible(true);
        pages->drawer.rows()->setSearchText(u"Office"_qs);
        // Site 14 still exists but the search text "Office" hides its row; 99 was never added.
        // Either way the chosen site, the open drawer and the log flag must stay as they were.
        for (const int gone : {14, 99}) {
            pages->drawer.chooseSite(gone);
            QCOMPARE(h->selection().siteId(), 17);
            QCOMPARE(pages->status.openOverlay(), StatusScreen::Overlay::SiteDrawer);
            QCOMPARE(h->logPaging().statusLogsRequested(), 1);
        }
    }

    // An answer tells what it changed; the screen builds again only what it shows: the shown
    // tab of the chosen site's lists, or the page of the address shown, whichever site the
    // answer was about (even one removed while its request waited).
    void answersRebuildOnlyWhatIsShown_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("siteId");
        // The number is cast to a ListTab: 0 is the status tab, 1 the addresses and 2 the log.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("shownAddress");
        QTest::addColumn<QStringList>("rebuilt");
        const QString addresses = u"addresses"_qs;
        const QString log = u"log"_qs;
        QTest::newRow("addresses, status tab")
            << addresses << 12 << 0 << QString() << QStringList{u"status"_qs};
        QTest::newRow("addresses, addresses tab")
            << addresses << 12 << 1 << QString() << QStringList{u"addresses"_qs};
        QTest::newRow("addresses, log tab") << addresses << 12 << 2 << QString() << QStringList{};
        QTest::newRow("addresses, other site")
            << addresses << 14 << 0 << QString() << QStringList{};
        // Address 7 is listed under site 12 while the answer comes for site 14. The page is
        // rebuilt all the same, because it goes by the address and not by the site.
        QTest::newRow("addresses, other site, its address shown")
            << addresses << 14 << 1 << u"7"_qs << QStringList{u"address"_qs};
        // The answer tells of address 7 while the page shows 8, so nothing is rebuilt, not even
        // the address list behind the page.
        QTest::newRow("addresses, another address shown")
            << addresses << 12 << 1 << u"8"_qs << QStringList{};
        // Site 99 is never added, which is how a site removed in the meantime looks to the
        // handler.
        QTest::newRow("addresses, removed site, its address shown")
            << addresses << 99 << 1 << u"7"_qs << QStringList{u"address"_qs};
        QTest::newRow("log, status tab")
            << log << 12 << 0 << QString() << QStringList{u"status"_qs};
        QTest::newRow("log, log tab") << log << 12 << 2 << QString() << QStringList{u"log"_qs};
        QTest::newRow("log, addresses tab") << log << 12 << 1 << QString() << QStringList{};
        QTest::newRow("log, other site") << log << 14 << 2 << QString() << QStringList{};
    }
    void answersRebuildOnlyWhatIsShown()
    {
        QFETCH(QString, answer);
        QFETCH(int, siteId);
        QFETCH(int, tab);
        QFETCH(QString, shownAddress);
        QFETCH(QStringList, rebuilt);
        site(12, u"Office"_qs);
        site(14, u"Store"_qs);
        address(12, u"7"_qs, u"Hall"_qs, u"door"_qs);
        address(12, u"8"_qs, u"Gate"_qs, u"door"_qs);
        h->selection().setSiteId(12);
        pages->status.setListTab(StatusScreen::ListTab(tab));
        if (!shownAddress.isEmpty()) {
            pages->status.openListedAddress(shownAddress);
            QCOMPARE(pages->status.page(), StatusScreen::Page::Address);
            QCOMPARE(pages->address.selectedAddressId(), shownAddress);
        }
        // The order here is also the order of the names collected in `seen`.
        const std::vector<std::pair<QString, RowListBase *>> lists{
            {u"status"_qs, pages->status.summaryList()},
            {u"addresses"_qs, pages->status.addressList()},
            {u"log"_qs, pages->status.logList()},
            {u"address"_qs, pages->address.informationList()}};
        // Made only now, so that the building done by opening the tab and the page is not counted.
        // A QSignalSpy can be neither copied nor moved, hence the pointers.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const auto &list : lists)
            spies.push_back(std::make_unique<QSignalSpy>(list.second, &RowListBase::rowsRebuilt));

        if (answer == u"addresses") {
            // The answer holds address 7 alone; Gate, with id 8, is not mentioned in it.
            h->HandleResponse(u"[{\"Address\":\"7\",\"Name\":\"Hall\",\"System\":\"s\","
                              "\"SystemName\":\"n\",\"SignalType\":\"door\","
                              "\"OwnerSourceID\":\"o\",\"LastTimestamp\":\"t\"}]"_qs,
                              CMD_GET_SITE_ADDRESSES, siteId);
        } else {
            // A log answer belongs to a request that is waiting, so one is sent first.
            GetSiteLogs(*h, siteId, 0, 50);
            h->HandleResponse(logPage(0, 2), CMD_GET_SITE_LOGS, siteId);
        }

        QStringList seen;
        for (size_t i = 0; i < lists.size(); ++i) {
            // How often a list was built does not matter here, only whether it was.
            if (spies[i]->count() > 0)
                seen.append(lists[i].first);
        }
        QCOMPARE(seen, rebuilt);
    }

    void tabsAndTheirLists()
    {
        Site &s = site(12, u"Office"_qs);
        address(12, u"a"_qs, u"Door"_qs, u"door"_qs);
        h->selection().setSiteId(12);

        pages->status.setListTab(StatusScreen::ListTab::Addresses);
        QVERIFY(pages->status.addressFilterAvailable() && pages->status.searchAvailable());
        // One address makes two rows: the header of its group and the address itself.
        QCOMPARE(pages->status.addressList()->rowCount(), 2);

        // The log tab of a site without lines asks for the first page of 50.
        pages->status.setListTab(StatusScreen::ListTab::Log);
        QVERIFY(!pages->status.addressFilterAvailable() && pages->status.searchAvailable());
        // The list holds everything sent since the test began, so it also shows that the address
        // tab asked for nothing.
        QCOMPARE(TestSupport::sentSoFar(*h), QStringList{u"site/12/logs?n=50&o=0"_qs});

        // With lines held, it sends nothing.
        s.LogList = {u"2026-12-16 10:00:00;Alarm;Door;;;200;;a"_qs};
        pages->status.setListTab(StatusScreen::ListTab::Summary);
        QVERIFY(!pages->status.addressFilterAvailable() && !pages->status.searchAvailable());
        // Taken after the change to the summary, so that only the return to the log is measured.
        const QStringList sent = TestSupport::sentSoFar(*h);
        pages->status.setListTab(StatusScreen::ListTab::Log);
        QCOMPARE(TestSupport::sentSoFar(*h), sent);
        // One line makes two rows, the day header and the event.
        QCOMPARE(pages->status.logList()->allRowCount(), 2);

        // Search: shown, then hidden and emptied. New lines are built into the list while the
        // box holds text, and shown when they match it.
        pages->status.toggleSearch();
        QVERIFY(pages->status.logList()->searchVisible());
        // No row holds this text, so the new line can only be seen in the count of all rows.
        pages->status.logList()->setSearchText(u"zzz"_qs);
        s.LogList.append(u"2026-12-16 09:00:00;Fault;Door;;;204;;a"_qs);
        pages->status.printLogList();
        // The day header and two events are in the list, but none of them is shown: the header
        // disappears along with its events.
        QCOMPARE(pages->status.logList()->allRowCount(), 3);
        QCOMPARE(pages->status.logList()->rowCount(), 0);
        // The text must go when the box is hidden, or the list would stay filtered with nothing on
        // the screen to say why.
        pages->status.toggleSearch();
        QVERIFY(!pages->status.logList()->searchVisible());
        QVERIFY(pages->status.logList()->searchText().isEmpty());
        QCOMPARE(pages->status.logList()->rowCount(), 3);
    }

    // Another site chosen while the address or the log list is searched: both boxes are
    // emptied, the shown list holds the new site's rows, and a row opens the new site's address.
    void siteChangeClearsTheSearches_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("addresses") << 1;
        QTest::newRow("log") << 2;
    }
    void siteChangeClearsTheSearches()
    {
        QFETCH(int, tab);
        // Both sites' rows hold the text searched for below, so a search left in place would still
        // show rows. That is why the boxes are checked directly.
        site(12, u"Office"_qs).LogList = {u"2026-12-16 10:00:00;Alarm;Door;;;200;;a"_qs};
        site(14, u"Store"_qs).LogList = {u"2026-12-16 11:00:00;Alarm;Back door;;;200;;b"_qs};
        address(12, u"a"_qs, u"Door"_qs, u"door"_qs);
        address(14, u"b"_qs, u"Back door"_qs, u"door"_qs);
        h->selection().setSiteId(12);
        // The two lists have different types, so the common base is spelled out.
        for (RowListBase *list : std::initializer_list<RowListBase *>{pages->status.addressList(),
                                                                      pages->status.logList()}) {
            list->setSearchVisible(true);
            list->setSearchText(u"door"_qs);
        }
        pages->status.setListTab(StatusScreen::ListTab(tab));

        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        QCOMPARE(pages->drawer.rows()->shownRow(1).name, u"Store"_qs);
        pages->drawer.chooseSite(14);
        QCOMPARE(h->selection().siteId(), 14);
        // Both lists are checked, including the one whose tab is not open, which would otherwise
        // meet the user with an old search later.
        for (RowListBase *list : std::initializer_list<RowListBase *>{pages->status.addressList(),
                                                                      pages->status.logList()}) {
            QVERIFY(list->searchText().isEmpty());
            QVERIFY(!list->searchVisible());
        }
        QStringList ids;
        if (tab == 1) {
            // All rows are read, not just the shown ones, so a row left over from the old site
            // could not hide behind a filter.
            for (const AddressRow &r : pages->status.addressList()->allRows()) {
                if (!r.isHeader())
                    ids.append(r.addressId);
            }
        } else {
            for (const LogRow &r : pages->status.logList()->allRows()) {
                if (!r.isHeader())
                    ids.append(r.addressId);
            }
        }
        QCOMPARE(ids, QStringList{u"b"_qs});
        // The ids were just compared with a list of one, so there is a last one to take.
        if (tab == 1)
            pages->status.openListedAddress(ids.last());
        else
            pages->status.openLogEvent(ids.last(),
                                       pages->status.logList()->allRows().last().eventText);
        QCOMPARE(pages->status.page(), StatusScreen::Page::Address);
        QCOMPARE(pages->address.selectedAddressId(), u"b"_qs);
    }

    // A log row opens its address; a day header, an event of no address, or one the log no
    // longer shows, opens nothing, also while the site has an address without a name. The
    // view names the row by the address id and event text it shows.
    void logRowClicks_data()
    {
        QTest::addColumn<int>("row"); // -1: an event the log does not show
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("logged");
        QTest::newRow("day header") << 0 << QString() << false;
        QTest::newRow("an address's event") << 1 << u"a"_qs << true;
        QTest::newRow("an event of no address") << 2 << QString() << true;
        QTest::newRow("an event no longer shown") << -1 << QString() << false;
    }
    void logRowClicks()
    {
        QFETCH(int, row);
        QFETCH(QString, opened);
        // The address id is the last field of a line. The second line has neither a name nor an
        // id: it is the event of no address.
        site(12, u"Office"_qs).LogList = {u"2026-12-16 10:00:00;Alarm;Door;;;200;;a"_qs,
                                          u"2026-12-16 09:00:00;Info;;;;219;;"_qs};
        address(12, u"a"_qs, u"Door"_qs, u"door"_qs);
        // This address has an empty name, the same as the second line's. Were the address looked
        // up by name, a click on that event would open this one.
        address(12, u"n"_qs, QString(), u"detector"_qs);
        h->selection().setSiteId(12);
        pages->status.setListTab(StatusScreen::ListTab::Log);
        QCOMPARE(pages->status.logList()->rowCount(), 3);
        // For -1 this is an invalid index; the two lines below do not read from it in that case.
        const QModelIndex at = pages->status.logList()->index(row);
        const QString id = row < 0 ? u"a"_qs : at.data(LogListModel::AddressIdRole).toString();
        // The id in the -1 case belongs to a real address with an event in the log, but the text
        // does not match any row, so the id alone must not be enough to open the page.
        const QString text =
            row < 0 ? u"Fire alarm"_qs : at.data(LogListModel::EventTextRole).toString();
        // Counted before the click, so that messages written earlier do not matter.
        const qsizetype clicks =
            TestSupport::logMessagesStartingWith(u"Click LogitemAdr: "_qs).size();
        pages->status.openLogEvent(id, text);
        QCOMPARE(pages->status.page(),
                 opened.isEmpty() ? StatusScreen::Page::Lists : StatusScreen::Page::Address);
        QCOMPARE(pages->address.selectedAddressId(), opened);
        QFETCH(bool, logged);
        // An event of no address is logged although it opens nothing. A header or an event no
        // longer shown is not even logged.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Click LogitemAdr: "_qs).size(),
                 clicks + (logged ? 1 : 0));
        // For the event of no address the expected message is the prefix with nothing after it.
        if (logged)
            QVERIFY(TestSupport::logMessages().contains(u"Click LogitemAdr: "_qs + opened));
    }

    void statusRowClicks()
    {
        site(12, u"Office"_qs).LogList = {u"2026-12-16 10:00:00;Alarm;Door;;;200;;a"_qs};
        address(12, u"z"_qs, u"House"_qs, u"area"_qs, {u"area:disabled"_qs});
        address(12, u"d"_qs, u"Door"_qs, u"door"_qs, {u"alarm:fire"_qs});
        h->selection().setSiteId(12);
        pages->status.selectFirstTabs();
        // The rows are looked up by tag below: 5 is the area row, 3 a count row and 6 an event
        // row.
        ListRowModel *rows = pages->status.summaryList();
        QCOMPARE(rows->shownRow(rowTagged(rows, 2)).accessory, u"more"_qs);

        // An area row opens the area on page 1.
        pages->status.openSummaryRow(rowTagged(rows, 5));
        QCOMPARE(pages->status.page(), StatusScreen::Page::Address);
        QCOMPARE(pages->address.selectedAddressId(), u"z"_qs);
        QCOMPARE(pages->address.addressName(), u"House"_qs);
        QVERIFY(pages->address.isArea());
        QVERIFY(pages->address.informationList()->rowCount() > 0);
        // Back from page 1 forgets the address.
        QVERIFY(pages->status.handleKey(Qt::Key_F12));
        QCOMPARE(pages->status.page(), StatusScreen::Page::Lists);
        QVERIFY(pages->address.selectedAddressId().isEmpty());

        // A count row switches the filter on and shows the addresses.
        pages->status.openSummaryRow(rowTagged(rows, 3));
        // The row switches the filter from off to on and changes the tab in one step.
        QCOMPARE(h->selection().addressFilter(), 1);
        QVERIFY(pages->status.addressFilterOn());
        QCOMPARE(pages->status.listTab(), StatusScreen::ListTab::Addresses);
        // Both addresses pass the filter: the door is in alarm and the area is disabled.
        QCOMPARE(pages->status.addressList()->rowCount(), 4); // two groups, one address each
        // The filter button switches it off, and back on.
        pages->status.toggleAddressFilter();
        QCOMPARE(h->selection().addressFilter(), 0);
        QVERIFY(!pages->status.addressFilterOn());
        pages->status.toggleAddressFilter();
        QCOMPARE(h->selection().addressFilter(), 1);
        QVERIFY(pages->status.addressFilterOn());

        // A header row does nothing; an event row shows the history.
        pages->status.setListTab(StatusScreen::ListTab::Summary);
        // Row 0 of the summary is a header.
        pages->status.openSummaryRow(0);
        QCOMPARE(pages->status.listTab(), StatusScreen::ListTab::Summary);
        pages->status.openSummaryRow(rowTagged(rows, 6));
        QCOMPARE(pages->status.listTab(), StatusScreen::ListTab::Log);

        // A group header of the address list (it has no address id) opens nothing, nor does an
        // address the list no longer shows; an address row opens its page.
        pages->status.setListTab(StatusScreen::ListTab::Addresses);
        // The refused clicks must not be logged either, so the count is compared after them.
        const qsizetype clicks = TestSupport::logMessagesStartingWith(u"Click itemAdr: "_qs).size();
        pages->status.openListedAddress(QString());
        QCOMPARE(pages->status.page(), StatusScreen::Page::Lists);
        pages->status.openListedAddress(u"gone"_qs);
        QCOMPARE(pages->status.page(), StatusScreen::Page::Lists);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Click itemAdr: "_qs).size(), clicks);
        pages->status.openListedAddress(u"d"_qs);
        QCOMPARE(pages->address.selectedAddressId(), u"d"_qs);
        // Whether the page shows an area depends on the address's type: z is of type "area", this
        // one of type "door".
        QVERIFY(!pages->address.isArea());
    }

    void menuInDemoMode_data()
    {
        QTest::addColumn<int>("demo");
        QTest::addColumn<bool>("mayChangeRules");
        QTest::newRow("demo") << 1 << true;
        QTest::newRow("own account") << 0 << true;
        QTest::newRow("own account without the right to change alarm rules") << 0 << false;
    }
    void menuInDemoMode()
    {
        QFETCH(int, demo);
        QFETCH(bool, mayChangeRules);
        h->session().setDemoMode(demo);
        // In the last row no rights are set at all, which leaves the session without the right to
        // change alarm rules.
        if (mayChangeRules)
            h->session().setRights(QStringList{u"EDIT_SITES"_qs});
        int settingsOpened = 0;
        int alarmsOpened = 0;
        // The callbacks count in variables of this function, so they may be called only while it
        // runs.
        pages->status.setOpenSettings([&] { ++settingsOpened; });
        pages->status.setOpenAlarmRules([&] { ++alarmsOpened; });
        pages->status.showOverlay(StatusScreen::Overlay::Menu);
        pages->status.openSettings();
        pages->status.openAlarmRules();
        QCOMPARE(settingsOpened, demo ? 0 : 1);
        // The alarm rules need both an own account and the right; the settings need only the own
        // account.
        QCOMPARE(alarmsOpened, demo || !mayChangeRules ? 0 : 1);
        // Two entries are pressed and each refusal gives its own message, hence the text twice.
        const QStringList refused{u"Not available in demo"_qs, u"Not available in demo"_qs};
        const QStringList noRight{u"You do not have the right to change the alarm settings"_qs};
        // Demo mode is reported ahead of a missing right, and a session with the right gets no
        // message at all.
        QCOMPARE(dialogs.messages, demo ? refused : mayChangeRules ? QStringList() : noRight);
        // Refused in demo mode, both entries leave the menu open. On an own account it is closed
        // in the end, also where the alarm rules were refused.
        QCOMPARE((pages->status.openOverlay() == StatusScreen::Overlay::Menu), demo == 1);
    }

    // One overlay at a time: opening one closes the other, and the closing of the one that
    // was replaced (its view tells of it afterwards) leaves the new one open.
    void overlaysAreExclusive_data()
    {
        using Overlay = StatusScreen::Overlay;
        QTest::addColumn<Overlay>("first");
        QTest::addColumn<Overlay>("second");
        QTest::addColumn<Overlay>("closed");
        QTest::addColumn<Overlay>("open");
        QTest::newRow("drawer, then menu")
            << Overlay::SiteDrawer << Overlay::Menu << Overlay::SiteDrawer << Overlay::Menu;
        QTest::newRow("menu, then drawer")
            << Overlay::Menu << Overlay::SiteDrawer << Overlay::Menu << Overlay::SiteDrawer;
        // The menu has replaced the drawer, so closing the menu leaves nothing open; the drawer
        // does not come back.
        QTest::newRow("menu closed")
            << Overlay::SiteDrawer << Overlay::Menu << Overlay::Menu << Overlay::None;
        // Showing the open drawer again keeps it open, and so does closing the menu, which was
        // never opened.
        QTest::newRow("drawer reopened")
            << Overlay::SiteDrawer << Overlay::SiteDrawer << Overlay::Menu << Overlay::SiteDrawer;
    }
    void overlaysAreExclusive()
    {
        using Overlay = StatusScreen::Overlay;
        QFETCH(Overlay, first);
        QFETCH(Overlay, second);
        QFETCH(Overlay, closed);
        QFETCH(Overlay, open);
        site(12, u"Office"_qs);
        pages->status.showOverlay(first);
        pages->status.showOverlay(second);
        pages->status.closeOverlay(closed);
        QCOMPARE(pages->status.openOverlay(), open);
        // The drawer's rows follow the answers only while it is the open overlay.
        QCOMPARE(pages->drawer.isOpen(), open == Overlay::SiteDrawer);
        // The back key closes whatever is open and stays on the page.
        pages->status.show();
        QSignalSpy quit(&pages->status, &StatusScreen::quitRequested);
        QVERIFY(pages->status.handleKey(Qt::Key_Back));
        // One press does one thing: with an overlay open it only closes that, with none open it
        // asks to quit. Only the "menu closed" row gets here with none open.
        QCOMPARE(quit.count(), open == Overlay::None ? 1 : 0);
        QCOMPARE(pages->status.openOverlay(), Overlay::None);
        QVERIFY(!pages->drawer.isOpen());
    }

    void keysAndClosing()
    {
        QSignalSpy quit(&pages->status, &StatusScreen::quitRequested);
        pages->status.show();
        // An open drawer closes first; then the back key on page 0 ends the program.
        pages->status.showOverlay(StatusScreen::Overlay::SiteDrawer);
        QVERIFY(pages->status.handleKey(Qt::Key_Back));
        QVERIFY(pages->status.openOverlay() != StatusScreen::Overlay::SiteDrawer);
        QCOMPARE(quit.count(), 0);
        // F11 switches the edit mode on and still returns false, so the return value does not tell
        // whether a key had an effect.
        QVERIFY(!pages->status.handleKey(Qt::Key_F11));
        QVERIFY(pages->status.addressEditMode());
        QVERIFY(TestSupport::logMessages().contains(u"EditMode: 1"_qs));
        QVERIFY(!pages->status.handleKey(Qt::Key_A));
        // With no overlay open on page 0, F12 does what the back key does: it asks to quit and
        // hides the screen.
        QVERIFY(pages->status.handleKey(Qt::Key_F12));
        QCOMPARE(quit.count(), 1);
        QVERIFY(!pages->status.isShown());
    }

    void connectionLine()
    {
        // This is the time that "last data 09:41" must show further down.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 41)); });
        ConnectionState *line = pages->status.connection();
        QSignalSpy changed(line, &ConnectionState::changed);
        QVERIFY(!line->busy() && !line->problem());

        // A quick exchange never shows the line busy; a slow one does, until it ends.
        emit h->exchangeStarted();
        QVERIFY(!line->busy());
        // The first exchange fails before any has succeeded, so there is no time to show and the
        // text says "no data yet".
        emit h->exchangeEnded(false, u"Couldn't connect to server"_qs, CMD_LOGIN);
        QVERIFY(line->problem());
        QCOMPARE(line->problemText(), u"The service cannot be reached · no data yet"_qs);
        // Waits past the delay after which a running exchange shows as busy. The exchange has
        // ended by now, so its delay must not turn the line busy afterwards.
        QTest::qWait(ConnectionState::BusyDelayMs + 100);
        QVERIFY(!line->busy());
        emit h->exchangeStarted();
        // Busy comes only after the delay, so this keeps checking until it does.
        QTRY_VERIFY(line->busy());
        // A success ends both states, the busy one and the problem of the exchange before.
        emit h->exchangeEnded(true, QString(), CMD_GET_SITE);
        QVERIFY(!line->busy());
        QVERIFY(!line->problem());

        emit h->exchangeStarted();
        emit h->exchangeEnded(true, QString(), CMD_GET_SITE);
        emit h->exchangeStarted();
        // A gateway timeout has an HTTP status, yet it counts as the service not being reached.
        // Now there is a success to look back on, so the text gives its time.
        emit h->exchangeEnded(false, u"HTTP/1.1 504 Gateway Timeout"_qs, CMD_GET_SITE);
        QCOMPARE(line->problemText(), u"The service cannot be reached · last data 09:41"_qs);

        // A refused password is an answer: the login screen reports it, the line does not.
        emit h->exchangeStarted();
        emit h->exchangeEnded(false, u"HTTP/1.1 401 Unauthorized"_qs, CMD_LOGIN);
        QVERIFY(!line->problem());
        // Problem shown, busy on and off, problem gone, shown and gone again: nothing else
        // redraws the line.
        QCOMPARE(changed.count(), 6);
        Clock::setSource({});
    }

    void logPaging()
    {
        // This line lies outside the pages played below, so it would show up in the counts if a
        // refresh added to the log instead of replacing it.
        site(12, u"Office"_qs).LogList = {u"2026-12-16 09:00:00;Larm;Door;;;200;;a"_qs};
        h->selection().setSiteId(12);
        pages->status.setListTab(StatusScreen::ListTab::Log);
        LogListModel *log = pages->status.logList();
        QCOMPARE(eventRows(log), 1);
        // What went to the recorder since `before` requests had, the event loop not run: the
        // log requests' failures would end the spinner.
        const auto sentSince = [this](qsizetype before) {
            return TestSupport::sentSoFar(*h).mid(before);
        };

        // Pull-to-refresh asks for the first page and shows the spinner until it came; the
        // page replaces the log.
        qsizetype before = TestSupport::sentSoFar(*h).size();
        pages->status.refreshLog();
        QCOMPARE(sentSince(before), QStringList{u"site/12/logs?n=50&o=0"_qs});
        QVERIFY(log->refreshing());
        // A full page of 50 takes the place of the one line held, so 50 events are expected and
        // not 51.
        answerLogs(logPage(0, 50));
        QVERIFY(!log->refreshing());
        QCOMPARE(eventRows(log), 50);

        // "More" goes on after the pages read, without the spinner.
        before = TestSupport::sentSoFar(*h).size();
        pages->status.loadMoreLogs();
        // The offset is the number of events already read.
        QCOMPARE(sentSince(before), QStringList{u"site/12/logs?n=50&o=50"_qs});
        QVERIFY(!log->refreshing());
        // The page is short, 20 events where 50 were asked for. They are added to the 50, which
        // gives 70.
        answerLogs(logPage(50, 20));
        QCOMPARE(eventRows(log), 70);
        // The offset counts the events that came and not the pages: 50 + 20 = 70, not 2 × 50 =
        // 100. A next page would start there.
        QCOMPARE(h->logPaging().currentOffset(), 70);

        // The menu's refresh is the pull-to-refresh.
        before = TestSupport::sentSoFar(*h).size();
        pages->status.refreshLog();
        QCOMPARE(sentSince(before), QStringList{u"site/12/logs?n=50&o=0"_qs});
        QVERIFY(log->refreshing());
        answerLogs(logPage(0, 10));
        QVERIFY(!log->refreshing());
        // The refresh starts over: 10 events replace the 70, and the offset goes back to 10 with
        // them.
        QCOMPARE(eventRows(log), 10);
        QCOMPARE(h->logPaging().currentOffset(), 10);
    }

    void logRefreshSpinnerEndsOnEveryOutcome_data()
    {
        QTest::addColumn<QString>("failure"); // empty: an answer came
        QTest::addColumn<QString>("body");
        QTest::newRow("no connection") << u"Couldn't connect to server"_qs << QString();
        QTest::newRow("500") << u"HTTP/1.1 500 Internal Server Error"_qs << QString();
        QTest::newRow("504") << u"HTTP/1.1 504 Gateway Time-out"_qs << QString();
        // With both columns empty the test takes the path of an answer, one with an empty body.
        QTest::newRow("empty answer") << QString() << QString();
        // Cut off in the middle, so it cannot be parsed; the next row parses but is an array, and
        // the one after has no "logs" at all.
        QTest::newRow("malformed answer") << QString() << u"{\"logs\":[{"_qs;
        QTest::newRow("not an object") << QString() << u"[]"_qs;
        QTest::newRow("no lines") << QString() << u"{\"ReturnedLogCount\":0}"_qs;
        // The same three events as the log already holds: the rows do not change, but the spinner
        // must end all the same.
        QTest::newRow("the lines held") << QString() << logPage(0, 3);
    }
    void logRefreshSpinnerEndsOnEveryOutcome()
    {
        QFETCH(QString, failure);
        QFETCH(QString, body);
        site(12, u"Office"_qs);
        h->selection().setSiteId(12);
        pages->status.setListTab(StatusScreen::ListTab::Log);
        // Opening the log of a site without lines has asked for the first page, and this answers
        // it, so no request is left waiting when the refresh begins.
        answerLogs(logPage(0, 3));
        LogListModel *log = pages->status.logList();
        // Made after that first answer, so that it counts only what the refresh does.
        QSignalSpy spinner(log, &LogListModel::refreshingChanged);

        pages->status.refreshLog();
        QVERIFY(log->refreshing());
        if (!failure.isEmpty())
            h->HttpError(failure, CMD_GET_SITE_LOGS, TestSupport::statusOfFailure(failure));
        else
            answerLogs(body);
        QCoreApplication::processEvents();
        QVERIFY(!log->refreshing());
        // Exactly two changes, on and off, so the spinner does not flicker on the way.
        QCOMPARE(spinner.count(), 2);
        // The next pull shows it again.
        pages->status.refreshLog();
        QVERIFY(log->refreshing());
    }

    void sessionEndReturnsToLogin()
    {
        int loginsOpened = 0;
        pages->status.setOpenLogin([&loginsOpened] { ++loginsOpened; });
        pages->status.show();
        QSignalSpy quit(&pages->status, &StatusScreen::quitRequested);
        QSignalSpy ended(&h->session(), &Session::ended);
        // A refused request other than the login ends the session, here one for a site. In
        // connectionLine() the same status on a login is only an answer.
        h->HttpError(u"401 Unauthorized"_qs, CMD_GET_SITE, 401);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!pages->status.isShown());
        // Only the status screen goes; the program keeps running at the login screen.
        QCOMPARE(quit.count(), 0);

        // Shown again, to leave a second time through logOut().
        pages->status.show();
        pages->status.logOut();
        QVERIFY(!pages->status.isShown());
        // The counter has run since the start of the test, so both ways out together have called
        // the callback once.
        QCOMPARE(loginsOpened, 1);
        QCOMPARE(quit.count(), 0);
    }
};

// Supplies main() with an application object for the event loop. The class with Q_OBJECT is
// declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestStatusScreen)
#include "tst_statusscreen.moc"
