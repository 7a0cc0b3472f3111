/*
 * Drives the wizard's three pages from scripts and checks what each shows, what it hands on to the
 * next and what reaches the database. A script usually types a path on the first page, goes
 * forward to the field lists and the rows, and returns the result of the click that closes the
 * sheet. Expectations inside a script look at the running sheet; those after RunWizard look at the
 * messages, the customers table or the recorded help requests. The table of list ids ties each
 * import field to its control, so its order must follow the enumeration.
 */
#include "tests/importwizard/ImportWizardFixture.h"

#include "importwizard/WizardSheet.h"
#include "platform/shell/OpenFilePicker.h"
#include "platform/shell/Shell.h"
#include "resources/importwizard/resource.h"
#include "tests/support/ListRows.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {
// The page 2 list of each field, in the order of ImportField.
const int kFieldLists[] = { IDC_FIELD_POSITION, IDC_FIELD_PHONE, IDC_FIELD_CUSTOMER_NAME, IDC_FIELD_LAST_NAME,
    IDC_FIELD_FIRST_NAME, IDC_FIELD_FAX, IDC_FIELD_EMAIL, IDC_FIELD_MOBILE, IDC_FIELD_STREET, IDC_FIELD_CITY,
    IDC_FIELD_ZIP, IDC_FIELD_COUNTRY };

// Gives the sheet's choices as one value, indexed by ImportField: each entry is a column's place
// in the file's header counted from 0, or -1 where the field has no column.
ImportColumns columnsOf(const CWizardSheet& sheet)
{
    ImportColumns columns;
    sheet.GetColumns(columns);
    return columns;
}
}

// Walks forward through all three pages and one step back, checking title and buttons at each
// stop. The order matters, because the refusal of an empty path has to be seen before a path is
// typed.
TEST_F(ImportWizardTest, FirstPageAsksForAFileAndTheButtonsFollowThePages)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"), { "Name,Phone", "Cohen,04-8123456" });
    RunWizard([&](CWizardSheet& s) {
        EXPECT_EQ(s.Text(ID_WIZNEXT), QStringLiteral("ה&בא >"));
        EXPECT_EQ(s.Text(ID_WIZBACK), QStringLiteral("< ה&קודם"));
        EXPECT_EQ(s.Text(IDCANCEL), QStringLiteral("&סגור"));
        EXPECT_EQ(s.Text(IDHELP), QStringLiteral("&עזרה"));
        EXPECT_EQ(s.Text(ID_WIZFINISH), QStringLiteral("ייבא"));
        EXPECT_EQ(s.DialogWidget()->windowTitle(), QStringLiteral("יבוא לקוחות - בחירת קובץ"));
        EXPECT_FALSE(s.IsEnabled(ID_WIZBACK));
        EXPECT_TRUE(s.IsEnabled(ID_WIZNEXT));
        // Finish stays hidden until the third page, where it is shown and Next is hidden.
        EXPECT_FALSE(s.IsVisible(ID_WIZFINISH));

        // Next without a file brings one message and leaves the wizard on page 0. The fixture has
        // already answered that message with OK, so the script goes straight on.
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(Boxes(), QStringList { QStringLiteral("יש לבחור קובץ") });
        EXPECT_EQ(s.GetActiveIndex(), 0);

        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_EQ(s.GetFilePath(), path);
        EXPECT_EQ(s.DialogWidget()->windowTitle(), QStringLiteral("יבוא לקוחות - התאמת שדות"));
        EXPECT_TRUE(s.IsEnabled(ID_WIZBACK));
        EXPECT_FALSE(s.IsVisible(ID_WIZFINISH));

        s.Click(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 2);
        EXPECT_EQ(s.DialogWidget()->windowTitle(), QStringLiteral("יבוא לקוחות - בחירת פריטים ליבוא"));
        EXPECT_FALSE(s.IsVisible(ID_WIZNEXT));
        EXPECT_TRUE(s.IsVisible(ID_WIZFINISH));
        EXPECT_TRUE(s.IsEnabled(ID_WIZFINISH));

        s.Click(ID_WIZBACK);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        return s.Click(IDCANCEL);
    });
    // Still the one message from the empty path: the later steps added none. Cancel after reaching
    // the last page leaves the customers table empty.
    EXPECT_EQ(Boxes().size(), 1);
    EXPECT_EQ(CustomerCount(), 0);
}

