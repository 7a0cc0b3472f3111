/*
 * Follows the routes from other screens into the quotes. The work form's quote button opens the
 * list as a picker when the work has no quote, and opens the linked quote when it has one; the
 * customers list opens the quotes of the selected customer. SetUp installs these links and stores
 * one customer with one priced quote, and TearDown removes the links because they are static.
 */
#include "tests/quotes/QuotesFixture.h"

#include "customers/CustomerListDlg.h"
#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

// The screens that open the quotes: the work form's quote button and the customers list's button.
class QuoteOpenersTest : public QuotesTest {
protected:
    void SetUp() override
    {
        QuotesTest::SetUp();
        CQuoteListDlg::InstallLinks();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        m_quote = AddQuote(m_customer, 31);
        // 4 hours at 90 make 360, while the final cost is 350. The two differ so that a test can
        // tell which one the work takes over.
        Exec(QStringLiteral("UPDATE TblWork SET Work_HoursCount = 4, Work_CostPerHour = 90, Work_CostPerWord = 0.3, "
                            "Work_CalculatedCost = 360, Work_FinalCost = 350 WHERE Work_Code = %1")
                 .arg(m_quote));
    }
    void TearDown() override
    {
        CCustomerListDlg::SetQuotesOpener({});
        CWorkDlg::SetQuoteLinks({});
        QuotesTest::TearDown();
    }
    // Opens one stored work in its form, as the screens that show one work do.
    void EditWork(long code, std::function<int(CWorkDlg&)> script)
    {
        driver.Answer<CWorkDlg>(std::move(script));
        // With m_nWorkCode set, the list goes straight to that work's form and needs no script of
        // its own.
        CWorkListDlg list;
        list.m_nWorkCode = code;
        list.DoModal();
    }
    long m_customer = 0;
    long m_quote = 0;
};

TEST_F(QuoteOpenersTest, WorkFormLinksAChosenQuoteAndTakesItsValues)
{
    // Quote code 0 means no linked quote, so the button offers a choice.
    const long work = AddWork(m_customer, 5, 0);
    driver.Answer<CQuoteListDlg>([](CQuoteListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "31" });
        d.SelectRow(IDC_LIST_ROWS, 0);
        return d.Click(IDC_QUOTES_SELECT);
    });
    AnswerMessage(QStringLiteral("האם לעדכן את נתוני ההצעה בעבודה?"), IDOK);
    // The quote's rates count as typed: Save offers them to the price list.
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים לתעריפון הנוכחי?"), IDCANCEL);
    EditWork(work, [](CWorkDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_TARIFF_SAVE));
        d.Click(IDC_WORK_QUOTE);
        // The rates brought in by the quote enable the price list's save button, which was
        // disabled when the form opened.
        EXPECT_TRUE(d.IsEnabled(IDC_TARIFF_SAVE));
        EXPECT_EQ(d.Text(IDC_WORK_QUOTE_NUM), QStringLiteral("31"));
        EXPECT_EQ(d.Text(IDC_WORK_HOURS_COUNT), QStringLiteral("4.00"));
        EXPECT_EQ(d.Text(IDC_WORK_HOURS_RATE), QStringLiteral("90.00"));
        EXPECT_EQ(d.Text(IDC_WORK_WORDS_RATE), QStringLiteral("0.3000"));
        // The requested sum is the quote's final cost of 350, not its computed 360.
        EXPECT_EQ(d.Text(IDC_WORK_REQUESTED), QStringLiteral("350.00"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    // The link is stored by the quote's code, not by the number 31 shown in the form.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_OfferCode FROM TblWork WHERE Work_Code = %1").arg(work)).toLongLong(),
        m_quote);
}

TEST_F(QuoteOpenersTest, WorkFormShowsItsLinkedQuote)
{
    const long work = AddWork(m_customer, 5, qlonglong(m_quote));
    driver.Answer<CQuoteDlg>([](CQuoteDlg& d) {
        EXPECT_EQ(d.Text(IDC_QUOTE_NUM), QStringLiteral("31"));
        EXPECT_EQ(d.Text(IDC_QUOTE_WORK_NUM), QStringLiteral("5"));
        return d.Click(IDCANCEL);
    });
    EditWork(work, [](CWorkDlg& d) {
        d.Click(IDC_WORK_QUOTE);
        return d.Click(IDCANCEL);
    });
    // The quote's form ran (its script was used): the list opened the quote at once and closed after it.
}

TEST_F(QuoteOpenersTest, CustomersListOpensTheCustomersQuotes)
{
    const long other = AddCustomer(QStringLiteral("בר הוצאה לאור"));
    // A second customer's quote, which must not appear in the list opened for the first.
    AddQuote(other, 32);
    driver.Answer<CQuoteListDlg>([this](CQuoteListDlg& d) {
        EXPECT_EQ(d.m_nCustomerFilter, m_customer);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "31" });
        return d.Click(IDCANCEL);
    });
    driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
        // The row is found by name, so the test does not depend on how the customers are sorted.
        d.SelectRow(IDC_LIST_ROWS, Column(d, IDC_LIST_ROWS, 4).indexOf(QStringLiteral("אורן תרגומים")));
        d.Click(IDC_CUSTOMER_QUOTES);
        return d.Click(IDCANCEL);
    });
    CCustomerListDlg list;
    list.DoModal();
}
