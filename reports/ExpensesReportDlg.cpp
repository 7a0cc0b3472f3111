/*
 * Fills the filter lists of the expenses reports, sets their starting choices and copies the
 * user's choices into public members when the dialog is confirmed. The caller sets m_bSummary
 * before the dialog opens and reads the members after it closes. The lists are bound to their
 * controls in DoDataExchange, which has to happen before FillCombos can fill them.
 */
#include "reports/ExpensesReportDlg.h"

#include "common/DbOperation.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CExpensesReportDlg::CExpensesReportDlg()
    : CReportFilterDlg(IDD_EXPENSES_REPORT)
{
}

void CExpensesReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CReportFilterDlg::DoDataExchange(pDX);
    Bind(pDX, IDC_REPORT_EXPENSE_TYPE, m_comboExpenseType);
    Bind(pDX, IDC_REPORT_VENDOR, m_comboVendor);
    Bind(pDX, IDC_REPORT_FORMAT, m_comboFormat);
    Bind(pDX, IDC_REPORT_SORT, m_comboSort);
    DDX_Check(pDX, IDC_REPORT_INCLUDE_UNPAID, m_bIncludeUnpaid);
}

bool CExpensesReportDlg::FillCombos()
{
    {
        // The inner block ends the database operation before the fixed lists are filled.
        DbOperation op;
        if (!op.Open())
            return false;
        if (!FillWithAll(op, m_comboExpenseType,
                QStringLiteral(
                    "SELECT ExpenseType_Code, ExpenseType_Desc FROM TblExpenseType ORDER BY ExpenseType_Desc"),
                ExpenseTypeCodes::kAll)
            || !FillWithAll(op, m_comboVendor,
                QStringLiteral("SELECT Vendor_Code, Vendor_Name FROM TblVendor ORDER BY Vendor_Name")))
            return false;
    }
    FillFixed(m_comboFormat, { QStringLiteral("מסוכם חודשי"), QStringLiteral("מפורט") });
    // The order matters: OnInitDialog selects the format by position, and 1 is the detailed one.
    // BuildExpensesReport compares its format with that same word, so the two texts must stay
    // equal.
    FillFixed(m_comboSort, { QStringLiteral("סדר יורד"), QStringLiteral("סדר עולה") });
    return true;
}

bool CExpensesReportDlg::OnInitDialog()
{
    CReportFilterDlg::OnInitDialog();
    FillCombos();
    m_comboFormat.SetCurSel(1);
    m_comboExpenseType.SetCurSel(0);
    m_comboVendor.SetCurSel(0);
    InitPickersAndSort(m_comboSort);
    // A disabled list keeps its selection, so OnOK still reads a format and a sort for the
    // summary.
    if (m_bSummary) {
        m_comboFormat.EnableWindow(false);
        m_comboSort.EnableWindow(false);
    }
    return true;
}

void CExpensesReportDlg::OnOK()
{
    // GetCurSel gives -1 when nothing is selected; the member then keeps the value it had before,
    // at first its default.
    if (m_comboExpenseType.GetCurSel() >= 0)
        m_nExpenseType = SelectedData(m_comboExpenseType, ExpenseTypeCodes::kAll);
    if (m_comboVendor.GetCurSel() >= 0)
        m_nVendor = SelectedData(m_comboVendor);
    if (m_comboFormat.GetCurSel() >= 0)
        m_strFormat = m_comboFormat.GetLBText(m_comboFormat.GetCurSel());
    ReadSort(m_comboSort, m_strSort);
    CReportFilterDlg::OnOK();
}
