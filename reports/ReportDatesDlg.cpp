/*
 * Adds to the shared period filter only a caption and the date format; m_strTitle must be set
 * before DoModal.
 */
#include "reports/ReportDatesDlg.h"

#include "resources/main/resource.h"

CReportDatesDlg::CReportDatesDlg()
    : CReportFilterDlg(IDD_REPORT_DATES)
{
}

bool CReportDatesDlg::OnInitDialog()
{
    CReportFilterDlg::OnInitDialog();
    SetWindowText(m_strTitle);
    m_pickFrom.SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_pickTo.SetFormat(QStringLiteral("dd/MM/yyyy"));
    return true;
}
