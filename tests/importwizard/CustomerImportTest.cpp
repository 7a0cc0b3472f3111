#include "tests/importwizard/ImportWizardFixture.h"

#include "common/DbOperation.h"
#include "common/NewDatabase.h"
#include "common/UnicodeTextFile.h"
#include "customers/CustomerListDlg.h"
#include "importwizard/WizardSheet.h"
#include "resources/importwizard/resource.h"
#include "resources/main/resource.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/ForeignDatabaseFile.h"
#include "tests/support/LinkedDatabase.h"
#include "tests/support/ListRows.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

namespace {
QString done(int customers, int contacts)
{
    return LoadString(IDS_IMPORT_DONE).arg(customers).arg(contacts);
}
}

class CustomerImportTest : public ImportWizardTest {
protected:
    // The stored customers and contacts, each as "name|column|column…".
    QStringList Customers()
    {
        return Table(QStringLiteral(
            "SELECT Customer_Name, Customer_Address, Customer_Address2, Customer_Phone, "
            "Customer_Fax, Customer_CurrencyCode, Customer_Status FROM TblCustomer ORDER BY Customer_Code"));
    }
    QStringList Contacts()
    {
        return Table(QStringLiteral(
            "SELECT Contact_Name, Contact_Address, Contact_Address2, Contact_Phone, Contact_Mobile, Contact_Email, "
            "Contact_Position, (SELECT Customer_Name FROM TblCustomer WHERE Customer_Code = Contact_CustomerCode) "
            "FROM TblContact ORDER BY Contact_Code"));
    }
    QStringList Table(const QString& sql)
    {
        DbOperation op;
        CADORecordset rs;
        if (!op.Open(true) || !op.QueryQuiet(rs, sql)) {
            ADD_FAILURE() << sql.toStdString();
            return {};
        }
        QStringList rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                values << rs.GetFieldValue(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    }
};

TEST_F(CustomerImportTest, RowsBecomeCustomersWithTheirContacts)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        {
            "Company Name,First Name,Last Name,Phone,Fax,Mobile,E-mail,Job,Street,City,Zip,Country",
            "Cohen Ltd,,,04-8123456,04-8123457,,,,Herzl 5,Haifa,,",
            ",Dana,Levi,03-5551234,,052-1234567,dana@example.com,Manager,,Tel Aviv,61000,Israel",
            "Orion Translations,Yoni,Bar,,,,,,,,,Israel",
            "Orion Translations,Rina,Gal,,,,,,,Eilat, ,",
        });
    ASSERT_TRUE(ImportAll(path));
    EXPECT_EQ(Boxes(), QStringList { done(3, 4) });
    EXPECT_EQ(Customers(),
        (QStringList {
            "Cohen Ltd|Herzl 5|Haifa|04-8123456|04-8123457|1|0", "Levi Dana||Tel Aviv, 61000, Israel|03-5551234||1|0",
            "Orion Translations||Israel|||1|0", // the first row of a customer gives its details
        }));
    EXPECT_EQ(Contacts(),
        (QStringList {
            // The first name is taken from the customer's name when a row has no person.
            "Cohen Ltd|Herzl 5|Haifa|04-8123456||||Cohen Ltd",
            "Levi Dana||Tel Aviv, 61000, Israel|03-5551234|052-1234567|dana@example.com|Manager|Levi Dana",
            "Bar Yoni||Israel|||||Orion Translations",
            "Gal Rina||Eilat|||||Orion Translations",
        }));
}

// A plain "Name" column names the customers; the first and last names are their contact people.
TEST_F(CustomerImportTest, ANameColumnNamesTheCustomersAndTheOthersTheirContacts)
{
    ASSERT_TRUE(ImportAll(WriteCsv(QStringLiteral("customers.csv"),
        { "Name,First,Last,Phone,City", "לקוח 0,דנה,לוי0,03-1111111,חיפה", "לקוח 1,יוסי,כהן1,03-2222222,אילת" })));
    EXPECT_EQ(Table(QStringLiteral("SELECT Customer_Name || '|' || Customer_Phone FROM TblCustomer ORDER BY 1")),
        (QStringList { "לקוח 0|03-1111111", "לקוח 1|03-2222222" }));
    EXPECT_EQ(Table(QStringLiteral("SELECT Contact_Name || '|' || Customer_Name FROM TblContact JOIN TblCustomer ON "
                                   "Customer_Code = Contact_CustomerCode ORDER BY 1")),
        (QStringList { "כהן1 יוסי|לקוח 1", "לוי0 דנה|לקוח 0" }));
}

