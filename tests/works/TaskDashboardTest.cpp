/*
 * Drives the task management dialog through its lists of open works, closed works and unpaid
 * invoices, and through the settings it writes. A test first seeds works, documents and settings,
 * then hands Run a script that plays the user while the dialog is open. Checks inside the script
 * read the grids and saved values as they stand at that moment; checks after Run read what issuing
 * or closing left behind. The dates make sense only against the fixed clock, so a new row's date
 * has to be chosen relative to 16/12/2026.
 */
#include "tests/works/WorksFixture.h"

#include "resources/main/resource.h"
#include "works/TaskManagementDlg.h"
#include "works/WorkListDlg.h"

// The task dashboard under the fixed clock (16/12/2026 10:30).
class TaskDashboardTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן"));
    }
    // The script is queued before DoModal, which returns only once the dialog has ended, so a
    // script has to finish with a click that closes it.
    void Run(std::function<int(CTaskManagementDlg&)> script)
    {
        driver.Answer<CTaskManagementDlg>(std::move(script));
        CTaskManagementDlg dlg;
        dlg.DoModal();
    }
    long m_customer = 0;
};

TEST_F(TaskDashboardTest, OpenWorksListEveryOpenWorkWithItsMarksAndOverdueDates)
{
    const long dueToday = AddWork(m_customer, 1, 1, 0, "2026-12-16");
    AddWork(m_customer, 2, 1, 0, "2026-12-17");
    AddWork(m_customer, 3, 2, 0, "2026-12-01"); // closed
    const long archived = AddWork(m_customer, 4, 1);
    // Archiving does not take an open work off the dashboard: work 4 is still expected in the list
    // below.
    Exec("UPDATE TblWork SET Work_Archived = -1 WHERE Work_Code = ?", { qint64(archived) });
    AddDocument("TblInvoiceDeal", m_customer, { dueToday });
    AddDocument("TblInvoice", m_customer, { dueToday });
    Run([](CTaskManagementDlg& d) {
        const QList<QStringList> rows = Rows(d, IDC_TASK_OPEN_WORKS);
        // Column 6 holds the work numbers, highest first. Work 3 is missing because it is closed.
        EXPECT_EQ(Column(d, IDC_TASK_OPEN_WORKS, 6), (QStringList { "4", "2", "1" }));
        // Row 2 is work 1, which is on a deal invoice and a tax invoice, so its cell joins both
        // marks.
        EXPECT_EQ(rows.value(2).value(3), QStringLiteral("עס מס"));
        // A target date of today already counts as overdue and gets the red and yellow pair. Work
        // 2 in row 1, due tomorrow, has no colours of its own.
        EXPECT_EQ(CellColors(d, IDC_TASK_OPEN_WORKS, 2, 1), qMakePair(QColor(255, 0, 0), QColor(255, 255, 0)));
        EXPECT_EQ(CellColors(d, IDC_TASK_OPEN_WORKS, 1, 1), (QPair<QColor, QColor>()));
        return d.Click(IDOK);
    });
}