// Each case is a header line with the column expected for each field. Fields left out of a case
// are checked too and must stay without a column, so a keyword that matches too much fails here as
// surely as one that matches too little.
TEST_F(ImportWizardTest, ColumnsAreMatchedByLowerCaseKeywordsInTheListsSortedOrder)
{
    struct Case {
        QString header;
        // the column chosen for each field, by name; empty for none
        QMap<ImportField, QString> chosen;
    };
    // Where several columns fit equally, the first in sorted order wins, not the first in the
    // file. "Phone,Mobile Phone" gives "Mobile Phone" to the phone field as well as the mobile
    // one, and "Name,Full Name,Customer No" gives "Full Name" to the customer.
    const Case cases[] = {
        { "Last Name,First Name,Company Name",
            { { FieldCustomerName, "Company Name" }, { FieldFirstName, "First Name" },
                { FieldLastName, "Last Name" } } },
        { "Phone,Mobile Phone", { { FieldPhone, "Mobile Phone" }, { FieldMobile, "Mobile Phone" } } },
        { "E-MAIL,Job Title,ZIP,State,Region,Address,Fax Number",
            { { FieldEmail, "E-MAIL" }, { FieldPosition, "Job Title" }, { FieldZip, "ZIP" }, { FieldCountry, "State" },
                { FieldCity, "Region" }, { FieldStreet, "Address" }, { FieldFax, "Fax Number" } } },
        { "Code,Remarks", {} },
        // The customer's name: a column whose name holds "name" and names a customer, company or organisation,
        // else one that is "Company" or "Organization", else one named "Name" or "Full Name" as a whole, else the
        // first that holds "name"; never a part of a person's name, nor a column without "name" (an id, a number,
        // a code, a mark or a phone).
        { "First Name,Last Name,Phone",
            { { FieldFirstName, "First Name" }, { FieldLastName, "Last Name" }, { FieldPhone, "Phone" } } },
        { "Name,Full Name,Customer No", { { FieldCustomerName, "Full Name" } } },
        { "Name,First,Last,Phone,City",
            { { FieldCustomerName, "Name" }, { FieldFirstName, "First" }, { FieldLastName, "Last" },
                { FieldPhone, "Phone" }, { FieldCity, "City" } } },
        { "Phone, FULL NAME ", { { FieldCustomerName, " FULL NAME " }, { FieldPhone, "Phone" } } },
        { "Customer ID,Customer Name,Phone", { { FieldCustomerName, "Customer Name" }, { FieldPhone, "Phone" } } },
        { "Customer No,Name,Phone,City",
            { { FieldCustomerName, "Name" }, { FieldPhone, "Phone" }, { FieldCity, "City" } } },
        { "Company Phone,Name", { { FieldCustomerName, "Name" }, { FieldPhone, "Company Phone" } } },
        { "Nickname,Surname,Customer ID,Phone", { { FieldPhone, "Phone" } } },
        { "Customer,Customer Name,Phone", { { FieldCustomerName, "Customer Name" }, { FieldPhone, "Phone" } } },
        { "Customer #,Customer Name,Phone", { { FieldCustomerName, "Customer Name" }, { FieldPhone, "Phone" } } },
        { "Company #,Company Name,Phone", { { FieldCustomerName, "Company Name" }, { FieldPhone, "Phone" } } },
        { "Company,Company Name,Phone", { { FieldCustomerName, "Company Name" }, { FieldPhone, "Phone" } } },
        { "Organisation,ORGANIZATION NAME,Full Name",
            { { FieldCustomerName, "ORGANIZATION NAME" }, { FieldFirstName, "Full Name" } } },
        { "Name,Organisation", { { FieldCustomerName, "Organisation" }, { FieldFirstName, "Name" } } },
        { "Customer,Customer #,Company #,Id,Number", {} },
        { "Name,Phone,Customer", { { FieldCustomerName, "Name" }, { FieldPhone, "Phone" } } },
        { "Customer First Name,Customer Last Name",
            { { FieldFirstName, "Customer First Name" }, { FieldLastName, "Customer Last Name" } } },
        { "Name Prefix,First Name,Middle Name,Last Name,Name Suffix",
            { { FieldFirstName, "First Name" }, { FieldLastName, "Last Name" } } },
        { "Client Name,Phone", { { FieldCustomerName, "Client Name" }, { FieldPhone, "Phone" } } },
        // A company's people, each in a whole name: the company is the customer, the name its contact's.
        { "Name,Company,Phone",
            { { FieldCustomerName, "Company" }, { FieldFirstName, "Name" }, { FieldPhone, "Phone" } } },
        { "Contact Name,Customer Name",
            { { FieldCustomerName, "Customer Name" }, { FieldFirstName, "Contact Name" } } },
        { "Name,Company,First Name,Last Name",
            { { FieldCustomerName, "Company" }, { FieldFirstName, "First Name" }, { FieldLastName, "Last Name" } } },
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, since opening it for writing empties it
        // first. The single "x" is there to give the header a row of data.
        const QString path = WriteCsv(QStringLiteral("match.csv"), { c.header, "x" });
        // Split without trimming, so the names keep their spaces: " FULL NAME " in the fourth
        // column-name case above is looked up exactly as the file has it.
        const QStringList header = c.header.split(u',');
        RunWizard([&](CWizardSheet& s) {
            s.m_page1.Type(IDC_FILE_PATH, path);
            s.Click(ID_WIZNEXT);
            // A field missing from the map yields an empty string, so an unmatched list must show
            // no text at all, not even its "(ללא)" entry.
            for (int field = 0; field < ImportFieldCount; ++field)
                EXPECT_EQ(s.m_page2.Text(kFieldLists[field]), c.chosen.value(ImportField(field)))
                    << c.header.toStdString() << " field " << field;
            s.Click(ID_WIZNEXT);
            const ImportColumns columns = columnsOf(s);
            // The sheet counts columns by the file's header, not by the sorted list: "Mobile
            // Phone" in "Phone,Mobile Phone" is 1. For a field with no expected column the lookup
            // falls back to a line break, which no header holds, so indexOf gives the -1 that the
            // sheet must give too.
            for (int field = 0; field < ImportFieldCount; ++field)
                EXPECT_EQ(columns[field], int(header.indexOf(c.chosen.value(ImportField(field), "\n"))))
                    << c.header.toStdString() << " field " << field;
            return s.Click(IDCANCEL);
        });
    }
    EXPECT_TRUE(Boxes().isEmpty());
}

