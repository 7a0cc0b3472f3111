// The three billing document lists filled from a busy office's database (about 60,000 documents), with
// the default filter and with every document, each beside its floor (the bare library's statement of the
// same rows on an open connection) and our layer's read of that statement: the list fill should stay
// within one and a half times the floor.
#include "bench/OneOfficeMain.h"

#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"

#include <benchmark/benchmark.h>

namespace {

// The statement a list runs for all customers and statuses, with or without the archived documents.
QString listSql(const DocumentListKind& kind, bool archived)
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

void Floor(benchmark::State& state, const DocumentListKind& kind, bool archived)
{
    OneOfficeFloor(state, listSql(kind, archived));
}

void LayerRead(benchmark::State& state, const DocumentListKind& kind, bool archived)
{
    OneOfficeLayerRead(state, listSql(kind, archived));
}

template <class List> void fillList(benchmark::State& state, bool archived)
{
    OneOfficeListFill<List>(state, [archived](List& d) { d.FillList(0, 0, archived ? 1 : 0); });
}

void Fill(benchmark::State& state, const DocumentListKind& kind, bool archived)
{
    if (kind.IsDeal())
        fillList<CInvoiceDealListDlg>(state, archived);
    else if (kind.IsTax())
        fillList<CInvoiceListDlg>(state, archived);
    else
        fillList<CInvoiceRecListDlg>(state, archived);
}

BENCHMARK_CAPTURE(Floor, Deal, DocumentListKind::Deal(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayerRead, Deal, DocumentListKind::Deal(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, Deal, DocumentListKind::Deal(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, DealAll, DocumentListKind::Deal(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, DealAll, DocumentListKind::Deal(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Tax, DocumentListKind::Tax(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayerRead, Tax, DocumentListKind::Tax(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, Tax, DocumentListKind::Tax(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, TaxAll, DocumentListKind::Tax(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, TaxAll, DocumentListKind::Tax(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Receipt, DocumentListKind::Receipt(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayerRead, Receipt, DocumentListKind::Receipt(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, Receipt, DocumentListKind::Receipt(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, ReceiptAll, DocumentListKind::Receipt(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fill, ReceiptAll, DocumentListKind::Receipt(), true)->Unit(benchmark::kMillisecond);
}
