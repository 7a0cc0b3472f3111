/*
 * Builds the printed page of one TblWork row, from the letterhead down to the signature line.
 * Build reads the row twice, once as sums that decide which columns the price table has and once
 * with the customer joined for the texts and values. The pieces are appended to one CDocumentPage
 * in reading order: letterhead, addressee and title, prices, ending. The mark-up is split over
 * these pieces, so an element opened in one is closed in a later one. Nothing is written until
 * every read has succeeded.
 */
#include "documents/OrderPage.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "documents/DocumentLetterhead.h"
#include "documents/DocumentPage.h"
#include "documents/DocumentUnits.h"
#include "documents/PageText.h"
#include "documents/QuantityTable.h"
#include "platform/afx/WinApp.h"

namespace {
// The query, the sums and the price table all take this one list, so a unit the table asks for has
// its columns in both record sets. Its order is the order of the table's columns and of the rate
// lines.
constexpr std::array<DocumentUnit::Id, 7> kUnits = { DocumentUnit::Misc, DocumentUnit::Days, DocumentUnit::Hours,
    DocumentUnit::Words, DocumentUnit::Pages, DocumentUnit::Sheets, DocumentUnit::Chars };

// The inner join drops an order whose customer row is gone, so the caller sees an empty record set
// for that case too.
QString orderQuery(long workCode)
{
    // Each unit gives a count and a rate for both work types, 7 × 2 × 2 = 28 columns. Every name
    // brings its own leading comma because the text is appended straight after Work_ExtraSum_Desc.
    QString countsAndRates;
    for (const bool editing : { false, true })
        for (const DocumentUnit::Id id : kUnits)
            countsAndRates += QStringLiteral(", ") + DocumentUnit::Of(id).CountColumn(editing) + QStringLiteral(", ")
                + DocumentUnit::Of(id).RateColumn(editing);
    return QStringLiteral("SELECT Customer_Code, Customer_Template, Customer_Name, Customer_Address, "
                          "Customer_Address2, Work_Num, Work_Desc, Work_DueDate, Work_IssueDate, Work_FinalCost, "
                          "Work_Comment, Work_IncludesVAT, Work_MiscTitle, Work_MinPayment, Work_ExtraSum_Cost, "
                          "Work_ExtraSum_Desc")
        + countsAndRates
        + QStringLiteral(" FROM TblWork INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = "
                         "TblCustomer.Customer_Code WHERE TblWork.Work_Code = ")
        + LongToText(workCode);
}

// The customer, its address with the last line underlined, the title with the order's number, the subject.
QString addresseeAndTitle(CADORecordset& rs, const QString& title, bool english)
{
    QString text = (english ? QStringLiteral("<br>To<br>") : QStringLiteral("<br>לכבוד<br>"))
        + PageText(FieldText(rs, QStringLiteral("Customer_Name"))) + QStringLiteral("<br>");
    const QString address2 = FieldText(rs, QStringLiteral("Customer_Address2"));
    // Only the last address line is underlined: the second when there is one, else the first. The
    // tag stays open here and is closed by the title text below.
    text += address2.isEmpty()
        ? QStringLiteral("<u>") + PageText(FieldText(rs, QStringLiteral("Customer_Address")))
        : PageText(FieldText(rs, QStringLiteral("Customer_Address"))) + QStringLiteral("<br><u>") + PageText(address2);
    long workNumber = 0;
    rs.ReadLongField(QStringLiteral("Work_Num"), workNumber);
    // The number follows the title directly, so the title must bring its own trailing space.
    text += QStringLiteral("</u><br><br><br><center><span class='title'>") + title + LongToText(workNumber)
        + QStringLiteral("</span></center><br><br>");
    const QString subject = FieldText(rs, QStringLiteral("Work_Desc"));
    if (!subject.isEmpty())
        text += (english ? QStringLiteral("Re: ") : QStringLiteral("נושא: ")) + PageText(subject);
    return text;
}

// After the prices: the VAT note, the remark, the due date and the signature line.
QString ending(CADORecordset& rs, bool english)
{
    QString text;
    int includesVat = 0;
    rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), includesVat);
    if (includesVat != 0)
        text += english ? QStringLiteral("<br><br>Prices include VAT") : QStringLiteral("<br><br>הסכומים כוללים מע''מ");
    const QString comment = FieldText(rs, QStringLiteral("Work_Comment"));
    if (!comment.isEmpty())
        text += (english ? QStringLiteral("<br><br>Comment: ") : QStringLiteral("<br><br>הערה: ")) + PageText(comment);
    QDateTime due;
    rs.ReadDateField(QStringLiteral("Work_DueDate"), due);
    if (HasDate(due))
        text += (english ? QStringLiteral("<br><br>Due Date: ") : QStringLiteral("<br><br>תאריך יעד: "))
            + PageDate(due, english);
    text += english ? QStringLiteral("<br><br><br>Signature: __________________")
                    : QStringLiteral("<br><br><br>חתימה: __________________");
    // Closes the div that Build opens after the letterhead, then the page itself, so nothing may
    // be appended to the closing part after this text.
    return text + QStringLiteral("</div></body></html>");
}
}

