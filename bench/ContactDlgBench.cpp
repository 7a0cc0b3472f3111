// Opening a contact's details dialog, whose customer combo lists every customer, beside its floor: a bare
// combo box filled with the same names and codes from the bare library's SELECT on an open connection.
// The open should stay within twice the floor at both sizes: it grows with the customers, linearly.
#include "bench/BenchOffices.h"

#include "customers/ContactDlg.h"
#include "platform/afx/ModalDriver.h"
#include "resources/main/resource.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
const char kCustomerNamesSql[] = "SELECT Customer_Code, Customer_Name FROM TblCustomer ORDER BY Customer_Name";

void BM_ContactDlgOpenFloor(benchmark::State& state)
{
    sqlite3* db = BenchOffices::BareConnection(int(state.range(0)));
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kCustomerNamesSql, -1, &statement, nullptr);
        QComboBox combo;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            combo.addItem(QString::fromUtf8(name, sqlite3_column_bytes(statement, 1)),
                qint64(sqlite3_column_int64(statement, 0)));
        }
        sqlite3_finalize(statement);
        state.counters["names"] = combo.count();
    }
}

void BM_ContactDlgOpen(benchmark::State& state)
{
    const int customers = int(state.range(0));
    BenchOffices::Use(customers);
    ModalDriver driver;
    int names = 0;
    driver.AnswerAlways<CContactDlg>([&names](CContactDlg& d) {
        names = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_CONTACT_CUSTOMER)->GetSafeHwnd())->count();
        return d.PressEscape();
    });
    for (auto _ : state) {
        CContactDlg dlg;
        dlg.m_nCustomerCode = customers / 2; // a customer in the middle of the list is preselected
        dlg.DoModal();
    }
    state.counters["names"] = names;
}

BENCHMARK(BM_ContactDlgOpenFloor)->Apply(BenchOffices::Sizes);
BENCHMARK(BM_ContactDlgOpen)->Apply(BenchOffices::Sizes);
}
