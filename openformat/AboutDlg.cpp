/*
 * Shows the About box, loading the icon label's picture from the path held in the label's own
 * object name.
 */
#include "openformat/AboutDlg.h"

#include "resources/openformat/resource.h"

#include <QLabel>
#include <QPixmap>

CAboutDlg::CAboutDlg()
    : CDialog(IDD_ABOUTBOX)
{
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* icon = qobject_cast<QLabel*>(ControlWidget(IDC_ABOUT_ICON)))
        icon->setPixmap(QPixmap(icon->objectName()));
    return true;
}
