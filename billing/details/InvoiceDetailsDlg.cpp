#include "billing/details/InvoiceDetailsDlg.h"

#include "common/MessageDlg.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"

namespace {
CInvoiceDetailsDlg::ListOpener& listOpener()
{
    static CInvoiceDetailsDlg::ListOpener opener;
    return opener;
}
bool& printingAvailable()
{
    static bool available = false;
    return available;
}
}

CInvoiceDetailsDlg::CInvoiceDetailsDlg(DocumentKind kind)
    : CDialog(InvoiceKind::Of(kind).templateId)
    , m_dtIssue(Clock::Now())
    , m_dtDue(Clock::Now())
    , m_kind(InvoiceKind::Of(kind))
{
}

CInvoiceDetailsDlg::~CInvoiceDetailsDlg() = default;

void CInvoiceDetailsDlg::SetListOpener(ListOpener opener)
{
    listOpener() = std::move(opener);
}

void CInvoiceDetailsDlg::SetPrintingAvailable(bool available)
{
    printingAvailable() = available;
}

int CInvoiceDetailsDlg::ShowMessage(const QString& text, bool secondButton, bool yesNo)
{
    return ::ShowMessage(text, secondButton, yesNo);
}

int CInvoiceDetailsDlg::TodayAsYymmdd()
{
    const QDate today = Clock::Now().date();
    return (today.year() - 2000) * 10000 + today.month() * 100 + today.day();
}

void CInvoiceDetailsDlg::DeclareMessageMap()
{
}

void CInvoiceDetailsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

bool CInvoiceDetailsDlg::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void CInvoiceDetailsDlg::OnCancel()
{
    CDialog::OnCancel();
}