// Every list starts with "(ללא)": a column matched by its name, or chosen by hand, can be cleared.
TEST_F(ImportWizardTest, EveryColumnChoiceCanBeCleared)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"), { "Company,First Name,Last Name", "Orion,Dana,Levi" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        for (int id : kFieldLists) {
            // The cast gives null if the control is not a combo box; the checks below then fail
            // with the list's id instead of crashing the run.
            const auto* list = qobject_cast<QComboBox*>(s.m_page2.ControlWidget(id));
            EXPECT_EQ(list ? list->itemText(0) : QString(), QStringLiteral("(ללא)")) << id;
            // Four entries: "(ללא)" and the three columns of the file.
            EXPECT_EQ(list ? list->count() : 0, 4) << id;
        }
        EXPECT_EQ(s.m_page2.Text(IDC_FIELD_CUSTOMER_NAME), QStringLiteral("Company"));
        // Clears a column that was matched by its name; the phone list below is first given a
        // column by hand and then cleared. Both ways must end in -1, while the untouched first
        // name keeps column 1.
        s.m_page2.SelectComboText(IDC_FIELD_CUSTOMER_NAME, QStringLiteral("(ללא)"));
        s.m_page2.SelectComboText(IDC_FIELD_PHONE, QStringLiteral("Company"));
        s.m_page2.SelectComboText(IDC_FIELD_PHONE, QStringLiteral("(ללא)"));
        s.Click(ID_WIZNEXT);
        const ImportColumns columns = columnsOf(s);
        EXPECT_EQ(columns[FieldCustomerName], -1);
        EXPECT_EQ(columns[FieldPhone], -1);
        EXPECT_EQ(columns[FieldFirstName], 1);
        EXPECT_EQ(ListRows(s.m_page3, IDC_IMPORT_ROWS), (QList<QStringList> { { "", "Dana", "Levi", "" } }));
        s.m_page3.Click(IDC_SELECT_ALL);
        return s.Click(ID_WIZFINISH);
    });
    // With no customer column chosen, the import makes the customer's name from the person's, last
    // name first: "Dana" and "Levi" become "Levi Dana".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(), QStringLiteral("Levi Dana"));
}

