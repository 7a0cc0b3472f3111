/*
 * Runs the bank and currency list dialogs, and the edit dialogs they open, from scripts against a
 * database, then compares what the dialogs showed with what the tables hold. A test first arranges
 * rows, then queues a script for the edit dialog and answers for the message boxes it expects, and
 * last runs the list, whose own script clicks the buttons that open the others. The queuing has to
 * come first because the modal run does not return until the list is closed. Most checks on the
 * screen therefore sit inside the scripts, and the checks on stored rows follow the run.
 */
#include "tests/customers/CustomersFixture.h"

#include "common/DbOperation.h"
#include "customers/BankDlg.h"
#include "customers/BankListDlg.h"
#include "customers/CurrencyDlg.h"
#include "customers/CurrencyListDlg.h"
#include "platform/ado/ADODatabase.h"
#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"

namespace {
// Text of the one row that a list opened with no records shows. That row has code 0, and the text
// stands in the name column, which is second in the bank list and last in the currency list.
const QString kNoResults = QStringLiteral("אין תוצאות");
}

// Helpers shared by the tests below. The ones that insert a row return its new code, so a test can
// select or query exactly that row.
class BanksCurrenciesTest : public CustomersTest {
protected:
    // Queues the script before the modal run starts, since DoModal comes back only after the
    // script has closed the list. Each script therefore has to end by clicking a button that ends
    // the dialog, here IDCANCEL. The addNew flag has an effect for the bank list alone; for
    // another list type it is ignored.
    template <class List> void RunList(std::function<int(List&)> script, bool addNew = false)
    {
        driver.Answer<List>(std::move(script));
        List list;
        // Resolved at compile time, so that a list type without m_bAddNew can still be used with
        // this template.
        if constexpr (std::is_same_v<List, CBankListDlg>)
            list.m_bAddNew = addNew;
        list.DoModal();
    }
    // With canEdit 0 the row stands for a built-in bank, which the list refuses to edit or delete.
    // Number and name are bound as parameters, so quotes in them need no escaping.
    long AddBank(const QString& number, const QString& name, int canEdit = 1)
    {
        Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name, Bank_CanEdit) VALUES (?, ?, %1)").arg(canEdit),
            { number, name });
        return LastCode("TblBank", "Bank_Code");
    }
    long AddCurrency(const QString& name, const QString& engName, double rate)
    {
        // The rate is put into the statement as text; a plain %1 formats it with a decimal point
        // whatever the locale, so 3.7 stays a valid SQL number.
        Exec(QStringLiteral(
                 "INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES (?, ?, %1)")
                 .arg(rate),
            { name, engName });
        return LastCode("TblCurrency", "Currency_Code");
    }
};

TEST_F(BanksCurrenciesTest, ANewDatabaseShipsTheBuiltInBanksAndTheShekel)
{
    EXPECT_GT(Scalar("SELECT count(*) FROM TblBank WHERE Bank_CanEdit = 0").toInt(), 0);
    // Code 1 is the home currency. Other tests rely on this when they pick out their own rows with
    // Currency_Code > 1.
    EXPECT_EQ(Scalar("SELECT Currency_Code FROM TblCurrency").toInt(), 1);
}

