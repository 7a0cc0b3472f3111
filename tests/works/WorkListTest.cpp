/*
 * Opens the works list as a modal dialog and checks what it shows and gives back: rows, filters,
 * colours, button states and picked works. Works and documents are stored first, because the list
 * reads them when it opens; then a script is queued that acts on the open dialog and closes it.
 * Presets are members set before the dialog opens, and results are read from the same object
 * afterwards. The last test locks the database file from a second process and puts the
 * process-wide settings it changes back at its end.
 */
#include "tests/works/WorksFixture.h"

#include "common/DbOperation.h"
#include "common/LockWaitCursor.h"
#include "customers/CustomerListDlg.h"
#include "platform/ado/ConnectionPool.h"
#include "platform/ado/LockWait.h"
#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/ListRows.h"
#include "works/WorkListDlg.h"

// The works list: its rows, filters, presets, overdue marks and the picker.
class WorkListTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן"));
    }
    // DoModal does not return until the dialog ends, so the script has to be queued before it. The
    // caller owns the list and can set presets beforehand and read the picked works afterwards.
    void Run(CWorkListDlg& list, std::function<int(CWorkListDlg&)> script)
    {
        driver.Answer<CWorkListDlg>(std::move(script));
        list.DoModal();
    }
    void Run(std::function<int(CWorkListDlg&)> script)
    {
        CWorkListDlg list;
        Run(list, std::move(script));
    }
    long m_customer = 0;
};

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// The placeholder is a row of its own, with 0 in the first column and its text in the last, so
// Rows returns one row while the label counts 0. Buttons that need a real work must stay disabled
// beside it.
TEST_F(WorkListTest, EmptyResultShowsThePlaceholderAndNoRowButtons)
{
    Run([](CWorkListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", "", "", "", "", "אין תוצאות" } }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 0"));
        for (int id : { IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_WORKS_ISSUE, IDC_WORKS_SELECT })
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_ADD));
        // The other tests find columns by these positions: 1 target date, 3 document marks, 4
        // status, 6 work number. The first has no heading and holds 1 for an open work and 0 for a
        // closed one.
        EXPECT_EQ(ListHeadings(d, IDC_LIST_ROWS),
            (QStringList { "", "תאריך יעד", "תאריך עבודה", "חשבונית*", "סטטוס", "תיאור עבודה", "מספר", "לקוח" }));
        return d.Click(IDCANCEL);
    });
}

TEST_F(WorkListTest, CustomersListOpensTheSelectedCustomersWorks)
{
    const long other = AddCustomer(QStringLiteral("בר הוצאה לאור"));
    AddWork(m_customer, 7);
    AddWork(other, 8);
    CWorkListDlg::InstallLinks();
    // Answers are kept by dialog type, so this script can be queued first although its dialog
    // opens second, from within the click in the customers list.
    driver.Answer<CWorkListDlg>([this](CWorkListDlg& d) {
        EXPECT_EQ(d.m_nCustomerCode, m_customer);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "7" });
        return d.Click(IDCANCEL);
    });
    driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, Column(d, IDC_LIST_ROWS, 4).indexOf(QStringLiteral("אורן")));
        d.Click(IDC_CUSTOMER_WORKS);
        return d.Click(IDCANCEL);
    });
    CCustomerListDlg customers;
    customers.DoModal();
    // The opener is a static setting, so it is cleared to keep the link out of later tests.
    CCustomerListDlg::SetWorksOpener({});
}

// Work 12 has the date 1970-01-01, which shows as an empty target date just like a missing one.
// Marks of several kinds share one cell: work 7 shows deal invoice and receipt together, while the
// receipt mark alone keeps its leading space.
TEST_F(WorkListTest, RowsShowTheWorksNewestFirstWithTheirDocumentMarks)
{
    const long first = AddWork(m_customer, 7, 1, 0, "2026-12-20");
    const long second = AddWork(m_customer, 12, 2, 0, "1970-01-01");
    AddWork(m_customer, 100, 1);
    AddDocument("TblInvoiceDeal", m_customer, { first });
    AddDocument("TblInvoiceRec", m_customer, { first, second });
    Run([](CWorkListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
            (QList<QStringList> {
                { "1", "", "01/12/2026", "", "בעבודה", "תרגום", "100", "אורן" },
                { "0", "", "01/12/2026", " קב", "הסתיימה", "תרגום", "12", "אורן" },
                { "1", "20/12/2026", "01/12/2026", "עס קב", "בעבודה", "תרגום", "7", "אורן" },
            }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 3"));
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 3);
        // The column has to sort as numbers: 7, 12, 100. Sorted as text, 100 would come first and
        // 7 last.
        d.ClickHeader(IDC_LIST_ROWS, 6);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), (QStringList { "7", "12", "100" }));
        return d.Click(IDCANCEL);
    });
}

