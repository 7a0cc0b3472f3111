#include "common/MessageDlg.h"

#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/common/CommonResources.h"

CMessageDlg::CMessageDlg()
    : CDialog(IDD_MESSAGE)
{
    RegisterCommonResources();
}

QString CMessageDlg::DescribeForLog() const
{
    return QStringLiteral("CMessageDlg: ") + m_strText;
}

void CMessageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGE_TEXT, m_strText);
}

bool CMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDCANCEL)->EnableWindow(m_bCancel);
    if (m_bYesNo) {
        GetDlgItem(IDCANCEL)->SetWindowText(QStringLiteral("לא"));
        GetDlgItem(IDOK)->SetWindowText(QStringLiteral("כן"));
    }
    GetDlgItem(IDOK)->SetFocus();
    return true;
}

int ShowMessage(const QString& text, bool cancel, bool yesNo)
{
    CMessageDlg dlg;
    dlg.m_strText = text;
    dlg.m_bCancel = cancel;
    dlg.m_bYesNo = yesNo;
    return dlg.DoModal();
}

void InstallMessageBox()
{
    RegisterCommonResources();
    AfxSetMessageBoxHandler([](const QString& text) { return ShowMessage(text); });
}
