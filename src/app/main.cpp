// The program entry: reads the program settings, refusing a bad file at once with a message
// that names the file and the key, then starts the session — the handler with its worker
// thread and one-second timer, the user's settings and, with a remembered password, the
// automatic login.

#include "core/handler.h"
#include "core/programsettings.h"
#include "core/settingsfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-client"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.8"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvane Cloud operator client"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configOption(
        QStringLiteral("config"),
        QStringLiteral("Program settings file (else ORVANE_CONFIG, else the shipped file)."),
        QStringLiteral("FILE"));
    parser.addOption(configOption);
    parser.process(app);

    const ProgramSettingsResult loaded =
        LoadProgramSettings(ProgramSettingsPath(parser.value(configOption)));
    if (!loaded.settings) {
        std::fprintf(stderr, "orvane-client: %s\n", qPrintable(loaded.error));
        return 1;
    }
    const ProgramSettings &program = *loaded.settings;

    OrvaneHandlerClass handler(program);
    handler.Brand = program.ApplicationTitle.startsWith(QLatin1String("Zelk")) ? 1 : 0;
    LoadSettings(handler);
    if (handler.Host.isEmpty())
        handler.SetHost(program.FirstRunHost);

    return app.exec();
}
