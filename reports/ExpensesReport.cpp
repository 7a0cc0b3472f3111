#include "reports/ExpensesReport.h"

#include "common/DbOperation.h"
#include "common/ExpenseTypeCodes.h"
#include "common/TextHelpers.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

namespace {
// Every expense is read with its type, if it has one: an expense made from subcontractor works, or of a type
// that no longer exists, still counts, its VAT recognised in full.
const QString kFrom = QStringLiteral(
    " FROM TblExpense LEFT JOIN TblExpenseType ON TblExpenseType.ExpenseType_Code = TblExpense.Expense_TypeCode");
const QString kVatConfirmed
    = QStringLiteral("Nz(TblExpenseType.ExpenseType_VATPercent, 100) * TblExpense.Expense_Vat / 100");
// The amount before VAT is what the total shown leaves after the VAT shown, so that a row's net and VAT add
// up to its total.
const QString kNoVat = ReportSql::Rounded(QStringLiteral("TblExpense.Expense_WithVat")) + QStringLiteral(" - ")
    + ReportSql::Rounded(QStringLiteral("TblExpense.Expense_Vat"));

// The amounts of a group of expenses, each the sum of its rows as the detailed report shows them, so that a
// month's or a type's figure is the same as the sum of its expenses' figures.
const QString kSumVatConfirmed = ReportSql::SumRounded(kVatConfirmed) + QStringLiteral(" AS Expense_VatConfirmed");
const QString kSumWithVat
    = ReportSql::SumRounded(QStringLiteral("TblExpense.Expense_WithVat")) + QStringLiteral(" AS Expense_WithVat");
const QString kSumVatAndNet = ReportSql::SumRounded(QStringLiteral("TblExpense.Expense_Vat"))
    + QStringLiteral(" AS Expense_Vat, ") + ReportSql::SumRounded(kNoVat) + QStringLiteral(" AS Expense_NoVat");

QString FilterTerms(long expenseType, bool includeUnpaid, long vendor, const QDateTime& from, const QDateTime& to)
{
    QString terms;
    if (expenseType != ExpenseTypeCodes::kAll)
        terms += QStringLiteral(" AND TblExpense.Expense_TypeCode = ") + LongToText(expenseType);
    if (!includeUnpaid)
        terms += QStringLiteral(" AND TblExpense.Expense_NotPaid = 0");
    if (vendor > 0)
        terms += QStringLiteral(" AND TblExpense.Expense_VendorCode = ") + LongToText(vendor);
    return terms + ReportSql::PeriodTerms(QStringLiteral("TblExpense.Expense_Date"), from, to);
}

// The recognised VAT of the fixed-asset expenses that the filter terms choose, each rounded as its row shows
// it; 0 after a failure, which the operation has shown.
double PropertyVatConfirmed(const QString& terms)
{
    DbOperation op;
    CADORecordset rs;
    double value = 0;
    if (op.Open()
        && op.Query(rs,
            QStringLiteral("SELECT ") + kSumVatConfirmed + kFrom
                + QStringLiteral(" WHERE Nz(TblExpenseType.ExpenseType_IsProperty, 0) <> 0") + terms)
        && !rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Expense_VatConfirmed"), value);
    return value;
}
}

bool CExpensesReport::BuildExpensesReport(const QString& strSort, long nExpenseType, const QDateTime& dtFrom,
    const QDateTime& dtTo, const QString& strFormat, long nVendor, bool bIncludeUnpaid, bool bNewFile, double* pfNoVat,
    double* pfVat, double* pfWithVat, double* pfVatConfirmed, double* pfPropertyVatConfirmed)
{
    const QString subtitle = ReportSql::PeriodText(dtFrom, dtTo) + ReportSql::SortText(strSort);
    const bool detailed = strFormat == QStringLiteral("מפורט");
    QString sql;
    if (detailed)
        sql = QStringLiteral("SELECT ") + kVatConfirmed
            + QStringLiteral(" AS Expense_VatConfirmed, TblExpense.Expense_WithVat, TblExpense.Expense_Vat, ") + kNoVat
            + QStringLiteral(" AS Expense_NoVat, "
                             "Nz(TblExpenseType.ExpenseType_IsProperty, 0) AS ExpenseType_IsProperty, "
                             "TblExpense.Expense_NotPaid, Nz(TblExpenseType.ExpenseType_Desc, '') AS ExpenseType_Desc, "
                             "TblExpense.Expense_InvoiceNo, TblVendor.Vendor_Name, TblExpense.Expense_Desc, "
                             "TblExpense.Expense_Date")
            + kFrom
            + QStringLiteral(
                " LEFT JOIN TblVendor ON TblExpense.Expense_VendorCode = TblVendor.Vendor_Code WHERE 1=1 ");
    else
        sql = QStringLiteral("SELECT ") + kSumVatConfirmed + QStringLiteral(", ") + kSumWithVat + QStringLiteral(", ")
            + kSumVatAndNet + QStringLiteral(", ") + ReportSql::MonthLabel(QStringLiteral("TblExpense.Expense_Date"))
            + QStringLiteral(" AS Expense_Month") + kFrom + QStringLiteral(" WHERE 1=1 ");
    const QString terms = FilterTerms(nExpenseType, bIncludeUnpaid, nVendor, dtFrom, dtTo);
    sql += terms;
    if (detailed)
        sql += QStringLiteral(" ORDER BY TblExpense.Expense_Date ") + strSort;
    else
        sql += QStringLiteral(" GROUP BY month(TblExpense.Expense_Date), year(TblExpense.Expense_Date) ORDER BY "
                              "year(TblExpense.Expense_Date) %1, month(TblExpense.Expense_Date) %1")
                   .arg(strSort);

    // The fixed-asset VAT is summed apart, the same whichever form the rows take: a month's row holds
    // assets and other expenses together.
    double zeroVat = 0, rowsPropertyVat = 0;
    if (!m_writer.WriteReport(QStringLiteral("Expense"), subtitle, sql, QStringLiteral("דו''ח הוצאות"), 0,
            detailed ? 11 : 5, bNewFile, true, pfNoVat, pfVat, pfWithVat, pfVatConfirmed, &zeroVat, &rowsPropertyVat,
            true))
        return false;
    if (pfPropertyVatConfirmed)
        *pfPropertyVatConfirmed += PropertyVatConfirmed(terms);
    return true;
}

bool CExpensesReport::BuildExpenseTypeSummary(
    long nExpenseType, const QDateTime& dtFrom, const QDateTime& dtTo, long nVendor, bool bIncludeUnpaid)
{
    const QString sql = QStringLiteral("SELECT ") + kSumWithVat + QStringLiteral(", ") + kSumVatConfirmed
        + QStringLiteral(", ") + kSumVatAndNet
        + QStringLiteral(", TblExpenseType.ExpenseType_VATPercent, Nz(TblExpenseType.ExpenseType_Desc, '') AS "
                         "ExpenseType_Desc")
        + kFrom + QStringLiteral(" WHERE 1=1 ") + FilterTerms(nExpenseType, bIncludeUnpaid, nVendor, dtFrom, dtTo)
        + QStringLiteral(" GROUP BY TblExpenseType.ExpenseType_Desc, TblExpenseType.ExpenseType_VATPercent ORDER BY "
                         "TblExpenseType.ExpenseType_Desc");
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    return m_writer.WriteReport(QStringLiteral("Expense"), ReportSql::PeriodText(dtFrom, dtTo), sql,
        QStringLiteral("דו''ח סיכום לפי סוג הוצאה"), 0, 6, true, true, &d3, &d2, &d1, &d0, &d4, &d5, true);
}
