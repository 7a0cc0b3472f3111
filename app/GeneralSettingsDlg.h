#pragma once

#include "app/SettingsDlg.h"
#include "common/NumericEdit.h"
#include "common/ValueEdit.h"

class DbOperation;

// The general settings: VAT percent, minimum for VAT reports, income-tax advance percent, words per
// page and characters per sheet (settings table), the database path and the PDF converter (INI).
class CGeneralSettingsDlg : public CSettingsDlg {
public:
    CGeneralSettingsDlg();

    CNumericEdit m_editIrsPercent { 9, 4 };
    CNumericEdit m_editCharsPerSheet { 9, 4 };
    CNumericEdit m_editWordsPerPage { 9, 4 };
    CNumericEdit m_editVat { 9, 4 };
    CValueEdit m_editDatabase;
    CValueEdit m_editConverter;
    // After OK: the VAT percent just saved (the expense dialog shows it).
    double m_fVat = 0;
    long m_lVatMinReport = 0;

    bool LoadSettings();
    bool SaveSettings();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool Save() override { return SaveSettings(); }
    void SaveUnread() override;

    void OnBrowseDatabase();
    void OnBrowseConverter();

private:
    bool IsNetwork() const;
    void LockValues();
    bool CheckColumnWidths();
    bool StoreValues(DbOperation& op);
};
