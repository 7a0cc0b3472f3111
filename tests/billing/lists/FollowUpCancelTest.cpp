/*
 * Checks the chain from deal invoice to tax invoice to receipt: which follow-up documents can be
 * made, what they inherit, and how cancelling undoes the links. CFollowUpDocuments creates or
 * refuses documents, while CInvoiceStore, bound to one document kind, cancels and saves them. The
 * two meet in the database through the link codes and status codes stored on each document, so
 * most checks read those columns directly. In these tests status 1 is open, 2 is closed and 3 is
 * cancelled, and a link code of 0 means no link. A cancelled document keeps its row and gets a
 * negated copy in its kind's "Rev" table.
 */
#include "tests/billing/lists/BillingFixture.h"

#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceStore.h"

namespace {
class FollowUpCancelTest : public BillingTest {
protected:
    // Marked documents are passed around as one comma-separated string of codes; this builds it
    // for two.
    QString Codes(long a, long b) { return QStringLiteral("%1,%2").arg(a).arg(b); }
    // Reads the first value of a query as a whole number, so it also serves for single fields such
    // as a status or a work's code.
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
};
}

// A receipt from two tax invoices sums them, links both and the deal invoices behind them; cancelling
// it gives the tax invoices back their unpaid status and writes one negated copy, once.
TEST_F(FollowUpCancelTest, AReceiptFromTwoTaxInvoicesAndItsCancellation)
{
    // Doubled quotes are SQL escapes, so the stored comment has a quoted word in it. The receipt
    // must carry that text over with its quotes intact.
    Exec(QStringLiteral(
        "UPDATE TblValue SET Value_StrValue = 'שולם, תודה ''רבה''' WHERE Value_Desc = 'ReceiptComment'"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // Description and deal type are given to the first invoice alone, and the receipt is expected
    // to take both from it. The extra sums, 30 here and 20 on the second, are added up instead.
    const long t1 = AddDocument(QStringLiteral("TblInvoice"), customer, 1000, 170, 1170,
        QStringLiteral("Invoice_Desc = 'תרגום', Invoice_ExtraSum_Cost = 30, Invoice_DealTypeCode = 1"));
    const long t2 = AddDocument(
        QStringLiteral("TblInvoice"), customer, 500, 85, 585, QStringLiteral("Invoice_ExtraSum_Cost = 20"));
    const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 1000, 170, 1170,
        QStringLiteral("Invoice_TaxInvoiceCode = %1").arg(t1));
    // The two documents point at each other. The deal invoice could name the tax invoice when it
    // was added, but the way back has to wait until the deal invoice has a code.
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_InvoiceDealCode = ? WHERE Invoice_Code = ?"),
        { qlonglong(deal), qlonglong(t1) });
    const long work = AddWork(customer);
    Link(QStringLiteral("TblInvoiceWork"), t1, work);

    const long receipt = CFollowUpDocuments::CreateReceiptFromTax(Codes(t1, t2));
    ASSERT_NE(receipt, 0);
    // The amounts are sums over both invoices: 1000 + 500, 170 + 85, 1170 + 585 and 30 + 20. The
    // receipt is the sole row in its table, so the query needs no condition.
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_ExtraSum_Cost, "
                                 "Invoice_StatusCode, Invoice_Desc, Invoice_InvoiceDealCode, Invoice_DealTypeCode, "
                                 "Invoice_Comment, Invoice_IssueDate, Invoice_CustomerCode FROM TblInvoiceRec")),
        (QVariantList { 1500.0, 255.0, 1755.0, 50.0, 2, QStringLiteral("תרגום"), qlonglong(deal), 1,
            QStringLiteral("שולם, תודה 'רבה'"), QStringLiteral("2026-12-16 00:00:00"), qlonglong(customer) }));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM TblInvoice WHERE Invoice_RecCode = %1 AND Invoice_StatusCode = 2")
                  .arg(receipt)),
        2);
    // The deal invoice was not among the codes passed in; it is reached through the first tax
    // invoice and gets the receipt's code too.
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_RecCode, Invoice_StatusCode FROM TblInvoiceDeal")),
        (QVariantList { qlonglong(receipt), 2 }));
    // The work linked to the tax invoice is linked to the receipt as well. Count returns the
    // work's code here, not a number of rows.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT InvoiceWork_WorkCode FROM TblInvoiceRecWork WHERE InvoiceWork_InvoiceCode = %1")
                  .arg(receipt)),
        work);
    // Both tax invoices are now paid, so the customer's count of due invoices falls to zero.
    EXPECT_EQ(Count(QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer")), 0);

    // A second receipt for the same invoices is refused.
    AnswerMessageWithDatabaseFree(QStringLiteral("לחשבונית זו יש כבר קבלה"));
    // A refusal returns 0 instead of a document code. One already paid invoice is enough to
    // trigger it.
    EXPECT_EQ(CFollowUpDocuments::CreateReceiptFromTax(QString::number(t2)), 0);

    CInvoiceStore receipts(DocumentListKind::Receipt());
    // The second pass cancels an already cancelled receipt. It must still report success but
    // change nothing, which the single reversal row checked further down confirms.
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(receipts.CancelDocuments(QString::number(receipt)));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM TblInvoice WHERE Invoice_RecCode = 0 AND Invoice_StatusCode = 1")),
        2);
    // The receipt's code is removed, but the deal invoice stays closed, because a tax invoice
    // still follows it.
    EXPECT_EQ(
        Row(QStringLiteral("SELECT Invoice_RecCode, Invoice_StatusCode FROM TblInvoiceDeal")), (QVariantList { 0, 2 }));
    EXPECT_EQ(Count(QStringLiteral("SELECT Invoice_StatusCode FROM TblInvoiceRec")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoiceRecWork")), 1); // its line, for its copy
    EXPECT_EQ(Count(QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer")), 2); // unpaid again
    ASSERT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoiceRecRev")), 1);
    // The copy carries the cancelled receipt's code in Invoice_Num. Cost, VAT and total change
    // sign, while the extra sum stays at 50.
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Num, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, "
                                 "Invoice_ExtraSum_Cost, Invoice_StatusCode, Invoice_IssueDate FROM TblInvoiceRecRev")),
        (QVariantList {
            qlonglong(receipt), -1500.0, -255.0, -1755.0, 50.0, 3, QStringLiteral("2026-12-16 00:00:00") }));

    // A cancelled receipt's invoices can be paid by a new one; the cancelled one is never followed up.
    EXPECT_NE(CFollowUpDocuments::CreateReceiptFromTax(Codes(t1, t2)), 0);
}

TEST_F(FollowUpCancelTest, ATaxInvoiceFromDealInvoicesAtTheCurrentVat)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // The deal invoices below were made at 17 percent, so a setting of 18 forces a difference.
    Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 18 WHERE Value_Desc = 'VAT'"));
    // The first deal invoice is closed and the second is left open, which shows whose status the
    // tax invoice takes and that neither status is overwritten.
    const long d1 = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 1000, 170, 1170,
        QStringLiteral("Invoice_Desc = 'ראשונה', Invoice_StatusCode = 2"));
    const long d2 = AddDocument(
        QStringLiteral("TblInvoiceDeal"), customer, 500, 85, 585, QStringLiteral("Invoice_Desc = 'שנייה'"));
    // One work sits on both deal invoices, to show what happens to a duplicate when their lines
    // are brought together.
    const long shared = AddWork(customer);
    Link(QStringLiteral("TblInvoiceDealWork"), d1, shared);
    Link(QStringLiteral("TblInvoiceDealWork"), d2, shared);

    double difference = 0;
    bool failed = false;
    ASSERT_TRUE(CFollowUpDocuments::VatDiffers(Codes(d1, d2), 18, &difference, &failed));
    // The VAT at 18 percent on 1500 is 270; the two documents hold 170 + 85 = 255, which leaves
    // 15.
    EXPECT_NEAR(difference, 15, 1e-9);
    // With true as the last argument the new invoice gets its VAT at the current percent, so 270
    // and 1770 instead of the summed 255 and 1755.
    const long invoice = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), Codes(d1, d2), true);
    ASSERT_NE(invoice, 0);
    const QVariantList row = Row(QStringLiteral("SELECT Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, "
                                                "Invoice_VatValue, Invoice_Desc, Invoice_StatusCode, "
                                                "Invoice_InvoiceDealCode FROM TblInvoice"));
    ASSERT_EQ(row.size(), 7);
    EXPECT_DOUBLE_EQ(row[0].toDouble(), 1500);
    // Recomputed amounts are compared with a tolerance, since a percentage in floating point need
    // not come out exact.
    EXPECT_NEAR(row[1].toDouble(), 270, 1e-9);
    EXPECT_NEAR(row[2].toDouble(), 1770, 1e-9);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 18);
    EXPECT_EQ(row[4].toString(), u"ראשונה");
    EXPECT_EQ(row[5].toInt(), 2); // the first deal invoice's status
    // The invoice has room for one deal code and keeps the first. The full set is found from the
    // other side, through the tax invoice code on each deal invoice.
    EXPECT_EQ(row[6].toLongLong(), d1);
    // The shared work gives two lines, one from each deal invoice; duplicates are not merged.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode = %1").arg(invoice)),
        2);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM TblInvoiceDeal WHERE Invoice_TaxInvoiceCode = %1").arg(invoice)), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoiceDeal WHERE Invoice_StatusCode = 1")), 1); // kept
}

