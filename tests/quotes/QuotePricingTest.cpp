#include "tests/quotes/QuotesFixture.h"

#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "resources/main/resource.h"

// The quote form's pricing: line totals, the computed total over both tabs with its minimum, and the
// coupling of the page rate with the word rate.
class QuotePricingTest : public QuotesTest {
protected:
    void SetUp() override
    {
        QuotesTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }
    // A new quote through the list's add-at-once mode; the form's script decides how it ends.
    void NewQuote(std::function<int(CQuoteDlg&)> script)
    {
        driver.Answer<CQuoteDlg>(std::move(script));
        driver.AnswerAlways<CQuoteListDlg>([](CQuoteListDlg& d) { return d.Click(IDCANCEL); });
        CQuoteListDlg list;
        list.m_bIsOffer = 1;
        list.m_bAddNew = true;
        list.DoModal();
    }
    long m_customer = 0;
};

TEST_F(QuotePricingTest, ComputedTotalAddsTheHiddenTabAndRisesToTheMinimum)
{
    NewQuote([](CQuoteDlg& d) {
        d.SelectTab(IDC_QUOTE_TABS, 1);
        EXPECT_EQ(d.Text(IDC_QUOTE_TAB_LABEL), QStringLiteral("עריכה"));
        d.Type(IDC_QUOTE_HOURS_COUNT, QStringLiteral("2"));
        d.Type(IDC_QUOTE_HOURS_RATE, QStringLiteral("100"));
        d.SelectTab(IDC_QUOTE_TABS, 0);
        EXPECT_EQ(d.Text(IDC_QUOTE_HOURS_COUNT), QStringLiteral("0.00"));
        d.Type(IDC_QUOTE_WORDS_COUNT, QStringLiteral("1000"));
        d.Type(IDC_QUOTE_WORDS_RATE, QStringLiteral("0.25"));
        EXPECT_EQ(d.Text(IDC_QUOTE_WORDS_TOTAL), QStringLiteral("250.00"));
        EXPECT_EQ(d.Text(IDC_QUOTE_COMPUTED), QStringLiteral("450.00"));
        const std::pair<const char*, const char*> minimums[]
            = { { "500", "500.00" }, { "450", "450.00" }, { "0", "450.00" } };
        for (const auto& [minimum, computed] : minimums) {
            d.Type(IDC_QUOTE_MIN_PAYMENT, QString::fromLatin1(minimum));
            EXPECT_EQ(d.Text(IDC_QUOTE_COMPUTED), QString::fromLatin1(computed)) << minimum;
        }
        d.Type(IDC_QUOTE_EXTRA_COST, QStringLiteral("-50"));
        EXPECT_EQ(d.Text(IDC_QUOTE_COMPUTED), QStringLiteral("400.00"));
        // Both tabs keep their values across a switch.
        d.SelectTab(IDC_QUOTE_TABS, 1);
        EXPECT_EQ(d.Text(IDC_QUOTE_HOURS_TOTAL), QStringLiteral("200.00"));
        d.SelectTab(IDC_QUOTE_TABS, 0);
        EXPECT_EQ(d.Text(IDC_QUOTE_WORDS_COUNT), QStringLiteral("1000.00"));
        d.Click(IDC_QUOTE_COPY_COMPUTED);
        EXPECT_EQ(d.Text(IDC_QUOTE_REQUESTED), QStringLiteral("400.00"));
        return d.Click(IDCANCEL);
    });
}

TEST_F(QuotePricingTest, PageAndWordRatesFollowEachOther)
{
    struct Step {
        int field;
        const char* typed;
        int coupled;
        const char* shown;
    };
    // 250 words a page (the shipped setting).
    const Step steps[] = {
        { IDC_QUOTE_PAGES_RATE, "100", IDC_QUOTE_WORDS_RATE, "0.4000" },
        { IDC_QUOTE_WORDS_RATE, "0.403", IDC_QUOTE_PAGES_RATE, "100" }, // 100.75: within 1, left as typed
        { IDC_QUOTE_WORDS_RATE, "0.41", IDC_QUOTE_PAGES_RATE, "102.50" },
        { IDC_QUOTE_SHEETS_RATE, "160", IDC_QUOTE_CHARS_RATE, "0.0100" }, // 16000 characters a sheet
    };
    NewQuote([&steps](CQuoteDlg& d) {
        for (const Step& step : steps) {
            d.Type(step.field, QString::fromLatin1(step.typed));
            EXPECT_EQ(d.Text(step.coupled), QString::fromLatin1(step.shown)) << step.typed;
        }
        return d.Click(IDCANCEL);
    });
}

TEST_F(QuotePricingTest, NoWordsPerPageLeavesTheCoupledRateAlone)
{
    Exec("UPDATE TblValue SET Value_IntValue = 0 WHERE Value_Desc = 'WordsPerPage'");
    NewQuote([](CQuoteDlg& d) {
        d.Type(IDC_QUOTE_WORDS_RATE, QStringLiteral("0.3"));
        d.Type(IDC_QUOTE_PAGES_RATE, QStringLiteral("100"));
        EXPECT_EQ(d.Text(IDC_QUOTE_WORDS_RATE), QStringLiteral("0.3"));
        d.Type(IDC_QUOTE_WORDS_RATE, QStringLiteral("0.5"));
        EXPECT_EQ(d.Text(IDC_QUOTE_PAGES_RATE), QStringLiteral("100"));
        return d.Click(IDCANCEL);
    });
}

// Tabbing through a rate changes nothing: a word price beside a page price of 0 (as an older version could
// store them) keeps its word price and the quote's total.
TEST_F(QuotePricingTest, TabbingThroughTheOtherRateOfAPairChangesNothing)
{
    Exec(QStringLiteral("INSERT INTO TblTariff (Tariff_CustomerCode, Tariff_Name, Tariff_CostPerWord, "
                        "Tariff_CostPerPage) VALUES (%1, 'רגיל', 0.3, 0)")
             .arg(m_customer));
    NewQuote([](CQuoteDlg& d) {
        EXPECT_EQ(d.Text(IDC_QUOTE_WORDS_RATE), QStringLiteral("0.3000"));
        d.Type(IDC_QUOTE_WORDS_COUNT, QStringLiteral("1000"));
        d.Type(IDC_QUOTE_PAGES_RATE, d.Text(IDC_QUOTE_PAGES_RATE));
        EXPECT_EQ(d.Text(IDC_QUOTE_WORDS_RATE), QStringLiteral("0.3000"));
        EXPECT_EQ(d.Text(IDC_QUOTE_COMPUTED), QStringLiteral("300.00"));
        return d.Click(IDCANCEL);
    });
}
