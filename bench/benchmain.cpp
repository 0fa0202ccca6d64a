// The entry of every benchmark program: the client's code needs a Qt application object.

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

int main(int argc, char **argv)
{
    // The heap keeps what a round frees for the next round instead of handing it back to the
    // system: a round then measures the client's work, not how fast the machine supplies fresh
    // pages, which on a virtual machine varies from run to run by a factor of two or more.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