// Neither "Code" nor "Who" matches a field, yet the page of rows still lists both lines of the
// file, with empty cells.
TEST_F(ImportWizardTest, UnmatchedColumnsShowEmptyNamesAndAHandChoiceIsKept)
{
    const QString path = WriteCsv(QStringLiteral("codes.csv"), { "Code,Who", "17,Dana", "18,Yoni" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(
            ListRows(s.m_page3, IDC_IMPORT_ROWS), (QList<QStringList> { { "", "", "", "" }, { "", "", "", "" } }));

        // Going back and choosing "Who" must survive the way forward: the rows are filled again
        // from the new choice, and first names stand in list column 1.
        s.Click(ID_WIZBACK);
        s.m_page2.SelectComboText(IDC_FIELD_FIRST_NAME, "Who");
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(ListColumn(s.m_page3, IDC_IMPORT_ROWS, 1), (QStringList { "Dana", "Yoni" }));
        return s.Click(IDCANCEL);
    });
}

TEST_F(ImportWizardTest, RowsListKeepsItsFourColumnsAndRowsWhenThePageIsVisitedAgain)
{
    // The blank line and the line of commas alone give no row, so five lines after the header
    // leave three. Spaces around a value are kept, as " Dana " shows, and a row with only some of
    // its values stays.
    const QString path = WriteCsv(QStringLiteral("people.csv"),
        { "First,Last,Customer Name", " Dana ,Levi,", "Yoni,Cohen,Cohen Ltd", "", ",,", "Avi,,Avi Travel" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        const QList<QStringList> rows = {
            { "", " Dana ", "Levi", "" },
            { "", "Yoni", "Cohen", "Cohen Ltd" },
            { "", "Avi", "", "Avi Travel" },
        };
        EXPECT_EQ(ListRows(s.m_page3, IDC_IMPORT_ROWS), rows);
        // Two more visits would show up as doubled rows or columns if the list were filled or set
        // up again without being emptied.
        for (int visit = 0; visit < 2; ++visit) {
            s.Click(ID_WIZBACK);
            s.Click(ID_WIZNEXT);
        }
        EXPECT_EQ(ListRows(s.m_page3, IDC_IMPORT_ROWS), rows);

        CListCtrl list;
        // Wraps the page's own control to read its headings and widths. The control belongs to the
        // page, so it is detached again before the wrapper goes out of scope.
        list.Attach(s.m_page3.ControlWidget(IDC_IMPORT_ROWS), IDC_IMPORT_ROWS, &s.m_page3);
        EXPECT_EQ(list.GetColumnCount(), 4);
        EXPECT_EQ(list.GetColumnHeading(1), QStringLiteral("שם פרטי"));
        EXPECT_EQ(list.GetColumnHeading(2), QStringLiteral("שם משפחה"));
        EXPECT_EQ(list.GetColumnHeading(3), QStringLiteral("שם לקוח"));
        // Column 0 has no width, which is why each expected row above begins with an empty string
        // and the names start at column 1.
        EXPECT_EQ(list.GetColumnWidth(0), 0);
        EXPECT_EQ(list.GetColumnWidth(1), list.GetColumnWidth(2));
        EXPECT_GT(list.GetColumnWidth(3), list.GetColumnWidth(1));
        list.Detach();
        return s.Click(IDCANCEL);
    });
}

TEST_F(ImportWizardTest, SelectAllTogglesBetweenEveryRowAndTheFirstOne)
{
    const QString path = WriteCsv(QStringLiteral("five.csv"), { "Name", "A", "B", "C", "D", "E" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        CWizardPage3& page = s.m_page3;
        // Nothing is selected when the page opens, and an empty selection reads as a single comma.
        EXPECT_EQ(page.GetSelectedRows(), QStringLiteral(","));

        page.SelectRow(IDC_IMPORT_ROWS, 0);
        // The last argument adds the row to the selection instead of replacing it, giving rows 0,
        // 3 and 4 together.
        page.SelectRow(IDC_IMPORT_ROWS, 3, true);
        page.SelectRow(IDC_IMPORT_ROWS, 4, true);
        EXPECT_EQ(page.GetSelectedRows(), QStringLiteral(",0,3,4,"));

        // A selection of several rows, though not all of them, is also cut down to the first; the
        // next click then selects all five.
        page.Click(IDC_SELECT_ALL);
        EXPECT_EQ(page.GetSelectedRows(), QStringLiteral(",0,"));
        page.Click(IDC_SELECT_ALL);
        EXPECT_EQ(page.GetSelectedRows(), QStringLiteral(",0,1,2,3,4,"));
        page.Click(IDC_SELECT_ALL);
        EXPECT_EQ(page.GetSelectedRows(), QStringLiteral(",0,"));
        return s.Click(IDCANCEL);
    });
}

