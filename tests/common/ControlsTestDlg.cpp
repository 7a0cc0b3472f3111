/*
 * Puts an image button, a menu button and a picture control in one dialog whose layout is built in
 * code. The constructor passes only the id, so RegisterTemplate has to run before a dialog is
 * shown.
 */
#include "tests/common/ControlsTestDlg.h"

#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"

CControlsTestDlg::CControlsTestDlg()
    : CDialog(IDD)
{
}

void CControlsTestDlg::RegisterTemplate()
{
    DlgTemplate tpl;
    tpl.id = IDD;
    tpl.caption = QStringLiteral("פקדים");
    tpl.cx = 300;
    tpl.cy = 260;
    // The picture spans x 100 to 280, inside the width of 300 and clear of the buttons, which end
    // at 87 beside it.
    tpl.items = {
        { IDC_IMAGE, CtlKind::PushButton, QStringLiteral("שמור"), 7, 7, 60, 16, 0 },
        { IDC_MENU, CtlKind::PushButton, QStringLiteral("הפק"), 7, 30, 80, 16, 0 },
        { IDC_PICTURE, CtlKind::Picture, QString(), 100, 7, 180, 180, 0 },
        { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 7, 230, 50, 14, 0 },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 60, 230, 50, 14, 0 },
    };
    ResourceTable::Instance().AddDialog(tpl);
}

void CControlsTestDlg::DeclareMessageMap()
{
    MapClicked(IDC_IMAGE, &CControlsTestDlg::OnImage);
    MapClicked(IDC_MENU, &CControlsTestDlg::OnMenu);
}

void CControlsTestDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_IMAGE, m_btnImage);
    DDX_Control(pDX, IDC_MENU, m_btnMenu);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
}

void CControlsTestDlg::OnMenu()
{
    // Count and list grow together, so repeated choices of one item stay separate entries.
    ++m_nMenuClicks;
    m_menuSelections.append(m_btnMenu.GetCurSel());
}
