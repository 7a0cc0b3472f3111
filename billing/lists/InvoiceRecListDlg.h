#pragma once

#include "billing/lists/DocumentListDlg.h"

// The receipts list (tax invoice/receipts while "SecondDoc" is 0); a receipt's payments are attached
// to it when it is saved.
class CInvoiceRecListDlg : public CDocumentListDlg {
public:
    CInvoiceRecListDlg();

protected:
    std::unique_ptr<CInvoiceDetailsDlg> MakeDetails() override;
    void SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record) override;
    void ReadKindMembers(CInvoiceDetailsDlg& dlg, InvoiceRecord& record) override;
};
