/*
 * Builds the pages of deal invoices, tax invoices and receipts from the database. A build sets up
 * the page frame, composes all content while the database is open, and writes the files only after
 * everything was read, so a failed read leaves the existing pages alone. One joined query supplies
 * both the document's own fields and its works, one row per work, which is why the document's
 * texts are made before the rows are walked. The heading, the totals and the ending hold HTML tags
 * that close or continue each other, so their order on the page is fixed.
 */
#include "documents/InvoiceDocuments.h"

#include "billing/lists/ClearedLinks.h"
#include "billing/lists/DocumentListKind.h"
#include "billing/lists/InvoiceStore.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/TextHelpers.h"
#include "documents/DocumentLetterhead.h"
#include "documents/DocumentPage.h"
#include "documents/PageText.h"
#include "documents/ReceiptPayments.h"
#include "documents/WorksTable.h"
#include "platform/afx/WinApp.h"

namespace {
// Compared with Status_Name as stored, so a cancelled document is recognized by this exact text
// and not by a status code.
const QString kCancelled = QStringLiteral("מבוטל");

// Receipt leaves the switch and shares the final return, so each path returns a kind.
const DocumentListKind& listKind(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Deal:
        return DocumentListKind::Deal();
    case DocumentKind::Tax:
        return DocumentListKind::Tax();
    case DocumentKind::Receipt:
        break;
    }
    return DocumentListKind::Receipt();
}

// A deal invoice is called a deal account, and carries no original or copy mark, while the office
// has not chosen to call it an invoice.
bool dealIsInvoice()
{
    return DocumentKinds::DealIsInvoice();
}

QString field(CADORecordset& rs, const char* column)
{
    return FieldText(rs, QLatin1String(column));
}

double number(CADORecordset& rs, const char* column)
{
    return FieldNumber(rs, QLatin1String(column));
}

// The value starts at 0, so a read that sets nothing counts as 0.
int integer(CADORecordset& rs, const char* column)
{
    int value = 0;
    rs.ReadIntField(QLatin1String(column), value);
    return value;
}

QDateTime date(CADORecordset& rs, const char* column)
{
    QDateTime value;
    rs.ReadDateField(QLatin1String(column), value);
    return value;
}

// The text ends with a blank because heading puts the document number right behind it. A receipt's
// title depends on whether the office issues receipts apart from tax invoices.
QString title(DocumentKind kind, bool english)
{
    switch (kind) {
    case DocumentKind::Tax:
        return english ? QStringLiteral("Invoice Number ") : QStringLiteral("חשבונית מס מספר ");
    case DocumentKind::Deal:
        if (english)
            return QStringLiteral("Pro-Forma Invoice Number ");
        return dealIsInvoice() ? QStringLiteral("חשבונית עסקה מספר ") : QStringLiteral("חשבון עסקה מספר ");
    case DocumentKind::Receipt:
        break;
    }
    if (DocumentKinds::ReceiptIsSeparate())
        return english ? QStringLiteral("Receipt Number ") : QStringLiteral("קבלה מספר ");
    return english ? QStringLiteral("Invoice/Receipt Number ") : QStringLiteral("חשבונית מס/קבלה מספר ");
}

