/*
 * Carries out the report commands: most set up a filter dialog, stop without output unless the
 * user confirms it, and pass the chosen values to a builder made on the spot around the shared
 * m_writer. The customers and contacts lists take no filters and run at once. A finished report
 * lies at CReportWriter::ReportPath(), from where OnSaveReport moves it through MoveReportTo;
 * OnOpenSavedReport shows a file of the user's choice through the same writer.
 */
#include "reports/ReportCommands.h"

#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"
#include "platform/afx/RegularFile.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/OpenFilePicker.h"
#include "reports/DocTypesReport.h"
#include "reports/ExpensesReport.h"
#include "reports/ExpensesReportDlg.h"
#include "reports/InvoiceReportDlg.h"
#include "reports/InvoicesReport.h"
#include "reports/ListReports.h"
#include "reports/PlannedIncomeReport.h"
#include "reports/PlannedIncomeReportDlg.h"
#include "reports/ReportDatesDlg.h"
#include "reports/VatReport.h"
#include "reports/WorksReport.h"
#include "reports/WorksReportDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
OpenFileRequest ReportFileRequest()
{
    return { QStringLiteral("*.htm"), QStringLiteral("htm"), QStringLiteral("HTML Files(*.htm*)|*.htm*||") };
}
}

void CReportCommands::OnInvoicesReport()
{
    // As a local object the wait cursor ends on every way out, a cancelled dialog included.
    CWaitCursor wait;
    CInvoiceReportDlg dlg;
    dlg.SetThisMonth();
    if (dlg.DoModal() != IDOK)
        return;
    CInvoicesReport report(m_writer);
    double net = 0, vat = 0, withVat = 0;
    if (dlg.m_bForeignSeparately) {
        // The two sections share one file: this call starts it without showing it, and the next
        // one adds to it and shows the whole. bLocalOnly is true here so that the foreign currency
        // documents are left to their own section.
        report.BuildInvoicesReport(dlg.m_strSort, dlg.m_strKind, dlg.m_nCustomer, dlg.m_strState, dlg.m_dtFrom,
            dlg.m_dtTo, dlg.m_strStatuses, dlg.m_strFormat, true, false, &net, &vat, &withVat, true,
            dlg.m_bShowRemarks);
        report.BuildForeignCurrencyReport(dlg.m_strSort, dlg.m_strKind, dlg.m_nCustomer, dlg.m_strState, dlg.m_dtFrom,
            dlg.m_dtTo, dlg.m_strStatuses, dlg.m_strFormat, false, true, &net, &vat, &withVat, dlg.m_bShowRemarks);
    } else {
        report.BuildInvoicesReport(dlg.m_strSort, dlg.m_strKind, dlg.m_nCustomer, dlg.m_strState, dlg.m_dtFrom,
            dlg.m_dtTo, dlg.m_strStatuses, dlg.m_strFormat, true, true, &net, &vat, &withVat, false,
            dlg.m_bShowRemarks);
    }
}

void CReportCommands::OnVatIncomeTaxReport()
{
    CWaitCursor wait;
    CInvoiceReportDlg dlg;
    // The period comes from CVatReport instead of the current month. Like the title and m_bFull it
    // has to be set before DoModal, or the dialog would open without it.
    CVatReport::GetDefaultVatPeriod(&dlg.m_dtFrom, &dlg.m_dtTo);
    dlg.m_strTitle = QStringLiteral("דו''ח מע''מ ומס הכנסה");
    dlg.m_bFull = false;
    if (dlg.DoModal() != IDOK)
        return;
    CVatReport(m_writer).BuildVatIncomeTaxReport(
        dlg.m_strSort, dlg.m_strKind, dlg.m_dtFrom, dlg.m_dtTo, dlg.m_strStatuses, dlg.m_strFormat, dlg.m_bShowRemarks);
}

void CReportCommands::OnExpensesReport()
{
    CWaitCursor wait;
    CExpensesReportDlg dlg;
    dlg.SetThisMonth();
    if (dlg.DoModal() != IDOK)
        return;
    double noVat = 0, vat = 0, withVat = 0, confirmed = 0, property = 0;
    CExpensesReport(m_writer).BuildExpensesReport(dlg.m_strSort, dlg.m_nExpenseType, dlg.m_dtFrom, dlg.m_dtTo,
        dlg.m_strFormat, dlg.m_nVendor, dlg.m_bIncludeUnpaid != 0, true, &noVat, &vat, &withVat, &confirmed, &property);
}

void CReportCommands::OnExpenseTypeSummary()
{
    CWaitCursor wait;
    CExpensesReportDlg dlg;
    // The same dialog class serves the expenses report and this summary, told apart by the flag.
    // Sort and format are not passed on, as the summary's builder takes neither.
    dlg.m_bSummary = true;
    dlg.SetThisMonth();
    if (dlg.DoModal() != IDOK)
        return;
    CExpensesReport(m_writer).BuildExpenseTypeSummary(
        dlg.m_nExpenseType, dlg.m_dtFrom, dlg.m_dtTo, dlg.m_nVendor, dlg.m_bIncludeUnpaid != 0);
}

