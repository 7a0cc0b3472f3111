#include "importwizard/WizardPage2.h"

#include "importwizard/CsvFile.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/DataExchange.h"
#include "resources/importwizard/resource.h"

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
    // Matched by FindCustomerNameItem: "First Name" or "Last Name" would make people who share a first
    // name contacts of one customer.
    { FieldCustomerName, u"Customer", u"Company" },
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
    for (const Keywords& keywords : kKeywords) {
        CComboBox& list = m_lists[keywords.field];
        const QString first = QString::fromUtf16(keywords.first);
        const QString second = QString::fromUtf16(keywords.second);
        list.SetCurSel(keywords.field == FieldCustomerName ? FindCustomerNameItem(list, first, second)
                                                           : FindComboItem(list, first, second));
    }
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

int CWizardPage2::FindCustomerNameItem(const CComboBox& list, const QString& first, const QString& second)
{
    const QString one = first.toLower();
    const QString two = second.toLower();
    for (int i = 0; i < list.GetCount(); ++i) {
        const QString item = list.GetLBText(i).trimmed().toLower();
        if (item == u"name" || item == u"full name" || item.contains(one) || item.contains(two))
            return i;
    }
    return -1;
}
