// The status screen's address page and chart page, driven through the controller without
// rendering: the command and statistics popovers, renaming, the arm bar, the logbook entry,
// the statistics period, refresh, labels, clearing and the page moves.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/clock.h"
#include "fakeviews.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/site.h"
#include "screentesting.h"
#include "statuspages.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ScreenTesting;

namespace {

// What was queued, as the debug log shows each request: "0;path;body;code" for a POST and
// "1;path;code;id" for a GET.
QStringList queuedRequests()
{
    // Each result is the text after the first "): " of a log line. A line without that mark would
    // come out from its third character on, so it would fail a comparison instead of dropping out.
    QStringList requests;
    const QString mark = u"): "_qs;
    // The log gives the requests in the order they were added, and the tests compare whole lists,
    // so one extra, lacking or misplaced request fails them.
    for (const QString &line : TestSupport::logMessagesStartingWith(u"Add HTTP "_qs))
        requests.append(line.mid(line.indexOf(mark) + mark.size()));
    return requests;
}

QStringList rowTexts(const AddressChoiceModel *list)
{
    // The header row is included as the first text, so an expected list is one longer than the
    // choices it names.
    QStringList texts;
    for (int i = 0; i < list->rowCount(); ++i)
        texts.append(list->shownRow(i).label);
    return texts;
}

// The keys of the shown rows, as the views read them; the header's is empty.
QStringList rowKeys(const AddressChoiceModel *list)
{
    // This reads through data() and KeyRole instead of shownRow(), so it checks the role a
    // delegate gets. A row without a key becomes an empty string.
    QStringList keys;
    for (int i = 0; i < list->rowCount(); ++i)
        keys.append(list->data(list->index(i), AddressChoiceModel::KeyRole).toString());
    return keys;
}

// One statistics answer with one series of two points.
QString statsAnswer(const QString &addressType, const QString &series)
{
    // Both texts go into one arg() call, which fills %1 and %2 in a single pass, so a percent sign
    // in the first text cannot be taken for a marker. The points are 3600000 ms, one hour, apart
    // and belong to 8 June 2017. They are the same for every call, whatever period was asked for.
    return u"{\"Name\":\"x\",\"AddressType\":\"%1\",\"Type\":\"t\",\"Series\":"
           "[{\"name\":\"%2\",\"data\":[[1496923200000,21.5],[1496926800000,22]]}]}"_qs.arg(
               addressType, series);
}

// What the chart model asks of the page's ChartView, over a plot of 400 by 300 pixels: zooming
// into a rectangle and scrolling move the axes' ranges as the view does.
class ChartViewStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF plotArea READ plotArea CONSTANT)

public:
    // The axes are held by reference and not owned, so they must outlive the view. The tests
    // declare both axes before it, and locals are destroyed in reverse order.
    ChartViewStandIn(QDateTimeAxis &x, QValueAxis &y)
        : m_x(x)
        , m_y(y)
    {}
    // The plot does not start at 0,0, so code that forgets to subtract the left and top offsets
    // gives wrong ranges here.
    QRectF plotArea() const { return QRectF(50, 20, 400, 300); }

    Q_INVOKABLE void removeAllSeries()
    {
        // The list must be emptied after the delete, or the next call would delete the same series
        // again.
        qDeleteAll(m_series);
        m_series.clear();
    }
    // The type and the axes are ignored: whatever is asked for, a line series comes back. It is a
    // child of the view, so one that removeAllSeries() has not deleted goes with the view.
    Q_INVOKABLE QAbstractSeries *createSeries(int, const QString &name, QAbstractAxis *,
                                              QAbstractAxis *)
    {
        auto *line = new QLineSeries(this);
        line->setName(name);
        m_series.append(line);
        return line;
    }
    // Pixels are turned into axis values in proportion to the range shown now. With one hour over
    // 400 pixels a pixel is 9000 ms, so a rectangle starting 40 pixels right of the plot's left
    // edge moves the start 360000 ms later. A rectangle reaching outside the plot gives values
    // outside the present range, which is what scrolling uses.
    Q_INVOKABLE void zoomIn(const QRectF &rect)
    {
        const QRectF plot = plotArea();
        // The start and the scale are read before setRange(), since both new ends are counted from
        // the old range.
        const qint64 first = m_x.min().toMSecsSinceEpoch();
        const double msPerPixel = double(m_x.max().toMSecsSinceEpoch() - first) / plot.width();
        m_x.setRange(QDateTime::fromMSecsSinceEpoch(
                         first + qint64((rect.left() - plot.left()) * msPerPixel)),
                     QDateTime::fromMSecsSinceEpoch(
                         first + qint64((rect.right() - plot.left()) * msPerPixel)));
        // Pixels grow downwards and values upwards, so the rectangle's bottom gives the new
        // minimum and its top the new maximum, both counted down from the old maximum.
        const double perPixel = (m_y.max() - m_y.min()) / plot.height();
        const double top = m_y.max();
        m_y.setRange(top - (rect.bottom() - plot.top()) * perPixel,
                     top - (rect.top() - plot.top()) * perPixel);
    }
    // Nothing is restored here, so when a test finds the fitted ranges again, they were set on the
    // axes by other code than the view.
    Q_INVOKABLE void zoomReset() {}
    // Scrolling is a zoom into a rectangle as large as the plot, so the span stays and only the
    // position changes. A dx of 40 moves the rectangle 40 pixels left, to earlier times.
    Q_INVOKABLE void scrollLeft(qreal dx) { zoomIn(plotArea().translated(-dx, 0)); }
    // A positive dy moves the rectangle up, to higher values; a dy of -30 shows values 30 pixels
    // lower.
    Q_INVOKABLE void scrollUp(qreal dy) { zoomIn(plotArea().translated(0, -dy)); }