TEST_F(BanksCurrenciesTest, BuiltInBanksCanBeNeitherEditedNorDeleted)
{
    // With the shipped banks gone, the bank added next is the sole row, so the clicks below act on
    // it without selecting it first.
    Exec("DELETE FROM TblBank");
    AddBank("12", QStringLiteral("בנק הפועלים"), 0);
    // No script is queued for CBankDlg: the edit has to be refused before that dialog opens.
    AnswerMessage(QStringLiteral("לא ניתן לערוך את הפריט הזה"));
    AnswerMessage(QStringLiteral("לא ניתן למחוק את הפריט הזה"));
    RunList<CBankListDlg>([](CBankListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        d.Click(IDC_LIST_DELETE);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblBank").toInt(), 1);
}

TEST_F(BanksCurrenciesTest, BankNamedByAPaymentIsNotDeletedAfterTheQuestion)
{
    Exec("DELETE FROM TblBank");
    const long used = AddBank("99", QStringLiteral("בשימוש"));
    AddBank("98", QStringLiteral("חופשי"));
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_BankCode) VALUES (%1)").arg(used));
    // Two deletes need three answers: the question is asked for both banks, and the refusal
    // follows it for the bank that a payment names.
    AnswerMessage(QStringLiteral("האם למחוק את הבנק?"), IDOK);
    AnswerMessage(QStringLiteral("לא ניתן למחוק בנק שנעשה בו שימוש במערכת."));
    AnswerMessage(QStringLiteral("האם למחוק את הבנק?"), IDOK);
    RunList<CBankListDlg>([used](CBankListDlg& d) {
        d.SelectItemByCode(used);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 2);
        // Row 0 is the free bank, because 98 comes before 99 in the list's number order. Deleting
        // it shows that the earlier refusal did not block later deletes.
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 1), QStringList { QStringLiteral("בשימוש") });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT group_concat(Bank_Name) FROM TblBank").toString(), QStringLiteral("בשימוש"));
}

TEST_F(BanksCurrenciesTest, NewBankFromThePaymentDialogIsSavedAsTypedAndStaysSelected)
{
    Exec("DELETE FROM TblBank");
    // Opened by the list itself, because m_bAddNew is set; the list's script clicks no Add button.
    // Delete is disabled since there is no stored row yet.
    driver.Answer<CBankDlg>([](CBankDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_REFERENCE_DELETE));
        d.Type(IDC_BANK_NUM, QStringLiteral("31.50"));
        d.Click(IDOK); // the name is required
        d.Type(IDC_BANK_NAME, QStringLiteral("  בנק ה'בינלאומי  "));
        return d.Click(IDOK);
    });
    AnswerMessage(QStringLiteral("שם הוא שדה חובה."));
    RunList<CBankListDlg>(
        [](CBankListDlg& d) {
            const QList<QStringList> rows = Rows(d, IDC_LIST_ROWS);
            EXPECT_EQ(rows.size(), 1);
            // mid(1) skips the code, which the database hands out. The remaining columns are name,
            // number and the editable flag.
            EXPECT_EQ(rows.value(0).mid(1), (QStringList { QStringLiteral("  בנק ה'בינלאומי  "), "31.50", "1" }));
            EXPECT_NE(d.GetSelectedCode(), 0);
            return d.Click(IDCANCEL);
        },
        true);
    // The list row kept the blanks around the name, while the stored name reads back without them.
    // The apostrophe survives, and so does the last zero of 31.50, because the number is kept as
    // text.
    EXPECT_EQ(Scalar("SELECT Bank_Num || '|' || Bank_Name || '|' || Bank_CanEdit FROM TblBank").toString(),
        QStringLiteral("31.50|בנק ה'בינלאומי|1"));
}

TEST_F(BanksCurrenciesTest, EmptyBankListShowsThePlaceholderWithNothingToEdit)
{
    Exec("DELETE FROM TblBank");
    RunList<CBankListDlg>([](CBankListDlg& d) {
        // An empty list still has one row, the placeholder, so a row count of 1 alone does not
        // mean that a bank exists. Its code 0 tells it apart.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", kNoResults, "", "" } }));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
        d.DoubleClickRow(IDC_LIST_ROWS, 0); // opens nothing
        return d.Click(IDCANCEL);
    });
}

