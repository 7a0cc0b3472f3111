/*
 * Builds the VAT and income tax report: the listings of invoices, foreign-currency invoices and
 * expenses, followed by a table that works out the tax from their totals. The listings hand back
 * their figures through output pointers, so they have to run before the calculation, and the table
 * is appended to the same report file after them. Turnover without VAT and the advance percentage
 * come from queries of their own.
 */
#include "reports/VatReport.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/ExpenseTypeCodes.h"
#include "common/Money.h"
#include "common/TextHelpers.h"
#include "common/UnicodeTextFile.h"
#include "platform/afx/Clock.h"
#include "reports/ExpensesReport.h"
#include "reports/InvoicesReport.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kRight = QStringLiteral("right");

QString Value(const Money& value)
{
    return CReportWriter::ReportCell(
        QStringLiteral("<span dir=rtl>") + value.Text() + QStringLiteral(" ש''ח</span>"), kRight, 1, false);
}

QString Label(const QString& text)
{
    return CReportWriter::ReportCell(
        QStringLiteral("<span dir=rtl>") + text + QStringLiteral("</span>"), kRight, 1, false);
}

QString Empty()
{
    // Spans the value and label cells of the income tax half, so that rows with a VAT figure alone
    // stay aligned with the four-column table.
    return CReportWriter::ReportCell(QString(), kRight, 2, false);
}
}

void CVatReport::GetDefaultVatPeriod(QDateTime* pFrom, QDateTime* pTo)
{
    const QDateTime now = Clock::Now();
    // The seconds make 60 days. On 15 May 2024 this gives 16 March, so the period starts on 1
    // March; taking the day of the month off today gives 30 April as its end.
    const QDate back = now.addSecs(-5184000).date();
    *pFrom = QDateTime(QDate(back.year(), back.month(), 1), QTime(0, 0));
    *pTo = QDateTime(now.date().addDays(-now.date().day()), QTime(0, 0));
}

