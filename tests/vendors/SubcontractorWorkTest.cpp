/*
 * Drives the list of works given to subcontractors, and the form behind it, through scripted
 * dialogs against a test database. A test first adds rows, then queues a script per dialog type
 * and an answer per expected message, because the list's modal call returns only once the list is
 * closed. The list script clicks Add or Edit, which opens the form and runs the form's script
 * inside that click. Afterwards the test reads the tables back to see what was really stored. Most
 * tests open the list for one source work, number 41, which the setup creates.
 */
#include "tests/vendors/VendorsFixture.h"

#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"

#include <QPushButton>

// The subcontractor works list and the work's form.
class SubcontractorWorkTest : public VendorsTest {
protected:
    // The base setup has to come first, since the rows added here go into the database it
    // prepares. The source work gets a final cost of 300 and no word count, which the profit and
    // roll-up checks below rely on.
    void SetUp() override
    {
        VendorsTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן"));
        m_source = AddSourceWork(m_customer, 41, 0.4, 0.1, 0, 300);
    }
    // Opens the list as it appears for one source work. The script is queued before DoModal
    // because nothing after that call runs until the script has closed the list. The number, cost
    // and customer name set here must match the rows from SetUp, as the expected list rows and
    // sums repeat them.
    void RunFromSource(std::function<int(CSubcontractorWorkListDlg&)> script)
    {
        driver.Answer<CSubcontractorWorkListDlg>(std::move(script));
        CSubcontractorWorkListDlg list;
        list.m_nSourceWorkCode = m_source;
        list.m_nSourceNum = 41;
        list.m_fSourceCost = 300;
        list.m_strCustomerName = QStringLiteral("אורן");
        list.m_nCustomerFilter = m_customer;
        list.m_bShowArchived = 1;
        list.DoModal();
    }
    // Adds a subcontractor with prices, which AddVendor leaves unset. The page price is the word
    // price times 250, in step with the WordsPerPage value the fixture stores: 0.3 a word gives 75
    // a page.
    long AddPricedSubcontractor(const QString& name, double wordRate, double minimum = 0)
    {
        const long code = AddVendor(name);
        // The code is cast to qint64 because QVariant has no constructor for long, which would
        // make the call ambiguous.
        Exec(QStringLiteral("UPDATE TblVendor SET Vendor_CostPerWord = ?, Vendor_CostPerPage = ?, "
                            "Vendor_MinPayment = ? WHERE Vendor_Code = ?"),
            { wordRate, wordRate * 250, minimum, qint64(code) });
        return code;
    }
    // Codes of the customer and source work that SetUp adds again for each test.
    long m_customer = 0;
    long m_source = 0;
};

// Opens the list without a source work, so it covers the works of the whole table. One work has
// neither subcontractor nor currency and must still be listed, with an empty name; a lookup that
// dropped rows without a match would lose it.
TEST_F(SubcontractorWorkTest, MenuListShowsEveryUnarchivedWorkAlsoWithoutSubcontractorOrCurrency)
{
    const long contractor = AddVendor(QStringLiteral("רונית"));
    AddSubWork(m_source, contractor, 100, 0, 40, QStringLiteral("2026-12-20"), QStringLiteral("פרק א"));
    AddSubWork(m_source, 0, 0, 0, 12.5, QStringLiteral("2026-12-20"), QStringLiteral("פרק ב"), 1, 0);
    // The archived work costs 7, so if it slipped into the first view the sum would read 59.50
    // instead of 52.50.
    const long archived
        = AddSubWork(m_source, contractor, 0, 0, 7, QStringLiteral("2026-12-20"), QStringLiteral("ישן"));
    Exec(QStringLiteral("UPDATE TblWorkCont SET Work_Archived = -1 WHERE Work_Code = %1").arg(archived));
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        // The work added last comes first. The date shown is the due date, which AddSubWork fixes
        // at 30/12/2026, not the pay date of 20/12 passed above.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
            (QList<QStringList> {
                { "1", "30/12/2026", "לא", "12.50", "בעבודה", "פרק ב", "41", "", "אורן" },
                { "1", "30/12/2026", "לא", "40.00", "בעבודה", "פרק א", "41", "רונית", "אורן" },
            }));
        // Without a source work there is nothing to attach a new work to and no source cost to
        // take a profit from, so Add and the profit field are disabled while the filter is usable.
        // Opened from a source, Add and the filter are the other way round.
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_ADD));
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_FILTER));
        EXPECT_EQ(d.Text(IDC_SWL_WORKS_SUM), QStringLiteral("52.50"));
        EXPECT_FALSE(d.IsEnabled(IDC_SWL_PROFIT));
        d.Click(IDC_SWL_ARCHIVED);
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 3);
        return d.Click(IDCANCEL);
    });
    CSubcontractorWorkListDlg list;
    // Set here rather than through RunFromSource, which would tie the list to the source work.
    list.m_bNoSource = true;
    list.DoModal();
}

