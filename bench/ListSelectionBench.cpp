// Selecting in a list of 10,000 rows, as the import wizard's last page does with "בחר הכל": every row
// selected one by one, every row deselected one by one (the button pressed again), and the selection read
// back as the import reads it. Each should take well under a second; a list that kept every row as a
// selection of its own and scanned them all for every row took seconds to minutes.
#include "importwizard/WizardSheet.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/WinApp.h"
#include "resources/importwizard/ImportWizardResources.h"
#include "resources/importwizard/resource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kRows = 10000;
QString g_file;

// A customers file of kRows rows with a header of column names.
bool writeCustomers(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("First Name,Last Name,Company,Business Phone\r\n");
    for (int row = 0; row < kRows; ++row)
        file.write(QStringLiteral("דנה,כהן,כהן תרגומים %1,03-55%2\r\n").arg(row).arg(10000 + row % 90000).toUtf8());
    return true;
}

// Runs the wizard to its last page, where the file's rows are listed, and hands the page to the benchmark.
void onLastPage(benchmark::State& state, const std::function<void(CWizardPage3&)>& run)
{
    ModalDriver driver;
    driver.Answer<CWizardSheet>([&](CWizardSheet& sheet) {
        sheet.m_page1.Type(IDC_FILE_PATH, g_file);
        sheet.Click(ID_WIZNEXT);
        sheet.Click(ID_WIZNEXT);
        run(sheet.m_page3);
        return sheet.Click(IDCANCEL);
    });
    CWizardSheet sheet;
    sheet.DoModal();
    if (!driver.Failures().isEmpty())
        state.SkipWithError(qPrintable(driver.Failures().join(u"; ")));
}

// "בחר הכל" with at most one row selected: every row becomes selected.
void BM_SelectAll(benchmark::State& state)
{
    onLastPage(state, [&state](CWizardPage3& page) {
        for (auto _ : state) {
            page.Click(IDC_SELECT_ALL);
            state.PauseTiming();
            page.Click(IDC_SELECT_ALL);
            state.ResumeTiming();
        }
        state.counters["rows"] = kRows;
    });
}

// "בחר הכל" again with every row selected: every row is deselected, then the first one selected.
void BM_ClearSelection(benchmark::State& state)
{
    onLastPage(state, [&state](CWizardPage3& page) {
        for (auto _ : state) {
            state.PauseTiming();
            page.Click(IDC_SELECT_ALL);
            state.ResumeTiming();
            page.Click(IDC_SELECT_ALL);
        }
    });
}

// The selected rows of a full selection read back as the import reads them.
void BM_ReadSelection(benchmark::State& state)
{
    onLastPage(state, [&state](CWizardPage3& page) {
        page.Click(IDC_SELECT_ALL);
        for (auto _ : state)
            benchmark::DoNotOptimize(page.GetSelectedRows());
    });
}

BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClearSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    g_file = QDir(folder.path()).filePath(QStringLiteral("customers.csv"));
    if (!writeCustomers(g_file)) {
        std::fprintf(stderr, "the customers file was not written\n");
        return 1;
    }
    CWinApp winApp;
    winApp.SetProfilePath(QDir(folder.path()).filePath(QStringLiteral("varox.ini")));
    RegisterImportWizardResources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
