// The dialogs as an operator meets them on a real X display: each one is mapped by the X
// server and holds the keyboard before it is answered, and it is answered with key events
// that the X server itself delivers (xdotool), not with events made inside the program. Runs
// on the xcb platform under Xvfb (tests/gui/on-x-display), once on a bare display and once
// with a window manager, which reparents, focuses and stacks the windows in its own way.

#include "api/handler.h"
#include "lang/language.h"
#include "quickitems.h"
#include "standin.h"
#include "testsupport.h"
#include "tour/tour.h"
#include "ui/clientscreens.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

constexpr int Timeout = 15000;

// Runs an X tool; what it printed, or nothing when it failed.
std::optional<QString> runXTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(5000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}
QString xTool(const QString &program, const QStringList &arguments)
{
    return runXTool(program, arguments).value_or(QString());
}

// Whether the X server shows the window: mapped, with every ancestor mapped (a window manager's
// frame included).
bool viewable(const QWindow *window)
{
    return xTool(u"xwininfo"_qs, {u"-id"_qs, QString::number(window->winId())})
        .contains(u"Map State: IsViewable"_qs);
}

// The height the X server gives the window, in pixels; 0 when it cannot tell.
int displayedHeight(const QWindow *window)
{
    static const QRegularExpression height(u"Height: (\\d+)"_qs);
    const QRegularExpressionMatch match =
        height.match(xTool(u"xwininfo"_qs, {u"-id"_qs, QString::number(window->winId())}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Whether the X server gives the window's keys to it.
bool holdsKeyboard(const QWindow *window)
{
    const QString focus = xTool(u"xdotool"_qs, {u"getwindowfocus"_qs}).trimmed();
    return !focus.isEmpty() && focus.toULongLong() == window->winId();
}

// Key presses and typing sent through the X server to the window that holds the keyboard.
bool pressKey(const QString &key)
{
    return runXTool(u"xdotool"_qs, {u"key"_qs, u"--delay"_qs, u"30"_qs, key}).has_value();
}
bool typeText(const QString &text)
{
    return runXTool(u"xdotool"_qs, {u"type"_qs, u"--delay"_qs, u"30"_qs, text}).has_value();
}

QQuickWindow *windowNamed(const QString &name)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == name)
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

// The dialog window of that name, once it is on show on the X display with the keyboard.
bool onScreenWithKeyboard(const QString &name)
{
    const QQuickWindow *window = windowNamed(name);
    return window && window->isVisible() && viewable(window) && holdsKeyboard(window);
}

bool goneFromScreen(const QString &name)
{
    const QQuickWindow *window = windowNamed(name);
    return !window || (!window->isVisible() && !viewable(window));
}

// What the program and the X server say of the window, for a failure's message.
QByteArray stateOf(const QString &name)
{
    const QQuickWindow *window = windowNamed(name);
    if (!window)
        return name.toUtf8() + " was never made";
    return QStringLiteral("%1: shown %2, viewable %3, keyboard at %4 (window %5)")
        .arg(name)
        .arg(window->isVisible())
        .arg(viewable(window))
        .arg(xTool(u"xdotool"_qs, {u"getwindowfocus"_qs}).trimmed())
        .arg(window->winId())
        .toUtf8();
}

// Waits, with the event loop running, until the condition holds or the time is up. Each look
// asks the X tools, which take a while, so the wait counts time rather than looks.
bool waitFor(const std::function<bool()> &condition, int ms = Timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(100);
    }
    return true;
}

} // namespace

class TestDialogsOnScreen : public QObject
{
    Q_OBJECT

    StandinProcess standin;
    std::unique_ptr<Handler> handler;
    std::unique_ptr<ClientScreens> screens;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // What the dialogs answered: kept here, not in a test function, because a dialog that a
    // failed test left open is answered after that function has returned.
    std::optional<std::pair<bool, QStringList>> inputAnswer;
    std::optional<bool> confirmAnswer;
    std::optional<QString> chosenFile;

    QQuickWindow *loginWindow() const { return Tour::windowTitled(screens->login.caption()); }

