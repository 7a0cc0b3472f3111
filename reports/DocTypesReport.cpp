/*
 * Assembles one SQL text with a SELECT for each document type and hands it to the report writer,
 * with the period as subtitle. Work orders and three invoice tables are summed and counted over
 * the period, while the entries of kZeroTypes become constant rows. The parts are joined by UNION,
 * so they must agree in the number and order of their columns: total, count, description, type
 * code.
 */
#include "reports/DocTypesReport.h"

#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

#include <QStringList>

namespace {
// The types the system never issues, in code order.
const std::pair<int, const char*> kZeroTypes[] = {
    { 200, "תעודת משלוח" },
    { 210, "תעודת החזרה" },
    { 310, "חשבונית ריכוז" },
    { 330, "חשבונית מס זיכוי" },
    { 340, "חשבונית שריון" },
    { 405, "קבלה על תרומות" },
    { 410, "יציאה מקופה" },
    { 420, "הפקדת בנק" },
    { 500, "הזמנת רכש" },
    { 600, "תעודת משלוח רכש" },
    { 610, "החזרת רכש" },
    { 700, "חשבונית מס רכש" },
    { 710, "זיכוי רכש" },
    { 800, "יתרת פתיחה" },
    { 810, "כניסה כללית למלאי" },
    { 820, "יציאה כללית מהמלאי" },
    { 840, "העברה בין מחסנים" },
    { 900, "דוח ייצור" },
};
}

bool CDocTypesReport::BuildDocTypesReport(const QDateTime& dtFrom, const QDateTime& dtTo)
{
    // Every document of the period counts, also one issued on the last day after midnight.
    const QString invoicePeriod = ReportSql::PeriodTerms(QStringLiteral("Invoice_IssueDate"), dtFrom, dtTo);
    // The aggregates have no GROUP BY, so a table without documents in the period still gives one
    // row, with count 0, and its type stays in the report. WHERE 1=1 lets the period terms that
    // follow begin with AND.
    const QString documents = QStringLiteral("SELECT ") + ReportSql::SumRounded(DocumentAmounts::ShekelNetSql())
        + QStringLiteral(" AS TotalCost, count(Invoice_Code) AS TotalCount, %1 FROM %2 WHERE 1=1 ");
    const bool receipts = DocumentKinds::ReceiptIsSeparate();

    QStringList selects;
    // The amounts are shekels (the documents' shekel columns): a work in a second currency counts at its own rate.
    selects << QStringLiteral("SELECT ")
            + ReportSql::SumRounded(ReportSql::AtOwnRate(QStringLiteral("Work_FinalCost"),
                QStringLiteral("Work_CurrencyCode"), QStringLiteral("Work_CurrencyValue")))
            + QStringLiteral(" AS TotalCost, count(Work_Code) AS TotalCount, 'הזמנה' AS DocDesc, 100 AS DocType FROM "
                             "TblWork WHERE TblWork.Work_IsOffer = False ")
            + ReportSql::PeriodTerms(QStringLiteral("TblWork.Work_IssueDate"), dtFrom, dtTo);
    selects << documents.arg(QStringLiteral("'חשבונית/חשבונית עסקה' AS DocDesc, 300 AS DocType"),
                   QStringLiteral("TblInvoiceDeal"))
            + invoicePeriod;
    selects << documents.arg(QStringLiteral("'חשבונית-מס' AS DocDesc, 305 AS DocType"), QStringLiteral("TblInvoice"))
            + invoicePeriod;
    // TblInvoiceRec is listed under one code: 400 when receipts are separate, otherwise 320.
    // Neither code is in kZeroTypes, so the other one has no row at all.
    selects << documents.arg(receipts ? QStringLiteral(" 'קבלה' AS DocDesc, 400 AS DocType ")
                                      : QStringLiteral(" 'חשבונית מס / קבלה' AS DocDesc, 320 AS DocType "),
                   QStringLiteral("TblInvoiceRec"))
            + invoicePeriod;
    // TblSetup merely supplies a row to select from. If it held three rows, the same constants
    // would come three times and UNION would keep one; UNION ALL would repeat the type.
    for (const auto& [code, desc] : kZeroTypes)
        selects << QStringLiteral(
            "SELECT 0 AS TotalCost, 0 AS TotalCount, '%1' AS DocDesc, %2 AS DocType FROM TblSetup")
                       .arg(QString::fromUtf8(desc))
                       .arg(code);
    // The ORDER BY applies to the whole union, which puts the constant rows among the counted
    // ones: 100, 200, 210, 300, 305.
    const QString sql = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY DocType ");

    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    return m_writer.WriteReport(QString(), ReportSql::PeriodText(dtFrom, dtTo), sql,
        QStringLiteral("דו''ח סיכום לפי סוגי מסמכים - עבור ביקורת ממוחשבת במס הכנסה"), 0, 4, true, true, &d3, &d2, &d1,
        &d0, &d4, &d5, true);
}
