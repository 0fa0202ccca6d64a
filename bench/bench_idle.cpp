// What the client costs while nothing happens: logged in to the demo account of the stand-in
// with SITES extra sites of ADDRESSES addresses each and no simulation, the status window shown
// (on the offscreen platform unless there is a display), polling as it always does. After a
// warm-up that lets every site arrive, the client's own CPU time is measured over SECONDS of
// wall time. Target: below 1 % of the wall time.
//
//   bench_idle [SECONDS=60] [SITES=100] [ADDRESSES=40]
//
// The stand-in runs in its own process (ORVANE_STANDIN names it; by default the one built
// built with this program), so only the client's work is counted.

#include "api/handler.h"
#include "model/site.h"
#include "standin.h"
#include "testsupport.h"
#include "ui/clientscreens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <ctime>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the event loop for `ms` milliseconds, waking for nothing of its own.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `limitMs` passed; true when it held.
template<typename Done> bool runUntil(Done done, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

int argument(int argc, char **argv, int index, int fallback)
{
    return argc > index ? QByteArray(argv[index]).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    const int seconds = argument(argc, argv, 1, 60);
    const int sites = argument(argc, argv, 2, 100);
    const int addresses = argument(argc, argv, 3, 40);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(u".config"_qs).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(u".local/share"_qs).toLocal8Bit());
    qputenv("ORVANE_NO_KEYRING", "1");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication::setFont(QFont(QStringLiteral("Roboto")));
    if (qEnvironmentVariableIsEmpty("ORVANE_STANDIN"))
        qputenv("ORVANE_STANDIN", ORVANE_STANDIN_PROGRAM);

    StandinProcess standin;
    standin.setExtraArguments({u"--scale"_qs, u"%1:%2"_qs.arg(sites).arg(addresses)});
    if (!standin.start()) {
        std::fprintf(stderr, "bench_idle: the stand-in did not start: %s\n",
                     qPrintable(standin.errorString()));
        return 1;
    }
    ProgramSettings program = TestSupport::programSettingsFor(standin.urlV4(), standin.caFile());
    program.DemoUsername = QStringLiteral("demo");
    program.DemoPassword =
        standin.seedAccount(QStringLiteral("demo")).value(u"password"_qs).toString();
    Handler handler(program);
    handler.SetHost(standin.urlV4());
    ClientScreens screens(handler, QStringLiteral("Orvane Cloud"));
    QQmlApplicationEngine engine;
    if (!screens.load(engine))
        return 1;

    screens.login.logInToDemo();
    // Warm-up: logged in, every site listed and each one's addresses arrived once.
    const auto everySiteArrived = [&] {
        if (!screens.status.isShown() || int(handler.sites().size()) < sites)
            return false;
        for (const auto &site : handler.sites()) {
            if (site->Visible == 1 && site->AddressList.isEmpty())
                return false;
        }
        return true;
    };
    if (!runUntil(everySiteArrived, 120000)) {
        std::fprintf(stderr, "bench_idle: the sites did not all arrive within two minutes\n");
        return 1;
    }
    // One more round of polls, so the first full answers are behind us.
    runFor(15000);

    const quint32 sentBefore = handler.totalTx();
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    runFor(seconds * 1000);
    const double cpu = processCpuSeconds() - cpuBefore;
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double share = 100.0 * cpu / wallSeconds;
    std::printf("bench_idle: %d sites shown, %d addresses each, no changes\n",
                int(handler.sites().size()), addresses);
    std::printf("bench_idle: client CPU %.3f s over %.1f s wall = %.2f %% (target < 1 %%); "
                "%.1f kB of requests sent\n",
                cpu, wallSeconds, share, double(handler.totalTx() - sentBefore) / 1000.0);
    return share < 1.0 ? 0 : 2;
}
