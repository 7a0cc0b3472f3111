// The works list filled from a busy office's database (about 60,000 works), beside its floor (the bare
// library's statement of the same rows on an open connection) and our layer's read of that statement:
// the fill should stay within one and a half times the floor. "Default" is the list as it opens (archived
// works left out), "All" with them.
#include "bench/OneOfficeMain.h"

#include "works/WorkListDlg.h"

#include <benchmark/benchmark.h>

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

QString worksSql(bool archived)
{
    return QString::fromLatin1(kWorksSql).arg(QLatin1String(archived ? "" : kNotArchived));
}

void fill(benchmark::State& state, bool archived)
{
    OneOfficeListFill<CWorkListDlg>(
        state, [archived](CWorkListDlg& d) { d.FillList(0, 0, QString(), 0, false, QString(), QString(), archived); });
}

void BM_WorksSelectDefault(benchmark::State& state)
{
    OneOfficeFloor(state, worksSql(false));
}
void BM_WorksLayerReadDefault(benchmark::State& state)
{
    OneOfficeLayerRead(state, worksSql(false));
}
void BM_WorksListFillDefault(benchmark::State& state)
{
    fill(state, false);
}
void BM_WorksSelectAll(benchmark::State& state)
{
    OneOfficeFloor(state, worksSql(true));
}
void BM_WorksListFillAll(benchmark::State& state)
{
    fill(state, true);
}

BENCHMARK(BM_WorksSelectDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksLayerReadDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksListFillDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksSelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksListFillAll)->Unit(benchmark::kMillisecond);
}
