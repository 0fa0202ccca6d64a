// The program entry: reads the program settings (a bad file stops the program with a message
// naming the file and the key), then starts the session and the screens in their order: the
// handler, the login screen (which loads the user's settings and may log in at once), the
// other screens, and the windows' QML, each loaded when its window is first shown.

#include "core/handler.h"
#include "core/programsettings.h"
#include "ui/dialogs.h"
#include "ui/formabout.h"
#include "ui/formaddressimport.h"
#include "ui/formaddressremove.h"
#include "ui/formalarmsettings.h"
#include "ui/formgetpassword.h"
#include "ui/formlogin.h"
#include "ui/formsettings.h"
#include "ui/formsites.h"
#include "ui/formusers.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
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
    parser.addOption(configOption);
    parser.addOption(titleOption);
    parser.process(app);

    const ProgramSettingsResult loaded =
        LoadProgramSettings(ProgramSettingsPath(parser.value(configOption)));
    if (!loaded.settings)
        return reportFailure(loaded.error);
    const ProgramSettings &program = *loaded.settings;
    const QString title =
        parser.isSet(titleOption) ? parser.value(titleOption) : program.ApplicationTitle;
    QGuiApplication::setApplicationDisplayName(title);

    OrvaneHandlerClass handler(program);
    // Messages can arrive from the first answer on, so the dialogs come before any screen.
    DialogsController dialogs(nullptr);
    handler.views.dialogs = &dialogs;
    TFormLogin login(handler, title);
    handler.views.login = &login;
    TFormAbout about(handler);
    TFormGetPassword getPassword(handler);
    login.setGetPasswordForm(&getPassword);
    TFormAlarmSettings alarmSettings(handler);
    TFormSettings settings(handler);
    TFormAddressImport addressImport(handler);
    TFormAddressRemove addressRemove(handler);
    TFormSites sites(handler);
    TFormUsers users(handler);

    QQmlApplicationEngine engine;
    QObject::connect(&login, &TFormLogin::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // The module "Orvane" lives in the resources under /Orvane.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Orvane/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return reportFailure(QStringLiteral("the screens could not be loaded"));
    login.show();

    const int status = app.exec();
    handler.views = Views();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-client"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.8"));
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