QString COrderPage::GetCurrencyNames(long workCode)
{
    // Opens its own database operation, so it depends on nothing a caller has open.
    DbOperation db;
    CADORecordset rs;
    // The amounts are in the quote's or work's own currency, which stays what it was made in when the
    // customer's currency changes later; a row without one (0) is in the home currency.
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral(
                "SELECT TblCurrency.Currency_Name, TblCurrency.Currency_EngName, TblCustomer.Customer_IsAbroad "
                "FROM (TblWork INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = TblCustomer.Customer_Code) "
                "INNER JOIN TblCurrency ON ")
                + DocumentAmounts::CurrencySql(QStringLiteral("TblWork.Work_CurrencyCode"))
                + QStringLiteral(" = TblCurrency.Currency_Code WHERE TblWork.Work_Code = ") + LongToText(workCode)))
        return QString();
    if (rs.IsEOF())
        return QString();
    // The language of the name follows the customer's abroad flag, not the language a page is
    // built in.
    int abroad = 0;
    rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), abroad);
    return FieldText(rs, abroad != 0 ? QStringLiteral("Currency_EngName") : QStringLiteral("Currency_Name"));
}

bool COrderPage::Build(long workCode, bool english, const Titles& titles)
{
    CWaitCursor wait;
    CDocumentPage page(CDocumentPage::OrderFrame(english));
    {
        // The block ends the record sets and the database operation before the pages are written.
        DbOperation db;
        if (!db.Open())
            return false;
        CADORecordset sums;
        if (!db.Query(sums,
                QStringLiteral("SELECT ") + DocumentUnit::SumColumns(kUnits, true)
                    + QStringLiteral(" FROM TblWork WHERE TblWork.Work_Code = ") + LongToText(workCode)))
            return false;
        CADORecordset rs;
        if (!db.Query(rs, orderQuery(workCode)))
            return false;
        // Tested on the row itself, before any of its fields is read.
        if (rs.IsEOF())
            return CDocumentPage::DocumentMissing();

        // An empty currency name does not stop the build; the price heads then show an empty pair
        // of brackets.
        const QString currency = PageText(GetCurrencyNames(workCode));
        QString letterhead;
        if (!CDocumentLetterhead::Load(FieldText(rs, QStringLiteral("Customer_Template")), letterhead))
            return false;
        page.body += letterhead + QStringLiteral("<div style='width: 650px;'>");
        QDateTime issued;
        rs.ReadDateField(QStringLiteral("Work_IssueDate"), issued);
        page.ReplaceDate(issued);

        page.body += addresseeAndTitle(rs, english ? titles.english : titles.hebrew, english);

        // The table puts the currency and the titles into its mark-up as they are, so they are
        // escaped here first.
        CQuantityTable prices(english, currency, PageText(FieldText(rs, QStringLiteral("Work_MiscTitle"))));
        // Must come before PutInto, which chooses between table and rate list by the columns found
        // here.
        prices.ReadSums(sums, kUnits, true);
        prices.PutInto(page, rs, kUnits, PageText(FieldText(rs, QStringLiteral("Work_ExtraSum_Desc"))));

        // PutInto assigns the closing part rather than adding to it, so the ending can only be
        // appended after it.
        page.closing += ending(rs, english);
    }
    return page.WriteOrderPages();
}
