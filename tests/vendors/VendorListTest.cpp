/*
 * Exercises the lists of subcontractors and suppliers and their detail forms: filtering, adding,
 * editing, deleting and opening one record directly. Both kinds live in one table, told apart by
 * Vendor_IsVendor, so the tests check that a list shows its own kind and that a save changes the
 * intended row. As the dialogs are modal, the scripts for the forms and the answers to messages
 * are queued before the list is run. The list script then opens a form by a click, and the table
 * is read once the list has closed.
 */
#include "tests/vendors/VendorsFixture.h"

#include "resources/main/resource.h"
#include "tests/support/PastedPhones.h"
#include "vendors/SubcontractorDlg.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/SupplierDlg.h"
#include "vendors/SupplierListDlg.h"

// The subcontractors and the suppliers: one list of each kind, filtered by status, and their details.
class VendorListTest : public VendorsTest {
protected:
    // Runs one list dialog with a script. The list type has to be named at the call, as it cannot
    // be deduced from a lambda passed for a std::function. The preset, if given, fills the list's
    // members before it opens; it is tested first because calling an empty std::function throws.
    template <class List> void Run(std::function<int(List&)> script, std::function<void(List&)> preset = {})
    {
        driver.Answer<List>(std::move(script));
        List list;
        if (preset)
            preset(list);
        list.DoModal();
    }
};

// The third argument of AddVendor is the status: 0 active, 1 inactive, 2 potential. The second is
// the kind: 0 for a subcontractor, 1 for a supplier. The names are added out of alphabetical order
// so that the sorting shows.
TEST_F(VendorListTest, EachListShowsItsOwnKindByStatusInNameOrder)
{
    AddVendor(QStringLiteral("תמר"), 0, 0);
    AddVendor(QStringLiteral("אבי"), 0, 1);
    AddVendor(QStringLiteral("בני"), 0, 2);
    AddVendor(QStringLiteral("דפוס גל"), 1, 0);
    Run<CSubcontractorListDlg>([](CSubcontractorListDlg& d) {
        // Opens on the active ones.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "תמר" });
        // mid(1) leaves out the first column, the vendor's code, which this test does not depend
        // on.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS)[0].mid(1), (QStringList { "פעיל", "050-1234567", "03-5555555", "תמר" }));
        d.SelectComboText(IDC_VND_STATUS_FILTER, QStringLiteral("לא פעיל"));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "אבי" });
        // Clear lists potential ones too.
        d.Click(IDC_LIST_CLEAR);
        // The statuses stand in the order of the names, not of the status values: inactive,
        // potential, active. The supplier is absent, hence three results.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 1), (QStringList { "לא פעיל", "פוטנציאלי", "פעיל" }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 3"));
        return d.Click(IDCANCEL);
    });
    Run<CSupplierListDlg>([](CSupplierListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 1);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS)[0].mid(1), (QStringList { "פעיל", "דפוס גל" }));
        d.SelectComboText(IDC_VND_STATUS_FILTER, QStringLiteral("לא פעיל"));
        d.Click(IDC_LIST_FILTER);
        // An empty result is shown as one placeholder row with code 0, so the number of rows is 1
        // while the count text says 0. Edit and Delete are disabled because that row stands for no
        // vendor.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "אין תוצאות" } }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 0"));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
        return d.Click(IDCANCEL);
    });
}

// Adds a subcontractor through the form and checks both the defaults and the values the form
// derives. The expense type and currency are left as offered, and both are stored as code 1.
TEST_F(VendorListTest, NewSubcontractorIsSavedWithItsPricesAndDerivedWordPrice)
{
    driver.Answer<CSubcontractorDlg>([](CSubcontractorDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_VND_DELETE));
        EXPECT_EQ(d.Text(IDC_SUB_EXPENSE_TYPE), QStringLiteral("כללי"));
        EXPECT_EQ(d.Text(IDC_VND_CURRENCY), QStringLiteral("ש\"ח"));
        // The mail button depends on the address field: disabled while it is empty, enabled as
        // soon as an address is typed.
        EXPECT_FALSE(d.IsEnabled(IDC_VND_MAIL));
        d.Type(IDC_VND_NAME, QStringLiteral("  רונית לוי  "));
        d.Type(IDC_VND_EMAIL, QStringLiteral("ronit@example.com"));
        EXPECT_TRUE(d.IsEnabled(IDC_VND_MAIL));
        d.Type(IDC_VND_PAGE, QStringLiteral("12.50"));
        // The word price follows from the page price and the 250 words per page set by the
        // fixture: 12.50 / 250 = 0.05.
        EXPECT_EQ(d.Text(IDC_VND_WORD), QStringLiteral("0.0500"));
        d.Type(IDC_VND_BUSINESS_ID, QStringLiteral(" 12345 "));
        d.Type(IDC_VND_MIN_PAYMENT, QStringLiteral("80"));
        return d.Click(IDC_VND_SAVE);
    });
    Run<CSubcontractorListDlg>([](CSubcontractorListDlg& d) {
        d.Click(IDC_LIST_ADD);
        // The list shows the name with its spaces, as typed, while the table checked below holds
        // it trimmed. The business ID is stored with its spaces.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "  רונית לוי  " });
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_EDIT));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Vendor_Name || '|' || Vendor_BusinessID || '|' || Vendor_IsVendor || '|' || "
                              "Vendor_CostPerPage || '|' || Vendor_CostPerWord || '|' || Vendor_MinPayment || '|' || "
                              "Vendor_CurrencyCode || '|' || Vendor_ExpenseTypeCode FROM TblVendor"))
            .toString(),
        QStringLiteral("רונית לוי| 12345 |0|12.5|0.05|80.0|1|1"));
}

