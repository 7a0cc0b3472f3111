#include "importwizard/WizardPage2.h"

#include "importwizard/CsvFile.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/DataExchange.h"
#include "resources/importwizard/resource.h"

#include <algorithm>
#include <functional>

namespace {
struct FieldList {
    ImportField field;
    int listId;
};
const FieldList kLists[] = {
    { FieldCustomerName, IDC_FIELD_CUSTOMER_NAME },
    { FieldPhone, IDC_FIELD_PHONE },
    { FieldFax, IDC_FIELD_FAX },
    { FieldStreet, IDC_FIELD_STREET },
    { FieldCity, IDC_FIELD_CITY },
    { FieldZip, IDC_FIELD_ZIP },
    { FieldCountry, IDC_FIELD_COUNTRY },
    { FieldFirstName, IDC_FIELD_FIRST_NAME },
    { FieldLastName, IDC_FIELD_LAST_NAME },
    { FieldMobile, IDC_FIELD_MOBILE },
    { FieldEmail, IDC_FIELD_EMAIL },
    { FieldPosition, IDC_FIELD_POSITION },
};

const QString kNoColumn = QStringLiteral("(ללא)");

struct Keywords {
    ImportField field;
    const char16_t* first;
    const char16_t* second;
};
// In the order the fields are matched; each field is matched by itself, so one column may serve several.
const Keywords kKeywords[] = {
    { FieldPosition, u"Position", u"Job" },
    { FieldPhone, u"Phone", u"Phone" },
    { FieldLastName, u"Last", u"Family" },
    { FieldFirstName, u"First", u"First" },
    // Matched by MatchNames, with the contact person's name.
    { FieldCustomerName, u"Name", u"Full Name" },
    { FieldFax, u"Fax", u"Fax" },
    { FieldEmail, u"Email", u"E-mail" },
    { FieldMobile, u"Cell", u"Mobile" },
    { FieldCountry, u"Country", u"State" },
    { FieldZip, u"ZipCode", u"Zip" },
    { FieldCity, u"City", u"Region" },
    { FieldStreet, u"Street", u"Address" },
};
}

CWizardPage2::CWizardPage2()
    : CPropertyPage(IDD_WIZARD_PAGE2)
{
}

void CWizardPage2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (const FieldList& list : kLists)
        DDX_Control(pDX, list.listId, m_lists[list.field]);
}

bool CWizardPage2::OnSetActive()
{
    GetParent()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const bool active = CPropertyPage::OnSetActive();
    ReadCsvHeader(); // a file that cannot be read leaves the lists as they were
    AutoMatchFields();
    return active;
}

bool CWizardPage2::OnKillActive()
{
    ImportColumns columns;
    for (int field = 0; field < ImportFieldCount; ++field) {
        const CComboBox& list = m_lists[field];
        const int selected = list.GetCurSel();
        columns[field] = selected < 0 ? -1 : int(list.GetItemData(selected));
    }
    static_cast<CWizardSheet*>(GetParent())->SetColumns(columns);
    return CPropertyPage::OnKillActive();
}

bool CWizardPage2::ReadCsvHeader()
{
    CsvFile file;
    if (file.Read(static_cast<CWizardSheet*>(GetParent())->GetFilePath()) != CsvFile::Status::Ok) {
        MessageBox(file.ErrorText(), LoadString(IDS_ERROR_CAPTION), MB_ICONEXCLAMATION);
        return false;
    }
    static_cast<CWizardSheet*>(GetParent())->SetHeader(file.Header());
    const QStringList columns = CsvFile::SplitHeader(file.Header());
    for (CComboBox& list : m_lists) {
        list.ResetContent();
        for (int column = 0; column < columns.size(); ++column)
            list.SetItemData(list.AddString(columns[column]), column);
        // First of all, whatever the sort: the choice of no column, so that every match can be cleared.
        list.SetItemData(list.InsertString(0, kNoColumn), -1);
    }
    return true;
}

void CWizardPage2::AutoMatchFields()
{
    for (const Keywords& keywords : kKeywords)
        if (keywords.field != FieldCustomerName)
            m_lists[keywords.field].SetCurSel(FindComboItem(
                m_lists[keywords.field], QString::fromUtf16(keywords.first), QString::fromUtf16(keywords.second)));
    MatchNames();
}

// The lists hold the same items in the same order, so an item's index names the same column in each.
void CWizardPage2::MatchNames()
{
    CComboBox& customer = m_lists[FieldCustomerName];
    const int company = FindCompanyItem(customer);
    const int person = FindPersonNameItem(customer);
    customer.SetCurSel(company >= 0 ? company : person);
    // A file of a company's people names each of them in a column of their own: the customer is the company,
    // and the contact is named after the person, through the first name, when the file has no first or last
    // name.
    const bool namesOfTheirOwn = m_lists[FieldFirstName].GetCurSel() > 0 || m_lists[FieldLastName].GetCurSel() > 0;
    if (company >= 0 && person >= 0 && !namesOfTheirOwn)
        m_lists[FieldFirstName].SetCurSel(person);
}

int CWizardPage2::FindComboItem(const CComboBox& list, const QString& first, const QString& second)
{
    const QString one = first.toLower();
    const QString two = second.toLower();
    for (int i = 0; i < list.GetCount(); ++i) {
        const QString item = list.GetLBText(i).toLower();
        if (item.contains(one) || item.contains(two))
            return i;
    }
    return -1;
}

namespace {
bool containsAny(const QString& lowerText, std::initializer_list<const char16_t*> words)
{
    return std::any_of(
        words.begin(), words.end(), [&](const char16_t* word) { return lowerText.contains(QStringView(word)); });
}

bool isAnyOf(const QString& header, std::initializer_list<const char16_t*> names)
{
    const QString text = header.trimmed().toLower();
    return std::any_of(names.begin(), names.end(), [&](const char16_t* name) { return text == QStringView(name); });
}

// A part of a person's name: the people who share it are not one customer.
bool namesAPartOfAName(const QString& header)
{
    return containsAny(header.toLower(),
        { u"first", u"last", u"family", u"given", u"middle", u"prefix", u"suffix", u"nick", u"surname" });
}

// A name, and nothing that is only a part of a person's name.
bool namesAName(const QString& header)
{
    return header.contains(u"name", Qt::CaseInsensitive) && !namesAPartOfAName(header);
}

// The name of a customer, a company or an organisation ("Customer Name", "Organisation Name"); a column of theirs
// that is not their name ("Customer", "Company #", "Customer ID") holds a number, a code or a mark.
bool namesACompany(const QString& header)
{
    return namesAName(header)
        && containsAny(header.toLower(), { u"customer", u"company", u"organization", u"organisation" });
}

// The first item of the list (in its order) that the test takes; -1 when none.
int firstItem(const CComboBox& list, const std::function<bool(const QString&)>& takes)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (takes(list.GetLBText(i)))
            return i;
    return -1;
}
}

int CWizardPage2::FindCompanyItem(const CComboBox& list)
{
    const int named = firstItem(list, namesACompany);
    if (named >= 0)
        return named;
    return firstItem(list, [](const QString& item) {
        return isAnyOf(item, { u"company", u"organization", u"organisation" });
    });
}

int CWizardPage2::FindPersonNameItem(const CComboBox& list)
{
    const int whole = firstItem(list, [](const QString& item) { return isAnyOf(item, { u"name", u"full name" }); });
    if (whole >= 0)
        return whole;
    return firstItem(list, [](const QString& item) { return namesAName(item) && !namesACompany(item); });
}