// Whatever the file calls its columns, the customers take the names of customers, and the contacts the names of
// people where the file has them: never an id, a customer number or a phone.
TEST_F(CustomerImportTest, CustomersAndContactsTakeNamesNeverIdsOrPhones)
{
    struct Case {
        QStringList lines;
        QStringList customers; // sorted
        QStringList contacts; // "contact|its customer", sorted
    };
    const Case cases[] = {
        { { "Customer ID,Customer Name,Phone", "1001,Cohen Ltd,04-8123456", "1002,Levi Translations,03-5551234" },
            { "Cohen Ltd", "Levi Translations" }, { "Cohen Ltd|Cohen Ltd", "Levi Translations|Levi Translations" } },
        { { "Customer No,Name,Phone,City", "1001,Cohen Ltd,04-8123456,Haifa",
              "1002,Levi Translations,03-5551234,Tel Aviv" },
            { "Cohen Ltd", "Levi Translations" }, { "Cohen Ltd|Cohen Ltd", "Levi Translations|Levi Translations" } },
        { { "Company Phone,Name", "04-8123456,Orion" }, { "Orion" }, { "Orion|Orion" } },
        // A person without a company is a customer of their own.
        { { "Name,Company,Phone", "Dana Levi,Orion,04-8123456", "Avi Cohen,Orion,04-8123457", "Yoni Bar,,050-1234567" },
            { "Orion", "Yoni Bar" }, { "Avi Cohen|Orion", "Dana Levi|Orion", "Yoni Bar|Yoni Bar" } },
        // A customer's or company's number or code beside its name is never the name.
        { { "Customer,Customer Name,Phone", "1001,Cohen Ltd,04-8123456", "1002,Levi Translations,03-5551234" },
            { "Cohen Ltd", "Levi Translations" }, { "Cohen Ltd|Cohen Ltd", "Levi Translations|Levi Translations" } },
        { { "Customer #,Customer Name,Phone", "1001,Cohen Ltd,04-8123456", "1002,Levi Translations,03-5551234" },
            { "Cohen Ltd", "Levi Translations" }, { "Cohen Ltd|Cohen Ltd", "Levi Translations|Levi Translations" } },
        { { "Company #,Company Name,Phone", "17,Orion,04-8123456" }, { "Orion" }, { "Orion|Orion" } },
        { { "Company,Company Name,Phone", "C001,Orion,04-8123456", "C002,Cohen Ltd,04-8123457" },
            { "Cohen Ltd", "Orion" }, { "Cohen Ltd|Cohen Ltd", "Orion|Orion" } },
        // A column that only marks the row is not a name either.
        { { "Name,Phone,Customer", "Dana Levi,04-8123456,Yes", "Avi Cohen,04-8123457,Yes", "Yoni Bar,050-1234567,No" },
            { "Avi Cohen", "Dana Levi", "Yoni Bar" },
            { "Avi Cohen|Avi Cohen", "Dana Levi|Dana Levi", "Yoni Bar|Yoni Bar" } },
        // An address book: the title before a name is a part of the person's name.
        { { "Name Prefix,First Name,Middle Name,Last Name,Name Suffix,Nickname,Mobile Phone",
              "Dr.,Dana,,Levi,,,052-1234567", "Dr.,Avi,,Cohen,Jr.,Avi C,052-7654321" },
            { "Cohen Avi", "Levi Dana" }, { "Cohen Avi|Cohen Avi", "Levi Dana|Levi Dana" } },
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM TblContact"));
        Exec(QStringLiteral("DELETE FROM TblCustomer"));
        ASSERT_TRUE(ImportAll(WriteCsv(QStringLiteral("customers.csv"), c.lines))) << c.lines[0].toStdString();
        EXPECT_EQ(Table(QStringLiteral("SELECT Customer_Name FROM TblCustomer ORDER BY 1")), c.customers)
            << c.lines[0].toStdString();
        EXPECT_EQ(Table(QStringLiteral("SELECT Contact_Name || '|' || Customer_Name FROM TblContact JOIN TblCustomer "
                                       "ON Customer_Code = Contact_CustomerCode ORDER BY 1")),
            c.contacts)
            << c.lines[0].toStdString();
    }
}

