// The works list filled from a busy office's database (about 60,000 works), side by side with the
// bare SQLite statement of the same rows on an open connection: the fill should stay within twice
// the bare statement. "Default" is the list as it opens (archived works left out), "All" with them.
#include "bench/OneOfficeMain.h"

#include "common/DbOperation.h"

#include "platform/afx/ModalDriver.h"
#include "resources/main/MainResources.h"
#include "works/WorkListDlg.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const char* const kWorksSql
    = "SELECT TblStatus.Status_IsOpen, TblCustomer.Customer_Name, TblWork.Work_Code, TblWork.Work_CurrencyCode, "
      "TblWork.Work_Num, TblWork.Work_Desc, TblStatus.Status_Name, TblWork.Work_DueDate, TblWork.Work_IssueDate, "
      "TblInvoiceWork.InvoiceWork_InvoiceCode, TblInvoiceRecWork.InvoiceWork_InvoiceCode, "
      "TblInvoiceDealWork.InvoiceWork_InvoiceCode FROM TblWork INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = "
      "TblCustomer.Customer_Code LEFT JOIN TblWorkStatus AS TblStatus ON TblWork.Work_StatusCode = "
      "TblStatus.Status_Code LEFT JOIN TblInvoiceWork ON TblWork.Work_Code = TblInvoiceWork.InvoiceWork_WorkCode "
      "LEFT JOIN TblInvoiceRecWork ON TblWork.Work_Code = TblInvoiceRecWork.InvoiceWork_WorkCode LEFT JOIN "
      "TblInvoiceDealWork ON TblWork.Work_Code = TblInvoiceDealWork.InvoiceWork_WorkCode WHERE TblWork.Work_IsOffer = "
      "0 %1 ORDER BY TblWork.Work_Code DESC";
const char* const kNotArchived = "AND (TblWork.Work_Archived = 0 OR TblWork.Work_Archived IS NULL)";

// The floor: prepare and step the statement on an open connection, reading every column as text.
void BareSelect(benchmark::State& state, bool archived)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(OneOfficeDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QString::fromLatin1(kWorksSql).arg(QLatin1String(archived ? "" : kNotArchived)).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        }
        sqlite3_finalize(statement);
        state.counters["rows"] = rows;
    }
    sqlite3_close(db);
}

// What the database layer alone costs: the same statement through it, every value read.
void LayerRead(benchmark::State& state, bool archived)
{
    const QString sql = QString::fromLatin1(kWorksSql).arg(QLatin1String(archived ? "" : kNotArchived));
    for (auto _ : state) {
        DbOperation db;
        CADORecordset rs;
        if (!db.Open(true) || !db.QueryQuiet(rs, sql))
            return;
        int rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++rows)
            for (int column = 0; column < rs.GetFieldCount(); ++column)
                benchmark::DoNotOptimize(rs.GetFieldValue(column));
        state.counters["rows"] = rows;
    }
}

void ListFill(benchmark::State& state, bool archived)
{
    ModalDriver driver;
    driver.Answer<CWorkListDlg>([&state, archived](CWorkListDlg& d) {
        for (auto _ : state)
            d.FillList(0, 0, QString(), 0, false, QString(), QString(), archived);
        return d.PressEscape();
    });
    CWorkListDlg list;
    list.DoModal();
}

void BM_WorksSelectDefault(benchmark::State& state)
{
    BareSelect(state, false);
}
void BM_WorksLayerReadDefault(benchmark::State& state)
{
    LayerRead(state, false);
}
void BM_WorksListFillDefault(benchmark::State& state)
{
    ListFill(state, false);
}
void BM_WorksSelectAll(benchmark::State& state)
{
    BareSelect(state, true);
}
void BM_WorksListFillAll(benchmark::State& state)
{
    ListFill(state, true);
}

BENCHMARK(BM_WorksSelectDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksLayerReadDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksListFillDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksSelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksListFillAll)->Unit(benchmark::kMillisecond);
}
