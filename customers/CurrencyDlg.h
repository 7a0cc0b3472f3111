#pragma once

#include "common/NumericEdit.h"
#include "common/RecordDlg.h"

// The details of one currency: its Hebrew and Latin names and its rate to the shekel (0 to 10000);
// all three are required.
class CCurrencyDlg : public CRecordDlg {
public:
    CCurrencyDlg();
    ~CCurrencyDlg() override;

    long m_nCode = 0; // the currency's code; 0 for a new currency
    QString m_strName;
    QString m_strEngName;
    float m_fToShekel = 0;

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
