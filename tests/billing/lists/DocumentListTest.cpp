/*
 * Opens the deal invoice, tax invoice and receipt lists on rows put straight into the database,
 * then compares cells, messages and stored rows with fixed expectations. A script is registered
 * with the driver before its dialog opens, and DoModal runs it on the live dialog; details and
 * payment dialogs opened from a list are answered the same way. Lists open newest first, so row 0
 * holds the highest code. Codes count from 1 in a fresh table, which lets the expectations name
 * them outright.
 */
#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/DbOperation.h"
#include "common/NewDatabase.h"
#include "platform/afx/AfxConst.h"
#include "resources/main/resource.h"
#include "tests/support/SmallFileSystem.h"

namespace {
class DocumentListTest : public BillingTest {
protected:
    // Ends a details dialog as its save (IDOK) or its Cancel would, with the members the script set.
    static int Close(CDialog& d, int result)
    {
        // Members set by the script stay on the dialog object after it ends, which is where the
        // list that opened it picks them up.
        d.EndDialog(result);
        return result;
    }
    // Runs one list from opening to close. The preset acts on the list object before DoModal,
    // since the members it sets decide what the list shows when it opens. The result of DoModal is
    // dropped, so tests that need it build their list themselves.
    template <class List> void Run(std::function<int(List&)> script, std::function<void(List&)> preset = {})
    {
        driver.Answer<List>(std::move(script));
        List list;
        // Calling an empty std::function throws, so a missing preset has to be skipped.
        if (preset)
            preset(list);
        list.DoModal();
    }
};
}

// The titles and the commands' texts follow the two document settings.
TEST_F(DocumentListTest, CaptionsFollowTheDocumentSettings)
{
    // The two settings are switched together: the first case has both on, the second both off.
    const struct {
        int secondDoc;
        int proforma;
        const char* dealTitle;
        const char* dealAdd;
        const char* dealReceiptItem;
        const char* receiptsTitle;
        const char* receiptsAdd;
    } cases[] = {
        { 1, 1, "חשבוניות עסקה", "הוסף חשבונית", "צור קבלה מהחשבוניות המסומנות", "קבלות", "הוסף קבלה" },
        { 0, 0, "חשבונות עסקה", "הוסף חשבון", "צור חשבונית מס/קבלה מהחשבונות המסומנים", "חשבוניות מס/קבלה",
            "הוסף חשבונית" },
    };
    for (const auto& c : cases) {
        SetDocumentKind(QStringLiteral("SecondDoc"), c.secondDoc);
        SetDocumentKind(QStringLiteral("ProformaAsInvoice"), c.proforma);
        // With this value the deal list's button offers the receipt command, whose text is among
        // those that change with the settings.
        SetIni(QStringLiteral("WorkInvoice"), 2);
        Run<CInvoiceDealListDlg>([&](CInvoiceDealListDlg& d) {
            EXPECT_EQ(d.GetWindowText(), QString::fromUtf8(c.dealTitle));
            EXPECT_EQ(d.Text(IDC_LIST_ADD), QString::fromUtf8(c.dealAdd));
            EXPECT_EQ(d.Text(IDC_INVOICES_FROM_DEALS), QString::fromUtf8(c.dealReceiptItem)); // "WorkInvoice" 2
            return d.Click(IDCANCEL);
        });
        Run<CInvoiceRecListDlg>([&](CInvoiceRecListDlg& d) {
            EXPECT_EQ(d.GetWindowText(), QString::fromUtf8(c.receiptsTitle));
            EXPECT_EQ(d.Text(IDC_LIST_ADD), QString::fromUtf8(c.receiptsAdd));
            return d.Click(IDCANCEL);
        });
        // The tax invoice list is checked against the same fixed texts in both cases: neither
        // setting may alter it.
        Run<CInvoiceListDlg>([&](CInvoiceListDlg& d) {
            EXPECT_EQ(d.GetWindowText(), u"חשבוניות מס");
            EXPECT_EQ(d.Text(IDC_LIST_ADD), u"הוסף חשבונית");
            return d.Click(IDCANCEL);
        });
    }
}