// A file of people with no customer column: people who share a first name stay customers of their own.
TEST_F(CustomerImportTest, PeopleWhoShareAFirstNameAreNotOneCustomer)
{
    ASSERT_TRUE(ImportAll(WriteCsv(QStringLiteral("people.csv"),
        { "First Name,Last Name,Phone", "Dana,Levi,03-1111111", "Dana,Cohen,03-2222222" })));
    EXPECT_EQ(Table(QStringLiteral("SELECT Customer_Name || '|' || Customer_Phone FROM TblCustomer ORDER BY 1")),
        (QStringList { "Cohen Dana|03-2222222", "Levi Dana|03-1111111" }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblContact JOIN TblCustomer ON Customer_Code = "
                                    "Contact_CustomerCode WHERE Contact_Name = Customer_Name"))
                  .toInt(),
        2);
}

TEST_F(CustomerImportTest, TextsAreTrimmedAndCutToTheirColumns)
{
    const QString longText = QString(120, u'א');
    const QString path = WriteCsv(QStringLiteral("long.csv"),
        { "Customer Name,First,Last,Phone,Fax,Mobile,Email,Position,Street,City",
            QStringList(10, QStringLiteral("  ") + longText + QStringLiteral("  ")).join(u',') });
    ASSERT_TRUE(ImportAll(path));
    struct Width {
        const char* table;
        const char* column;
        int width;
    };
    const Width widths[] = {
        { "TblCustomer", "Customer_Name", 50 },
        { "TblCustomer", "Customer_Address", 100 },
        { "TblCustomer", "Customer_Address2", 100 },
        { "TblCustomer", "Customer_Phone", 20 },
        { "TblCustomer", "Customer_Fax", 20 },
        { "TblContact", "Contact_Name", 50 },
        { "TblContact", "Contact_Address", 100 },
        { "TblContact", "Contact_Address2", 100 },
        { "TblContact", "Contact_Phone", 20 },
        { "TblContact", "Contact_Mobile", 15 },
        { "TblContact", "Contact_Email", 100 },
        { "TblContact", "Contact_Position", 50 },
    };
    for (const Width& w : widths)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2").arg(w.column, w.table)).toString(), longText.left(w.width))
            << w.column;
}

// The file's path pasted with a direction mark and its line break names the file; an e-mail address or a phone a
// spreadsheet wrote with an invisible mark around it is stored as the address or the number it stands for.
TEST_F(CustomerImportTest, APastedPathAndValuesWithMarksAroundThemAreReadAsTheyStand)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        { "Company Name,Phone,Mobile,E-mail",
            QStringLiteral("Orion,\u200F03-5551234,052-1234567\u200E,dana@example.com\u200B") });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Paste(IDC_FILE_PATH, QStringLiteral("\u200F") + path + QStringLiteral("\r\n"));
        EXPECT_EQ(s.m_page1.Text(IDC_FILE_PATH), path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        s.m_page3.Click(IDC_SELECT_ALL);
        return s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(Boxes(), QStringList { done(1, 1) });
    EXPECT_EQ(Contacts(), QStringList { "Orion|||03-5551234|052-1234567|dana@example.com||Orion" });
}

