/*
 * Gathers the planned income report's filters: the lists are filled and given their defaults when
 * the dialog opens, and OnOK copies the choices into public members, which the caller reads after
 * DoModal returns IDOK. The report builder compares the format and kind texts literally, so a
 * changed wording has to be changed there as well.
 */
#include "reports/PlannedIncomeReportDlg.h"

#include "common/DbOperation.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CPlannedIncomeReportDlg::CPlannedIncomeReportDlg()
    : CReportFilterDlg(IDD_PLANNED_INCOME_REPORT)
{
}

void CPlannedIncomeReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CReportFilterDlg::DoDataExchange(pDX);
    Bind(pDX, IDC_REPORT_KIND, m_comboKind);
    Bind(pDX, IDC_REPORT_CUSTOMER, m_comboCustomer);
    Bind(pDX, IDC_REPORT_STATUSES, m_listStatuses);
    Bind(pDX, IDC_REPORT_FORMAT, m_comboFormat);
    Bind(pDX, IDC_REPORT_SORT, m_comboSort);
    DDX_Check(pDX, IDC_REPORT_REMARKS, m_bShowRemarks);
}

bool CPlannedIncomeReportDlg::FillCombos()
{
    {
        DbOperation op;
        if (!op.Open())
            return false;
        if (!FillCustomers(op, m_comboCustomer)
            || !FillStatuses(op, m_listStatuses, QStringLiteral("TblInvoiceStatus")))
            return false;
    }
    FillFixed(m_comboFormat, { QStringLiteral("מסוכם חודשי"), QStringLiteral("מפורט") });
    FillFixed(m_comboKind, { QStringLiteral("חשבוניות מס"), QStringLiteral("חשבוניות עסקה") });
    // ReadSort goes by position, item 0 descending and item 1 ascending, so this order must stay.
    FillFixed(m_comboSort, { QStringLiteral("סדר יורד"), QStringLiteral("סדר עולה") });
    return true;
}

bool CPlannedIncomeReportDlg::OnInitDialog()
{
    CReportFilterDlg::OnInitDialog();
    FillCombos();
    m_comboFormat.SetCurSel(1);
    m_comboCustomer.SetCurSel(0);
    m_comboKind.SetCurSel(0);
    InitPickersAndSort(m_comboSort);
    return true;
}

void CPlannedIncomeReportDlg::OnOK()
{
    // The choices are read before the base OnOK closes the dialog. With nothing selected the
    // customer becomes 0, which sets no filter, while format and kind keep their earlier text.
    m_nCustomer = SelectedData(m_comboCustomer);
    if (m_comboFormat.GetCurSel() >= 0)
        m_strFormat = m_comboFormat.GetLBText(m_comboFormat.GetCurSel());
    if (m_comboKind.GetCurSel() >= 0)
        m_strKind = m_comboKind.GetLBText(m_comboKind.GetCurSel());
    ReadSort(m_comboSort, m_strSort);
    m_strStatuses = SelectedStatuses(m_listStatuses);
    CReportFilterDlg::OnOK();
}
