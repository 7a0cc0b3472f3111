/*
 * Stores, edits and cancels works through the dialogs and reads the rows back with SQL, so form,
 * list and database are checked together. The form opens from within the list: by a button, a
 * double click, the add-on-open mode or a work code set beforehand. Its script therefore runs
 * inside the list's own call and has to be queued before the list is opened. Numbering is also
 * checked directly through CWorkStore.
 */
#include "tests/works/WorksFixture.h"

#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"
#include "works/WorkStore.h"

// Reading, saving, numbering and cancelling works through the works list and the work's form.
class WorkRecordsTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }
    // Adds a work through the list's add-at-once mode; the form's script decides what it does.
    void AddThroughList(std::function<int(CWorkDlg&)> script)
    {
        // The form opens while the list is running, so both scripts are in place before DoModal;
        // the list's own script just closes it.
        driver.Answer<CWorkDlg>(std::move(script));
        driver.AnswerAlways<CWorkListDlg>([](CWorkListDlg& d) { return d.Click(IDCANCEL); });
        CWorkListDlg list;
        list.m_bAddOnOpen = true;
        list.DoModal();
    }
    // Opens one stored work in its form, as the screens that show one work do.
    void EditThroughList(long code, std::function<int(CWorkDlg&)> script)
    {
        driver.Answer<CWorkDlg>(std::move(script));
        CWorkListDlg list;
        // With a work code set, the list opens that work's form without a click, so the form is
        // the dialog that needs a script.
        list.m_nWorkCode = code;
        list.DoModal();
    }
    void SetMinWork(const QVariant& value)
    {
        Exec("DELETE FROM TblValue WHERE Value_Desc = 'MinWork'");
        if (!value.isNull())
            Exec("INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinWork', ?)", { value });
    }
    long m_customer = 0;
};

// The next number is the highest work number plus one, and MinWork counts while there are no
// works. With 57 stored, 58 is offered although the minimum is 1000; with 3, 12 and 7 it is 13.
// With neither works nor a minimum, numbering starts at 1.
TEST_F(WorkRecordsTest, NewWorksAreOfferedTheNextNumber)
{
    struct Case {
        QVariant minWork; // null: no "MinWork" row
        QList<long> works; // numbers of the works there are
        long offered;
    };
    const Case cases[] = {
        { 1000, {}, 1000 },
        { QVariant(), {}, 1 },
        { 1000, { 57 }, 58 },
        { 1, { 3, 12, 7 }, 13 },
    };
    for (const Case& c : cases) {
        Exec("DELETE FROM TblWork");
        SetMinWork(c.minWork);
        for (long num : c.works)
            AddWork(m_customer, num);
        EXPECT_EQ(CWorkStore::GetNextWorkNum(), c.offered) << c.minWork.toString().toStdString();
    }
    // Quotes' numbers play no part.
    Exec("DELETE FROM TblWork");
    SetMinWork(1000);
    // Quotes share the table with works and are told apart by Work_IsOffer = -1; counting this one
    // would offer 5001.
    Exec("INSERT INTO TblWork (Work_Num, Work_IsOffer) VALUES (5000, -1)");
    EXPECT_EQ(CWorkStore::GetNextWorkNum(), 1000);
}

TEST_F(WorkRecordsTest, NewWorkIsSavedWithItsOfferedNumberAndAppearsSelectedInTheList)
{
    SetMinWork(1000);
    // The question about keeping the rates in the current price list is answered with Cancel, and
    // the work is saved all the same.
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים לתעריפון הנוכחי?"), IDCANCEL);
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_NUM), QStringLiteral("1000"));
        EXPECT_EQ(d.Text(IDC_WORK_CUSTOMER), QStringLiteral("אורן תרגומים"));
        EXPECT_EQ(d.Text(IDC_WORK_STATUS), QStringLiteral("בעבודה"));
        // A work that was not saved yet has no row, so there is nothing to cancel or to attach
        // files to.
        EXPECT_FALSE(d.IsEnabled(IDC_DETAILS_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_WORK_FILES));
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
        d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("1000"));
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.5"));
        // 1000 words at 0.5 come to 500. This copies the computed sum into the requested amount,
        // which is why both stored costs are 500.0.
        d.Click(IDC_WORK_COPY_COMPUTED);
        return d.Click(IDC_DETAILS_SAVE);
    });
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", "", "", "", "", "אין תוצאות" } }));
        d.Click(IDC_LIST_ADD);
        const QList<QStringList> rows = Rows(d, IDC_LIST_ROWS);
        EXPECT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.value(0).mid(4),
            (QStringList {
                QStringLiteral("בעבודה"), QStringLiteral("חוזה שכירות"), "1000", QStringLiteral("אורן תרגומים") }));
        EXPECT_EQ(rows.value(0).value(0), QStringLiteral("1"));
        // These buttons are disabled when there is no row to act on, so finding them enabled shows
        // that the new work is selected.
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_DELETE));
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT Work_Num || '/' || Work_FinalCost || '/' || Work_CalculatedCost || '/' || Work_IsOffer "
                     "|| '/' || Work_VATValue || '/' || Work_CurrencyValue || '/' || Work_IssueDate FROM TblWork")
                  .toString(),
        QStringLiteral("1000/500.0/500.0/0/18.0/1.0/2026-12-16 10:30:00"));
    // A new work with a status recounts its customer's open works.
    EXPECT_EQ(Scalar("SELECT Customer_OpenWorks FROM TblCustomer").toInt(), 1);
}

