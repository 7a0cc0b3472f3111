/*
 * Checks the customers list: its filter, columns, sorting and buttons, and what adding, editing
 * and deleting through it do to the database. Scripts for the details, price list name and contact
 * dialogs and answers to messages are queued first; RunList then queues the list's script and
 * blocks until the list closes, after which the tables are read. Answers of one kind are used up
 * in the order they were queued, so that order mirrors the clicks in the list's script. Where the
 * list is expected to close by itself, the test builds it directly and queues no script for it.
 */
#include "tests/customers/CustomersFixture.h"
#include "tests/support/DbClientProcess.h"

#include "customers/ContactDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/NewTariffDlg.h"
#include "resources/main/resource.h"

namespace {
// Stands in the name column of the placeholder row that an empty result shows. The row is no
// customer, and the count beside the list stays at 0.
const QString kNoResults = QStringLiteral("אין תוצאות");
}

class CustomerListTest : public CustomersTest {
protected:
    // Runs the plain list with a script.
    void RunList(std::function<int(CCustomerListDlg&)> script, bool addNew = false, long openCode = 0)
    {
        // Queued before DoModal, which returns once the script has closed the list.
        driver.Answer<CCustomerListDlg>(std::move(script));
        CCustomerListDlg list;
        list.m_bAddNew = addNew;
        list.m_nOpenCode = openCode;
        list.DoModal();
    }
};

TEST_F(CustomerListTest, ShowsActiveCustomersFirstAndFiltersByStatus)
{
    // The status numbers are 0 for active, 1 for inactive and 2 for potential. The list opens
    // showing status 0.
    AddCustomer(QStringLiteral("בית תרגום"), 0);
    AddCustomer(QStringLiteral("אלון"), 1);
    AddCustomer(QStringLiteral("גל"), 2);
    RunList([](CCustomerListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { QStringLiteral("בית תרגום") });
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        EXPECT_EQ(d.Text(IDC_CUSTOMER_STATUS_FILTER), QStringLiteral("פעיל"));

        d.SelectComboText(IDC_CUSTOMER_STATUS_FILTER, QStringLiteral("לא פעיל"));
        d.Click(IDC_LIST_FILTER);
        // mid(1) drops column 0, which leaves status, due invoices, open works and name. value(0)
        // gives an empty row instead of a failed access when the list has none.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).mid(1),
            (QStringList { QStringLiteral("לא פעיל"), "0", "0", QStringLiteral("אלון") }));

        d.SelectComboText(IDC_CUSTOMER_STATUS_FILTER, QStringLiteral("הכל"));
        d.Click(IDC_LIST_FILTER);
        // The rows come in order of name. The statuses below, in the same order, show that status
        // plays no part in it.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4),
            (QStringList { QStringLiteral("אלון"), QStringLiteral("בית תרגום"), QStringLiteral("גל") }));
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 1),
            (QStringList { QStringLiteral("לא פעיל"), QStringLiteral("פעיל"), QStringLiteral("פוטנציאלי") }));

        // The choice is made but not applied, and Clear must discard it: all three customers stay
        // listed and the combo is left blank.
        d.SelectComboText(IDC_CUSTOMER_STATUS_FILTER, QStringLiteral("פוטנציאלי"));
        d.Click(IDC_LIST_CLEAR);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 3);
        EXPECT_EQ(d.Text(IDC_CUSTOMER_STATUS_FILTER), QString());
        return d.Click(IDCANCEL);
    });
}

// Enter in the status filter filters and leaves the list open; elsewhere it closes the list as before.
TEST_F(CustomerListTest, EnterInTheStatusFilterFilters)
{
    AddCustomer(QStringLiteral("בית תרגום"), 0);
    AddCustomer(QStringLiteral("אלון"), 1);
    RunList([](CCustomerListDlg& d) {
        d.FocusControl(IDC_CUSTOMER_STATUS_FILTER);
        d.SelectComboText(IDC_CUSTOMER_STATUS_FILTER, QStringLiteral("הכל"));
        // PressEnter gives 0 while the dialog is still open, so the key was used up by the filter.
        EXPECT_EQ(d.PressEnter(), 0);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), (QStringList { QStringLiteral("אלון"), QStringLiteral("בית תרגום") }));
        // With the focus outside the filter, the same key ends the dialog and its result becomes
        // the script's.
        d.FocusControl(IDC_LIST_ROWS);
        return d.PressEnter();
    });
    // One entry in the log means that Enter opened no details dialog, neither from the filter nor
    // from the rows.
    EXPECT_EQ(driver.Log(), QStringList { QStringLiteral("CCustomerListDlg") });
}

