// The main of the single-office benchmarks: the office is generated once, then every benchmark runs.
#include "bench/OneOfficeMain.h"

#include "bench/BenchOffices.h"
#include "bench/OfficeGenerator.h"

#include "common/DbOperation.h"

#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {
QString g_database;
sqlite3* g_bare = nullptr; // the floor's connection, opened once
}

QString OneOfficeDatabase()
{
    return g_database;
}

void OneOfficeFloor(benchmark::State& state, const QString& sql)
{
    for (auto _ : state)
        state.counters["rows"] = BenchOffices::BareSelect(g_bare, sql);
}

void OneOfficeLayerRead(benchmark::State& state, const QString& sql)
{
    for (auto _ : state) {
        DbOperation db;
        CADORecordset rs;
        if (!db.Open(true) || !db.QueryQuiet(rs, sql))
            return state.SkipWithError("the statement did not run");
        int rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++rows)
            for (int column = 0; column < rs.GetFieldCount(); ++column)
                benchmark::DoNotOptimize(rs.GetFieldValue(column));
        state.counters["rows"] = rows;
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    AfxSetProgramFolder(folder.path());
    CWinApp winApp;
    winApp.SetProfilePath(folder.filePath(QStringLiteral("varox.ini")));
    // VAROX_BENCH_OFFICE names a file that keeps the office between runs (made when it is missing): a run under
    // a profiler then spends its time in the lists, not in the generator.
    const QString kept = qEnvironmentVariable("VAROX_BENCH_OFFICE");
    g_database = kept.isEmpty() ? folder.filePath(QStringLiteral("vc_db.sqlite")) : kept;
    winApp.WriteProfileString(QStringLiteral("General"), QStringLiteral("MDBFile"), g_database + u';');
    QString error;
    if (!(!kept.isEmpty() && QFile::exists(kept)) && !GenerateOffice(g_database, {}, &error)) {
        std::fprintf(stderr, "the office database was not made: %s\n", qPrintable(error));
        return 1;
    }
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &g_bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "the office database does not open\n");
        return 1;
    }
    RegisterMainResources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close_v2(g_bare);
    return 0;
}
