/*
 * Types counts and rates into the form of a new work and checks the totals, the computed amount
 * and the rates that move in pairs. WithNewWork opens the form through the works list, runs the
 * test's script and cancels, so those tests store no work. The last test saves instead and reads
 * the stored row. Leaving a field is what triggers the computing, which is why the tests that save
 * with Enter set the text of a focused field directly. Expected amounts depend on the settings for
 * words per page and characters per sheet.
 */
#include "tests/works/WorksFixture.h"

#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

#include <QLineEdit>

// The costing of a work, as the work's form computes it while the user types (fields are left the
// way a user tabs out of them).
class WorkCostingTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("לקוח"));
        // The list that opens the work form is itself modal; this standing answer closes it, so
        // that list.DoModal() returns.
        driver.AnswerAlways<CWorkListDlg>([](CWorkListDlg& d) { return d.Click(IDCANCEL); });
    }
    // Opens the form of a new work and runs the script; the form is cancelled afterwards.
    void WithNewWork(const std::function<void(CWorkDlg&)>& script)
    {
        // The lambda holds the script by reference, which is sound because DoModal below returns
        // before this method does.
        driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
            script(d);
            return d.Click(IDCANCEL);
        });
        CWorkListDlg list;
        // Makes the list open the form of a new work by itself, without a click on its add button.
        list.m_bAddOnOpen = true;
        list.DoModal();
    }
    long m_customer = 0;
};

// Row totals are rounded first and then added, the extra charge is added to them, and the minimum
// is compared with the result.
TEST_F(WorkCostingTest, RowTotalsAreShownToTwoDecimalsAndTheMinimumReplacesALowerSum)
{
    WithNewWork([](CWorkDlg& d) {
        d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("1234"));
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.1235"));
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_TOTAL), QStringLiteral("152.40")); // 152.399
        d.Type(IDC_WORK_HOURS_COUNT, QStringLiteral("1.5"));
        d.Type(IDC_WORK_HOURS_RATE, QStringLiteral("80"));
        EXPECT_EQ(d.Text(IDC_WORK_HOURS_TOTAL), QStringLiteral("120.00"));
        // 152.40 + 120.00, the row totals as shown.
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("272.40"));
        // The extra charge may be negative and then works as a discount: 272.40 - 22.41 = 249.99.
        d.Type(IDC_WORK_EXTRA_COST, QStringLiteral("-22.41"));
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("249.99"));
        d.Type(IDC_WORK_MIN_PAYMENT, QStringLiteral("250"));
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("250.00"));
        d.Type(IDC_WORK_MIN_PAYMENT, QStringLiteral("249.99")); // equal to the sum: the sum stays
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("249.99"));
        // The requested sum does not follow the computed one by itself here; the button copies it.
        d.Click(IDC_WORK_COPY_COMPUTED);
        EXPECT_EQ(d.Text(IDC_WORK_REQUESTED), QStringLiteral("249.99"));
    });
}

// One hundredth below the minimum is enough for the minimum to replace the sum.
TEST_F(WorkCostingTest, MinimumAppliesBelowIt)
{
    WithNewWork([](CWorkDlg& d) {
        d.Type(IDC_WORK_MISC_COUNT, QStringLiteral("1"));
        d.Type(IDC_WORK_MISC_RATE, QStringLiteral("149.99"));
        d.Type(IDC_WORK_MIN_PAYMENT, QStringLiteral("150"));
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("150.00"));
    });
}

