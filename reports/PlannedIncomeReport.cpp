/*
 * Composes one SQL statement for the tax or deal invoices due in a period and hands it to the
 * report writer. The kind picks the table, and the table's name yields the numbering offset. The
 * format picks between a row per document and sums per month; the filters are appended to either
 * form as AND terms, and the sorting or grouping goes on last. The column count passed to
 * WriteReport has to match the select list that was built.
 */
#include "reports/PlannedIncomeReport.h"

#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "reports/InvoicesReport.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

bool CPlannedIncomeReport::BuildPlannedIncomeReport(const QString& strSort, const QString& strKind,
    const QString& strStatuses, long nCustomer, const QDateTime& dtFrom, const QDateTime& dtTo,
    const QString& strFormat, bool bShowRemarks)
{
    const QString subtitle = u' ' + strKind + ReportSql::PeriodText(dtFrom, dtTo) + ReportSql::SortText(strSort);
    // Only the exact text of the dialog's tax invoice item gives TblInvoice; any other text, an
    // empty one included, falls to TblInvoiceDeal.
    const QString t
        = strKind == QStringLiteral("חשבוניות מס") ? QStringLiteral("TblInvoice") : QStringLiteral("TblInvoiceDeal");
    // Without its "Tbl" prefix TblInvoiceDeal becomes InvoiceDeal, a name GetNumberingOffset
    // takes.
    const long offset = CInvoicesReport::GetNumberingOffset(t.mid(3));
    // The figures are the documents' shekels: every document stands under the home currency.
    const QString currency = ReportSql::ShekelCurrencyJoin();
    const QString from = QStringLiteral(
        " FROM ((%1 INNER JOIN TblCustomer ON %1.Invoice_CustomerCode = TblCustomer.Customer_Code) %2) left join "
        "TblInvoiceStatus TblStatus on %1.Invoice_StatusCode = TblStatus.Status_Code WHERE 1=1 ")
                             .arg(t, currency);
    const bool detailed = strFormat == QStringLiteral("מפורט");
    QString sql;
    int columns = 5;
    if (detailed) {
        sql = QStringLiteral("SELECT Nz(TblCurrency.Currency_Name, '') AS Currency_Name, ")
            + (bShowRemarks ? QStringLiteral("Invoice_Comment, ") : QString()) + QStringLiteral("Invoice_WithVat, ")
            + DocumentAmounts::ShekelVatSql(t + u'.') + QStringLiteral(" AS Invoice_Vat, ")
            + DocumentAmounts::ShekelNetSql(t + u'.')
            + QStringLiteral(" AS Invoice_FinalCost_Curr1, Invoice_DueDate, Invoice_IssueDate, TblStatus.Status_Name, "
                             "Invoice_Desc, ")
            + LongToText(offset) + QStringLiteral(" + Invoice_Code AS Invoice_Code, TblCustomer.Customer_Name") + from;
        // Ten columns from the currency to the customer, eleven with the remarks; a column added
        // to the statement has to be counted here too.
        columns = bShowRemarks ? 11 : 10;
    } else {
        sql = QStringLiteral("SELECT Nz(TblCurrency.Currency_Name, '') AS Currency_Name, ")
            + ReportSql::SumRounded(QStringLiteral("Invoice_WithVat")) + QStringLiteral(" AS Invoice_WithVat, ")
            + ReportSql::SumRounded(DocumentAmounts::ShekelVatSql(t + u'.')) + QStringLiteral(" AS Invoice_Vat, ")
            + ReportSql::SumRounded(DocumentAmounts::ShekelNetSql(t + u'.'))
            + QStringLiteral(" AS Invoice_FinalCost_Curr1, ")
            + ReportSql::MonthLabel(QStringLiteral("Invoice_IssueDate")) + QStringLiteral(" AS Invoice_Month");
        // The customer table is joined only when the filter below names it. WHERE 1=1 stands in
        // both forms so that each later term can open with AND.
        sql += nCustomer > 0 ? from : QStringLiteral(" FROM %1 %2 WHERE 1=1 ").arg(t, currency);
    }
    if (nCustomer > 0)
        sql += QStringLiteral(" AND TblCustomer.Customer_Code = ") + LongToText(nCustomer);
    // An empty list adds no term, so documents of every status are taken.
    if (!strStatuses.isEmpty())
        sql += QStringLiteral(" AND Invoice_StatusCode in (") + strStatuses + u')';
    sql += ReportSql::PeriodTerms(QStringLiteral("Invoice_DueDate"), dtFrom, dtTo);
    if (detailed)
        sql += QStringLiteral(" ORDER BY TblCurrency.Currency_Name, Invoice_Code ") + strSort;
    else
        sql += QStringLiteral(" GROUP BY TblCurrency.Currency_Name, month(Invoice_IssueDate), year(Invoice_IssueDate) "
                              "ORDER BY TblCurrency.Currency_Name, year(Invoice_IssueDate) %1, "
                              "month(Invoice_IssueDate) %1")
                   .arg(strSort);
    // WriteReport needs places for its totals; their values are not used here.
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    return m_writer.WriteReport(t, subtitle, sql, QStringLiteral("דו''ח הכנסות מתוכננות"), offset, columns, true, true,
        &d3, &d2, &d1, &d0, &d4, &d5, true);
}
