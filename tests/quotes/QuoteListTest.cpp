/*
 * Checks the quotes list against rows written straight into the database: its filters, its empty
 * state, its use as a picker, deletion, and the modes that go directly to a form. Quotes and works
 * share TblWork, so codes come from one series while quote numbers must be worked out from the
 * quotes alone. Filters and modes are fields set on the dialog before it runs; a queued script
 * then reads the rows, where column 4 holds the quote's number, and closes the list.
 */
#include "tests/quotes/QuotesFixture.h"

#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "quotes/QuoteStore.h"
#include "resources/main/resource.h"

// The quotes list's filters, its picker mode and the quotes' own numbering.
class QuoteListTest : public QuotesTest { };

TEST_F(QuoteListTest, FiltersListTheRightQuotes)
{
    const long a = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long b = AddCustomer(QStringLiteral("בר הוצאה לאור"));
    const long q1 = AddQuote(a, 11, 1); // open, a work was made from it
    AddQuote(a, 12, 2); // closed
    AddQuote(b, 13, 1); // open
    AddQuote(0, 14, 1); // no customer row: never listed
    AddWork(a, 1, qlonglong(q1));
    // In SQL a NOT IN over a set containing NULL matches no row, so this work would empty the
    // "without a work" list if its NULL were not kept out.
    AddWork(a, 2, QVariant()); // a work without a quote, whose quote code is NULL
    // The other form of "no quote": code 0 instead of NULL. Neither may count as a link, so quote
    // 13 stays without a work.
    AddWork(b, 3, 0);

    struct Case {
        const char* name;
        long customer;
        QString state;
        bool workFilter;
        QString withWithout;
        // Expected numbers from highest to lowest. An empty result is one empty string, because
        // the list then holds a single placeholder row; the list is never empty, as first() below
        // needs an element.
        QStringList numbers;
    };
    const Case cases[] = {
        { "all", 0, QString(), false, QString(), { "13", "12", "11" } },
        { "without a work", 0, QString(), true, QStringLiteral("ללא"), { "13", "12" } },
        { "with a work", 0, QString(), true, QStringLiteral("עם"), { "11" } },
        { "choice ignored while unchecked", 0, QString(), false, QStringLiteral("ללא"), { "13", "12", "11" } },
        { "customer", a, QString(), false, QString(), { "12", "11" } },
        { "open", 0, QStringLiteral("פתוחה"), false, QString(), { "13", "11" } },
        { "closed", 0, QStringLiteral("סגורה"), false, QString(), { "12" } },
        { "customer without a work", a, QString(), true, QStringLiteral("ללא"), { "12" } },
        { "nothing", b, QString(), true, QStringLiteral("עם"), { "" } },
    };
    for (const Case& c : cases) {
        QStringList shown;
        QString count;
        RunList(
            [&c](CQuoteListDlg& d) {
                d.m_nCustomerFilter = c.customer;
                d.m_strOpenFilter = c.state;
                d.m_bWorkFilter = c.workFilter;
                d.m_strWorkFilter = c.withWithout;
            },
            [&](CQuoteListDlg& d) {
                shown = Column(d, IDC_LIST_ROWS, 4);
                count = d.Text(IDC_LIST_COUNT);
                return d.Click(IDCANCEL);
            });
        EXPECT_EQ(shown, c.numbers) << c.name;
        // The placeholder row is not a result: one row with an empty number must be counted as 0,
        // not 1.
        EXPECT_EQ(count,
            QStringLiteral("כמות תוצאות: ") + QString::number(c.numbers.first().isEmpty() ? 0 : c.numbers.size()))
            << c.name;
    }
}

TEST_F(QuoteListTest, EmptyListShowsPlaceholderAndDisablesRowButtons)
{
    RunList({}, [](CQuoteListDlg& d) {
        // The placeholder carries code 0 in its first column, so it stands for no quote, and the
        // buttons that act on a row must stay disabled.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "", "", "", "אין תוצאות" } }));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_QUOTES_CREATE_WORK));
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_ADD));
        return d.Click(IDCANCEL);
    });
}