TEST_F(CustomerListTest, EmptyListShowsPlaceholderWithoutRowButtonsUntilACustomerIsAdded)
{
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("דנה"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    RunList([](CCustomerListDlg& d) {
        // The placeholder fills a row, so a control that merely counted rows would take it for a
        // customer. The loop below checks that the buttons acting on a customer don't.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", "", kNoResults } }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 0"));
        for (int id : { IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_CUSTOMER_CONTACTS, IDC_CUSTOMER_QUOTES, IDC_CUSTOMER_WORKS,
                 IDC_CUSTOMER_TAX_INVOICES, IDC_CUSTOMER_RECEIPTS, IDC_CUSTOMER_DEAL_INVOICES })
            EXPECT_FALSE(d.IsEnabled(id)) << id;

        // Runs the details dialog queued above and comes back with the customer stored. Its row
        // replaces the placeholder instead of joining it, and the row buttons become usable.
        d.Click(IDC_LIST_ADD);
        const QList<QStringList> rows = Rows(d, IDC_LIST_ROWS);
        EXPECT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.value(0).mid(1), (QStringList { QStringLiteral("פעיל"), "0", "0", QStringLiteral("דנה") }));
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_DELETE));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        return d.Click(IDCANCEL);
    });
    // The script chose no currency, so the home currency, code 1, must have been stored by
    // default.
    EXPECT_EQ(Scalar("SELECT Customer_CurrencyCode FROM TblCustomer WHERE Customer_Name = ?", { QStringLiteral("דנה") })
                  .toInt(),
        1);
}

TEST_F(CustomerListTest, ButtonsOfTheHigherSubsystemsStayDisabledWhileNothingOpensTheirLists)
{
    AddCustomer(QStringLiteral("אלון"));
    RunList([](CCustomerListDlg& d) {
        // A customer is selected and its contacts can be opened, so the buttons below aren't
        // disabled for lack of a selection.
        EXPECT_NE(d.GetSelectedCode(), 0);
        EXPECT_TRUE(d.IsEnabled(IDC_CUSTOMER_CONTACTS));
        for (int id : { IDC_CUSTOMER_WORKS, IDC_CUSTOMER_QUOTES, IDC_CUSTOMER_TAX_INVOICES, IDC_CUSTOMER_RECEIPTS,
                 IDC_CUSTOMER_DEAL_INVOICES })
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        return d.Click(IDCANCEL);
    });
}

TEST_F(CustomerListTest, NewCustomerWithTwoPriceListsCancelledLeavesNoPriceList)
{
    // Another dialog's price list still waiting for its customer is not touched.
    const long foreign = AddTariff(0, QStringLiteral("של דיאלוג אחר"));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אורן תרגומים"));
        d.Click(IDC_TARIFF_NEW);
        // Each New takes the next queued name, so the two clicks give two lists beside the default
        // one.
        d.Click(IDC_TARIFF_NEW);
        EXPECT_EQ(d.PendingTariffs().size(), 3); // "רגיל" got its row when the first new list was made
        return d.Click(IDCANCEL);
    });
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
        d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("רגיל 2"));
        return d.Click(IDOK);
    });
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
        d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("דחוף"));
        return d.Click(IDOK);
    });
    RunList([](CCustomerListDlg& d) { return d.Click(IDCANCEL); }, true);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 1);
    // Comparing the code shows that the row left over is the foreign one and not one of the three
    // made here.
    EXPECT_EQ(Scalar("SELECT Tariff_Code FROM TblTariff").toLongLong(), foreign);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 0);
}