// A target date counts from the start of its day, so at 10:30 a work due on the 16th is already
// overdue, while one due on the 17th is not. A closed work and one with an unknown status stay
// unmarked however old their date is.
TEST_F(WorkListTest, OpenWorksPastTheStartOfTheirTargetDayAreRedOnYellow)
{
    // Now is 16/12/2026 10:30.
    AddWork(m_customer, 1, 1, 0, "2026-12-16"); // open, due today
    AddWork(m_customer, 2, 1, 0, "2026-12-17"); // open, due tomorrow
    AddWork(m_customer, 3, 2, 0, "2026-12-01"); // closed, long overdue
    AddWork(m_customer, 4, 1); // no target date
    AddWork(m_customer, 5, 9, 0, "2026-12-01"); // a status that does not exist
    Run([](CWorkListDlg& d) {
        // Rows newest first: 5, 4, 3, 2, 1.
        const QList<QPair<QColor, QColor>> expected = { {}, {}, {}, {}, { kRed, kYellow } };
        for (int row = 0; row < 5; ++row) {
            const auto colors = CellColors(d, IDC_LIST_ROWS, row, 1);
            const bool marked = colors.first == kRed && colors.second == kYellow;
            EXPECT_EQ(marked, row == 4) << row;
        }
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(1).value(1), QString());
        return d.Click(IDCANCEL);
    });
    // The rule works on the texts of a row, the target date as shown and the open flag, so an
    // empty date gives false even for an open work.
    EXPECT_TRUE(CWorkListDlg::IsOverdue(QStringLiteral("16/12/2026"), QStringLiteral("1")));
    EXPECT_FALSE(CWorkListDlg::IsOverdue(QStringLiteral("16/12/2026"), QStringLiteral("0")));
    EXPECT_FALSE(CWorkListDlg::IsOverdue(QString(), QStringLiteral("1")));
}

// The last argument of AddDocument is the document's status, 1 for unpaid and 2 for paid. Work 1
// is on an unpaid tax invoice, work 2 on a paid one and work 3 on none, so the filter states below
// list different works.
TEST_F(WorkListTest, UnpaidPresetListsWorksOnUnpaidTaxInvoices)
{
    const long unpaid = AddWork(m_customer, 1, 2);
    const long paid = AddWork(m_customer, 2, 2);
    AddWork(m_customer, 3, 2);
    AddDocument("TblInvoice", m_customer, { unpaid }, 1);
    AddDocument("TblInvoice", m_customer, { paid }, 2);
    CWorkListDlg list;
    list.m_bUnpaid = true;
    Run(list, [](CWorkListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "1" });
        EXPECT_TRUE(d.IsChecked(IDC_WORKS_ONLY_WORKS));
        EXPECT_EQ(d.Text(IDC_WORKS_WITH_WITHOUT), QStringLiteral("עם"));
        EXPECT_EQ(d.Text(IDC_WORKS_DOC_KIND), QStringLiteral("מס"));
        EXPECT_EQ(d.Text(IDC_WORKS_DOC_STATUS), QStringLiteral("לא שולם"));
        EXPECT_TRUE(d.IsEnabled(IDC_WORKS_DOC_STATUS));
        // Without documents: the status still selected in its disabled filter filters nothing.
        d.SelectComboText(IDC_WORKS_WITH_WITHOUT, QStringLiteral("ללא"));
        EXPECT_FALSE(d.IsEnabled(IDC_WORKS_DOC_STATUS));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "3" });
        // With documents again, then the filter disabled by unticking: every work, whatever its status.
        d.SelectComboText(IDC_WORKS_WITH_WITHOUT, QStringLiteral("עם"));
        d.Click(IDC_LIST_FILTER);
        // The status was not chosen again, so getting work 1 without work 2 shows that the combo
        // kept its unpaid choice while it was disabled.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "1" });
        d.Click(IDC_WORKS_ONLY_WORKS);
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), (QStringList { "3", "2", "1" }));
        return d.Click(IDCANCEL);
    });
}

// Work 1 is left out for its receipt, work 3 because it is archived, and work 4 because it is open
// and not in the code list, which leaves work 2. Document kind 1 covers tax invoices and receipts
// together, as the combo's text shows.
TEST_F(WorkListTest, WithoutDocumentPresetAndCodeListAndArchive)
{
    const long onReceipt = AddWork(m_customer, 1, 2);
    AddWork(m_customer, 2, 2);
    const long archived = AddWork(m_customer, 3, 2);
    AddWork(m_customer, 4, 1);
    AddDocument("TblInvoiceRec", m_customer, { onReceipt });
    Exec("UPDATE TblWork SET Work_Archived = -1 WHERE Work_Code = ?", { qint64(archived) });
    CWorkListDlg list;
    list.m_bWithoutDoc = 1;
    list.m_nDocType = 1;
    list.m_strState = QStringLiteral("סגורה");
    list.m_strCodeList = QStringLiteral("1,2,3");
    Run(list, [](CWorkListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "2" });
        EXPECT_EQ(d.Text(IDC_WORKS_DOC_KIND), QStringLiteral("מס/קבלה"));
        EXPECT_EQ(d.Text(IDC_WORKS_STATE_FILTER), QStringLiteral("סגורה"));
        // After Filter the code list no longer restricts; the archive box adds archived works.
        d.Click(IDC_WORKS_ARCHIVED);
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), (QStringList { "3", "2" }));
        d.Click(IDC_LIST_CLEAR);
        // Clear drops the document and state filters, which brings back works 4 and 1, and the
        // archive choice, which hides work 3 again.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), (QStringList { "4", "2", "1" }));
        return d.Click(IDCANCEL);
    });
}

