#include "importwizard/CustomerImporter.h"

#include "common/DbOperation.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "platform/afx/OneLineText.h"

namespace {
const QString kSelectCustomers = QStringLiteral(
    "SELECT Customer_Code, Customer_Name, Customer_Address, Customer_Address2, Customer_Phone, Customer_Fax, "
    "Customer_CurrencyCode FROM TblCustomer");
const QString kSelectContacts = QStringLiteral(
    "SELECT Contact_Code, Contact_Name, Contact_Address, Contact_Address2, Contact_Phone, Contact_Mobile, "
    "Contact_Email, Contact_CustomerCode, Contact_Position FROM TblContact");

// The widths texts are cut to. Phones take the widths of the customer and contact details, so an imported
// number is kept as whole as one typed there.
constexpr int kNameWidth = 50;
constexpr int kAddressWidth = 100;
constexpr int kEmailWidth = 100;
constexpr int kPositionWidth = 50;

QString trimmed(const QString& text)
{
    return TrimAndCut(text, int(text.size()));
}

// A name field of the file: a name only when it holds a visible character, as statuses are told apart (a no-break
// space, a direction mark or an ideographic space alone name nobody); then trimmed.
QString nameField(const QString& text)
{
    return FoldNameAndCut(text, int(text.size())).isEmpty() ? QString() : trimmed(text);
}

// A name as the import stores it: on one line, trimmed, cut to its column. Stored names are compared in this
// form too, so that a name stored by an older version with a tab or a line break in it is found, not added again.
QString storedName(const QString& name)
{
    return TrimAndCut(AfxOneLineText(name), kNameWidth);
}
}

// One row's values as they are stored.
struct CustomerImporter::Person {
    QString customerName;
    QString contactName;
    QString street;
    QString address2;
    QString phone;
    QString fax;
    QString mobile;
    QString email;
    QString position;
};

CustomerImporter::CustomerImporter(const CsvFile& file, const ImportColumns& fields, QSet<int> rows)
    : m_file(file)
    , m_fields(fields)
    , m_rows(std::move(rows))
{
}

CustomerImporter::Result CustomerImporter::Run(const std::function<void(int)>& progress)
{
    m_nAddedCustomers = 0;
    m_nAddedContacts = 0;
    m_nRowsWithoutName = 0;
    m_failureCause = AdoError::Cause::Unknown;
    DbOperation op;
    CADORecordset customers;
    CADORecordset contacts;
    if (!op.Open(true))
        return fail(Result::DatabaseFailed, op);
    if (!readStoredNames(op, customers, contacts))
        return fail(Result::RecordsetFailed, op);
    if (!op.BeginTransaction())
        return fail(Result::SaveFailed, op);

    const qint64 size = std::max<qint64>(m_file.Size(), 1);
    int shown = 0;
    const QList<CsvFile::Row>& rows = m_file.Rows();
    for (int r = 0; r < rows.size(); ++r) {
        if (m_rows.contains(r) && !importRow(rows[r].text, customers, contacts)) {
            op.NoteFailure(customers.LastError());
            op.NoteFailure(contacts.LastError());
            op.Rollback();
            return fail(Result::SaveFailed, op);
        }
        const int percent = int(rows[r].endOffset * 100 / size);
        if (percent - shown > 4) {
            shown = percent;
            if (progress)
                progress(percent);
        }
    }
    if (!op.Commit()) {
        op.Rollback();
        return fail(Result::SaveFailed, op);
    }
    return Result::Done;
}

// Nothing of a failed run stays.
CustomerImporter::Result CustomerImporter::fail(Result result, const DbOperation& op)
{
    m_nAddedCustomers = 0;
    m_nAddedContacts = 0;
    m_nRowsWithoutName = 0;
    m_failureCause = op.FailureCause();
    return result;
}

bool CustomerImporter::readStoredNames(DbOperation& op, CADORecordset& customers, CADORecordset& contacts)
{
    m_customerCodes.clear();
    m_contactNames.clear();
    if (!op.QueryQuiet(customers, kSelectCustomers))
        return false;
    for (; !customers.IsEOF(); customers.MoveNext()) {
        QString name;
        long code = 0;
        if (!customers.ReadTextField(QStringLiteral("Customer_Name"), name)
            || !customers.ReadLongField(QStringLiteral("Customer_Code"), code))
            return false;
        if (const QString key = storedName(name); !m_customerCodes.contains(key)) // the first of a name is found
            m_customerCodes.insert(key, code);
    }
    if (!op.QueryQuiet(contacts, kSelectContacts))
        return false;
    for (; !contacts.IsEOF(); contacts.MoveNext()) {
        QString name;
        long customerCode = 0;
        if (!contacts.ReadTextField(QStringLiteral("Contact_Name"), name)
            || !contacts.ReadLongField(QStringLiteral("Contact_CustomerCode"), customerCode))
            return false;
        m_contactNames.insert({ customerCode, storedName(name) });
    }
    return true;
}

