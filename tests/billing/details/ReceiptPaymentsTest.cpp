/*
 * Drives the receipt dialog and the payment dialog it opens, and checks both the shown rows and
 * what is left in TblPay. A payment is written to the table as soon as its own dialog is saved,
 * marked as provisional while its receipt is still open, so the tests look at what a save, a
 * removal or a cancel of the receipt does to those rows. Scripts for the payment dialog are queued
 * before the receipt is run, because they are used during its modal run. The later tests run the
 * payment dialog by itself to check its required fields.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/details/ProvisionalPayments.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "platform/ado/ADODatabase.h"
#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"

#include <QComboBox>

namespace {

// Shown when a save is refused because the payments and the receipt's total differ by more than 1.
const QString kPaymentsMismatch = QStringLiteral("הסכום של אמצעי התשלום לא תואם את סכום הקבלה.");

// Holds one customer and the two ways of running a receipt: as a new one, with its total made in
// the dialog, or as a stored one, with its total passed in.
class ReceiptPaymentsTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        SetVat(17);
        customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // A new receipt whose total is 500 (a charge including VAT, no works).
    int RunNewReceipt(CInvoiceRecDlg& dlg, std::function<void(CInvoiceRecDlg&)> script, int close = IDC_DOC_SAVE)
    {
        // With no works, kind 3 makes the typed 500 the whole total, VAT included, so payments of
        // 500 match it. The callbacks are moved into the queued script, as it runs later, inside
        // DoModal.
        driver.Answer<CInvoiceRecDlg>([script = std::move(script), close](CInvoiceRecDlg& d) {
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
            d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("500"));
            script(d);
            // A script may have closed the dialog itself. In that case its result is passed on,
            // and the closing button is clicked only while the dialog is still open.
            return d.HasEnded() ? d.Result() : d.Click(close);
        });
        // One past the last stored receipt. With none stored this gives 1, the number the payment
        // dialog shows in the first test.
        PrepareNew(dlg, int(LastCode("TblInvoiceRec", "Invoice_Code") + 1), customer);
        return dlg.DoModal();
    }

    // A stored receipt of the given total, opened as the receipts list opens it.
    int RunStoredReceipt(
        long code, double total, std::function<int(CInvoiceRecDlg&)> script, CInvoiceRecDlg* out = nullptr)
    {
        driver.Answer<CInvoiceRecDlg>(std::move(script));
        CInvoiceRecDlg local;
        // A caller that needs the members after the run passes its own dialog; otherwise a local
        // one serves and is gone on return.
        CInvoiceRecDlg& dlg = out ? *out : local;
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(customer);
        dlg.m_nStatusCode = 1;
        dlg.m_fVatRate = 17;
        dlg.m_fTotal = total;
        dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
        return dlg.DoModal();
    }

    // The payment dialog answered as a user filling it: means, sum, then the other fields.
    void AnswerPayment(const QString& means, const QString& sum, QList<QPair<int, QString>> fields = {})
    {
        // Captures by value, since the script runs after this method has returned. Several calls
        // queue several answers, used in the order they were made.
        driver.Answer<CPaymentDlg>([=](CPaymentDlg& p) {
            p.SelectComboText(IDC_PAY_TYPE, means);
            // A null sum leaves the amount the dialog offers. Only null does so: an empty text
            // that is not null would be typed and would clear the field.
            if (!sum.isNull())
                p.Type(IDC_PAY_SUM, sum);
            for (const auto& field : fields) {
                // The bank is chosen from the combo's items, so the text must be a whole item such
                // as "12 | " followed by the name; the other fields take typed text.
                if (field.first == IDC_PAY_BANK)
                    p.SelectComboText(IDC_PAY_BANK, field.second);
                else
                    p.Type(field.first, field.second);
            }
            return p.Click(IDC_PAY_SAVE);
        });
    }

    // Counts the whole table and not one receipt's rows, so a payment left behind under any other
    // code is noticed too.
    int PaymentCount() { return Scalar("SELECT count(*) FROM TblPay").toInt(); }

    long customer = 0;
};

// Three payment dialogs are answered in turn: the first keeps the offered 500, the second adds 100
// and the third edits that one to 40. The 40 is then removed, so that the remaining 500 matches
// the total and the receipt can be saved.
TEST_F(ReceiptPaymentsTest, PaymentsAreAddedEditedAndRemovedBeforeTheReceiptIsSaved)
{
    driver.Answer<CPaymentDlg>([](CPaymentDlg& p) {
        EXPECT_EQ(p.Text(IDC_PAY_SUM), QStringLiteral("500.00")) << "a new payment offers the receipt's total";
        EXPECT_EQ(p.Text(IDC_PAY_TYPE), QStringLiteral("המחאה"));
        EXPECT_EQ(p.Text(IDC_PAY_RECEIPT_NUMBER), QStringLiteral("1"));
        p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("מזומן"));
        return p.Click(IDC_PAY_SAVE);
    });
    AnswerPayment(QStringLiteral("מזומן"), QStringLiteral("100"));
    driver.Answer<CPaymentDlg>([](CPaymentDlg& p) {
        EXPECT_EQ(p.Text(IDC_PAY_SUM), QStringLiteral("100.00"));
        p.Type(IDC_PAY_SUM, QStringLiteral("40"));
        return p.Click(IDC_PAY_SAVE);
    });
    AnswerMessage(QStringLiteral("האם למחוק את התשלום מהקבלה?"), IDOK);
    CInvoiceRecDlg dlg;
    long second = 0;
    const int result = RunNewReceipt(dlg, [&](CInvoiceRecDlg& d) {
        d.Click(IDC_REC_ADD_PAYMENT);
        d.Click(IDC_REC_ADD_PAYMENT);
        second = LastCode("TblPay", "Pay_Code");
        EXPECT_EQ(Column(d, IDC_REC_PAYMENTS, 1), (QStringList { "500.00", "100.00" }));
        // While the receipt is open, the row is already in the table and is marked with -1 as
        // provisional.
        EXPECT_EQ(Scalar("SELECT Pay_Provisional FROM TblPay WHERE Pay_Code = " + QString::number(second)).toInt(), -1);
        d.Click(IDC_REC_SHOW_PAYMENT); // the new row is the selected one
        EXPECT_EQ(Column(d, IDC_REC_PAYMENTS, 1), (QStringList { "500.00", "40.00" }));
        d.Click(IDC_REC_REMOVE_PAYMENT);
        EXPECT_EQ(Column(d, IDC_REC_PAYMENTS, 1), QStringList { "500.00" });
    });
    ASSERT_EQ(result, IDOK);
    // The second row has been deleted by now, so the last code in the table is the first
    // payment's.
    const long first = LastCode("TblPay", "Pay_Code");
    // The list of codes starts with a 0 before the real ones, so a payment with code 5 gives
    // "0,5". The lists of added and new codes below have no such 0.
    EXPECT_EQ(dlg.m_strPayCodes, QStringLiteral("0,%1").arg(first));
    EXPECT_EQ(dlg.m_strAddedPayCodes, QString::number(first));
    EXPECT_EQ(dlg.m_strNewPayCodes, QString::number(first));
    EXPECT_EQ(PaymentCount(), 1) << "the payment added and taken out in this run is gone";
    // Not under the number shown while adding (another computer's receipt may take it), but under the
    // run's own key, made from its first payment's code.
    EXPECT_EQ(dlg.m_nProvisionalKey, CProvisionalPayments::RunKey(first, FixedNow()));
    EXPECT_EQ(Scalar("SELECT Pay_InvoiceCode FROM TblPay").toLongLong(), dlg.m_nProvisionalKey);
    EXPECT_EQ(Scalar("SELECT Pay_Sum FROM TblPay").toDouble(), 500);
}

// While another program holds the database's write lock, a payment's save says the database is busy and
// leaves the payment dialog open with what was typed; saved again once the lock is gone, it joins the receipt.
TEST_F(ReceiptPaymentsTest, APaymentRefusedWhileAnotherProgramWritesKeepsWhatWasTyped)
{
    // The timeout is static and would carry over into other tests, so the former value is kept
    // here and put back after the run.
    const int patience = CADODatabase::BusyTimeout();
    CADODatabase::SetBusyTimeout(300); // the save need not wait the program's whole patience
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    AnswerMessage(DbOperation::CauseText(AdoError::Cause::Busy));
    driver.Answer<CPaymentDlg>([&](CPaymentDlg& p) {
        // The lock is taken only once the payment dialog is open, so that the payment's save is
        // the step that meets it. The UPDATE sets each value to itself: it changes no data but
        // holds the write lock until the rollback.
        EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
        EXPECT_EQ(other.Send(QStringLiteral("UPDATE TblValue SET Value_Desc = Value_Desc")), QStringLiteral("ok"));
        p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("מזומן"));
        p.Type(IDC_PAY_SUM, QStringLiteral("500"));
        p.Type(IDC_PAY_COMMENT, QStringLiteral("שולם בסניף"));
        // The texts are read back from the controls before the click, so the comparison after it
        // does not depend on how the dialog formats what was typed.
        const QStringList typed = { p.Text(IDC_PAY_TYPE), p.Text(IDC_PAY_SUM), p.Text(IDC_PAY_COMMENT) };
        // A result of 0 means that the click did not end the dialog.
        EXPECT_EQ(p.Click(IDC_PAY_SAVE), 0);
        EXPECT_EQ((QStringList { p.Text(IDC_PAY_TYPE), p.Text(IDC_PAY_SUM), p.Text(IDC_PAY_COMMENT) }), typed);
        EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
        return p.Click(IDC_PAY_SAVE);
    });
    CInvoiceRecDlg dlg;
    const int result = RunNewReceipt(dlg, [](CInvoiceRecDlg& d) {
        d.Click(IDC_REC_ADD_PAYMENT);
        EXPECT_EQ(Column(d, IDC_REC_PAYMENTS, 1), QStringList { "500.00" });
    });
    CADODatabase::SetBusyTimeout(patience);
    EXPECT_EQ(result, IDOK);
    // One message for the refused save and none for the second, which ran after the rollback.
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(
        Scalar("SELECT Pay_PayType || '|' || printf('%.2f', Pay_Sum) || '|' || Pay_Comment FROM TblPay").toString(),
        QStringLiteral("מזומן|500.00|שולם בסניף"));
}

// Each bank item starts with the bank's number: the items stand in the numbers' order (4 before 10), after
// the empty first item.
TEST_F(ReceiptPaymentsTest, BanksStandInTheOrderOfTheirNumbers)
{
    // A second bank with number 10, so that equal numbers are covered as well. Sorted as text, the
    // 10s would stand before 4 and 9.
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES ('10', 'א בנק נוסף')"));
    QStringList numbers;
    driver.Answer<CPaymentDlg>([&numbers](CPaymentDlg& p) {
        const auto* banks = qobject_cast<QComboBox*>(p.ControlWidget(IDC_PAY_BANK));
        // If the control were not a combo box, the loop would be skipped and the comparison below
        // would fail on an empty list instead of the test crashing.
        for (int i = 0; banks && i < banks->count(); ++i)
            numbers << banks->itemText(i).section(QStringLiteral(" | "), 0, 0);
        return p.Click(IDCANCEL);
    });
    CInvoiceRecDlg dlg;
    RunNewReceipt(
        dlg, [](CInvoiceRecDlg& d) { d.Click(IDC_REC_ADD_PAYMENT); }, IDCANCEL);
    EXPECT_EQ(numbers,
        (QStringList { "", "4", "9", "10", "10", "11", "12", "13", "14", "17", "20", "31", "46", "52", "54" }));
}

TEST_F(ReceiptPaymentsTest, CancellingTheReceiptLeavesNoPaymentBehind)
{
    // The null sum keeps the offered 500. The payment is saved in its own dialog, so its row
    // exists until the cancel of the receipt takes it away.
    AnswerPayment(QStringLiteral("מזומן"), QString());
    CInvoiceRecDlg dlg;
    EXPECT_EQ(RunNewReceipt(
                  dlg, [](CInvoiceRecDlg& d) { d.Click(IDC_REC_ADD_PAYMENT); }, IDCANCEL),
        IDCANCEL);
    EXPECT_EQ(PaymentCount(), 0);

    // A saved receipt keeps its stored payments; the one added in the cancelled run goes.
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    const long stored = AddPayment(code, 300);
    AnswerPayment(QStringLiteral("מזומן"), QStringLiteral("200"));
    RunStoredReceipt(code, 500, [](CInvoiceRecDlg& d) {
        d.Click(IDC_REC_ADD_PAYMENT);
        return d.Click(IDCANCEL);
    });
    // Joining the codes of the whole table shows in one check that the stored payment of 300 is
    // there and that the 200 added in the cancelled run is not.
    EXPECT_EQ(Scalar("SELECT group_concat(Pay_Code) FROM TblPay").toString(), QString::number(stored));
}

TEST_F(ReceiptPaymentsTest, SavedReceiptListsItsPaymentsAgainExactly)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    // 300 and 200 make up the receipt's 500, which the save requires. The cheque is given all four
    // of its details and the transfer its reference, as either would be refused without them.
    AnswerPayment(QStringLiteral("המחאה"), QStringLiteral("300"),
        { { IDC_PAY_CHECK_NO, "1234" }, { IDC_PAY_ACCOUNT, "55667" }, { IDC_PAY_BRANCH, "612" },
            { IDC_PAY_BANK, QStringLiteral("12 | בנק הפועלים") } });
    AnswerPayment(QStringLiteral("העברה בנקאית"), QStringLiteral("200"), { { IDC_PAY_REFERENCE, "TR-778" } });
    QList<QStringList> shown;
    CInvoiceRecDlg dlg;
    ASSERT_EQ(RunStoredReceipt(
                  code, 500,
                  [&](CInvoiceRecDlg& d) {
                      d.Click(IDC_REC_ADD_PAYMENT);
                      d.Click(IDC_REC_ADD_PAYMENT);
                      shown = Rows(d, IDC_REC_PAYMENTS);
                      return d.Click(IDC_DOC_SAVE);
                  },
                  &dlg),
        IDOK);
    ASSERT_EQ(shown.size(), 2);
    // The first column is left out here. The third holds the number that belongs to the means: the
    // cheque's number or the transfer's reference. The date was not typed by the script and is not
    // the receipt's own day, which is 10/12/2026.
    EXPECT_EQ(shown[0].mid(1), (QStringList { "300.00", "1234", QStringLiteral("המחאה"), "16/12/2026" }));
    EXPECT_EQ(shown[1].mid(1), (QStringList { "200.00", "TR-778", QStringLiteral("העברה בנקאית"), "16/12/2026" }));
    // The payment stores the bank's code and not the number seen in the combo, so the expected
    // value is looked up by the number.
    EXPECT_EQ(Scalar("SELECT Pay_BankCode FROM TblPay WHERE Pay_CheckNo = '1234'").toInt(),
        Scalar("SELECT Bank_Code FROM TblBank WHERE Bank_Num = '12'").toInt());

    // Opens the receipt again with a new dialog that must read the rows from the database; whole
    // rows are compared this time, the first column included.
    RunStoredReceipt(code, 500, [&](CInvoiceRecDlg& d) {
        EXPECT_EQ(Rows(d, IDC_REC_PAYMENTS), shown);
        EXPECT_TRUE(d.IsEnabled(IDC_REC_SHOW_PAYMENT));
        return d.Click(IDCANCEL);
    });
}

// A difference of exactly 1 is accepted both ways: 499 and 501 against 500, and 100 against 99.
// One of 1.01 is refused: 498.99 against 500, and 100 against 101.01.
TEST_F(ReceiptPaymentsTest, PaymentsMustMatchTheTotalWithinOne)
{
    struct Case {
        double first, second, total;
        bool match;
    };
    const Case cases[] = {
        { 250, 249, 500, true },
        { 250, 251, 500, true },
        { 250, 248.99, 500, false },
        { 50, 50, 101.01, false },
        { 50, 50, 99, true },
    };
    for (const Case& c : cases) {
        driver.ClearLog();
        const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
        AddPayment(code, c.first);
        AddPayment(code, c.second);
        // The message is queued only for the cases that should be refused; each case has a new
        // receipt, so payments do not add up between them.
        if (!c.match)
            AnswerMessage(kPaymentsMismatch);
        const int result = RunStoredReceipt(code, c.total, [](CInvoiceRecDlg& d) {
            d.Click(IDC_DOC_SAVE);
            // A refused save leaves the dialog open, so it is cancelled here. That is why a
            // mismatch is expected to return IDCANCEL.
            return d.HasEnded() ? d.Result() : d.Click(IDCANCEL);
        });
        EXPECT_EQ(result, c.match ? IDOK : IDCANCEL) << c.second << " against " << c.total;
    }
}

// No payments count as a sum of 0 under the same tolerance: a total of 2 is refused and 0.5 is
// saved. With no row to work on, the show and remove buttons are disabled.
TEST_F(ReceiptPaymentsTest, ReceiptWithoutPaymentsMatchesOnlyANearZeroTotal)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    AnswerMessage(kPaymentsMismatch);
    EXPECT_EQ(RunStoredReceipt(code, 2,
                  [](CInvoiceRecDlg& d) {
                      d.Click(IDC_DOC_SAVE);
                      EXPECT_FALSE(d.IsEnabled(IDC_REC_SHOW_PAYMENT));
                      EXPECT_FALSE(d.IsEnabled(IDC_REC_REMOVE_PAYMENT));
                      return d.Click(IDCANCEL);
                  }),
        IDCANCEL);
    EXPECT_EQ(RunStoredReceipt(code, 0.5, [](CInvoiceRecDlg& d) { return d.Click(IDC_DOC_SAVE); }), IDOK);
}

// A cancel keeps the receipt's payments, the record of what was paid: the list saving the cancel leaves them.
TEST_F(ReceiptPaymentsTest, CancellingTheReceiptKeepsItsPayments)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    const long payment = AddPayment(code, 500);
    // Two questions come in this order: that the receipt will be marked as cancelled, and that its
    // sum is zero. The payments of 500 against a total of 0 do not stop the cancel, though an
    // ordinary save requires them to match.
    AnswerMessage(QStringLiteral("הקבלה תסומן כמבוטלת. האם להמשיך?"), IDOK);
    AnswerMessage(QStringLiteral("סכום החשבונית הוא אפס"), IDOK);
    CInvoiceRecDlg dlg;
    ASSERT_EQ(RunStoredReceipt(
                  code, 0, [](CInvoiceRecDlg& d) { return d.Click(IDC_DOC_DELETE); }, &dlg),
        IDOK);
    EXPECT_EQ(dlg.m_bCancelled, 1);
    EXPECT_EQ(dlg.m_strPayCodes, QStringLiteral("0,%1").arg(payment));
    EXPECT_EQ(PaymentCount(), 1);
}

TEST_F(ReceiptPaymentsTest, PrintedReceiptShowsItsPaymentsReadOnlyButForTheComment)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    const long payment = AddPayment(code, 500);
    // Queued before the receipt's script although the receipt opens first: an answer is matched to
    // the type of the dialog, and only answers for the same type depend on their order.
    driver.Answer<CPaymentDlg>([](CPaymentDlg& p) {
        for (int id : { IDC_PAY_DATE, IDC_PAY_TYPE, IDC_PAY_SUM, IDC_PAY_CHECK_NO, IDC_PAY_BANK, IDC_PAY_CARD_NO })
            EXPECT_FALSE(p.IsEnabled(id)) << id;
        p.Type(IDC_PAY_COMMENT, QStringLiteral("התקבל בדואר"));
        return p.Click(IDC_PAY_SAVE);
    });
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_REC_ADD_PAYMENT));
        EXPECT_FALSE(d.IsEnabled(IDC_REC_REMOVE_PAYMENT));
        d.Click(IDC_REC_SHOW_PAYMENT);
        return d.Click(IDCANCEL);
    });
    CInvoiceRecDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nPrinted = 1;
    dlg.DoModal();
    // The receipt itself was closed with cancel, yet the comment is stored: saving the payment
    // dialog writes the row of an existing payment at once, and the cancel does not undo it.
    EXPECT_EQ(Scalar("SELECT Pay_Comment FROM TblPay WHERE Pay_Code = " + QString::number(payment)).toString(),
        QStringLiteral("התקבל בדואר"));
    EXPECT_EQ(Scalar("SELECT Pay_Sum FROM TblPay").toDouble(), 500);
}

TEST_F(ReceiptPaymentsTest, CardValidityShowsOnlyForAPaymentThatHasOne)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    const long cheque = AddPayment(code, 300, QStringLiteral("המחאה"));
    // The cheque gets its number, account, branch and bank because it is saved again below, and a
    // missing one would bring up a message. Its card month and year stay unset, which is the case
    // under test.
    Exec(QStringLiteral("UPDATE TblPay SET Pay_CheckNo = '1234', Pay_AccountNo = '55667', Pay_Branch = '612', "
                        "Pay_BankCode = (SELECT Bank_Code FROM TblBank WHERE Bank_Num = '12') WHERE Pay_Code = %1")
             .arg(cheque));
    const long card = AddPayment(code, 200, QStringLiteral("כרטיס אשראי"));
    Exec(QStringLiteral("UPDATE TblPay SET Pay_Date = '2026-12-11 00:00:00', Pay_CardMonth = 5, Pay_CardYear = 28 "
                        "WHERE Pay_Code = %1")
             .arg(card));
    QList<QStringList> validity;
    const auto record = [&](CPaymentDlg& p) {
        validity << QStringList { p.Text(IDC_PAY_TYPE), p.Text(IDC_PAY_CARD_MONTH), p.Text(IDC_PAY_CARD_YEAR) };
    };
    // The cheque is saved again with its empty fields; the card is only looked at.
    driver.Answer<CPaymentDlg>([&](CPaymentDlg& p) {
        record(p);
        return p.Click(IDC_PAY_SAVE);
    });
    driver.Answer<CPaymentDlg>([&](CPaymentDlg& p) {
        record(p);
        return p.Click(IDCANCEL);
    });
    RunStoredReceipt(code, 500, [](CInvoiceRecDlg& d) {
        // The rows are opened in the order of the two answers queued above: the cheque first, then
        // the card.
        for (int row : { 0, 1 }) {
            d.SelectRow(IDC_REC_PAYMENTS, row);
            d.Click(IDC_REC_SHOW_PAYMENT);
        }
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(validity,
        (QList<QStringList> { { QStringLiteral("המחאה"), QString(), QString() },
            { QStringLiteral("כרטיס אשראי"), QStringLiteral("5"), QStringLiteral("28") } }));
    EXPECT_TRUE(Messages().isEmpty());
    // The empty month and year are saved as 0 and 0. A NULL in either would make the whole joined
    // text NULL, so this also shows that numbers were written.
    EXPECT_EQ(
        Scalar("SELECT Pay_CardMonth || '/' || Pay_CardYear FROM TblPay WHERE Pay_Code = " + QString::number(cheque))
            .toString(),
        QStringLiteral("0/0"));
}

// Each case fills only the listed fields and expects the message for what is still missing, or
// none. For a cheque the number is asked for before the bank; for a card, the validity before the
// identity number. A negative sum is accepted, an empty one is not.
TEST_F(ReceiptPaymentsTest, PaymentDetailsNeededByEachMeans)
{
    struct Case {
        const char16_t* means;
        QList<QPair<int, QString>> fields;
        const char16_t* message; // nullptr: accepted
    };
    const Case cases[] = {
        { u"המחאה", {}, u"מספר ההמחאה חסר" },
        { u"המחאה", { { IDC_PAY_CHECK_NO, "1" }, { IDC_PAY_ACCOUNT, "2" }, { IDC_PAY_BRANCH, "3" } },
            u"מספר הבנק חסר" },
        { u"מזומן", { { IDC_PAY_SUM, "" } }, u"הסכום לחיוב חסר" },
        { u"מזומן", {}, nullptr },
        { u"מזומן", { { IDC_PAY_SUM, "-20" } }, nullptr },
        { u"העברה בנקאית", {}, u"האסמכתא חסרה" },
        { u"העברה בנקאית", { { IDC_PAY_REFERENCE, "R1" } }, nullptr },
        { u"כרטיס אשראי", { { IDC_PAY_CARD_NO, "4580" }, { IDC_PAY_CARD_TYPE, "ויזה" } }, u"תוקף הכרטיס חסר" },
        { u"כרטיס אשראי",
            { { IDC_PAY_CARD_NO, "4580" }, { IDC_PAY_CARD_TYPE, "ויזה" }, { IDC_PAY_CARD_MONTH, "5" },
                { IDC_PAY_CARD_YEAR, "28" } },
            u"מספר תעודת הזהות חסר" },
        { u"כרטיס אשראי",
            { { IDC_PAY_CARD_NO, "4580" }, { IDC_PAY_CARD_TYPE, "ויזה" }, { IDC_PAY_CARD_MONTH, "5" },
                { IDC_PAY_CARD_YEAR, "28" }, { IDC_PAY_ID, "123456782" } },
            nullptr },
    };
    for (const Case& c : cases) {
        const QString means = QString::fromUtf16(c.means);
        // Clears what the former case left in the log, so that the count of messages below is for
        // this case alone.
        driver.ClearLog();
        if (c.message)
            AnswerMessage(QString::fromUtf16(c.message));
        driver.Answer<CPaymentDlg>([&](CPaymentDlg& p) {
            p.SelectComboText(IDC_PAY_TYPE, means);
            for (const auto& field : c.fields)
                p.Type(field.first, field.second);
            p.Click(IDC_PAY_SAVE);
            return p.HasEnded() ? p.Result() : p.Click(IDCANCEL);
        });
        CPaymentDlg dlg;
        // Gives the dialog a sum to offer, so a case that does not touch the sum is not refused
        // for lacking it.
        dlg.m_fSum = 100;
        EXPECT_EQ(dlg.DoModal(), c.message ? IDCANCEL : IDOK) << means.toStdString();
        EXPECT_EQ(Messages().size(), c.message ? 1 : 0) << means.toStdString();
    }
}

// Goes through the means in one run of the dialog, so fields must be switched off as well as on.
// It opens on the cheque; cash leaves the sum without any of the listed details, and a transfer
// has the account and the reference but no cheque number.
TEST_F(ReceiptPaymentsTest, EachMeansEnablesItsOwnFields)
{
    driver.Answer<CPaymentDlg>([](CPaymentDlg& p) {
        EXPECT_TRUE(p.IsEnabled(IDC_PAY_CHECK_NO));
        EXPECT_TRUE(p.IsEnabled(IDC_PAY_BANK));
        EXPECT_FALSE(p.IsEnabled(IDC_PAY_REFERENCE));
        p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("מזומן"));
        for (int id : { IDC_PAY_CHECK_NO, IDC_PAY_ACCOUNT, IDC_PAY_BRANCH, IDC_PAY_BANK, IDC_PAY_REFERENCE,
                 IDC_PAY_CARD_NO, IDC_PAY_CARD_MONTH, IDC_PAY_ID })
            EXPECT_FALSE(p.IsEnabled(id)) << id;
        EXPECT_TRUE(p.IsEnabled(IDC_PAY_SUM));
        p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("העברה בנקאית"));
        EXPECT_TRUE(p.IsEnabled(IDC_PAY_REFERENCE));
        EXPECT_TRUE(p.IsEnabled(IDC_PAY_ACCOUNT));
        EXPECT_FALSE(p.IsEnabled(IDC_PAY_CHECK_NO));
        // A month past 12 passes the required fields and is refused by the range check.
        p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("כרטיס אשראי"));
        for (auto [id, text] : { QPair<int, QString> { IDC_PAY_CARD_NO, "4580" }, { IDC_PAY_CARD_TYPE, "ויזה" },
                 { IDC_PAY_CARD_MONTH, "13" }, { IDC_PAY_CARD_YEAR, "28" }, { IDC_PAY_ID, "1" } })
            p.Type(id, text);
        // Month 13 is the only bad value, and the identity number "1" is enough here, so the
        // refusal comes from the range check.
        p.Click(IDC_PAY_SAVE);
        EXPECT_FALSE(p.HasEnded());
        return p.Click(IDCANCEL);
    });
    // Answers whatever message comes, without tying the test to its text; the count at the end
    // makes sure that there was just one.
    driver.AnswerAlways<CMessageDlg>([](CMessageDlg& m) { return m.Click(IDOK); });
    CPaymentDlg dlg;
    dlg.m_fSum = 100;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Messages().size(), 1) << "the range message alone";
}

}