// The amount column sorts by the whole amount, agorot included, both ways.
TEST_F(DocumentListTest, TheAmountColumnSortsByTheWholeAmount)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // Three of the totals share the whole part 1234, so a sort that dropped the decimals would see
    // them as equal and leave them misplaced. The insertion order matches neither expected order.
    for (const double total : { 1234.56, 1233.99, 1234.10, 1234.90 })
        AddDocument(QStringLiteral("TblInvoiceDeal"), customer, total, 0, total);
    Run<CInvoiceDealListDlg>([](CInvoiceDealListDlg& d) {
        d.ClickHeader(IDC_LIST_ROWS, 2);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "1233.99", "1234.10", "1234.56", "1234.90" }));
        // A second click on the same header reverses the direction.
        d.ClickHeader(IDC_LIST_ROWS, 2);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "1234.90", "1234.56", "1234.10", "1233.99" }));
        return d.Click(IDCANCEL);
    });
}

TEST_F(DocumentListTest, TheListShowsTheDocumentsNewestFirstWithTheirNumbers)
{
    // The first number is 1001, so a document's number is its code plus 1000: code 3 shows as
    // 1003.
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    Run<CInvoiceListDlg>([](CInvoiceListDlg& d) {
        // An empty list still holds one row, with code 0 and the "no results" text in the customer
        // column. The count stays 0 and Edit is disabled, so that row does not pass for a
        // document.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", "", "", "", "אין תוצאות", "" } }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), u"כמות תוצאות: 0");
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        return d.Click(IDCANCEL);
    });
    AddDocument(QStringLiteral("TblInvoice"), customer, 1000, 170, 1234.5, QStringLiteral("Invoice_Desc = 'חוזה'"));
    AddDocument(QStringLiteral("TblInvoice"), customer, 0.5, 0, 0.5, QStringLiteral("Invoice_Archived = 1"));
    AddDocument(QStringLiteral("TblInvoice"), customer, 1, 0, 1, QStringLiteral("Invoice_IssueDate = NULL"));
    // No customer has this code, so the document is absent from the list, even once archived ones
    // are included.
    AddDocument(QStringLiteral("TblInvoice"), customer + 1, 1, 0, 1); // its customer is gone
    Run<CInvoiceListDlg>([](CInvoiceListDlg& d) {
        // Code 2 is hidden as archived and code 4 for its missing customer. A NULL issue date
        // shows as empty text, and the amount is the stored total, 1234.50, not 1000 + 170.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
            (QList<QStringList> { { "3", "", "1.00", "לא שולם", "", "1003", "אורן תרגומים", "0" },
                { "1", "01/12/2026", "1234.50", "לא שולם", "חוזה", "1001", "אורן תרגומים", "0" } }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), u"כמות תוצאות: 2");
        // The archived box takes effect through the Filter click that follows. Code 2 then appears
        // between 3 and 1 with its 0.50.
        d.Click(IDC_INVOICES_ARCHIVED);
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "1.00", "0.50", "1234.50" }));
        EXPECT_EQ(d.m_nCustomerCode, -1); // no customer chosen
        d.ClickHeader(IDC_LIST_ROWS, 5);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 5), (QStringList { "1001", "1002", "1003" }));
        return d.Click(IDCANCEL);
    });
    // A preset code list shows exactly those documents, archived or not.
    Run<CInvoiceListDlg>(
        [](CInvoiceListDlg& d) {
            EXPECT_EQ(Column(d, IDC_LIST_ROWS, 0), (QStringList { "2" }));
            // Clear drops the preset code list as well, so the list returns to its ordinary
            // content: codes 3 and 1, without the archived 2.
            d.Click(IDC_LIST_CLEAR);
            EXPECT_EQ(Column(d, IDC_LIST_ROWS, 0), (QStringList { "3", "1" }));
            return d.Click(IDCANCEL);
        },
        [](CInvoiceListDlg& list) { list.m_strCodeList = QStringLiteral("2"); });
}

// A filter whose reading fails on a later row (as a damaged page would) keeps the rows the list showed and
// shows 61446 once; the rows read before the failure never reach the list.
TEST_F(DocumentListTest, AFillThatFailsHalfWayKeepsTheListAsItWas)
{
    // The failing customer gets the older document, code 1. The list reads newest first, so code 2
    // is read successfully before the error strikes.
    const long failing = AddCustomer(QStringLiteral("דנה"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddDocument(QStringLiteral("TblInvoiceDeal"), failing, 1, 0, 1);
    AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 2, 0, 2);
    const QString recordError = QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה");
    AnswerMessage(recordError);
    Run<CInvoiceDealListDlg>([&](CInvoiceDealListDlg& d) {
        const QList<QStringList> shown = Rows(d, IDC_LIST_ROWS);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 0), (QStringList { "2", "1" }));
        // The newest document reads; the next one's customer name overflows when it is computed.
        Exec(QStringLiteral("ALTER TABLE TblCustomer RENAME TO TblCustomerRows"));
        // A view takes over the table's name, so the list's own query runs unchanged. SQLite's
        // abs() raises an overflow error for the smallest 64-bit integer, which is written as a
        // subtraction because its positive part does not fit a literal. The error comes when that
        // customer's row is computed, not when the query is prepared.
        Exec(
            QStringLiteral("CREATE VIEW TblCustomer AS SELECT Customer_Code, CASE WHEN Customer_Code = %1 THEN "
                           "abs(-9223372036854775807 - 1) ELSE Customer_Name END AS Customer_Name FROM TblCustomerRows")
                .arg(failing));
        d.Click(IDC_LIST_FILTER);
        // Compares all cells with the snapshot, so a list cleared or partly refilled before the
        // failure would show up here.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), shown);
        EXPECT_EQ(Messages().filter(recordError).size(), 1);
        return d.Click(IDCANCEL);
    });
}

