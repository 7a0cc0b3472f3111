#include "platform/afx/WinApp.h"
#include "tests/customers/CustomersFixture.h"

#include "common/DbOperation.h"
#include "common/RecordVersion.h"
#include "customers/ContactDlg.h"
#include "customers/ContactListDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/PastedPhones.h"

#include <QFile>

namespace {
const QString kNoResults = QStringLiteral("אין תוצאות");
}

class ContactsTest : public CustomersTest {
protected:
    void RunList(std::function<int(CContactListDlg&)> script, long customerFilter = 0)
    {
        driver.Answer<CContactListDlg>(std::move(script));
        CContactListDlg list;
        list.m_nCustomerFilter = customerFilter;
        list.m_bAddNew = false;
        list.DoModal();
    }
    // A new contact typed into the details dialog and saved.
    void TypeNewContact(const QString& name, std::function<void(CContactDlg&)> more = {})
    {
        driver.Answer<CContactDlg>([name, more](CContactDlg& d) {
            d.Type(IDC_CONTACT_NAME, name);
            if (more)
                more(d);
            return d.Click(IDC_DETAILS_SAVE);
        });
    }
    ShellRecorder shell;
};

TEST_F(ContactsTest, ListsContactsWithTheirCustomersAndFiltersByCustomer)
{
    const long a = AddCustomer(QStringLiteral("א לקוח"));
    const long b = AddCustomer(QStringLiteral("ב לקוח"));
    AddContact(b, QStringLiteral("דני"));
    AddContact(a, QStringLiteral("רון"));
    AddContact(a, QStringLiteral("גיל"));
    AddContact(999, QStringLiteral("יתום")); // its customer is gone: not listed
    RunList([](CContactListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4),
            (QStringList { QStringLiteral("גיל"), QStringLiteral("רון"), QStringLiteral("דני") }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 3"));
        EXPECT_EQ(d.Text(IDC_CONTACT_CUSTOMER_FILTER), QString());
        d.SelectComboText(IDC_CONTACT_CUSTOMER_FILTER, QStringLiteral("ב לקוח"));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 5), QStringList { QStringLiteral("ב לקוח") });
        d.Click(IDC_LIST_CLEAR);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 3);
        return d.Click(IDCANCEL);
    });
}

TEST_F(ContactsTest, EmptyListShowsPlaceholderAndAddingReplacesIt)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    TypeNewContact(QStringLiteral("רון"), [](CContactDlg& d) {
        EXPECT_EQ(d.Text(IDC_CONTACT_CUSTOMER), QStringLiteral("לקוח")); // preselected by the filter
        EXPECT_FALSE(d.IsEnabled(IDC_DETAILS_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_CONTACT_MAIL));
        d.Type(IDC_CONTACT_PHONE, QStringLiteral("  03-12345678901234 ")); // 20 characters, the typing limit
        d.Type(IDC_CONTACT_MOBILE, QStringLiteral("050"));
    });
    RunList(
        [](CContactListDlg& d) {
            EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", "", "", kNoResults } }));
            EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
            EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
            d.Click(IDC_LIST_ADD);
            const QList<QStringList> rows = Rows(d, IDC_LIST_ROWS);
            EXPECT_EQ(rows.size(), 1);
            // The row shows what was typed until the next fill.
            EXPECT_EQ(rows.value(0).mid(1),
                (QStringList { "050", QStringLiteral("  03-12345678901234 "), "", QStringLiteral("רון"),
                    QStringLiteral("לקוח") }));
            EXPECT_TRUE(d.IsEnabled(IDC_LIST_EDIT));
            EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
            return d.Click(IDCANCEL);
        },
        customer);
    // The phone is stored whole: the edit took 20 characters and the column keeps them.
    EXPECT_EQ(Scalar("SELECT Contact_Phone FROM TblContact").toString(), QStringLiteral("03-12345678901234"));
    EXPECT_EQ(Scalar("SELECT Contact_CustomerCode FROM TblContact").toLongLong(), customer);
}

