// The three billing document lists filled from a busy office's database (about 60,000 documents), with
// the default filter and with every document, side by side with a bare SQLite prepare/step loop over
// the same statement: the list fill should stay within twice the bare loop.
#include "bench/OneOfficeMain.h"

#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "platform/afx/ModalDriver.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The statement a list runs for all customers and statuses, with or without the archived documents.
QString ListSql(const DocumentListKind& kind, bool archived)
{
    const QString t = kind.table;
    QString sql
        = QStringLiteral("SELECT TblCustomer.Customer_Name, %1%2.Invoice_Code, %2.Invoice_WithVat, "
                         "%2.Invoice_Desc, TblStatus.Status_Name, %2.Invoice_IssueDate FROM (%2 INNER JOIN "
                         "TblCustomer ON %2.Invoice_CustomerCode = TblCustomer.Customer_Code)  left join "
                         "TblInvoiceStatus TblStatus on %2.Invoice_StatusCode = TblStatus.Status_Code WHERE 1=1 ")
              .arg(kind.IsTax() ? QStringLiteral("TblInvoice.Invoice_RecCode, ") : QString(), t);
    if (!archived)
        sql += QStringLiteral(" AND (%1.Invoice_Archived = 0 OR %1.Invoice_Archived is null)").arg(t);
    return sql + QStringLiteral(" ORDER BY %1.Invoice_Code desc").arg(t);
}

// The floor: prepare and step on an open connection, every column read as text.
void BareSelect(benchmark::State& state, const DocumentListKind& kind, bool archived)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(OneOfficeDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = ListSql(kind, archived).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        int rows = 0;
        for (; sqlite3_step(statement) == SQLITE_ROW; ++rows)
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        sqlite3_finalize(statement);
        state.counters["rows"] = rows;
    }
    sqlite3_close(db);
}

template <class List> void ListFill(benchmark::State& state, bool archived)
{
    ModalDriver driver;
    driver.Answer<List>([&state, archived](List& d) {
        for (auto _ : state)
            d.FillList(0, 0, archived ? 1 : 0);
        return d.PressEscape();
    });
    List list;
    list.DoModal();
}

void BM_DealSelect(benchmark::State& s)
{
    BareSelect(s, DocumentListKind::Deal(), false);
}
void BM_DealListFill(benchmark::State& s)
{
    ListFill<CInvoiceDealListDlg>(s, false);
}
void BM_DealSelectAll(benchmark::State& s)
{
    BareSelect(s, DocumentListKind::Deal(), true);
}
void BM_DealListFillAll(benchmark::State& s)
{
    ListFill<CInvoiceDealListDlg>(s, true);
}
void BM_TaxSelect(benchmark::State& s)
{
    BareSelect(s, DocumentListKind::Tax(), false);
}
void BM_TaxListFill(benchmark::State& s)
{
    ListFill<CInvoiceListDlg>(s, false);
}
void BM_TaxSelectAll(benchmark::State& s)
{
    BareSelect(s, DocumentListKind::Tax(), true);
}
void BM_TaxListFillAll(benchmark::State& s)
{
    ListFill<CInvoiceListDlg>(s, true);
}
void BM_ReceiptSelect(benchmark::State& s)
{
    BareSelect(s, DocumentListKind::Receipt(), false);
}
void BM_ReceiptListFill(benchmark::State& s)
{
    ListFill<CInvoiceRecListDlg>(s, false);
}
void BM_ReceiptSelectAll(benchmark::State& s)
{
    BareSelect(s, DocumentListKind::Receipt(), true);
}
void BM_ReceiptListFillAll(benchmark::State& s)
{
    ListFill<CInvoiceRecListDlg>(s, true);
}

BENCHMARK(BM_DealSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DealListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DealSelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DealListFillAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaxSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaxListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaxSelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaxListFillAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptSelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptListFillAll)->Unit(benchmark::kMillisecond);
}
