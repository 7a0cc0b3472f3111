/*
 * Runs the report commands end to end: a test queues an answer for the dialog, file picker or
 * message box it expects, calls the command, then checks the page written, the paths the view was
 * sent to and the stored settings. The answer has to be set before the command, because the
 * command opens the dialog and finishes inside the same call. Checks on a dialog's controls
 * therefore sit inside the queued lambdas, while checks on results follow the call. The later
 * tests follow the report file through saving, reopening and failed saves, where both the file on
 * disk and the writer's shown flag matter.
 */
#include "tests/reports/ReportFixture.h"

#include "platform/shell/OpenFilePicker.h"
#include "reports/ExpensesReportDlg.h"
#include "reports/InvoiceReportDlg.h"
#include "reports/ReportCommands.h"
#include "reports/ReportDatesDlg.h"
#include "reports/WorksReportDlg.h"
#include "resources/main/resource.h"
#include "tests/support/SmallFileSystem.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

namespace {
// Gives each test one tax invoice (100 net, 17 VAT) and one deal invoice (200 net, 34 VAT), both
// early in December 2026. The expected totals, VAT and counts below come from these rows, so
// changing them changes those figures.
class ReportCommandsTest : public ReportCommandsFixture {
protected:
    void SetUp() override
    {
        ReportCommandsFixture::SetUp();
        AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-12-02 10:00:00"), 100, 17);
        AddDocument(QStringLiteral("TblInvoiceDeal"), m_customer, QStringLiteral("2026-12-03 10:00:00"), 200, 34);
    }
    void TearDown() override
    {
        // The picker answers are set through free functions and outlive the test body, while the
        // lambdas hold its locals by reference. Clearing them here keeps a later test from calling
        // into a dead frame.
        AfxSetSaveFileAnswer({});
        AfxSetOpenFileAnswer({});
        ReportCommandsFixture::TearDown();
    }
    // A control that is not a date edit gives an empty string, so the comparison fails with a
    // message instead of dereferencing null.
    static QString DateOf(CDialog& d, int id)
    {
        auto* edit = qobject_cast<QDateTimeEdit*>(d.ControlWidget(id));
        return edit ? edit->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
}

// The invoices report as the user asks for it: the kind chosen is remembered with the sort, and every status
// but the cancelled one starts selected.
TEST_F(ReportCommandsTest, TheInvoicesReportRunsFromItsDialog)
{
    // Status 3 is the cancelled one. The row lies inside the period, so only its status can keep
    // it out: counted, it would make the total 1199.00 instead of 200.00.
    Exec(QStringLiteral("INSERT INTO TblInvoiceDeal (Invoice_CustomerCode, Invoice_IssueDate, Invoice_FinalCost_Curr1, "
                        "Invoice_StatusCode, Invoice_Curr1_Code) VALUES (?, '2026-12-04 10:00:00', 999, 3, 1)"),
        { qlonglong(m_customer) });
    driver.Answer<CInvoiceReportDlg>([](CInvoiceReportDlg& d) {
        EXPECT_EQ(d.DialogWidget()->windowTitle(), QStringLiteral("דו''ח חשבוניות"));
        EXPECT_TRUE(d.IsEnabled(IDC_REPORT_CUSTOMER));
        EXPECT_EQ(DateOf(d, IDC_REPORT_FROM), QStringLiteral("01/12/2026"));
        EXPECT_EQ(DateOf(d, IDC_REPORT_TO), QStringLiteral("31/12/2026"));
        EXPECT_EQ(d.Text(IDC_REPORT_FORMAT), QStringLiteral("מפורט"));
        d.SelectComboText(IDC_REPORT_KIND, QStringLiteral("חשבוניות עסקה"));
        d.SelectComboItem(IDC_REPORT_SORT, 1);
        return d.Click(IDOK);
    });
    commands.OnInvoicesReport();
    EXPECT_EQ(shown.last(), CReportWriter::ReportPath());
    EXPECT_TRUE(Page().contains(QStringLiteral("דו''ח חשבוניות עסקה")));
    EXPECT_EQ(LastTotalsRow().value(3), QStringLiteral("<b>200.00</b>")); // the cancelled one left out
    EXPECT_EQ(IniInt(QStringLiteral("InvoiceReportType")), 1);
    EXPECT_EQ(IniInt(QStringLiteral("InvoiceReportSort")), 1);

    // The second opening proves the settings are read back, not only written: the kind and sort
    // picked by the first run must already be selected.
    driver.Answer<CInvoiceReportDlg>([](CInvoiceReportDlg& d) {
        EXPECT_EQ(d.Text(IDC_REPORT_KIND), QStringLiteral("חשבוניות עסקה"));
        EXPECT_EQ(d.Text(IDC_REPORT_SORT), QStringLiteral("סדר עולה"));
        return d.Click(IDCANCEL);
    });
    // Emptied first, so that any path found afterwards could only come from the cancelled run.
    shown.clear();
    commands.OnInvoicesReport();
    EXPECT_TRUE(shown.isEmpty());
}

// The VAT report opens on the two previous months, without the customer and open/closed filters; the actual
// receipts report keeps its kind to receipts.
TEST_F(ReportCommandsTest, TheInvoicesDialogServesTheVatAndReceiptsReports)
{
    driver.Answer<CInvoiceReportDlg>([](CInvoiceReportDlg& d) {
        EXPECT_EQ(d.DialogWidget()->windowTitle(), QStringLiteral("דו''ח מע''מ ומס הכנסה"));
        EXPECT_EQ(DateOf(d, IDC_REPORT_FROM), QStringLiteral("01/10/2026"));
        EXPECT_EQ(DateOf(d, IDC_REPORT_TO), QStringLiteral("30/11/2026"));
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_CUSTOMER));
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_STATE));
        EXPECT_TRUE(d.IsEnabled(IDC_REPORT_KIND));
        // The default period ends on 30 November, before the fixture's invoice of 2 December.
        // Moving the end to 31 December brings in its VAT, the 17.00 expected below.
        d.SetDate(IDC_REPORT_TO, QDate(2026, 12, 31));
        return d.Click(IDOK);
    });
    commands.OnVatIncomeTaxReport();
    EXPECT_TRUE(Page().contains(QStringLiteral("חישוב מע''מ ומס הכנסה")));
    EXPECT_TRUE(Page().contains(QStringLiteral("<span dir=rtl>17.00 ש''ח</span>")));

    driver.Answer<CInvoiceReportDlg>([](CInvoiceReportDlg& d) {
        EXPECT_EQ(d.DialogWidget()->windowTitle(), QStringLiteral("דו''ח תקבולים בפועל"));
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_KIND));
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_FOREIGN));
        // The kind is locked but must still show receipts, since the user has no way to correct
        // it.
        EXPECT_EQ(d.Text(IDC_REPORT_KIND), QStringLiteral("קבלות"));
        return d.Click(IDOK);
    });
    commands.OnActualReceiptsReport();
    EXPECT_EQ(shown.last(), CReportWriter::NoResultsPath()); // no payments yet
}