private:
    QDateTimeAxis &m_x;
    QValueAxis &m_y;
    QList<QLineSeries *> m_series;
};

// The ranges the two axes show, as one text to compare.
QString shownRanges(const QDateTimeAxis &x, const QValueAxis &y)
{
    // Times are written with milliseconds so that a small shift shows, while the values get the
    // default six significant digits, which hides rounding noise from the arithmetic.
    return u"%1..%2 %3..%4"_qs
        .arg(x.min().toString(Qt::ISODateWithMs), x.max().toString(Qt::ISODateWithMs))
        .arg(y.min())
        .arg(y.max());
}

} // namespace

// Qt Test runs init() and cleanup() around each test slot and around each row of a _data slot, so
// the handler and the pages are new every time. Most tests follow the same path: add an address to
// site 12, open it from the list, act on a page object, then compare the page's state with the
// requests in the log or on the handler.
class TestAddressPage : public QObject
{
    Q_OBJECT

private:
    // Unlike the handler and the pages, this object is not replaced by init() itself but handed to
    // screenHandler(). The tests count on finding no questions, captions or input callback from an
    // earlier run in it.
    FakeDialogs dialogs;
    // The pages are built on this handler, so it is declared before them and released after them.
    std::unique_ptr<Handler> h;
    std::unique_ptr<StatusPages> pages;
    ModelCheckers testers;

    // Needs the site that init() adds, as the result of FindSite() is used without a null check.
    // The reference returned lets a test fill in the command and statistics lists afterwards; the
    // popover then has to be opened after that.
    Address &address(const QString &id, const QString &name, const QString &type)
    {
        Address *a = FindOrAddAddress(*h, id);
        h->addresses().setName(*a, name);
        a->SignalType = type;
        FindSite(*h, 12)->AddressList.add(id);
        return *a;
    }
    // Opens page 1 for an address the way the operator does, from the address list.
    void open(const QString &id)
    {
        pages->status.setListTab(StatusScreen::ListTab::Addresses);
        pages->status.openListedAddress(id);
        // A failed QCOMPARE returns from this helper only. The test is marked as failed, but its
        // remaining lines still run.
        QCOMPARE(pages->status.page(), StatusScreen::Page::Address);
        QCOMPARE(pages->address.selectedAddressId(), id);
    }

private slots:
    void init()
    {
        h = screenHandler(dialogs);
        pages = std::make_unique<StatusPages>(*h);
        // Site 12 is both created and selected here; the expected request paths start with site/12
        // for that reason.
        Site *site = FindOrAddSite(*h, 12);
        site->Name = u"Office"_qs;
        site->Visible = 1;
        h->selection().setSiteId(12);
        // The checkers watch the four list models during the whole test, so a wrong row signal
        // fails a test that does not look for it.
        testers = checkModels({pages->address.commandList(), pages->address.statisticList(),
                               pages->address.informationList(), pages->chart.chart()});
    }
    void cleanup()
    {
        // The order matters: the checkers watch models that belong to the pages, and the pages use
        // the handler. So the checkers go first, then the handler's views are replaced with empty
        // ones, then the pages go and the handler last.
        testers.clear();
        h->setViews(Views());
        pages.reset();
        h.reset();
        // The locale and the clock source are global to the process. They are put back here and
        // not at the end of a test, because a failed comparison leaves the test early, and a clock
        // source that refers to a local variable must not outlive it for the next test.
        QLocale::setDefault(QLocale::c());
        Clock::setSource({});
    }

