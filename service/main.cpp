// orvane-standin: a stand-in for the Orvane cloud service, so that the client runs and is
// tested whole on one machine. See standinservice.h for what it serves.

#include "standinservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <pthread.h>

namespace {

constexpr char kUsage[] =
    "usage: orvane-standin [--port N] [--control-port N] [--state DIR] [--seed FILE]\n"
    "                      [--sim-interval SECONDS] [--session-idle SECONDS]\n"
    "                      [--scale SITES:ADDRESSES]\n"
    "  --port N          HTTPS API port on 127.0.0.1 and [::1] (default 0: a free port)\n"
    "  --control-port N  control interface port on 127.0.0.1 (default 0: a free port)\n"
    "  --state DIR       folder for the certificates (default ./standin-state)\n"
    "  --seed FILE       accounts and data to start from (default seed.json beside the "
    "program)\n"
    "  --sim-interval SECONDS\n"
    "                    one simulated change (alarm, fault, isolation, restoration, ...) every\n"
    "                    SECONDS (default 5; 0: none, only POST /control/simulate)\n"
    "  --session-idle SECONDS\n"
    "                    a session that makes no request for SECONDS ends; its next request\n"
    "                    is answered 401 Unauthorized (default 1800; 0: sessions never end)\n"
    "  --scale SITES:ADDRESSES\n"
    "                    adds SITES load-test sites of ADDRESSES addresses each to the demo\n"
    "                    customer, seen by all its accounts (about 1 KB of memory per address)\n";

// Inclusive upper limits that readScale() applies to the two halves of --scale, each on its own.
constexpr int kMostFleetSites = 1000;
constexpr int kMostFleetAddresses = 100000;

// Resolves the /proc/self/exe link of Linux, so that the default seed file is found beside the
// program whatever the working directory is. When the link cannot be read, the current folder
// takes its place.
QString programFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QDir::currentPath()
                 : QFileInfo(QString::fromStdString(program.string())).absolutePath();
}

// Accepts 0 to 65535. The target is written only on success, so a refused text leaves the default
// in place.
bool readPort(const QString &text, int *port)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > 65535)
        return false;
    *port = value;
    return true;
}

bool readSeconds(const QString &text, double *seconds)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= 0 && value <= 86400))
        return false;
    *seconds = value;
    return true;
}

// "SITES:ADDRESSES", both positive.
bool readScale(const QString &text, standin::ServiceOptions *options)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // "5" gives one part and "1:2:3" gives three, so both are refused here. "5:" gives two, and
    // its empty second part then fails in toInt().
    if (parts.size() != 2)
        return false;
    bool sitesOk = false;
    bool addressesOk = false;
    const int sites = parts[0].toInt(&sitesOk);
    const int addresses = parts[1].toInt(&addressesOk);
    if (!sitesOk || !addressesOk || sites < 1 || sites > kMostFleetSites || addresses < 1 ||
        addresses > kMostFleetAddresses)
        return false;
    // Stored only once both halves have passed, so a refused text never leaves one of them
    // changed.
    options->fleetSites = sites;
    options->fleetAddresses = addresses;
    return true;
}

// Accepts "--name value" and "--name=value".
bool parseArguments(const QStringList &arguments, standin::ServiceOptions *options)
{
    // Stops at the first unknown or malformed option. Those read before it have already been
    // stored, so options is not to be used after false. When an option is repeated, the later
    // value replaces the earlier one.
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        // The first "=" separates, so a value may contain more of them: "--state=a=b" gives the
        // name --state and the value a=b.
        if (equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like: "--port --state" tries to read
            // --state as a port number and fails.
            value = arguments[++i];
        } else {
            return false;
        }
        if (name == QLatin1String("--port")) {
            if (!readPort(value, &options->port))
                return false;
        } else if (name == QLatin1String("--control-port")) {
            if (!readPort(value, &options->controlPort))
                return false;
        } else if (name == QLatin1String("--state")) {
            options->stateDir = value;
        } else if (name == QLatin1String("--seed")) {
            options->seedFile = value;
        } else if (name == QLatin1String("--sim-interval")) {
            if (!readSeconds(value, &options->simulationSeconds))
                return false;
        } else if (name == QLatin1String("--session-idle")) {
            if (!readSeconds(value, &options->sessionIdleSeconds))
                return false;
        } else if (name == QLatin1String("--scale")) {
            if (!readScale(value, options))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Tested before the parsing, because --help has no value and parseArguments() would refuse it.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    standin::ServiceOptions options;
    // The defaults go in before the parsing, which overwrites only what the command line names.
    // This one is relative to the working directory, unlike the seed file.
    options.stateDir = QStringLiteral("standin-state");
    options.seedFile = QDir(programFolder()).filePath(QStringLiteral("seed.json"));
    // The exit status tells the cases apart: 2 for a bad command line, 1 for a failed start, 0
    // after help or an orderly stop.
    if (!parseArguments(arguments, &options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // A peer that vanishes mid-answer must not kill the process. SIGINT and SIGTERM are blocked
    // before any thread starts, so that every thread inherits the mask and only the wait below
    // receives them.
    std::signal(SIGPIPE, SIG_IGN);
    // One set serves both the mask and sigwait(), which needs its signals to be blocked
    // beforehand.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::StandinService service;
    QString error;
    if (!service.start(options, &error)) {
        std::fprintf(stderr, "orvane-standin: %s\n", qPrintable(error));
        return 1;
    }
    // Printed only after start() has succeeded, so a script can wait for this line before it
    // connects.
    std::printf("orvane-standin port=%d control-port=%d ca-file=%s\n", service.port(),
                service.controlPort(), QFile::encodeName(service.caFile()).constData());
    // Standard output to a pipe or file is buffered in full, so without the flush the line would
    // stay unseen while the program waits below.
    std::fflush(stdout);

    int received = 0;
    // Holds the main thread until a stop signal arrives. Since it is received here and not in a
    // signal handler, stop() runs as ordinary code, free to take locks or join threads.
    sigwait(&stopSignals, &received);
    service.stop();
    return 0;
}
