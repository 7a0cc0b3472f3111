/*
 * Collects the filters of both works reports. The caller sets m_bSubcontractors before the dialog
 * opens, because OnInitDialog reads it to enable the subcontractor controls and change the title.
 * OnOK copies the choices into the public members, which hold the values the report builders take.
 */
#include "reports/WorksReportDlg.h"

#include "common/DbOperation.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CWorksReportDlg::CWorksReportDlg()
    : CReportFilterDlg(IDD_WORKS_REPORT)
{
}

void CWorksReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CReportFilterDlg::DoDataExchange(pDX);
    Bind(pDX, IDC_REPORT_CUSTOMER, m_comboCustomer);
    Bind(pDX, IDC_REPORT_SUBCONTRACTOR, m_comboSubcontractor);
    Bind(pDX, IDC_REPORT_STATUSES, m_listStatuses);
    Bind(pDX, IDC_REPORT_STATE, m_comboState);
    Bind(pDX, IDC_REPORT_FORMAT, m_comboFormat);
    Bind(pDX, IDC_REPORT_SORT, m_comboSort);
    DDX_Check(pDX, IDC_REPORT_SHOW_CUSTOMER, m_bShowCustomer);
}

bool CWorksReportDlg::FillCombos()
{
    {
        // The inner block ends the database operation before the fixed lists are filled.
        DbOperation op;
        if (!op.Open())
            return false;
        // The first list that fails stops the filling, and the fixed lists below then stay empty
        // too.
        if (!FillCustomers(op, m_comboCustomer)
            || !FillWithAll(op, m_comboSubcontractor,
                QStringLiteral(
                    "SELECT Vendor_Code, Vendor_Name FROM TblVendor WHERE Vendor_IsVendor = 0 ORDER BY Vendor_Name"))
            || !FillStatuses(op, m_listStatuses, QStringLiteral("TblWorkStatus")))
            return false;
    }
    // These texts are also values: OnOK passes on the chosen one, and the reports compare it with
    // מפורט, פתוחה and סגורה. Change them in both places.
    FillFixed(m_comboFormat, { QStringLiteral("מסוכם חודשי"), QStringLiteral("מפורט") });
    FillFixed(m_comboState, { QStringLiteral("הכל"), QStringLiteral("פתוחה"), QStringLiteral("סגורה") });
    FillFixed(m_comboSort, { QStringLiteral("סדר יורד"), QStringLiteral("סדר עולה") });
    return true;
}

bool CWorksReportDlg::OnInitDialog()
{
    CReportFilterDlg::OnInitDialog();
    FillCombos();
    m_comboFormat.SetCurSel(1);
    m_comboState.SetCurSel(0);
    if (m_comboCustomer.GetCount() > 0)
        m_comboCustomer.SetCurSel(0);
    if (m_comboSubcontractor.GetCount() > 0)
        m_comboSubcontractor.SetCurSel(0);
    InitPickersAndSort(m_comboSort);
    if (m_bSubcontractors) {
        m_comboSubcontractor.EnableWindow(true);
        GetDlgItem(IDC_REPORT_SHOW_CUSTOMER)->EnableWindow(true);
        SetWindowText(QStringLiteral("דו''ח עבודות של קבלני משנה"));
    }
    return true;
}

void CWorksReportDlg::OnOK()
{
    // With nothing selected the state stays empty, which the reports take as no restriction.
    m_strState.clear();
    m_nCustomer = SelectedData(m_comboCustomer);
    m_nSubcontractor = SelectedData(m_comboSubcontractor);
    m_strStatuses = SelectedStatuses(m_listStatuses);
    if (m_comboState.GetCurSel() >= 0)
        m_strState = m_comboState.GetLBText(m_comboState.GetCurSel());
    if (m_comboFormat.GetCurSel() >= 0)
        m_strFormat = m_comboFormat.GetLBText(m_comboFormat.GetCurSel());
    ReadSort(m_comboSort, m_strSort);
    // Called last, once the choices have been copied.
    CReportFilterDlg::OnOK();
}