// A deal invoice gives one tax invoice, with or without works; a cancelled one gives none.
TEST_F(FollowUpCancelTest, ADealInvoiceIsFollowedUpOnce)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 100, 17, 117);
    const QString code = QString::number(deal);
    // No work is linked to this deal invoice, so the follow-up must succeed from the document's
    // amounts alone.
    const long invoice = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), code, false);
    ASSERT_NE(invoice, 0);
    AnswerMessageWithDatabaseFree(QStringLiteral("קיימת כבר חשבונית מהסוג שבחרת"));
    EXPECT_EQ(CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), code, false), 0);

    // A receipt from it is still possible, and sets it to the closed-item status.
    const long receipt = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Receipt(), code, false);
    ASSERT_NE(receipt, 0);
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_StatusCode, Invoice_RecCode FROM TblInvoiceDeal")),
        (QVariantList { 2, qlonglong(receipt) }));
    EXPECT_EQ(Count(QStringLiteral("SELECT Invoice_StatusCode FROM TblInvoiceRec")), 2);

    // Cancelling it clears the links on both sides; it is not followed up any more.
    ASSERT_TRUE(CInvoiceStore(DocumentListKind::Deal()).CancelDocuments(code));
    // The follow-up documents stay in place; they just lose their reference to the cancelled deal
    // invoice.
    EXPECT_EQ(Count(QStringLiteral("SELECT Invoice_InvoiceDealCode FROM TblInvoice")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT Invoice_InvoiceDealCode FROM TblInvoiceRec")), 0);
    EXPECT_EQ(
        Row(QStringLiteral("SELECT Invoice_TaxInvoiceCode, Invoice_RecCode, Invoice_StatusCode FROM TblInvoiceDeal")),
        (QVariantList { 0, 0, 3 }));
    // Cancelling set the tax invoice link back to 0, so the earlier "already exists" refusal no
    // longer applies. The cancelled status is what stops this attempt, hence the different
    // message.
    AnswerMessage(QStringLiteral("לא ניתן להפיק חשבונית מס לחשבונית מבוטלת."));
    EXPECT_EQ(CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), code, false), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoice")), 1);
}

