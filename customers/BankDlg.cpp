/*
 * Shows one bank's details and leaves the database to the caller. DoDataExchange carries the
 * members to and from the controls; saving passes through the check for the required fields,
 * deleting through a question, and both end the dialog for the caller to act on.
 */
#include "customers/BankDlg.h"

#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CBankDlg::CBankDlg()
    : CRecordDlg(IDD_BANK)
{
    m_buttons.Add(IDOK, IDB_SAVE);
    m_buttons.Add(IDC_REFERENCE_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
}

CBankDlg::~CBankDlg() = default;

void CBankDlg::DeclareMessageMap()
{
    MapClicked(IDC_REFERENCE_DELETE, &CBankDlg::OnDelete);
}

void CBankDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANK_NUM, m_editNumber);
    DDX_Text(pDX, IDC_BANK_NUM, m_strNum);
    DDX_Text(pDX, IDC_BANK_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
}

bool CBankDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_bDelete = false;
    // Code 0 is a bank not yet stored, so there is nothing to delete.
    GetDlgItem(IDC_REFERENCE_DELETE)->EnableWindow(m_nCode != 0);
    return true;
}

void CBankDlg::OnOK()
{
    ValidateAndClose();
}

void CBankDlg::ValidateAndClose()
{
    if (CheckRequired({ { IDC_BANK_NAME, QStringLiteral("שם הוא שדה חובה.") },
            { IDC_BANK_NUM, QStringLiteral("מספר בנק הוא שדה חובה.") } }))
        CRecordDlg::OnOK();
}

void CBankDlg::OnDelete()
{
    AskDeleteAndClose(QStringLiteral("האם למחוק את הבנק?"));
}
