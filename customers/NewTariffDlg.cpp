/*
 * Exchanges one text field with m_strName and limits it to 100 characters; the caller reads the
 * member after DoModal.
 */
#include "customers/NewTariffDlg.h"

#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CNewTariffDlg::CNewTariffDlg()
    : CDialog(IDD_NEW_TARIFF)
{
}

CNewTariffDlg::~CNewTariffDlg() = default;

void CNewTariffDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_TARIFF_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 100);
}
