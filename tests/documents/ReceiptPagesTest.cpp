/*
 * Builds receipts from rows in a test database and compares the pages with stored golden pages or
 * with fragments of HTML. The fixture's sample receipt brings together a work, two settled tax
 * invoices and five payments, and the first three tests vary it slightly. The later tests use bare
 * receipts to pin down the title, the line of settled documents and the grouping of cheques. In
 * each test the rows must be in place before BuildDocument runs, and the pages are then read from
 * the fixed paths of DocumentPages. The last test needs no receipt and checks the masking of card
 * numbers alone.
 */
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "documents/ReceiptPayments.h"
#include "tests/documents/DocumentsFixture.h"

class ReceiptPagesTest : public DocumentsTest {
protected:
    // Receipt 12 (shown as 512) for one work, settling tax invoices 5 and 7 (1005 and 1007), paid in
    // cash, two cheques, by card and by bank transfer.
    long AddSampleReceipt(const QVariantMap& customer = {})
    {
        // These rows hold the number shown for code 1, so the shown number is this value plus the
        // code less one: 1001 + 5 - 1 = 1005, and below 501 + 12 - 1 = 512. They must be set
        // before the pages are built.
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 501 WHERE Value_Desc = 'MinInvoiceRec'"));
        const long customerCode = AddCustomer(QStringLiteral("הוצאת ספרים אלף"), customer);
        // 16000 characters at 0.0125 make 200.00, which is above the minimum of 150.00, so the
        // final cost is 200.00.
        const long work = AddWork(customerCode, QStringLiteral("2026-11-20"),
            { { QStringLiteral("Work_Desc"), QStringLiteral("תרגום ספר") },
                { QStringLiteral("Work_CharsCount"), 16000 }, { QStringLiteral("Work_CostPerChar"), 0.0125 },
                { QStringLiteral("Work_MinPayment"), 150.0 }, { QStringLiteral("Work_FinalCost"), 200.0 } });
        // The VAT is 18% of 200.00, which gives 36.00 and a total of 236.00. The five payments
        // below add up to the same total: 36 + 50 + 50 + 60 + 40.
        const long code = AddDocument(QStringLiteral("TblInvoiceRec"), customerCode,
            { { QStringLiteral("Invoice_Code"), 12 }, { QStringLiteral("Invoice_StatusCode"), 2 },
                { QStringLiteral("Invoice_FinalCost_Curr1"), 200.0 }, { QStringLiteral("Invoice_Vat"), 36.0 },
                { QStringLiteral("Invoice_WithVat"), 236.0 },
                { QStringLiteral("Invoice_Comment"), QStringLiteral("התקבל בתודה") } });
        Link(QStringLiteral("TblInvoiceRecWork"), code, work);
        // A tax invoice is tied to the receipt that settles it by its own Invoice_RecCode, so the
        // receipt's code must be known before these rows are written.
        for (const int tax : { 5, 7 })
            Insert(QStringLiteral("TblInvoice"),
                { { QStringLiteral("Invoice_Code"), tax },
                    { QStringLiteral("Invoice_CustomerCode"), qlonglong(customerCode) },
                    { QStringLiteral("Invoice_RecCode"), qlonglong(code) } });
        // Adds one payment of this receipt; more carries the columns that only some means of
        // payment have.
        const auto pay = [&](const QString& date, const QString& means, double sum, const QVariantMap& more) {
            QVariantMap values { { QStringLiteral("Pay_InvoiceCode"), qlonglong(code) },
                { QStringLiteral("Pay_Date"), date + QStringLiteral(" 00:00:00") },
                { QStringLiteral("Pay_PayType"), means }, { QStringLiteral("Pay_Sum"), sum } };
            // Inserting a map replaces the values of keys already present, so a column in more
            // would win over the common ones above.
            values.insert(more);
            Insert(QStringLiteral("TblPay"), values);
        };
        pay(QStringLiteral("2026-12-01"), QStringLiteral("מזומן"), 36.0, {});
        // This cheque names its bank by code, the next one by free text in Pay_Bank, so the golden
        // pages cover both ways of storing a bank.
        pay(QStringLiteral("2026-12-02"), QStringLiteral("המחאה"), 50.0,
            { { QStringLiteral("Pay_CheckNo"), QStringLiteral("1001") },
                { QStringLiteral("Pay_AccountNo"), QStringLiteral("123456") }, { QStringLiteral("Pay_BankCode"), 3 },
                { QStringLiteral("Pay_Branch"), QStringLiteral("800") } });
        pay(QStringLiteral("2026-12-03"), QStringLiteral("המחאה"), 50.0,
            { { QStringLiteral("Pay_CheckNo"), QStringLiteral("1002") },
                { QStringLiteral("Pay_AccountNo"), QStringLiteral("123456") },
                { QStringLiteral("Pay_Bank"), QStringLiteral("בנק פרטי") },
                { QStringLiteral("Pay_Branch"), QStringLiteral("12") } });
        // The stored number is complete; by the rule in the last test it is masked to 4580 and
        // twelve X characters.
        pay(QStringLiteral("2026-12-04"), QStringLiteral("כרטיס אשראי"), 60.0,
            { { QStringLiteral("Pay_CardNo"), QStringLiteral("4580123412341234") },
                { QStringLiteral("Pay_CardType"), QStringLiteral("ויזה") },
                { QStringLiteral("Pay_SlipNo"), QStringLiteral("77") } });
        pay(QStringLiteral("2026-12-05"), QStringLiteral("העברה בנקאית"), 40.0,
            { { QStringLiteral("Pay_Reference"), QStringLiteral("A-9") },
                { QStringLiteral("Pay_AccountNo"), QStringLiteral("555") }, { QStringLiteral("Pay_BankCode"), 5 },
                { QStringLiteral("Pay_Branch"), QStringLiteral("1") } });
        return code;
    }
};