TEST_F(TaskDashboardTest, ClosedWorksWithoutTaxInvoiceOrReceiptWithinTheDayWindow)
{
    // With 10 days the window reaches back from 16/12 to 06/12 inclusive, so works 1 and 2 stand
    // on either side of its edge.
    Exec("UPDATE TblValue SET Value_LngValue = 10 WHERE Value_Desc = 'ClosedWorkNoInvoiceDays'");
    AddWork(m_customer, 1, 2, 0, "2026-12-06"); // exactly 10 days ago
    AddWork(m_customer, 2, 2, 0, "2026-12-05"); // 11 days ago
    const long onDeal = AddWork(m_customer, 3, 2, 0, "2026-12-10");
    const long onTax = AddWork(m_customer, 4, 2, 0, "2026-12-10");
    AddWork(m_customer, 5, 3, 0, "2026-12-10"); // cancelled
    AddWork(m_customer, 6, 1, 0, "2026-12-10"); // open
    AddWork(m_customer, 7, 2); // no target date
    AddDocument("TblInvoiceDeal", m_customer, { onDeal });
    AddDocument("TblInvoice", m_customer, { onTax });
    Run([this](CTaskManagementDlg& d) {
        EXPECT_EQ(d.Text(IDC_TASK_DAYS), QStringLiteral("10"));
        // Work 2 is too old, 4 has a tax invoice, 5 is cancelled, 6 is open and 7 has no date to
        // measure. Work 3 stays, as a deal invoice does not settle a work; it only adds the mark
        // checked next.
        EXPECT_EQ(Column(d, IDC_TASK_CLOSED_WORKS, 6), (QStringList { "3", "1" }));
        EXPECT_EQ(Column(d, IDC_TASK_CLOSED_WORKS, 3), (QStringList { "עס", "" }));
        d.Type(IDC_TASK_DAYS, QStringLiteral("0"));
        d.Click(IDC_TASK_SAVE_DAYS);
        // A list without results holds one placeholder row with code 0, so its row count is 1 and
        // not 0.
        EXPECT_EQ(
            Rows(d, IDC_TASK_CLOSED_WORKS), (QList<QStringList> { { "0", "", "", "", "", "", "", "אין תוצאות" } }));
        // Read while the dialog is still open: the button itself stores the number, not the
        // closing of the dialog.
        EXPECT_EQ(
            Scalar("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = 'ClosedWorkNoInvoiceDays'").toInt(), 0);
        d.Type(IDC_TASK_DAYS, QStringLiteral("30"));
        d.Click(IDC_TASK_SAVE_DAYS);
        // Work 2, 11 days old, comes back with the wider window; the works left out for other
        // reasons stay out.
        EXPECT_EQ(Column(d, IDC_TASK_CLOSED_WORKS, 6), (QStringList { "3", "2", "1" }));
        d.Click(IDC_TASK_SELECT_ALL);
        EXPECT_EQ(SelectedRows(d, IDC_TASK_CLOSED_WORKS), 3);
        d.Click(IDC_TASK_SELECT_ALL);
        // The second click takes back the selection of all rows but leaves one row selected, not
        // none.
        EXPECT_EQ(SelectedRows(d, IDC_TASK_CLOSED_WORKS), 1);
        return d.Click(IDOK);
    });
}

// Link rows without a work code (older data) in either link table leave the closed works listed.
TEST_F(TaskDashboardTest, LinkRowsWithoutAWorkCodeKeepTheClosedWorks)
{
    // Both works have the same status and date, so only the link rows can tell them apart.
    const long billed = AddWork(m_customer, 1, 2, 0, "2026-12-10");
    AddWork(m_customer, 2, 2, 0, "2026-12-10");
    for (const char* table : { "TblInvoice", "TblInvoiceRec" }) {
        const long document = AddDocument(QString::fromLatin1(table), m_customer, { billed });
        // In SQL, NOT IN over a set that contains NULL is never true, so a query built that way
        // would empty the list. Each link table therefore gets a real link and a NULL one.
        Exec(QStringLiteral("INSERT INTO %1Work (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (?, NULL)")
                 .arg(QLatin1String(table)),
            { qint64(document) });
    }
    Run([](CTaskManagementDlg& d) {
        EXPECT_EQ(Column(d, IDC_TASK_CLOSED_WORKS, 6), QStringList { "2" });
        return d.Click(IDOK);
    });
}