    // How many login requests the stand-in has answered.
    int loginsAnswered()
    {
        int logins = 0;
        for (const QJsonValue &request : standin.requests()) {
            if (request[u"path"_qs].toString() == u"login"_qs)
                ++logins;
        }
        return logins;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_qs);
        // Xvfb has no graphics card: Qt Quick's own software renderer draws, as the other GUI
        // tests do.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QStandardPaths::setTestModeEnabled(true);
        TestSupport::isolateDebugLog();
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    }

    // Each test starts the client afresh, so that each kind of dialog is also the first one the
    // client shows: the window of the first dialog is made when it is asked for.
    void init()
    {
        handler = std::make_unique<Handler>(
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()));
        handler->SetHost(standin.urlV4());
        handler->session().setLanguage(1);
        screens = std::make_unique<ClientScreens>(*handler, QStringLiteral("Orvane Cloud"));
        engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(screens->load(*engine));
        QVERIFY(waitFor([&] { return loginWindow() && viewable(loginWindow()); }));
    }

    // A dialog a failed test left open is answered before its screens go.
    void cleanup()
    {
        while (screens && screens->dialogs.pending() > 0)
            screens->dialogs.reject();
        inputAnswer.reset();
        confirmAnswer.reset();
        chosenFile.reset();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screens.reset();
        handler.reset();
    }

    // A wrong password is told in a message over the login window, and Enter closes it without
    // sending the login again.
    void wrongPasswordIsTold()
    {
        standin.clearRequests();
        screens->login.setUsername(u"demo"_qs);
        screens->login.setPassword(u"not the password"_qs);
        screens->login.logIn();
        QVERIFY2(waitFor([&] { return onScreenWithKeyboard(u"dialogBox"_qs); }),
                 stateOf(u"dialogBox"_qs));
        QCOMPARE(screens->dialogs.kind(), DialogsController::Message);
        QCOMPARE(screens->dialogs.text(), OrvaneTranslateText(u"LANG_WRONG_PASSWORD"_qs));
        QCOMPARE(windowNamed(u"dialogBox"_qs)->transientParent(), loginWindow());
        const int logins = loginsAnswered();
        QCOMPARE(logins, 1);

        QVERIFY(pressKey(u"Return"_qs));
        QVERIFY(waitFor([&] { return goneFromScreen(u"dialogBox"_qs); }));
        QCOMPARE(screens->dialogs.kind(), DialogsController::None);
        QVERIFY(!handler->session().loggedIn());
        QCOMPARE(loginsAnswered(), logins);
    }

    // An input query takes what is typed into its field; Enter confirms it. It follows a
    // message in the same window, which must grow on the display to show the query's buttons.
    void inputQueryTakesTyping()
    {
        screens->dialogs.showMessage(u"Saved"_qs);
        QVERIFY2(waitFor([&] { return onScreenWithKeyboard(u"dialogBox"_qs); }),
                 stateOf(u"dialogBox"_qs));
        QVERIFY(pressKey(u"Escape"_qs));
        QVERIFY(waitFor([&] { return screens->dialogs.kind() == DialogsController::None; }));

        screens->dialogs.inputQuery(
            u"New name"_qs, {{u"Name"_qs, u"Office"_qs}},
            [this](bool ok, const QStringList &values) { inputAnswer.emplace(ok, values); });
        QVERIFY2(waitFor([&] { return onScreenWithKeyboard(u"dialogBox"_qs); }),
                 stateOf(u"dialogBox"_qs));
        QQuickWindow *box = windowNamed(u"dialogBox"_qs);
        const QQuickItem *ok = itemNamed(box->contentItem(), u"dialogAccept"_qs);
        QVERIFY(ok);
        const int okBottom = qCeil(ok->mapToScene(QPointF(0, ok->height())).y());
        QVERIFY2(waitFor([&] { return displayedHeight(box) >= okBottom; }),
                 qPrintable(
                     u"the display shows %1 of the dialog's %2 pixels"_qs.arg(displayedHeight(box))
                         .arg(okBottom)));
        QVERIFY(pressKey(u"ctrl+a"_qs));
        QVERIFY(typeText(u"Warehouse 2"_qs));
        QVERIFY(pressKey(u"Return"_qs));
        QVERIFY(waitFor([&] { return inputAnswer.has_value(); }));
        QCOMPARE(inputAnswer->first, true);
        QCOMPARE(inputAnswer->second, QStringList{u"Warehouse 2"_qs});
        QVERIFY(waitFor([&] { return goneFromScreen(u"dialogBox"_qs); }));
    }

    // A question is answered Yes with Enter and No with Esc.
    void confirmationAnsweredWithKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter is Yes") << u"Return"_qs << true;
        QTest::newRow("Esc is No") << u"Escape"_qs << false;
    }
    void confirmationAnsweredWithKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, yes);
        screens->dialogs.confirm(u"Delete the rule?"_qs, [this](bool y) { confirmAnswer = y; });
        QVERIFY2(waitFor([&] { return onScreenWithKeyboard(u"dialogBox"_qs); }),
                 stateOf(u"dialogBox"_qs));
        QVERIFY(pressKey(key));
        QVERIFY(waitFor([&] { return confirmAnswer.has_value(); }));
        QCOMPARE(*confirmAnswer, yes);
        QVERIFY(waitFor([&] { return goneFromScreen(u"dialogBox"_qs); }));
    }

    // The file chooser opens in a window of its own that takes the keyboard; Esc closes it with
    // no file.
    void fileChooserOpens()
    {
        screens->dialogs.chooseFile(u"Choose the export file"_qs, {u"Exports (*.xml *.csv)"_qs},
                                    [this](const QString &path) { chosenFile = path; });
        QVERIFY2(waitFor([&] { return onScreenWithKeyboard(u"fileChooserWindow"_qs); }),
                 stateOf(u"fileChooserWindow"_qs));
        QObject *chooser =
            windowNamed(u"fileChooserWindow"_qs)->findChild<QObject *>(u"fileChooser"_qs);
        QVERIFY(chooser);
        QVERIFY(waitFor([&] { return chooser->property("visible").toBool(); }));
        QVERIFY(pressKey(u"Escape"_qs));
        QVERIFY(waitFor([&] { return chosenFile.has_value(); }));
        QVERIFY(chosenFile->isEmpty());
        QVERIFY(waitFor([&] { return goneFromScreen(u"fileChooserWindow"_qs); }));
    }
};

QTEST_MAIN(TestDialogsOnScreen)
#include "tst_dialogsonscreen.moc"
