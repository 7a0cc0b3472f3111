#pragma once

#include "billing/details/InvoiceDetailsDlg.h"

// The details of a tax invoice; it can make the receipt that settles it.
class CInvoiceDlg : public CInvoiceDetailsDlg {
public:
    CInvoiceDlg();

    int m_nRecCode = 0; // in: the receipt made from this invoice, 0 for none
    int m_nRecNumberOffset = 0;
    bool m_bCreateReceipt = false; // out: make a receipt for this invoice
    QString m_strDealCodes; // in: the deal invoices it was made from, "12,15"
    QString m_strDealNumbers; // in: their shown numbers

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitKindControls() override;
    void ForgetFollowUp() override;
    QStringList LinkColumns() const override;
    void TakeLinks(const RecordVersion::Changes& changed) override;

    void OnCreateReceipt();
    void OnShowReceipt();
    void OnShowDealInvoice();
};
