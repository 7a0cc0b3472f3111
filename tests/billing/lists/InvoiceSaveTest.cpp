#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/ProvisionalPayments.h"
#include "billing/lists/InvoiceStore.h"
#include "tests/support/CommitWhileWaited.h"
#include "tests/support/DbClientProcess.h"

namespace {
class InvoiceSaveTest : public BillingTest {
protected:
    CInvoiceStore tax { DocumentListKind::Tax() };
    CInvoiceStore receipts { DocumentListKind::Receipt() };
    CInvoiceStore deals { DocumentListKind::Deal() };
};

}

// A foreign-currency document keeps its own amounts and each of them at its rate in shekels (the shown
// shekel total plays no part); a typed rate becomes the currency's current rate, to two decimals.
TEST_F(InvoiceSaveTest, AForeignCurrencyDocumentKeepsItsAmountsInBothCurrencies)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.4);
    const long customer = AddCustomer(QStringLiteral("Acme Ltd"), int(dollar));
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.curr2Code = int(dollar);
    r.rate = 3.5678;
    r.totalNis = 999;
    r.rateChanged = true;
    const long code = tax.SaveInvoice(r, true);
    ASSERT_NE(code, 0);
    const QString amounts = QStringLiteral(
        "SELECT printf('%.2f/%.2f/%.2f %.2f/%.2f/%.2f %.4f', Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, "
        "Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, Invoice_WithVat_Curr2, Invoice_CurrencyValue) FROM TblInvoice");
    EXPECT_EQ(Scalar(amounts).toString(), QStringLiteral("356.78/60.65/417.43 100.00/17.00/117.00 3.5678"));
    const QString currentRate = QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = %1");
    EXPECT_DOUBLE_EQ(Scalar(currentRate.arg(dollar)).toDouble(), 3.57);

    // Saved again without a new rate (an old document reopened), today's rate stays.
    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 3.61 WHERE Currency_Code = ?"),
        { qlonglong(dollar) });
    r.code = code;
    r.rateChanged = false;
    ASSERT_EQ(tax.SaveInvoice(r, false), code);
    EXPECT_DOUBLE_EQ(Scalar(currentRate.arg(dollar)).toDouble(), 3.61);
    EXPECT_EQ(Scalar(amounts).toString(), QStringLiteral("356.78/60.65/417.43 100.00/17.00/117.00 3.5678"));

    // Once printed its amounts and rate are final: saving it again (a copy, a status) leaves them.
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Printed = 1"));
    r.printed = 1;
    r.net = 200;
    r.rate = 5;
    r.rateChanged = true;
    ASSERT_EQ(tax.SaveInvoice(r, false), code);
    EXPECT_EQ(Scalar(amounts).toString(), QStringLiteral("356.78/60.65/417.43 100.00/17.00/117.00 3.5678"));
    EXPECT_DOUBLE_EQ(Scalar(currentRate.arg(dollar)).toDouble(), 3.61);
}

TEST_F(InvoiceSaveTest, AHomeCurrencyDocumentHasNothingInTheSecondCurrency)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    InvoiceRecord r = Record(customer, 900, 153, 1053);
    r.rate = 3.5;
    r.totalNis = 4000;
    r.rateChanged = true;
    ASSERT_NE(deals.SaveInvoice(r, true), 0);
    EXPECT_EQ(
        Row(QStringLiteral("SELECT Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2 "
                           "+ Invoice_Vat_Curr2 + Invoice_WithVat_Curr2 + Invoice_CurrencyValue FROM TblInvoiceDeal")),
        (QVariantList { 900.0, 153.0, 1053.0, 0.0 }));
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = 1")).toDouble(), 1);
}

TEST_F(InvoiceSaveTest, TheWorkCodesReplaceTheDocumentsLinks)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long w1 = AddWork(customer), w2 = AddWork(customer), w3 = AddWork(customer);
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.workCodes = QStringLiteral("0,%1,0,%2").arg(w1).arg(w2);
    const long code = tax.SaveInvoice(r, true);
    const QString links = QStringLiteral("SELECT group_concat(InvoiceWork_WorkCode) FROM (SELECT InvoiceWork_WorkCode "
                                         "FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode = %1 ORDER BY 1)")
                              .arg(code);
    EXPECT_EQ(Scalar(links).toString(), QStringLiteral("%1,%2").arg(w1).arg(w2));

    r.code = code;
    r.workCodes = QStringLiteral("0,%1").arg(w3);
    tax.SaveInvoice(r, false);
    EXPECT_EQ(Scalar(links).toString(), QString::number(w3));
    r.workCodes.clear(); // no works list given: the links stay
    tax.SaveInvoice(r, false);
    EXPECT_EQ(Scalar(links).toString(), QString::number(w3));
    r.workCodes = QStringLiteral("0");
    tax.SaveInvoice(r, false);
    EXPECT_TRUE(Scalar(links).isNull());
}

