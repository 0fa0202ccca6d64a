// The client as an operator starts it, with its real QML, against the stand-in: a demo login,
// the three lists, the address search, another site from the drawer, the menu, the about
// screen and the way back to the login screen. The list models are watched by model testers
// all the way, and the views must show what the models hold.

#include "core/handler.h"
#include "standin.h"
#include "status/listrowmodel.h"
#include "testsupport.h"
#include "ui/clientscreens.h"
#include "ui/tour.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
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

    static QQuickItem *itemNamed(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }

    // The number of rows a list view of the status window shows.
    static int viewCount(QQuickWindow *window, const char *name)
    {
        QQuickItem *view = itemNamed(window->contentItem(), QLatin1String(name));
        return view ? view->property("count").toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    }

    void operatorsDay()
    {
        TestSupport::isolateDebugLog();
        ProgramSettings program =
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
        program.DemoUsername = QStringLiteral("demo");
        program.DemoPassword =
            standin.seedAccount(QStringLiteral("demo")).value(u"password"_qs).toString();
        OrvaneHandlerClass handler(program);
        handler.SetHost(standin.urlV4());
        ClientScreens screens(handler, QStringLiteral("Orvane Cloud"));

        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        for (ListRowModel *list :
             {screens.status.lvStatusList(), screens.status.lvAddressList(),
              screens.status.lvLogList(), screens.status.lvAdrInfo(), screens.status.lbSites()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));

        auto engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(screens.load(*engine));

        QTemporaryDir pictures;
        Tour tour(pictures.path());
        AddProductTour(tour, screens.login, screens.status,
                       [&screens] { return screens.about.caption(); });
        QSignalSpy finished(&tour, &Tour::finished);

        // Check the views against their models while the tour goes on.
        int statusRowsSeen = 0;
        int addressRowsSeen = 0;
        int headersInLog = 0;
        QTimer probe;
        probe.setInterval(50);
        connect(&probe, &QTimer::timeout, this, [&] {
            QQuickWindow *window = Tour::windowTitled(screens.status.caption());
            if (!window || !screens.status.isShown())
                return;
            const int shown = viewCount(window, "lvStatusList");
            if (shown == screens.status.lvStatusList()->rowCount())
                statusRowsSeen = std::max(statusRowsSeen, shown);
            if (viewCount(window, "lvAddressList") == screens.status.lvAddressList()->rowCount())
                addressRowsSeen =
                    std::max(addressRowsSeen, screens.status.lvAddressList()->rowCount());
            const ListRowModel *log = screens.status.lvLogList();
            int headers = 0;
            for (int i = 0; i < log->rowCount(); ++i)
                headers += log->shownRow(i).purpose == ListRow::Header ? 1 : 0;
            headersInLog = std::max(headersInLog, headers);
        });
        probe.start();
        tour.start();
        QVERIFY(finished.wait(90000));
        probe.stop();
        QCOMPARE(finished.first().first().toInt(), 0);

        QVERIFY(statusRowsSeen > 4);
        QVERIFY(addressRowsSeen > 4);
        QVERIFY(headersInLog >= 1);
        // Back at the login screen with the status screen closed, the session ended.
        QVERIFY(screens.login.isShown());
        QVERIFY(!screens.status.isShown());
        QCOMPARE(handler.LoggedIn, 0);

        // The windows go before the screens they show, and what they leave to be deleted
        // later is deleted now, while the test still runs.
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Every picture was saved, at the size of its window, and is not blank.
        const QStringList files = QDir(pictures.path()).entryList({u"*.png"_qs}, QDir::Files);
        QCOMPARE(files.size(), 13);
        for (const QString &file : files) {
            const QImage image(pictures.filePath(file));
            QVERIFY2(image.width() >= 400 && image.height() >= 400, qPrintable(file));
            // A screen has a tool bar, text and a background: many colours, not one or two.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 7) {
                for (int x = 0; x < image.width(); x += 7)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() > 8, qPrintable(file + u" looks blank"_qs));
            // The top rows are the coloured tool bar or logo, never the white page.
            QVERIFY2(image.pixel(image.width() / 2, 3) != qRgb(255, 255, 255),
                     qPrintable(file + u" has no tool bar"_qs));
        }
    }
};

QTEST_MAIN(TestGuiSmoke)
#include "tst_guismoke.moc"