// Rows of the tab on show enter the sum rounded, while the hidden tab enters with its exact
// products. The same two rows of 0.004 therefore add up to 0.00 while their tab is shown and to
// 0.008 once the other one is.
TEST_F(WorkCostingTest, TheOtherTabEntersUnroundedAndTabsKeepTheirValues)
{
    WithNewWork([](CWorkDlg& d) {
        d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("1"));
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.004"));
        d.Type(IDC_WORK_CHARS_COUNT, QStringLiteral("1"));
        d.Type(IDC_WORK_CHARS_RATE, QStringLiteral("0.004"));
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_TOTAL), QStringLiteral("0.00"));
        EXPECT_EQ(d.Text(IDC_WORK_CHARS_TOTAL), QStringLiteral("0.00"));
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("0.00"));

        d.SelectTab(IDC_WORK_TABS, 1);
        EXPECT_EQ(d.Text(IDC_WORK_TAB_LABEL), QStringLiteral("עריכה"));
        // The same fields serve both tabs, so after the switch they show the editing tab's own
        // values, which are still zero.
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_COUNT), QStringLiteral("0.00"));
        // Two days without a rate add nothing, so the amount checked next comes from the hidden
        // tab alone.
        d.Type(IDC_WORK_DAYS_COUNT, QStringLiteral("2"));
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("0.01")); // 0.004 + 0.004 unrounded
        d.Type(IDC_WORK_DAYS_RATE, QStringLiteral("100"));
        // 2 × 100 + 0.008 = 200.008, shown as 200.01.
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("200.01"));

        d.SelectTab(IDC_WORK_TABS, 0);
        // Rates come back with four decimals and counts with two. With two decimals the rate of
        // 0.004 would read 0.00 and be lost on the way between the tabs.
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.0040"));
        EXPECT_EQ(d.Text(IDC_WORK_CHARS_COUNT), QStringLiteral("1.00"));
        // The two days belong to the editing tab and must not show up here.
        EXPECT_EQ(d.Text(IDC_WORK_DAYS_COUNT), QStringLiteral("0.00"));
        d.SelectTab(IDC_WORK_TABS, 1);
        EXPECT_EQ(d.Text(IDC_WORK_DAYS_COUNT), QStringLiteral("2.00"));
        EXPECT_EQ(d.Text(IDC_WORK_DAYS_TOTAL), QStringLiteral("200.00"));
    });
}

// Typing one rate of a pair recomputes the other, in both directions. A word rate replaces the
// page rate only when the page rate it gives differs by more than 1 from the one in the field.
TEST_F(WorkCostingTest, PageAndWordRatesFollowEachOtherAtTheSettingsWordsPerPage)
{
    WithNewWork([](CWorkDlg& d) {
        d.Type(IDC_WORK_PAGES_RATE, QStringLiteral("100"));
        // 100 / 250 words a page = 0.4.
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.4000"));
        d.Type(IDC_WORK_PAGES_RATE, QStringLiteral("25"));
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.1000"));
        // 0.104 × 250 = 26: exactly 1 from 25, so the page rate stays.
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.104"));
        // The text is still 25 as typed, not 25.00, which shows that the field was not written at
        // all.
        EXPECT_EQ(d.Text(IDC_WORK_PAGES_RATE), QStringLiteral("25"));
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.105"));
        // 0.105 × 250 = 26.25 is 1.25 away from 25, so this time the page rate is replaced.
        EXPECT_EQ(d.Text(IDC_WORK_PAGES_RATE), QStringLiteral("26.25"));
        // Sheets and characters at 16000 characters a sheet.
        d.Type(IDC_WORK_SHEETS_RATE, QStringLiteral("400"));
        // 400 / 16000 = 0.025; the other way round, 0.03 × 16000 = 480.
        EXPECT_EQ(d.Text(IDC_WORK_CHARS_RATE), QStringLiteral("0.0250"));
        d.Type(IDC_WORK_CHARS_RATE, QStringLiteral("0.03"));
        EXPECT_EQ(d.Text(IDC_WORK_SHEETS_RATE), QStringLiteral("480.00"));
    });
}