void CReportCommands::OnPlannedIncomeReport()
{
    CWaitCursor wait;
    CPlannedIncomeReportDlg dlg;
    dlg.SetThisMonth();
    if (dlg.DoModal() != IDOK)
        return;
    CPlannedIncomeReport(m_writer).BuildPlannedIncomeReport(dlg.m_strSort, dlg.m_strKind, dlg.m_strStatuses,
        dlg.m_nCustomer, dlg.m_dtFrom, dlg.m_dtTo, dlg.m_strFormat, dlg.m_bShowRemarks != 0);
}

void CReportCommands::OnWorksReport()
{
    CWaitCursor wait;
    CWorksReportDlg dlg;
    dlg.SetThisMonth();
    if (dlg.DoModal() != IDOK)
        return;
    CWorksReport(m_writer).BuildWorksReport(
        dlg.m_strSort, dlg.m_nCustomer, dlg.m_dtFrom, dlg.m_dtTo, dlg.m_strFormat, dlg.m_strStatuses, dlg.m_strState);
}

void CReportCommands::OnSubcontractorWorksReport()
{
    CWaitCursor wait;
    CWorksReportDlg dlg;
    // Has to be set before the works dialog opens; this builder also takes the subcontractor and
    // whether to show the customer.
    dlg.m_bSubcontractors = true;
    dlg.SetThisMonth();
    if (dlg.DoModal() != IDOK)
        return;
    CWorksReport(m_writer).BuildSubcontractorWorksReport(dlg.m_strSort, dlg.m_nCustomer, dlg.m_nSubcontractor,
        dlg.m_dtFrom, dlg.m_dtTo, dlg.m_strFormat, dlg.m_strStatuses, dlg.m_strState, dlg.m_bShowCustomer);
}

void CReportCommands::OnDocTypesReport()
{
    CWaitCursor wait;
    CReportDatesDlg dlg;
    // SetThisMonth is not called here, so both dates start at today, as the base constructor set
    // them.
    dlg.m_strTitle = QStringLiteral("דו''ח סיכום לפי סוגי מסמכים");
    if (dlg.DoModal() != IDOK)
        return;
    CDocTypesReport(m_writer).BuildDocTypesReport(dlg.m_dtFrom, dlg.m_dtTo);
}

void CReportCommands::OnCustomersReport()
{
    CWaitCursor wait;
    CListReports(m_writer).BuildCustomersReport();
}

void CReportCommands::OnContactsReport()
{
    CWaitCursor wait;
    CListReports(m_writer).BuildContactsReport();
}

void CReportCommands::OnActualReceiptsReport()
{
    CWaitCursor wait;
    CInvoiceReportDlg dlg;
    dlg.SetThisMonth();
    dlg.m_strTitle = QStringLiteral("דו''ח תקבולים בפועל");
    // The dialog's kind is not passed on, since the builder reads receipts only.
    dlg.m_bReceiptsOnly = true;
    if (dlg.DoModal() != IDOK)
        return;
    CListReports(m_writer).BuildActualReceiptsReport(
        dlg.m_strSort, dlg.m_nCustomer, dlg.m_strState, dlg.m_dtFrom, dlg.m_dtTo, dlg.m_strStatuses, dlg.m_strFormat);
}

// Tries a rename first and falls back to copying and deleting. The report is removed only after
// the copy is in place, so a failure on the way leaves it where it was.
bool CReportCommands::MoveReportTo(const QString& target)
{
    const QString report = CReportWriter::ReportPath();
    if (!QFileInfo(report).isFile() || target.isEmpty())
        return false;
    const QString absoluteTarget = QFileInfo(target).absoluteFilePath();
    // Saving the report onto itself needs no move; without this check the copying below could end
    // by deleting the very file just saved.
    if (absoluteTarget == QFileInfo(report).absoluteFilePath())
        return true;
    // rename() puts the report in place of an existing file in one step.
    if (std::rename(QFile::encodeName(report).constData(), QFile::encodeName(absoluteTarget).constData()) == 0)
        return true;
    // Another file system: a whole copy, which takes the target's place only when every byte reached the disk.
    QFile source(report);
    if (!AfxOpenRegularFile(source))
        return false;
    // readAll returns what it got even when reading breaks off, so the error state is checked
    // before the bytes may replace the target.
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || !WholeFile::Write(absoluteTarget, bytes))
        return false;
    // Closed first, as some systems refuse to delete an open file. The result of the removal does
    // not count: the target is already whole.
    source.close();
    QFile::remove(report);
    return true;
}

void CReportCommands::OnSaveReport()
{
    const QString target = AfxGetSaveFileName(QApplication::activeWindow(), ReportFileRequest());
    if (target.isEmpty())
        return;
    // Checked here to give a missing report its own message; MoveReportTo returns the same false
    // for it as for a folder that cannot be written.
    if (!QFileInfo(CReportWriter::ReportPath()).isFile()) {
        ShowMessage(QStringLiteral("אין דו''ח לשמירה: הפיקו את הדו''ח שוב ושמרו אותו."));
        return;
    }
    if (!MoveReportTo(target)) {
        ShowMessage(QStringLiteral("שמירת הדו''ח נכשלה. בדקו שניתן לכתוב בתיקייה שנבחרה ונסו שוב."));
        return;
    }
    // Reached only after a successful save; a cancelled or failed one leaves the flag as it was.
    m_writer.m_bReportShown = false;
}

void CReportCommands::OnOpenSavedReport()
{
    const QString path = AfxGetOpenFileName(QApplication::activeWindow(), ReportFileRequest());
    if (!path.isEmpty())
        m_writer.Show(path);
}