// A subcontractor's phone, fax and mobile take what their columns keep; one pasted with a direction mark or a line
// break around it comes in without them before the edit's limit takes a character, and is stored whole.
TEST_F(VendorListTest, APhonePastedWithMarksAroundItIsStoredWhole)
{
    // An entry holds the control, the column, the text pasted and the number expected. Without the
    // marks the phone and the fax are 20 characters long and the mobile 15, so a mark counted
    // against the length could push out a digit at the end.
    const QList<PastedPhone> phones = {
        { IDC_VND_PHONE, "Vendor_Phone", QStringLiteral("\u200F+44 20 7946 0958 123"),
            QStringLiteral("+44 20 7946 0958 123") },
        { IDC_VND_FAX, "Vendor_Fax", QStringLiteral("03-5551234 שלוחה 123\r\n"),
            QStringLiteral("03-5551234 שלוחה 123") },
        { IDC_VND_MOBILE, "Vendor_Mobile", QStringLiteral("\t+972-54-1234567\u200E"),
            QStringLiteral("+972-54-1234567") },
    };
    // The list is captured by reference, which holds because the script runs inside Run below,
    // while the list still exists.
    driver.Answer<CSubcontractorDlg>([&phones](CSubcontractorDlg& d) {
        d.Type(IDC_VND_NAME, QStringLiteral("רונית לוי"));
        PastePhones(d, phones);
        return d.Click(IDC_VND_SAVE);
    });
    Run<CSubcontractorListDlg>([](CSubcontractorListDlg& d) {
        d.Click(IDC_LIST_ADD);
        return d.Click(IDCANCEL);
    });
    // Column names cannot be bound as SQL parameters, so the name is put into the statement text.
    // The table holds a single vendor, so no WHERE is needed.
    for (const PastedPhone& p : phones)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM TblVendor").arg(QLatin1String(p.column))).toString(), p.number)
            << p.column;
}

// Uses a four-digit code to check that it survives the way from the list to the form and back. A
// code read back from text with a thousands separator, for instance, would open or save another
// record.
TEST_F(VendorListTest, AVendorWithCodeAboveAThousandIsSavedListedAndOpenedAsItself)
{
    const long code = AddVendor(QStringLiteral("ספק גדול"), 1, 0, 1, 1000);
    // The rest of the test names code 1000 literally, so it stops here if the vendor got another
    // one.
    ASSERT_EQ(code, 1000);
    driver.Answer<CSupplierDlg>([](CSupplierDlg& d) {
        EXPECT_EQ(d.Text(IDC_VND_NAME), QStringLiteral("ספק גדול"));
        EXPECT_TRUE(d.IsEnabled(IDC_VND_DELETE));
        d.Type(IDC_VND_NAME, QStringLiteral("ספק גדול בע\"מ"));
        return d.Click(IDC_VND_SAVE);
    });
    Run<CSupplierListDlg>([](CSupplierListDlg& d) {
        EXPECT_EQ(d.GetSelectedCode(), 1000);
        // A double click opens the details just as Edit does. The form's script renames the
        // vendor, and the row must then show the new name under the same code.
        d.DoubleClickRow(IDC_LIST_ROWS, 0);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "1000", "פעיל", "ספק גדול בע\"מ" } }));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Vendor_Name FROM TblVendor WHERE Vendor_Code = 1000")).toString(),
        QStringLiteral("ספק גדול בע\"מ"));
    // Still one vendor: the save updated the row and did not add a second.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblVendor")).toInt(), 1);
}