// Two customers of one name are two customers; two second currencies make no one document.
TEST_F(FollowUpCancelTest, MarkedDocumentsMustMakeOneDocument)
{
    // The names are identical on purpose of the check: customers must be compared by code, as a
    // comparison by name would accept d1 with d2.
    const long a = AddCustomer(QStringLiteral("דוד כהן"));
    const long b = AddCustomer(QStringLiteral("דוד כהן"));
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.5);
    const long d1 = AddDocument(QStringLiteral("TblInvoiceDeal"), a, 100, 17, 117);
    const long d2 = AddDocument(QStringLiteral("TblInvoiceDeal"), b, 100, 17, 117);
    // Same customer as d1 but with a second currency, so the pair d1 and d3 can fail on currency
    // alone.
    const long d3 = AddDocument(
        QStringLiteral("TblInvoiceDeal"), a, 100, 0, 100, QStringLiteral("Invoice_Curr2_Code = %1").arg(dollar));
    const long d4 = AddDocument(QStringLiteral("TblInvoiceDeal"), a, 50, 0, 50);
    AnswerMessage(QStringLiteral("יש לבחור חשבוניות של לקוח אחד בלבד."));
    EXPECT_EQ(CFollowUpDocuments::CheckOneCustomer(DocumentListKind::Deal(), Codes(d1, d2)),
        CFollowUpDocuments::Check::Refused);
    AnswerMessage(QStringLiteral("הן מבוססות על סוגי מטבע שונים"));
    EXPECT_EQ(CFollowUpDocuments::CheckOneCurrency(DocumentListKind::Deal(), DocumentListKind::Tax(), Codes(d1, d3)),
        CFollowUpDocuments::Check::Refused);
    // The counterpart to the refusals: two documents of one customer pass and raise no message.
    EXPECT_EQ(
        CFollowUpDocuments::CheckOneCustomer(DocumentListKind::Deal(), Codes(d1, d4)), CFollowUpDocuments::Check::Ok);
}

