/*
 * Opens a document list modally with the caller's presets, and hands that same action to the
 * details dialogs and the works screens as callbacks. Each opening builds a new dialog, which is
 * destroyed when its modal run ends.
 */
#include "billing/lists/DocumentLists.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "platform/afx/WinApp.h"
#include "works/DocumentOpener.h"

#include <memory>

void CDocumentLists::Run(DocumentKind kind, const Mode& mode)
{
    CWaitCursor wait;
    std::unique_ptr<CDocumentListDlg> list;
    if (kind == DocumentKind::Deal)
        list = std::make_unique<CInvoiceDealListDlg>();
    else if (kind == DocumentKind::Tax)
        list = std::make_unique<CInvoiceListDlg>();
    else
        list = std::make_unique<CInvoiceRecListDlg>();
    // The presets must be in place before DoModal, since the dialog initializes inside that call.
    list->m_bAddNew = mode.addNew;
    list->m_bUnpaidOnly = mode.unpaidOnly ? 1 : 0;
    list->m_strOpenState = mode.openState;
    list->m_nCode = int(mode.code);
    list->m_strCodeList = mode.codeList;
    list->m_nCustomerCode = int(mode.customerCode);
    list->DoModal();
}

void CDocumentLists::InstallLinks()
{
    auto open = [](DocumentKind kind, long code, const QString& codeList) {
        Mode mode;
        mode.code = code;
        mode.codeList = codeList;
        Run(kind, mode);
    };
    // The lambda captures nothing, so its copies stay usable after this method returns.
    CInvoiceDetailsDlg::SetListOpener(open);
    // The works screens name a kind by its table.
    CDocumentOpener::Install([open](const QString& table, long code, const QString& codeList) {
        // A table that matches no kind opens nothing, unlike DocumentListKind::OfTable, which
        // falls back to tax invoices.
        for (DocumentKind kind : { DocumentKind::Deal, DocumentKind::Tax, DocumentKind::Receipt })
            if (InvoiceKind::Of(kind).table == table)
                open(kind, code, codeList);
    });
}
