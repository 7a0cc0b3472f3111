/*
 * Turns the payment rows of one receipt into the HTML of its payments section. Query supplies the
 * rows already sorted, and Section walks them once, choosing the mark-up by the stored name of the
 * means of payment. The one state carried from row to row is whether a cheque table is open, so
 * cheques that follow each other share a table while each other form closes it first. Card numbers
 * pass through MaskedCardNumber before they reach the page.
 */
#include "documents/ReceiptPayments.h"

#include "common/TextHelpers.h"
#include "documents/PageText.h"
#include "platform/ado/ADORecordset.h"

namespace {
QString field(CADORecordset& rs, const char* column)
{
    return FieldText(rs, QLatin1String(column));
}

// One cell's text and the mark-up that closes it and opens the next.
QString cell(const QString& text)
{
    // Leaves a new cell open, so the last value of a table row is appended without this helper,
    // followed by its own closing tags.
    return text + QStringLiteral("&nbsp;</td><td nowrap>");
}
}

QString CReceiptPayments::Query(long receiptCode)
{
    // The left join keeps a payment that has no matching TblBank row, and Section then falls back
    // to Pay_Bank. Pay_Code settles the order of payments with the same date, so cheques group the
    // same way each time the page is built.
    return QStringLiteral("SELECT Pay_Date, Pay_PayType, Pay_Sum, Pay_AccountNo, Pay_Branch, Pay_Bank, Pay_CardNo, "
                          "Pay_CardType, Pay_ID, Pay_SlipNo, Pay_CheckNo, Pay_Reference, Bank_Name FROM (TblPay "
                          "INNER JOIN TblInvoiceRec ON TblPay.Pay_InvoiceCode = TblInvoiceRec.Invoice_Code) "
                          "LEFT JOIN TblBank ON TblPay.Pay_BankCode = TblBank.Bank_Code WHERE "
                          "TblInvoiceRec.Invoice_Code = ")
        + LongToText(receiptCode)
        + QStringLiteral(" AND TblPay.Pay_Provisional = 0 ORDER BY TblPay.Pay_Date, TblPay.Pay_Code");
}

QString CReceiptPayments::MaskedCardNumber(const QString& cardNumber)
{
    // A number of 16 characters gives its first 4 and 12 times X; "12345" gives "1234X". With 4 or
    // fewer the kept part would be the whole number, so nothing is returned.
    if (cardNumber.size() <= 4)
        return QString();
    return cardNumber.left(4) + QString(cardNumber.size() - 4, u'X');
}

QString CReceiptPayments::Section(CADORecordset& rs, bool english)
{
    QString section;
    bool chequesOpen = false;
    // May be called when no cheque table is open: the flag makes it do nothing then, so callers
    // need not check.
    const auto closeCheques = [&] {
        if (chequesOpen)
            section += QStringLiteral("</table><br /><br />");
        chequesOpen = false;
    };
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QDateTime paid;
        rs.ReadDateField(QStringLiteral("Pay_Date"), paid);
        const QString date = PageDate(paid, english);
        double amount = 0;
        rs.ReadDoubleField(QStringLiteral("Pay_Sum"), amount);
        const QString sum = FloatToText(amount, 2);
        QString bank = field(rs, "Bank_Name");
        // Bank_Name is empty when the left join found no bank; the bank text stored with the
        // payment itself is used instead.
        if (bank.isEmpty())
            bank = field(rs, "Pay_Bank");
        const QString means = field(rs, "Pay_PayType");
        // The means is compared with the Hebrew text stored in the database, whatever the page's
        // language; english changes only the wording and the date format.
        if (means == QStringLiteral("מזומן")) {
            closeCheques();
            section += english ? QStringLiteral("Paid in Cash ") + sum + QStringLiteral(" on ") + date
                               : QStringLiteral("שולם במזומן ") + sum + QStringLiteral(" ביום ") + date;
        } else if (means == QStringLiteral("המחאה")) {
            // Only the first cheque of a run writes the caption and head row. Cheque, cheque,
            // cash, cheque gives two tables: one with two rows, and one with a single row after
            // the cash line.
            if (!chequesOpen)
                section += english
                    ? QStringLiteral("Paid by Check<br><table border=1 width=100%><tr><td>Date</td><td>Check No.</td>"
                                     "<td>Account No.</td><td>Bank</td><td>Branch</td><td>Total</td></tr>")
                    : QStringLiteral("שולם בהמחאה<br><table border=1 width=100%><tr><td>תאריך</td><td>מס' המחאה</td>"
                                     "<td>מס' חשבון</td><td>בנק</td><td>סניף</td><td>סכום</td></tr>");
            section += QStringLiteral("<tr><td nowrap>") + cell(date) + cell(PageText(field(rs, "Pay_CheckNo")))
                + cell(PageText(field(rs, "Pay_AccountNo"))) + cell(PageText(bank))
                + cell(PageText(field(rs, "Pay_Branch"))) + sum + QStringLiteral("&nbsp;</td></tr>");
            chequesOpen = true;
        } else if (means == QStringLiteral("כרטיס אשראי")) {
            closeCheques();
            // An empty result, from a short or absent number, becomes a blank cell below, so the
            // row keeps its five columns.
            const QString card = MaskedCardNumber(field(rs, "Pay_CardNo"));
            section += (english ? QStringLiteral("Paid by Credit Card<br><table border=1 width=100%><tr><td>Date</td>"
                                                 "<td>Card Type</td><td>Card No.</td><td>Voucher No.</td>"
                                                 "<td>Total</td></tr><tr><td nowrap>")
                                : QStringLiteral("שולם בכרטיס אשראי<br><table border=1 width=100%><tr><td>תאריך</td>"
                                                 "<td>סוג כרטיס</td><td>מס' כרטיס</td><td>מס' שובר</td>"
                                                 "<td>סכום</td></tr><tr><td nowrap>"))
                + cell(date) + cell(PageText(field(rs, "Pay_CardType")))
                + cell(card.isEmpty() ? QStringLiteral("&nbsp;") : PageText(card))
                + cell(PageText(field(rs, "Pay_SlipNo"))) + sum + QStringLiteral("&nbsp;</td></tr></table>");
        } else if (means == QStringLiteral("העברה בנקאית")) {
            closeCheques();
            section += (english ? QStringLiteral("Paid by Bank Transfer<br><table border=1 width=100%><tr><td>Date</td>"
                                                 "<td>Proof</td><td>Account No.</td><td>Bank</td><td>Branch</td>"
                                                 "<td>Total</td></tr><tr><td nowrap>")
                                : QStringLiteral("שולם בהעברה בנקאית<br><table border=1 width=100%><tr><td>תאריך</td>"
                                                 "<td>מס' אסמכתא</td><td>מס' חשבון</td><td>בנק</td><td>סניף</td>"
                                                 "<td>סכום</td></tr><tr><td nowrap>"))
                + date + QStringLiteral("</td><td nowrap>") + cell(PageText(field(rs, "Pay_Reference")))
                + cell(PageText(field(rs, "Pay_AccountNo"))) + cell(PageText(bank))
                + cell(PageText(field(rs, "Pay_Branch"))) + sum + QStringLiteral("&nbsp;</td></tr></table>");
        }
    }
    // When the last payment was a cheque, no later row has closed its table.
    closeCheques();
    return section;
}