// A statement that fails takes the whole save with it: no document without its links.
TEST_F(InvoiceSaveTest, AFailedLinkLeavesNoDocument)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TblInvoiceWork BEGIN SELECT RAISE(ABORT, 'no'); END"));
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.workCodes = QStringLiteral("0,%1").arg(AddWork(customer));
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"));
    EXPECT_EQ(tax.SaveInvoice(r, true), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer")).toInt(), 0);
}

TEST_F(InvoiceSaveTest, ATaxInvoiceRecountsItsCustomerWhenItsStatusChanges)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.code = tax.SaveInvoice(r, true);
    const QString due = QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer");
    EXPECT_EQ(Scalar(due).toInt(), 1);
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = 7"));
    tax.SaveInvoice(r, false); // same status: no recount
    EXPECT_EQ(Scalar(due).toInt(), 7);
    r.statusCode = 2; // paid
    tax.SaveInvoice(r, false);
    EXPECT_EQ(Scalar(due).toInt(), 0);
}

// The receipt keeps the payments listed in its dialog: its own and those its run entered under the run's
// key. Another run's provisional payments are never taken in nor touched, and a listed payment that is no
// longer this receipt's or its run's refuses the whole save.
TEST_F(InvoiceSaveTest, AReceiptTakesItsListedPaymentsOnly)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const qint64 mine = CProvisionalPayments::RunKey(41, FixedNow());
    const qint64 other = CProvisionalPayments::RunKey(42, FixedNow());
    auto pay = [&](double sum, qint64 invoiceCode, int isProvisional) {
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_Sum, Pay_InvoiceCode, Pay_Provisional) VALUES (?, ?, ?)"),
            { sum, invoiceCode, isProvisional });
        return LastCode(QStringLiteral("TblPay"));
    };
    const long first = pay(100, mine, -1);
    const long second = pay(200, mine, -1);
    const long removed = pay(5, mine, -1); // taken out of the dialog's list
    const long others = pay(50, other, -1);
    InvoiceRecord r = Record(customer, 300, 0, 300);
    r.provisionalKey = mine;
    r.payCodes = QStringLiteral("0,%1,%2,%3").arg(first).arg(second).arg(others);
    AnswerMessageWithDatabaseFree(QStringLiteral("אמצעי תשלום של הקבלה נמחקו או שויכו לקבלה אחרת"));
    EXPECT_EQ(receipts.SaveInvoice(r, true), 0) << "another run's payment is not this receipt's";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRec")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblPay WHERE Pay_Provisional = -1")).toInt(), 4);

    r.payCodes = QStringLiteral("0,%1,%2").arg(first).arg(second);
    const long code = receipts.SaveInvoice(r, true);
    ASSERT_NE(code, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Pay_Code) FROM TblPay WHERE Pay_InvoiceCode = %1 AND "
                                    "Pay_Provisional = 0")
                         .arg(code))
                  .toString(),
        QStringLiteral("%1,%2").arg(first).arg(second));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblPay WHERE Pay_Code = %1").arg(removed)).toInt(), 0);
    EXPECT_EQ(
        Row(QStringLiteral("SELECT Pay_InvoiceCode, Pay_Provisional FROM TblPay WHERE Pay_Code = %1").arg(others)),
        (QVariantList { other, -1 }));

    // Taken out of the list and saved again: the payment goes; the other run's stays.
    r.code = code;
    r.provisionalKey = 0;
    r.payCodes = QStringLiteral("0,%1").arg(second);
    ASSERT_EQ(receipts.SaveInvoice(r, false), code);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Pay_Code) FROM TblPay WHERE Pay_InvoiceCode = %1").arg(code))
                  .toString(),
        QString::number(second));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblPay")).toInt(), 2);
}

