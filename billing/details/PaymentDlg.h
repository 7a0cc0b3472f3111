#pragma once

#include "common/ImageButtonSet.h"
#include "common/NumericEdit.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/Dialog.h"

#include <QDateTime>
#include <QString>

// One payment of a receipt: its means (cheque, bank transfer, credit card, cash), amount, date and the
// details the means needs. The receipt dialog fills the members, runs it and writes TblPay after
// IDOK; this dialog writes nothing.
class CPaymentDlg : public CDialog {
public:
    CPaymentDlg();
    ~CPaymentDlg() override;

    static const QString& Cheque();
    static const QString& Transfer();
    static const QString& CreditCard();
    static const QString& Cash();

    QString m_strPayType; // empty on entry means a cheque
    QDateTime m_dtDate;
    double m_fSum = 0;
    QString m_strCheckNo;
    QString m_strReference;
    QString m_strAccountNo;
    QString m_strBranch;
    int m_nBankCode = 0;
    QString m_strBankText; // the stored free-text bank name, shown only
    QString m_strCardNo;
    QString m_strCardType;
    int m_nCardMonth = 0;
    int m_nCardYear = 0;
    QString m_strSlipNo;
    QString m_strID;
    QString m_strComment;
    int m_nReceiptCode = 0;
    int m_nNumberOffset = 0;
    bool m_bReadOnly = false;

    int ShowMessage(const QString& text, bool secondButton = false, bool yesNo = false);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void InitDialogBody();
    void UpdateFieldStates();
    void SetReadOnly();
    void FillBanks();
    void OnAddBank();
    bool Validate(const QString& payType);

private:
    CComboBox m_comboPayType;
    CComboBox m_comboBank;
    CNumericEdit m_editSum;
    CNumericEdit m_editCheckNo;
    CNumericEdit m_editCardMonth;
    CNumericEdit m_editCardYear;
    CNumericEdit m_editID;
    CImageButtonSet m_buttons;
};