TEST_F(FollowUpCancelTest, CancellingTaxInvoicesClearsTheirLinksAndRecountsEveryCustomer)
{
    const long a = AddCustomer(QStringLiteral("א"));
    const long b = AddCustomer(QStringLiteral("ב"));
    const long ta
        = AddDocument(QStringLiteral("TblInvoice"), a, 1000, 170, 1170, QStringLiteral("Invoice_ExtraSum_Cost = 50"));
    const long tb = AddDocument(QStringLiteral("TblInvoice"), b, 10, 1.7, 11.7);
    const long deal = AddDocument(
        QStringLiteral("TblInvoiceDeal"), a, 1000, 170, 1170, QStringLiteral("Invoice_TaxInvoiceCode = %1").arg(ta));
    const long work = AddWork(a);
    Link(QStringLiteral("TblInvoiceWork"), ta, work);
    // The count is set by hand to 1 for both customers. A sum of 0 afterwards therefore shows that
    // both were recounted, not just the customer of the first code.
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = 1"));
    ASSERT_TRUE(CInvoiceStore(DocumentListKind::Tax()).CancelDocuments(Codes(ta, tb)));
    EXPECT_EQ(Count(QStringLiteral("SELECT sum(Customer_DueInvoices) FROM TblCustomer")), 0);
    // With its tax invoice cancelled, the deal invoice loses the link and is at the open status,
    // ready to be followed up again.
    EXPECT_EQ(Row(QStringLiteral(
                  "SELECT Invoice_TaxInvoiceCode, Invoice_StatusCode FROM TblInvoiceDeal WHERE Invoice_Code = %1")
                      .arg(deal)),
        (QVariantList { 0, 1 }));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoiceWork")), 1); // its line, for its copy
    // The lowest Invoice_Num is the copy of the first invoice. Here the VAT percent is negated
    // along with the amounts, but the extra sum again keeps its sign.
    EXPECT_EQ(Row(QStringLiteral(
                  "SELECT Invoice_Num, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue, "
                  "Invoice_ExtraSum_Cost FROM TblInvoiceRev ORDER BY Invoice_Num LIMIT 1")),
        (QVariantList { qlonglong(ta), -1000.0, -170.0, -1170.0, -17.0, 50.0 }));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoiceRev")), 2);
    // Nothing marked cancels nothing.
    EXPECT_TRUE(CInvoiceStore(DocumentListKind::Tax()).CancelDocuments(QString()));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM TblInvoiceRev")), 2);
}

