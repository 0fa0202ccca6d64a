// How long the client takes from its start to the first frame of its login window, against a
// bare window of the same size made the same way (startup_baseline), in one run: the two start
// in turn ROUNDS times, each timed from its launch to the line it writes at its first frame.
// Target: the client's median ≤ 1.3 × the baseline's.
//
//   bench_startup [ROUNDS=21]

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the launch of `program` to its "first frame" line; negative on failure.
double timeToFirstFrame(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray said;
    while (!said.contains("first frame")) {
        if (!process.waitForReadyRead(30000))
            return -1;
        said += process.readAllStandardOutput();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(30000);
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       home.path() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("ORVANE_NO_KEYRING"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ORVANE_EXIT_AT_FIRST_FRAME"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("DISPLAY")) &&
        !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString client = QStringLiteral(ORVANE_CLIENT_PROGRAM);
    const QString baseline = QStringLiteral(ORVANE_BASELINE_PROGRAM);
    // One start of each first, so both find the libraries and fonts in the page cache.
    timeToFirstFrame(client, environment);
    timeToFirstFrame(baseline, environment);
    std::vector<double> clientMs;
    std::vector<double> baselineMs;
    for (int round = 0; round < rounds; ++round) {
        const double c = timeToFirstFrame(client, environment);
        const double b = timeToFirstFrame(baseline, environment);
        if (c < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: a program drew no first frame\n");
            return 1;
        }
        clientMs.push_back(c);
        baselineMs.push_back(b);
    }
    const double ratio = median(clientMs) / median(baselineMs);
    std::printf("bench_startup: first frame, median of %d interleaved starts: client %.1f ms, "
                "bare window %.1f ms, ratio %.2f (target <= 1.3)\n",
                rounds, median(clientMs), median(baselineMs), ratio);
    return ratio <= 1.3 ? 0 : 2;
}