// A phone is stored as whole as its edit took it, through every save of a contact: the contacts list, and the
// customer's phone given to its contacts and saved with the contact later. What stands around a phone (blanks, a
// tab, a direction mark) is no part of it, as typed and as a previous version stored it.
TEST_F(ContactsTest, APhoneIsStoredWholeAndWithoutWhatStandsAroundIt)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    const long contact = AddContact(customer, QStringLiteral("רון"));
    Exec(QStringLiteral("UPDATE TblContact SET Contact_Phone = ?, Contact_Mobile = ? WHERE Contact_Code = ?"),
        { QStringLiteral("\u200F03-5551234\t"), QStringLiteral(" 050-1\u200E"), qint64(contact) });
    const auto phones
        = [this] { return Scalar("SELECT Contact_Phone || '|' || Contact_Mobile FROM TblContact").toString(); };
    const auto editContact = [this](std::function<void(CContactDlg&)> script) {
        driver.Answer<CContactDlg>([script](CContactDlg& d) {
            script(d);
            return d.Click(IDC_DETAILS_SAVE);
        });
        RunList([](CContactListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
    };
    editContact([](CContactDlg& d) {
        EXPECT_EQ(d.Text(IDC_CONTACT_PHONE), QStringLiteral("03-5551234"));
        EXPECT_EQ(d.Text(IDC_CONTACT_MOBILE), QStringLiteral("050-1"));
        d.Type(IDC_CONTACT_MOBILE, QStringLiteral("\u200F050-1234567 "));
    });
    EXPECT_EQ(phones(), QStringLiteral("03-5551234|050-1234567"));

    const QString twenty = QStringLiteral("+44 20 7946 0958 123");
    ASSERT_EQ(twenty.size(), 20);
    driver.Answer<CCustomerDlg>([&](CCustomerDlg& d) {
        d.Type(IDC_CUST_PHONE, twenty);
        EXPECT_EQ(d.Text(IDC_CUST_PHONE), twenty);
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), IDOK);
    CCustomerListDlg::OpenDetails(customer);
    EXPECT_EQ(phones(), twenty + QStringLiteral("|050-1234567"));
    editContact([&](CContactDlg& d) { EXPECT_EQ(d.Text(IDC_CONTACT_PHONE), twenty); });
    EXPECT_EQ(phones(), twenty + QStringLiteral("|050-1234567"));
}

// A number copied beside Hebrew text comes with its direction mark, one copied from a spreadsheet's cell with its line
// break: pasted, it comes in without them before the edit's limit takes a character, so a number as long as its
// column keeps is stored whole.
TEST_F(ContactsTest, APhonePastedWithMarksAroundItIsStoredWhole)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    const QList<PastedPhone> phones = {
        { IDC_CONTACT_PHONE, "Contact_Phone", QStringLiteral("\u200F+44 20 7946 0958 123"),
            QStringLiteral("+44 20 7946 0958 123") },
        { IDC_CONTACT_MOBILE, "Contact_Mobile", QStringLiteral("+972-54-1234567\r\n"),
            QStringLiteral("+972-54-1234567") },
    };
    ASSERT_EQ(phones[0].number.size(), 20);
    ASSERT_EQ(phones[1].number.size(), 15);
    TypeNewContact(QStringLiteral("דנה"), [&phones](CContactDlg& d) { PastePhones(d, phones); });
    RunList(
        [](CContactListDlg& d) {
            d.Click(IDC_LIST_ADD);
            return d.Click(IDCANCEL);
        },
        customer);
    for (const PastedPhone& p : phones)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM TblContact").arg(QLatin1String(p.column))).toString(), p.number)
            << p.column;
    EXPECT_EQ(Messages(), QStringList());
}

