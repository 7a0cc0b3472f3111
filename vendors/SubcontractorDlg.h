#pragma once

#include "common/IntegerEdit.h"
#include "common/NumericEdit.h"
#include "common/ValueEdit.h"
#include "vendors/VendorDlg.h"

#include <array>

// The details of one subcontractor: besides what every vendor has, contact details, payment terms,
// a minimum payment and prices per unit for translation and editing. Leaving a per-page (per-sheet)
// price writes the per-word (per-character) price that follows from the settings.
class CSubcontractorDlg : public CVendorDlg {
public:
    CSubcontractorDlg();
    ~CSubcontractorDlg() override;

    QString m_strAddress;
    QString m_strEmail;
    QString m_strPhone;
    QString m_strFax;
    QString m_strMobile;
    int m_nTerms = 0;
    double m_fMinPayment = 0;
    std::array<double, VendorRecord::UnitCount> m_fCost {}; // translation prices by VendorRecord::Unit
    std::array<double, VendorRecord::UnitCount> m_fCostEdit {}; // editing prices
    int m_nWordsPerPage = 0; // in: the settings, set by the list
    int m_nCharsPerSheet = 0;

    void SetRecord(const VendorRecord& record) override;
    VendorRecord Record() const override;

    // The edit's text as a number; an empty edit first gets "0".
    double GetFieldValue(int id);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void OnKillFocusPrice(const AfxNotify& notify);
    void OnEmailChanged();
    void OnSendMail();

private:
    std::array<CNumericEdit, 2 * VendorRecord::UnitCount + 1> m_edits; // prices, then the minimum
    CIntegerEdit m_editTerms;
    CValueEdit m_editEmail;
    CValueEdit m_editPhone;
    CValueEdit m_editFax;
    CValueEdit m_editMobile;
};
