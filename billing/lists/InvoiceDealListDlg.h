#pragma once

#include "billing/lists/DocumentListDlg.h"
#include "common/MenuButton.h"

// The deal invoices list; it makes a tax invoice or a receipt from the marked deal invoices.
class CInvoiceDealListDlg : public CDocumentListDlg {
public:
    CInvoiceDealListDlg();

    void OnCreateFromMarked();
    // The marked rows that are not cancelled, as a code list; false when the command is to end. The
    // question about cancelled rows names the target document.
    bool ValidateSelection(const DocumentListKind& target, QString& codes);
    // Makes the document in the target table and opens it through its list.
    static long CreateFromMarked(const QString& targetTable, const QString& codes);
    static void OpenCreatedDocument(const QString& targetTable, long code);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void DeclareMessageMap() override;
    std::unique_ptr<CInvoiceDetailsDlg> MakeDetails() override;
    void SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record) override;
    void FollowUp(CInvoiceDetailsDlg& dlg, long code) override;
    void InitKindControls() override;

    CMenuButton m_menuFollowUp;
};