TEST_F(ContactsTest, DuplicateNameIsRefusedOnlyForANewContactOfTheSameCustomer)
{
    const long a = AddCustomer(QStringLiteral("א"));
    const long b = AddCustomer(QStringLiteral("ב"));
    const QString name = QStringLiteral("ג'ון");
    AddContact(a, name);
    driver.Answer<CContactDlg>([name](CContactDlg& d) {
        d.Type(IDC_CONTACT_NAME, name);
        d.Click(IDC_DETAILS_SAVE); // refused under א
        d.SelectComboText(IDC_CONTACT_CUSTOMER, QStringLiteral("ב"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(QStringLiteral("קיים כבר איש קשר בשם הזה."));
    RunList([](CContactListDlg& d) {
        d.Click(IDC_LIST_ADD);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact WHERE Contact_Name = ?", { name }).toInt(), 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact WHERE Contact_CustomerCode = ?", { qlonglong(b) }).toInt(), 1);
}

TEST_F(ContactsTest, EmailMustHoldAnAtSignAndAPoint)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    const struct {
        const char* email;
        bool accepted;
    } cases[] = { { "dan@example", false }, { "dan.example", false }, { "@.", true }, { ".x@y", true }, { "", true } };
    for (const auto& c : cases) {
        Exec("DELETE FROM TblContact");
        const QString email = QString::fromLatin1(c.email);
        driver.Answer<CContactDlg>([email](CContactDlg& d) {
            d.Type(IDC_CONTACT_NAME, QStringLiteral("רון"));
            d.Type(IDC_CONTACT_EMAIL, email);
            EXPECT_EQ(d.IsEnabled(IDC_CONTACT_MAIL), !email.isEmpty());
            d.Click(IDC_DETAILS_SAVE);
            return d.HasEnded() ? d.Result() : d.Click(IDCANCEL);
        });
        if (!c.accepted)
            AnswerMessage(QStringLiteral("כתובת הדואר האלקטרוני אינה תקינה"));
        RunList(
            [](CContactListDlg& d) {
                d.Click(IDC_LIST_ADD);
                return d.Click(IDCANCEL);
            },
            customer);
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact").toInt(), c.accepted ? 1 : 0) << c.email;
    }
}

// An address copied with an invisible mark after it (or a blank, or a direction mark before it) is the address:
// pasted or typed, it is taken and stored without them; stored so by a previous version, it is mailed to as the
// address.
TEST_F(ContactsTest, AnEmailWithMarksAroundItIsReadAsTheAddress)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    const QString address = QStringLiteral("dana@example.co.il");
    const struct {
        bool paste;
        QString email;
    } cases[] = {
        { true, address + QStringLiteral("\u200B") },
        { true, QStringLiteral("\u200F") + address + QStringLiteral("\u2069\n") },
        { false, address + QStringLiteral("\u200E ") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        Exec("DELETE FROM TblContact");
        TypeNewContact(QStringLiteral("דנה"), [&c](CContactDlg& d) {
            if (c.paste)
                d.Paste(IDC_CONTACT_EMAIL, c.email);
            else
                d.Type(IDC_CONTACT_EMAIL, c.email);
        });
        RunList(
            [](CContactListDlg& d) {
                d.Click(IDC_LIST_ADD);
                return d.Click(IDCANCEL);
            },
            customer);
        EXPECT_EQ(Scalar("SELECT Contact_Email FROM TblContact").toString(), address);
    }
    EXPECT_EQ(Messages(), QStringList());
}

// An address a previous version stored with an invisible mark after it shows and is mailed to as the address.
TEST_F(ContactsTest, MailOpensTheAddressThroughTheDesktop)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    for (const QString& stored : { QStringLiteral("ron@example.com"), QStringLiteral("ron@example.com\u200B") }) {
        SCOPED_TRACE(stored.toStdString());
        Exec("DELETE FROM TblContact");
        shell.Clear();
        AddContact(customer, QStringLiteral("רון"), stored);
        driver.Answer<CContactDlg>([](CContactDlg& d) {
            EXPECT_EQ(d.Text(IDC_CONTACT_EMAIL), QStringLiteral("ron@example.com"));
            EXPECT_TRUE(d.IsEnabled(IDC_CONTACT_MAIL));
            EXPECT_FALSE(d.IsEnabled(IDC_CONTACT_CUSTOMER)); // a saved contact keeps its customer
            d.Click(IDC_CONTACT_MAIL);
            return d.Click(IDCANCEL);
        });
        RunList([](CContactListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        ASSERT_EQ(shell.Requests().size(), 1);
        EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Open);
        EXPECT_EQ(shell.Requests()[0].target, QStringLiteral("mailto:ron@example.com"));
    }
}

// Another program changes the contact while its form is open: the form's save is refused with one message
// and the other program's change stays.
TEST_F(ContactsTest, AContactChangedMeanwhileIsNotSavedOver)
{
    AddContact(AddCustomer(QStringLiteral("לקוח")), QStringLiteral("רון"));
    AnswerMessage(RecordVersion::ChangedText());
    driver.Answer<CContactDlg>([this](CContactDlg& d) {
        Exec(QStringLiteral("UPDATE TblContact SET Contact_Mobile = '050-1234567'"));
        d.Type(IDC_CONTACT_NAME, QStringLiteral("רון לוי"));
        // Refused: the dialog stays open with what was typed.
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0);
        EXPECT_EQ(d.Text(IDC_CONTACT_NAME), QStringLiteral("רון לוי"));
        return d.Click(IDCANCEL);
    });
    RunList([](CContactListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages(), QStringList { RecordVersion::ChangedText() });
    EXPECT_EQ(Scalar("SELECT Contact_Name || '/' || Contact_Mobile FROM TblContact").toString(),
        QStringLiteral("רון/050-1234567"));
}

// The customer opened from the contact gets a new address, and the user agrees or not to give it to the
// contacts: that write is the contact dialog's own. It shows the new address (unless the user typed one into
// the contact: the typed one stands) and saves with the e-mail typed before or after, with no refusal.
TEST_F(ContactsTest, TheCustomersAddressGivenFromTheContactIsTheDialogsOwn)
{
    AddContact(AddCustomer(QStringLiteral("לקוח")), QStringLiteral("רון"));
    const struct {
        bool typedBefore; // the e-mail, before the customer is opened
        bool given; // the answer: the address given to the contacts
        QString typedAddress; // into the contact, before the customer is opened
    } cases[] = {
        { true, true, {} },
        { false, true, {} },
        { true, false, {} },
        { false, true, QStringLiteral("רח' הגפן 7") },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const QString email = QStringLiteral("ron%1@example.com").arg(++n);
        const QString address = QStringLiteral("רח' האגס %1").arg(n);
        const QString before = Scalar("SELECT Contact_Address FROM TblContact").toString();
        const QString shown = !c.typedAddress.isEmpty() ? c.typedAddress : c.given ? address : before;
        driver.ClearLog();
        driver.Answer<CCustomerDlg>([&](CCustomerDlg& d) {
            d.Type(IDC_CUST_ADDRESS, address);
            return d.Click(IDC_DETAILS_SAVE);
        });
        AnswerMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), c.given ? IDOK : IDCANCEL);
        driver.Answer<CContactDlg>([&](CContactDlg& d) {
            if (c.typedBefore)
                d.Type(IDC_CONTACT_EMAIL, email);
            if (!c.typedAddress.isEmpty())
                d.Type(IDC_CONTACT_ADDRESS, c.typedAddress);
            d.Click(IDC_CONTACT_OPEN_CUSTOMER);
            if (!c.typedBefore)
                d.Type(IDC_CONTACT_EMAIL, email);
            EXPECT_EQ(d.Text(IDC_CONTACT_ADDRESS), shown);
            EXPECT_EQ(d.Text(IDC_CONTACT_EMAIL), email);
            return d.Click(IDC_DETAILS_SAVE);
        });
        RunList([](CContactListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText()));
        EXPECT_FALSE(Messages().contains(RecordVersion::ChangedHereText()));
        EXPECT_EQ(
            Scalar("SELECT Contact_Email || '|' || Contact_Address FROM TblContact").toString(), email + u'|' + shown);
    }
}

// Another PC changes the contact's e-mail or name while the customer is open from it: the contact never shows
// the other PC's text over what the user typed, nor takes back the name; its save is refused with the form
// open and what was typed in it, and the other PC's value is stored. The customer's own save of its address
// into its contacts changes nothing of that.
TEST_F(ContactsTest, AnotherPcsChangeWhileTheCustomerIsOpenIsNeverTakenAsTheContactsOwn)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    AddContact(customer, QStringLiteral("רון"));
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    const QString typed = QStringLiteral("ron@example.com");
    const std::pair<const char*, const char*> changes[]
        = { { "Contact_Email", "dan@example.com" }, { "Contact_Name", "דן" } };
    int n = 0;
    for (const auto& [column, value] : changes) {
        SCOPED_TRACE(column);
        const QString address = QStringLiteral("רח' האגס %1").arg(++n);
        Exec(QStringLiteral("UPDATE TblContact SET Contact_Email = '', Contact_Name = 'רון'"));
        driver.ClearLog();
        driver.Answer<CCustomerDlg>([&, column = column, value = value](CCustomerDlg& d) {
            EXPECT_EQ(other.Send(QStringLiteral("UPDATE TblContact SET %1 = '%2'")
                                     .arg(QLatin1String(column), QString::fromUtf8(value))),
                QStringLiteral("ok"));
            d.Type(IDC_CUST_ADDRESS, address);
            return d.Click(IDC_DETAILS_SAVE);
        });
        AnswerMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), IDOK);
        AnswerMessage(RecordVersion::ChangedText());
        driver.Answer<CContactDlg>([&](CContactDlg& d) {
            d.Type(IDC_CONTACT_EMAIL, typed);
            d.Click(IDC_CONTACT_OPEN_CUSTOMER);
            EXPECT_EQ(d.Text(IDC_CONTACT_EMAIL), typed);
            EXPECT_EQ(d.Text(IDC_CONTACT_NAME), QStringLiteral("רון"));
            EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0) << "the dialog closed";
            EXPECT_EQ(d.Text(IDC_CONTACT_EMAIL), typed);
            return d.Click(IDCANCEL);
        });
        RunList([](CContactListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        EXPECT_EQ(Messages().filter(RecordVersion::ChangedText()).size(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM TblContact").arg(QLatin1String(column))).toString(),
            QString::fromUtf8(value));
        EXPECT_EQ(Scalar("SELECT Contact_Address FROM TblContact").toString(), address);
    }
}

// The customer opened from the contact gets a new address, given to its contacts, and another program (a real
// second process) takes the write lock as the customer's form closes: the contact cannot tell then whether the
// change is its own. The other program lets the lock go having changed nothing, still holds it at the first Save,
// or changes the contact's name before it lets go. The contact's save makes the check again: the address is its
// own and the typed e-mail is stored, with no word of another computer (a Save while the lock is held says the
// database is busy, keeps the form open with what was typed, and the next Save stores it); the other program's
// change is refused as always, and its name stored.
TEST_F(ContactsTest, AContactWhoseCustomerSaveMetABusyDatabaseSavesOnceItIsFree)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    AddContact(customer, QStringLiteral("רון"));
    const QString busy = DbOperation::CauseText(AdoError::Cause::Busy);
    const int patience = CADODatabase::BusyTimeout();
    CADODatabase::SetBusyTimeout(500); // the program's wait, shortened
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    enum class Other { LetsGo, HoldsAtSave, Changes };
    int n = 0;
    for (const Other then : { Other::LetsGo, Other::HoldsAtSave, Other::Changes }) {
        SCOPED_TRACE(int(then));
        const QString address = QStringLiteral("רח' האגס %1").arg(++n);
        const QString typed = QStringLiteral("ron%1@example.com").arg(n);
        Exec(QStringLiteral("UPDATE TblContact SET Contact_Email = '', Contact_Name = 'רון'"));
        driver.ClearLog();
        driver.Answer<CCustomerDlg>([&](CCustomerDlg& d) {
            d.Type(IDC_CUST_ADDRESS, address);
            const int closed = d.Click(IDC_DETAILS_SAVE);
            EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
            return closed;
        });
        AnswerMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), IDOK);
        if (then == Other::HoldsAtSave)
            AnswerMessage(busy);
        if (then == Other::Changes)
            AnswerMessage(RecordVersion::ChangedText());
        driver.Answer<CContactDlg>([&](CContactDlg& d) {
            d.Click(IDC_CONTACT_OPEN_CUSTOMER);
            if (then == Other::Changes) {
                EXPECT_EQ(
                    other.Send(QStringLiteral("UPDATE TblContact SET Contact_Name = 'דן'")), QStringLiteral("ok"));
                EXPECT_EQ(other.Send(QStringLiteral("commit")), QStringLiteral("ok"));
            } else if (then == Other::LetsGo) {
                EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
            }
            d.Type(IDC_CONTACT_EMAIL, typed);
            if (then != Other::LetsGo) {
                EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0) << "the dialog closed";
                EXPECT_EQ(d.Text(IDC_CONTACT_EMAIL), typed);
            }
            if (then == Other::Changes)
                return d.Click(IDCANCEL);
            if (then == Other::HoldsAtSave) {
                EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
            }
            return d.Click(IDC_DETAILS_SAVE);
        });
        RunList([](CContactListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        const QString stored = Scalar("SELECT Contact_Name || '|' || Contact_Email || '|' || Contact_Address FROM "
                                      "TblContact")
                                   .toString();
        EXPECT_FALSE(Messages().contains(RecordVersion::ChangedHereText()));
        if (then == Other::Changes) {
            EXPECT_EQ(Messages().filter(RecordVersion::ChangedText()).size(), 1);
            EXPECT_EQ(stored, QStringLiteral("דן||") + address);
        } else {
            EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText())) << Messages().join(u'|').toStdString();
            EXPECT_EQ(Messages().filter(busy).size(), then == Other::HoldsAtSave ? 1 : 0);
            EXPECT_EQ(stored, QStringLiteral("רון|") + typed + u'|' + address);
        }
    }
    CADODatabase::SetBusyTimeout(patience);
}