// A document cancelled in its dialog before it was ever saved is stored cancelled, with its reversal.
TEST_F(FollowUpCancelTest, ADocumentCancelledWhileNewGetsItsReversal)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    CInvoiceStore deals(DocumentListKind::Deal());
    InvoiceRecord r = Record(customer, 100, 17, 117);
    // The status is set on the record before its first save, so CancelDocuments is never called in
    // this test.
    r.statusCode = int(CInvoiceStore::GetCancelledStatusCode());
    const long code = deals.SaveInvoice(r, true, true);
    ASSERT_NE(code, 0);
    // Saving alone must write the reversal, under the code that the same save has just given the
    // document.
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Num, Invoice_WithVat FROM TblInvoiceDealRev")),
        (QVariantList { qlonglong(code), -117.0 }));
}

// A receipt cancelled: a deal invoice it paid directly is open and unpaid again and can be followed up, by a
// receipt or a tax invoice, also for the works the cancelled receipt keeps. A deal invoice that a tax invoice
// followed keeps its status, and that tax invoice, unpaid again, carries the debt.
TEST_F(FollowUpCancelTest, ACancelledReceiptGivesBackWhatItPaid)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // Rows from the first pass remain during the second, so the queries below pick documents by
    // code.
    for (const bool throughTaxInvoice : { false, true }) {
        SCOPED_TRACE(throughTaxInvoice ? "deal invoice, tax invoice, receipt" : "deal invoice, receipt");
        const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 100, 17, 117);
        const long work = AddWork(customer);
        Link(QStringLiteral("TblInvoiceDealWork"), deal, work);
        const QString d = QString::number(deal);
        // Stays 0 when no tax invoice is made, which is also the link value expected on the deal
        // invoice, so one comparison covers both paths.
        long tax = 0;
        long receipt = 0;
        if (throughTaxInvoice) {
            tax = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), d, false);
            ASSERT_NE(tax, 0);
            receipt = CFollowUpDocuments::CreateReceiptFromTax(QString::number(tax));
        } else {
            receipt = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Receipt(), d, false);
        }
        ASSERT_NE(receipt, 0);
        // Joining the status table also gives the open flag, so the test checks what a status
        // means and not just its number: 2 goes with 0, and 1 with 1.
        const QString dealRow = QStringLiteral("SELECT Invoice_StatusCode, Status_IsOpen, Invoice_TaxInvoiceCode, "
                                               "Invoice_RecCode FROM TblInvoiceDeal INNER JOIN TblInvoiceStatus ON "
                                               "Invoice_StatusCode = Status_Code WHERE Invoice_Code = ")
            + d;
        const QVariantList paid = Row(dealRow);
        ASSERT_EQ(paid, (QVariantList { 2, 0, qlonglong(tax), qlonglong(receipt) }));

        ASSERT_TRUE(CInvoiceStore(DocumentListKind::Receipt()).CancelDocuments(QString::number(receipt)));
        if (throughTaxInvoice) {
            // Just the receipt link is cleared here. The debt moves back to the tax invoice, which
            // the next check finds at status 1 with no receipt.
            EXPECT_EQ(Row(dealRow), (QVariantList { 2, 0, qlonglong(tax), 0 }));
            EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_StatusCode, Invoice_RecCode FROM TblInvoice WHERE "
                                         "Invoice_Code = %1")
                              .arg(tax)),
                (QVariantList { 1, 0 }));
            EXPECT_NE(CFollowUpDocuments::CreateReceiptFromTax(QString::number(tax)), 0);
        } else {
            // With no tax invoice in between, the deal invoice itself is reopened and both its
            // links are 0.
            EXPECT_EQ(Row(dealRow), (QVariantList { 1, 1, 0, 0 }));
            // The work is still linked to the cancelled receipt, and that must not block a new
            // one. A tax invoice can follow the new receipt because the two links are independent.
            EXPECT_NE(CFollowUpDocuments::CreateFromDeals(DocumentListKind::Receipt(), d, false), 0);
            EXPECT_NE(CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), d, false), 0);
        }
    }
}
