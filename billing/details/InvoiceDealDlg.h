#pragma once

#include "billing/details/InvoiceDetailsDlg.h"
#include "common/MenuButton.h"

#include <QStringList>

// The details of a deal invoice; it can make the tax invoice and the receipt that follow it.
class CInvoiceDealDlg : public CInvoiceDetailsDlg {
public:
    CInvoiceDealDlg();

    int m_nTaxInvoiceCode = 0; // in: the tax invoice made from this one, 0 for none
    int m_nTaxNumberOffset = 0;
    int m_nRecCode = 0; // in: the receipt made from this one, 0 for none
    int m_nRecNumberOffset = 0;
    int m_nFollowUp = -1; // out: -1 none, 0 make a tax invoice, 1 make a receipt
    QStringList m_arrFollowUpKeys; // "Invoice" or "InvoiceRec" for each item of the follow-up menu

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitKindControls() override;
    void ForgetFollowUp() override;
    QStringList LinkColumns() const override;
    void TakeLinks(const RecordVersion::Changes& changed) override;
    // The linked documents and the follow-ups the menu offers for what is not made yet.
    void ShowLinks();

    void OnCreateInvoice();
    void OnShowTaxInvoice();
    void OnShowReceipt();

    CMenuButton m_menuFollowUp;
};