// A second currency of 0 (as old rows and some writers store it) is the home currency, named as a code of 1 is.
TEST_F(InvoiceSaveTest, ADocumentWithoutASecondCurrencyIsNamedInTheHomeCurrency)
{
    const long customer = AddCustomer(QStringLiteral("Acme Ltd"));
    for (int code : { 0, 1 }) {
        const long invoice = AddDocument(
            QStringLiteral("TblInvoice"), customer, 100, 17, 117, QStringLiteral("Invoice_Curr2_Code = %1").arg(code));
        InvoiceRecord r;
        ASSERT_TRUE(tax.LoadInvoice(invoice, r));
        EXPECT_EQ(r.curr2Code, code);
        EXPECT_EQ(r.curr2Name, u"ש\"ח") << code;
    }
}

TEST_F(InvoiceSaveTest, LoadingReadsTheDocumentInItsOwnCurrencyWithItsLinks)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.4);
    const long customer = AddCustomer(QStringLiteral("Acme Ltd"), int(dollar));
    const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 100, 17, 117);
    const long invoice = AddDocument(QStringLiteral("TblInvoice"), customer, 351, 0, 351,
        QStringLiteral("Invoice_Curr2_Code = %1, Invoice_FinalCost_Curr2 = 100, Invoice_Vat_Curr2 = 0, "
                       "Invoice_WithVat_Curr2 = 100, Invoice_CurrencyValue = 3.51, Invoice_RecCode = 0")
            .arg(dollar));
    const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), customer, 351, 0, 351);
    Exec(QStringLiteral("UPDATE TblInvoiceDeal SET Invoice_TaxInvoiceCode = %1, Invoice_RecCode = %2")
             .arg(invoice)
             .arg(receipt));
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 501 WHERE Value_Desc = 'MinInvoiceDeal'"));
    InvoiceRecord r;
    ASSERT_TRUE(tax.LoadInvoice(invoice, r));
    EXPECT_EQ(r.curr2Code, dollar);
    EXPECT_EQ(r.curr2Name, u"דולר");
    EXPECT_DOUBLE_EQ(r.net, 100);
    EXPECT_DOUBLE_EQ(r.total, 100);
    EXPECT_DOUBLE_EQ(r.totalNis, 351);
    EXPECT_DOUBLE_EQ(r.rate, 3.51);
    EXPECT_EQ(r.dealCodes, QString::number(deal));
    EXPECT_EQ(r.dealNumbers, QString::number(deal + 500));
    EXPECT_EQ(r.recCode, receipt); // no receipt of its own: the one made from its deal invoice

    InvoiceRecord none;
    none.subject = QStringLiteral("kept");
    ASSERT_TRUE(tax.LoadInvoice(999, none));
    EXPECT_EQ(none.subject, u"kept");
}

// The shown number is the code plus the first number - 1; AutoNumber never gives a code twice.
TEST_F(InvoiceSaveTest, NumbersFollowTheFirstNumberAndNeverRepeat)
{
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
    EXPECT_EQ(CInvoiceStore::GetNumberOffset(DocumentListKind::Tax()), 1000);
    EXPECT_EQ(CInvoiceStore::GetNumberOffset(DocumentListKind::Receipt()), 0);
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'MinInvoiceRec'"));
    EXPECT_EQ(CInvoiceStore::GetNumberOffset(DocumentListKind::Receipt()), 0);

    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long first = tax.SaveInvoice(Record(customer, 1, 0, 1), true);
    EXPECT_EQ(first, 1);
    Exec(QStringLiteral("DELETE FROM TblInvoice"));
    EXPECT_EQ(tax.SaveInvoice(Record(customer, 1, 0, 1), true), 2);
}

TEST_F(InvoiceSaveTest, CodeListsHoldOnlyCodes)
{
    const struct {
        const char* given;
        const char* clean;
    } cases[] = { { "12,15,20", "12,15,20" }, { "", "" }, { ",7,,", "7" }, { "0", "0" }, { "1) OR (1=1", "" },
        { "3,x", "" }, { "1 ,2", "" }, { "99999999999", "" } };
    for (const auto& c : cases)
        EXPECT_EQ(CleanCodeList(QString::fromLatin1(c.given)), QString::fromLatin1(c.clean)) << c.given;
}

