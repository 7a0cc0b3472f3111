/*
 * Builds two SQL listings, of customers' works and of subcontractors' works, and hands them to the
 * report writer. Each builder joins its tables, collects the filter conditions once, and uses them
 * both in the listing and in a second query for the total in shekels, so the two cover the same
 * works. The requested format picks one row per work or one per currency and month. Both builders
 * end in Write, which writes the listing first and the shekel total after it.
 */
#include "reports/WorksReport.h"

#include "common/DocumentAmounts.h"
#include "common/SubcontractorWorkRate.h"
#include "common/TextHelpers.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

namespace {
// The format is chosen by its displayed text, so this word must stay equal to the one
// CWorksReportDlg puts in its format list. A text that differs gives the monthly summary.
const QString kDetailed = QStringLiteral("מפורט");

// Turns the chosen state into a condition on TblWorkStatus, which both builders join. The leading
// AND means it can only follow an existing WHERE.
QString StateTerm(const QString& state)
{
    if (state == QStringLiteral("פתוחה"))
        return QStringLiteral(" AND TblWorkStatus.Status_IsOpen = 1");
    if (state == QStringLiteral("סגורה"))
        return QStringLiteral(" AND TblWorkStatus.Status_IsOpen = 0");
    // The "all" choice and an empty state end here: no condition, so open and closed works are
    // both listed.
    return {};
}

// One group a currency, so that each currency has one total: by currency, then by month.
QString MonthlyTail(const QString& table, const QString& sort)
{
    // Grouping by year as well as month keeps January 2023 apart from January 2024. The sort
    // direction goes to year and month but not to currency: descending gives 2/2024, 1/2024,
    // 12/2023 inside each currency, while the currencies stay in ascending order.
    return QStringLiteral(" GROUP BY TblCurrency.Currency_Name, month(%1.Work_IssueDate), year(%1.Work_IssueDate) "
                          "ORDER BY TblCurrency.Currency_Name, year(%1.Work_IssueDate) %2, month(%1.Work_IssueDate) %2")
        .arg(table, sort);
}

// The works' amounts in shekels, each at its own rate and rounded to the agora as its row shows it.
QString ShekelTotal(const QString& shekelAmount, const QString& fromAndTerms)
{
    // More SQL is appended after fromAndTerms, so it must hold just the joins and conditions,
    // without the listing's GROUP BY or ORDER BY.
    return QStringLiteral("SELECT ") + ReportSql::SumRounded(shekelAmount) + QStringLiteral(" AS TotalCost")
        + fromAndTerms + ReportSql::SeveralCurrencies(QStringLiteral("TblCurrency.Currency_Name"));
}
}

// Amounts of different currencies are never added into one figure: each currency group has its total, and
// a listing of several currencies closes with their sum in shekels.
bool CWorksReport::Write(const QString& linkTable, const QString& title, const QString& sql, int columns,
    const QString& subtitle, const QString& shekelTotalSql)
{
    // WriteReport fills these through pointers; nothing here reads them afterwards.
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    // When the listing fails, the shekel total is not written either. The result tells about the
    // listing alone.
    if (!m_writer.WriteReport(
            linkTable, subtitle, sql, title, 0, columns, true, true, &d3, &d2, &d1, &d0, &d4, &d5, true))
        return false;
    m_writer.WriteShekelTotal(shekelTotalSql);
    return true;
}

// The status list and the sort direction are pasted into the SQL as they come, so strStatuses must
// be codes separated by commas and strSort a direction that SQL accepts, or empty.
bool CWorksReport::BuildWorksReport(const QString& strSort, long nCustomer, const QDateTime& dtFrom,
    const QDateTime& dtTo, const QString& strFormat, const QString& strStatuses, const QString& strState)
{
    // A work stored without a currency (code 0) is in shekels and stands with them.
    const QString from = QStringLiteral(
        " FROM ((TblWork INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = TblCustomer.Customer_Code) INNER JOIN "
        "TblWorkStatus ON TblWork.Work_StatusCode = TblWorkStatus.Status_Code) INNER JOIN TblCurrency ON %1 = "
        "TblCurrency.Currency_Code WHERE TblWork.Work_IsOffer=0")
                             .arg(DocumentAmounts::CurrencySql(QStringLiteral("TblWork.Work_CurrencyCode")));
    const bool detailed = strFormat == kDetailed;
    // Kept apart from the listing's SQL because the shekel total needs the same conditions without
    // the listing's columns and ordering.
    QString terms;
    // Zero or a negative code means all customers.
    if (nCustomer > 0)
        terms += QStringLiteral(" AND TblCustomer.Customer_Code = ") + LongToText(nCustomer);
    // An empty list must add nothing, since "in ()" is not valid SQL.
    if (!strStatuses.isEmpty())
        terms += QStringLiteral(" AND TblWork.Work_StatusCode in (") + strStatuses + u')';
    terms += StateTerm(strState) + ReportSql::PeriodTerms(QStringLiteral("Work_IssueDate"), dtFrom, dtTo);
    QString sql = detailed
        ? QStringLiteral("SELECT TblCurrency.Currency_Name, TblWork.Work_FinalCost, TblWorkStatus.Status_Name, "
                         "TblWork.Work_DueDate, TblWork.Work_IssueDate, TblWork.Work_Desc, TblCustomer.Customer_Name, "
                         "TblWork.Work_Num")
            + from
        : QStringLiteral("SELECT TblCurrency.Currency_Name, ")
            + ReportSql::SumRounded(QStringLiteral("TblWork.Work_FinalCost")) + QStringLiteral(" AS Work_FinalCost, ")
            + ReportSql::MonthLabel(QStringLiteral("TblWork.Work_IssueDate")) + QStringLiteral(" AS Invoice_Month")
            + from + u' ';
    sql += terms;
    sql += detailed ? QStringLiteral(" ORDER BY TblCurrency.Currency_Name, Work_Num ") + strSort
                    : MonthlyTail(QStringLiteral("TblWork"), strSort);
    // The column count must match the SELECT above: 8 fields for the detailed listing, 3 for the
    // monthly one (currency, sum, month). A field added there needs the number changed here.
    return Write(QStringLiteral("Work"), QStringLiteral("דו''ח עבודות"), sql, detailed ? 8 : 3,
        ReportSql::PeriodText(dtFrom, dtTo) + ReportSql::SortText(strSort),
        ShekelTotal(ReportSql::AtOwnRate(QStringLiteral("TblWork.Work_FinalCost"),
                        QStringLiteral("TblWork.Work_CurrencyCode"), QStringLiteral("TblWork.Work_CurrencyValue")),
            from + terms));
}