TEST_F(ContactsTest, ExportStartsTheHelperWithTheSavedContactsCode)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    QFile helper(Path("vrxvcf"));
    ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
    helper.close();
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        d.Type(IDC_CONTACT_NAME, QStringLiteral("רון"));
        return d.Click(IDC_CONTACT_EXPORT);
    });
    RunList(
        [](CContactListDlg& d) {
            d.Click(IDC_LIST_ADD);
            return d.Click(IDCANCEL);
        },
        customer);
    const long code = LastCode("TblContact", "Contact_Code");
    ASSERT_EQ(shell.RequestsOf(ShellRequest::Start).size(), 1);
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Start)[0].target, Path("vrxvcf"));
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Start)[0].arguments, QStringList { QString::number(code) });
}

TEST_F(ContactsTest, ExportWithoutTheHelperStartsNothing)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        d.Type(IDC_CONTACT_NAME, QStringLiteral("רון"));
        return d.Click(IDC_CONTACT_EXPORT);
    });
    RunList(
        [](CContactListDlg& d) {
            d.Click(IDC_LIST_ADD);
            return d.Click(IDCANCEL);
        },
        customer);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact").toInt(), 1);
    EXPECT_TRUE(shell.Requests().isEmpty());
}

TEST_F(ContactsTest, AddAtOnceModeClosesTheListWhenTheDetailsAreCancelled)
{
    AddCustomer(QStringLiteral("לקוח"));
    driver.Answer<CContactDlg>([](CContactDlg& d) { return d.Click(IDCANCEL); });
    CContactListDlg list;
    list.m_bAddNew = true;
    EXPECT_EQ(list.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Log().last(), QStringLiteral("CContactDlg"));
}