// Net, VAT and total of the document in its own currency, an extra charge or credit before or after
// the VAT, and the total in shekels when the document was converted. The tax invoice adds the sum of
// net and VAT before an extra sum after VAT.
QString totalsBlock(CADORecordset& rs, int labelSpan, bool english, bool subtotalBeforeExtra)
{
    const QString span = IntToText(labelSpan);
    const QString amountCell = NextCell(!english);
    // The tag is left unfinished after the column span: each text put behind label has to begin
    // with ">".
    const QString label = english ? QStringLiteral("<tr><td style='text-align: right;' colspan=") + span
                                  : QStringLiteral("<tr><td style='text-align: left;' colspan=") + span;
    // The type holds two choices: 2 and 3 put the sum after the VAT, 0 and 2 make it a deduction.
    // A stored cost of 50 therefore shows as -50 for types 0 and 2, and as 50 for types 1 and 3.
    const int extraKind = integer(rs, "Invoice_ExtraSum_Type");
    const bool afterVat = extraKind == 2 || extraKind == 3;
    double extra = number(rs, "Invoice_ExtraSum_Cost");
    if (extraKind == 0 || extraKind == 2)
        extra = -extra;
    QString extraRow;
    // A zero sum gives no row, even when a description or a percentage is stored.
    if (extra != 0.0) {
        extraRow = QStringLiteral("<tr><td colspan=") + span + u'>' + PageText(field(rs, "Invoice_ExtraSum_Desc"));
        const double percent = number(rs, "Invoice_DiscountPercent");
        if (percent != 0.0)
            extraRow += (english ? QStringLiteral(" (Percentage: ") : QStringLiteral(" (אחוז: "))
                + FloatToText(percent, 2) + QStringLiteral("%)");
        extraRow += amountCell + FloatToText(extra, 2) + QStringLiteral("</td></tr>");
    }
    // A document issued in another currency before the one rule with its amounts in shekels only shows
    // the shekels it holds.
    const int curr2 = integer(rs, "Invoice_Curr2_Code");
    // The Curr2 amounts are used only when the second currency is foreign and the document really
    // holds amounts in it; this one flag then picks net, VAT, total and currency name together, so
    // that they cannot mix.
    const bool foreign = DocumentAmounts::IsForeign(curr2) && !DocumentAmounts::Read(rs).HoldsShekelsOnly(curr2);
    const double net = number(rs, foreign ? "Invoice_FinalCost_Curr2" : "Invoice_FinalCost_Curr1");
    const double vat = number(rs, foreign ? "Invoice_Vat_Curr2" : "Invoice_Vat");
    const double total = number(rs, foreign ? "Invoice_WithVat_Curr2" : "Invoice_WithVat");
    const QString currency = PageText(field(rs, foreign ? "Curr2Name" : "Curr1Name"));
    const QString vatPercent = FloatToText(number(rs, "Invoice_VatValue"), 2);

    // An extra sum before the VAT stands above the subtotal; one after the VAT is added further
    // down, between the VAT and the final total.
    QString block = afterVat ? QString() : extraRow;
    block += label + (english ? QStringLiteral(">Subtotal (") : QStringLiteral(">סה''כ (")) + currency
        + QStringLiteral("):") + amountCell + FloatToText(net, 2) + QStringLiteral("</td></tr>") + label
        + (english ? QStringLiteral(">VAT (") : QStringLiteral(">מע''מ (")) + vatPercent + QStringLiteral("%):")
        + amountCell + FloatToText(vat, 2) + QStringLiteral("</td></tr>");
    if (afterVat) {
        // With net 100, VAT 18 and a type 2 sum of 10, a tax invoice shows 100, 18, 118 and -10,
        // then the final total. Other kinds go from 18 straight to -10.
        if (subtotalBeforeExtra)
            block += QStringLiteral("<tr><td style='text-align: left;' colspan=") + span
                + (english ? QStringLiteral(">Total:") : QStringLiteral(">סה''כ:")) + amountCell
                + FloatToText(net + vat, 2) + QStringLiteral("</td></tr>");
        block += extraRow;
    }
    // The final total is the stored amount, not a sum of the rows above it.
    block += label
        + (english ? QStringLiteral(">Total (") + currency + QStringLiteral("):")
                   : QStringLiteral(">סה''כ כולל מע''מ:"))
        + amountCell + FloatToText(total, 2) + QStringLiteral("</td></tr>");
    // This row reads Invoice_WithVat whatever the rows above show, since it gives the
    // home-currency total next to the exchange rate.
    if (integer(rs, "Invoice_UseCurr") != 0)
        block += label + (english ? QStringLiteral(">Total (") : QStringLiteral(">סה''כ ("))
            + PageText(field(rs, "Curr1Name"))
            + (english ? QStringLiteral(", Exchange Rate ") : QStringLiteral(", לפי שער המרה "))
            + FloatToText(number(rs, "Invoice_CurrencyValue"), 2) + QStringLiteral("):") + amountCell
            + FloatToText(number(rs, "Invoice_WithVat"), 2) + QStringLiteral("</td></tr>");
    // The totals are the last rows of the works table, so the table is closed here and not where
    // the rows are made.
    return block + QStringLiteral("</table><br><br>");
}
}

CInvoiceDocuments::CInvoiceDocuments(DocumentKind kind)
    : m_kind(kind)
{
}

// With abroad 0 one Hebrew build writes all three pages. Otherwise the Hebrew half writes the
// original and mail pages and the English half the copy and mail pages; the English half runs
// second, so the mail page that remains is the English one.
bool CInvoiceDocuments::BuildDocument(long code, int abroad, int printMode)
{
    if (!abroad)
        return BuildHebrewDocument(code, printMode, 0);
    // The English half is not made after the Hebrew half failed: the pair is printed together or not at all.
    return BuildHebrewDocument(code, printMode, 1) && BuildEnglishDocument(code, printMode, 2);
}

bool CInvoiceDocuments::BuildHebrewDocument(long code, int printMode, int outputType)
{
    return build(code, printMode, outputType, false);
}