// Each kind's rows, with and without a numbering offset: the amount rounded from the stored value, the
// number shown beside the code, the receipt link of a tax invoice.
TEST_F(DocumentListTest, EachKindShowsItsRowTexts)
{
    // Only receipts get an offset, so codes 1 to 4 become 501 to 504, while deal and tax invoices
    // show their code as the number.
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 501 WHERE Value_Desc = 'MinInvoiceRec'"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    for (const QString& table : { QStringLiteral("TblInvoiceDeal"), QStringLiteral("TblInvoiceRec") }) {
        AddDocument(table, customer, 1000, 170, 1170, QStringLiteral("Invoice_Desc = 'חוזה'"));
        // As a double, 2.675 lies slightly below its decimal value, so it shows as 2.67.
        AddDocument(table, customer, 2, 0.675, 2.675);
        // 0.125 is exact in binary, a true tie, and shows as 0.13. The date 1970-01-01 counts as
        // no date and shows as empty text.
        AddDocument(table, customer, 0.1, 0.025, 0.125, QStringLiteral("Invoice_IssueDate = '1970-01-01 00:00:00'"));
        AddDocument(table, customer, -1500, -255, -1755.004);
    }
    // The receipt code goes to the eighth column, which the deal rows below do not have.
    AddDocument(QStringLiteral("TblInvoice"), customer, 10, 1.7, 11.7, QStringLiteral("Invoice_RecCode = 2"));
    const QList<QStringList> deals = { { "4", "01/12/2026", "-1755.00", "לא שולם", "", "4", "אורן תרגומים" },
        { "3", "", "0.13", "לא שולם", "", "3", "אורן תרגומים" },
        { "2", "01/12/2026", "2.67", "לא שולם", "", "2", "אורן תרגומים" },
        { "1", "01/12/2026", "1170.00", "לא שולם", "חוזה", "1", "אורן תרגומים" } };
    Run<CInvoiceDealListDlg>([&](CInvoiceDealListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), deals);
        return d.Click(IDCANCEL);
    });
    Run<CInvoiceRecListDlg>([&](CInvoiceRecListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "-1755.00", "0.13", "2.67", "1170.00" }));
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 5), (QStringList { "504", "503", "502", "501" }));
        return d.Click(IDCANCEL);
    });
    Run<CInvoiceListDlg>([](CInvoiceListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
            (QList<QStringList> { { "1", "01/12/2026", "11.70", "לא שולם", "", "1", "אורן תרגומים", "2" } }));
        return d.Click(IDCANCEL);
    });
}

// A new tax invoice is shown as the first number while it is added, and stored under its own code.
TEST_F(DocumentListTest, AddingATaxInvoiceShowsItsNumberAndItsRow)
{
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
        EXPECT_TRUE(d.m_bNew);
        // The invoice is not stored yet, but the dialog can already show the number it is due to
        // get, here 1001.
        EXPECT_EQ(d.m_nCode + d.m_nNumberOffset, 1001);
        EXPECT_EQ(d.m_nCustomerCode, customer);
        // These members play the part of the user's typing; after IDOK the list uses them for both
        // the stored record and the new row.
        d.m_strSubject = QStringLiteral("תרגום");
        d.m_fNet = 1000;
        d.m_fVat = 170;
        d.m_fTotal = 1170;
        d.m_nCurr2Code = 1;
        d.m_nStatusCode = 1;
        d.m_strStatusName = QStringLiteral("לא שולם");
        d.m_strCustomerName = QStringLiteral("אורן תרגומים");
        d.m_strWorkCodes = QStringLiteral("0");
        return Close(d, IDOK);
    });
    Run<CInvoiceListDlg>(
        [](CInvoiceListDlg& d) {
            d.Click(IDC_LIST_ADD);
            EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
                (QList<QStringList> {
                    { "1", "16/12/2026", "1170.00", "לא שולם", "תרגום", "1001", "אורן תרגומים", "0" } }));
            return d.Click(IDCANCEL);
        },
        [&](CInvoiceListDlg& list) { list.m_nCustomerCode = int(customer); });
    // The row is stored under code 1; 1001 exists only as the displayed number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_WithVat FROM TblInvoice WHERE Invoice_Code = 1")).toDouble(), 1170);
    // Adding an unpaid invoice also raises the customer's count of due invoices.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer")).toInt(), 1);
}