// The LEFT JOIN keeps a subcontractor work that has no expense yet; the inner joins drop one whose
// customer's work, status or subcontractor is not found. WHERE 1=1 is there so that each filter
// can start with AND, whichever of them are used.
bool CWorksReport::BuildSubcontractorWorksReport(const QString& strSort, long nCustomer, long nSubcontractor,
    const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strFormat, const QString& strStatuses,
    const QString& strState, int bShowCustomer)
{
    // A subcontractor work is listed under its own currency, whatever the customer's work is paid in (a
    // work without one is in shekels).
    const QString from = QStringLiteral(
        " FROM ((((TblWorkCont LEFT JOIN TblExpense ON TblWorkCont.Work_ExpenseCode = TblExpense.Expense_Code) INNER "
        "JOIN (TblCustomer INNER JOIN TblWork ON TblCustomer.Customer_Code = TblWork.Work_CustomerCode) ON "
        "TblWorkCont.Work_WorkCode = TblWork.Work_Code) INNER JOIN TblCurrency ON TblCurrency.Currency_Code = %1) "
        "INNER JOIN TblWorkStatus ON TblWorkCont.Work_StatusCode = TblWorkStatus.Status_Code) INNER JOIN TblVendor ON "
        "TblWorkCont.Work_ContractorCode = TblVendor.Vendor_Code WHERE 1=1")
                             .arg(DocumentAmounts::CurrencySql(QStringLiteral("TblWorkCont.Work_CurrencyCode")));
    const bool detailed = strFormat == kDetailed;
    QString sql;
    // A work without an expense has a null Expense_Code from the LEFT JOIN, so IIf shows לא. The
    // customer's name is added only in this format; the monthly summary ignores bShowCustomer.
    if (detailed)
        sql = QStringLiteral(
                  "SELECT TblCurrency.Currency_Name, TblExpense.Expense_InvoiceNo, "
                  "IIf(TblExpense.Expense_Code,'כן','לא') AS IsExpense, TblWorkCont.Work_FinalCost, "
                  "TblWorkStatus.Status_Name, TblWorkCont.Work_PayDate, TblWorkCont.Work_DueDate, "
                  "TblWorkCont.Work_IssueDate, TblWorkCont.Work_Desc, TblWork.Work_Num, TblVendor.Vendor_Name")
            + (bShowCustomer ? QStringLiteral(", TblCustomer.Customer_Name") : QString()) + from;
    else
        sql = QStringLiteral("SELECT TblCurrency.Currency_Name, ")
            + ReportSql::SumRounded(QStringLiteral("TblWorkCont.Work_FinalCost"))
            + QStringLiteral(" AS Work_FinalCost, ")
            + ReportSql::MonthLabel(QStringLiteral("TblWorkCont.Work_IssueDate")) + QStringLiteral(" AS Invoice_Month")
            + from + u' ';
    QString terms;
    // The customer is reached through the customer's work that the subcontractor work belongs to.
    if (nCustomer > 0)
        terms += QStringLiteral(" AND TblCustomer.Customer_Code = ") + LongToText(nCustomer);
    if (nSubcontractor > 0)
        terms += QStringLiteral(" AND TblVendor.Vendor_Code = ") + LongToText(nSubcontractor);
    if (!strStatuses.isEmpty())
        terms += QStringLiteral(" AND TblWorkCont.Work_StatusCode in (") + strStatuses + u')';
    // The state is that of the subcontractor work's own status, because TblWorkStatus is joined on
    // TblWorkCont here. The date needs its table name, as TblWork has a Work_IssueDate too.
    terms += StateTerm(strState) + ReportSql::PeriodTerms(QStringLiteral("TblWorkCont.Work_IssueDate"), dtFrom, dtTo);
    sql += terms;
    sql += detailed ? QStringLiteral(" ORDER BY TblCurrency.Currency_Name, TblWork.Work_Num ") + strSort
                    : MonthlyTail(QStringLiteral("TblWorkCont"), strSort);
    // 11 columns in the detailed listing, 12 with the customer's name, and 3 in the monthly one;
    // these follow the SELECT lists above.
    return Write(QStringLiteral("WorkCont"), QStringLiteral("דו''ח עבודות של קבלני משנה"), sql,
        detailed ? (bShowCustomer ? 12 : 11) : 3, ReportSql::PeriodText(dtFrom, dtTo) + ReportSql::SortText(strSort),
        ShekelTotal(SubcontractorWorkRate::ShekelCostSql(), from + terms));
}