// Follows a new work from the empty form to the list's sums and the stored row. The rates come
// from the only subcontractor, which the form shows without being asked: 0.3 a word, 75 a page and
// a minimum of 50.
TEST_F(SubcontractorWorkTest, NewWorkTakesTheSubcontractorsRatesAndIsSavedForItsSource)
{
    AddPricedSubcontractor(QStringLiteral("רונית"), 0.3, 50);
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_SW_NUM), QStringLiteral("1"));
        EXPECT_EQ(d.Text(IDC_SW_SOURCE_NUM), QStringLiteral("41"));
        EXPECT_EQ(d.Text(IDC_SW_CONTRACTOR), QStringLiteral("רונית"));
        EXPECT_EQ(d.Text(IDC_SW_WORDS_RATE), QStringLiteral("0.3000"));
        EXPECT_EQ(d.Text(IDC_SW_PAGES_RATE), QStringLiteral("75.00"));
        EXPECT_EQ(d.Text(IDC_SW_MIN_PAYMENT), QStringLiteral("50.00"));
        // A work that is not stored yet can be neither deleted nor printed.
        EXPECT_FALSE(d.IsEnabled(IDC_SW_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_SW_PRINT));
        d.Type(IDC_SW_DESC, QStringLiteral("פרק א"));
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("100"));
        // 100 words at 0.3 make 30, below the minimum of 50. The line total stays at 30 and the
        // minimum is applied to the computed cost alone; 500 words make 150, so there the minimum
        // no longer matters.
        EXPECT_EQ(d.Text(IDC_SW_WORDS_TOTAL), QStringLiteral("30.00"));
        EXPECT_EQ(d.Text(IDC_SW_COMPUTED), QStringLiteral("50.00")); // the minimum
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("500"));
        EXPECT_EQ(d.Text(IDC_SW_COMPUTED), QStringLiteral("150.00"));
        // Takes the computed 150 over as the final cost, the figure the list adds up and the table
        // keeps.
        d.Click(IDC_SW_COPY_COMPUTED);
        return d.Click(IDC_SW_SAVE);
    });
    // The question is whether to update the quantities in the source work. Cancel declines that
    // update but not the save itself.
    AnswerMessage(QStringLiteral("האם לעדכן את הכמויות בעבודת המקור?"), IDCANCEL);
    RunFromSource([](CSubcontractorWorkListDlg& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_ADD));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_FILTER));
        d.Click(IDC_LIST_ADD);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
            (QList<QStringList> { { "1", "16/12/2026", "לא", "150.00", "בעבודה", "פרק א", "41", "רונית", "אורן" } }));
        // The profit is the source's cost less the sum of its subcontractor works: 300 - 150 =
        // 150.
        EXPECT_EQ(d.Text(IDC_SWL_WORKS_SUM), QStringLiteral("150.00"));
        EXPECT_EQ(d.Text(IDC_SWL_SOURCE_SUM), QStringLiteral("300.00"));
        EXPECT_EQ(d.Text(IDC_SWL_PROFIT), QStringLiteral("150.00"));
        return d.Click(IDCANCEL);
    });
    // Joins the columns into one string so a single comparison covers the row. In SQL a NULL in
    // any of them would make the whole result NULL, so this also shows that they were filled.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Work_WorkCode || '|' || Work_Num || '|' || Work_WordsCount || '|' || "
                              "Work_CostPerWord || '|' || Work_FinalCost || '|' || Work_CurrencyCode FROM TblWorkCont"))
            .toString(),
        QStringLiteral("%1|1|500.0|0.3|150.0|1").arg(m_source));
    // The roll-up was declined: the source work keeps its quantities.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Work_WordsCount FROM TblWork WHERE Work_Code = %1").arg(m_source)).toDouble(), 0);
}