TEST_F(BanksCurrenciesTest, EditingABankFillsTheDialogFromItsRow)
{
    Exec("DELETE FROM TblBank");
    const long code = AddBank("10", QStringLiteral("לאומי"));
    driver.Answer<CBankDlg>([code](CBankDlg& d) {
        // The dialog has to know the row's code as well as its texts: the save is to change this
        // row, not add another.
        EXPECT_EQ(d.m_nCode, code);
        EXPECT_EQ(d.Text(IDC_BANK_NUM), QStringLiteral("10"));
        EXPECT_TRUE(d.IsEnabled(IDC_REFERENCE_DELETE));
        d.Type(IDC_BANK_NAME, QStringLiteral("בנק לאומי"));
        return d.Click(IDOK);
    });
    RunList<CBankListDlg>([](CBankListDlg& d) {
        // A double click takes the same way as the Edit button, and the row shows the new name as
        // soon as the edit dialog has closed.
        d.DoubleClickRow(IDC_LIST_ROWS, 0);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 1), QStringList { QStringLiteral("בנק לאומי") });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT Bank_Name FROM TblBank").toString(), QStringLiteral("בנק לאומי"));
}

TEST_F(BanksCurrenciesTest, SavingARowThatAnotherProgramDeletedReportsTheFailure)
{
    Exec("DELETE FROM TblBank");
    AddBank("10", QStringLiteral("לאומי"));
    driver.Answer<CBankDlg>([this](CBankDlg& d) {
        // The row goes after the dialog has loaded it, so the save finds nothing to update. That
        // must be reported as an error and not pass as a successful save of zero rows.
        Exec("DELETE FROM TblBank");
        d.Type(IDC_BANK_NAME, QStringLiteral("בנק לאומי"));
        EXPECT_EQ(d.Click(IDOK), 0); // the dialog stays, with what was typed
        EXPECT_EQ(d.Text(IDC_BANK_NAME), QStringLiteral("בנק לאומי"));
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"));
    RunList<CBankListDlg>([](CBankListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        // After the cancelled edit the list still shows the name it loaded earlier, although the
        // table is already empty.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 1), QStringList { QStringLiteral("לאומי") });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblBank").toInt(), 0);
}

// While another program holds the database's write lock, a bank's or a currency's save says the database
// is busy and leaves its dialog open with what was typed; saved again once the lock is gone, it is stored
// as typed. New and changed rows alike.
TEST_F(BanksCurrenciesTest, ASaveRefusedWhileAnotherProgramWritesKeepsWhatWasTyped)
{
    Exec("DELETE FROM TblBank");
    const long bank = AddBank("10", QStringLiteral("לאומי"));
    const long currency = AddCurrency(QStringLiteral("דולר"), "USD", 3.7);
    const QString busy = DbOperation::CauseText(AdoError::Cause::Busy);
    // The timeout is a static setting shared beyond this test, so its earlier value is kept here
    // and put back after the loop.
    const int patience = CADODatabase::BusyTimeout();
    CADODatabase::SetBusyTimeout(300); // the save need not wait the program's whole patience
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));

    // Types, saves while the other program writes, then again once it has finished.
    auto saveTwice = [&](CDialog& d, const QList<std::pair<int, QString>>& typed) {
        // The UPDATE sets each value to itself: it takes the write lock without changing data, and
        // the rollback later releases it.
        EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
        EXPECT_EQ(other.Send(QStringLiteral("UPDATE TblValue SET Value_Desc = Value_Desc")), QStringLiteral("ok"));
        QStringList shown;
        for (const auto& [id, text] : typed) {
            d.Type(id, text);
            // Records what the field shows after typing, which a control may format differently
            // from the text sent, so the later comparison detects a change made by the failed save
            // and nothing else.
            shown << d.Text(id);
        }
        AnswerMessage(busy);
        EXPECT_EQ(d.Click(IDOK), 0);
        for (qsizetype i = 0; i < typed.size(); ++i)
            EXPECT_EQ(d.Text(typed[i].first), shown[i]) << typed[i].first;
        EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
        // No further answer is queued: this save has to succeed silently, and its result ends the
        // dialog.
        return d.Click(IDOK);
    };
    for (const bool isNew : { true, false }) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        const int command = isNew ? IDC_LIST_ADD : IDC_LIST_EDIT;
        driver.Answer<CBankDlg>([&](CBankDlg& d) {
            return saveTwice(
                d, { { IDC_BANK_NUM, QStringLiteral("12") }, { IDC_BANK_NAME, QStringLiteral("הפועלים") } });
        });
        RunList<CBankListDlg>([&](CBankListDlg& d) {
            // In the second pass the list holds two banks, 10 and the 12 added by the first pass.
            // Selecting by code makes the edit hit the original 10; for Add the selection does not
            // matter.
            d.SelectItemByCode(bank);
            d.Click(command);
            return d.Click(IDCANCEL);
        });
        driver.Answer<CCurrencyDlg>([&](CCurrencyDlg& d) {
            return saveTwice(d,
                { { IDC_CURRENCY_NAME, QStringLiteral("אירו") }, { IDC_CURRENCY_ENG_NAME, QStringLiteral("Euro") },
                    { IDC_CURRENCY_RATE, QStringLiteral("4.1") } });
        });
        RunList<CCurrencyListDlg>([&](CCurrencyListDlg& d) {
            d.SelectItemByCode(currency);
            d.Click(command);
            return d.Click(IDCANCEL);
        });
        // One busy message from the bank and one from the currency. The log is cleared after each
        // pass so that the next one counts its own messages alone.
        EXPECT_EQ(Messages(), (QStringList { busy, busy }));
        driver.ClearLog();
    }
    CADODatabase::SetBusyTimeout(patience);
    // The first pass added 12 and the second turned 10 into 12, hence two equal rows. A changed
    // row saved as a new one would leave three.
    EXPECT_EQ(Scalar("SELECT group_concat(Bank_Num || '|' || Bank_Name, ' ') FROM TblBank").toString(),
        QStringLiteral("12|הפועלים 12|הפועלים"));
    // Rates are compared at two decimals because 4.1 has no exact binary form. The condition
    // leaves out the home currency.
    EXPECT_EQ(Scalar("SELECT group_concat(Currency_Name || '|' || Currency_EngName || '|' || "
                     "printf('%.2f', Currency_ToShekel), ' ') FROM TblCurrency WHERE Currency_Code > 1")
                  .toString(),
        QStringLiteral("אירו|Euro|4.10 אירו|Euro|4.10"));
}

// Bank numbers are stored as text: the list opens with them in their order as numbers, never as texts
// (10 before 4).
TEST_F(BanksCurrenciesTest, TheBankListOpensInTheOrderOfTheNumbers)
{
    RunList<CBankListDlg>([](CBankListDlg& d) {
        // No bank is added or removed here, so these are the numbers that a new database starts
        // with.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2),
            (QStringList { "4", "9", "10", "11", "12", "13", "14", "17", "20", "31", "46", "52", "54" }));
        return d.Click(IDCANCEL);
    });
}