// A work that another tax invoice bills by now (saved on another computer after this one's dialog checked)
// refuses the save, which writes nothing; the invoice that bills it saves with it as before.
TEST_F(InvoiceSaveTest, AWorkBilledMeanwhileByAnotherDocumentOfTheKindRefusesTheSave)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long work = AddWork(customer);
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.workCodes = QStringLiteral("0,%1").arg(work);
    const long first = tax.SaveInvoice(r, true);
    ASSERT_NE(first, 0);
    AnswerMessageWithDatabaseFree(QStringLiteral("עבודה אחת או יותר נמצאות כבר בחשבונית אחרת"));
    EXPECT_EQ(tax.SaveInvoice(r, true), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 1);
    EXPECT_NE(receipts.SaveInvoice(r, true), 0) << "a receipt may bill the same work";
    r.code = first;
    r.subject = QStringLiteral("תרגום");
    EXPECT_EQ(tax.SaveInvoice(r, false), first);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT group_concat(InvoiceWork_InvoiceCode) FROM TblInvoiceWork")).toLongLong(), first);
}

// The save's own transaction decides the works' currency, whatever the dialog saw: a work the document
// takes in another currency than its own refuses the save, which writes nothing, and so does a change of
// the document's currency under works it holds. A work an earlier version linked in another currency
// stays with the document as long as the document's currency does not change.
TEST_F(InvoiceSaveTest, ADocumentTakesWorksOnlyInItsOwnCurrency)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.5);
    const long customer = AddCustomer(QStringLiteral("Acme Ltd"));
    const long shekelWork = AddWork(customer);
    const long dollarWork = AddWork(customer);
    Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = ? WHERE Work_Code = ?"),
        { qlonglong(dollar), qlonglong(dollarWork) });
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.workCodes = QStringLiteral("0,%1").arg(shekelWork);
    r.code = tax.SaveInvoice(r, true);
    ASSERT_NE(r.code, 0);
    const QString links = QStringLiteral("SELECT group_concat(InvoiceWork_WorkCode) FROM (SELECT InvoiceWork_WorkCode "
                                         "FROM TblInvoiceWork ORDER BY 1)");
    const QString stored = QStringLiteral("SELECT Invoice_Curr2_Code || '/' || Invoice_WithVat FROM TblInvoice");

    const struct {
        const char* what;
        QString workCodes;
        long currency;
        bool isNew;
        bool saved;
    } cases[] = {
        { "a dollar work added", QStringLiteral("0,%1,%2").arg(shekelWork).arg(dollarWork), 1, false, false },
        { "a new document of a dollar work", QStringLiteral("0,%1").arg(dollarWork), 1, true, false },
        { "the document turned to dollars", QStringLiteral("0,%1").arg(shekelWork), dollar, false, false },
        { "its works unchanged", QStringLiteral("0,%1").arg(shekelWork), 1, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceRecord edited = r;
        edited.workCodes = c.workCodes;
        edited.curr2Code = int(c.currency);
        edited.rate = c.currency == 1 ? 0 : 3.5;
        edited.total = 200;
        if (!c.saved)
            AnswerMessageWithDatabaseFree(QStringLiteral("במטבע אחר"));
        EXPECT_EQ(tax.SaveInvoice(edited, c.isNew) != 0, c.saved);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 1);
        EXPECT_EQ(Scalar(links).toString(), QString::number(shekelWork));
        if (!c.saved) {
            EXPECT_EQ(Scalar(stored).toString(), QStringLiteral("1/117.0"));
        }
    }

    // Linked in dollars by an earlier version: the shekel invoice still saves with it.
    Link(QStringLiteral("TblInvoiceWork"), r.code, dollarWork);
    r.workCodes = QStringLiteral("0,%1,%2").arg(shekelWork).arg(dollarWork);
    EXPECT_EQ(tax.SaveInvoice(r, false), r.code);
    EXPECT_EQ(Scalar(links).toString(), QStringLiteral("%1,%2").arg(shekelWork).arg(dollarWork));
}

// Another PC saves a document dated after the one this PC is saving, and commits while this save waits for it:
// the save's own check of the order of days refuses the earlier day under the higher number, and stores nothing.
TEST_F(InvoiceSaveTest, ALaterDayAnotherPcSavedMeanwhileRefusesTheEarlierNewDocument)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_IssueDate, "
                                        "Invoice_StatusCode) VALUES (%1, '2026-12-20 00:00:00', 1)")
                             .arg(customer)),
        QStringLiteral("ok"));
    InvoiceRecord r = Record(customer, 100, 17, 117);
    r.issue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    AnswerMessage(QStringLiteral("קיימת חשבונית שהמספר שלה קטן יותר, אבל התאריך שלה מאוחר יותר (20/12/2026)."));
    {
        const CommitWhileWaited commit(other);
        EXPECT_EQ(tax.SaveInvoice(r, true), 0);
        EXPECT_TRUE(commit.Committed());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 1);
}