TEST_F(CustomerImportTest, StoredNamesAreNotAddedAgain)
{
    const QString sixty = QString(60, u'ש');
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        { "Customer Name,First,Last,Phone", sixty + ",Dana,Levi,03-1", "Cohen Ltd,Yoni,Bar,04-2",
            "Cohen Ltd,Rina,Gal,04-3" });
    ASSERT_TRUE(ImportAll(path));
    EXPECT_EQ(Boxes().value(0), done(2, 3));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer WHERE Customer_Code = 1")).toString(),
        sixty.left(50));

    // A changed row of a stored name changes nothing: the import never edits a stored row.
    const QString again = WriteCsv(QStringLiteral("again.csv"),
        { "Customer Name,First,Last,Phone", sixty + ",Dana,Levi,09-9", "Cohen Ltd,Yoni,Bar,09-9",
            "Cohen Ltd,Rina,Gal,04-3" });
    const QStringList customers = Customers();
    const QStringList contacts = Contacts();
    for (const QString& file : { path, again })
        ASSERT_TRUE(ImportAll(file));
    EXPECT_EQ(Boxes().mid(1), (QStringList { done(0, 0), done(0, 0) }));
    EXPECT_EQ(Customers(), customers);
    EXPECT_EQ(Contacts(), contacts);
}

// Names are compared in the form the import stores them in: one stored by an older version with a tab or a line
// break inside, or with blanks around it, is the name of the file, not a new one.
TEST_F(CustomerImportTest, AStoredNameWithATabOrLineBreakIsFoundNotAddedAgain)
{
    const char* const stored[] = { "חברת\tאלפא", "חברת\r\nאלפא", " חברת אלפא\t" };
    for (const char* name : stored) {
        SCOPED_TRACE(QString::fromUtf8(name).toStdString());
        Exec(QStringLiteral("DELETE FROM TblContact"));
        Exec(QStringLiteral("DELETE FROM TblCustomer"));
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES (?)"), { QString::fromUtf8(name) });
        const QVariant code = Scalar(QStringLiteral("SELECT Customer_Code FROM TblCustomer"));
        Exec(QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_CustomerCode) VALUES (?, ?)"),
            { QStringLiteral("לוי\tדנה"), code });
        driver.ClearLog();
        ASSERT_TRUE(ImportAll(
            WriteCsv(QStringLiteral("people.csv"), { "Company Name,First Name,Last Name", "חברת\tאלפא,דנה,לוי" })));
        ASSERT_TRUE(ImportAll(WriteCsv(QStringLiteral("people.csv"),
            { "Company Name,First Name,Last Name", "חברת אלפא,דנה,לוי", "חברת אלפא,יוסי,כהן" })));
        EXPECT_EQ(Boxes(), (QStringList { done(0, 0), done(0, 1) }));
        EXPECT_EQ(CustomerCount(), 1);
        // The one new person belongs to the stored customer.
        EXPECT_EQ(Table(QStringLiteral("SELECT Contact_Name || '|' || Contact_CustomerCode FROM TblContact ORDER BY "
                                       "Contact_Code")),
            (QStringList { "לוי\tדנה|" + code.toString(), "כהן יוסי|" + code.toString() }));
    }
}

