// The program's one window with its real QML on the offscreen platform: its pages stack and
// unstack as the screens show and hide, the back key closes an open drawer before it leaves a
// page, the end of the program is the window's close, the window comes back where and as large
// as the operator left it, and the rows on show are laid out for the window's width.

#include "api/handler.h"
#include "standin.h"
#include "status/listrowmodel.h"
#include "testsupport.h"
#include "ui/clientscreens.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

// The pages the window's stack holds, bottom first, by their screens' captions: the stack
// holds the pages on it as its children, in the order they went on.
QStringList stackedPages(QQuickWindow *window)
{
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("pageStack"));
    if (!stack)
        return {u"no page stack"_qs};
    QStringList captions;
    for (const QQuickItem *page : stack->childItems()) {
        const auto *screen = qvariant_cast<QObject *>(page->property("controller"));
        captions.append(screen ? screen->property("caption").toString() : u"?"_qs);
    }
    if (captions.size() != stack->property("depth").toInt())
        captions.append(u"depth %1"_qs.arg(stack->property("depth").toInt()));
    return captions;
}

// One run of the program: its screens, and their window once loaded. The window goes before
// the screens it shows, and what it leaves to be deleted later is deleted with it.
struct ProgramRun
{
    explicit ProgramRun(Handler &handler)
        : screens(handler, QStringLiteral("Orvane Cloud"))
    {}
    ~ProgramRun()
    {
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Loads the window and waits until it is on show.
    bool load() { return screens.load(*engine) && QTest::qWaitForWindowExposed(screens.window()); }

    ClientScreens screens;
    std::unique_ptr<QQmlApplicationEngine> engine = std::make_unique<QQmlApplicationEngine>();
};

} // namespace

class TestPageStack : public QObject
{
    Q_OBJECT

private:
    StandinProcess standin;

    std::unique_ptr<Handler> demoHandler()
    {
        ProgramSettings program =
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
        program.DemoUsername = QStringLiteral("demo");
        program.DemoPassword =
            standin.seedAccount(QStringLiteral("demo")).value(u"password"_qs).toString();
        auto handler = std::make_unique<Handler>(program);
        handler->SetHost(standin.urlV4());
        return handler;
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(WindowPlacement::defaultFile());
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    }

    void backKeyWalksThePages();
    void windowPlaceIsKept();
    void rowsFollowTheWindowWidth();
};

void TestPageStack::backKeyWalksThePages()
{
    TestSupport::isolateDebugLog();
    auto handler = demoHandler();
    ProgramRun run(*handler);
    ClientScreens &screens = run.screens;
    QSignalSpy ended(&screens.pages, &ScreenStack::quitRequested);
    QVERIFY(run.load());
    QQuickWindow *window = screens.window();
    QCOMPARE(QGuiApplication::topLevelWindows().size(), 1);
    QCOMPARE(stackedPages(window), QStringList{screens.login.caption()});

    // The status page takes the login page's place; the settings page goes over it.
    screens.login.setUsername(u"admin"_qs);
    screens.login.setPassword(standin.seedAccount(u"admin"_qs).value(u"password"_qs).toString());
    screens.login.logIn();
    QTRY_VERIFY_WITH_TIMEOUT(screens.status.isShown(), 30000);
    QCOMPARE(stackedPages(window), QStringList{screens.status.caption()});
    QCOMPARE(window->title(), screens.status.caption());
    screens.status.showOverlay(StatusScreen::Overlay::Menu);
    screens.status.openSettings();
    QTRY_COMPARE(window->title(), screens.settings.caption());
    QCOMPARE(stackedPages(window),
             (QStringList{screens.status.caption(), screens.settings.caption()}));
    // Only the page on top takes the keys: F12 leaves the settings, not the status page.
    QObject *menu = window->findChild<QObject *>(u"menu"_qs);
    QVERIFY(menu);
    QTRY_VERIFY(!menu->property("visible").toBool());
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F12);
    QCOMPARE(stackedPages(window), QStringList{screens.status.caption()});
    QVERIFY(screens.status.isShown());
    QCOMPARE(window->title(), screens.status.caption());

    // With the site drawer open, the back key closes the drawer and the page stays.
    screens.status.showOverlay(StatusScreen::Overlay::SiteDrawer);
    QObject *drawer = window->findChild<QObject *>(u"siteDrawer"_qs);
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->property("opened").toBool());
    QTest::keyClick(window, Qt::Key_Back);
    QTRY_VERIFY(!drawer->property("visible").toBool());
    QVERIFY(screens.status.isShown());
    // On the status screen's first page the back key ends the program.
    QSignalSpy statusEnds(&screens.status, &StatusScreen::quitRequested);
    QTest::keyClick(window, Qt::Key_Back);
    QCOMPARE(statusEnds.size(), 1);
    QCOMPARE(ended.size(), 0);

    // Closing the window ends the program, whichever page it shows; the window stays until
    // the program ends.
    screens.login.show();
    QTRY_COMPARE(window->title(), screens.login.caption());
    window->close();
    QCOMPARE(ended.size(), 1);
    QVERIFY(window->isVisible());
}