TEST_F(CustomerListTest, NewCustomerWithTwoPriceListsSavedGivesBothItsCode)
{
    // It bears the same name as a list made below and has no customer either, so a check for
    // duplicates has to tell the two apart.
    const long foreign = AddTariff(0, QStringLiteral("דחוף"));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אורן תרגומים"));
        d.Click(IDC_TARIFF_NEW);
        // The rate is typed into the list just created. Pressing New again leaves that list, and
        // the rate must go with it and not with the next one.
        d.Type(IDC_RATE_WORD, QStringLiteral("0.5"));
        d.Click(IDC_TARIFF_NEW);
        return d.Click(IDC_DETAILS_SAVE);
    });
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
        d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("דחוף")); // the other dialog's name is no obstacle
        return d.Click(IDOK);
    });
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
        d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("ספרות"));
        return d.Click(IDOK);
    });
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    RunList([](CCustomerListDlg& d) { return d.Click(IDCANCEL); }, true);

    const long customer = LastCode("TblCustomer", "Customer_Code");
    // The subquery sorts first so that the joined text has a fixed order to compare with.
    EXPECT_EQ(Scalar("SELECT group_concat(Tariff_Name, '|') FROM (SELECT Tariff_Name FROM TblTariff "
                     "WHERE Tariff_CustomerCode = ? ORDER BY Tariff_Name)",
                  { qlonglong(customer) })
                  .toString(),
        QStringLiteral("דחוף|ספרות|רגיל"));
    // The name alone would match the foreign list too, so the customer's code is part of the
    // condition.
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT Tariff_CostPerWord FROM TblTariff WHERE Tariff_Name = ? AND Tariff_CustomerCode = ?",
            { QStringLiteral("דחוף"), qlonglong(customer) })
            .toDouble(),
        0.5);
    // Still 0: saving gave the new code to the dialog's own lists and left the waiting row alone.
    EXPECT_EQ(
        Scalar("SELECT Tariff_CustomerCode FROM TblTariff WHERE Tariff_Code = ?", { qlonglong(foreign) }).toInt(), 0);
}

TEST_F(CustomerListTest, CustomerWithWorksOrDocumentsIsNotDeleted)
{
    // Any one of these four uses is enough to keep a customer, so each is tried alone. The TblWork
    // row sets no Work_IsOffer and still counts as a work; a quote, stored with -1, does not stand
    // in the way.
    const struct {
        const char* table;
        const char* column;
    } uses[] = {
        { "TblInvoice", "Invoice_CustomerCode" },
        { "TblInvoiceRec", "Invoice_CustomerCode" },
        { "TblInvoiceDeal", "Invoice_CustomerCode" },
        { "TblWork", "Work_CustomerCode" },
    };
    for (const auto& use : uses) {
        const long code = AddCustomer(QStringLiteral("בשימוש"));
        AddContact(code, QStringLiteral("רון"));
        // The first arg call fills in the table and column names, and the second the number in the
        // place that remains.
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(use.table, use.column).arg(code));
        AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
        // The refusal comes after the user has agreed, so the queue holds the question first.
        AnswerMessage(QStringLiteral("לא ניתן למחוק לקוח שיש לו עבודות"), IDOK);
        RunList([](CCustomerListDlg& d) {
            d.Click(IDC_LIST_DELETE);
            return d.Click(IDCANCEL);
        });
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer WHERE Customer_Code = ?", { qlonglong(code) }).toInt(), 1)
            << use.table;
        // The contact must still be there. Removing contacts before finding out that the customer
        // is in use would leave it without them.
        EXPECT_EQ(
            Scalar("SELECT count(*) FROM TblContact WHERE Contact_CustomerCode = ?", { qlonglong(code) }).toInt(), 1);
        // Clears the customer and its use, so that the next round lists one customer and that one
        // is selected.
        Exec("DELETE FROM TblCustomer");
        Exec(QStringLiteral("DELETE FROM %1").arg(use.table));
    }
}

