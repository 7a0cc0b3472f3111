#include "billing/details/InvoiceDealDlg.h"

CInvoiceDealDlg::CInvoiceDealDlg()
    : CInvoiceDetailsDlg(DocumentKind::Deal)
{
}

void CInvoiceDealDlg::DeclareMessageMap()
{
    CInvoiceDetailsDlg::DeclareMessageMap();
}

void CInvoiceDealDlg::DoDataExchange(CDataExchange* pDX)
{
    CInvoiceDetailsDlg::DoDataExchange(pDX);
}

void CInvoiceDealDlg::InitKindControls()
{
}