    void commandPopover()
    {
        Address &door = address(u"d1"_qs, u"Front door"_qs, u"door"_qs);
        door.CommandList = {u"open_door"_qs, u"output_high"_qs, u"self_destruct"_qs};
        open(u"d1"_qs);
        QVERIFY(!pages->address.isArea());

        pages->address.showOverlay(AddressPage::Overlay::Commands);
        QCOMPARE(pages->address.openOverlay(), AddressPage::Overlay::Commands);
        AddressChoiceModel *rows = pages->address.commandList();
        // Four rows are the header and the three commands of the address, in the order of its
        // list.
        QCOMPARE(rows->rowCount(), 4);
        QVERIFY(rows->data(rows->index(0), AddressChoiceModel::IsHeaderRole).toBool());
        QVERIFY(!rows->data(rows->index(1), AddressChoiceModel::IsHeaderRole).toBool());
        QCOMPARE(rows->shownRow(0).label, OrvaneTranslateText(u"LANG_COMMANDS"_qs));
        QCOMPARE(rows->shownRow(1).label, OrvaneTranslateText(u"open_door"_qs));
        // The delegate picks each picture from the key; one the client has no picture for is
        // still listed, under its own name.
        QCOMPARE(rowKeys(rows),
                 (QStringList{QString(), u"open_door"_qs, u"output_high"_qs, u"self_destruct"_qs}));
        QCOMPARE(rows->shownRow(3).label, u"self_destruct"_qs);

        // The header carries no command, nor does a command the address does not list; a
        // command is sent unchanged, without a question.
        for (const QString &none : {QString(), u"reset"_qs}) {
            // A refused key must leave the popover open as well as queue nothing; an accepted one
            // closes it, as the next call shows.
            pages->address.sendCommand(none);
            QVERIFY(queuedRequests().isEmpty());
            QCOMPARE(pages->address.openOverlay(), AddressPage::Overlay::Commands);
        }
        pages->address.sendCommand(u"self_destruct"_qs);
        QVERIFY(pages->address.openOverlay() != AddressPage::Overlay::Commands);
        QVERIFY(dialogs.questions.isEmpty());
        // The two semicolons in a row stand around an empty body: the command is carried by the
        // path alone. The list has one entry, so the two refused keys above added nothing.
        QCOMPARE(queuedRequests(),
                 QStringList{u"0;site/12/address/d1/control/self_destruct;;%1"_qs.arg(
                     CMD_CONTROL_ADDRESS)});
        QVERIFY(TestSupport::logMessages().contains(u"Click cmdDetail: self_destruct"_qs));

        // An address the model does not know leaves both popovers as they were.
        door.AvailableStatsList = {u"extra_raw_rssi"_qs};
        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        // Both lists are copied while they are filled, because the models themselves are what the
        // unknown address might change.
        const QStringList commands = rowTexts(pages->address.commandList());
        const QStringList stats = rowTexts(pages->address.statisticList());
        pages->address.open(u"gone"_qs, u"Gone"_qs);
        pages->address.showOverlay(AddressPage::Overlay::Commands);
        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        QCOMPARE(rowTexts(pages->address.commandList()), commands);
        QCOMPARE(rowTexts(pages->address.statisticList()), stats);
    }

    void statisticsPeriod_data()
    {
        // The times are fixed: the first day gets 00:00:00 and the last 23:59:59. Just the form of
        // the date follows the locale, with its spaces sent as %20 and its slashes left as they
        // are.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The period goes out as the two days were chosen, even the wrong way round.
        QTest::newRow("C") << "C"
                           << "21%20Jun%202017%2000:00:00"
                           << "1%20Jun%202017%2023:59:59";
        QTest::newRow("sv_SE") << "sv_SE"
                               << "2017-06-21%2000:00:00"
                               << "2017-06-01%2023:59:59";
        QTest::newRow("en_US") << "en_US"
                               << "6/21/17%2000:00:00"
                               << "6/1/17%2023:59:59";
    }
    void statisticsPeriod()
    {
        QFETCH(QString, locale);
        // The default locale is set before the days are picked and the request is built, since the
        // dates are written in its short form.
        QLocale::setDefault(QLocale(locale));
        Address &sensor = address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs);
        sensor.AvailableStatsList = {u"extra_raw_temp"_qs, u"extra_raw_humid"_qs};
        open(u"t1"_qs);
        pages->chart.fromDate()->pick(2017, 6, 21);
        pages->chart.toDate()->pick(2017, 6, 1);

        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        AddressChoiceModel *rows = pages->address.statisticList();
        // The logbook entry stands right after the header although the address does not list it.
        // The address's own statistics follow in their order.
        QCOMPARE(rowTexts(rows), (QStringList{OrvaneTranslateText(u"LANG_STATISTICS"_qs),
                                              OrvaneTranslateText(u"LANG_LOGBOOK"_qs),
                                              OrvaneTranslateText(u"extra_raw_temp"_qs),
                                              OrvaneTranslateText(u"extra_raw_humid"_qs)}));
        QCOMPARE(rowKeys(rows), (QStringList{QString(), u"logbook"_qs, u"extra_raw_temp"_qs,
                                             u"extra_raw_humid"_qs}));
        // A statistic the popover does not list is not asked for.
        pages->address.chooseStatistic(u"extra_raw_rssi"_qs);
        // An unlisted statistic leaves the popover open and the page unchanged. That it sends
        // nothing is shown by the comparison of paths at the end, which allows one request.
        QCOMPARE(pages->address.openOverlay(), AddressPage::Overlay::Statistics);
        QCOMPARE(pages->status.page(), StatusScreen::Page::Address);