// Another PC saves a work for the customer in a transaction still open when the delete is asked for and
// committed while the delete waits for the database: the delete sees the work and is refused, and the work
// keeps its customer.
TEST_F(CustomerListTest, AWorkSavedElsewhereDuringTheDeleteKeepsItsCustomer)
{
    const long code = AddCustomer(QStringLiteral("בשימוש"));
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    // Work_IsOffer is 0, a real work. It stays invisible to this program until the other one
    // commits.
    ASSERT_EQ(
        other.Send(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_CustomerCode) VALUES (0, %1)").arg(code)),
        QStringLiteral("ok"));
    AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
    AnswerMessage(QStringLiteral("לא ניתן למחוק לקוח שיש לו עבודות"), IDOK);
    RunList([&](CCustomerListDlg& d) {
        // Post sends the command without waiting for the reply. Send would wait until the commit
        // was done, and the delete would then start with the work already visible.
        other.Post(QStringLiteral("commit"));
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { QStringLiteral("בשימוש") });
        return d.Click(IDCANCEL);
    });
    // Collects the reply to the posted commit. The work must really have been stored for the
    // checks below to mean anything.
    EXPECT_EQ(other.Answer(), QStringLiteral("ok"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Work_CustomerCode FROM TblWork").toLongLong(), code);
}

TEST_F(CustomerListTest, DeletingACustomerWithOnlyQuotesTakesItsContactsQuotesAndTheirFiles)
{
    // The names begin with the first two letters of the alphabet, which fixes the kept customer in
    // row 0 and the other in row 1.
    const long keep = AddCustomer(QStringLiteral("א נשאר"));
    const long gone = AddCustomer(QStringLiteral("ב נמחק"));
    AddContact(gone, QStringLiteral("רון"));
    AddContact(keep, QStringLiteral("דן"));
    AddTariff(gone, QStringLiteral("רגיל"));
    // -1 marks the row as a quote, which doesn't block the deletion and goes with its customer.
    Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_CustomerCode) VALUES (-1, %1)").arg(gone));
    // Read straight after the insert, before the next one makes another row the last.
    const long quote = LastCode("TblWork", "Work_Code");
    Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_CustomerCode) VALUES (-1, %1)").arg(keep));
    const long otherQuote = LastCode("TblWork", "Work_Code");
    // One file for each quote: the deletion has to follow a file to its quote and on to the
    // customer, and leave the other customer's file in place.
    Exec(QStringLiteral(
        "INSERT INTO TblWorkFile (WorkFile_WorkCode, WorkFile_FileName) VALUES (%1, 'a.doc'), (%2, 'b.doc')")
             .arg(quote)
             .arg(otherQuote));

    AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
    RunList([gone, keep](CCustomerListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 1);
        EXPECT_EQ(d.GetSelectedCode(), gone);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { QStringLiteral("א נשאר") });
        EXPECT_EQ(d.GetSelectedCode(), keep); // the row before the deleted one
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT group_concat(Contact_Name) FROM TblContact").toString(), QStringLiteral("דן"));
    // A single code turns into a number, but two codes joined by a comma would not, so the
    // comparison also fails if the deleted customer's quote is still there.
    EXPECT_EQ(Scalar("SELECT group_concat(Work_Code) FROM TblWork").toLongLong(), otherQuote);
    EXPECT_EQ(Scalar("SELECT group_concat(WorkFile_FileName) FROM TblWorkFile").toString(), QStringLiteral("b.doc"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 1); // its price lists stay
}

TEST_F(CustomerListTest, DeletingTheLastRowLeavesNothingToEditOrDelete)
{
    AddCustomer(QStringLiteral("יחיד"));
    AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
    RunList([](CCustomerListDlg& d) {
        d.Click(IDC_LIST_DELETE);
        // After a deletion the list is simply empty; the placeholder belongs to a filter run that
        // finds nothing. The buttons have to be disabled in both cases.
        EXPECT_TRUE(Rows(d, IDC_LIST_ROWS).isEmpty());
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_CUSTOMER_CONTACTS));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 0"));
        return d.Click(IDCANCEL);
    });
}

