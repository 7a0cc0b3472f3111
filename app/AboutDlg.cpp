/*
 * Exchanges the product and version strings with their controls, and loads the icon label's
 * picture from the path or resource name that the label carries as its object name.
 */
#include "app/AboutDlg.h"

#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

#include <QLabel>
#include <QPixmap>

CAboutDlg::CAboutDlg()
    : CDialog(IDD_ABOUTBOX)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ABOUT_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_ABOUT_PRODUCT, m_strProduct);
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* icon = qobject_cast<QLabel*>(ControlWidget(IDC_ABOUT_ICON)))
        icon->setPixmap(QPixmap(icon->objectName()));
    return true;
}