// A percentage, not a fraction. Gives 0 when the database, the query or the row is not there, and
// the advance payment is then worked out as 0.
double CVatReport::GetIrsPercent()
{
    DbOperation op;
    if (!op.Open())
        return 0;
    CADORecordset rs;
    if (!op.Query(rs, QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'IRSPercent'")))
        return 0;
    double value = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Value_SngValue"), value);
    return value;
}

double CVatReport::GetZeroVatTurnover(
    const QString& strKind, const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses)
{
    // A document without VAT is exempt or zero-rated whatever its currency; one that charged VAT is not.
    const QString t = ReportSql::DocumentTable(strKind);
    // Each document is rounded before the sum, as in the listings, so that this figure can be
    // subtracted from their totals without a stray agora. The VAT condition is always present,
    // which lets the optional ones follow it.
    QString sql = QStringLiteral("SELECT ") + ReportSql::SumRounded(DocumentAmounts::ShekelNetSql())
        + QStringLiteral(" AS Invoice_FinalCost_Curr1 FROM ") + t + QStringLiteral(" WHERE ")
        + DocumentAmounts::ShekelVatSql() + QStringLiteral(" = 0 ");
    // The statuses go into the statement as they are, so they must be a comma-separated list of
    // codes. An empty list means no filter, as "in ()" would select nothing.
    if (!strStatuses.isEmpty())
        sql += QStringLiteral(" AND Invoice_StatusCode in (") + strStatuses + u')';
    sql += ReportSql::PeriodTerms(QStringLiteral("Invoice_IssueDate"), dtFrom, dtTo);
    DbOperation op;
    if (!op.Open())
        return 0;
    CADORecordset rs;
    if (!op.Query(rs, sql))
        return 0;
    double value = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Invoice_FinalCost_Curr1"), value);
    return value;
}

bool CVatReport::BuildVatIncomeTaxReport(const QString& strSort, const QString& strKind, const QDateTime& dtFrom,
    const QDateTime& dtTo, const QString& strStatuses, const QString& strFormat, bool bShowRemarks)
{
    // All start at 0, so a listing that has no rows and writes no output counts as nothing. The
    // scratch values take outputs that the calculation does not use.
    double local = 0, salesVat = 0, foreign = 0, foreignVat = 0, inputVat = 0, assetVat = 0, scratch1 = 0, scratch3 = 0,
           scratch4 = 0, scratch5 = 0;
    CInvoicesReport invoices(m_writer);
    invoices.BuildInvoicesReport(strSort, strKind, 0, QString(), dtFrom, dtTo, strStatuses, strFormat, true, false,
        &local, &salesVat, &scratch1, true, bShowRemarks);
    const double zeroVat = GetZeroVatTurnover(strKind, dtFrom, dtTo, strStatuses);
    invoices.BuildForeignCurrencyReport(strSort, strKind, 0, QString(), dtFrom, dtTo, strStatuses, strFormat, false,
        false, &foreign, &foreignVat, &scratch3, bShowRemarks);
    CExpensesReport(m_writer).BuildExpensesReport(strSort, ExpenseTypeCodes::kAll, dtFrom, dtTo, strFormat, 0, false,
        false, &scratch4, &scratch5, &scratch1, &inputVat, &assetVat);
    const double percent = GetIrsPercent();
    // Every figure is in shekels: the sections' totals are sums of the shekel figures they show.
    const Money localTurnover = Money::Shekels(local), foreignTurnover = Money::Shekels(foreign);
    const Money exempt = Money::Shekels(zeroVat), input = Money::Shekels(inputVat), assets = Money::Shekels(assetVat);
    // Taxable or exempt by whether a document charged VAT, not by its currency: a foreign-currency
    // document with VAT is taxable and its VAT is VAT on sales.
    const Money turnover = foreignTurnover + localTurnover;
    // For example, 1000 local and 500 foreign make a turnover of 1500; with 300 of it free of VAT,
    // 1200 is taxable.
    const Money taxable = turnover - exempt;
    const Money vatOnSales = Money::Shekels(salesVat) + Money::Shekels(foreignVat);

    CUnicodeTextFile file;
    // Keeps the listings already in the file, and creates the file when an empty listing has left
    // none.
    if (!file.Open(CReportWriter::ReportPath(),
            CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeNoTruncate | CUnicodeTextFile::modeWrite
                | CUnicodeTextFile::modeUnicode))
        return false;
    file.SeekToEnd();
    QString html = QStringLiteral("<br><br><center>") + kCrLf
        + QStringLiteral("<font size='+1'>חישוב מע''מ ומס הכנסה</font><br><br>") + kCrLf
        + QStringLiteral("<table border='1' width='95%'><tr bgcolor='#ffff00'>")
        + CReportWriter::ReportCell(QStringLiteral("מס הכנסה"), kRight, 2, false)
        + CReportWriter::ReportCell(QStringLiteral("מע''מ"), kRight, 2, false) + QStringLiteral("</tr>");
    html += QStringLiteral("<tr>") + Value(turnover) + Label(QStringLiteral("המחזור העסקי:")) + Value(exempt)
        + Label(QStringLiteral("עסקאות פטורות או בשיעור אפס:"));
    html += QStringLiteral("</tr><tr>") + Value(turnover.Percent(percent))
        + Label(QStringLiteral("מקדמה עפ''י אחוז (") + FloatToText(percent, 2) + QStringLiteral("%) מהמחזור העסקי:"))
        + Value(taxable) + Label(QStringLiteral("עסקאות חייבות ללא מע''מ:"));
    html += QStringLiteral("</tr><tr>") + Empty() + Value(vatOnSales) + Label(QStringLiteral("המס על העסקאות:"));
    html += QStringLiteral("</tr><tr>") + Empty() + Value(assets)
        + Label(QStringLiteral("מס תשומות על ציוד ונכסים קבועים:"));
    html += QStringLiteral("</tr><tr>") + Empty() + Value(input - assets)
        + Label(QStringLiteral("המס על תשומות אחרות:"));
    // Input VAT includes the part on assets, so it is subtracted once, whole: 204 on sales less 80
    // of input leaves 124, whether or not 30 of the 80 is for assets. The result is negative when
    // input VAT is the larger.
    html += QStringLiteral("</tr><tr>") + Empty() + Value(vatOnSales - input) + Label(QStringLiteral("הסכום לתשלום:"));
    html += QStringLiteral("</tr></table>");
    const bool written = file.WriteString(html);
    file.Close();
    return written;
}
