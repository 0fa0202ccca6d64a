/*
 * Prepares a process-wide sandbox for the fuzz targets and ends the run when a check fails. The
 * scratch path is the shared state: initialise() fills it once, then derives the environment and
 * the client's folders from it. It has to run before a target builds a handler or touches
 * settings, or those would use the real user's locations.
 */
#include "fuzzsupport.h"

#include "api/handler.h"
#include "api/savedsettings.h"
#include "core/debuglog.h"
#include "core/secretstore.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Fuzz {

namespace {

QString &scratch()
{
    static QString folder;
    return folder;
}

void removeScratch()
{
    // An empty path makes QDir mean the current directory, which must not be deleted.
    if (!scratch().isEmpty())
        QDir(scratch()).removeRecursively();
}

} // namespace

void initialise()
{
    // This call also constructs the static string before atexit() below, so at exit removeScratch
    // runs before the string is destroyed.
    if (!scratch().isEmpty())
        return;
    // mkdtemp overwrites the X characters in place, hence a writable array.
    char pattern[] = "/tmp/orvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::abort();
    }
    scratch() = QString::fromLocal8Bit(pattern);
    std::atexit(removeScratch);

    const QByteArray home = QByteArray(pattern);
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    setenv("ORVANE_NO_KEYRING", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Kept for the whole run and never destroyed: the handlers and their workers outlive every
    // input, and the process ends without tearing Qt down.
    static int argc = 1;
    static char name[] = "orvane-fuzz";
    static char *argv[] = {name, nullptr};
    // Qt keeps references to argc and argv, so both are static.
    new QCoreApplication(argc, argv);

    DebugLogSetFolder(scratch() + QStringLiteral("/log"));
    SetSettingsFolder(scratch() + QStringLiteral("/documents"));
    // QFile creates no missing parent folders when a target writes the settings file.
    QDir().mkpath(scratch() + QStringLiteral("/documents"));
    SecretStore::setKeyFolder(scratch() + QStringLiteral("/keys"));
    SetSystemLanguageProvider([] { return QStringLiteral("en"); });
}

QString scratchFolder()
{
    return scratch();
}

ProgramSettings offlineProgramSettings()
{
    ProgramSettings settings;
    // One loopback address fills all four hosts, so falling back never leaves the machine.
    const QString host = QStringLiteral("https://127.0.0.1:1");
    settings.FirstRunHost = host;
    settings.PrimaryHost = host;
    settings.FallbackHost1 = host;
    settings.FallbackHost2 = host;
    settings.DemoUsername = QStringLiteral("demo");
    settings.DemoPassword = QStringLiteral("demo-password");
    settings.PushTokenPrefix = QStringLiteral("fuzz-");
    settings.PushDeviceId = QStringLiteral("fuzz-device");
    settings.KnownServerAddresses = {QStringLiteral("cloud1.example"), QStringLiteral("10.0.0.2"),
                                     QStringLiteral("srv")};
    settings.KnownServerPrefix = QStringLiteral("FZZ");
    settings.ConnectTimeoutMs = 500;
    settings.StallTimeoutMs = 500;
    return settings;
}

std::unique_ptr<Handler> offlineHandler()
{
    auto h = std::make_unique<Handler>(offlineProgramSettings());
    // The worker keeps running; fuzz_settings.cpp stops it itself.
    h->pollTimer().stop();
    h->SetHost(h->program().PrimaryHost);
    return h;
}

void fail(const char *condition, const char *file, int line, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition,
                 detail.toLocal8Bit().constData());
    std::fflush(stderr);
    // abort() skips exit handlers, so the scratch folder remains after a failed check.
    std::abort();
}

} // namespace Fuzz