bool CustomerImporter::importRow(const QString& line, CADORecordset& customers, CADORecordset& contacts)
{
    const auto field = [&](ImportField f) { return CsvFile::Field(line, m_fields[f]); };
    QString firstName = nameField(field(FieldFirstName));
    const QString lastName = nameField(field(FieldLastName));
    QString customerName = nameField(field(FieldCustomerName));
    // A row names a person, a company, or both. A person without a company is a customer of their own, never
    // one customer without a name that gathers every such person.
    if (firstName.isEmpty() && lastName.isEmpty() && !customerName.isEmpty())
        firstName = customerName;
    else if ((!firstName.isEmpty() || !lastName.isEmpty()) && customerName.isEmpty())
        customerName = trimmed(lastName + u' ' + firstName);
    // A row of only a phone or an address names nobody: a customer and a contact without a name would gather
    // every such row and could be told from no other.
    if (customerName.isEmpty()) {
        ++m_nRowsWithoutName;
        return true;
    }

    QStringList town;
    for (ImportField part : { FieldCity, FieldZip, FieldCountry })
        if (const QString text = trimmed(field(part)); !text.isEmpty())
            town << text;

    Person person;
    person.customerName = storedName(customerName);
    person.contactName = storedName(lastName + u' ' + firstName);
    person.street = TrimAndCut(field(FieldStreet), kAddressWidth);
    person.address2 = TrimAndCut(town.join(QStringLiteral(", ")), kAddressWidth);
    person.phone = PhoneNumber::Read(field(FieldPhone), PhoneNumber::kPhoneWidth);
    person.fax = PhoneNumber::Read(field(FieldFax), PhoneNumber::kPhoneWidth);
    person.mobile = PhoneNumber::Read(field(FieldMobile), PhoneNumber::kMobileWidth);
    person.email = TrimAndCut(TrimAroundValue(field(FieldEmail)), kEmailWidth);
    person.position = TrimAndCut(field(FieldPosition), kPositionWidth);

    long customerCode = 0;
    if (auto it = m_customerCodes.constFind(person.customerName); it != m_customerCodes.constEnd())
        customerCode = it.value();
    else if (!addCustomer(customers, person, customerCode))
        return false;
    if (m_contactNames.contains({ customerCode, person.contactName }))
        return true; // a stored contact of that name stays as it is; another customer's may bear the same name
    return addContact(contacts, person, customerCode);
}

bool CustomerImporter::addCustomer(CADORecordset& customers, const Person& person, long& code)
{
    const bool saved = customers.BeginAddNew()
        && customers.WriteTextField(QStringLiteral("Customer_Name"), person.customerName)
        && customers.WriteTextField(QStringLiteral("Customer_Address"), person.street)
        && customers.WriteTextField(QStringLiteral("Customer_Address2"), person.address2)
        && customers.WriteTextField(QStringLiteral("Customer_Phone"), person.phone)
        && customers.WriteTextField(QStringLiteral("Customer_Fax"), person.fax)
        && customers.WriteIntField(QStringLiteral("Customer_CurrencyCode"), 1) && customers.SaveRecord()
        && customers.ReadLongField(QStringLiteral("Customer_Code"), code) && code != 0;
    if (!saved)
        return false;
    m_customerCodes.insert(person.customerName, code);
    ++m_nAddedCustomers;
    return true;
}

bool CustomerImporter::addContact(CADORecordset& contacts, const Person& person, long customerCode)
{
    const bool saved = contacts.BeginAddNew()
        && contacts.WriteTextField(QStringLiteral("Contact_Name"), person.contactName)
        && contacts.WriteTextField(QStringLiteral("Contact_Address"), person.street)
        && contacts.WriteTextField(QStringLiteral("Contact_Address2"), person.address2)
        && contacts.WriteTextField(QStringLiteral("Contact_Phone"), person.phone)
        && contacts.WriteTextField(QStringLiteral("Contact_Mobile"), person.mobile)
        && contacts.WriteTextField(QStringLiteral("Contact_Email"), person.email)
        && contacts.WriteTextField(QStringLiteral("Contact_Position"), person.position)
        && contacts.WriteLongField(QStringLiteral("Contact_CustomerCode"), customerCode) && contacts.SaveRecord();
    if (!saved)
        return false;
    m_contactNames.insert({ customerCode, person.contactName });
    ++m_nAddedContacts;
    return true;
}
