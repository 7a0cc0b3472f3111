/*
 * Binds the shared document list to receipts: links to tax and deal invoices go from the record
 * into the dialog, payments come back from it.
 */
#include "billing/lists/InvoiceRecListDlg.h"

#include "billing/details/InvoiceRecDlg.h"

CInvoiceRecListDlg::CInvoiceRecListDlg()
    : CDocumentListDlg(DocumentListKind::Receipt())
{
}

std::unique_ptr<CInvoiceDetailsDlg> CInvoiceRecListDlg::MakeDetails()
{
    return std::make_unique<CInvoiceRecDlg>();
}

void CInvoiceRecListDlg::SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record)
{
    auto& d = static_cast<CInvoiceRecDlg&>(dlg);
    d.m_strTaxCodes = record.taxCodes;
    d.m_strTaxNumbers = record.taxNumbers;
    d.m_strDealCodes = record.dealCodes;
    d.m_strDealNumbers = record.dealNumbers;
}

void CInvoiceRecListDlg::ReadKindMembers(CInvoiceDetailsDlg& dlg, InvoiceRecord& record)
{
    auto& d = static_cast<CInvoiceRecDlg&>(dlg);
    // An empty list leaves the stored payments alone when saving, while "0" means that none are
    // listed.
    record.payCodes = d.m_strPayCodes;
    record.provisionalKey = d.m_nProvisionalKey;
}