// Unpaid documents of both kinds share one list, ordered with the latest due date first; the
// switch narrows it to those due today or earlier.
TEST_F(TaskDashboardTest, UnpaidInvoicesAndTheExpiredOnlySwitch)
{
    // The number shown is counted from this first number: code 1 becomes 1001, which is why the
    // check below adds 1000 to the code.
    Exec("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'");
    const long today = AddDocument("TblInvoice", m_customer, {}, 1);
    Exec("UPDATE TblInvoice SET Invoice_DueDate = '2026-12-16 00:00:00', Invoice_WithVat = 117 WHERE Invoice_Code = ?",
        { qint64(today) });
    const long tomorrow = AddDocument("TblInvoiceDeal", m_customer, {}, 1);
    Exec("UPDATE TblInvoiceDeal SET Invoice_DueDate = '2026-12-17 00:00:00' WHERE Invoice_Code = ?",
        { qint64(tomorrow) });
    AddDocument("TblInvoice", m_customer, {}, 2); // paid
    // Due today later in the day: a date picker keeps the time a document was entered at.
    const long laterToday = AddDocument("TblInvoiceDeal", m_customer, {}, 1);
    Exec("UPDATE TblInvoiceDeal SET Invoice_DueDate = '2026-12-16 23:30:00' WHERE Invoice_Code = ?",
        { qint64(laterToday) });
    Run([this, today](CTaskManagementDlg& d) {
        EXPECT_EQ(Column(d, IDC_TASK_UNPAID, 6), (QStringList { "עסקה", "עסקה", "מס" }));
        // Row 2 is the tax invoice: due at midnight today, it comes after the deal invoice due at
        // 23:30.
        EXPECT_EQ(Rows(d, IDC_TASK_UNPAID).value(2).mid(1, 2), (QStringList { "16/12/2026", "117.00" }));
        EXPECT_EQ(Rows(d, IDC_TASK_UNPAID).value(2).value(5), QString::number(today + 1000));
        d.Click(IDC_TASK_EXPIRED_ONLY);
        d.Click(IDC_TASK_SAVE_EXPIRED);
        // Only tomorrow's deal invoice drops out. The one due today at 23:30 stays although the
        // clock says 10:30, so the comparison is by day and not by time.
        EXPECT_EQ(Column(d, IDC_TASK_UNPAID, 6), (QStringList { "עסקה", "מס" }));
        EXPECT_EQ(Scalar("SELECT Value_IntValue FROM TblValue WHERE Value_Desc = 'DisplayExpiredInvoice'").toInt(), 1);
        return d.Click(IDOK);
    });
}

TEST_F(TaskDashboardTest, IssuingFromMarkedClosedWorksGoesThroughTheWorksList)
{
    Exec("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'");
    AddWork(m_customer, 1, 2, 100, "2026-12-15");
    AddWork(m_customer, 2, 2, 50, "2026-12-15");
    SetIni(QStringLiteral("WorkInvoice"), 1);
    AnswerMessage(QStringLiteral("האם ליצור חשבונית מס מהעבודות המסומנות?"));
    Run([](CTaskManagementDlg& d) {
        // Both works have the same date and the higher number comes first, so row 1 is work 1.
        d.SelectRow(IDC_TASK_CLOSED_WORKS, 1); // only the older work
        d.Click(IDC_TASK_ISSUE);
        d.Click(IDC_TASK_REFRESH);
        // Work 1 now has a tax invoice, so the refreshed list leaves it out.
        EXPECT_EQ(Column(d, IDC_TASK_CLOSED_WORKS, 6), QStringList { "2" });
        return d.Click(IDOK);
    });
    // Only the selected work was billed: 100 plus 17% VAT is 117. Taking both works would have
    // given 150 and 175.5.
    EXPECT_EQ(Scalar("SELECT Invoice_FinalCost_Curr1 || '/' || Invoice_WithVat FROM TblInvoice").toString(),
        QStringLiteral("100.0/117.0"));
    // Issuing from the dashboard leaves the works list's own choice of document as it was.
    EXPECT_EQ(IniInt(QStringLiteral("WorkInvoice")), 1);
}

// The box stands for the value 2 of the start setting. Clearing it writes 0, so the 1 that was
// there before the box was ticked does not come back.
TEST_F(TaskDashboardTest, StartupBoxWritesTheStartScreen)
{
    SetIni(QStringLiteral("OnLoad"), 1);
    Run([](CTaskManagementDlg& d) {
        EXPECT_FALSE(d.IsChecked(IDC_TASK_STARTUP));
        d.Click(IDC_TASK_STARTUP);
        return d.Click(IDOK);
    });
    EXPECT_EQ(IniInt(QStringLiteral("OnLoad")), 2);
    Run([](CTaskManagementDlg& d) {
        d.Click(IDC_TASK_STARTUP);
        return d.Click(IDOK);
    });
    EXPECT_EQ(IniInt(QStringLiteral("OnLoad")), 0);
}