// The form offers 6, but another work takes 6 before the save. The number therefore has to be
// checked again at save time, and it moves on to 7 without a message.
TEST_F(WorkRecordsTest, ANumberAnotherWorkTookMeanwhileIsReplacedByAFreeOne)
{
    SetMinWork(1);
    AddWork(m_customer, 5);
    AddThroughList([this](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_NUM), QStringLiteral("6"));
        AddWork(m_customer, 6); // another program saves number 6 while the form is open
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Work_Num FROM TblWork ORDER BY Work_Code DESC").toInt(), 7);
    EXPECT_TRUE(Messages().isEmpty());
}

// A quote holds number 500, yet the first work gets 500 too, as numbers are kept apart among works
// alone. Codes are stricter: after the newest work is deleted the next must get a higher code, or
// a link still naming the old code would point at the new work.
TEST_F(WorkRecordsTest, AQuoteNumberIsNoObstacleAndADeletedTopWorksCodeIsNeverGivenAgain)
{
    SetMinWork(500);
    Exec("INSERT INTO TblWork (Work_Num, Work_IsOffer) VALUES (500, -1)");
    const long quote = LastCode("TblWork", "Work_Code");
    AddThroughList([](CWorkDlg& d) { return d.Click(IDC_DETAILS_SAVE); });
    const long first = LastCode("TblWork", "Work_Code");
    EXPECT_EQ(Scalar("SELECT Work_Num FROM TblWork WHERE Work_Code = ?", { qint64(first) }).toInt(), 500);
    // A plain integer key in SQLite takes the highest code present plus one, which would hand this
    // code out again once its row is gone.
    Exec("DELETE FROM TblWork WHERE Work_Code = ?", { qint64(first) });
    AddThroughList([](CWorkDlg& d) { return d.Click(IDC_DETAILS_SAVE); });
    const long second = LastCode("TblWork", "Work_Code");
    EXPECT_GT(second, first);
    EXPECT_GT(first, quote);
}

