#include "billing/details/InvoiceDlg.h"

CInvoiceDlg::CInvoiceDlg()
    : CInvoiceDetailsDlg(DocumentKind::Tax)
{
}

void CInvoiceDlg::DeclareMessageMap()
{
    CInvoiceDetailsDlg::DeclareMessageMap();
}

void CInvoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CInvoiceDetailsDlg::DoDataExchange(pDX);
}

void CInvoiceDlg::InitKindControls()
{
}
