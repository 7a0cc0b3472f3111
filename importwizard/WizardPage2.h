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
    // The first item of the list (in its order, without case) that holds "name" and names a customer, a company
    // or an organisation ("Customer Name", "Company Name"), else the first that is "Company" or "Organization"
    // as a whole; never a column of theirs without "name" ("Customer", "Company #", "Customer ID"); -1 when none.
    static int FindCompanyItem(const CComboBox& list);
    // The first item of the list that is a whole name: "Name" or "Full Name" (trimmed, without case), else the
    // first (in its order) that contains "name" and is neither a customer's or company's nor a part of a
    // person's name ("First Name", "Name Prefix", "Surname"); -1 when none.
    static int FindPersonNameItem(const CComboBox& list);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The customer's name: the company's column when the file has one, else the whole name's; a company's
    // file that names its people in a whole name gives that name to the contact.
    void MatchNames();

    std::array<CComboBox, ImportFieldCount> m_lists;
};
