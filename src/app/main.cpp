// The program entry: reads the program settings (a bad file stops the program with a message
// naming the file and the key), then starts the session and the screens in their order: the
// handler, the login screen (which loads the user's settings and may log in at once), the
// other screens, and the windows' QML, each loaded when its window is first shown.

#include "api/handler.h"
#include "api/savedsettings.h"
#include "core/programsettings.h"
#include "core/version.h"
#include "tour/tour.h"
#include "ui/clientscreens.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <exception>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

// A failure that escapes start-up is shown once, then the program ends non-zero. Without a
// display there is nobody to read a box; the message goes to the error output alone.
int reportFailure(const QString &message)
{
    std::fprintf(stderr, "orvane-client: %s\n", qPrintable(message));
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Orvane Cloud"), message);
    return 1;
}

void ExitAtFirstFrame(QApplication &app)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            continue;
        QObject::connect(
            quick, &QQuickWindow::frameSwapped, &app,
            [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
}

int run(QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvane Cloud operator client"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configOption(
        QStringLiteral("config"),
        QStringLiteral("Program settings file (else ORVANE_CONFIG, else the shipped file)."),
        QStringLiteral("FILE"));
    const QCommandLineOption titleOption(
        QStringLiteral("title"),
        QStringLiteral("Application title; a title beginning with Zelk selects that brand."),
        QStringLiteral("TITLE"));
    const QCommandLineOption tourOption(
        QStringLiteral("tour"),
        QStringLiteral("Log in to the demo account, save a picture of each main screen into DIR "
                       "and exit."),
        QStringLiteral("DIR"));
    parser.addOption(configOption);
    parser.addOption(titleOption);
    parser.addOption(tourOption);
    parser.process(app);
    // The tour must never change the operator's own settings file, nor start from one: it
    // keeps its settings in a folder of its own that goes when it ends.
    QTemporaryDir tourSettings;
    if (parser.isSet(tourOption)) {
        QStandardPaths::setTestModeEnabled(true);
        if (!tourSettings.isValid())
            return reportFailure(QStringLiteral("no folder for the tour's settings"));
        SetSettingsFolder(tourSettings.path());
    }

    const ProgramSettingsResult loaded =
        LoadProgramSettings(ProgramSettingsPath(parser.value(configOption)));
    if (!loaded.settings)
        return reportFailure(loaded.error);
    const ProgramSettings &program = *loaded.settings;
    const QString title =
        parser.isSet(titleOption) ? parser.value(titleOption) : program.ApplicationTitle;
    QGuiApplication::setApplicationDisplayName(title);

    Handler handler(program);
    ClientScreens screens(handler, title);
    QObject::connect(&screens.login, &LoginScreen::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&screens.status, &StatusScreen::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&screens.pages, &ScreenStack::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QQmlApplicationEngine engine;
    if (!screens.load(engine))
        return reportFailure(QStringLiteral("the screens could not be loaded"));

    // For the start-up benchmark: say when the first window drew its first frame, and end.
    if (qEnvironmentVariableIsSet("ORVANE_EXIT_AT_FIRST_FRAME"))
        ExitAtFirstFrame(app);

    Tour tour(parser.value(tourOption));
    if (parser.isSet(tourOption)) {
        // The screens the demo account may not open are shown in the account named here.
        const TourAccount account{qEnvironmentVariable("ORVANE_TOUR_USER"),
                                  qEnvironmentVariable("ORVANE_TOUR_PASSWORD")};
        AddProductTour(tour, screens, account);
        QObject::connect(&tour, &Tour::finished, &app, &QCoreApplication::exit,
                         Qt::QueuedConnection);
        tour.start();
    }

    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the tour runs offscreen, drawn by the software renderer so its windows
    // can be grabbed (tools/run gives it a virtual display where one can be had, for the full
    // look with shadows).
    for (int i = 1; i < argc; ++i) {
        const bool tour = qstrcmp(argv[i], "--tour") == 0 || qstrncmp(argv[i], "--tour=", 7) == 0;
        if (tour && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-client"));
    QCoreApplication::setApplicationVersion(QLatin1String(OrvaneVersion));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QFont font(QStringLiteral("Roboto"));
    QGuiApplication::setFont(font);
    try {
        return run(app);
    } catch (const std::exception &e) {
        return reportFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return reportFailure(QString());
    }
}