// The rows chosen on the last page are the rows imported. A file saved again after they were chosen, with other rows
// or other columns at their places, imports nothing and says so; going back reads it again. Saved again with the
// same rows (in another encoding, with other line ends), it imports the rows chosen.
TEST_F(CustomerImportTest, AFileChangedAfterTheRowsWereChosenImportsThoseRowsOrNothing)
{
    const QStringList chosen { "Company Name,Phone", "אלפא,03-1", "כהן,04-1", "לוי,02-1" };
    struct Case {
        const char* what;
        QByteArray savedAgain; // empty: the file was removed
        QString box; // empty: the chosen row is imported
    };
    const QString changed = Text(IDS_FILE_CHANGED);
    const Case cases[] = {
        { "a row added before it", "Company Name,Phone\r\nלא הוצג,09-9\r\nאלפא,03-1\r\nכהן,04-1\r\nלוי,02-1\r\n",
            changed },
        { "rows in another order", "Company Name,Phone\r\nלוי,02-1\r\nכהן,04-1\r\nאלפא,03-1\r\n", changed },
        { "columns in another order", "Phone,Company Name\r\n03-1,אלפא\r\n04-1,כהן\r\n02-1,לוי\r\n", changed },
        { "the chosen row edited", "Company Name,Phone\r\nאלפא,03-1\r\nכהן,04-9\r\nלוי,02-1\r\n", changed },
        { "removed", QByteArray(), Text(IDS_FILE_OPEN_FAILED) },
        { "the same rows in Windows-1255 with LF ends",
            CUnicodeTextFile::Encode(QStringLiteral("Company Name,Phone\nאלפא,03-1\n\nכהן,04-1\nלוי,02-1\n")), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM TblContact"));
        Exec(QStringLiteral("DELETE FROM TblCustomer"));
        driver.ClearLog();
        const QString path = WriteCsv(QStringLiteral("people.csv"), chosen);
        RunWizard([&](CWizardSheet& s) {
            s.m_page1.Type(IDC_FILE_PATH, path);
            s.Click(ID_WIZNEXT);
            s.Click(ID_WIZNEXT);
            s.m_page3.SelectRow(IDC_IMPORT_ROWS, 1);
            if (c.savedAgain.isEmpty())
                QFile::remove(path);
            else
                WriteFile(QStringLiteral("people.csv"), c.savedAgain);
            if (c.box.isEmpty())
                return s.Click(ID_WIZFINISH);
            EXPECT_EQ(s.Click(ID_WIZFINISH), 0); // the wizard stays open
            EXPECT_EQ(Boxes(), QStringList { c.box });
            EXPECT_EQ(CustomerCount() + ContactCount(), 0);
            if (c.savedAgain.isEmpty())
                return s.Click(IDCANCEL);
            // Read again, the file shows its rows as they are now, and the row chosen among them is imported.
            s.Click(ID_WIZBACK);
            s.Click(ID_WIZNEXT);
            const int row = int(ListColumn(s.m_page3, IDC_IMPORT_ROWS, 3).indexOf(QStringLiteral("כהן")));
            s.m_page3.SelectRow(IDC_IMPORT_ROWS, row);
            return s.Click(ID_WIZFINISH);
        });
        if (!c.savedAgain.isEmpty()) {
            EXPECT_EQ(Boxes().last(), done(1, 1));
            const QString phone = QString::fromUtf8(c.savedAgain).contains(u"04-9") ? "04-9" : "04-1";
            EXPECT_EQ(Customers(), QStringList { "כהן|||" + phone + "||1|0" });
        }
    }
}

// The columns were matched to the header read on the second page: a file whose header changed before the rows were
// shown shows none until it is matched again.
TEST_F(CustomerImportTest, AHeaderChangedAfterTheColumnsWereMatchedIsMatchedAgain)
{
    const QString path
        = WriteCsv(QStringLiteral("people.csv"), { "First Name,Last Name,Company Name", "דנה,לוי,אלפא" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        WriteCsv(QStringLiteral("people.csv"), { "Company Name,Last Name,First Name", "אלפא,לוי,דנה" });
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(Boxes(), QStringList { Text(IDS_HEADER_CHANGED) });
        EXPECT_TRUE(ListRows(s.m_page3, IDC_IMPORT_ROWS).isEmpty());
        s.Click(ID_WIZBACK);
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(ListRows(s.m_page3, IDC_IMPORT_ROWS), (QList<QStringList> { { "", "דנה", "לוי", "אלפא" } }));
        s.m_page3.Click(IDC_SELECT_ALL);
        return s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(Contacts(), QStringList { "לוי דנה|||||||אלפא" });
}

// A row that names nobody (only a phone or an e-mail) is neither a customer nor a contact; the closing box counts
// what was stored and says how many chosen rows were left out.
TEST_F(CustomerImportTest, RowsWithoutANameAreLeftOutAndTheBoxCountsWhatWasStored)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        { "Company Name,First Name,Last Name,Phone,E-mail", "אלפא,דנה,לוי,03-1,dana@example.com", ",,,04-8123456,",
            " ,\t,,,avi@example.com" });
    const QString leftOut = u'\n' + Text(IDS_ROWS_WITHOUT_NAME).arg(2);
    ASSERT_TRUE(ImportAll(path));
    ASSERT_TRUE(ImportAll(path));
    EXPECT_EQ(Boxes(), (QStringList { done(1, 1) + leftOut, done(0, 0) + leftOut }));
    EXPECT_EQ(Customers(), QStringList { "אלפא|||03-1||1|0" });
    EXPECT_EQ(Contacts(), QStringList { "לוי דנה|||03-1||dana@example.com||אלפא" });
}

// A name is a name only when something of it shows: a no-break space, a direction mark, a zero-width space or an
// ideographic space alone names nobody, whichever name field holds it; every such row is left out and counted.
TEST_F(CustomerImportTest, ANameOfInvisibleCharactersAloneNamesNobody)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        { "Company Name,First Name,Last Name,Phone", QStringLiteral("\u00A0,,,03-1"), QStringLiteral("\u200F,,,03-2"),
            QStringLiteral("\u200B\u200E,,,03-3"), QStringLiteral("\u3000,\u00A0,\u200F,03-4"),
            QStringLiteral("בטא,\u00A0,\u200F,03-5") });
    ASSERT_TRUE(ImportAll(path));
    EXPECT_EQ(Boxes(), QStringList { done(1, 1) + u'\n' + Text(IDS_ROWS_WITHOUT_NAME).arg(4) });
    // Invisible first and last names leave the company's name as its contact's.
    EXPECT_EQ(Customers(), QStringList { "בטא|||03-5||1|0" });
    EXPECT_EQ(Contacts(), QStringList { "בטא|||03-5||||בטא" });
}