TEST_F(WorkCostingTest, WithoutTheSettingsTheCoupledRateStaysAsItWas)
{
    // Zero words a page and zero characters a sheet leave nothing to divide or multiply by, so
    // each rate of a pair has to stand alone.
    Exec("UPDATE TblValue SET Value_IntValue = 0 WHERE Value_Desc = 'WordsPerPage'");
    Exec("UPDATE TblValue SET Value_LngValue = 0 WHERE Value_Desc = 'CharsPerSheet'");
    WithNewWork([](CWorkDlg& d) {
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.5"));
        d.Type(IDC_WORK_PAGES_RATE, QStringLiteral("100"));
        // Without the guard, 100 / 0 would land in this field. The text stays 0.5 as typed, so the
        // field was not rewritten either.
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.5"));
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.7"));
        EXPECT_EQ(d.Text(IDC_WORK_PAGES_RATE), QStringLiteral("100"));
        d.Type(IDC_WORK_SHEETS_RATE, QStringLiteral("300"));
        EXPECT_EQ(d.Text(IDC_WORK_CHARS_RATE), QStringLiteral("0.0000"));
        d.Type(IDC_WORK_PAGES_COUNT, QStringLiteral("2"));
        // The uncoupled page rate still counts in the costing: 2 × 100, with no words entered.
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("200.00"));
    });
}

// A word price typed for a customer and saved with Enter keeps its page price beside it. In a work of that
// customer, tabbing through the page price changes nothing: neither the word price nor the amount. A pair an
// older version stored unevenly (a word price beside a page price of 0) stays as it is too.
TEST_F(WorkCostingTest, TabbingThroughACoupledRateChangesNothing)
{
    // Saving the new customer brings up the question about a contact person, which is declined
    // here.
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אורן תרגומים"));
        d.FocusControl(IDC_RATE_WORD);
        // setText leaves the focus in the field, so Enter arrives before the field has been left
        // and the save itself has to complete the pair.
        qobject_cast<QLineEdit*>(d.ControlWidget(IDC_RATE_WORD))->setText(QStringLiteral("0.3"));
        return d.PressEnter();
    });
    driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) { return d.Click(IDCANCEL); });
    CCustomerListDlg customers;
    customers.m_bAddNew = true;
    customers.DoModal();
    for (const char* stored : { "as typed", "page price 0" }) {
        SCOPED_TRACE(stored);
        // The second pass works on an uneven pair: the word price of 0.3 stays and the page price
        // becomes 0.
        if (QByteArray(stored) == "page price 0")
            Exec("UPDATE TblTariff SET Tariff_CostPerPage = 0");
        WithNewWork([](CWorkDlg& d) {
            d.SelectComboText(IDC_WORK_CUSTOMER, QStringLiteral("אורן תרגומים"));
            EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.3000"));
            d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("1000"));
            EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("300.00"));
            // Kept as the form shows it, because the text differs between the two passes.
            const QString page = d.Text(IDC_WORK_PAGES_RATE);
            d.FocusControl(IDC_WORK_PAGES_RATE);
            d.FocusControl(IDC_WORK_WORDS_COUNT);
            d.Type(IDC_WORK_PAGES_RATE, page); // left as it was
            // Recomputing from the page price would give 0 / 250 = 0 in the second pass and wipe
            // out both the word rate and the amount of 300.
            EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.3000"));
            EXPECT_EQ(d.Text(IDC_WORK_PAGES_RATE), page);
            EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("300.00"));
        });
    }
}

// A rate typed into the work form and saved with Enter, still in its field, is saved with its pair.
TEST_F(WorkCostingTest, ARateSavedWithEnterIsSavedWithItsPair)
{
    // The save asks two things: storing the rates is declined, and the missing requested sum is
    // confirmed, so that the work is saved without one.
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים"), IDCANCEL);
    AnswerMessage(QStringLiteral("חסר סכום מבוקש"), IDOK);
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה"));
        d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("1000"));
        d.FocusControl(IDC_WORK_WORDS_RATE);
        // As with the customer's rate, the field is never left; Enter has to bring in the typed
        // rate, its pair and the amount.
        qobject_cast<QLineEdit*>(d.ControlWidget(IDC_WORK_WORDS_RATE))->setText(QStringLiteral("0.4"));
        return d.PressEnter();
    });
    CWorkListDlg list;
    list.m_bAddOnOpen = true;
    list.DoModal();
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_CostPerWord FROM TblWork").toDouble(), 0.4);
    // 0.4 × 250 words a page = 100, though no page rate was typed.
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_CostPerPage FROM TblWork").toDouble(), 100);
    // 1000 words × 0.4.
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_CalculatedCost FROM TblWork").toDouble(), 400);
}