bool CInvoiceDocuments::BuildEnglishDocument(long code, int printMode, int outputType)
{
    return build(code, printMode, outputType, true);
}

// Reads a kind's number offset once and keeps it in m_offsets, through the reference. 0 means not
// read yet, so an offset that really is 0 is asked for again at each call.
int CInvoiceDocuments::offsetOf(DocumentKind kind)
{
    int& offset = m_offsets[int(kind)];
    if (offset == 0)
        offset = CInvoiceStore::GetNumberOffset(listKind(kind));
    return offset;
}

bool CInvoiceDocuments::build(long code, int printMode, int outputType, bool english)
{
    CWaitCursor wait;
    CDocumentPage::Frame frame;
    frame.english = english;
    // Print mode 3 is the draft; heading tests the same value for the draft caption, so the two
    // must change together.
    frame.draft = printMode == 3;
    frame.draftAtTop = english && m_kind == DocumentKind::Tax;
    // The comparison is true for a Hebrew deal invoice (false == false) and an English tax invoice
    // (true == true), and false for an English deal invoice and a Hebrew tax invoice. Receipts
    // have the blank in both languages.
    frame.blankBeforeTitleRule = m_kind == DocumentKind::Receipt || (m_kind == DocumentKind::Tax) == english;
    CDocumentPage page(frame);
    {
        // The block destroys the database operation before the page files are written.
        DbOperation db;
        if (!db.Open() || !composeContent(page, db, code, printMode, english))
            return false;
    }
    return page.WriteBillingPages(outputType);
}

QString CInvoiceDocuments::documentQuery(long code, bool english) const
{
    const InvoiceKind& kind = InvoiceKind::Of(m_kind);
    const QString currencyName = english ? QStringLiteral("Currency_EngName") : QStringLiteral("Currency_Name");
    // The LEFT JOINs keep the document's row when it has no second currency, status or works. The
    // customer is an INNER JOIN: without its row the query is empty and the document is reported
    // as missing. TblCurrency is joined twice, so each use needs its own alias.
    return QStringLiteral("SELECT Customer_Code, Customer_Template, Customer_Name, Customer_BusinessID, "
                          "Customer_Address, Customer_Address2, Invoice_IssueDate, Invoice_DueDate, Invoice_Desc, "
                          "Invoice_Comment, Invoice_ExtraSum_Desc, Invoice_ExtraSum_Type, Invoice_ExtraSum_Cost, "
                          "Invoice_DiscountPercent, Invoice_Curr2_Code, Invoice_FinalCost_Curr1, Invoice_Vat, "
                          "Invoice_WithVat, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, Invoice_WithVat_Curr2, "
                          "Invoice_VatValue, Invoice_UseCurr, Invoice_CurrencyValue, TblCurrency1.")
        + currencyName + QStringLiteral(" AS Curr1Name, TblCurrency2.") + currencyName
        + QStringLiteral(" AS Curr2Name, Status_Name, Status_IsOpen, ") + CWorksTable::WorkColumns()
        + QStringLiteral(" FROM ") + kind.table + QStringLiteral(" INNER JOIN TblCustomer ON ")
        + kind.table
        // "Curr1Name" names the home-currency amounts: the home currency, whatever first-currency code the
        // document holds.
        + QStringLiteral(".Invoice_CustomerCode = TblCustomer.Customer_Code LEFT JOIN TblCurrency AS TblCurrency1 ON "
                         "TblCurrency1.Currency_Code = ")
        + DocumentAmounts::ShekelCurrencySql() + QStringLiteral(" LEFT JOIN TblCurrency AS TblCurrency2 ON ")
        + kind.table + QStringLiteral(".Invoice_Curr2_Code = TblCurrency2.Currency_Code LEFT JOIN TblInvoiceStatus ON ")
        + kind.table + QStringLiteral(".Invoice_StatusCode = TblInvoiceStatus.Status_Code LEFT JOIN ") + kind.linkTable
        + QStringLiteral(" ON ") + kind.linkTable + QStringLiteral(".InvoiceWork_InvoiceCode = ") + kind.table
        + QStringLiteral(".Invoice_Code LEFT JOIN TblWork ON TblWork.Work_Code = ") + kind.linkTable
        + QStringLiteral(".InvoiceWork_WorkCode WHERE ") + kind.table + QStringLiteral(".Invoice_Code = ")
        + LongToText(code) + QStringLiteral(" ORDER BY TblWork.Work_IssueDate, ") + kind.linkTable
        + QStringLiteral(".InvoiceWork_Code");
}

