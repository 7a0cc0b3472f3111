#pragma once

#include "billing/details/InvoiceDetailsDlg.h"

class CPaymentDlg;

// The details of a receipt (or tax invoice/receipt) with its payments. Unlike the rest of the
// document, a payment is written to TblPay as soon as its own dialog is confirmed; the receipts list
// ties the listed payments to the receipt when it saves it.
class CInvoiceRecDlg : public CInvoiceDetailsDlg {
public:
    CInvoiceRecDlg();

    QString m_strTaxCodes; // in: the tax invoices this receipt settles, "12,15"
    QString m_strTaxNumbers;
    QString m_strDealCodes; // in: the deal invoices it settles
    QString m_strDealNumbers;
    QString m_strPayCodes; // out: "0" and the code of every listed payment, "0,7,9"
    QString m_strAddedPayCodes; // out: the payments added in this run, "7,9"; empty when none
    QString& m_strNewPayCodes = m_strAddedPayCodes; // the same list under its other name
    // out: a new receipt's payments are stored under this run's key until its save (0: none entered)
    qint64 m_nProvisionalKey = 0;

    // The payment codes in the list, in order.
    QList<long> PaymentCodes() const;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitKindControls() override;
    void InitExtraLists() override;
    void FillExtraLists() override;
    QList<int> LockedKindIds() const override;
    QList<int> RemoveButtonIds() const override;
    QStringList LinkColumns() const override;
    void TakeLinks(const RecordVersion::Changes& changed) override;
    void OnCancel() override;

    void OnShowTaxInvoice();
    void OnShowDealInvoice();

    // Payments
    void InitPaymentsColumns();
    bool FillPayments();
    void OnAddPayment();
    void OnShowPayment();
    void OnRemovePayment();
    bool EditPayment(bool isNew, long payCode, int row);
    bool LoadPayment(long payCode, CPaymentDlg& dlg);
    long SavePayment(long payCode, const CPaymentDlg& dlg, long receiptCode);
    bool PaymentsMatchTotal() override;
    void PreparePayments() override;
    void EnablePaymentButtons(bool enable);
    int GetSelectedPaymentRow();
    void SelectPaymentByCode(long payCode);

    CListCtrl m_listPayments;

private:
    QList<long> AddedCodes() const;
    void ShowPaymentRow(int row, double sum, const QString& number, const QString& type, const QDateTime& date);
};