// Each command opens its dialog with the controls that suit it: the expense summary fixes format
// and sort, and the works dialog enables the subcontractor fields only for the subcontractor
// report.
TEST_F(ReportCommandsTest, TheOtherDialogsShowTheirMode)
{
    driver.Answer<CExpensesReportDlg>([](CExpensesReportDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_FORMAT));
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_SORT));
        EXPECT_EQ(d.Text(IDC_REPORT_EXPENSE_TYPE), QStringLiteral("הכל"));
        return d.Click(IDCANCEL);
    });
    commands.OnExpenseTypeSummary();
    // Inserted before the works dialogs open. The two names differ in Vendor_IsVendor, and the one
    // with 0 is the one picked from the subcontractor list below.
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Name, Vendor_IsVendor) VALUES ('ספק', 1), ('מתרגמת', 0)"));
    driver.Answer<CWorksReportDlg>([](CWorksReportDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_SUBCONTRACTOR));
        EXPECT_FALSE(d.IsEnabled(IDC_REPORT_SHOW_CUSTOMER));
        return d.Click(IDCANCEL);
    });
    commands.OnWorksReport();
    driver.Answer<CWorksReportDlg>([](CWorksReportDlg& d) {
        EXPECT_EQ(d.DialogWidget()->windowTitle(), QStringLiteral("דו''ח עבודות של קבלני משנה"));
        EXPECT_TRUE(d.IsEnabled(IDC_REPORT_SUBCONTRACTOR));
        EXPECT_TRUE(d.IsEnabled(IDC_REPORT_SHOW_CUSTOMER));
        d.SelectComboText(IDC_REPORT_SUBCONTRACTOR, QStringLiteral("מתרגמת")); // subcontractors only
        EXPECT_EQ(d.Text(IDC_REPORT_SUBCONTRACTOR), QStringLiteral("מתרגמת"));
        return d.Click(IDOK);
    });
    commands.OnSubcontractorWorksReport();
    // No subcontractor work has been added, so confirming the dialog leads to the no-results page.
    EXPECT_EQ(shown.last(), CReportWriter::NoResultsPath());
    driver.Answer<CReportDatesDlg>([](CReportDatesDlg& d) {
        EXPECT_EQ(d.DialogWidget()->windowTitle(), QStringLiteral("דו''ח סיכום לפי סוגי מסמכים"));
        EXPECT_EQ(DateOf(d, IDC_REPORT_FROM), QStringLiteral("16/12/2026"));
        // The period opens at 16 December, after the invoice of 2 December, so the start is moved
        // back to make the count 1.
        d.SetDate(IDC_REPORT_FROM, QDate(2026, 12, 1));
        return d.Click(IDOK);
    });
    commands.OnDocTypesReport();
    EXPECT_EQ(RowsWith(QStringLiteral("חשבונית-מס")).value(0).value(1), QStringLiteral("1"));
}

