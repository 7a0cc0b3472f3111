/*
 * Builds the Hebrew order for one subcontractor work and writes its pages. Two queries on the same
 * work code come first: one for the unit sums, one for the work with its vendor and currency. The
 * body then grows in reading order, from letterhead to addressee, title and subject;
 * CQuantityTable adds the quantities, and the remark, dates and signature are collected in
 * page.closing. The page object outlives the database block, so writing starts only after the data
 * has been read.
 */
#include "documents/SubcontractorWorkOrderDocument.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "documents/DocumentLetterhead.h"
#include "documents/DocumentPage.h"
#include "documents/PageText.h"
#include "documents/QuantityTable.h"
#include "platform/afx/WinApp.h"

namespace {
// The sums query, the work's columns and the quantity table all use this list. A unit must be
// added here, not in one of them alone, or the table would look for columns that were not
// selected.
constexpr std::array<DocumentUnit::Id, 5> kUnits
    = { DocumentUnit::Hours, DocumentUnit::Words, DocumentUnit::Pages, DocumentUnit::Sheets, DocumentUnit::Chars };

QString workColumns()
{
    // Each column is preceded by a comma because the list is appended to fixed columns. Five
    // units, each with a count and a rate, for both values of editing, give 20 columns.
    QString columns;
    for (const bool editing : { false, true })
        for (const DocumentUnit::Id id : kUnits)
            columns += QStringLiteral(", ") + DocumentUnit::Of(id).CountColumn(editing) + QStringLiteral(", ")
                + DocumentUnit::Of(id).RateColumn(editing);
    return columns;
}

QDateTime dateField(CADORecordset& rs, const char* column)
{
    QDateTime value;
    rs.ReadDateField(QLatin1String(column), value);
    return value;
}
}

bool CSubcontractorWorkOrderDocument::BuildHebrewDocument(long code, QString& email)
{
    CWaitCursor wait;
    // Declared outside the block below because the page is still needed after the recordsets and
    // the database operation have been destroyed.
    CDocumentPage page(CDocumentPage::OrderFrame(false));
    {
        DbOperation db;
        CADORecordset sums;
        if (!db.Open()
            || !db.Query(sums,
                QStringLiteral("SELECT ") + DocumentUnit::SumColumns(kUnits, false)
                    + QStringLiteral(" FROM TblWorkCont WHERE TblWorkCont.Work_Code = ") + LongToText(code)))
            return false;
        CADORecordset rs;
        if (!db.Query(rs,
                QStringLiteral(
                    "SELECT Vendor_Email, Vendor_Name, Vendor_Address, Work_Num, Work_Desc, Work_IssueDate, "
                    "Work_FinalCost, Work_Comment, Work_MinPayment, Currency_Name, Work_DueDate, Work_PayDate")
                    + workColumns()
                    + QStringLiteral(" FROM (TblWorkCont INNER JOIN TblVendor ON TblWorkCont.Work_ContractorCode = "
                                     "TblVendor.Vendor_Code) INNER JOIN TblCurrency ON ")
                    + DocumentAmounts::CurrencySql(QStringLiteral("TblWorkCont.Work_CurrencyCode"))
                    + QStringLiteral(" = TblCurrency.Currency_Code WHERE TblWorkCont.Work_Code = ") + LongToText(code)))
            return false;
        // Both joins are inner, so a work whose vendor or currency row does not exist also gives
        // no row here.
        if (rs.IsEOF())
            return CDocumentPage::DocumentMissing();
        // Set before the letterhead is loaded, so the caller can hold an address although the
        // build then returns false; only the return value tells success.
        email = TrimAroundValue(FieldText(rs, QStringLiteral("Vendor_Email")));
        const QString currency = PageText(FieldText(rs, QStringLiteral("Currency_Name")));

        // A subcontractor has no template of its own: the business letterhead.
        QString letterhead;
        if (!CDocumentLetterhead::Load(QString(), letterhead))
            return false;
        // This div stays open across the whole order and is closed together with the body at the
        // end of page.closing.
        page.body += letterhead + QStringLiteral("<div style='width: 650px;'>");
        page.ReplaceDate(dateField(rs, "Work_IssueDate"));
        // The printed number is Work_Num, which is a different column from the Work_Code used to
        // find the row.
        long orderNumber = 0;
        rs.ReadLongField(QStringLiteral("Work_Num"), orderNumber);
        page.body += QStringLiteral("<br>לכבוד<br>") + PageText(FieldText(rs, QStringLiteral("Vendor_Name")))
            + QStringLiteral("<br>") + PageText(FieldText(rs, QStringLiteral("Vendor_Address")))
            + QStringLiteral("<br><br><center><span class='title'>הזמנת עבודה מספר ") + LongToText(orderNumber)
            + QStringLiteral("</span></center><br><br>");
        const QString subject = FieldText(rs, QStringLiteral("Work_Desc"));
        // An empty subject drops the label too, as do an empty remark and unset dates further
        // down.
        if (!subject.isEmpty())
            page.body += QStringLiteral("נושא: ") + PageText(subject);

        CQuantityTable prices(false, currency, QString());
        // The sums go in before PutInto lays out the work, with the same units as in the query.
        prices.ReadSums(sums, kUnits, false);
        prices.PutInto(page, rs, kUnits, QString());
        const QString comment = FieldText(rs, QStringLiteral("Work_Comment"));
        if (!comment.isEmpty())
            page.closing += QStringLiteral("<br><br>הערה: ") + PageText(comment);
        const QDateTime due = dateField(rs, "Work_DueDate");
        if (HasDate(due))
            page.closing += QStringLiteral("<br>תאריך יעד: ") + PageDate(due, false);
        const QDateTime payBy = dateField(rs, "Work_PayDate");
        if (HasDate(payBy))
            page.closing += QStringLiteral("<br>תאריך לתשלום: ") + PageDate(payBy, false);
        // Must be the last text added to page.closing, since it ends the div and the document.
        page.closing += QStringLiteral("<br><br><br>חתימה: __________________</div></body></html>");
    }
    return page.WriteOrderPages();
}
