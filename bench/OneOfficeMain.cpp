// The main of the single-office benchmarks: the office is generated once, then every benchmark runs.
#include "bench/OneOfficeMain.h"

#include "bench/OfficeGenerator.h"

#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
QString g_database;
}

QString OneOfficeDatabase()
{
    return g_database;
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
    g_database = folder.filePath(QStringLiteral("vc_db.sqlite"));
    winApp.WriteProfileString(QStringLiteral("General"), QStringLiteral("MDBFile"), g_database + u';');
    QString error;
    if (!GenerateOffice(g_database, {}, &error)) {
        std::fprintf(stderr, "the office database was not made: %s\n", qPrintable(error));
        return 1;
    }
    RegisterMainResources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
