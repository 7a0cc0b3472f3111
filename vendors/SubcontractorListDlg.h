#pragma once

#include "vendors/VendorListDlg.h"

// The subcontractors: status, mobile, phone and name; their details with prices per unit.
class CSubcontractorListDlg : public CVendorListDlg {
public:
    CSubcontractorListDlg();
    ~CSubcontractorListDlg() override;

    int m_nWordsPerPage = 0; // read at the first add or edit
    long m_nCharsPerSheet = 0;

protected:
    bool RunDetails(VendorRecord& record, bool& deleteAsked) override;
    QStringList RowTexts(const VendorRecord& record) const override;
};
