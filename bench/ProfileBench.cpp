// Reading one key of a large shared INI file, as the SQL trace reads "Debug" before every statement:
// from the cache while the file stays as it is, and after another program wrote it.
#include "platform/afx/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// An INI file of about 200 KB: the main section and many others.
QString writeLargeIni(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("varox.ini"));
    QByteArray text = "[General]\r\nDebug=0\r\nFirstRun=0\r\n";
    for (int n = 0; n < 4000; ++n)
        text += "[Section" + QByteArray::number(n) + "]\r\nKey=" + QByteArray(30, 'v') + "\r\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void BM_ReadUnchangedFile(benchmark::State& state)
{
    QTemporaryDir dir;
    IniFile ini(writeLargeIni(dir));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadInt(QStringLiteral("General"), QStringLiteral("Debug"), 0));
    state.counters["file_reads"] = ini.FileReads();
}
BENCHMARK(BM_ReadUnchangedFile);

void BM_ReadAfterAnotherProgramWrote(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeLargeIni(dir);
    IniFile ini(path);
    IniFile other(path);
    int n = 0;
    for (auto _ : state) {
        other.WriteInt(QStringLiteral("General"), QStringLiteral("Counter"), ++n);
        benchmark::DoNotOptimize(ini.ReadInt(QStringLiteral("General"), QStringLiteral("Debug"), 0));
    }
}
BENCHMARK(BM_ReadAfterAnotherProgramWrote);
}

BENCHMARK_MAIN();