// The tax list's command: a receipt for the marked invoices, shown in their rows, opened in its list.
TEST_F(DocumentListTest, AReceiptForTheMarkedTaxInvoices)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long t1 = AddDocument(QStringLiteral("TblInvoice"), customer, 1000, 170, 1170);
    const long t2 = AddDocument(QStringLiteral("TblInvoice"), customer, 500, 85, 585);
    AnswerMessage(QStringLiteral("האם ליצור קבלה לחשבוניות המסומנות?"));
    // The receipt is already stored when its dialog opens, so m_bNew is false and the total is
    // 1170 + 585 = 1755. Closing with Cancel does not take it back: the count at the end is still
    // 1.
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        EXPECT_FALSE(d.m_bNew);
        EXPECT_DOUBLE_EQ(d.m_fTotal, 1755);
        return Close(d, IDCANCEL);
    });
    Run<CInvoiceListDlg>([&](CInvoiceListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.Click(IDC_INVOICES_RECEIPT_FROM_TAX);
        // Both rows are refreshed in the open list, with receipt code 1 in the last column and the
        // paid status, without a new filter.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 7), (QStringList { "1", "1" }));
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "שולם", "שולם" }));
        // Asked again, the paid invoice is refused.
        AnswerMessage(QStringLiteral("האם ליצור קבלה לחשבוניות המסומנות?"));
        // The question comes first and the refusal after it, so two answers are queued.
        AnswerMessage(QStringLiteral("לחשבונית זו יש כבר קבלה"));
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_INVOICES_RECEIPT_FROM_TAX);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRec")).toInt(), 1);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice WHERE Invoice_RecCode = 1 AND Invoice_Code IN (%1, %2)")
                   .arg(t1)
                   .arg(t2))
            .toInt(),
        2);
}

TEST_F(DocumentListTest, DeleteCancelsTheMarkedDocumentsAfterTheQuestion)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 100, 17, 117);
    AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 200, 34, 234);
    Run<CInvoiceDealListDlg>([this](CInvoiceDealListDlg& d) {
        // Row 1 is the older document, code 1, because the newest is on top.
        d.SelectRow(IDC_LIST_ROWS, 1);
        // Answering Cancel must leave both statuses alone. The row stays marked, so the second
        // Delete needs no new selection.
        AnswerMessage(QStringLiteral("החשבוניות המסומנות יהפכו למבוטלות"), IDCANCEL);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "לא שולם", "לא שולם" }));
        AnswerMessage(QStringLiteral("החשבוניות המסומנות יהפכו למבוטלות"));
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "לא שולם", "מבוטל" }));
        return d.Click(IDCANCEL);
    });
    // The reversal row names the cancelled document by its number, 1, which confirms that the
    // marked document was reversed and not the one above it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Num FROM TblInvoiceDealRev")).toInt(), 1);
}

// A document link opens its document; a code the list does not hold opens nothing.
TEST_F(DocumentListTest, OpeningByCodeOpensThatDocumentOnly)
{
    // The first document is archived, so an ordinary filter would hide it; opening by code has to
    // reach it all the same.
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long first
        = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 100, 17, 117, QStringLiteral("Invoice_Archived = 1"));
    AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 200, 34, 234);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        EXPECT_DOUBLE_EQ(d.m_fTotal, 117);
        return Close(d, IDCANCEL);
    });
    for (long code : { first, 99L }) {
        CInvoiceDealListDlg list;
        // A code set before DoModal makes the list open that document's details directly.
        list.m_nCode = int(code);
        EXPECT_EQ(list.DoModal(), IDCANCEL);
    }
    // Two lists ran but the details dialog was logged once, for the first code; 99 opened none.
    // The list's own class name does not contain the filter text, so it is not counted.
    EXPECT_EQ(driver.Log().filter(QStringLiteral("CInvoiceDealDlg")).size(), 1);
}