// Switching the subcontractor must replace the rates but not the quantities. The count is typed as
// 400 over a stored 100 before the switch, so a form that reloaded the record would show 100
// again.
TEST_F(SubcontractorWorkTest, ChangingTheSubcontractorKeepsTheQuantitiesTypedAndTakesItsRates)
{
    const long first = AddPricedSubcontractor(QStringLiteral("א"), 0.3);
    AddPricedSubcontractor(QStringLiteral("ב"), 0.2);
    AddSubWork(m_source, first, 100, 0, 30);
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) {
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("400"));
        d.SelectComboText(IDC_SW_CONTRACTOR, QStringLiteral("ב"));
        EXPECT_EQ(d.Text(IDC_SW_WORDS_COUNT), QStringLiteral("400.00"));
        EXPECT_EQ(d.Text(IDC_SW_WORDS_RATE), QStringLiteral("0.2000"));
        // 400 words at the second subcontractor's 0.2 make 80. No minimum was given, so the
        // computed cost is the same.
        EXPECT_EQ(d.Text(IDC_SW_WORDS_TOTAL), QStringLiteral("80.00"));
        EXPECT_EQ(d.Text(IDC_SW_COMPUTED), QStringLiteral("80.00"));
        return d.Click(IDCANCEL);
    });
    // Two questions follow the switch: whether to change the subcontractor at all, then whether to
    // take its rates into the work. The new rates expected above depend on OK to both.
    AnswerMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את קבלן המשנה"), IDOK);
    AnswerMessage(QStringLiteral("האם לעדכן את תעריפי הקבלן בעבודה?"), IDOK);
    RunFromSource([](CSubcontractorWorkListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
}

// The form opens with the focus on a field: Enter saves the work and never opens the customer's card.
TEST_F(SubcontractorWorkTest, EnterAtOpeningSavesTheWork)
{
    AddSubWork(m_source, AddPricedSubcontractor(QStringLiteral("רונית"), 0.3), 100, 0, 30);
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) {
        // The cast gives null for a control that is not a push button. Enter on a focused button
        // would press that button instead of saving.
        EXPECT_FALSE(qobject_cast<QPushButton*>(d.FocusedControl())) << "a button has the focus";
        return d.PressEnter();
    });
    RunFromSource([](CSubcontractorWorkListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    // The log holds the dialogs opened, in order. An exact match proves that Enter opened no
    // further dialog, such as the customer's card.
    EXPECT_EQ(driver.Log(),
        QStringList({ QStringLiteral("CSubcontractorWorkListDlg"), QStringLiteral("CSubcontractorWorkDlg") }));
}

// Both tabs use the same controls for count and rate, so the form has to swap their contents when
// the tab changes without losing or mixing the two sets.
TEST_F(SubcontractorWorkTest, TheTwoTabsKeepTheirOwnQuantitiesAndRates)
{
    const long contractor = AddPricedSubcontractor(QStringLiteral("א"), 0.0375);
    AddSubWork(m_source, contractor, 100, 0, 3.75);
    // AddSubWork writes no rates, so the work's own rate is set here. Four decimals are needed to
    // notice a rate cut to two: 0.0375 would turn into 0.04.
    Exec(QStringLiteral("UPDATE TblWorkCont SET Work_CostPerWord = 0.0375"));
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_SW_TAB_LABEL), QStringLiteral("תרגום"));
        d.SelectTab(IDC_SW_TABS, 1);
        EXPECT_EQ(d.Text(IDC_SW_TAB_LABEL), QStringLiteral("עריכה"));
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("200"));
        d.Type(IDC_SW_WORDS_RATE, QStringLiteral("0.01"));
        // The computed cost covers both tabs, not just the visible one: 100 x 0.0375 = 3.75 plus
        // 200 x 0.01 = 2 gives 5.75.
        EXPECT_EQ(d.Text(IDC_SW_COMPUTED), QStringLiteral("5.75"));
        d.SelectTab(IDC_SW_TABS, 0);
        EXPECT_EQ(d.Text(IDC_SW_WORDS_RATE), QStringLiteral("0.0375"));
        EXPECT_EQ(d.Text(IDC_SW_WORDS_COUNT), QStringLiteral("100.00"));
        // Saved while the first tab is showing, so the second tab's 200 and 0.01 must come from
        // what the form kept when that tab was left.
        return d.Click(IDC_SW_SAVE);
    });
    AnswerMessage(QStringLiteral("האם לעדכן את הכמויות בעבודת המקור?"), IDCANCEL);
    RunFromSource([](CSubcontractorWorkListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_WordsCount || '|' || Work_CostPerWord || '|' || Work_WordsCount_Edit "
                                    "|| '|' || Work_CostPerWord_Edit FROM TblWorkCont"))
                  .toString(),
        QStringLiteral("100.0|0.0375|200.0|0.01"));
}

