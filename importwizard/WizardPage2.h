#pragma once

#include "importwizard/ImportFields.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/PropertyPage.h"

// The wizard's second page: for each field, the column of the file that holds it. The lists offer the
// header's column names (sorted), each carrying its column number, after a first item "(ללא)" (no column);
// entering the page reads the header again and preselects the columns whose names contain the field's
// keywords.
class CWizardPage2 : public CPropertyPage {
public:
    CWizardPage2();

    bool OnSetActive() override;
    bool OnKillActive() override;

    bool ReadCsvHeader();
    void AutoMatchFields();
    // The first item of the list (in its order) that contains either keyword, without case; -1 when none.
    static int FindComboItem(const CComboBox& list, const QString& first, const QString& second);
    // The first item of the list (in its order) that is a customer's name: "Name" or "Full Name" as a
    // whole (trimmed, without case), or one that contains either keyword (a customer, a company); -1 when
    // none. A person's "First Name" or "Last Name" never is.
    static int FindCustomerNameItem(const CComboBox& list, const QString& first, const QString& second);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::array<CComboBox, ImportFieldCount> m_lists;
};
