#include "billing/details/InvoiceRecDlg.h"

CInvoiceRecDlg::CInvoiceRecDlg()
    : CInvoiceDetailsDlg(DocumentKind::Receipt)
{
}

QList<long> CInvoiceRecDlg::PaymentCodes() const
{
    return {};
}

void CInvoiceRecDlg::DeclareMessageMap()
{
    CInvoiceDetailsDlg::DeclareMessageMap();
}

void CInvoiceRecDlg::DoDataExchange(CDataExchange* pDX)
{
    CInvoiceDetailsDlg::DoDataExchange(pDX);
}

void CInvoiceRecDlg::InitKindControls()
{
}

void CInvoiceRecDlg::OnCancel()
{
    CInvoiceDetailsDlg::OnCancel();
}

bool CInvoiceRecDlg::PaymentsMatchTotal()
{
    return true;
}

void CInvoiceRecDlg::PreparePayments()
{
}

void CInvoiceRecDlg::ClearPayments()
{
}