// Select mode: a double click chooses the row and ends the list as OK; Select with nothing marked
// keeps the members.
TEST_F(DocumentListTest, SelectModeReturnsTheChosenDocument)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddDocument(QStringLiteral("TblInvoiceRec"), customer, 100, 0, 100, QStringLiteral("Invoice_Desc = 'ראשונה'"));
    AddDocument(QStringLiteral("TblInvoiceRec"), customer, 200, 0, 200, QStringLiteral("Invoice_Desc = 'שנייה'"));
    driver.Answer<CInvoiceRecListDlg>([](CInvoiceRecListDlg& d) {
        EXPECT_FALSE(d.IsVisible(IDC_LIST_ADD));
        EXPECT_TRUE(d.IsVisible(IDC_INVOICES_SELECT));
        // Row 1 is the older receipt, code 1, which is what the members must hold afterwards.
        return d.DoubleClickRow(IDC_LIST_ROWS, 1);
    });
    // Built here and not through Run, because the result and the members are read after the list
    // has closed.
    CInvoiceRecListDlg list;
    list.m_bSelectMode = true;
    EXPECT_EQ(list.DoModal(), IDOK);
    EXPECT_EQ(list.m_nCode, 1);
    EXPECT_EQ(list.m_strSubject, u"ראשונה");
}

// A receipt with its payment, saved when the disk that holds the database has no room left: one message, which
// says the disk is full, and no receipt; once there is room again the same receipt saves.
TEST_F(DocumentListTest, AReceiptSavedOntoAFullDiskSaysSoOnce)
{
    SmallFileSystem disk(4);
    // Where such a disk cannot be mounted the test is skipped, not failed.
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    const QString database = disk.Path(QStringLiteral("vc_db.sqlite"));
    QString error;
    ASSERT_TRUE(CreateNewDatabase(database, &error)) << error.toStdString();
    // Has to come before AddCustomer, so that the customer and all later rows land in the database
    // on the small disk.
    SetIni(QStringLiteral("MDBFile"), database + u';');
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));

    const QString full = DbOperation::CauseText(AdoError::Cause::DiskFull);
    // One answer serves both rounds, since the second save must raise no message.
    AnswerMessage(full);
    for (const bool diskFull : { true, false }) {
        // Answers the payment dialog that opens inside the receipt's script when a payment is
        // added. Its 500 equals the extra sum typed in the receipt.
        driver.Answer<CPaymentDlg>([](CPaymentDlg& p) {
            p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("מזומן"));
            p.Type(IDC_PAY_SUM, QStringLiteral("500"));
            return p.Click(IDC_PAY_SAVE);
        });
        driver.Answer<CInvoiceRecDlg>([&](CInvoiceRecDlg& d) {
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
            d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("500"));
            d.Click(IDC_REC_ADD_PAYMENT);
            if (diskFull) {
                // The checkpoint moves the log into the database file and cuts the log to zero
                // length. Without it the save could reuse space the log already occupies and
                // succeed on a full disk, so it must run before Fill.
                Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); // the save's log must grow
                EXPECT_TRUE(disk.Fill());
            }
            // Click gives 0 while the dialog is still open, which is how a refused save is told
            // from one that closed the receipt.
            const int result = d.Click(IDC_DOC_SAVE);
            if (!diskFull)
                return result;
            EXPECT_EQ(result, 0); // the receipt stays open with what was typed, until the user makes room
            disk.Free();
            return d.Click(IDCANCEL);
        });
        Run<CInvoiceRecListDlg>(
            [&](CInvoiceRecListDlg& d) {
                d.Click(IDC_LIST_ADD);
                // Makes room again even if the receipt's script did not get as far as its own
                // Free, so the second round starts with space.
                disk.Free();
                return d.Click(IDCANCEL);
            },
            [&](CInvoiceRecListDlg& list) { list.m_nCustomerCode = int(customer); });
        // The log is not cleared between rounds, so the same single message after round two proves
        // that the second save was silent.
        EXPECT_EQ(Messages(), QStringList { full });
        // The failed save leaves no receipt behind, not even a partial one; the repeat leaves
        // exactly one.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRec")).toInt(), diskFull ? 0 : 1);
    }
    // The payment must belong to the saved receipt and no longer be provisional, so a payment left
    // over from the failed round would not satisfy this.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Pay_Sum FROM TblPay WHERE Pay_InvoiceCode = (SELECT max(Invoice_Code) "
                                    "FROM TblInvoiceRec) AND Pay_Provisional = 0"))
                  .toDouble(),
        500);
}
