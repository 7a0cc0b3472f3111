/*
 * Builds the SQL of two report sections over one table of invoice documents and passes it to the
 * report writer. BuildInvoicesReport shows documents in shekels; BuildForeignCurrencyReport takes
 * those in another currency and adds their own amounts. Both choose the table from the document
 * kind, pick detailed rows or monthly sums, then append filters, period and order in that
 * sequence. The helpers above them return SQL fragments that rely on the joins and table names of
 * the query they are put into, so a fragment and its FROM clause must change together.
 */
#include "reports/InvoicesReport.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

namespace {
const QString kDetailed = QStringLiteral("מפורט");

// The extra sum with its sign (a credit below zero), in the document's own currency.
QString SignedExtra(const QString& p)
{
    // Types 0 and 2 turn the cost negative, 1 and 3 leave it as it is: a cost of 50 becomes -50
    // with type 0 and 50 with type 1. The prefix p ends with its dot, as in "TblInvoice.", or is
    // left out where the column names are unambiguous.
    return QStringLiteral("Switch(%1Invoice_ExtraSum_Type = 0, %1Invoice_ExtraSum_Cost * -1, %1Invoice_ExtraSum_Type "
                          "= 1, %1Invoice_ExtraSum_Cost, %1Invoice_ExtraSum_Type = 2, %1Invoice_ExtraSum_Cost * -1, "
                          "%1Invoice_ExtraSum_Type = 3, %1Invoice_ExtraSum_Cost)")
        .arg(p);
}

// The extra sum beside a document's shekel amounts: a foreign document's extra at its own rate, so that the
// column holds shekels only and its total is a shekel figure.
QString ShekelExtraSum(const QString& p)
{
    return ReportSql::Rounded(ReportSql::AtOwnRate(
               SignedExtra(p), p + QStringLiteral("Invoice_Curr2_Code"), p + QStringLiteral("Invoice_CurrencyValue")))
        + QStringLiteral(" AS Invoice_ExtraSum_Cost1, ");
}

// The extra sum beside a foreign document's own amounts, in its currency: it totals with them, per currency.
QString OwnExtraSum(const QString& p)
{
    // The text ends in a comma because the caller appends the next column directly; it cannot be
    // the last column of a SELECT.
    return SignedExtra(p) + QStringLiteral(" AS Invoice_ExtraSum_Cost2, ");
}

// The currency a foreign document's own amounts stand under: its second currency.
QString OwnCurrencyJoin(const QString& t)
{
    // Being an inner join, it leaves out a document whose currency finds no match in TblCurrency.
    return QStringLiteral("inner join TblCurrency on %1 = TblCurrency.Currency_Code")
        .arg(DocumentAmounts::OwnCurrencySql(t + u'.'));
}

// The customer, currency and status joins (without FROM) of the detailed forms.
QString DetailedFrom(const QString& t, const QString& currencyJoin)
{
    // The status join is a left join, so a document with an unknown status stays in the report
    // until an open/closed filter is set: its Status_IsOpen is then Null and equals neither 1 nor
    // 0. TblInvoiceStatus is renamed TblStatus, the name that the filter terms and the column list
    // use.
    return QStringLiteral("((%1 INNER JOIN TblCustomer ON %1.Invoice_CustomerCode = TblCustomer.Customer_Code) "
                          "%2) left join TblInvoiceStatus TblStatus on %1.Invoice_StatusCode = TblStatus.Status_Code")
        .arg(t, currencyJoin);
}

// The customer, status and open/closed terms shared by both sections.
QString FilterTerms(const QString& t, long customer, const QString& statuses, const QString& state)
{
    // The customer and state terms name TblCustomer and TblStatus, so the query must have joined
    // them through DetailedFrom. The status list needs no join, as it tests the document's own
    // column.
    QString terms;
    if (customer > 0)
        terms += QStringLiteral(" AND TblCustomer.Customer_Code = ") + LongToText(customer);
    // The list is put into the SQL as it stands, so it must be codes separated by commas: "3,5"
    // gives in (3,5).
    if (!statuses.isEmpty())
        terms += QStringLiteral(" AND ") + t + QStringLiteral(".Invoice_StatusCode in (") + statuses + u')';
    // Any other word, such as the list's entry for all, adds no term.
    if (state == QStringLiteral("פתוחה"))
        terms += QStringLiteral(" AND TblStatus.Status_IsOpen = 1");
    else if (state == QStringLiteral("סגורה"))
        terms += QStringLiteral(" AND TblStatus.Status_IsOpen = 0");
    return terms;
}

// The net and VAT columns in shekels, as every reader takes them (DocumentAmounts), under their column
// names; summed for the monthly forms.
QString ShekelColumns(const QString& t, bool summed)
{
    // Both forms use the same column names, and VAT comes before net. The monthly form adds up
    // rounded amounts, so that a month agrees with the rows of the detailed form.
    const QString vat = DocumentAmounts::ShekelVatSql(t + u'.');
    const QString net = DocumentAmounts::ShekelNetSql(t + u'.');
    if (summed)
        return ReportSql::SumRounded(vat) + QStringLiteral(" AS Invoice_Vat, ") + ReportSql::SumRounded(net)
            + QStringLiteral(" AS Invoice_FinalCost_Curr1");
    return QStringLiteral("%1 AS Invoice_Vat, %2 AS Invoice_FinalCost_Curr1").arg(vat, net);
}

// A foreign document's total, VAT and net in its own currency, as every reader takes them (DocumentAmounts),
// under their column names; summed for the monthly form.
QString OwnColumns(const QString& t, bool summed)
{
    const QString p = t + u'.';
    // Wraps an amount in the sum when the form is monthly and gives it its column name, so the
    // three columns cannot differ in how they are summed.
    const auto column = [summed](const QString& amount, const char* name) {
        return (summed ? ReportSql::SumRounded(amount) : amount) + QStringLiteral(" AS ") + QLatin1String(name);
    };
    return column(DocumentAmounts::OwnTotalSql(p), "Invoice_WithVat_Curr2") + QStringLiteral(", ")
        + column(DocumentAmounts::OwnVatSql(p), "Invoice_Vat_Curr2") + QStringLiteral(", ")
        + column(DocumentAmounts::OwnNetSql(p), "Invoice_FinalCost_Curr2");
}

bool IsStateFilter(const QString& state)
{
    // Decides whether a monthly query needs the status join, so it must accept the same words that
    // make FilterTerms name TblStatus. A word added there alone would refer to a table the monthly
    // query has not joined.
    return state == QStringLiteral("פתוחה") || state == QStringLiteral("סגורה");
}

QString MonthlyOrder(const QString& sort)
{
    // Grouping by year as well as month keeps the same month of two years apart. The direction is
    // written twice because in SQL it applies to one sort term: with DESC on the month alone, the
    // years would still run upwards.
    return QStringLiteral(" GROUP BY TblCurrency.Currency_Name, month(Invoice_IssueDate), year(Invoice_IssueDate) "
                          "ORDER BY TblCurrency.Currency_Name, year(Invoice_IssueDate) %1, month(Invoice_IssueDate) %1")
        .arg(sort);
}
}

