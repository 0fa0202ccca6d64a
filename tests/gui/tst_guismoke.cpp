// The client as an operator starts it, with its real QML, against the stand-in: a demo login,
// the three lists, the address search, another site from the drawer, the menu, the about
// screen and the way back to the login screen; then, as an administrator, the alarm rules, the
// administration screens and an installer's export imported into a new site and partly removed
// again. The list models are watched by model testers all the way, and the views must show what
// the models hold.

#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "core/clock.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "model/address.h"
#include "quickitems.h"
#include "standin.h"
#include "status/listrowmodel.h"
#include "testsupport.h"
#include "tour/tour.h"
#include "ui/clientscreens.h"

#include <QAbstractItemModelTester>
#include <QAbstractSeries>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXYSeries>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

class TestGuiSmoke : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;

    // The number of rows a list view of the status window shows.
    static int viewCount(QQuickWindow *window, const char *name)
    {
        QQuickItem *view = itemNamed(window->contentItem(), QLatin1String(name));
        return view ? view->property("count").toInt() : -1;
    }

    // The lines the status window's chart draws.
    static QList<QXYSeries *> chartLines(QQuickWindow *window)
    {
        QList<QXYSeries *> lines;
        QQuickItem *chart = itemNamed(window->contentItem(), u"chart"_qs);
        if (!chart)
            return lines;
        for (int i = 0; i < chart->property("count").toInt(); ++i) {
            QAbstractSeries *series = nullptr;
            QMetaObject::invokeMethod(chart, "series", Q_RETURN_ARG(QAbstractSeries *, series),
                                      Q_ARG(int, i));
            if (auto *line = qobject_cast<QXYSeries *>(series))
                lines.append(line);
        }
        return lines;
    }

    // The delegate a list view shows for a row; null while it has none.
    static QQuickItem *delegateOf(QQuickItem *view, int row)
    {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        return item;
    }

    // Whether the window shows an item of that name, laid out.
    static bool showsItem(QQuickWindow *window, const QString &name)
    {
        QQuickItem *item = itemNamed(window->contentItem(), name);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }

    // Clicks the middle of a visible item of the window with the mouse.
    static bool click(QQuickWindow *window, const QString &name)
    {
        if (!showsItem(window, name))
            return false;
        QQuickItem *item = itemNamed(window->contentItem(), name);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }

    // The first address of the shown address list that passes `wanted`; empty if none.
    static QString listedAddress(StatusScreen &status,
                                 const std::function<bool(const Address &)> &wanted)
    {
        Handler &h = status.handler();
        const AddressListModel *list = status.addressList();
        for (int row = 0; row < list->rowCount(); ++row) {
            const AddressRow &r = list->shownRow(row);
            const Address *a =
                r.isHeader() ? nullptr : FindAddress(h, r.addressId, h.selection().siteId());
            if (a && wanted(*a))
                return r.addressId;
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    }

    // Commands to a door and an area reach the service and come back with the next poll; a
    // statistic and then another draw two lines in two colours.
    void commandsAndStatistics();

    // An administrator renames the selected site from the settings screen and the status
    // screen's label follows once the service has it; a change of language shows on every
    // screen the next time it becomes active.
    void settingsAndLanguage();

    void operatorsDay()
    {
        TestSupport::isolateDebugLog();
        ProgramSettings program =
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
        program.DemoUsername = QStringLiteral("demo");
        program.DemoPassword =
            standin.seedAccount(QStringLiteral("demo")).value(u"password"_qs).toString();
        Handler handler(program);
        handler.SetHost(standin.urlV4());
        ClientScreens screens(handler, QStringLiteral("Orvane Cloud"));

        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        for (QAbstractItemModel *list : std::initializer_list<QAbstractItemModel *>{
                 screens.status.summaryList(), screens.status.addressList(),
                 screens.status.logList(), screens.addressPage.informationList(),
                 screens.addressImport.reviewList(), screens.addressImport.targetList(),
                 screens.addressRemove.addressList(), screens.sites.siteList(),
                 screens.sites.siteDetails(), screens.settings.settingList()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));

        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            screens.siteDrawer.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest));

        auto engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(screens.load(*engine));

        QTemporaryDir pictures;
        Tour tour(pictures.path());
        const TourAccount admin{u"admin"_qs,
                                standin.seedAccount(u"admin"_qs).value(u"password"_qs).toString()};
        AddProductTour(tour, screens, admin);
        QSignalSpy finished(&tour, &Tour::finished);

        // Check the views against their models while the tour goes on.
        int statusRowsSeen = 0;
        int addressRowsSeen = 0;
        int headersInLog = 0;
        int userRowsSeen = 0;
        int rightRowsSeen = 0;
        int ruleRowsSeen = 0;
        int ruleDetailRowsSeen = 0;
        QTimer probe;
        probe.setInterval(50);
        connect(&probe, &QTimer::timeout, this, [&] {
            // The users and alarm settings pages draw what their controllers hold.
            const auto seen = [](int &most, QQuickWindow *window, const char *view,
                                 const QAbstractItemModel *model) {
                if (viewCount(window, view) == model->rowCount())
                    most = std::max(most, model->rowCount());
            };
            if (QQuickWindow *window = Tour::windowTitled(screens.users.caption());
                window && screens.users.isShown()) {
                seen(userRowsSeen, window, "userList", screens.users.users());
                seen(rightRowsSeen, window, "rightsList", screens.user.rights());
            }
            if (QQuickWindow *window = Tour::windowTitled(screens.alarmSettings.caption());
                window && screens.alarmSettings.isShown()) {
                seen(ruleRowsSeen, window, "ruleList", screens.alarmSettings.rules());
                seen(ruleDetailRowsSeen, window, "ruleDetails", screens.alarmRule.details());
            }
            QQuickWindow *window = Tour::windowTitled(screens.status.caption());
            if (!window || !screens.status.isShown())
                return;
            const int shown = viewCount(window, "summaryList");
            if (shown == screens.status.summaryList()->rowCount())
                statusRowsSeen = std::max(statusRowsSeen, shown);
            if (viewCount(window, "addressList") == screens.status.addressList()->rowCount())
                addressRowsSeen =
                    std::max(addressRowsSeen, screens.status.addressList()->rowCount());
            const LogListModel *log = screens.status.logList();
            int headers = 0;
            for (int i = 0; i < log->rowCount(); ++i)
                headers += log->shownRow(i).isHeader() ? 1 : 0;
            headersInLog = std::max(headersInLog, headers);
        });
        probe.start();
        tour.start();
        QVERIFY(finished.wait(300000));
        probe.stop();
        QCOMPARE(finished.first().first().toInt(), 0);

        QVERIFY(statusRowsSeen > 4);
        QVERIFY(addressRowsSeen > 4);
        QVERIFY(headersInLog >= 1);
        QVERIFY(userRowsSeen >= 3);
        QVERIFY(rightRowsSeen > 0);
        QVERIFY(ruleRowsSeen >= 3);
        QVERIFY(ruleDetailRowsSeen > 0);
        // Back at the login screen with the status screen closed, the session ended.
        QVERIFY(screens.login.isShown());
        QVERIFY(!screens.status.isShown());
        QVERIFY(!handler.session().loggedIn());

        // The two rules the tour made in the alarm settings are what the service holds: each
        // with its triggers and one receiver of its own telling the administrator by SMS and
        // push.
        QJsonArray actions;
        QJsonArray receivers;
        for (int site : {12, 14, 17}) {
            const QJsonObject rules = standin.alarmRules(site);
            for (const QJsonValue &a : rules.value(u"actions"_qs).toArray())
                actions.append(a);
            for (const QJsonValue &r : rules.value(u"receivers"_qs).toArray())
                receivers.append(r);
        }
        QCOMPARE(actions.size(), 2);
        QCOMPARE(receivers.size(), 2);
        const QStringList triggers[] = {{u"alarm:fire"_qs, u"fault:*"_qs},
                                        {u"alarm:burglary"_qs, u"alarm:door_forced"_qs}};
        for (int i = 0; i < 2; ++i) {
            const QJsonObject action = actions.at(i).toObject();
            QStringList held;
            for (const QJsonValue &t : action.value(u"TriggerList"_qs).toArray())
                held.append(t.toString());
            held.sort();
            QCOMPARE(held, triggers[i]);
            QCOMPARE(action.value(u"ReceiverList"_qs).toArray().size(), 1);
            const QJsonObject receiver = receivers.at(i).toObject();
            QCOMPARE(receiver.value(u"Name"_qs).toString(),
                     u"rcv_actionID_"_qs + action.value(u"Id"_qs).toVariant().toString());
            QCOMPARE(receiver.value(u"SmsList"_qs).toArray(),
                     QJsonArray{standin.seedAccount(u"admin"_qs).value(u"SMS"_qs)});
            QCOMPARE(receiver.value(u"UserList"_qs).toArray(), QJsonArray{u"admin"_qs});
        }
        QCOMPARE(actions.at(0).toObject().value(u"Address"_qs).toString(), u"*"_qs);
        QVERIFY(actions.at(1).toObject().value(u"Address"_qs).toString() != u"*"_qs);

        // The sample export went into a new site of that name, and the two addresses the tour
        // removed are gone from it; the tour itself waited for the status screen to list the
        // twelve and then the ten.
        int imported = 0;
        for (const QJsonValue &site : standin.sites(u"1"_qs)) {
            if (site.toObject().value(u"Name"_qs).toString() == u"Warehouse north"_qs)
                imported = site.toObject().value(u"SiteID"_qs).toInt();
        }
        QVERIFY(imported > 0);
        for (const QString &id : {u"ORV.SIP.5120"_qs, u"ORV.SIP.5120.091"_qs, u"ORV.FLW.5120.13"_qs,
                                  u"ORV.SIP.5120.ZONE.2"_qs})
            QVERIFY2(!standin.address(imported, id).isEmpty(), qPrintable(id));
        for (const QString &id : {u"ORV.SIP.5120.2"_qs, u"ORV.FLW.5120.14"_qs})
            QVERIFY2(standin.address(imported, id).isEmpty(), qPrintable(id));
        QCOMPARE(standin.address(imported, u"ORV.FLW.5120.13"_qs).value(u"SignalType"_qs),
                 QJsonValue(u"zelk_smoke_rpt"_qs));

        // The windows go before the screens they show, and what they leave to be deleted
        // later is deleted now, while the test still runs.
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Every picture was saved, at the size of its window, and is not blank: the pages of
        // the program's window at its two sizes, the about box at its own.
        const QDir narrow(pictures.path());
        const QDir wide(pictures.filePath(Tour::wideFolderName()));
        const QStringList files = narrow.entryList({u"*.png"_qs}, QDir::Files);
        QCOMPARE(files.size(), 33);
        QStringList wideFiles = files;
        wideFiles.removeAll(u"12-about.png"_qs);
        QCOMPARE(wide.entryList({u"*.png"_qs}, QDir::Files), wideFiles);
        QStringList paths;
        for (const QString &file : files)
            paths.append(narrow.filePath(file));
        for (const QString &file : wideFiles)
            paths.append(wide.filePath(file));
        for (const QString &file : paths) {
            const QImage image(file);
            const QSize expected = file.endsWith(u"12-about.png"_qs) ? image.size()
                                   : file.startsWith(wide.path())    ? Tour::WideSize
                                                                     : Tour::NarrowSize;
            QVERIFY2(image.size() == expected, qPrintable(file));
            QVERIFY2(image.width() >= 400 && image.height() >= 400, qPrintable(file));
            // A screen has a tool bar, text and a background: many colours, not one or two.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 7) {
                for (int x = 0; x < image.width(); x += 7)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() > 8, qPrintable(file + u" looks blank"_qs));
            // The top rows are the coloured tool bar, never the white page; the login form
            // stands in the middle of the window, its logo above the fields.
            const bool loginPage =
                file.contains(u"login"_qs) || file.contains(u"wrong-password"_qs);
            const int top = loginPage ? (image.height() - 588) / 2 : 0;
            QVERIFY2(image.pixel(image.width() / 2, top + 3) != qRgb(255, 255, 255),
                     qPrintable(file + u" has no tool bar"_qs));
        }
    }
};

