#pragma once

#include "common/NumericEdit.h"
#include "common/RecordDlg.h"

// The details of one bank: its number (kept as typed) and its name; both are required.
class CBankDlg : public CRecordDlg {
public:
    CBankDlg();
    ~CBankDlg() override;

    long m_nCode = 0; // the bank's code; 0 for a new bank
    QString m_strNum;
    QString m_strName;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void OnDelete();
    void ValidateAndClose();

private:
    CNumericEdit m_editNumber { 9, 4 }; // negative values are not refused here
};