long CInvoicesReport::GetNumberingOffset(const QString& strKind)
{
    // Document codes are stored from a low number and shown with this offset added. The setting
    // holds the first number to show: 1001 gives an offset of 1000, so code 1 appears as 1001. A
    // failed query or an absent setting gives 0, and the codes appear unchanged.
    DbOperation op;
    if (!op.Open())
        return 0;
    CADORecordset rs;
    if (!op.Query(rs, QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = ?"),
            { QStringLiteral("Min") + strKind }))
        return 0;
    if (rs.IsEOF())
        return 0;
    long value = 0;
    rs.ReadLongField(QStringLiteral("Value_LngValue"), value);
    return value - 1;
}

bool CInvoicesReport::BuildInvoicesReport(const QString& strSort, const QString& strKind, long nCustomer,
    const QString& strState, const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses,
    const QString& strFormat, bool bNewFile, bool bShow, double* pfNetTotal, double* pfVatTotal, double* pfWithVatTotal,
    bool bLocalOnly, bool bShowRemarks)
{
    const QString t = ReportSql::DocumentTable(strKind);
    const QString title = QStringLiteral("דו''ח ") + strKind;
    // mid(3) drops the "Tbl" of the table name, so TblInvoiceRec looks up the setting
    // MinInvoiceRec. The offsets are kept as text because they are pasted into the SQL.
    const QString k = LongToText(GetNumberingOffset(t.mid(3)));
    const QString r = LongToText(GetNumberingOffset(QStringLiteral("InvoiceRec")));
    const QString x = LongToText(GetNumberingOffset(QStringLiteral("Invoice")));
    const bool isTax = t == QLatin1String("TblInvoice");
    const bool isReceipts = t == QLatin1String("TblInvoiceRec");
    const QString subtitle = ReportSql::PeriodText(dtFrom, dtTo) + ReportSql::SortText(strSort);
    const QString from = DetailedFrom(t, ReportSql::ShekelCurrencyJoin());

    QString sql;
    int columns = 0;
    const bool detailed = strFormat == kDetailed;
    if (detailed) {
        sql = QStringLiteral("SELECT Nz(TblCurrency.Currency_Name, '') AS Currency_Name, %1.Invoice_WithVat, ").arg(t)
            + ShekelColumns(t, false) + QStringLiteral(", ") + ShekelExtraSum(t + u'.');
        if (bShowRemarks)
            sql += t + QStringLiteral(".Invoice_Comment, ");
        // Columns carry the table name here because the query for tax invoices also joins
        // TblInvoiceDeal, which has columns of the same names.
        sql += QStringLiteral("%1.Invoice_DueDate, %1.Invoice_IssueDate, TblStatus.Status_Name, %1.Invoice_Desc, ")
                   .arg(t);
        // The invoice's own receipt comes first, then that of its deal invoice. With an offset of
        // 1000, an own code of 5 shows 1005; an own code of 0 and a deal code of 7 show 1007; two
        // zeros show an empty cell. Without a deal invoice the sum is Null.
        if (isTax)
            sql += QStringLiteral("IIf(%1.Invoice_RecCode = 0 OR %1.Invoice_RecCode IS NULL, "
                                  "IIf(TblInvoiceDeal.Invoice_RecCode = 0, '', %2 + TblInvoiceDeal.Invoice_RecCode), "
                                  "%2 + %1.Invoice_RecCode) AS Invoice_RecCode1, ")
                       .arg(t, r);
        // A receipt may settle several tax invoices: their numbers in one cell, so the receipt stays one row.
        if (isReceipts)
            sql += QStringLiteral("(SELECT group_concat(Num, ', ') FROM (SELECT %1 + TblInvoice.Invoice_Code AS Num "
                                  "FROM TblInvoice WHERE TblInvoice.Invoice_RecCode = TblInvoiceRec.Invoice_Code "
                                  "ORDER BY TblInvoice.Invoice_Code)) AS TaxInvoice_Code, ")
                       .arg(x);
        sql += k + QStringLiteral(" + ") + t
            + QStringLiteral(".Invoice_Code AS Invoice_Code1, TblCustomer.Customer_Name FROM (") + from + u')';
        // A left join, so that a tax invoice made without a deal invoice keeps its row. The
        // parentheses around the earlier joins let this one follow them.
        if (isTax)
            sql += QStringLiteral(
                " LEFT JOIN TblInvoiceDeal ON %1.Invoice_InvoiceDealCode = TblInvoiceDeal.Invoice_Code")
                       .arg(t);
        sql += QStringLiteral(" WHERE 1=1 ");
        // The count must match the SELECT above: eleven columns for a deal invoice, a twelfth for
        // the receipt number of a tax invoice or the tax invoice numbers of a receipt, and one
        // more for remarks.
        columns = (t == QLatin1String("TblInvoiceDeal") ? 11 : 12) + (bShowRemarks ? 1 : 0);
    } else {
        sql = QStringLiteral("SELECT Nz(TblCurrency.Currency_Name, '') AS Currency_Name, ")
            + ReportSql::SumRounded(QStringLiteral("Invoice_WithVat")) + QStringLiteral(" AS Invoice_WithVat, ")
            + ShekelColumns(t, true) + QStringLiteral(", ") + ReportSql::MonthLabel(QStringLiteral("Invoice_IssueDate"))
            + QStringLiteral(" AS Invoice_Month");
        // Customers and statuses are joined when a filter names them; otherwise the document table
        // and the currency are enough.
        if (nCustomer > 0 || IsStateFilter(strState))
            sql += QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE 1=1 ");
        else
            sql += QStringLiteral(" FROM %1 %2 WHERE 1=1 ").arg(t, ReportSql::ShekelCurrencyJoin());
        columns = 5;
    }
    // Keeps the documents whose own currency is the shekel, the opposite of the condition in
    // BuildForeignCurrencyReport, so a foreign document is not shown in both sections. Without the
    // flag, foreign documents are included at their shekel amounts.
    if (bLocalOnly)
        sql += QStringLiteral(" AND ") + DocumentAmounts::OwnCurrencySql(t + u'.') + QStringLiteral(" = ")
            + DocumentAmounts::ShekelCurrencySql();
    sql += FilterTerms(t, nCustomer, strStatuses, strState);
    sql += ReportSql::PeriodTerms(t + QStringLiteral(".Invoice_IssueDate"), dtFrom, dtTo);
    if (detailed)
        sql += QStringLiteral(" ORDER BY TblCurrency.Currency_Name, ") + t + QStringLiteral(".Invoice_Code ") + strSort;
    else
        sql += MonthlyOrder(strSort);

    // The writer asks for six totals; these three are not passed on to the caller.
    double scratch0 = 0, zeroVat = 0, propertyVat = 0;
    return m_writer.WriteReport(t, subtitle, sql, title, k.toLong(), columns, bNewFile, bShow, pfNetTotal, pfVatTotal,
        pfWithVatTotal, &scratch0, &zeroVat, &propertyVat, true);
}