TEST_F(ReceiptPagesTest, AHebrewReceiptShowsEachPaymentInTheFormOfItsMeans)
{
    const long code = AddSampleReceipt();
    CInvoiceDocuments documents(DocumentKind::Receipt);
    ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
    ExpectGoldenPages(QStringLiteral("receipt-hebrew-original.htm"), QStringLiteral("receipt-hebrew-copy.htm"),
        QStringLiteral("receipt-hebrew-mail.htm"));
}

// A payment still being entered, left under the number this receipt then took (as receipt entries stored
// them before they had keys of their own), is no payment of the receipt: the pages stay as they are.
TEST_F(ReceiptPagesTest, APaymentStillBeingEnteredIsNotOnThePage)
{
    const long code = AddSampleReceipt();
    // The row carries the receipt's own code, so only Pay_Provisional tells it from the five real
    // payments. Its sum of 777.77 occurs nowhere else in the sample and would stand out on a page.
    Insert(QStringLiteral("TblPay"),
        { { QStringLiteral("Pay_InvoiceCode"), qlonglong(code) }, { QStringLiteral("Pay_Provisional"), -1 },
            { QStringLiteral("Pay_Date"), QStringLiteral("2026-12-06 00:00:00") },
            { QStringLiteral("Pay_PayType"), QStringLiteral("המחאה") }, { QStringLiteral("Pay_Sum"), 777.77 } });
    CInvoiceDocuments documents(DocumentKind::Receipt);
    ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
    // These are the same golden files as in the test without the extra row, which is what proves
    // that the row leaves no trace.
    ExpectGoldenPages(QStringLiteral("receipt-hebrew-original.htm"), QStringLiteral("receipt-hebrew-copy.htm"),
        QStringLiteral("receipt-hebrew-mail.htm"));
}

TEST_F(ReceiptPagesTest, ACustomerAbroadGetsTheEnglishCopyAndMailPage)
{
    // Being abroad is given twice: as a flag in the customer's row here and as the second argument
    // of BuildDocument below. The original stays Hebrew even so.
    const long code = AddSampleReceipt({ { QStringLiteral("Customer_IsAbroad"), -1 } });
    CInvoiceDocuments documents(DocumentKind::Receipt);
    ASSERT_TRUE(documents.BuildDocument(code, 1, 1));
    ExpectGoldenPages(QStringLiteral("receipt-abroad-hebrew-original.htm"),
        QStringLiteral("receipt-abroad-english-copy.htm"), QStringLiteral("receipt-abroad-english-mail.htm"));
}