// A link row without a work code, as older data holds them, leaves the "ללא" view as it was: a NULL in
// the list of linked works would make "not in" false for every work.
TEST_F(WorkListTest, LinkRowWithoutAWorkCodeKeepsTheWithoutView)
{
    const long billed = AddWork(m_customer, 1, 2);
    AddWork(m_customer, 2, 2);
    const long invoice = AddDocument("TblInvoice", m_customer, { billed });
    Exec("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (?, NULL)",
        { qint64(invoice) });
    Run([](CWorkListDlg& d) {
        d.Click(IDC_WORKS_ONLY_WORKS);
        d.SelectComboText(IDC_WORKS_WITH_WITHOUT, QStringLiteral("ללא"));
        d.SelectComboText(IDC_WORKS_DOC_KIND, QStringLiteral("מס"));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "2" });
        return d.Click(IDCANCEL);
    });
}

TEST_F(WorkListTest, PickerReturnsTheChosenWorksOnceEachInRowOrder)
{
    const long a = AddWork(m_customer, 10, 2);
    const long b = AddWork(m_customer, 20, 2);
    const long c = AddWork(m_customer, 30, 2);
    // Work b is on two deal invoices: the list shows it twice.
    AddDocument("TblInvoiceDeal", m_customer, { b });
    AddDocument("TblInvoiceDeal", m_customer, { b });
    CWorkListDlg list;
    list.m_bSelectMode = true;
    list.m_nCustomerCode = m_customer;
    Run(list, [](CWorkListDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_ADD));
        EXPECT_TRUE(d.IsEnabled(IDC_WORKS_SELECT));
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), (QStringList { "30", "20", "20", "10" }));
        // The third argument adds a row to those already marked; the first row goes without it and
        // starts the marking afresh.
        for (int row = 0; row < 4; ++row)
            d.SelectRow(IDC_LIST_ROWS, row, row > 0);
        return d.Click(IDC_WORKS_SELECT);
    });
    EXPECT_EQ(list.m_strPickedCodes, QStringLiteral("%1,%2,%3").arg(c).arg(b).arg(a));
    EXPECT_EQ(list.m_nWorkCode, c);
    EXPECT_EQ(list.m_strPickedNum, QStringLiteral("30"));

    // Nothing to choose: the message, and the list stays open.
    CWorkListDlg empty;
    empty.m_bSelectMode = true;
    empty.m_nCustomerCode = AddCustomer(QStringLiteral("חדש"));
    AnswerMessage(QStringLiteral("יש לבחור עבודה אחת לפחות"));
    Run(empty, [](CWorkListDlg& d) {
        d.Click(IDC_WORKS_SELECT);
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
}

namespace {
int lockWaits = 0; // waits that lasted long enough to be shown

// Takes the place of the usual observer, so it still calls Show after counting.
void countLockWait()
{
    ++lockWaits;
    LockWaitCursor::Show();
}
}

// Another program keeps the whole file to itself (a long write that spilled its cache, a tool that locks the file):
// opening the works list, with its combos, values and fill, waits for it once, says so once, and is over. Once the
// file is free the next opening fills as always.
TEST_F(WorkListTest, OpeningWhileAnotherProgramHoldsTheFileWaitsOnceAndSaysSoOnce)
{
    AddWork(m_customer, 7);
    const int patience = CADODatabase::BusyTimeout();
    // Waiting may last three times the delay after which a wait is reported, so a wait on the
    // locked file is long enough to reach the observer.
    CADODatabase::SetBusyTimeout(LockWait::kNoticeMs * 3);
    LockWaitCursor::Install();
    LockWait::SetObserver(countLockWait);
    lockWaits = 0;
    ConnectionPool::CloseIdle(DatabasePath());
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("UPDATE TblBank SET Bank_Name = Bank_Name")), QStringLiteral("ok"));

    AnswerMessage(DbOperation::CauseText(AdoError::Cause::Busy));
    Run([](CWorkListDlg& d) { return d.Click(IDCANCEL); });
    // The opening reads the database several times. If each read waited in turn, the count would
    // be higher; after the first timeout the rest must give up without a wait or a message.
    EXPECT_EQ(lockWaits, 1);
    EXPECT_EQ(Messages().size(), 1) << Messages().join(u'|').toStdString();

    ASSERT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));
    Run([](CWorkListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 6), QStringList { "7" });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(lockWaits, 1);
    EXPECT_EQ(Messages().size(), 1);
    LockWait::SetObserver(LockWaitCursor::Show);
    CADODatabase::SetBusyTimeout(patience);
}
