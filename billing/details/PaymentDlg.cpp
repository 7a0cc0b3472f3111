#include "billing/details/PaymentDlg.h"

#include "common/MessageDlg.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CPaymentDlg::CPaymentDlg()
    : CDialog(IDD_PAYMENT)
    , m_dtDate(Clock::Now())
{
}

CPaymentDlg::~CPaymentDlg() = default;

const QString& CPaymentDlg::Cheque()
{
    static const QString text = QStringLiteral("המחאה");
    return text;
}

const QString& CPaymentDlg::Transfer()
{
    static const QString text = QStringLiteral("העברה בנקאית");
    return text;
}

const QString& CPaymentDlg::CreditCard()
{
    static const QString text = QStringLiteral("כרטיס אשראי");
    return text;
}

const QString& CPaymentDlg::Cash()
{
    static const QString text = QStringLiteral("מזומן");
    return text;
}

int CPaymentDlg::ShowMessage(const QString& text, bool secondButton, bool yesNo)
{
    return ::ShowMessage(text, secondButton, yesNo);
}

void CPaymentDlg::DeclareMessageMap()
{
}

void CPaymentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

bool CPaymentDlg::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void CPaymentDlg::OnOK()
{
    CDialog::OnOK();
}