        QVERIFY(!pages->chart.hasStatistics());
        pages->address.chooseStatistic(u"extra_raw_temp"_qs);
        QVERIFY(pages->address.openOverlay() != AddressPage::Overlay::Statistics);
        QCOMPARE(pages->status.page(), StatusScreen::Page::Chart);
        // True as soon as a statistic is chosen: no answer has been handed to the handler yet.
        QVERIFY(pages->chart.hasStatistics());
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(TestSupport::sentPaths(*h),
                 QStringList{u"site/12/stats?type=extra_raw_temp&address=t1&datefrom="_qs + from +
                             u"&dateto="_qs + to});
    }

    void logbookEntry()
    {
        address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs);
        address(u"d1"_qs, u"Front door"_qs, u"door"_qs);
        // The last field is the address id. Two of the three events belong to t1, so the count of
        // 2 below shows both that the door's event is gone and that no event of t1 was lost.
        FindSite(*h, 12)->LogList = {
            u"2026-12-16 10:00:00;Alarm;Freezer;Too warm;;200;;t1"_qs,
            u"2026-12-16 09:00:00;Alarm;Front door;Forced;;200;;d1"_qs,
            u"2026-12-16 08:00:00;Restored;Freezer;;;201;;t1"_qs,
        };
        open(u"t1"_qs);
        // A search left behind on the log tab gives way to the address's name.
        pages->status.logList()->setSearchVisible(true);
        pages->status.logList()->setSearchText(u"door"_qs);

        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        pages->address.chooseStatistic(u"logbook"_qs);
        // Choosing the logbook leaves the address page for good: the selection is cleared and the
        // log tab is shown, not the chart page.
        QVERIFY(pages->address.selectedAddressId().isEmpty());
        QCOMPARE(pages->status.page(), StatusScreen::Page::Lists);
        QCOMPARE(pages->status.listTab(), StatusScreen::ListTab::Log);
        LogListModel *log = pages->status.logList();
        QVERIFY(log->searchVisible());
        QCOMPARE(log->searchText(), u"Freezer"_qs);
        int events = 0;
        for (int i = 0; i < log->rowCount(); ++i) {
            // The log mixes header rows with events, and headers have to be skipped before the
            // address id is compared.
            if (log->shownRow(i).isHeader())
                continue;
            ++events;
            QCOMPARE(log->shownRow(i).addressId, u"t1"_qs);
        }
        QCOMPARE(events, 2);
        // The logbook is a key in the statistics popover but not a statistic, so it must not lead
        // to a statistics request.
        QVERIFY(queuedRequests().filter(u"/stats"_qs).isEmpty());
    }

    void renaming_data()
    {
        QTest::addColumn<int>("demo");
        QTest::addColumn<bool>("nameRow");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("sent");
        // The name is sent in Latin-1 form encoding: ö is %F6, å is %E5, a space is +, & is %26
        // and = is %3D. The %26 and %3 look like place markers too, but a single arg() fills the
        // lowest one, %1, and leaves them alone.
        const QString body = u"0;site/12/address/t1/config;name=K%F6k+%26+hall%3Dtv%E5;%1"_qs.arg(
            CMD_CONFIG_ADDRESS);
        QTest::newRow("renamed") << 0 << true << true << true << QStringList{body};
        QTest::newRow("cancelled") << 0 << true << false << true << QStringList();
        QTest::newRow("not the name row") << 0 << false << true << false << QStringList();
        QTest::newRow("demo mode") << 1 << true << true << false << QStringList();
    }
    void renaming()
    {
        QFETCH(int, demo);
        QFETCH(bool, nameRow);
        QFETCH(bool, ok);
        address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs);
        open(u"t1"_qs);
        h->session().setDemoMode(demo);
        // The loop keeps the last row that fits: the name row when nameRow is true, otherwise some
        // other row that is not a header. A kind of -1 means that the page showed no such row, and
        // the check below stops the test.
        int kind = -1;
        for (const AddressInfoRow &r : pages->address.informationList()->allRows()) {
            if ((r.kind == AddressInfoRow::Name) == nameRow && !r.isHeader())
                kind = r.kind;
        }
        QVERIFY(kind >= 0);
        // A kind of row the page does not show: nothing happens.
        const qsizetype clicks = TestSupport::logMessagesStartingWith(u"Click itemTag: "_qs).size();
        pages->address.activateInformationRow(AddressInfoRow::Reading + 1);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Click itemTag: "_qs).size(), clicks);
        pages->address.activateInformationRow(kind);
        // The click is logged before any question is decided on: demo mode logs 1 for the name row
        // too, yet asks nothing.
        QVERIFY(TestSupport::logMessages().contains(u"Click itemTag: "_qs +
                                                    QString::number(nameRow ? 1 : 0)));
        QFETCH(bool, asks);
        // The callback is set when an input dialog has been opened, so it tells whether the
        // operator was asked.
        QCOMPARE(bool(dialogs.inputDone), asks);
        if (asks) {
            QCOMPARE(dialogs.inputCaptions, QStringList{OrvaneTranslateText(u"LANG_NEW_NAME"_qs)});
            QCOMPARE(dialogs.inputFields.size(), 1);
            QCOMPARE(dialogs.inputFields[0].prompt, OrvaneTranslateText(u"LANG_NAME"_qs));
            // The field starts with the present name, so the operator edits it instead of typing
            // it anew.
            QCOMPARE(dialogs.inputFields[0].value, u"Freezer"_qs);
            // What the operator types cannot add fields to the request.
            dialogs.inputDone(ok, {u"Kök & hall=två"_qs});
        }
        // QTEST compares with the "sent" column of the current row. In the cancelled case the
        // dialog was answered with ok false, and the list must be empty even though a name came
        // with it.
        QTEST(queuedRequests(), "sent");
    }

    void armBar()
    {
        address(u"z1"_qs, u"House A"_qs, u"area"_qs);
        open(u"z1"_qs);
        // The type "area" given above is what makes this true; the door in commandPopover() gives
        // false.
        QVERIFY(pages->address.isArea());
        pages->address.arm();
        pages->address.armHome();
        pages->address.disarm();
        const int code = CMD_CONTROL_ADDRESS;
        QCOMPARE(queuedRequests(),
                 (QStringList{u"0;site/12/address/z1/control/enable_area;;%1"_qs.arg(code),
                              u"0;site/12/address/z1/control/enable_area_home;;%1"_qs.arg(code),
                              u"0;site/12/address/z1/control/disable_area;;%1"_qs.arg(code)}));
        // The prefix "Enable" does not match "Disable Area", so that line is checked separately.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Enable"_qs),
                 (QStringList{u"Enable Area: z1"_qs, u"Enable Home Area: z1"_qs}));
        QVERIFY(TestSupport::logMessages().contains(u"Disable Area: z1"_qs));
    }

    void refreshStatistics()
    {
        QLocale::setDefault(QLocale(u"sv_SE"_qs));
        pages->chart.fromDate()->pick(2017, 6, 1);
        pages->chart.toDate()->pick(2017, 6, 8);
        pages->chart.refresh();
        // With no statistic selected a refresh sends nothing, but it still logs the period it
        // would have used.
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
        QVERIFY(TestSupport::logMessages().contains(
            u"Refresh. Start: 2017-06-01 00:00:00. End: 2017-06-08 23:59:59"_qs));

        // An entry is an address id and a statistic joined by a colon. "no type" has no colon and
        // must be passed over without stopping the others.
        h->selection().statsSelection().add(u"t1:extra_raw_temp"_qs);
        h->selection().statsSelection().add(u"no type"_qs);
        h->selection().statsSelection().add(u"a9:extra_raw_rssi"_qs);
        pages->chart.refresh();
        // The paths are not expected in the order of adding: a9 was added last and comes first.
        QCOMPARE(
            TestSupport::sentPaths(*h),
            (QStringList{
                u"site/12/stats?type=extra_raw_rssi&address=a9&datefrom=2017-06-01%2000:00:00&dateto=2017-06-08%2023:59:59"_qs,
                u"site/12/stats?type=extra_raw_temp&address=t1&datefrom=2017-06-01%2000:00:00&dateto=2017-06-08%2023:59:59"_qs}));
    }

    void chartLabelsAndClearing()
    {
        // Labels start switched off, so the first toggle in the loop below gives 1 and the second
        // 0.
        h->selection().setShowLabels(0);
        h->HandleResponse(statsAnswer(u"t1:extra_raw_temp"_qs, u"Freezer temp"_qs),
                          CMD_GET_ADDRESS_STATS, 12);
        h->HandleResponse(statsAnswer(u"t1:extra_raw_humid"_qs, u"Freezer humidity"_qs),
                          CMD_GET_ADDRESS_STATS, 12);
        StatsChartModel *chart = pages->chart.chart();
        QCOMPARE(chart->count(), 2);
        QCOMPARE(chart->index(1).data(StatsChartModel::TitleRole).toString(),
                 u"Freezer humidity"_qs);

        // Each series is drawn as a line three pixels wide in its own colour, with its points.
        QLineSeries temperature;
        // The two series stand in for those a view would create, so attach() can be checked
        // without a ChartView.
        QLineSeries humidity;
        chart->attach(0, &temperature);
        chart->attach(1, &humidity);
        QCOMPARE(temperature.count(), 2);
        QCOMPARE(temperature.at(0).y(), 21.5);
        QCOMPARE(temperature.pen().width(), 3);
        QCOMPARE(temperature.color(), QColor::fromRgba(StatsChart::paletteColor(0)));
        QCOMPARE(humidity.color(), QColor::fromRgba(StatsChart::paletteColor(1)));

        for (int on : {1, 0}) {
            pages->chart.showOverlay(ChartPage::Overlay::Commands);
            // Opening the popover highlights no command; -1 is the value for none.
            QCOMPARE(pages->chart.highlightedCommand(), -1);
            pages->chart.toggleLabels();
            QVERIFY(pages->chart.openOverlay() != ChartPage::Overlay::Commands);
            QCOMPARE(h->selection().showLabels(), on);
            // One toggle must reach every attached line, not just the first, and switch points and
            // labels together.
            for (QLineSeries *line : {&temperature, &humidity}) {
                QCOMPARE(line->pointsVisible(), on == 1);
                QCOMPARE(line->pointLabelsVisible(), on == 1);
            }
        }

        // The legend's check box hides one line and keeps the other.
        chart->setShown(1, false);
        QVERIFY(!humidity.isVisible());
        QVERIFY(temperature.isVisible());
        QCOMPARE(chart->index(1).data(StatsChartModel::ShownRole).toBool(), false);

        // The address is added only now: the answers above made their series without it, but the
        // popover needs an address that lists the statistic.
        address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs).AvailableStatsList = {
            u"extra_raw_temp"_qs};
        open(u"t1"_qs);
        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        pages->address.chooseStatistic(u"extra_raw_temp"_qs);
        QVERIFY(pages->chart.hasStatistics());
        pages->chart.showOverlay(ChartPage::Overlay::Commands);
        pages->chart.clearStatistics();
        QVERIFY(pages->chart.openOverlay() != ChartPage::Overlay::Commands);
        // Clearing empties the model's rows, the handler's series and the selection together. The
        // selection matters because refresh() asks for whatever it holds, so a leftover entry
        // would bring a cleared series back.
        QCOMPARE(chart->count(), 0);
        QVERIFY(h->chart().series().empty());
        QCOMPARE(h->selection().statsSelection().count(), 0);
        QVERIFY(!pages->chart.hasStatistics());
        // A series that comes after clearing starts shown, in the first colour.
        h->HandleResponse(statsAnswer(u"t1:extra_raw_temp"_qs, u"Freezer temp"_qs),
                          CMD_GET_ADDRESS_STATS, 12);
        QCOMPARE(chart->count(), 1);
        QVERIFY(chart->isShown(0));
        QCOMPARE(chart->index(0).data(StatsChartModel::SeriesColorRole).value<QColor>(),
                 QColor::fromRgba(StatsChart::paletteColor(0)));
    }

    void zoomButtons_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("time");    // the time axis moves, not the values axis
        QTest::addColumn<double>("scale"); // the span shown afterwards, of the span before
        // Zooming by a factor f shows 1/f of the span: 1.1 gives about 0.909 and 0.9 about 1.111.
        // The two do not cancel out, since in and then out leaves 1/0.99, about 1.01 of the first
        // span.
        QTest::newRow("zoom in values") << QByteArray("zoomInValues") << false << 1 / 1.1;
        QTest::newRow("zoom out values") << QByteArray("zoomOutValues") << false << 1 / 0.9;
        QTest::newRow("zoom in time") << QByteArray("zoomInTime") << true << 1 / 1.1;
        QTest::newRow("zoom out time") << QByteArray("zoomOutTime") << true << 1 / 0.9;
    }
    void zoomButtons()
    {
        QFETCH(QByteArray, button);
        QFETCH(bool, time);
        QFETCH(double, scale);
        QDateTimeAxis axisX;
        QValueAxis axisY;
        ChartViewStandIn view(axisX, axisY);
        StatsChartModel *chart = pages->chart.chart();
        // The view is set before the answer arrives, so the answer's points fit these axes and
        // give the span to compare with.
        chart->setView(&view, &axisX, &axisY);
        h->HandleResponse(statsAnswer(u"t1:extra_raw_temp"_qs, u"Freezer temp"_qs),
                          CMD_GET_ADDRESS_STATS, 12);
        const auto spans = [&] {
            return std::pair{double(axisX.min().msecsTo(axisX.max())), axisY.max() - axisY.min()};
        };
        const auto [timeBefore, valuesBefore] = spans();
        const QString fitted = shownRanges(axisX, axisY);
        QVERIFY(!chart->zoomed());

        // The button's name in the data row is the name of the method called. A name that cannot
        // be invoked makes invokeMethod() return false and fails here.
        QVERIFY(QMetaObject::invokeMethod(&pages->chart, button.constData()));
        const auto [timeAfter, valuesAfter] = spans();
        QVERIFY(chart->zoomed());
        // Spans are compared in thousandths, 909 or 1111 against 1000, because pixel and
        // millisecond rounding keeps the ratio from being exact. The axis that the button does not
        // concern must stay at 1000.
        QCOMPARE(qRound(timeAfter / timeBefore * 1000), qRound((time ? scale : 1) * 1000));
        QCOMPARE(qRound(valuesAfter / valuesBefore * 1000), qRound((time ? 1 : scale) * 1000));

        pages->chart.clearZoom();
        QVERIFY(!chart->zoomed());
        QCOMPARE(shownRanges(axisX, axisY), fitted);
    }

    void zoomStaysForThePeriodShown()
    {
        QLocale::setDefault(QLocale(u"sv_SE"_qs));
        QDateTimeAxis axisX;
        QValueAxis axisY;
        ChartViewStandIn view(axisX, axisY);
        StatsChartModel *chart = pages->chart.chart();
        chart->setView(&view, &axisX, &axisY);
        address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs).AvailableStatsList = {
            u"extra_raw_temp"_qs};
        open(u"t1"_qs);
        // Both days are 8 June, the day of the points in the answer.
        pages->chart.fromDate()->pick(2017, 6, 8);
        pages->chart.toDate()->pick(2017, 6, 8);
        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        pages->address.chooseStatistic(u"extra_raw_temp"_qs);
        const auto answer = [this] {
            h->HandleResponse(statsAnswer(u"t1:extra_raw_temp"_qs, u"Freezer temp"_qs),
                              CMD_GET_ADDRESS_STATS, 12);
        };
        answer();
        const QString fitted = shownRanges(axisX, axisY);
        const auto zoomAndScroll = [&] {
            pages->chart.zoomInValues();
            pages->chart.zoomInTime();
            // Scrolling moves the position as well as the span, so a later comparison also catches
            // a view that keeps its zoom but jumps back to the middle.
            chart->scrollBy(40, -30);
            QVERIFY(chart->zoomed());
            // Without this the checks that the view is kept could pass on axes that never moved.
            QVERIFY(shownRanges(axisX, axisY) != fitted);
        };
        zoomAndScroll();
        const QString zoomed = shownRanges(axisX, axisY);

        // The refresh of the period shown, and another statistic of it, keep the operator's view.
        pages->chart.refresh();
        answer();
        QCOMPARE(shownRanges(axisX, axisY), zoomed);
        QVERIFY(chart->zoomed());
        h->HandleResponse(statsAnswer(u"t1:extra_raw_humid"_qs, u"Freezer humidity"_qs),
                          CMD_GET_ADDRESS_STATS, 12);
        QCOMPARE(chart->count(), 2);
        QCOMPARE(shownRanges(axisX, axisY), zoomed);

        // Another period fits the axes to its points.
        pages->chart.fromDate()->pick(2017, 6, 1);
        pages->chart.refresh();
        answer();
        QVERIFY(!chart->zoomed());
        QCOMPARE(shownRanges(axisX, axisY), fitted);

        // So does the first answer after the chart was cleared, for the same period too.
        zoomAndScroll();
        pages->chart.clearStatistics();
        QVERIFY(!chart->zoomed());
        // Clearing emptied the selection, so the statistic has to be chosen again. The period is
        // still 1 to 8 June, which means that the new fit comes from the clearing and not from a
        // change of days.
        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        pages->address.chooseStatistic(u"extra_raw_temp"_qs);
        answer();
        QVERIFY(!chart->zoomed());
        QCOMPARE(shownRanges(axisX, axisY), fitted);
    }

    void defaultPeriodFollowsToday()
    {
        QLocale::setDefault(QLocale(u"sv_SE"_qs));
        QDate today(2031, 3, 1);
        // The lambda refers to the local variable, so each addDays() below moves the clock at
        // once. One minute before midnight is still the same day.
        Clock::setSource([&today] { return QDateTime(today, QTime(23, 59)); });
        address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs).AvailableStatsList = {
            u"extra_raw_temp"_qs};
        const auto askTemperature = [this] {
            open(u"t1"_qs);
            pages->address.showOverlay(AddressPage::Overlay::Statistics);
            pages->address.chooseStatistic(u"extra_raw_temp"_qs);
            // The first back key leads from the chart to the address page and the second to the
            // lists, where open() starts in the next call.
            pages->status.handleKey(Qt::Key_Back);
            pages->status.handleKey(Qt::Key_Back);
            // The sent paths pile up over the calls, so the last one belongs to this choice. It is
            // returned as a copy, because the list is a temporary.
            return TestSupport::sentPaths(*h).constLast();
        };
        // The parts are joined with + and not with arg(), which would read the %20 in the text as
        // place marker 20.
        const auto path = [](const QString &from, const QString &to) {
            return u"site/12/stats?type=extra_raw_temp&address=t1&datefrom="_qs + from +
                   u"%2000:00:00&dateto="_qs + to + u"%2023:59:59"_qs;
        };
        // The screen was made on another day than this.
        QCOMPARE(askTemperature(), path(u"2031-03-01"_qs, u"2031-03-01"_qs));
        // After midnight the page shows the new day.
        today = today.addDays(1);
        QCOMPARE(askTemperature(), path(u"2031-03-02"_qs, u"2031-03-02"_qs));
        // A day the operator chose stays; the other picker goes on following today.
        pages->chart.fromDate()->pick(2031, 2, 14);
        today = today.addDays(1);
        QCOMPARE(askTemperature(), path(u"2031-02-14"_qs, u"2031-03-03"_qs));
        // The picker already shows 3 March, as that is today. Picking the same day still counts as
        // a choice, so the next day does not move it.
        pages->chart.toDate()->pick(2031, 3, 3);
        today = today.addDays(1);
        QCOMPARE(askTemperature(), path(u"2031-02-14"_qs, u"2031-03-03"_qs));
    }

    void pagesAndBackKey()
    {
        Address &sensor = address(u"t1"_qs, u"Freezer"_qs, u"detector"_qs);
        sensor.CommandList = {u"reset"_qs};
        sensor.AvailableStatsList = {u"extra_raw_temp"_qs};
        pages->status.setScreenWidth(481);
        // The popover takes half the screen width, rounded down: 481 / 2 gives 240.
        QCOMPARE(pages->address.popoverWidth(), 240);
        open(u"t1"_qs);
        pages->address.showOverlay(AddressPage::Overlay::Statistics);
        pages->address.chooseStatistic(u"extra_raw_temp"_qs);
        QCOMPARE(pages->status.page(), StatusScreen::Page::Chart);

        // The page's back buttons go one page back and clear nothing.
        pages->status.goBack();
        QCOMPARE(pages->status.page(), StatusScreen::Page::Address);
        QCOMPARE(pages->address.selectedAddressId(), u"t1"_qs);
        // The chart can be shown again without choosing a statistic anew.
        pages->status.showChart();
        QCOMPARE(pages->status.page(), StatusScreen::Page::Chart);
        // The back key on the chart closes its popover and leads to the address page.
        pages->chart.showOverlay(ChartPage::Overlay::Commands);
        // One press does both: it closes the popover and leaves the page. The selected address is
        // kept, unlike on the address page below.
        QVERIFY(pages->status.handleKey(Qt::Key_Back));
        QCOMPARE(pages->chart.openOverlay(), ChartPage::Overlay::None);
        QCOMPARE(pages->status.page(), StatusScreen::Page::Address);
        QCOMPARE(pages->address.selectedAddressId(), u"t1"_qs);

        // The back key on page 1 closes the popovers and forgets the address.
        pages->address.showOverlay(AddressPage::Overlay::Commands);
        QCOMPARE(pages->address.openOverlay(), AddressPage::Overlay::Commands);
        // Here too a single press is enough with a popover open, and it clears the selection
        // because the page is left for the lists.
        QVERIFY(pages->status.handleKey(Qt::Key_Back));
        QCOMPARE(pages->status.page(), StatusScreen::Page::Lists);
        QVERIFY(pages->address.selectedAddressId().isEmpty());
        QVERIFY(pages->address.openOverlay() != AddressPage::Overlay::Commands);
        QVERIFY(pages->address.openOverlay() != AddressPage::Overlay::Statistics);
    }
};

// Both classes with Q_OBJECT are declared in this .cpp, so the generated .moc has to be included
// below, after their definitions; without it their meta-object code would be missing at link time.
QTEST_MAIN(TestAddressPage)
#include "tst_addresspage.moc"
