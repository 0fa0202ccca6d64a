// The event log's paging and the statistics answers that fill the chart.

#include "api/commands.h"
#include "api/handler.h"
#include "api/logs.h"
#include "api/lookup.h"
#include "fakeviews.h"
#include "model/site.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// A log page of `count` events numbered from `first`, newest first as the service sends them.
QString logPage(int first, int count, int returned)
{
    const QDateTime start(QDate(2026, 12, 16), QTime(10, 0));
    QStringList events;
    for (int i = first; i < first + count; ++i) {
        events << QString::fromUtf8(
                      R"({"Timestamp":"%1","Type":"Larm","Address":"Hall","Info":"i","User":"anna",
                       "TypeData":200,"InfoRaw":"alarm:fire","AddressRaw":"7"})")
                      .arg(start.addSecs(60 * i).toString(u"yyyy-MM-dd hh:mm:ss"_qs));
    }
    return QString::fromUtf8(R"({"ReturnedLogCount":%1,"logs":[%2]})")
        .arg(returned)
        .arg(events.join(u','));
}

} // namespace

class TestLogs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;
    FakeScreens screens;
    Site *site = nullptr;

    void answer(int command, const QString &body, int id = 12)
    {
        h->HandleResponse(body, command, id);
    }

private slots:
    void init()
    {
        screens = FakeScreens();
        h = TestSupport::offlineHandler(screens.views());
        screens.listenTo(*h);
        site = FindOrAddSite(*h, 12);
        h->selection().setSiteId(12);
    }
    void cleanup() { h.reset(); }

    void requestPaths()
    {
        GetSiteLogs(*h, 12, 0, 50);
        GetSiteLogs(*h, 12, 0, 0);
        GetAddressStats(*h, 12, u"7"_qs, u"extra_raw_temp"_qs, u"2017-06-01 00:00:00"_qs,
                        u"2017-06-08 23:59:59"_qs);
        GetAddressStats(*h, 12, u"ext 1&2"_qs, u"extra_raw_temp"_qs, u"2017-06-01 00:00:00"_qs,
                        u"2017-06-01 23:59:59"_qs);
        QCOMPARE(
            TestSupport::sentPaths(*h),
            (QStringList{
                u"site/12/logs?n=50&o=0"_qs, u"site/12/logs"_qs,
                u"site/12/stats?type=extra_raw_temp&address=7&datefrom=2017-06-01%2000:00:00&dateto=2017-06-08%2023:59:59"_qs,
                u"site/12/stats?type=extra_raw_temp&address=ext%201%262&datefrom=2017-06-01%2000:00:00&dateto=2017-06-01%2023:59:59"_qs}));
        QCOMPARE(
            TestSupport::logMessagesStartingWith(u"GET ADDRESS STATS: "_qs).first(),
            u"GET ADDRESS STATS: 12. Address: 7. Type: extra_raw_temp. FromDate: 2017-06-01 00:00:00. ToDate: 2017-06-08 23:59:59"_qs);
    }

    void pagingReplacesThenAppends()
    {
        site->LogList = QStringList{u"stale"_qs};
        GetSiteLogs(*h, 12, 0, 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 50, 50));
        QCOMPARE(site->LogList.size(), 50);
        QVERIFY(!site->LogList.contains(u"stale"_qs));
        QCOMPARE(site->LogList.first(),
                 u"2026-12-16 10:00:00;Larm;Hall;i;anna;200;alarm:fire;7"_qs);
        QCOMPARE(h->logPaging().currentOffset(), 50);
        QCOMPARE(h->logPaging().lastAskedOffset(), 0xFFFF);
        QCOMPARE(screens.status.calls, QStringList{u"logChanged 12"_qs});

        // "More" from 50: a page of 20 whose first 5 repeat lines held (the log grew between
        // the pages) adds only the 15 new ones.
        GetSiteLogs(*h, 12, h->logPaging().currentOffset(), 50);
        answer(CMD_GET_SITE_LOGS, logPage(45, 20, 20));
        QCOMPARE(site->LogList.size(), 65);
        QCOMPARE(site->LogList.last(), u"2026-12-16 11:04:00;Larm;Hall;i;anna;200;alarm:fire;7"_qs);
        QCOMPARE(h->logPaging().currentOffset(), 70);
        QCOMPARE(screens.status.calls, (QStringList{u"logChanged 12"_qs, u"logChanged 12"_qs}));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"LastAskedLogOffset: "_qs).last(),
                 u"LastAskedLogOffset: 50. ReturnedLogCount: 20"_qs);

        // Missing pieces: no "logs" only moves the offsets; an answer for a site that is gone
        // changes no lines.
        GetSiteLogs(*h, 12, 70, 50);
        answer(CMD_GET_SITE_LOGS, QString::fromUtf8(R"({"ReturnedLogCount":3})"));
        QCOMPARE(h->logPaging().currentOffset(), 73);
        GetSiteLogs(*h, 99, 0, 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 2, 2), 99);
        QCOMPARE(h->logPaging().currentOffset(), 2);
        QCOMPARE(site->LogList.size(), 65);
    }

    void unusualCountsKeepThePage_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("read");
        QTest::newRow("digits as text") << u"\"17\""_qs << 17;
        QTest::newRow("empty text") << u"\"\""_qs << 0;
        QTest::newRow("null") << u"null"_qs << 0;
        QTest::newRow("boolean") << u"false"_qs << 0;
        QTest::newRow("whole number written with a fraction") << u"2.0"_qs << 2;
        QTest::newRow("text that is no number") << u"\"many\""_qs << 0;
        QTest::newRow("first of a key written twice") << u"3,\"ReturnedLogCount\":9"_qs << 3;
    }
    void unusualCountsKeepThePage()
    {
        QFETCH(QString, count);
        QFETCH(int, read);
        GetSiteLogs(*h, 12, 0, 50);
        QString body = logPage(0, 2, 0);
        body.replace(u"\"ReturnedLogCount\":0"_qs, u"\"ReturnedLogCount\":"_qs + count);
        answer(CMD_GET_SITE_LOGS, body);
        QCOMPARE(site->LogList.size(), 2);
        QCOMPARE(h->logPaging().currentOffset(), read);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"LastAskedLogOffset: "_qs),
                 QStringList{u"LastAskedLogOffset: 0. ReturnedLogCount: %1"_qs.arg(read)});
    }

    // The screens hear of a site's log only when it changed.
    void aChangedLogIsTold()
    {
        const QString rebuild = u"logChanged 12"_qs;
        GetSiteLogs(*h, 12, 0, 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 3, 3));
        QCOMPARE(screens.status.calls, QStringList{rebuild});

        // A first page without "logs" empties the log: the list that showed its lines is
        // built again.
        GetSiteLogs(*h, 12, 0, 50);
        answer(CMD_GET_SITE_LOGS, QString::fromUtf8(R"({"ReturnedLogCount":0})"));
        QVERIFY(site->LogList.isEmpty());
        QCOMPARE(screens.status.calls, (QStringList{rebuild, rebuild}));

        // Nothing changed, nothing is built: an empty log emptied again, the same first page
        // again, a page of lines held.
        GetSiteLogs(*h, 12, 0, 50);
        answer(CMD_GET_SITE_LOGS, QString::fromUtf8(R"({"ReturnedLogCount":0})"));
        QCOMPARE(screens.status.calls.size(), 2);
        GetSiteLogs(*h, 12, 0, 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 3, 3));
        QCOMPARE(screens.status.calls.size(), 3);
        GetSiteLogs(*h, 12, 0, 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 3, 3));
        GetSiteLogs(*h, 12, 3, 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 3, 3));
        QCOMPARE(screens.status.calls.size(), 3);
    }

    void twoRequestsUnderWayEachAnswerKeepsItsOffset()
    {
        site->LogList = QStringList{u"old"_qs};
        // The poll asks from 0 while "more" asks from 50 before either answer came.
        GetSiteLogs(*h, 12, 0, 50);
        GetSiteLogs(*h, 12, 50, 50);
        QCOMPARE(h->logPaging().lastAskedOffset(), 50);
        answer(CMD_GET_SITE_LOGS, logPage(0, 50, 50));
        QCOMPARE(site->LogList.size(), 50); // replaced: its own offset was 0
        QCOMPARE(h->logPaging().currentOffset(), 50);
        QCOMPARE(h->logPaging().lastAskedOffset(), 50);
        answer(CMD_GET_SITE_LOGS, logPage(50, 10, 10));
        QCOMPARE(site->LogList.size(), 60); // appended where it belongs
        QCOMPARE(h->logPaging().currentOffset(), 60);
        QCOMPARE(h->logPaging().lastAskedOffset(), 0xFFFF);

        // A request that failed, or came back empty, gives up its place.
        GetSiteLogs(*h, 12, 60, 50);
        GetSiteLogs(*h, 12, 0, 50);
        h->HttpError(u"HTTP/1.1 504 Gateway Time-out"_qs, CMD_GET_SITE_LOGS, 504);
        answer(CMD_GET_SITE_LOGS, logPage(0, 5, 5));
        QCOMPARE(site->LogList.size(), 5);
        QCOMPARE(h->logPaging().currentOffset(), 5);
        GetSiteLogs(*h, 12, 5, 50);
        GetSiteLogs(*h, 12, 0, 50);
        h->HttpComplete(u"url"_qs, 200, QByteArray(), QString(), CMD_GET_SITE_LOGS, 12);
        answer(CMD_GET_SITE_LOGS, logPage(0, 3, 3));
        QCOMPARE(site->LogList.size(), 3);
        QCOMPARE(h->logPaging().currentOffset(), 3);
    }

    void changedStatusesBringTheNewEventsInFront()
    {
        const auto addresses = [this](const QString &status) {
            answer(
                CMD_GET_SITE_ADDRESSES,
                QString::fromUtf8(R"([{"Address":"7","Name":"Hall","System":"s","SystemName":"n",
                      "SignalType":"detector","OwnerSourceID":"o","LastTimestamp":"2026-12-16 12:00:00",
                      "StatusList":[%1]}])")
                    .arg(status.isEmpty() ? QString() : u"{\"Status_str\":\"%1\"}"_qs.arg(status)));
        };
        // The service's answers come through the recorder: each log page asked for is answered
        // with the page given for its path last.
        const QString firstPage = u"site/12/logs?n=50&o=0"_qs;
        const auto serve = [this](const QString &path, const QString &page) {
            TestSupport::recorder(*h).answerWithBody(path, 200, page.toUtf8());
        };
        const auto logRequests = [this] { return TestSupport::sentPaths(*h).filter(u"/logs"_qs); };
        // Nothing held yet: a change asks for no log (the poll asks for the first page).
        addresses(u"fault:battery"_qs);
        QVERIFY(logRequests().isEmpty());

        // Two pages read: events 10 to 69.
        serve(firstPage, logPage(10, 50, 50));
        serve(u"site/12/logs?n=50&o=50"_qs, logPage(60, 10, 10));
        GetSiteLogs(*h, 12, 0, 50);
        QVERIFY(TestSupport::settle(*h));
        GetSiteLogs(*h, 12, 50, 50);
        QVERIFY(TestSupport::settle(*h));
        QCOMPARE(site->LogList.size(), 60);
        const QStringList read = site->LogList;
        const qsizetype asked = logRequests().size();

        // The same statuses again: nothing happened, nothing is asked.
        addresses(u"fault:battery"_qs);
        QCOMPARE(logRequests().size(), asked);

        // A change asks for the first page once, also when a second change comes before the
        // answer.
        serve(firstPage, logPage(8, 50, 50));
        addresses(u"alarm:fire"_qs);
        addresses(QString());
        QCOMPARE(logRequests().mid(asked), QStringList{firstPage});

        // Its answer: two new events and the first page of before; the new ones go in front,
        // the pages read stay, and "more" goes on after them.
        QCOMPARE(site->LogList.size(), 62);
        QCOMPARE(site->LogList.mid(2), read);
        QCOMPARE(site->LogList.first(),
                 u"2026-12-16 10:08:00;Larm;Hall;i;anna;200;alarm:fire;7"_qs);
        QCOMPARE(h->logPaging().currentOffset(), 62);

        // An empty page takes nothing away; a page that shares no line with those held (more
        // happened than a page holds) replaces them, as a pull-to-refresh does.
        serve(firstPage, u"{\"ReturnedLogCount\":0,\"logs\":[]}"_qs);
        addresses(u"fault:battery"_qs);
        QVERIFY(TestSupport::settle(*h));
        QCOMPARE(site->LogList.size(), 62);
        QCOMPARE(h->logPaging().currentOffset(), 62);
        serve(firstPage, logPage(100, 50, 50));
        addresses(u"alarm:fire"_qs);
        QCOMPARE(logRequests().size(), asked + 3);
        QCOMPARE(site->LogList.size(), 50);
        QCOMPARE(h->logPaging().currentOffset(), 50);

        // The ordinary pull-to-refresh still replaces the log.
        serve(firstPage, logPage(98, 50, 50));
        GetSiteLogs(*h, 12, 0, 50);
        QVERIFY(TestSupport::settle(*h));
        QCOMPARE(site->LogList.size(), 50);
        QCOMPARE(h->logPaging().currentOffset(), 50);
    }

    void statisticsMergeOnlyTheSameMomentOfOneSeries_data()
    {
        // A first answer gives the series "Hall" of address 7's temperature one reading at
        // 2017-06-08 12:00:10 UTC of 21.5; a second answer follows.
        QTest::addColumn<QString>("addressType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("data");
        // The points of each series after both answers, one text per series.
        QTest::addColumn<QStringList>("series");
        const QString temp = u"7:extra_raw_temp"_qs;
        QTest::newRow("the same moment again: the newer value")
            << temp << u"extra_raw_temp"_qs << u"Hall"_qs << u"[[1496923210000,22]]"_qs
            << QStringList{u"1496923210=22"_qs};
        QTest::newRow("the same moment, other milliseconds")
            << temp << u"extra_raw_temp"_qs << u"Hall"_qs << u"[[1496923210999,22]]"_qs
            << QStringList{u"1496923210=22"_qs};
        QTest::newRow("two readings within one minute")
            << temp << u"extra_raw_temp"_qs << u"Hall"_qs
            << u"[[1496923250000,23],[1496923200000,20]]"_qs
            << QStringList{u"1496923200=20 1496923210=21.5 1496923250=23"_qs};
        QTest::newRow("another address with a series of that name")
            << u"8:extra_raw_temp"_qs << u"extra_raw_temp"_qs << u"Hall"_qs
            << u"[[1496923210000,5]]"_qs << QStringList{u"1496923210=21.5"_qs, u"1496923210=5"_qs};
        QTest::newRow("another statistic of the address with a series of that name")
            << u"7:extra_raw_battery"_qs << u"extra_raw_battery"_qs << u"Hall"_qs
            << u"[[1496923210000,3.1]]"_qs
            << QStringList{u"1496923210=21.5"_qs, u"1496923210=3.1"_qs};
        QTest::newRow("another type under the same address and statistic")
            << temp << u"extra_raw_temp_max"_qs << u"Hall"_qs << u"[[1496923210000,30]]"_qs
            << QStringList{u"1496923210=21.5"_qs, u"1496923210=30"_qs};
        QTest::newRow("another series name")
            << temp << u"extra_raw_temp"_qs << u"Hall min"_qs << u"[[1496923210000,19]]"_qs
            << QStringList{u"1496923210=21.5"_qs, u"1496923210=19"_qs};
    }
    void statisticsMergeOnlyTheSameMomentOfOneSeries()
    {
        QFETCH(QString, addressType);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, data);
        QFETCH(QStringList, series);
        const auto stats = [this](const QString &statAddressType, const QString &statType,
                                  const QString &seriesName, const QString &seriesData) {
            answer(CMD_GET_ADDRESS_STATS,
                   u"{\"Name\":\"Hall\",\"AddressType\":\"%1\",\"Type\":\"%2\","
                   "\"Series\":[{\"name\":\"%3\",\"data\":%4}]}"_qs.arg(statAddressType, statType,
                                                                        seriesName, seriesData));
        };
        stats(u"7:extra_raw_temp"_qs, u"extra_raw_temp"_qs, u"Hall"_qs,
              u"[[1496923210000,21.5]]"_qs);
        stats(addressType, type, name, data);
        QStringList drawn;
        for (const StatsSeries &line : h->chart().series()) {
            QStringList points;
            for (const StatsPoint &point : line.Points) {
                points.append(QString::number(point.Seconds) + u'=' + QString::number(point.Y));
                // Drawn at the minute of the reading.
                QCOMPARE(point.X,
                         QDateTime::fromSecsSinceEpoch(point.Seconds / 60 * 60, Qt::LocalTime));
            }
            drawn.append(points.join(u' '));
        }
        QCOMPARE(drawn, series);
    }

    void statisticsFillTheChart()
    {
        h->selection().setShowLabels(1);
        // 2017-06-08 12:00:30 UTC in milliseconds, and 21.5.
        answer(CMD_GET_ADDRESS_STATS,
               QString::fromUtf8(
                   R"({"Name":"Hall","AddressType":"7:extra_raw_temp","Type":"extra_raw_temp",
                    "Series":[null,{"name":"Hall temp","data":[[1496923230000,21.5],[1496926800000],
                                                              [1496926800000,"22.25",9]]}]})"));
        QCOMPARE(h->chart().series().size(), size_t(1));
        const StatsSeries &temp = h->chart().series().front();
        QCOMPARE(temp.Title, u"Hall temp"_qs);
        QVERIFY(temp.ShowLabels);
        QCOMPARE(temp.Points.size(), 2);
        const QDateTime local = QDateTime::fromSecsSinceEpoch(1496923200, Qt::LocalTime);
        QCOMPARE(temp.Points[0].X, local);
        QCOMPARE(temp.Points[0].X.time().second(), 0);
        QCOMPARE(temp.Points[0].Y, 21.5);
        QCOMPARE(temp.Points[1].X, local.addSecs(3600));
        QCOMPARE(temp.Points[1].Y, 22.25);
        QCOMPARE(h->selection().statsSelection().items(), QStringList{u"7:extra_raw_temp"_qs});
        QCOMPARE(TestSupport::logMessagesStartingWith(u"seriescolor: 0x"_qs),
                 QStringList{u"seriescolor: 0x"_qs +
                             QString::number(temp.Color, 16).toUpper().rightJustified(8, u'0')});

        const quint32 tempColor = temp.Color; // a new series may move the ones before it
        // The same series again adds to it; a new name takes the next colour. A time that is
        // no number ends that walk, keeping what came before it.
        h->selection().setShowLabels(0);
        answer(CMD_GET_ADDRESS_STATS,
               QString::fromUtf8(
                   R"({"Name":"Hall","AddressType":"7:extra_raw_temp","Type":"extra_raw_temp",
                    "Series":[{"name":"Hall temp","data":[[1496930400000,20]]},
                              {"name":"Hall min","data":[[1496930400000,19],["soon",18],
                                                         [1496934000000,17]]}]})"));
        QCOMPARE(h->chart().series().size(), size_t(2));
        QCOMPARE(h->chart().series()[0].Points.size(), 3);
        const StatsSeries &min = h->chart().series()[1];
        QCOMPARE(min.Points.size(), 1);
        QVERIFY(!min.ShowLabels);
        QVERIFY(min.Color != tempColor);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"PrintStatsJson Diagram Error: "_qs).size(),
                 1);
        QCOMPARE(h->selection().statsSelection().count(), 1);

        QCOMPARE(screens.status.calls.count(u"chartChanged"_qs), 2);

        // Asking again for a period already shown (a refresh) draws each moment once, with the
        // newer value, in time order, even when the answer's points come in another order.
        answer(CMD_GET_ADDRESS_STATS,
               QString::fromUtf8(
                   R"({"Name":"Hall","AddressType":"7:extra_raw_temp","Type":"extra_raw_temp",
                    "Series":[{"name":"Hall temp","data":[[1496930400000,20.5],
                                                          [1496919600000,18],
                                                          [1496923230000,21.5]]}]})"));
        const QVector<StatsPoint> &again = h->chart().series()[0].Points;
        QCOMPARE(again.size(), 4);
        QCOMPARE(again[0].X, local.addSecs(-3600));
        QCOMPARE(again[1].Y, 21.5);
        QCOMPARE(again[2].Y, 22.25);
        QCOMPARE(again[3].X, local.addSecs(2 * 3600));
        QCOMPARE(again[3].Y, 20.5);

        // Palette colours are distinct from each other.
        QSet<quint32> colours;
        for (int i = 0; i < 10; ++i)
            colours.insert(StatsChart::paletteColor(i));
        QCOMPARE(colours.size(), 10);
    }
};

QTEST_GUILESS_MAIN(TestLogs)
#include "tst_logs.moc"
