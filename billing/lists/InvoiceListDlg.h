#pragma once

#include "billing/lists/DocumentListDlg.h"

// The tax invoices list; it makes one receipt for the marked tax invoices.
class CInvoiceListDlg : public CDocumentListDlg {
public:
    CInvoiceListDlg();

    void OnCreateFromMarked();
    // The marked rows that are neither cancelled nor paid, as a code list; false when the command is
    // to end.
    bool ValidateSelection(QString& codes);
    // Makes the receipt, shows it in the marked rows and returns its code (0: none made).
    long CreateFromMarked(const QString& codes);
    static void OpenCreatedDocument(long code);
    void UpdateRowsAfterReceipt(const QString& codes, long receiptCode, const QString& statusText);

protected:
    void DeclareMessageMap() override;
    std::unique_ptr<CInvoiceDetailsDlg> MakeDetails() override;
    void SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record) override;
    void AdjustStatusBeforeSave(CInvoiceDetailsDlg& dlg) override;
    void FollowUp(CInvoiceDetailsDlg& dlg, long code) override;
};