// Appends the numbers of the documents of the given kind that are linked to code through
// linkColumn. The result false means a failed query; whether there were links at all comes back in
// found, so callers must check both.
bool CInvoiceDocuments::readNumbers(
    DbOperation& db, DocumentKind kind, const char* linkColumn, long code, QStringList& numbers, bool& found)
{
    // A link that a cancel cleared still names the document: the copy shows what the document was made
    // from or was for when it was issued.
    const CClearedLinks::Query query
        = CClearedLinks::LinkedCodes(db, InvoiceKind::Of(kind).table, QLatin1String(linkColumn), code);
    CADORecordset rs;
    if (!db.Query(rs, query.sql, query.params))
        return false;
    found = !rs.IsEOF();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long documentCode = 0;
        rs.ReadLongField(QStringLiteral("Invoice_Code"), documentCode);
        // The printed number is the code plus the offset of the linked document's kind, not of the
        // one being built: code 12 with an offset of 1000 prints 1012. The sum is made in 64 bits,
        // as long has only 32 on Windows.
        if (documentCode != 0)
            numbers << LongToText(qint64(documentCode) + offsetOf(kind));
    }
    return true;
}

// Fills issuedFrom for a tax invoice and settles for a receipt; a deal invoice leaves both empty.
// They are kept apart because settles is printed above the works table and issuedFrom below the
// totals.
bool CInvoiceDocuments::readLinkedDocuments(
    DbOperation& db, long code, bool english, QString& issuedFrom, QString& settles)
{
    QStringList numbers;
    bool found = false;
    if (m_kind == DocumentKind::Tax) {
        if (!readNumbers(db, DocumentKind::Deal, "Invoice_TaxInvoiceCode", code, numbers, found))
            return false;
        if (found)
            issuedFrom = (english ? QStringLiteral("<br>Pro-Forma Invoice Number: ")
                                  : QStringLiteral("<br>עבור חש' עסקה מספר "))
                + u' ' + numbers.join(QStringLiteral(", ")) + QStringLiteral("<br><br>");
    } else if (m_kind == DocumentKind::Receipt) {
        // A receipt names the tax invoices it settles, and only when there are none its deal invoices.
        if (!readNumbers(db, DocumentKind::Tax, "Invoice_RecCode", code, numbers, found))
            return false;
        if (found)
            settles = (english ? QStringLiteral("<br>For Invoice No. ") : QStringLiteral("<br>עבור חשבונית מס מספר "))
                + numbers.join(QStringLiteral(", "));
        else if (!english) {
            // Reached only when no tax invoice was found, so numbers is still empty here. This
            // second search is made for Hebrew pages alone.
            if (!readNumbers(db, DocumentKind::Deal, "Invoice_RecCode", code, numbers, found))
                return false;
            if (found)
                settles = QStringLiteral("<br>עבור חש' עסקה מספר ") + numbers.join(QStringLiteral(", "));
        }
    }
    return true;
}

QString CInvoiceDocuments::heading(CADORecordset& doc, long code, int printMode, bool english)
{
    // The mark comes first, directly before the tags that close the title block opened in
    // composeContent. WriteBillingPages looks for the mark followed by exactly these tags; a deal
    // account has no mark, so its copy page equals its original.
    const bool marked = m_kind != DocumentKind::Deal || dealIsInvoice();
    QString text = (marked ? CDocumentPage::OriginalMark(english) : QString()) + QStringLiteral("</span></div>")
        + (english ? QStringLiteral("To<br><b>") : QStringLiteral("לכבוד<br><b>"))
        + PageText(field(doc, "Customer_Name")) + QStringLiteral("</b><br>");
    const QString businessId = field(doc, "Customer_BusinessID");
    if (!businessId.isEmpty())
        text += (english ? QStringLiteral("ID: ") : QStringLiteral("מס' מזהה: ")) + PageText(businessId)
            + QStringLiteral("<br>");
    // The address's last line is underlined.
    const QString address2 = field(doc, "Customer_Address2");
    // Both branches leave the underline open; it is closed at the start of the next text. With one
    // address line that line is underlined, with two only the second.
    text += address2.isEmpty()
        ? QStringLiteral("<u>") + PageText(field(doc, "Customer_Address"))
        : PageText(field(doc, "Customer_Address")) + QStringLiteral("<br><u>") + PageText(address2);
    text += QStringLiteral("</u><br><br><br><center><span class='title'>") + title(m_kind, english)
        + LongToText(qint64(code) + offsetOf(m_kind));
    if (field(doc, "Status_Name") == kCancelled)
        text += english ? QStringLiteral("<br><b>Cancelled</b>") : QStringLiteral("<br><b>מבוטלת</b>");
    if (printMode == 3)
        text += english ? QStringLiteral("<br><br>DRAFT") : QStringLiteral("<br><br>טיוטה");
    text += QStringLiteral("</span></center><br><br>");
    const QString subject = field(doc, "Invoice_Desc");
    if (!subject.isEmpty())
        text += (english ? QStringLiteral("Re: ") : QStringLiteral("נושא: ")) + PageText(subject);
    return text;
}