TEST_F(CustomerListTest, OpenCodeModeShowsOnlyThatCustomerEvenWhenInactive)
{
    AddCustomer(QStringLiteral("פעיל אחד"));
    const long inactive = AddCustomer(QStringLiteral("ישן"), 1);
    // The first round cancels and the second saves. The list must end the same way after either.
    for (const bool save : { false, true }) {
        driver.Answer<CCustomerDlg>([save](CCustomerDlg& d) {
            EXPECT_EQ(d.Text(IDC_CUST_NAME), QStringLiteral("ישן"));
            EXPECT_EQ(d.Text(IDC_CUST_STATUS), QStringLiteral("לא פעיל"));
            if (!save)
                return d.Click(IDCANCEL);
            d.Type(IDC_CUST_COMMENT, QStringLiteral("נבדק"));
            return d.Click(IDC_DETAILS_SAVE);
        });
        // Built here without a list script, because with m_nOpenCode set the list opens that
        // customer's details and closes once they are closed. Its own result, IDCANCEL, is checked
        // as well.
        CCustomerListDlg list;
        list.m_bAddNew = false;
        list.m_nOpenCode = inactive;
        EXPECT_EQ(list.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(
        Scalar("SELECT Customer_Comment FROM TblCustomer WHERE Customer_Code = ?", { qlonglong(inactive) }).toString(),
        QStringLiteral("נבדק"));
    // Saving the comment must not turn the inactive customer into an active one.
    EXPECT_EQ(
        Scalar("SELECT Customer_Status FROM TblCustomer WHERE Customer_Code = ?", { qlonglong(inactive) }).toInt(), 1);
}

TEST_F(CustomerListTest, EditSavesTheRecordAndItsRowKeepsItsCounts)
{
    const long code = AddCustomer(QStringLiteral("ישן"));
    // The details dialog has no part in these counts. Distinct numbers show which column holds
    // which: 2 due invoices, then 3 open works.
    Exec(QStringLiteral(
        "UPDATE TblCustomer SET Customer_OpenWorks = 3, Customer_DueInvoices = 2 WHERE Customer_Code = %1")
             .arg(code));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("חדש"));
        d.SelectComboText(IDC_CUST_STATUS, QStringLiteral("פוטנציאלי"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    RunList([](CCustomerListDlg& d) {
        d.DoubleClickRow(IDC_LIST_ROWS, 0);
        // The row is refreshed in place. It stays listed although the filter stands on active and
        // the customer is now potential, because saving doesn't run the filter again.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).mid(1),
            (QStringList { QStringLiteral("פוטנציאלי"), "2", "3", QStringLiteral("חדש") }));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(
        Scalar("SELECT Customer_Name || '/' || Customer_Status FROM TblCustomer").toString(), QStringLiteral("חדש/2"));
}

TEST_F(CustomerListTest, SavingACustomerThatAnotherProgramDeletedReportsTheFailure)
{
    const long code = AddCustomer(QStringLiteral("נעלם"));
    driver.Answer<CCustomerDlg>([this, code](CCustomerDlg& d) {
        // Runs after the dialog has loaded the customer, so the save finds no row to update.
        Exec(QStringLiteral("DELETE FROM TblCustomer WHERE Customer_Code = %1").arg(code));
        // Changing the phone is what brings up the question about the contacts, queued below ahead
        // of the error.
        d.Type(IDC_CUST_PHONE, QStringLiteral("03-1234567"));
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0); // the dialog stays open
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("האם לעדכן את הכתובת"), IDOK);
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"), IDOK);
    RunList([](CCustomerListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    // The failed save must not bring the customer back as a new row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 0);
}

TEST_F(CustomerListTest, NameWithAQuoteIsStoredListedAndFoundAsDuplicate)
{
    const QString name = QStringLiteral("או'ר תרגומים");
    // Two details scripts are queued, one for each press of Add. The first stores the name and the
    // second has it refused as a duplicate.
    driver.Answer<CCustomerDlg>([name](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, name);
        d.Type(IDC_CUST_ADDRESS, QStringLiteral("רח' הרצל"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    driver.Answer<CCustomerDlg>([name](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, name);
        d.Click(IDC_DETAILS_SAVE);
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("קיים כבר לקוח בשם זה."), IDOK);
    RunList([name](CCustomerListDlg& d) {
        d.Click(IDC_LIST_ADD);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { name });
        d.Click(IDC_LIST_ADD);
        // Filtering reads the customers again, so the name is checked both as added to the list
        // and as loaded from the table.
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { name });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT Customer_Address FROM TblCustomer WHERE Customer_Name = ?", { name }).toString(),
        QStringLiteral("רח' הרצל"));
}

TEST_F(CustomerListTest, AddressChangeGoesToTheContactsOnlyWhenAgreed)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    AddContact(code, QStringLiteral("רון"));
    // The declined round runs first, while the contact's address is still empty. After an accepted
    // one, an address left alone would be harder to tell from one rewritten.
    for (const int answer : { IDCANCEL, IDOK }) {
        driver.Answer<CCustomerDlg>([answer](CCustomerDlg& d) {
            // Each round needs an address different from the stored one, or the dialog would have
            // no change to ask about.
            d.Type(IDC_CUST_ADDRESS, answer == IDOK ? QStringLiteral("רח' האגס 3") : QStringLiteral("רח' אחר"));
            d.Type(IDC_CUST_PHONE, QStringLiteral("03-5555555"));
            return d.Click(IDC_DETAILS_SAVE);
        });
        AnswerMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), answer);
        RunList([](CCustomerListDlg& d) {
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        EXPECT_EQ(Scalar("SELECT Contact_Address FROM TblContact").toString(),
            answer == IDOK ? QStringLiteral("רח' האגס 3") : QString());
    }
    // The phone was the same in both rounds, so in the second it had not changed. It reached the
    // contact all the same, as agreeing passes on address and phone together.
    EXPECT_EQ(Scalar("SELECT Contact_Phone FROM TblContact").toString(), QStringLiteral("03-5555555"));
}

TEST_F(CustomerListTest, UntouchedAddressAsksNothingAboutContacts)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    // The fields are filled so that the comparison works on real text; equal texts must not count
    // as a change.
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_Address = 'x', Customer_Phone = '1' WHERE Customer_Code = %1")
             .arg(code));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) { return d.Click(IDC_DETAILS_SAVE); });
    RunList([](CCustomerListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

TEST_F(CustomerListTest, NewCustomerAskingForAContactOpensTheContactsListOnIt)
{
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("חדש"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDOK);
    // The contacts list opens the new contact's details at once, on the new customer; cancelling
    // them closes the list too.
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        // The contact dialog must already stand on the customer that was stored a moment before.
        EXPECT_EQ(d.Text(IDC_CONTACT_CUSTOMER), QStringLiteral("חדש"));
        return d.Click(IDCANCEL);
    });
    RunList([](CCustomerListDlg& d) { return d.Click(IDCANCEL); }, true);
}

TEST_F(CustomerListTest, ShowAtStartupBoxFollowsAndSetsOnLoad)
{
    // 2 is neither on nor off for this box, and it shows as unticked. Ticking writes 1 and
    // unticking writes 0; the former 2 is not put back.
    SetIni(QStringLiteral("OnLoad"), 2);
    RunList([this](CCustomerListDlg& d) {
        EXPECT_FALSE(d.IsChecked(IDC_SHOW_AT_STARTUP));
        d.Click(IDC_SHOW_AT_STARTUP);
        EXPECT_EQ(IniInt(QStringLiteral("OnLoad")), 1);
        d.Click(IDC_SHOW_AT_STARTUP);
        EXPECT_EQ(IniInt(QStringLiteral("OnLoad")), 0);
        return d.Click(IDCANCEL);
    });
}

TEST_F(CustomerListTest, DocumentButtonsFollowTheDocumentKindSwitches)
{
    // The switches are set before the list opens, and the captions are read from the open dialog.
    SetDocumentKind(QStringLiteral("SecondDoc"), 1);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    RunList([](CCustomerListDlg& d) {
        EXPECT_EQ(d.Text(IDC_CUSTOMER_RECEIPTS), QStringLiteral("קבלות"));
        EXPECT_EQ(d.Text(IDC_CUSTOMER_DEAL_INVOICES), QStringLiteral("חשבונות עסקה"));
        return d.Click(IDCANCEL);
    });
}

TEST_F(CustomerListTest, NumberColumnsSortAsNumbersAndTheNameAsText)
{
    // Spelling out std::pair for the first element is enough; the others take their type from it.
    for (const auto& [name, works] : { std::pair { "א", 100 }, { "ב", 7 }, { "ג", 12 } })
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_OpenWorks) VALUES (?, %1)").arg(works),
            { QString::fromUtf8(name) });
    RunList([](CCustomerListDlg& d) {
        d.ClickHeader(IDC_LIST_ROWS, 3);
        // Sorted as text, these would come out as 100, 12, 7. A second click on the same header
        // turns the order round.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "7", "12", "100" }));
        d.ClickHeader(IDC_LIST_ROWS, 3);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "100", "12", "7" }));
        // Sorting by name puts the customers in alphabetical order, and their works then read 100,
        // 7, 12.
        d.ClickHeader(IDC_LIST_ROWS, 4);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "100", "7", "12" }));
        return d.Click(IDCANCEL);
    });
}