TEST_F(ContactsTest, CopyAddressTakesTheCustomersStreetTownAndPhone)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_Address = 'רח'' הגפן 1', Customer_Address2 = 'חיפה', "
                        "Customer_Phone = '04-1' WHERE Customer_Code = %1")
             .arg(customer));
    TypeNewContact(QStringLiteral("רון"), [](CContactDlg& d) {
        d.Type(IDC_CONTACT_ADDRESS, QStringLiteral("ישן"));
        d.Click(IDC_CONTACT_COPY_ADDRESS);
    });
    RunList(
        [](CContactListDlg& d) {
            d.Click(IDC_LIST_ADD);
            return d.Click(IDCANCEL);
        },
        customer);
    EXPECT_EQ(
        Scalar("SELECT Contact_Address || '|' || Contact_Address2 || '|' || Contact_Phone FROM TblContact").toString(),
        QStringLiteral("רח' הגפן 1|חיפה|04-1"));
}

TEST_F(ContactsTest, DetailsLookupsStayOutOfTheSqlTrace)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    SetIni(QStringLiteral("Debug"), 1);
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        AfxGetApp()->WriteProfileString(
            QStringLiteral("General"), QStringLiteral("LastQuery"), QStringLiteral("before"));
        d.Type(IDC_CONTACT_NAME, QStringLiteral("רון"));
        d.Click(IDC_CONTACT_COPY_ADDRESS);
        EXPECT_EQ(AfxGetApp()->GetProfileString(QStringLiteral("General"), QStringLiteral("LastQuery")),
            QStringLiteral("before"));
        return d.Click(IDCANCEL);
    });
    RunList(
        [](CContactListDlg& d) {
            EXPECT_TRUE(AfxGetApp()
                            ->GetProfileString(QStringLiteral("General"), QStringLiteral("LastQuery"))
                            .startsWith(QStringLiteral("SELECT"))); // the list's own statements are traced
            d.Click(IDC_LIST_ADD);
            return d.Click(IDCANCEL);
        },
        customer);
}