TEST_F(ReceiptPagesTest, TheTitleAndTheSettledDocumentsLine)
{
    const long customerCode = AddCustomer(QStringLiteral("לקוח"));
    const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), customerCode, {});
    // The deal invoice points to the receipt through Invoice_RecCode, as the tax invoices of the
    // sample do. No code is given, and the expected line shows it as number 1.
    Insert(QStringLiteral("TblInvoiceDeal"),
        { { QStringLiteral("Invoice_CustomerCode"), qlonglong(customerCode) },
            { QStringLiteral("Invoice_RecCode"), qlonglong(receipt) } });
    struct Case {
        int secondDoc;
        QString hebrew;
        QString english;
    };
    // The fragments run from the title to the opening of the next table, so anything unexpected in
    // between breaks the match. SecondDoc 1 gives a plain receipt and 0 an invoice and receipt in
    // one.
    const QList<Case> cases {
        { 1, QStringLiteral("קבלה מספר 1</span></center><br><br><br>עבור חש' עסקה מספר 1<br><br><table"),
            QStringLiteral("Receipt Number 1</span></center><br><br><br><br><table") },
        { 0, QStringLiteral("חשבונית מס/קבלה מספר 1</span></center><br><br><br>עבור חש' עסקה מספר 1<br><br><table"),
            QStringLiteral("Invoice/Receipt Number 1</span></center><br><br><br><br><table") },
    };
    for (const Case& c : cases) {
        // The setting is changed before the document object is made, so the case holds whether it
        // is read on construction or during the build.
        SetDocumentKind(QStringLiteral("SecondDoc"), c.secondDoc);
        CInvoiceDocuments documents(DocumentKind::Receipt);
        // One build with abroad 1 yields both languages: the original is Hebrew and the copy
        // English.
        ASSERT_TRUE(documents.BuildDocument(receipt, 1, 1));
        EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(c.hebrew));
        // The English page names tax invoices only.
        EXPECT_TRUE(Page(DocumentPages::CopyPath()).contains(c.english));
    }
}

TEST_F(ReceiptPagesTest, ChequesFollowingEachOtherShareOneTable)
{
    const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), AddCustomer(QStringLiteral("לקוח")), {});
    // Each payment falls one day after the one before, and the day is padded to two digits, so the
    // rows get 2026-12-01 to 2026-12-06 and can be told apart by date.
    int day = 1;
    for (const QString& means : { QStringLiteral("המחאה"), QStringLiteral("אחר"), QStringLiteral("המחאה"),
             QStringLiteral("מזומן"), QStringLiteral("מזומן"), QStringLiteral("המחאה") })
        Insert(QStringLiteral("TblPay"),
            { { QStringLiteral("Pay_InvoiceCode"), qlonglong(receipt) },
                { QStringLiteral("Pay_Date"),
                    QStringLiteral("2026-12-%1 00:00:00").arg(day++, 2, 10, QLatin1Char('0')) },
                { QStringLiteral("Pay_PayType"), means }, { QStringLiteral("Pay_Sum"), 10.0 } });
    CInvoiceDocuments documents(DocumentKind::Receipt);
    ASSERT_TRUE(documents.BuildDocument(receipt, 0, 1));
    const QString page = Page(DocumentPages::OriginalPath());
    // Completes a cheque row after its date: four empty cells for the cheque number, account, bank
    // and branch, then the sum.
    const QString row
        = QStringLiteral("&nbsp;</td><td nowrap>&nbsp;</td><td nowrap>&nbsp;</td><td nowrap>&nbsp;</td><td "
                         "nowrap>&nbsp;</td><td nowrap>10.00&nbsp;</td></tr>");
    const QString head
        = QStringLiteral("שולם בהמחאה<br><table border=1 width=100%><tr><td>תאריך</td><td>מס' המחאה</td><td>מס' "
                         "חשבון</td><td>בנק</td><td>סניף</td><td>סכום</td></tr>");
    // The second payment, of a means with no form of its own, prints nothing and does not end the
    // run, so the cheques of days 1 and 3 share a table. The cash of days 4 and 5 does end it, and
    // the cheque of day 6 opens a new table with its own heading. The fragment reaches from the
    // table before the payments to the signature, which leaves no room for anything else.
    EXPECT_TRUE(page.contains(QStringLiteral("</table><br><br>") + head + QStringLiteral("<tr><td nowrap>01/12/2026")
        + row + QStringLiteral("<tr><td nowrap>03/12/2026") + row
        + QStringLiteral("</table><br /><br />שולם במזומן 10.00 ביום 04/12/2026שולם במזומן 10.00 ביום 05/12/2026")
        + head + QStringLiteral("<tr><td nowrap>06/12/2026") + row
        + QStringLiteral("</table><br /><br /><br><br><br>חתימה")));
}

TEST_F(ReceiptPagesTest, ACardNumberShowsItsFirstFourCharactersOnly)
{
    // Each character after the fourth becomes an X, so the length is kept: 16 characters give 4
    // and 12 X. A number of just four characters has nothing to mask and comes out empty instead
    // of in full, as does an empty one.
    const QList<std::pair<QString, QString>> cases {
        { QStringLiteral("4580123412341234"), QStringLiteral("4580XXXXXXXXXXXX") },
        { QStringLiteral("45801"), QStringLiteral("4580X") },
        { QStringLiteral("4580"), QString() },
        { QString(), QString() },
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(CReceiptPayments::MaskedCardNumber(stored), shown) << stored.toStdString();
}