// The price lists of a customer being created are written with the customer and not before: a
// program that ends while the dialog is open (a crash) leaves no price list without a customer.
TEST_F(CustomerListTest, PriceListsOfANewCustomerAreWrittenOnlyWithTheCustomer)
{
    driver.Answer<CCustomerDlg>([this](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אורן תרגומים"));
        // Typed while the default list is on show. The steps after it go to another list and come
        // back, so the value has to be kept in the dialog.
        d.Type(IDC_RATE_HOUR, QStringLiteral("80"));
        d.Click(IDC_TARIFF_NEW);
        d.Type(IDC_RATE_WORD, QStringLiteral("0.5"));
        d.Type(IDC_TARIFF_MISC_TITLE, QStringLiteral("  עימוד "));
        // For a customer not stored yet, even the price list's own Save button must write nothing;
        // the count of 0 below depends on it.
        d.Click(IDC_TARIFF_SAVE);
        d.Click(IDC_TARIFF_NEW); // the name is taken: asked again, then cancelled
        d.Click(IDC_TARIFF_RENAME);
        d.SelectComboText(IDC_TARIFF_COMBO, QStringLiteral("רגיל"));
        EXPECT_EQ(d.Text(IDC_RATE_HOUR), QStringLiteral("80.00"));
        d.SelectComboText(IDC_TARIFF_COMBO, QStringLiteral("דחוף 2"));
        EXPECT_EQ(d.Text(IDC_RATE_WORD), QStringLiteral("0.5000"));
        // Two lists exist in the dialog by now, one of them saved and renamed, and the table is
        // still empty.
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 0);
        return d.Click(IDC_DETAILS_SAVE);
    });
    // Both answers type the same name: the first creates the list and the second meets it as
    // taken. The Cancel queued next answers the repeated question, and the last script serves
    // Rename.
    for (int i = 0; i < 2; ++i) {
        driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
            d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("דחוף"));
            return d.Click(IDOK);
        });
    }
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) { return d.Click(IDCANCEL); });
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
        EXPECT_EQ(d.Text(IDC_NEW_TARIFF_NAME), QStringLiteral("דחוף"));
        d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("דחוף 2"));
        return d.Click(IDOK);
    });
    AnswerMessage(QStringLiteral("קיים כבר תעריפון בשם הזה"));
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    RunList([](CCustomerListDlg& d) { return d.Click(IDCANCEL); }, true);

    const long customer = LastCode("TblCustomer", "Customer_Code");
    // A NULL in any joined column would make group_concat skip that row, so the empty title at the
    // end must be stored as an empty string. The other title has lost the blanks typed around it.
    EXPECT_EQ(Scalar("SELECT group_concat(Tariff_Name || '/' || Tariff_CostPerHour || '/' || Tariff_CostPerWord || '/' "
                     "|| Tariff_MiscTitle, '|') FROM (SELECT * FROM TblTariff WHERE Tariff_CustomerCode = ? "
                     "ORDER BY Tariff_Name)",
                  { qlonglong(customer) })
                  .toString(),
        QStringLiteral("דחוף 2/0.0/0.5/עימוד|רגיל/80.0/0.0/"));
    // Exactly the two lists of this customer: the cancelled attempt and the renaming left no extra
    // row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 2);
}

// Open-this-code on a customer that another program deleted meanwhile opens no details dialog (none
// is answered here) and so makes no price list for it.
TEST_F(CustomerListTest, OpeningACustomerThatNoLongerExistsMakesNoPriceList)
{
    const long gone = AddCustomer(QStringLiteral("נמחק"));
    Exec(QStringLiteral("DELETE FROM TblCustomer"));
    AnswerMessage(QStringLiteral("הלקוח אינו קיים עוד במערכת."));
    // No list script is queued either: after the message the list has to close by itself.
    CCustomerListDlg list;
    list.m_bAddNew = false;
    list.m_nOpenCode = gone;
    list.DoModal();
    // Comparing the whole list shows that the message came once and that nothing else was asked.
    EXPECT_EQ(Messages(), QStringList { QStringLiteral("הלקוח אינו קיים עוד במערכת.") });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 0);
}