bool CInvoicesReport::BuildForeignCurrencyReport(const QString& strSort, const QString& strKind, long nCustomer,
    const QString& strState, const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses,
    const QString& strFormat, bool bNewFile, bool bShow, double* pfNetTotal, double* pfVatTotal, double* pfWithVatTotal,
    bool bShowRemarks)
{
    const QString t = ReportSql::DocumentTable(strKind);
    const QString title = QStringLiteral("דו''ח ") + strKind;
    const QString k = LongToText(GetNumberingOffset(t.mid(3)));
    const QString r = LongToText(GetNumberingOffset(QStringLiteral("InvoiceRec")));
    const bool isReceipts = t == QLatin1String("TblInvoiceRec");
    // TblCurrency is joined on the document's own currency here, not on the shekel, so
    // Currency_Name is the foreign name. The shekel name therefore has to be a constant in the
    // SELECTs below.
    const QString from = DetailedFrom(t, OwnCurrencyJoin(t));

    QString sql;
    int columns = 0;
    const bool detailed = strFormat == kDetailed;
    if (detailed) {
        // Inside an SQL literal two quotes stand for one, so the four quotes give the two that
        // appear in the shekel abbreviation.
        sql = QStringLiteral("SELECT 'ש''''ח' AS Currency_Name, Invoice_WithVat, ") + ShekelColumns(t, false)
            + QStringLiteral(", TblCurrency.Currency_Name AS Currency2_Name, ") + OwnColumns(t, false)
            + QStringLiteral(", ") + OwnExtraSum(QString());
        if (bShowRemarks)
            sql += QStringLiteral("Invoice_Comment, ");
        sql += QStringLiteral("Invoice_DueDate, Invoice_IssueDate, TblStatus.Status_Name, Invoice_Desc, ");
        // A receipt has no receipt number to show, so its query is one column shorter. Other kinds
        // show their own receipt code, with no look at a deal invoice.
        if (!isReceipts)
            sql += QStringLiteral("IIf(Invoice_RecCode = 0, '', %1 + Invoice_RecCode) AS Invoice_RecCode, ").arg(r);
        sql += k + QStringLiteral(" + Invoice_Code AS Invoice_Code, TblCustomer.Customer_Name FROM ") + from
            + QStringLiteral(" WHERE 1=1 ");
        // Nine amount and currency columns, four for dates, status and description, then the
        // number and the customer make 15; the receipt number makes 16.
        columns = (isReceipts ? 15 : 16) + (bShowRemarks ? 1 : 0);
    } else {
        sql = QStringLiteral("SELECT 'ש''''ח' AS Currency_Name, ")
            + ReportSql::SumRounded(QStringLiteral("Invoice_WithVat")) + QStringLiteral(" AS Invoice_WithVat, ")
            + ShekelColumns(t, true) + QStringLiteral(", TblCurrency.Currency_Name AS Currency2_Name, ")
            + OwnColumns(t, true) + QStringLiteral(", ") + ReportSql::MonthLabel(QStringLiteral("Invoice_IssueDate"))
            + QStringLiteral(" AS Invoice_Month");
        if (nCustomer > 0 || IsStateFilter(strState))
            sql += QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE 1=1 ");
        else
            sql += QStringLiteral(" FROM %1 %2 WHERE 1=1 ").arg(t, OwnCurrencyJoin(t));
        columns = 9;
    }
    sql += QStringLiteral(" AND ") + DocumentAmounts::OwnCurrencySql(t + u'.') + QStringLiteral(" <> ")
        + DocumentAmounts::ShekelCurrencySql();
    sql += FilterTerms(t, nCustomer, strStatuses, strState);
    sql += ReportSql::PeriodTerms(QStringLiteral("Invoice_IssueDate"), dtFrom, dtTo);
    // The table name before Currency_Name is needed: the bare name is also the alias of the
    // constant shekel text, which would not separate the currencies. Sorting by Invoice_Code gives
    // the same order with or without the offset, as it is equal for all rows.
    if (detailed)
        sql += QStringLiteral(" ORDER BY TblCurrency.Currency_Name, Invoice_Code ") + strSort;
    else
        sql += MonthlyOrder(strSort);

    double scratch0 = 0, zeroVat = 0, propertyVat = 0;
    return m_writer.WriteReport(t, QString(), sql, title, k.toLong(), columns, bNewFile, bShow, pfNetTotal, pfVatTotal,
        pfWithVatTotal, &scratch0, &zeroVat, &propertyVat, true);
}
