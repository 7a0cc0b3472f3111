/*
 * Edits the fields of one currency and closes either through OK, once the required fields are
 * filled, or through the delete question. The opener sets the members before the dialog runs and
 * acts on them, and on the delete flag, afterwards.
 */
#include "customers/CurrencyDlg.h"

#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CCurrencyDlg::CCurrencyDlg()
    : CRecordDlg(IDD_CURRENCY)
{
    m_buttons.Add(IDOK, IDB_SAVE);
    m_buttons.Add(IDC_REFERENCE_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
}

CCurrencyDlg::~CCurrencyDlg() = default;

void CCurrencyDlg::DeclareMessageMap()
{
    MapClicked(IDC_REFERENCE_DELETE, &CCurrencyDlg::OnDelete);
}

void CCurrencyDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CURRENCY_RATE, m_editNumber);
    DDX_Text(pDX, IDC_CURRENCY_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_Text(pDX, IDC_CURRENCY_ENG_NAME, m_strEngName);
    DDV_MaxChars(pDX, m_strEngName, 50);
    DDX_Text(pDX, IDC_CURRENCY_RATE, m_fToShekel);
    // The edit control lets a minus sign through, so this range check is what refuses a negative
    // rate.
    DDV_MinMaxDouble(pDX, m_fToShekel, 0, 10000);
}

bool CCurrencyDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    // A new currency has code 0 and so nothing to delete yet.
    GetDlgItem(IDC_REFERENCE_DELETE)->EnableWindow(m_nCode != 0);
    return true;
}

void CCurrencyDlg::OnOK()
{
    ValidateAndClose();
}

void CCurrencyDlg::ValidateAndClose()
{
    if (CheckRequired({ { IDC_CURRENCY_NAME, QStringLiteral("שם בעברית הוא שדה חובה.") },
            { IDC_CURRENCY_ENG_NAME, QStringLiteral("שם בלועזית הוא שדה חובה.") },
            { IDC_CURRENCY_RATE, QStringLiteral("שער ההמרה הוא שדה חובה.") } }))
        CRecordDlg::OnOK();
}

void CCurrencyDlg::OnDelete()
{
    AskDeleteAndClose(QStringLiteral("האם למחוק את המטבע?"));
}