TEST_F(ContactsTest, CustomerDetailsButtonOpensThatCustomerAlone)
{
    AddContact(AddCustomer(QStringLiteral("לקוח"), 1), QStringLiteral("רון"));
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        d.Click(IDC_CONTACT_OPEN_CUSTOMER);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        EXPECT_EQ(d.Text(IDC_CUST_NAME), QStringLiteral("לקוח"));
        return d.Click(IDCANCEL);
    });
    RunList([](CContactListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
}

// The customer deleted through the contact's own customer button: the new contact is not saved under it (it
// would never be listed again); the dialog stays open with what was typed, and another customer takes it.
TEST_F(ContactsTest, ANewContactIsNotSavedUnderACustomerDeletedMeanwhile)
{
    const long gone = AddCustomer(QStringLiteral("א לקוח"));
    const long other = AddCustomer(QStringLiteral("ב לקוח"));
    AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
    AnswerMessage(QStringLiteral("הלקוח אינו קיים עוד במערכת."));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) { return d.Click(IDC_DETAILS_DELETE); });
    TypeNewContact(QStringLiteral("רון"), [](CContactDlg& d) {
        EXPECT_EQ(d.Text(IDC_CONTACT_CUSTOMER), QStringLiteral("א לקוח"));
        d.Click(IDC_CONTACT_OPEN_CUSTOMER);
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0);
        EXPECT_EQ(d.Text(IDC_CONTACT_CUSTOMER), QString());
        EXPECT_EQ(d.Text(IDC_CONTACT_NAME), QStringLiteral("רון"));
        d.SelectComboText(IDC_CONTACT_CUSTOMER, QStringLiteral("ב לקוח"));
    });
    RunList([](CContactListDlg& d) {
        d.Click(IDC_LIST_ADD);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 5), QStringList { QStringLiteral("ב לקוח") });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer WHERE Customer_Code = ?", { qlonglong(gone) }).toInt(), 0);
    EXPECT_EQ(Scalar("SELECT group_concat(Contact_CustomerCode) FROM TblContact").toLongLong(), other);
}

