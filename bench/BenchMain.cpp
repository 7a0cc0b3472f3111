// The database benchmarks: the offices are generated once, then every benchmark runs at each size.
#include "bench/BenchOffices.h"

#include "resources/main/MainResources.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString error;
    if (!BenchOffices::Prepare({ 5000, 50000 }, &error)) {
        std::fprintf(stderr, "the office databases were not made: %s\n", qPrintable(error));
        return 1;
    }
    RegisterMainResources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
