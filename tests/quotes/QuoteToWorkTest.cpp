/*
 * Presses the create-work buttons of the real dialogs against a test database, then reads TblWork
 * to see what was made. SetUp stores a customer, a currency, an unrelated work and one quote; a
 * test runs the quotes list, selects that quote, clicks, and compares the quote's row with the
 * work's. Quotes and works share the table: Work_IsOffer tells them apart, and a work points back
 * to its quote through Work_OfferCode. Answers to message boxes and forms are registered before
 * the list runs, because RunList returns only once the list has closed.
 */
#include "tests/quotes/QuotesFixture.h"

#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "resources/main/resource.h"
#include "tests/support/CommitWhileWaited.h"
#include "tests/support/DbClientProcess.h"
#include "works/WorkCosting.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

#include <QStringList>

// Turning a quote into a work, from the list's button and from the quote's form.
class QuoteToWorkTest : public QuotesTest {
protected:
    void SetUp() override
    {
        QuotesTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"), 2);
        // The third decimal lets a test tell a rounded rate from a copied one: 3.456 has to arrive
        // in the work as 3.46.
        Exec("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', 'USD', "
             "3.456)");
        m_currency = LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code"));
        Exec("UPDATE TblValue SET Value_LngValue = 1000 WHERE Value_Desc = 'MinWork'");
        // Offer code 0 ties this work to no quote, so WorkValue passes over it. Its number, 57, is
        // the one the next work has to follow.
        AddWork(m_customer, 57, 0);
        m_quote = AddQuote(m_customer, 9, 1, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
        // Every unit of both tabs gets a value of its own.
        QStringList sets;
        // The values run 1, 2, 3 and on in the order of unitColumns(), so a value copied into a
        // neighbouring column or the other tab does not match.
        double value = 1;
        for (const QString& column : unitColumns())
            sets << QStringLiteral("%1 = %2").arg(column).arg(value++);
        // The costs are written straight into the row, not worked out from the units above, so
        // finding them in the work points to a copy and not to a new calculation.
        Exec(QStringLiteral("UPDATE TblWork SET %1, Work_CurrencyCode = %2, Work_CalculatedCost = 450, "
                            "Work_FinalCost = 440, Work_MinPayment = 100, Work_OrderNum = 'PO-7', Work_TariffCode = 3 "
                            "WHERE Work_Code = %3")
                 .arg(sets.join(QStringLiteral(", ")))
                 .arg(m_currency)
                 .arg(m_quote));
        // The works list opens the new work in its form; the form is closed unchanged.
        driver.AnswerAlways<CWorkDlg>([](CWorkDlg& d) { return d.Click(IDCANCEL); });
    }
    static QStringList unitColumns()
    {
        // Each unit has a count and a rate column in each tab, 4 * kUnitCount names in all. SetUp
        // and the copy test both walk this list, so a unit added to CWorkCosting is filled and
        // compared without a change here.
        QStringList columns;
        for (int tab = 0; tab < 2; ++tab)
            for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
                columns << CWorkCosting::CountColumn(unit, tab == 1) << CWorkCosting::RateColumn(unit, tab == 1);
        return columns;
    }
    QVariant WorkValue(const QString& column)
    {
        // The column goes into the SQL as text, so an expression works too: tests pass count(*)
        // and a concatenation. A plain column has a clear answer only while the quote has exactly
        // one work.
        return Scalar(QStringLiteral("SELECT %1 FROM TblWork WHERE Work_IsOffer = 0 AND Work_OfferCode = %2")
                          .arg(column)
                          .arg(m_quote));
    }
    QVariant QuoteValue(const QString& column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM TblWork WHERE Work_Code = %2").arg(column).arg(m_quote));
    }
    // Clicks "create a work" on the list's only quote, answering its question with Yes.
    void CreateFromList(std::function<void(CQuoteListDlg&)> after = {})
    {
        // Registered first, because the click inside RunList opens the question and waits for its
        // answer.
        AnswerMessage(QStringLiteral("האם ליצור עבודה מההצעה הנבחרת?"), IDOK);
        // The empty mode keeps RunList's own preset. The after step runs when the click has
        // returned but the list is still open, so it can read the rows; the Cancel click then ends
        // the list.
        RunList({}, [after](CQuoteListDlg& d) {
            d.SelectRow(IDC_LIST_ROWS, 0);
            d.Click(IDC_QUOTES_CREATE_WORK);
            if (after)
                after(d);
            return d.Click(IDCANCEL);
        });
    }
    long m_customer = 0;
    long m_currency = 0;
    long m_quote = 0;
};

// Checks two groups of columns: those that must equal the quote's, and those that must be taken
// anew when the work is made. The effects on the quote and the customer come last.
TEST_F(QuoteToWorkTest, WorkCopiesEveryUnitAndTakesTodaysDatesRateAndNumber)
{
    // Column 2 is the status text. It has to change in the open list, not just in the database.
    CreateFromList([](CQuoteListDlg& d) { EXPECT_EQ(Rows(d, IDC_LIST_ROWS).first()[2], QStringLiteral("אושרה")); });
    // Stops here on failure: without exactly one work, the comparisons below would read nothing or
    // an arbitrary row.
    ASSERT_EQ(WorkValue(QStringLiteral("count(*)")).toInt(), 1);
    for (const QString& column : unitColumns())
        EXPECT_DOUBLE_EQ(WorkValue(column).toDouble(), QuoteValue(column).toDouble()) << column.toStdString();
    for (const char* column : { "Work_CalculatedCost", "Work_FinalCost", "Work_MinPayment", "Work_OrderNum",
             "Work_TariffCode", "Work_CurrencyCode", "Work_Desc", "Work_CustomerCode" })
        EXPECT_EQ(WorkValue(QLatin1String(column)), QuoteValue(QLatin1String(column))) << column;
    // One above the stored work 57. Neither the quote's own number 9 nor the MinWork value of 1000
    // decides it here.
    EXPECT_EQ(WorkValue(QStringLiteral("Work_Num")).toInt(), 58);
    EXPECT_EQ(WorkValue(QStringLiteral("Work_StatusCode")).toInt(), 1);
    // Issued today under the program's clock (16 December), due after the quote's 14 days.
    EXPECT_EQ(WorkValue(QStringLiteral("Work_IssueDate")).toString(), QStringLiteral("2026-12-16 00:00:00"));
    EXPECT_EQ(WorkValue(QStringLiteral("Work_DueDate")).toString(), QStringLiteral("2026-12-30 00:00:00"));
    EXPECT_DOUBLE_EQ(WorkValue(QStringLiteral("Work_CurrencyValue")).toDouble(), 3.46);
    EXPECT_DOUBLE_EQ(WorkValue(QStringLiteral("Work_VATValue")).toDouble(), 18);
    // Status 2 is what the list shows as "אושרה"; SetUp stored the quote with 1.
    EXPECT_EQ(QuoteValue(QStringLiteral("Work_StatusCode")).toInt(), 2);
    const QString customer = QStringLiteral(" FROM TblCustomer WHERE Customer_Code = ") + QString::number(m_customer);
    // The customer was added with status 2, and getting a work brings it to 0.
    EXPECT_EQ(Scalar("SELECT Customer_Status" + customer).toInt(), 0);
    // The stored work 57 and the new one make 2; the quote is not counted, though it is a row of
    // the same table.
    EXPECT_EQ(Scalar("SELECT Customer_OpenWorks" + customer).toInt(), 2);
}

// A quote without a chosen currency (0) is in the home currency: its work takes the home currency's rate.
TEST_F(QuoteToWorkTest, AQuoteWithoutACurrencyGivesAWorkAtTheHomeRate)
{
    Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = 0 WHERE Work_Code = %1").arg(m_quote));
    CreateFromList();
    // Both columns are read as one string: the code stays 0 and is not replaced by a currency's
    // code, while the rate becomes 1.
    EXPECT_EQ(WorkValue(QStringLiteral("Work_CurrencyCode || '/' || Work_CurrencyValue")).toString(),
        QStringLiteral("0/1.0"));
}

// Covers two cases that must give no work: the quote already has one, or its row is gone. In
// neither may the quote turn into an approved one.
TEST_F(QuoteToWorkTest, SecondWorkIsRefusedAndAGoneQuoteFailsLeavingTheStatus)
{
    CreateFromList();
    // The first work moved the quote to status 2. With 1 put back, a refused attempt that still
    // approved the quote would show.
    Exec(QStringLiteral("UPDATE TblWork SET Work_StatusCode = 1 WHERE Work_Code = %1").arg(m_quote));
    AnswerMessage(QStringLiteral("יש כבר עבודה להצעת המחיר הזו"), IDOK);
    CreateFromList();
    EXPECT_EQ(WorkValue(QStringLiteral("count(*)")).toInt(), 1);
    EXPECT_EQ(QuoteValue(QStringLiteral("Work_StatusCode")).toInt(), 1);

    // The quote disappears while the list shows it: nothing to copy is a failure, not a work.
    Exec("DELETE FROM TblWork WHERE Work_IsOffer = 0 AND Work_OfferCode <> 0");
    // With the quote's work deleted, the check for an existing work cannot answer in place of the
    // failure. Two rows remain: the quote, and work 57, which its offer code 0 spared.
    const int works = Scalar("SELECT count(*) FROM TblWork").toInt();
    // CreateFromList does not fit here, since the quote has to vanish between the selection and
    // the click, so the question is answered separately.
    AnswerMessage(QStringLiteral("האם ליצור עבודה מההצעה הנבחרת?"), IDOK);
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"), IDOK);
    RunList({}, [this](CQuoteListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        // The list loaded its rows before this, so the row stays selected while its record no
        // longer exists.
        Exec(QStringLiteral("DELETE FROM TblWork WHERE Work_Code = %1").arg(m_quote));
        d.Click(IDC_QUOTES_CREATE_WORK);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).first()[2], QStringLiteral("ממתינה לאישור"));
        return d.Click(IDCANCEL);
    });
    // 2 - 1 = 1: the script's own delete accounts for the missing row, so the failed attempt added
    // nothing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork").toInt(), works - 1);
}