TEST_F(QuoteListTest, PickerForTheWorkFormReturnsTheChosenQuoteWithoutAWork)
{
    const long a = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long b = AddCustomer(QStringLiteral("בר הוצאה לאור"));
    const long used = AddQuote(a, 21);
    const long free = AddQuote(a, 22);
    AddQuote(b, 23);
    // Quote 21 drops out because it has a work and 23 because it belongs to another customer, so
    // each filter has a row to remove and only 22 is left.
    AddWork(a, 1, qlonglong(used));
    driver.Answer<CQuoteListDlg>([](CQuoteListDlg& d) {
        EXPECT_FALSE(d.IsVisible(IDC_LIST_ADD));
        EXPECT_FALSE(d.IsVisible(IDC_QUOTES_CREATE_WORK));
        EXPECT_TRUE(d.IsVisible(IDC_QUOTES_SELECT));
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "22" });
        d.SelectRow(IDC_LIST_ROWS, 0);
        return d.Click(IDC_QUOTES_SELECT);
    });
    CQuoteListDlg list;
    list.m_bIsOffer = 1;
    list.m_bSelectMode = true;
    list.m_nCustomerFilter = a;
    list.m_bWorkFilter = true;
    list.m_strWorkFilter = QStringLiteral("ללא");
    EXPECT_EQ(list.DoModal(), IDOK);
    // The caller reads the choice from the dialog's own fields after OK: m_nOpenCode gives the
    // code to store and m_strSelectedNum the number to show.
    EXPECT_EQ(list.m_nOpenCode, free);
    EXPECT_EQ(list.m_strSelectedNum, QStringLiteral("22"));
}

TEST_F(QuoteListTest, QuotesAreNumberedInTheirOwnSeries)
{
    struct Case {
        QVariant minOffer; // null: no "MinOffer" row
        QList<long> quotes;
        QList<long> works;
        long next;
    };
    // With no quotes the next number is MinOffer itself, or 1 when that row is missing. Otherwise
    // it is one above the highest quote: 40 and 12 give 41, whatever their order, and work 900 is
    // ignored.
    const Case cases[] = {
        { 500, {}, {}, 500 },
        { 500, { 500 }, {}, 501 },
        { QVariant(), {}, {}, 1 },
        { 1, { 40, 12 }, { 900 }, 41 },
    };
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    for (const Case& c : cases) {
        // Clears quotes and works together, so that no case inherits numbers from the one before.
        Exec("DELETE FROM TblWork");
        Exec("DELETE FROM TblValue WHERE Value_Desc = 'MinOffer'");
        if (!c.minOffer.isNull())
            Exec("INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinOffer', ?)", { c.minOffer });
        for (long num : c.quotes)
            AddQuote(customer, num);
        for (long num : c.works)
            AddWork(customer, num, 0);
        EXPECT_EQ(CQuoteStore::GetNextQuoteNum(), c.next) << c.minOffer.toString().toStdString();
    }
}

TEST_F(QuoteListTest, DeletedTopQuoteGivesBackItsNumberButNeverItsCode)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddQuote(customer, 1);
    const long top = AddQuote(customer, 2);
    // A file row attached to the quote, which the deletion must remove as well.
    Exec(QStringLiteral("INSERT INTO TblWorkFile (WorkFile_WorkCode) VALUES (%1)").arg(top));
    AnswerMessage(QStringLiteral("האם למחוק את ההצעה?"), IDOK);
    RunList({}, [](CQuoteListDlg& d) {
        // Highest number first, so row 0 is quote 2.
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 4), QStringList { "1" });
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWorkFile")).toInt(), 0);
    EXPECT_EQ(CQuoteStore::GetNextQuoteNum(), 2);
    const long next = AddQuote(customer, CQuoteStore::GetNextQuoteNum());
    // Number 2 is given out again, but the code must be a fresh one: a reference left to the
    // deleted code would otherwise point to the new quote.
    EXPECT_GT(next, top);
}

TEST_F(QuoteListTest, OpenAtOnceAndAddAtOnceCloseTheListWithTheirForm)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long quote = AddQuote(customer, 5);
    struct Case {
        const char* name;
        long openCode;
        bool addNew;
        bool formRuns;
    };
    const Case cases[] = {
        { "a listed quote", quote, false, true },
        { "a code the list does not show", 999, false, false },
        { "a new quote, cancelled", 0, true, true },
    };
    for (const Case& c : cases) {
        // Code 999 matches no listed quote, so no form is expected and no script is queued for
        // one.
        if (c.formRuns)
            driver.Answer<CQuoteDlg>([](CQuoteDlg& d) { return d.Click(IDCANCEL); });
        CQuoteListDlg list;
        list.m_bIsOffer = 1;
        list.m_nOpenCode = c.openCode;
        list.m_bAddNew = c.addNew;
        // No script is queued for the list, so it has to close by itself, both after its form and
        // when there is nothing to open.
        EXPECT_EQ(list.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(driver.PendingScripts(), 0) << c.name;
    }
}