// A work keeps the VAT and rate it was priced with, 17 and 3.5, when its description is edited. A
// new amount counts as a new price, so even 0.01 more makes the save take the current VAT of 18
// and the rate 1.0.
TEST_F(WorkRecordsTest, EditingKeepsTheNumberTheVatAndTheRateUnlessTheAmountChanges)
{
    const long code = AddWork(m_customer, 42, 1, 100);
    Exec("UPDATE TblWork SET Work_VATValue = 17, Work_CurrencyValue = 3.5 WHERE Work_Code = ?", { qint64(code) });
    Exec("UPDATE TblValue SET Value_SngValue = 18 WHERE Value_Desc = 'VAT'");
    EditThroughList(code, [](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_NUM), QStringLiteral("42"));
        EXPECT_EQ(d.Text(IDC_WORK_REQUESTED), QStringLiteral("100.00"));
        d.Type(IDC_WORK_DESC, QStringLiteral("עריכה"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Work_Num || '/' || Work_VATValue || '/' || Work_CurrencyValue || '/' || Work_Desc FROM "
                     "TblWork")
                  .toString(),
        QStringLiteral("42/17.0/3.5/עריכה"));
    EditThroughList(code, [](CWorkDlg& d) {
        d.Type(IDC_WORK_REQUESTED, QStringLiteral("100.01"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(
        Scalar("SELECT Work_FinalCost || '/' || Work_VATValue || '/' || Work_CurrencyValue FROM TblWork").toString(),
        QStringLiteral("100.01/18.0/1.0"));
}

// A customer without a chosen currency (0) is in the home currency: its works take the home currency's rate,
// as those of a customer in currency 1 do, and never "no rate".
TEST_F(WorkRecordsTest, AWorkWithoutACurrencyTakesTheHomeCurrencysRate)
{
    Exec("UPDATE TblCustomer SET Customer_CurrencyCode = 0");
    AddThroughList([](CWorkDlg& d) { return d.Click(IDC_DETAILS_SAVE); });
    EXPECT_EQ(Scalar("SELECT Work_CurrencyCode || '/' || Work_CurrencyValue FROM TblWork").toString(),
        QStringLiteral("0/1.0"));
    const long code = LastCode("TblWork", "Work_Code");
    // The rate is read again when the amount changes, so typing 50 below is what makes the save
    // replace this 0 with 1.0.
    Exec("UPDATE TblWork SET Work_CurrencyValue = 0");
    EditThroughList(code, [](CWorkDlg& d) {
        d.Type(IDC_WORK_REQUESTED, QStringLiteral("50"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Work_FinalCost || '/' || Work_CurrencyValue FROM TblWork").toString(),
        QStringLiteral("50.0/1.0"));
}

TEST_F(WorkRecordsTest, ArchiveIsWrittenOnlyWhenTheBoxWasTouched)
{
    const long code = AddWork(m_customer, 1);
    Exec("UPDATE TblWork SET Work_Archived = NULL");
    // NULL must survive a save that did not touch the box, so that a missing value is not turned
    // into an explicit no.
    EditThroughList(code, [](CWorkDlg& d) { return d.Click(IDC_DETAILS_SAVE); });
    EXPECT_TRUE(Scalar("SELECT Work_Archived FROM TblWork").isNull());
    // Two clicks leave the box unticked as before, but it was touched, so 0 is written in place of
    // NULL.
    EditThroughList(code, [](CWorkDlg& d) {
        d.Click(IDC_WORK_ARCHIVED);
        d.Click(IDC_WORK_ARCHIVED);
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Work_Archived FROM TblWork").toInt(), 0);
    // The one-work mode finds an archived work too.
    Exec("UPDATE TblWork SET Work_Archived = -1");
    EditThroughList(code, [](CWorkDlg& d) {
        EXPECT_TRUE(d.IsChecked(IDC_WORK_ARCHIVED));
        return d.Click(IDCANCEL);
    });
}

// Both rows are marked when the form opens, so a cancel that went by the marks would hit two
// works. The form's button has to go by the work it shows.
TEST_F(WorkRecordsTest, DeleteInTheFormCancelsOnlyTheWorkShown)
{
    const long other = AddWork(m_customer, 1);
    const long shown = AddWork(m_customer, 2);
    AnswerMessage(QStringLiteral("העבודה תסומן כמבוטלת"));
    driver.Answer<CWorkDlg>([](CWorkDlg& d) { return d.Click(IDC_DETAILS_DELETE); });
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.DoubleClickRow(IDC_LIST_ROWS, 0); // the newest work, number 2, is the first row
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), (QStringList { QStringLiteral("מבוטל"), QStringLiteral("בעבודה") }));
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT Work_StatusCode FROM TblWork WHERE Work_Code = ?", { qint64(shown) }).toInt(), 3);
    EXPECT_EQ(Scalar("SELECT Work_StatusCode FROM TblWork WHERE Work_Code = ?", { qint64(other) }).toInt(), 1);
}

TEST_F(WorkRecordsTest, CancellingRecountsEveryCustomerAndRefusesLinkedWorks)
{
    const long second = AddCustomer(QStringLiteral("בית דפוס"));
    const long a = AddWork(m_customer, 1);
    const long b = AddWork(second, 2);
    // Both customers get a count of 1 by hand, so the 0,0 below must come from a recount of each
    // of them.
    Exec("UPDATE TblCustomer SET Customer_OpenWorks = 1");
    AnswerMessage(QStringLiteral("האם להפוך את העבודות המסומנות למבוטלות?"));
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.Click(IDC_LIST_DELETE);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT group_concat(Customer_OpenWorks) FROM TblCustomer").toString(), QStringLiteral("0,0"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork WHERE Work_StatusCode = 3").toInt(), 2);

    // A work on a receipt cannot be cancelled, nor any work marked with it.
    Exec("UPDATE TblWork SET Work_StatusCode = 1");
    AddDocument("TblInvoiceRec", m_customer, { a });
    AnswerMessage(QStringLiteral("האם להפוך את העבודות המסומנות למבוטלות?"));
    AnswerMessage(QStringLiteral("לא ניתן לבטל עבודה שהופקה עבורה חשבונית."));
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.Click(IDC_LIST_DELETE);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg again;
    again.DoModal();
    // Work b is on no document and could be cancelled by itself, but the refusal covers the whole
    // selection, so neither work changes.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork WHERE Work_StatusCode = 3").toInt(), 0);
    (void)b;
}