// Another program deletes the customer between the dialog and the save: the save's own look-up, in its
// transaction, refuses it.
TEST_F(ContactsTest, TheSaveItselfRefusesACustomerThatNoLongerExists)
{
    const long gone = AddCustomer(QStringLiteral("לקוח"));
    Exec("DELETE FROM TblCustomer");
    AnswerMessage(QStringLiteral("הלקוח אינו קיים עוד במערכת."));
    CContactListDlg list;
    EXPECT_EQ(list.SaveContact(gone, 0, QStringLiteral("רון"), {}, {}, {}, {}, {}, {}, {}), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact").toInt(), 0);
    EXPECT_EQ(Messages().size(), 1);
}

TEST_F(ContactsTest, DeleteAsksAndRemovesTheRow)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    AddContact(customer, QStringLiteral("א"));
    AddContact(customer, QStringLiteral("ב"));
    AnswerMessage(QStringLiteral("האם למחוק את איש הקשר?"), IDCANCEL);
    AnswerMessage(QStringLiteral("האם למחוק את איש הקשר?"), IDOK);
    RunList([](CContactListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 1);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 2);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { QStringLiteral("א") });
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT group_concat(Contact_Name) FROM TblContact").toString(), QStringLiteral("א"));
}

TEST_F(ContactsTest, NoCustomerModeStoresNothingAndTakesTheTypedValues)
{
    AddCustomer(QStringLiteral("לקוח"));
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_CONTACT_CUSTOMER));
        EXPECT_FALSE(d.IsEnabled(IDC_CONTACT_COPY_ADDRESS));
        EXPECT_FALSE(d.IsEnabled(IDC_CONTACT_OPEN_CUSTOMER));
        d.Type(IDC_CONTACT_NAME, QStringLiteral(" רון "));
        return d.Click(IDC_CONTACT_EXPORT);
    });
    CContactDlg dlg;
    dlg.m_bNoCustomer = true;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, QStringLiteral(" רון "));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact").toInt(), 0);
    EXPECT_TRUE(shell.Requests().isEmpty());
}

TEST_F(ContactsTest, BlankNameIsRefusedAndTheNameIsComparedWithoutItsBlanks)
{
    const long customer = AddCustomer(QStringLiteral("א"));
    AddContact(customer, QStringLiteral("ג'ון"));
    const QString empty = QStringLiteral("נא להזין את שם איש הקשר");
    const QString taken = QStringLiteral("קיים כבר איש קשר בשם הזה.");
    AnswerMessage(empty);
    AnswerMessage(taken);
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        for (const QString& name : { QStringLiteral("   "), QStringLiteral(" ג'ון ") }) {
            d.Type(IDC_CONTACT_NAME, name);
            d.Click(IDC_DETAILS_SAVE);
            EXPECT_FALSE(d.HasEnded());
        }
        return d.Click(IDCANCEL);
    });
    RunList(
        [](CContactListDlg& d) {
            d.Click(IDC_LIST_ADD);
            return d.Click(IDCANCEL);
        },
        customer);
    EXPECT_EQ(Messages(), QStringList({ empty, taken }));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact").toInt(), 1);
}