TEST_F(BanksCurrenciesTest, BankNumbersSortAsNumbers)
{
    Exec("DELETE FROM TblBank");
    // Added out of order on purpose. Sorted as texts they would come out as 10, 100, 12, 12.50, 9;
    // as numbers 9 leads and 100 is last.
    for (const char* number : { "10", "9", "100", "12.50", "12" })
        AddBank(QString::fromLatin1(number), QStringLiteral("בנק"));
    RunList<CBankListDlg>([](CBankListDlg& d) {
        d.ClickHeader(IDC_LIST_ROWS, 2);
        const QStringList sorted = Column(d, IDC_LIST_ROWS, 2);
        EXPECT_EQ(sorted.size(), 5);
        // EXPECT does not stop the script, and the iterators below would run past the end of a
        // shorter list. ASSERT cannot be used in a lambda that returns a value.
        if (sorted.size() != 5)
            return d.Click(IDCANCEL);
        EXPECT_EQ(sorted.mid(0, 2), (QStringList { "9", "10" }));
        // 12.50 counts as 12: the two stand together in either order.
        EXPECT_EQ(QSet<QString>(sorted.begin() + 2, sorted.begin() + 4), (QSet<QString> { "12", "12.50" }));
        EXPECT_EQ(sorted.last(), QStringLiteral("100"));
        return d.Click(IDCANCEL);
    });
}

