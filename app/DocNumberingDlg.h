#pragma once

#include "app/SettingsDlg.h"
#include "common/DocumentKinds.h"
#include "common/NumericEdit.h"

class DbOperation;

// The document numbering: the office's two document-kind switches ("SecondDoc", "ProformaAsInvoice", kept in the
// database: DocumentKinds), locked once a document of the kind they decide was issued (a receipt printed or
// cancelled, any deal document), and the first number of each numbered kind, which is locked once documents of
// that kind exist.
class CDocNumberingDlg : public CSettingsDlg {
public:
    CDocNumberingDlg();

    CNumericEdit m_editFirstWork { 9, 4 };
    CNumericEdit m_editFirstQuote { 9, 4 };
    CNumericEdit m_editFirstReceipt { 9, 4 };
    CNumericEdit m_editFirstDeal { 9, 4 };
    CNumericEdit m_editFirstTaxInvoice { 9, 4 };

    bool LoadSettings();
    bool SaveSettings();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool Save() override { return SaveSettings(); }

    void OnCombinedDoc();
    void OnSeparateDocs();
    void OnDealInvoiceTerm();
    void OnDealAccountTerm();

private:
    void LoadSwitches();
    bool LockIssuedKinds(DbOperation& op);
    bool LockIssuedSwitches(DbOperation& op);
    void LockAll();
    bool Store(DbOperation& op);

    DocumentKinds::Switches m_stored; // the office's choice as last read
};
