#include "tests/vendors/VendorsFixture.h"

#include "resources/main/resource.h"
#include "vendors/ExpenseFromWorks.h"
#include "vendors/SubcontractorWorkListDlg.h"

// Subcontractors paid in another currency: a work in dollars counts in shekels at the rate of the customer's
// work it belongs to when that work is in dollars with a rate, otherwise at the dollar's current rate.
namespace {
class ForeignSubcontractorWorksTest : public VendorsTest {
protected:
    void SetUp() override
    {
        VendorsTest::SetUp();
        Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_ToShekel) "
                            "VALUES (2, 'דולר', 3.9), (3, 'אירו', 0)"));
        m_customer = AddCustomer(QStringLiteral("לקוח"));
        m_contractor = AddVendor(QStringLiteral("קבלן"));
    }
    // A customer's work in a currency at a rate (0: none).
    long AddSourceIn(long currency, double rate, double finalCost = 0)
    {
        const long code = AddSourceWork(m_customer, 7, 0, 0, 0, finalCost);
        Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = ?, Work_CurrencyValue = ? WHERE Work_Code = ?"),
            { qint64(currency), rate, qint64(code) });
        return code;
    }
    long AddWorkIn(long source, double amount, long currency)
    {
        return AddSubWork(source, m_contractor, 0, 0, amount, QStringLiteral("2026-12-20"), QStringLiteral("תרגום"),
            1, currency);
    }
    QString ExpenseAmounts(long code)
    {
        return Scalar(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f', Expense_WithVat - Expense_Vat, Expense_Vat, "
                                     "Expense_WithVat) FROM TblExpense WHERE Expense_Code = ?"),
            { qint64(code) })
            .toString();
    }
    long m_customer = 0;
    long m_contractor = 0;
};
}

// The expense is in shekels: each work converted at its own rate, the VAT taken once of their sum.
TEST_F(ForeignSubcontractorWorksTest, AnExpenseFromWorksIsTheirSumInShekels)
{
    const struct {
        const char* name;
        long sourceCurrency;
        double sourceRate;
        QList<std::pair<double, long>> works; // amount, currency
        const char* expense; // net | VAT | total
    } cases[] = {
        { "dollars under a dollar work at 4", 2, 4, { { 100, 2 } }, "400.00|68.00|468.00" },
        { "dollars under a shekel work: the current rate", 1, 0, { { 100, 2 } }, "390.00|66.30|456.30" },
        { "dollars under a dollar work without a rate", 2, 0, { { 100, 2 } }, "390.00|66.30|456.30" },
        { "shekels and dollars together", 2, 4, { { 100, 1 }, { 100, 2 } }, "500.00|85.00|585.00" },
        // Each work is converted as the list shows it: 0.39 three times, not 0.30 dollars at once (1.16).
        { "each work at its own rounding", 2, 3.8765, { { 0.1, 2 }, { 0.1, 2 }, { 0.1, 2 } }, "1.17|0.20|1.37" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long source = AddSourceIn(c.sourceCurrency, c.sourceRate);
        QList<long> works;
        for (const auto& [amount, currency] : c.works)
            works << AddWorkIn(source, amount, currency);
        const long expense = CExpenseFromWorks::CreateExpense(works);
        ASSERT_NE(expense, 0);
        EXPECT_EQ(ExpenseAmounts(expense), QString::fromUtf8(c.expense));
    }
}

// A work in a currency that has no rate cannot be booked in shekels: the user is told, nothing is written.
TEST_F(ForeignSubcontractorWorksTest, AWorkInACurrencyWithoutARateMakesNoExpense)
{
    const long source = AddSourceIn(1, 0);
    const long shekels = AddWorkIn(source, 100, 1);
    const long euros = AddWorkIn(source, 100, 3);
    AnswerMessage(QStringLiteral("לא הוגדר שער המרה למטבע אירו"));
    EXPECT_EQ(CExpenseFromWorks::CreateExpense({ shekels, euros }), 0);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sum(Work_ExpenseCode) FROM TblWorkCont")).toInt(), 0);
}

// A 1000-shekel work with subcontractor works of 100 shekels and 100 dollars (at 4): the works cost 500 shekels
// and leave 500 of profit, whether listed from the work or from the menu; deleting the dollar work leaves 100.
TEST_F(ForeignSubcontractorWorksTest, TheWorksSumAndProfitAreShekelFigures)
{
    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 4 WHERE Currency_Code = 2"));
    const long source = AddSourceIn(1, 0, 1000);
    AddWorkIn(source, 100, 1);
    AddWorkIn(source, 100, 2);
    AnswerMessage(QStringLiteral("האם למחוק את העבודה?"), IDOK);
    AnswerMessage(QStringLiteral("האם למחוק את ההוצאה הקשורה לעבודה"), IDOK);
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "100.00", "100.00" })); // each in its own currency
        EXPECT_EQ(d.Text(IDC_SWL_WORKS_SUM), QStringLiteral("500.00"));
        EXPECT_EQ(d.Text(IDC_SWL_SOURCE_SUM), QStringLiteral("1000.00"));
        EXPECT_EQ(d.Text(IDC_SWL_PROFIT), QStringLiteral("500.00"));
        d.SelectRow(IDC_LIST_ROWS, 0); // newest first: the dollar work
        d.Click(IDC_LIST_DELETE);
        EXPECT_EQ(d.Text(IDC_SWL_WORKS_SUM), QStringLiteral("100.00"));
        EXPECT_EQ(d.Text(IDC_SWL_PROFIT), QStringLiteral("900.00"));
        return d.Click(IDCANCEL);
    });
    CSubcontractorWorkListDlg fromWork;
    fromWork.m_nSourceWorkCode = source;
    fromWork.m_fSourceCost = 1000;
    fromWork.m_bShowArchived = 1;
    fromWork.DoModal();

    AddWorkIn(source, 50, 2);
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        EXPECT_EQ(d.Text(IDC_SWL_WORKS_SUM), QStringLiteral("300.00"));
        return d.Click(IDCANCEL);
    });
    CSubcontractorWorkListDlg fromMenu;
    fromMenu.m_bNoSource = true;
    fromMenu.DoModal();
}