TEST_F(VendorListTest, SavingAVendorDeletedMeanwhileShowsTheRecordErrorAndWritesNothing)
{
    const long code = AddVendor(QStringLiteral("יעל"));
    driver.Answer<CSubcontractorDlg>([this, code](CSubcontractorDlg& d) {
        // Deletes the vendor while its form is open, so the save finds no row to update. Click
        // returns 0 as long as the dialog has not ended.
        Exec(QStringLiteral("DELETE FROM TblVendor WHERE Vendor_Code = %1").arg(code));
        d.Type(IDC_VND_NAME, QStringLiteral("יעל כהן"));
        EXPECT_EQ(d.Click(IDC_VND_SAVE), 0);
        EXPECT_EQ(d.Text(IDC_VND_NAME), QStringLiteral("יעל כהן")); // the dialog stays open with what was typed
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"));
    Run<CSubcontractorListDlg>([](CSubcontractorListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        // The list keeps the old name, since the save failed and the form was then cancelled.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "יעל" });
        return d.Click(IDCANCEL);
    });
    EXPECT_TRUE(Messages().join(u'|').contains(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה")));
    // The failed save must not insert the vendor again.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblVendor")).toInt(), 0);
}

// Deletes one vendor from its form and the next from the list. Both ways ask the same question, so
// two answers are queued, and the count of messages at the end shows that the list does not ask
// again after the form has.
TEST_F(VendorListTest, DeleteAsksOnceAndSelectsTheRowBefore)
{
    AddVendor(QStringLiteral("א"));
    AddVendor(QStringLiteral("ב"));
    AddVendor(QStringLiteral("ג"));
    // From the details dialog: its question is the only one.
    driver.Answer<CSubcontractorDlg>([](CSubcontractorDlg& d) { return d.Click(IDC_VND_DELETE); });
    AnswerMessage(QStringLiteral("האם למחוק את קבלן המשנה?"), IDOK);
    // From the list.
    AnswerMessage(QStringLiteral("האם למחוק את קבלן המשנה?"), IDOK);
    Run<CSubcontractorListDlg>([](CSubcontractorListDlg& d) {
        // Opens the third vendor, whose form deletes it. The selection must then fall on the row
        // before it, the second vendor with code 2.
        d.SelectRow(IDC_LIST_ROWS, 2);
        d.Click(IDC_LIST_EDIT);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), (QStringList { "א", "ב" }));
        EXPECT_EQ(d.GetSelectedCode(), 2);
        // No row is selected again before this click, so it removes whatever the list chose by
        // itself.
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), (QStringList { "א" }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT group_concat(Vendor_Name) FROM TblVendor")).toString(), QStringLiteral("א"));
}

// The list opens on active vendors, so an inactive one would not be among its rows. Opening by
// code must reach it all the same.
TEST_F(VendorListTest, OpenCodeShowsAnInactiveSubcontractorsDetailsAndClosesTheList)
{
    const long code = AddVendor(QStringLiteral("לא פעיל"), 0, 1);
    driver.Answer<CSubcontractorDlg>([](CSubcontractorDlg& d) {
        EXPECT_EQ(d.Text(IDC_VND_NAME), QStringLiteral("לא פעיל"));
        EXPECT_EQ(d.Text(IDC_VND_STATUS), QStringLiteral("לא פעיל"));
        return d.Click(IDCANCEL);
    });
    // No script is queued for the list: it has to end by itself once the details are closed, and
    // returns IDCANCEL.
    CSubcontractorListDlg list;
    list.m_nOpenCode = code;
    EXPECT_EQ(list.DoModal(), IDCANCEL);
}

// A vendor's currency code of 0 (none chosen, as old rows hold it) is the home currency: both kinds show it
// and a save of the unchanged form stores the home currency's code; any other currency is kept as it is.
TEST_F(VendorListTest, AVendorStoredWithoutACurrencyShowsAndKeepsTheHomeCurrency)
{
    // Adds a second currency, expected under code 2, next to the home currency with code 1.
    Exec(QStringLiteral(
        "INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', 'USD', 3.7)"));
    // One combination of vendor kind and stored currency, with the name the form should show and
    // the code a save should leave.
    struct Case {
        int isVendor;
        long stored;
        QString shown;
        long saved;
    };
    const Case cases[] = {
        { 0, 0, QStringLiteral("ש\"ח"), 1 },
        { 1, 0, QStringLiteral("ש\"ח"), 1 },
        { 0, 2, QStringLiteral("דולר"), 2 },
        { 1, 2, QStringLiteral("דולר"), 2 },
    };
    for (const Case& c : cases) {
        // Leaves one vendor per pass, so that Edit in the list can only open the vendor under
        // test.
        Exec(QStringLiteral("DELETE FROM TblVendor"));
        const long code = AddVendor(QStringLiteral("ספק"), c.isVendor);
        // AddVendor stores currency 1, so the case's own value has to be written over it.
        Exec(QStringLiteral("UPDATE TblVendor SET Vendor_CurrencyCode = %1").arg(c.stored));
        QString shown;
        // Takes the base class of both forms, so one lambda serves as the script for either type.
        // The text is copied out because the form is gone when it is compared.
        const auto save = [&shown](CVendorDlg& d) {
            shown = d.Text(IDC_VND_CURRENCY);
            return d.Click(IDC_VND_SAVE);
        };
        const auto edit = [](CRecordListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        };
        // The script's type must be that of the dialog that will open, so the form and its list
        // are chosen together by kind.
        if (c.isVendor) {
            driver.Answer<CSupplierDlg>(save);
            Run<CSupplierListDlg>(edit);
        } else {
            driver.Answer<CSubcontractorDlg>(save);
            Run<CSubcontractorListDlg>(edit);
        }
        EXPECT_EQ(shown, c.shown) << c.isVendor << '/' << c.stored;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Vendor_CurrencyCode FROM TblVendor WHERE Vendor_Code = %1").arg(code))
                      .toInt(),
            c.saved)
            << c.isVendor << '/' << c.stored;
    }
    // Covers all four passes: an unchanged form is saved without a question or an error.
    EXPECT_EQ(Messages(), QStringList());
}