// A contact is compared only with the contacts of its own customer, as the contacts dialog compares them: one name
// under two customers gives each its contact, and the same file imported again adds nothing.
TEST_F(CustomerImportTest, AContactNameUnderAnotherCustomerIsThatCustomersContact)
{
    const QString alpha = WriteCsv(
        QStringLiteral("alpha.csv"), { "Company Name,First Name,Last Name,Phone", "Alpha,Dana,Cohen,03-1111111" });
    const QString beta = WriteCsv(QStringLiteral("beta.csv"),
        { "Company Name,First Name,Last Name,Phone,E-mail", "Beta,Dana,Cohen,+44 20 7946 0958 12,dana@beta.example" });
    for (const QString& file : { alpha, beta, beta, alpha })
        ASSERT_TRUE(ImportAll(file));
    EXPECT_EQ(Boxes(), (QStringList { done(1, 1), done(1, 1), done(0, 0), done(0, 0) }));
    EXPECT_EQ(Contacts(),
        (QStringList {
            "Cohen Dana|||03-1111111||||Alpha", "Cohen Dana|||+44 20 7946 0958 12||dana@beta.example||Beta" }));
}

TEST_F(CustomerImportTest, OnlySelectedRowsAreImportedWhileEveryRowMovesTheProgress)
{
    QStringList lines { "Customer Name" };
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Customer %1").arg(i, 2, 10, QChar(u'0'));
    const QString path = WriteCsv(QStringLiteral("forty.csv"), lines);
    QList<int> shown;
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        auto* bar = qobject_cast<QProgressBar*>(s.m_page3.ControlWidget(IDC_IMPORT_PROGRESS));
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { shown << value; });
        s.m_page3.SelectRow(IDC_IMPORT_ROWS, 1);
        s.m_page3.SelectRow(IDC_IMPORT_ROWS, 2, true);
        return s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(
        Table(QStringLiteral("SELECT Customer_Name FROM TblCustomer")), (QStringList { "Customer 01", "Customer 02" }));
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.last(), 100);
    for (int i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i] - shown[i - 1], 4) << i;
}

TEST_F(CustomerImportTest, FiveThousandCustomersImportInOneRunAndTheCustomersListShowsThem)
{
    QStringList lines { "Company Name,First Name,Last Name,Phone" };
    for (int i = 1; i <= 5000; ++i)
        lines << QStringLiteral("חברה %1 בע\"מ,דנה %1,לוי,03-%2").arg(i).arg(5000000 + i);
    const QString path = WriteCsv(QStringLiteral("five-thousand.csv"), lines);
    QList<int> shown;
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        QObject::connect(qobject_cast<QProgressBar*>(s.m_page3.ControlWidget(IDC_IMPORT_PROGRESS)),
            &QProgressBar::valueChanged, [&](int value) { shown << value; });
        s.m_page3.Click(IDC_SELECT_ALL);
        return s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(Boxes(), QStringList { done(5000, 5000) });
    EXPECT_EQ(CustomerCount(), 5000);
    // Each contact belongs to the customer of its own row (whose name lost its quote, as every field does).
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblContact JOIN TblCustomer ON Customer_Code = "
                                    "Contact_CustomerCode WHERE replace(Contact_Name, 'לוי דנה ', '') = "
                                    "replace(replace(Customer_Name, 'חברה ', ''), ' בעמ', '')"))
                  .toInt(),
        5000);
    EXPECT_GE(shown.size(), 10);
    EXPECT_EQ(shown.value(shown.size() - 1), 100);

    driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
        EXPECT_EQ(ListRows(d, IDC_LIST_ROWS).size(), 5000);
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 5000"));
        return d.Click(IDCANCEL);
    });
    CCustomerListDlg list;
    list.DoModal();
}