// A saved report replaces the file chosen only once it is in place, and reopens as the same page.
TEST_F(ReportCommandsTest, ASavedReportReopensAsTheSamePage)
{
    // This report opens no dialog here, and the fixture's customer gives it a row to show.
    commands.OnCustomersReport();
    ASSERT_TRUE(commands.Writer().m_bReportShown);
    // Taken before saving, because a successful save removes the report file.
    const QByteArray report = Read(CReportWriter::ReportPath());
    const QString target = Path(QStringLiteral("saved.htm"));
    {
        // The inner scope closes the file, so its bytes are on disk before the save replaces it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older report");
    }
    AfxSetSaveFileAnswer([&](const OpenFileRequest& r) {
        EXPECT_EQ(r.defaultExtension, QStringLiteral("htm"));
        EXPECT_EQ(r.filter, QStringLiteral("HTML Files(*.htm*)|*.htm*||"));
        return target;
    });
    commands.OnSaveReport();
    EXPECT_EQ(Read(target), report);
    EXPECT_FALSE(QFile::exists(CReportWriter::ReportPath()));
    EXPECT_FALSE(commands.Writer().m_bReportShown);

    AfxSetOpenFileAnswer([&](const OpenFileRequest&) { return target; });
    commands.OnOpenSavedReport();
    EXPECT_EQ(shown.last(), target);
    // Reopening a saved page only shows it; it does not become a report waiting to be saved.
    EXPECT_FALSE(commands.Writer().m_bReportShown);
}

// A save that cannot be done says so, and loses neither the report nor the file that was chosen.
TEST_F(ReportCommandsTest, AFailedSaveSaysSoAndLosesNothing)
{
    commands.OnContactsReport(); // no contacts: nothing to save
    const QString target = Path(QStringLiteral("kept.htm"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    AfxSetSaveFileAnswer([&](const OpenFileRequest&) { return target; });
    // With no report to save, the command must stop with this message and leave the chosen file as
    // it was.
    AnswerMessage(QStringLiteral("אין דו''ח לשמירה"));
    commands.OnSaveReport();
    EXPECT_EQ(Read(target), QByteArray("kept"));

    commands.OnCustomersReport();
    // The folder does not exist, so the copy cannot be created there. The report file and the
    // shown flag must both survive, or the user could not try again.
    AfxSetSaveFileAnswer([&](const OpenFileRequest&) { return Path(QStringLiteral("missing/folder/r.htm")); });
    AnswerMessage(QStringLiteral("שמירת הדו''ח נכשלה"));
    commands.OnSaveReport();
    EXPECT_TRUE(QFile::exists(CReportWriter::ReportPath()));
    EXPECT_TRUE(commands.Writer().m_bReportShown);
    EXPECT_EQ(Messages().size(), 2);
}

// A report saved onto another disk that fills up: the save says it failed, the file chosen keeps its bytes, no
// piece of the copy is left beside it, and the report stays to be saved again.
TEST_F(ReportCommandsTest, ASaveOntoAFullDiskKeepsTheChosenFile)
{
    SmallFileSystem disk(1);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    commands.OnCustomersReport();
    const QString target = disk.Path(QStringLiteral("saved.htm"));
    {
        // Written while there is still room; after the fill these bytes could not be stored.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older report");
    }
    ASSERT_TRUE(disk.Fill());
    AfxSetSaveFileAnswer([&](const OpenFileRequest&) { return target; });
    AnswerMessage(QStringLiteral("שמירת הדו''ח נכשלה"));
    commands.OnSaveReport();
    // The disk stays full until the save has ended, so the failure cannot turn into a late
    // success.
    disk.Free();
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Read(target), QByteArray("an older report"));
    // A partial copy left under any other name would appear here as a second file.
    EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files), QStringList { "saved.htm" });
    EXPECT_TRUE(QFile::exists(CReportWriter::ReportPath()));
    EXPECT_TRUE(commands.Writer().m_bReportShown);
}

// A period picker cleared with its check box leaves that end of the period open: older documents count, and
// the subtitle names only the end that is set.
TEST_F(ReportCommandsTest, AClearedFromDateLeavesThePeriodOpenAtItsStart)
{
    // Dated well before the default start, so it is counted only if the start is really open: the
    // count goes from 1 to 2.
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2025-06-10 10:00:00"), 400, 68);
    driver.Answer<CReportDatesDlg>([](CReportDatesDlg& d) {
        d.FocusControl(IDC_REPORT_FROM);
        // The picker's check box is toggled by the Space key, so the control takes the focus and
        // is then sent the key press directly.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(d.ControlWidget(IDC_REPORT_FROM), &space);
        return d.Click(IDOK);
    });
    commands.OnDocTypesReport();
    EXPECT_EQ(RowsWith(QStringLiteral("חשבונית-מס")).value(0).value(1), QStringLiteral("2"));
    EXPECT_FALSE(Page().contains(QStringLiteral("מתאריך")));
    // The end date was not touched, so the subtitle still names it.
    EXPECT_TRUE(Page().contains(QStringLiteral(" עד 16/12/2026")));
}