TEST_F(BanksCurrenciesTest, CurrencyListLeavesOutTheHomeCurrencyAndShowsRatesWithTwoDecimals)
{
    RunList<CCurrencyListDlg>([](CCurrencyListDlg& d) {
        // The home currency is in the table but not in the list, so a database with no other
        // currency shows the placeholder.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", kNoResults } }));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        return d.Click(IDCANCEL);
    });
    // Four decimals on purpose: the list shows 3.7654 as 3.77, and the dialog loads it as 3.77
    // too. Pressing OK without typing then stores the rounded rate, which the last check confirms.
    const long code = AddCurrency(QStringLiteral("דולר"), "USD", 3.7654);
    driver.Answer<CCurrencyDlg>([](CCurrencyDlg& d) {
        EXPECT_EQ(d.m_fToShekel, 3.77f);
        return d.Click(IDOK);
    });
    RunList<CCurrencyListDlg>([](CCurrencyListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).mid(1), (QStringList { "3.77", "USD", QStringLiteral("דולר") }));
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(
        Scalar("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = ?", { qlonglong(code) }).toFloat(),
        3.77f);
}

// A currency that any record names stays: the amounts of that record would no longer say in which currency
// they are. One that nothing names is deleted.
TEST_F(BanksCurrenciesTest, CurrencyInUseIsNotDeleted)
{
    // One statement for each table and column checked here that can name a currency; %1 takes the
    // currency's code. A new kind of reference is covered by adding its statement, as the count of
    // refusals follows the array's size.
    const char* const uses[] = {
        "INSERT INTO TblCustomer (Customer_Name, Customer_CurrencyCode) VALUES ('x', %1)",
        "INSERT INTO TblWork (Work_IsOffer, Work_CurrencyCode) VALUES (-1, %1)",
        "INSERT INTO TblWorkCont (Work_CurrencyCode) VALUES (%1)",
        "INSERT INTO TblVendor (Vendor_Name, Vendor_CurrencyCode) VALUES ('x', %1)",
        "INSERT INTO TblInvoice (Invoice_Curr1_Code) VALUES (%1)",
        "INSERT INTO TblInvoiceDeal (Invoice_Curr1_Code) VALUES (%1)",
        "INSERT INTO TblInvoiceRec (Invoice_Curr1_Code) VALUES (%1)",
        "INSERT INTO TblInvoice (Invoice_Curr2_Code) VALUES (%1)",
        "INSERT INTO TblInvoiceRec (Invoice_Curr2_Code) VALUES (%1)",
        "INSERT INTO TblInvoiceDeal (Invoice_Curr2_Code) VALUES (%1)",
        "INSERT INTO TblInvoiceRev (Invoice_Num, Invoice_Curr2_Code) VALUES (1, %1)",
    };
    for (const char* use : uses) {
        const long code = AddCurrency(QStringLiteral("אירו"), "EUR", 4);
        Exec(QString::fromLatin1(use).arg(code));
        AnswerMessage(QStringLiteral("האם למחוק את המטבע?"), IDOK);
        AnswerMessage(QStringLiteral("לא ניתן למחוק מטבע שנעשה בו שימוש במערכת."));
        RunList<CCurrencyListDlg>([](CCurrencyListDlg& d) {
            d.Click(IDC_LIST_DELETE);
            EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 1);
            return d.Click(IDCANCEL);
        });
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblCurrency WHERE Currency_Code = ?", { qlonglong(code) }).toInt(), 1)
            << use;
        // Removes the currency directly, past the dialog's check, so the next pass again starts
        // with a single row in the list. The record that named it stays.
        Exec("DELETE FROM TblCurrency WHERE Currency_Code > 1");
    }
    EXPECT_EQ(Messages().filter(QStringLiteral("לא ניתן למחוק מטבע")).size(), int(std::size(uses)));

    // The records from the loop still hold their old codes, so this delete goes through only if
    // the new currency gets a code that none of them names.
    AddCurrency(QStringLiteral("אירו"), "EUR", 4);
    AnswerMessage(QStringLiteral("האם למחוק את המטבע?"), IDOK);
    RunList<CCurrencyListDlg>([](CCurrencyListDlg& d) {
        d.Click(IDC_LIST_DELETE);
        // Zero rows, not one: a list emptied by a delete does not gain the placeholder that a list
        // opened empty shows.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCurrency").toInt(), 1);
}

TEST_F(BanksCurrenciesTest, CurrencyDetailsRequireEveryFieldAndARateInRange)
{
    // Five answers for five refused saves, though not in the order shown: the Hebrew name is asked
    // for twice at the start, and its second answer is queued last. The range message is
    // recognised by its limit, 10000.
    AnswerMessage(QStringLiteral("שם בעברית הוא שדה חובה."));
    AnswerMessage(QStringLiteral("שם בלועזית הוא שדה חובה."));
    AnswerMessage(QStringLiteral("שער ההמרה הוא שדה חובה."));
    AnswerMessage(QStringLiteral("10000"));
    AnswerMessage(QStringLiteral("שם בעברית הוא שדה חובה."));
    driver.Answer<CCurrencyDlg>([](CCurrencyDlg& d) {
        // At the first save all three fields are empty, yet one message appears, for the Hebrew
        // name. The checks stop at the first failure, so each later click gets one field further:
        // English name, missing rate, then 12000 as out of range.
        d.Type(IDC_CURRENCY_RATE, QString());
        d.Click(IDOK);
        d.Type(IDC_CURRENCY_NAME, QStringLiteral("   ")); // blanks alone are no name
        d.Click(IDOK);
        d.Type(IDC_CURRENCY_NAME, QStringLiteral("  ליש\"ט  "));
        d.Click(IDOK);
        d.Type(IDC_CURRENCY_ENG_NAME, "GBP");
        d.Click(IDOK);
        d.Type(IDC_CURRENCY_RATE, "12000");
        d.Click(IDOK);
        d.Type(IDC_CURRENCY_RATE, "4.5");
        return d.Click(IDOK);
    });
    RunList<CCurrencyListDlg>([](CCurrencyListDlg& d) {
        d.Click(IDC_LIST_ADD);
        EXPECT_EQ(
            Rows(d, IDC_LIST_ROWS).value(0).mid(1), (QStringList { "4.50", "GBP", QStringLiteral("  ליש\"ט  ") }));
        return d.Click(IDCANCEL);
    });
    // As with banks, the blanks shown in the list are gone from the stored name. The rate 4.5 is
    // exact in binary, so it can be compared as text.
    EXPECT_EQ(
        Scalar("SELECT Currency_Name || '|' || Currency_ToShekel FROM TblCurrency WHERE Currency_Code > 1").toString(),
        QStringLiteral("ליש\"ט|4.5"));
}

TEST_F(BanksCurrenciesTest, RefusedDeleteOfACurrencyLeavesTheNextSaveASave)
{
    const long code = AddCurrency(QStringLiteral("אירו"), "EUR", 4);
    AnswerMessage(QStringLiteral("האם למחוק את המטבע?"), IDOK);
    AnswerMessage(QStringLiteral("10000"));
    driver.Answer<CCurrencyDlg>([](CCurrencyDlg& d) {
        d.Type(IDC_CURRENCY_RATE, "12000");
        // The delete is confirmed but refused because the rate 12000 is out of range, and the
        // dialog stays open.
        d.Click(IDC_REFERENCE_DELETE);
        EXPECT_FALSE(d.HasEnded());
        d.Type(IDC_CURRENCY_RATE, "4.25");
        return d.Click(IDOK);
    });
    RunList<CCurrencyListDlg>([](CCurrencyListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    // Had the refused delete left its mark on the dialog, the following OK would have removed the
    // row instead of storing 4.25.
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = ?", { qlonglong(code) }).toDouble(),
        4.25);
}