TEST_F(CustomerImportTest, MalformedFilesImportNothingAndSaySo)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList boxes; // the messages of page 2, page 3 and Finish
    };
    const QString noRows = Text(IDS_NO_ROWS_SELECTED);
    const QString notText = Text(IDS_FILE_NOT_TEXT);
    const QString noHeader = Text(IDS_NO_HEADER);
    const Case cases[] = {
        { "a spreadsheet's own format", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "Name,Phone\r\nCohen,1\r\n",
            { notText, notText, noRows } },
        { "UTF-16", QByteArray("\xFF\xFEN\0a\0m\0e\0\r\0\n\0C\0o\0\r\0\n\0", 22), { notText, notText, noRows } },
        { "bytes that are no text in Windows-1255", "Name\r\nCo\xFFhen\r\n", { notText, notText, noRows } },
        { "a line of 1 MB", "Name,Phone\r\nCohen,1\r\n" + QByteArray(1024 * 1024, 'x') + "\r\nLevi,2\r\n",
            { Text(IDS_LINE_TOO_LONG).arg(3).arg(65536), Text(IDS_LINE_TOO_LONG).arg(3).arg(65536), noRows } },
        { "an empty file", QByteArray(), { noHeader, noHeader, noRows } },
        { "a blank first line", "\r\nName,Phone\r\nCohen,1\r\n", { noHeader, noHeader, noRows } },
        { "only a header", "Name,Phone\r\n\r\n,\r\n", { Text(IDS_ONLY_HEADER), noRows } },
        // The first row taken for the header matches no name, so no row could be told apart.
        { "no header", "Cohen Ltd,04-8123456,Haifa\r\nLevi,03-5551234,Tel Aviv\r\n", { Text(IDS_NO_NAME_COLUMN) } },
    };
    for (const Case& c : cases) {
        driver.ClearLog();
        EXPECT_FALSE(ImportAll(WriteFile(QStringLiteral("bad.csv"), c.bytes))) << c.what;
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        EXPECT_EQ(CustomerCount() + ContactCount(), 0) << c.what;
    }
}