QString CInvoiceDocuments::ending(CADORecordset& doc, bool english, const QString& issuedFrom) const
{
    QString text = issuedFrom;
    const QString comment = field(doc, "Invoice_Comment");
    if (!comment.isEmpty()) {
        // A receipt's comment comes right after the payments section and needs its own line
        // breaks.
        if (m_kind == DocumentKind::Receipt)
            text += QStringLiteral("<br><br>");
        text += (english ? QStringLiteral("Comment: ") : QStringLiteral("הערה: ")) + PageText(comment);
    }
    // A receipt is paid: it has no due date.
    if (m_kind != DocumentKind::Receipt && integer(doc, "Status_IsOpen") != 0)
        text += (english ? QStringLiteral("<br><br>Payment Due Date: ") : QStringLiteral("<br><br>לתשלום עד: "))
            + PageDate(date(doc, "Invoice_DueDate"), english);
    text += english ? QStringLiteral("<br><br><br>Signature: __________________")
                    : QStringLiteral("<br><br><br>חתימה: __________________");
    // Closes the 650px block that composeContent opens after the letterhead, then the body and the
    // page.
    return text + QStringLiteral("</div></body></html>");
}

// Reads everything the page needs and fills body, rows and closing. On false the page may be half
// composed, and build then writes nothing.
bool CInvoiceDocuments::composeContent(CDocumentPage& page, DbOperation& db, long code, int printMode, bool english)
{
    CWorksTable table({ english, m_kind == DocumentKind::Tax });
    {
        // The sums come first because they decide the table's columns, and the head, the label
        // span of the totals and each row depend on those. The block releases the recordset before
        // the next query.
        CADORecordset sums;
        if (!db.Query(sums, CWorksTable::SumsQuery(InvoiceKind::Of(m_kind).linkTable, code)))
            return false;
        table.ReadSums(sums);
    }
    QString issuedFrom;
    QString settles;
    if (!readLinkedDocuments(db, code, english, issuedFrom, settles))
        return false;
    CADORecordset doc;
    if (!db.Query(doc, documentQuery(code, english)))
        return false;
    if (doc.IsEOF())
        return CDocumentPage::DocumentMissing();

    // The Hebrew half of a document for a customer abroad takes the Hebrew twin of an English template.
    QString customerTemplate = field(doc, "Customer_Template");
    // Replaces each "eng" in the name, wherever it stands: "maineng" becomes "mainheb". A name
    // without it is used as it is.
    if (!english)
        customerTemplate.replace(QStringLiteral("eng"), QStringLiteral("heb"));
    QString letterhead;
    if (!CDocumentLetterhead::Load(customerTemplate, letterhead))
        return false;
    page.body += letterhead
        + (english ? QStringLiteral("<div style='width: 650px;'><br><br><div align=right><span class='title'>")
                   : QStringLiteral("<div style='width: 650px;'><br><br><div align=left><span class='title'>"));
    // Placed between the letterhead and the heading, so that only the letterhead's placeholder is
    // filled and the customer's texts stay as typed.
    page.ReplaceDate(date(doc, "Invoice_IssueDate"));
    page.body += heading(doc, code, printMode, english) + settles + table.Head(field(doc, "Work_MiscTitle"));

    // What follows the table comes from the document's row, read before the walk over its works.
    const QString totals = totalsBlock(doc, table.LabelSpan(), english, m_kind == DocumentKind::Tax);
    const QString end = ending(doc, english, issuedFrom);
    // The walk starts at the row the document's fields were read from, which is also the first
    // work. Afterwards the recordset is at its end and has no fields left to read.
    for (; !doc.IsEOF(); doc.MoveNext())
        page.rows += table.Row(doc);

    QString payments;
    if (m_kind == DocumentKind::Receipt) {
        CADORecordset rs;
        if (!db.Query(rs, CReceiptPayments::Query(code)))
            return false;
        payments = CReceiptPayments::Section(rs, english);
    }
    // The totals must come first, since they finish the table the rows belong to, and the ending
    // last, since it closes the page.
    page.closing = totals + payments + end;
    return true;
}