TEST_F(ImportWizardTest, FileThatCannotBeReadAgainLeavesTheListsAsTheyWere)
{
    const QString path = WriteCsv(QStringLiteral("people.csv"), { "Customer Name,Phone", "Cohen,04-8123456" });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZBACK);
        // The first pass has read a good file, so the lists hold its columns when the path is
        // changed to a file that does not exist.
        s.m_page1.Type(IDC_FILE_PATH, Path(QStringLiteral("gone.csv")));
        s.Click(ID_WIZNEXT);
        // The wizard moves on despite the failed read, and the second page keeps the match from
        // the earlier file. The third page has no such remains: its list is empty.
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_EQ(s.m_page2.Text(IDC_FIELD_CUSTOMER_NAME), QStringLiteral("Customer Name"));
        s.Click(ID_WIZNEXT);
        EXPECT_TRUE(ListRows(s.m_page3, IDC_IMPORT_ROWS).isEmpty());
        return s.Click(IDCANCEL);
    });
    // Next is pressed twice with the missing path, and the message is expected twice; the first
    // pass, with the good file, brought none.
    EXPECT_EQ(Boxes(), (QStringList { Text(IDS_FILE_OPEN_FAILED), Text(IDS_FILE_OPEN_FAILED) }));
}

// A folder or a pipe named as the file is not read (a pipe would hold the wizard for good): it cannot be opened, as a
// file that cannot be read.
TEST_F(ImportWizardTest, AFolderOrAPipeNamedAsTheFileCannotBeOpened)
{
    // Both must really exist, hence the ASSERTs: a missing file brings the same message, so the
    // test would otherwise pass without having tried a folder or a pipe.
    ASSERT_TRUE(QDir(Path(QString())).mkdir(QStringLiteral("folder.csv")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    RunWizard([&](CWizardSheet& s) {
        // Each name is taken one step forward and back again, so it is tried once and accounts for
        // one of the two messages expected below.
        for (const char* name : { "folder.csv", "pipe.csv" }) {
            s.m_page1.Type(IDC_FILE_PATH, Path(QString::fromLatin1(name)));
            s.Click(ID_WIZNEXT);
            EXPECT_EQ(s.m_page2.Text(IDC_FIELD_CUSTOMER_NAME), QString()) << name;
            s.Click(ID_WIZBACK);
        }
        return s.Click(IDCANCEL);
    });
    EXPECT_EQ(Boxes(), (QStringList { Text(IDS_FILE_OPEN_FAILED), Text(IDS_FILE_OPEN_FAILED) }));
    EXPECT_EQ(CustomerCount(), 0);
}

TEST_F(ImportWizardTest, BrowseFillsThePathAndHelpOpensItsTopics)
{
    ShellRecorder shell;
    OpenFileRequest asked;
    // Answers the file picker in place of a user and keeps a copy of the request, which is
    // examined only after the wizard has closed.
    AfxSetOpenFileAnswer([&](const OpenFileRequest& request) {
        asked = request;
        return Path(QStringLiteral("chosen.csv"));
    });
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, QStringLiteral("typed.csv"));
        s.m_page1.Click(IDC_BROWSE);
        EXPECT_EQ(s.m_page1.Text(IDC_FILE_PATH), Path(QStringLiteral("chosen.csv")));
        s.m_page1.Click(IDC_INSTRUCTIONS);
        s.Click(IDHELP);
        return s.Click(IDCANCEL);
    });
    // The answer refers to a local variable of this test, so it is taken away before the test ends
    // and cannot be called by a later one.
    AfxSetOpenFileAnswer({});
    // The path typed before Browse is what the picker starts from, and the chosen one then
    // replaces it on the page.
    EXPECT_EQ(asked.initialFile, QStringLiteral("typed.csv"));
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("csv"));
    EXPECT_EQ(asked.filter, QStringLiteral("Comma Separated Values (CSV) files (*.csv)|*.csv|All files (*.*)|*.*||"));
    const QString help = Path(QStringLiteral("help/Tessel Varox.chm::/"));
    // Stops here unless there are exactly two requests, as both are read by index: the
    // instructions button was clicked first, the sheet's Help second.
    ASSERT_EQ(shell.Requests().size(), 2);
    EXPECT_EQ(shell.Requests()[0].target, help + QStringLiteral("hebrewencoding.htm"));
    EXPECT_EQ(shell.Requests()[1].target, help + QStringLiteral("importc.htm"));
}