TEST_F(SubcontractorWorkTest, SavingAWorkDeletedMeanwhileShowsTheRecordError)
{
    const long work = AddSubWork(m_source, AddVendor(QStringLiteral("א")), 100, 0, 30);
    driver.Answer<CSubcontractorWorkDlg>([this, work](CSubcontractorWorkDlg& d) {
        // Runs when the form is already open on the work, so the row disappears between loading
        // and saving.
        Exec(QStringLiteral("DELETE FROM TblWorkCont WHERE Work_Code = %1").arg(work));
        EXPECT_EQ(d.Click(IDC_SW_SAVE), 0); // the dialog stays open
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"));
    RunFromSource([](CSubcontractorWorkListDlg& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_TRUE(Messages().join(u'|').contains(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה")));
    // Still zero rows: the failed save must not bring the deleted work back as a new one.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWorkCont")).toInt(), 0);
}

// Two works share one expense. Deleting one work along with the expense must also clear the link
// held by the work that remains.
TEST_F(SubcontractorWorkTest, DeletingAWorkCanTakeItsExpenseAlong)
{
    const long contractor = AddVendor(QStringLiteral("א"));
    const long work = AddSubWork(m_source, contractor, 100, 0, 30);
    AddSubWork(m_source, contractor, 100, 0, 20);
    const long expense = AddExpense(QStringLiteral("2026-12-10"), QStringLiteral("עבודה"), 30, 5.1);
    // No WHERE, so both works point at the same expense, and both show "yes" in the column checked
    // below.
    Exec(QStringLiteral("UPDATE TblWorkCont SET Work_ExpenseCode = %1").arg(expense));
    AnswerMessage(QStringLiteral("האם למחוק את העבודה?"), IDOK);
    AnswerMessage(QStringLiteral("האם למחוק את ההוצאה הקשורה לעבודה"), IDOK);
    RunFromSource([work](CSubcontractorWorkListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "כן", "כן" }));
        // The later work is listed first, so the first one added, costing 30, is in row 1. Its
        // code is checked before the delete, which leaves the work costing 20.
        d.SelectRow(IDC_LIST_ROWS, 1);
        EXPECT_EQ(d.GetSelectedCode(), work);
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 1);
        EXPECT_EQ(d.Text(IDC_SWL_WORKS_SUM), QStringLiteral("20.00"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 0);
    // One work is left, so the result is its single link, set back to 0 rather than to the code of
    // the deleted expense.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Work_ExpenseCode) FROM TblWorkCont")).toString(),
        QStringLiteral("0"));
}

// Another PC stores a subcontractor work with the number this new one shows: the save takes the next free number.
TEST_F(SubcontractorWorkTest, ANumberAnotherPcTookMeanwhileIsNotStoredTwice)
{
    DbClientProcess other;
    // A second connection to the same database plays the other PC. Without it the rest proves
    // nothing, so a failure ends the test here.
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    driver.Answer<CSubcontractorWorkDlg>([&other](CSubcontractorWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_SW_NUM), QStringLiteral("1"));
        // The other row is stored after the form has shown number 1 and before it saves, so the
        // number on screen is out of date by the time of the save.
        EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblWorkCont (Work_Num, Work_Desc) VALUES (1, 'other')")),
            QStringLiteral("ok"));
        d.Type(IDC_SW_DESC, QStringLiteral("פרק א"));
        return d.Click(IDC_SW_SAVE);
    });
    RunFromSource([](CSubcontractorWorkListDlg& d) {
        d.Click(IDC_LIST_ADD);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_Num FROM TblWorkCont WHERE Work_Desc = 'פרק א'")).toInt(), 2);
    // Both works exist, so the save moved on to number 2 and did not overwrite the other PC's row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWorkCont")).toInt(), 2);
}