TEST_F(CustomerImportTest, AFailedSaveImportsNothingAndSaysSo)
{
    // The database refuses the third contact, after two customers and contacts were added.
    Exec(QStringLiteral("CREATE TRIGGER RefuseContact BEFORE INSERT ON TblContact WHEN NEW.Contact_Name = 'Gal Rina' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        { "Customer Name,First,Last", "Cohen Ltd,Yoni,Bar", "Levi Ltd,Dana,Levi", "Orion,Rina,Gal", "Tal,Avi,Tal" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        s.m_page3.Click(IDC_SELECT_ALL);
        EXPECT_EQ(s.Click(ID_WIZFINISH), 0); // the wizard stays open
        EXPECT_EQ(Boxes(), QStringList { Text(IDS_IMPORT_FAILED) });
        EXPECT_EQ(CustomerCount() + ContactCount(), 0);
        // Once the database takes the row, the same rows import in full.
        Exec(QStringLiteral("DROP TRIGGER RefuseContact"));
        return s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(Boxes(), (QStringList { Text(IDS_IMPORT_FAILED), done(4, 4) }));
    EXPECT_EQ(CustomerCount(), 4);
}

// Each failure says what it is: the database file missing, another program's save in the way (after the wait for
// it), or, where the cause is not known, the wizard's own text.
TEST_F(CustomerImportTest, DatabaseFailuresImportNothing)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"), { "Customer Name", "Cohen Ltd" });
    SetIni(QStringLiteral("MDBFile"), Path(QStringLiteral("missing.sqlite")) + u';');
    EXPECT_FALSE(ImportAll(path));
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');

    CADODatabase::SetBusyTimeout(300);
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    EXPECT_FALSE(ImportAll(path));
    ASSERT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
    CADODatabase::SetBusyTimeout(CADODatabase::kDefaultBusyTimeoutMs);

    Exec(QStringLiteral("ALTER TABLE TblContact RENAME TO TblContactGone"));
    EXPECT_FALSE(ImportAll(path));
    EXPECT_EQ(Boxes(),
        (QStringList { DbOperation::CauseText(AdoError::Cause::Missing), DbOperation::CauseText(AdoError::Cause::Busy),
            Text(IDS_RECORDSET_OPEN_FAILED) }));
    EXPECT_EQ(CustomerCount(), 0);
}

// A database with damaged pages: the wizard says so when it starts, and the import is refused with the same
// words; nothing is written to the file.
TEST_F(CustomerImportTest, ADamagedDatabaseIsSaidSoAtTheStartAndNothingIsImported)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"), { "Customer Name,Phone", "Cohen Ltd,04-8123456" });
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblBank")));
    const QByteArray before = DatabaseBytes(DatabasePath());
    EXPECT_FALSE(ImportAll(path));
    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    EXPECT_EQ(Boxes(), (QStringList { damaged, damaged }));
    EXPECT_EQ(DatabaseBytes(DatabasePath()), before);
    EXPECT_EQ(CustomerCount(), 0);
}

// A file that is no database of the program (a text file, an empty file, another program's database) at the database
// setting: the wizard says so when it starts, naming the file and the setting that names it, as the main program does,
// and the import is refused with the same words; nothing is written to the file or beside it.
TEST_F(CustomerImportTest, AFileThatIsNoDatabaseIsSaidSoAndNothingIsImported)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"), { "Customer Name,Phone", "Cohen Ltd,04-8123456" });
    for (const ForeignDatabaseFile& file : MakeForeignDatabaseFiles(Path(QStringLiteral("office")))) {
        SCOPED_TRACE(file.kind);
        SetIni(QStringLiteral("MDBFile"), file.path + u';');
        EXPECT_FALSE(ImportAll(path));
        const QString told = DbOperation::NotDatabaseText(file.path);
        EXPECT_EQ(Boxes(), (QStringList { told, told }));
        EXPECT_TRUE(file.Unchanged());
        driver.ClearLog();
    }
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
    EXPECT_EQ(CustomerCount(), 0);
}

TEST_F(CustomerImportTest, TheDatabaseNamedInTheMainProgramsProfileIsImportedInto)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("moved")));
    const QString moved = Path(QStringLiteral("moved/vc_db.sqlite"));
    QString error;
    ASSERT_TRUE(CreateNewDatabase(moved, &error)) << error.toStdString();
    SetIni(QStringLiteral("MDBFile"), moved + u';');
    ASSERT_TRUE(ImportAll(WriteCsv(QStringLiteral("people.csv"), { "Customer Name", "Cohen Ltd" })));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(), QStringLiteral("Cohen Ltd"));
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
    EXPECT_EQ(CustomerCount(), 0);
}

// A sound database reached through a symbolic link (a link to the file, or the file in a linked folder) is
// imported into as any other: nothing calls it damaged.
TEST_F(CustomerImportTest, ADatabaseReachedThroughALinkIsImportedInto)
{
    const QStringList paths = LinkedDatabasePaths(DatabasePath(), Path(QString()));
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        SetIni(QStringLiteral("MDBFile"), paths[i] + u';');
        const QString name = QStringLiteral("Linked %1").arg(i);
        ASSERT_TRUE(ImportAll(WriteCsv(QStringLiteral("people.csv"), { "Customer Name", name })));
        EXPECT_EQ(Boxes().mid(i), QStringList { done(1, 1) }) << Boxes().join(u'|').toStdString();
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer ORDER BY Customer_Code DESC")).toString(),
            name);
    }
}