void TestGuiSmoke::commandsAndStatistics()
{
    // The statistics period goes out as the operator's system writes dates: here month first
    // with a two-digit year, which the service must read as this century's.
    QLocale::setDefault(QLocale(u"en_US"_qs));
    const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    TestSupport::isolateDebugLog();
    ProgramSettings program = TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
    program.DemoUsername = QStringLiteral("demo");
    program.DemoPassword =
        standin.seedAccount(QStringLiteral("demo")).value(u"password"_qs).toString();
    Handler handler(program);
    handler.SetHost(standin.urlV4());
    ClientScreens screens(handler, QStringLiteral("Orvane Cloud"));
    StatusScreen &status = screens.status;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemModel *model : std::initializer_list<QAbstractItemModel *>{
             screens.addressPage.informationList(), screens.addressPage.commandList(),
             screens.addressPage.statisticList(), screens.chartPage.chart()})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    auto engine = std::make_unique<QQmlApplicationEngine>();
    QVERIFY(screens.load(*engine));

    screens.login.logInToDemo();
    QTRY_VERIFY_WITH_TIMEOUT(status.isShown() && status.summaryList()->rowCount() > 3, 30000);
    QQuickWindow *window = nullptr;
    QTRY_VERIFY((window = Tour::windowTitled(status.caption())) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    status.setListTab(StatusScreen::ListTab::Addresses);
    QTRY_VERIFY_WITH_TIMEOUT(status.addressList()->rowCount() > 3, 30000);
    const int site = handler.selection().siteId();

    // F5 asks for the newest events also while the log's search box has the keyboard focus.
    status.setListTab(StatusScreen::ListTab::Log);
    status.toggleSearch();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(window->activeFocusItem() &&
                window->activeFocusItem()->inherits("QQuickTextInput"));
    const auto refreshes = [] {
        return TestSupport::logMessages().count(u"ListViewLogsPullRefresh"_qs);
    };
    const qsizetype refreshed = refreshes();
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(refreshes(), refreshed + 1);
    status.toggleSearch();
    status.setListTab(StatusScreen::ListTab::Addresses);

    // A door: its commands popover opens from the bar, a command reaches the service, and the
    // next poll brings the status the command gave the door.
    const QString doorId = listedAddress(status, [](const Address &a) {
        return a.CommandList.contains(u"unlock_door"_qs) &&
               !a.StatusList.contains(u"door:unlocked"_qs);
    });
    QVERIFY(!doorId.isEmpty());
    status.openListedAddress(doorId);
    const QString door = screens.addressPage.selectedAddressId();
    QTRY_VERIFY(status.page() == StatusScreen::Page::Address &&
                showsItem(window, u"commandsButton"_qs));
    QVERIFY(click(window, u"commandsButton"_qs));
    QTRY_COMPARE(screens.addressPage.openOverlay(), AddressPage::Overlay::Commands);
    const int unlock = [&] {
        for (int i = 0; i < screens.addressPage.commandList()->rowCount(); ++i) {
            if (screens.addressPage.commandList()->shownRow(i).key == u"unlock_door"_qs)
                return i;
        }
        return -1;
    }();
    QVERIFY(unlock > 0);
    standin.clearRequests();
    screens.addressPage.sendCommand(u"unlock_door"_qs);
    const QString controlPath = u"site/%1/address/%2/control/unlock_door"_qs.arg(site).arg(door);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QJsonValue &r : standin.requests()) {
                if (r.toObject()[u"path"_qs].toString().endsWith(controlPath))
                    return true;
            }
            return false;
        }(),
        15000);
    QTRY_VERIFY_WITH_TIMEOUT(
        FindAddress(handler, door, site)->StatusList.contains(u"door:unlocked"_qs), 30000);
    // Page 1 shows it too: its status row was built again from the new status.
    QTRY_VERIFY([&] {
        const AddressInfoRow *row =
            screens.addressPage.informationList()->shownRowOfKind(AddressInfoRow::Status);
        return row && row->label == OrvaneTranslateText(u"LANG_STATUS"_qs) && !row->value.isEmpty();
    }());

    // An area: armed and disarmed from the arm bar with the mouse.
    QVERIFY(status.handleKey(Qt::Key_Back));
    const QString areaId =
        listedAddress(status, [](const Address &a) { return a.SignalType == u"area"_qs; });
    QVERIFY(!areaId.isEmpty());
    status.openListedAddress(areaId);
    const QString area = screens.addressPage.selectedAddressId();
    QTRY_VERIFY(screens.addressPage.isArea() && showsItem(window, u"armButton"_qs));
    const auto serviceHas = [&](const QString &statusText) {
        for (const QJsonValue &s : standin.address(site, area)[u"StatusList"_qs].toArray()) {
            if (s.toObject()[u"Status_str"_qs].toString() == statusText)
                return true;
        }
        return false;
    };
    for (const auto &[button, statusText] : {std::pair{u"armButton"_qs, u"area:enabled"_qs},
                                             std::pair{u"disarmButton"_qs, u"area:disabled"_qs}}) {
        QVERIFY(click(window, button));
        QTRY_VERIFY_WITH_TIMEOUT(serviceHas(statusText), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(FindAddress(handler, area, site)->StatusList.contains(statusText),
                                 30000);
    }

    // A temperature on the chart, then a second statistic in a second colour.
    QVERIFY(status.handleKey(Qt::Key_Back));
    const QString sensorId = listedAddress(status, [](const Address &a) {
        return a.AvailableStatsList.contains(u"extra_raw_temp"_qs) &&
               a.AvailableStatsList.size() > 1;
    });
    QVERIFY(!sensorId.isEmpty());
    status.openListedAddress(sensorId);
    const QStringList types =
        FindAddress(handler, screens.addressPage.selectedAddressId(), site)->AvailableStatsList;
    const QString second = types.at(types.at(0) == u"extra_raw_temp"_qs ? 1 : 0);
    for (const QString &type : {u"extra_raw_temp"_qs, second}) {
        QTRY_VERIFY(status.page() == StatusScreen::Page::Address &&
                    showsItem(window, u"statisticsButton"_qs));
        QVERIFY(click(window, u"statisticsButton"_qs));
        QTRY_COMPARE(screens.addressPage.openOverlay(), AddressPage::Overlay::Statistics);
        int row = -1;
        for (int i = 0; i < screens.addressPage.statisticList()->rowCount(); ++i) {
            if (screens.addressPage.statisticList()->shownRow(i).key == type)
                row = i;
        }
        QVERIFY(row > 1);
        screens.addressPage.chooseStatistic(type);
        QCOMPARE(status.page(), StatusScreen::Page::Chart);
        const int wanted = type == second ? 2 : 1;
        QTRY_VERIFY_WITH_TIMEOUT(chartLines(window).size() == wanted, 15000);
        QTRY_VERIFY(chartLines(window).constLast()->count() > 0);
        if (type != second) {
            QTRY_VERIFY(showsItem(window, u"backButton"_qs));
            QVERIFY(click(window, u"backButton"_qs));
        }
    }
    QVERIFY(!TestSupport::logMessagesStartingWith(u"GET ADDRESS STATS: "_qs)
                 .filter(QLocale().toString(Clock::now().date(), QLocale::ShortFormat) +
                         u" 00:00:00"_qs)
                 .isEmpty());
    const QList<QXYSeries *> lines = chartLines(window);
    QVERIFY(lines[0]->color() != lines[1]->color());
    QCOMPARE(lines[0]->pen().width(), 3);

    Logout(handler);
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestGuiSmoke)
void TestGuiSmoke::settingsAndLanguage()
{
    TestSupport::isolateDebugLog();
    ProgramSettings program = TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
    Handler handler(program);
    handler.SetHost(standin.urlV4());
    handler.session().setLanguage(1);
    ClientScreens screens(handler, QStringLiteral("Orvane Cloud"));
    auto engine = std::make_unique<QQmlApplicationEngine>();
    QVERIFY(screens.load(*engine));

    screens.login.setUsername(u"admin"_qs);
    screens.login.setPassword(standin.seedAccount(u"admin"_qs).value(u"password"_qs).toString());
    screens.login.logIn();
    StatusScreen &status = screens.status;
    QTRY_VERIFY_WITH_TIMEOUT(status.isShown() && status.summaryList()->rowCount() > 3, 30000);
    const QString before = status.siteName();
    QVERIFY(!before.trimmed().isEmpty());

    // The menu follows the screen's state both ways: open when it says so, closed by its click.
    QQuickWindow *statusWindow = nullptr;
    QTRY_VERIFY((statusWindow = Tour::windowTitled(status.caption())) != nullptr);
    QObject *menu = statusWindow->findChild<QObject *>(u"menu"_qs);
    QVERIFY(menu);
    QVERIFY(!menu->property("visible").toBool());
    status.showOverlay(StatusScreen::Overlay::Menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    status.openSettings();
    QTRY_VERIFY(!menu->property("visible").toBool());
    QVERIFY(status.openOverlay() != StatusScreen::Overlay::Menu);
    SettingsScreen &settings = screens.settings;
    QTRY_VERIFY(Tour::windowTitled(settings.caption()) != nullptr);
    const SettingListModel *rows = settings.settingList();
    const auto shownName = [rows] {
        const SettingRow *name = rows->findItem(SettingRow::SiteName);
        return name ? name->value : u"(no name row)"_qs;
    };
    QCOMPARE(shownName(), before);
    // The list draws its group headers and its items as they always were: a header 48 pixels
    // high with its title in teal, an item 52 pixels high.
    QQuickWindow *settingsWindow = Tour::windowTitled(settings.caption());
    QQuickItem *settingList = itemNamed(settingsWindow->contentItem(), u"settingList"_qs);
    QVERIFY(settingList);
    const auto delegateAt = [settingList](int row) { return delegateOf(settingList, row); };
    QTRY_VERIFY(delegateAt(0) && delegateAt(1));
    QCOMPARE(delegateAt(0)->height(), 48.0);
    QCOMPARE(delegateAt(1)->height(), 52.0);
    QCOMPARE(delegateAt(0)->property("header").toBool(), true);
    QCOMPARE(delegateAt(0)->property("headerPixels").toInt(), 24);
    settings.openItem(SettingListModel::SiteName);
    QTRY_COMPARE(screens.dialogs.kind(), DialogsController::Input);
    const QString renamed = before + u" (ny)"_qs;
    screens.dialogs.setFieldValue(0, renamed);
    screens.dialogs.accept();
    QTRY_COMPARE_WITH_TIMEOUT(shownName(), renamed, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(status.siteName(), renamed, 15000);

    // The sites list and a site's details draw their rows as they always were: a site 80
    // pixels high, a detail 56, the address count's label in grey.
    SitesScreen &sites = screens.sites;
    settings.openSiteAdministration();
    QQuickWindow *sitesWindow = nullptr;
    QTRY_VERIFY((sitesWindow = Tour::windowTitled(sites.caption())) != nullptr);
    QTRY_VERIFY(sites.siteList()->rowCount() > 0);
    QQuickItem *siteList = itemNamed(sitesWindow->contentItem(), u"siteList"_qs);
    QVERIFY(siteList);
    QTRY_VERIFY(delegateOf(siteList, 0));
    QCOMPARE(delegateOf(siteList, 0)->height(), 80.0);
    QCOMPARE(delegateOf(siteList, 0)->property("siteId").toInt(),
             sites.siteList()->shownRow(0).siteId);
    sites.openSite(sites.siteList()->shownRow(0).siteId);
    QQuickItem *siteDetails = itemNamed(sitesWindow->contentItem(), u"siteDetails"_qs);
    QVERIFY(siteDetails);
    QTRY_VERIFY(delegateOf(siteDetails, 3));
    QCOMPARE(delegateOf(siteDetails, 0)->height(), 56.0);
    QVERIFY(delegateOf(siteDetails, 0)->property("opens").toBool());
    QVERIFY(!delegateOf(siteDetails, 3)->property("opens").toBool());
    QCOMPARE(delegateOf(siteDetails, 3)->property("labelColour").value<QColor>(),
             QColor(u"#a9a9a9"_qs));
    sites.handleKey(Qt::Key_Back);
    sites.handleKey(Qt::Key_Back);
    QTRY_VERIFY(!sites.isShown());
    QTRY_VERIFY(Tour::windowTitled(settings.caption()) != nullptr);

    settings.chooseLanguage(0);
    QCOMPARE(settings.caption(), u"Inställningar"_qs);
    for (ScreenController *form : std::initializer_list<ScreenController *>{
             &status, &screens.alarmSettings, &screens.users, &screens.sites}) {
        QSignalSpy texts(form, &ScreenController::textsChanged);
        form->pageActivated();
        QVERIFY(!texts.isEmpty());
    }
    QQuickItem *tabs = itemNamed(statusWindow->contentItem(), u"listTabs"_qs);
    QVERIFY(tabs);
    QQuickItem *firstTab = nullptr;
    QVERIFY(QMetaObject::invokeMethod(tabs, "itemAt", Q_RETURN_ARG(QQuickItem *, firstTab),
                                      Q_ARG(int, 0)));
    QVERIFY(firstTab);
    QCOMPARE(firstTab->property("text").toString(),
             OrvaneTranslateText(u"LANG_STATUS_MENU1"_qs, 0));
    QCOMPARE(screens.alarmSettings.caption(), u"Larmhantering"_qs);
    QCOMPARE(screens.users.caption(), u"Användare"_qs);
    QCOMPARE(screens.sites.siteDetails()->shownRow(0).label, u"Namn"_qs);

    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#include "tst_guismoke.moc"