void TestPageStack::windowPlaceIsKept()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto handler = demoHandler();
    {
        ProgramRun run(*handler);
        QVERIFY(run.load());
        QQuickWindow *window = run.screens.window();
        window->setGeometry(screen.x() + 40, screen.y() + 30, 700, 520);
        QTRY_COMPARE(run.screens.placement.saved(),
                     QRect(screen.x() + 40, screen.y() + 30, 700, 520));
        // Resized, and the program ends at once: the new size is kept all the same.
        QSignalSpy resized(window, &QWindow::widthChanged);
        window->resize(640, 500);
        QTRY_VERIFY(!resized.isEmpty());
    }
    {
        // The next run's window is where the last one was left, at the size it had last.
        ProgramRun run(*handler);
        QVERIFY(run.load());
        QQuickWindow *window = run.screens.window();
        QCOMPARE(window->size(), QSize(640, 500));
        QCOMPARE(window->position(), QPoint(screen.x() + 40, screen.y() + 30));
        // A place that is on no screen any more is not taken: the window keeps its size and
        // stands in the middle of the screen.
        window->setPosition(screen.x() + 20000, screen.y() + 20000);
        run.screens.placement.save();
    }
    {
        ProgramRun run(*handler);
        QVERIFY(run.load());
        QQuickWindow *window = run.screens.window();
        QCOMPARE(window->size(), QSize(640, 500));
        QVERIFY2(screen.contains(window->geometry().center()),
                 qPrintable(QStringLiteral("%1,%2").arg(window->x()).arg(window->y())));
    }
    QFile::remove(WindowPlacement::defaultFile());
}

void TestPageStack::rowsFollowTheWindowWidth()
{
    TestSupport::isolateDebugLog();
    QFile::remove(WindowPlacement::defaultFile());
    auto handler = demoHandler();
    ProgramRun run(*handler);
    ClientScreens &screens = run.screens;
    QVERIFY(run.load());
    QQuickWindow *window = screens.window();
    QCOMPARE(window->size(), QSize(480, 800));
    screens.login.logInToDemo();
    ListRowModel *summary = screens.status.summaryList();
    // The first of today's events in the summary, and the width its text is cut at.
    const auto eventTextWidth = [summary] {
        for (int i = 0; i < summary->rowCount(); ++i) {
            const ListRow &row = summary->shownRow(i);
            if (row.textStyle.Cut && !row.detail.isEmpty())
                return row.textStyle.Width;
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(eventTextWidth() > 0, 30000);
    QCOMPARE(eventTextWidth(), 240);
    window->resize(1280, 800);
    QTRY_COMPARE(eventTextWidth(), 640);
    window->resize(480, 800);
    QTRY_COMPARE(eventTextWidth(), 240);
}

QTEST_MAIN(TestPageStack)
#include "tst_pagestack.moc"