// The same creation started from the quote's form: the list's edit button opens the form, the
// registered answer clicks the form's button, and by the time the edit click returns the row has
// to show the approved status.
TEST_F(QuoteToWorkTest, FormRequestSavesTheQuoteClosedThenMakesTheWork)
{
    // This question is worded differently from the one CreateFromList answers, so it needs its own
    // answer.
    AnswerMessage(QStringLiteral("האם ליצור עבודה מההצעה?"), IDOK);
    driver.Answer<CQuoteDlg>([](CQuoteDlg& d) { return d.Click(IDC_QUOTE_CREATE_WORK); });
    RunList({}, [](CQuoteListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).first()[2], QStringLiteral("אושרה"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(QuoteValue(QStringLiteral("Work_StatusCode")).toInt(), 2);
    EXPECT_EQ(WorkValue(QStringLiteral("count(*)")).toInt(), 1);
    EXPECT_DOUBLE_EQ(WorkValue(QStringLiteral("Work_CharsCount_Edit")).toDouble(),
        QuoteValue(QStringLiteral("Work_CharsCount_Edit")).toDouble());
}

// Another PC makes the quote's work and commits while this one, pressed at the same moment, waits to make its own:
// the check made inside the insert's transaction finds it, and no second work bills the quote again.
TEST_F(QuoteToWorkTest, AWorkAnotherPcMakesMeanwhileIsFoundAndNoSecondOneIsMade)
{
    // A separate process has its own connection to the same database, which is what a second PC
    // amounts to here.
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    // Number 70 marks the other PC's work; one made here would get 58. The row is not committed
    // yet.
    ASSERT_EQ(other.Send(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode, Work_Num, Work_OfferCode, "
                                        "Work_IsOffer, Work_StatusCode) VALUES (%1, 70, %2, 0, 1)")
                             .arg(m_customer)
                             .arg(m_quote)),
        QStringLiteral("ok"));
    AnswerMessage(QStringLiteral("יש כבר עבודה להצעת המחיר הזו, לא תיווצר עכשיו עבודה חדשה."), IDOK);
    {
        // Has to exist before the click and outlive it, hence the block. If Committed() were
        // false, the run would say nothing about a commit that arrives during the wait.
        const CommitWhileWaited commit(other);
        CreateFromList();
        EXPECT_TRUE(commit.Committed());
    }
    EXPECT_EQ(WorkValue(QStringLiteral("count(*)")).toInt(), 1);
    EXPECT_EQ(WorkValue(QStringLiteral("Work_Num")).toInt(), 70);
    // Neither the other PC's insert nor the refused attempt may touch the quote's status.
    EXPECT_EQ(QuoteValue(QStringLiteral("Work_StatusCode")).toInt(), 1);
    // The count and the number would also fit a creation that failed for some other reason, so the
    // message itself is checked.
    EXPECT_TRUE(Messages().contains(QStringLiteral("יש כבר עבודה להצעת המחיר הזו, לא תיווצר עכשיו עבודה חדשה.")))
        << Messages().join(u'|').toStdString();
}
