#include "importwizard/WizardPage2.h"

#include "importwizard/CsvFile.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/DataExchange.h"
#include "resources/importwizard/resource.h"

#include <QRegularExpression>
#include <algorithm>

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
QStringList wordsOf(const QString& header)
{
    static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return header.toLower().split(between, Qt::SkipEmptyParts);
}

// A customer or a company, perhaps its name, and nothing else: not its number, id or phone.
bool namesACompany(const QString& header)
{
    const QStringList words = wordsOf(header);
    const auto company = [](const QString& word) { return word == u"company" || word == u"customer"; };
    return std::any_of(words.cbegin(), words.cend(), company)
        && std::all_of(
            words.cbegin(), words.cend(), [&](const QString& word) { return company(word) || word == u"name"; });
}

// A part of a person's name: the people who share it are not one customer.
bool namesAPartOfAName(const QString& header)
{
    const QString text = header.toLower();
    for (const char16_t* part : { u"first", u"last", u"family", u"surname", u"given", u"middle", u"nick" })
        if (text.contains(QStringView(part)))
            return true;
    return false;
}
}

int CWizardPage2::FindCompanyItem(const CComboBox& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (namesACompany(list.GetLBText(i)))
            return i;
    return -1;
}

int CWizardPage2::FindPersonNameItem(const CComboBox& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const QString item = list.GetLBText(i).trimmed().toLower();
        if (item == u"name" || item == u"full name")
            return i;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        const QString item = list.GetLBText(i);
        if (item.contains(u"name", Qt::CaseInsensitive) && !namesAPartOfAName(item) && !namesACompany(item))
            return i;
    }
    return -1;
}
