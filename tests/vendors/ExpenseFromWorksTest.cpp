/*
 * Books subcontractor works as expenses and reads the tables back to check the sums, the links and
 * the refusals. Some cases call CExpenseFromWorks::CreateExpense directly with work codes; others
 * press the button of the works list, which books the marked rows and then opens the expenses
 * list. The works hang on the one source work in m_source. Dialog scripts and message answers are
 * queued before the call that needs them, because DoModal returns only once the dialog is closed.
 */
#include "tests/vendors/VendorsFixture.h"

#include "resources/main/resource.h"
#include "vendors/ExpenseFromWorks.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"

// Booking subcontractor works as expenses, one per subcontractor.
class ExpenseFromWorksTest : public VendorsTest {
protected:
    void SetUp() override
    {
        VendorsTest::SetUp();
        m_source = AddSourceWork(AddCustomer(QStringLiteral("לקוח")), 1);
    }
    // Joins the stored columns in this order: description, VAT, total, vendor, type, date, invoice
    // number, not-paid flag. In SQL a NULL joined with || makes the whole text NULL, so a missing
    // date or invoice number fails the comparison; the empty slot in the expected texts is an
    // empty invoice number.
    QString Expense(long code)
    {
        return Scalar(
            QStringLiteral("SELECT Expense_Desc || '|' || printf('%.2f|%.2f', Expense_Vat, Expense_WithVat) "
                           "|| '|' || Expense_VendorCode || '|' || Expense_TypeCode || '|' || Expense_Date || "
                           "'|' || Expense_InvoiceNo || '|' || Expense_NotPaid FROM TblExpense WHERE "
                           "Expense_Code = %1")
                .arg(code))
            .toString();
    }
    long m_source = 0;
};

// The works are worth 100 and 250: 350 net, 17% VAT of 59.50, total 409.50. The expense takes the
// date of the later work, type 0 and a general description in place of either work's own.
TEST_F(ExpenseFromWorksTest, TwoWorksGiveOneExpenseWithTheirSumAndVat)
{
    const long contractor = AddVendor(QStringLiteral("קבלן"));
    const long first = AddSubWork(m_source, contractor, 0, 0, 100, QStringLiteral("2026-12-20"));
    const long second = AddSubWork(m_source, contractor, 0, 0, 250, QStringLiteral("2026-12-24"));
    const long code = CExpenseFromWorks::CreateExpense({ first, second });
    ASSERT_NE(code, 0);
    EXPECT_EQ(
        Expense(code), QStringLiteral("עבודות תרגום ועריכה|59.50|409.50|%1|0|2026-12-24 00:00:00||0").arg(contractor));
    // Both works must carry the same expense code, so the order in which group_concat visits them
    // doesn't matter.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Work_ExpenseCode) FROM TblWorkCont")).toString(),
        QStringLiteral("%1,%1").arg(code));
    // The expense's type counts its whole VAT where the reports sum the recognised VAT.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT printf('%.2f', TblExpense.Expense_Vat * TblExpenseType.ExpenseType_VATPercent "
                              "/ 100) FROM TblExpense INNER JOIN TblExpenseType ON "
                              "TblExpenseType.ExpenseType_Code = TblExpense.Expense_TypeCode"))
            .toString(),
        QStringLiteral("59.50"));
}

TEST_F(ExpenseFromWorksTest, OneWorkLendsItsDescriptionOnlyToItsOwnExpense)
{
    const long contractor = AddVendor(QStringLiteral("קבלן"));
    // Booked first, so that there is already another expense when the second one gets its
    // description.
    const long older = CExpenseFromWorks::CreateExpense(
        { AddSubWork(m_source, contractor, 0, 0, 10, QStringLiteral("2026-12-01"), QStringLiteral("ישן")) });
    const long work
        = AddSubWork(m_source, contractor, 0, 0, 100, QStringLiteral("2026-12-20"), QStringLiteral("פרק ג"));
    const long code = CExpenseFromWorks::CreateExpense({ work });
    EXPECT_EQ(Expense(code), QStringLiteral("פרק ג|17.00|117.00|%1|0|2026-12-20 00:00:00||0").arg(contractor));
    // Read again after the second booking: the older expense must still have its own description,
    // amounts and date.
    EXPECT_EQ(Expense(older), QStringLiteral("ישן|1.70|11.70|%1|0|2026-12-01 00:00:00||0").arg(contractor));
}

// A work booked since the list was read (from another PC) is refused inside the booking: no second expense,
// and the other works marked with it stay unbooked.
TEST_F(ExpenseFromWorksTest, AWorkBookedMeanwhileMakesNoSecondExpense)
{
    const long contractor = AddVendor(QStringLiteral("קבלן"));
    const long booked = AddSubWork(m_source, contractor, 0, 0, 100);
    const long other = AddSubWork(m_source, contractor, 0, 0, 50);
    const long first = CExpenseFromWorks::CreateExpense({ booked });
    ASSERT_NE(first, 0);
    AnswerMessageWithDatabaseFree(QStringLiteral("אין לבחור עבודות שיש להן הוצאה"));
    // The free work comes first in the list, so the refusal over the second one must also leave
    // the first unlinked.
    EXPECT_EQ(CExpenseFromWorks::CreateExpense({ other, booked }), 0);
    EXPECT_EQ(Messages(), QStringList { "אין לבחור עבודות שיש להן הוצאה" });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 1);
    // The inner ORDER BY fixes the order of the joined codes: the booked work keeps its first
    // expense, and the other still has 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Work_ExpenseCode) FROM (SELECT Work_ExpenseCode FROM "
                                    "TblWorkCont ORDER BY Work_Code)"))
                  .toString(),
        QStringLiteral("%1,0").arg(first));
}

// Works are grouped by subcontractor code, not by name: a and twin share a name yet get separate
// expenses. The expenses are numbered in the order their subcontractors are first met going down
// the list: a, b, twin.
TEST_F(ExpenseFromWorksTest, MarkedWorksMakeOneExpensePerSubcontractorInTheOrderMet)
{
    const long a = AddVendor(QStringLiteral("א"));
    const long b = AddVendor(QStringLiteral("ב"));
    const long twin = AddVendor(QStringLiteral("א")); // another subcontractor of the same name
    // Newest first in the list: a, b, a, b, a, twin.
    AddSubWork(m_source, twin, 0, 0, 5);
    for (long contractor : { a, b, a, b, a })
        AddSubWork(m_source, contractor, 0, 0, 100);
    bool expensesShown = false;
    // The list of expenses opens by itself after the booking, while the works list is still open,
    // and shows one row per subcontractor.
    driver.Answer<CExpenseListDlg>([&](CExpenseListDlg& d) {
        expensesShown = true;
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 3);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        // The last argument is false for the first row and true for the others, which adds them to
        // the selection instead of replacing it.
        for (int row = 0; row < 6; ++row)
            d.SelectRow(IDC_LIST_ROWS, row, row > 0);
        d.Click(IDC_SWL_CREATE_EXPENSE);
        // The rows are refreshed in place: column 2 now says of each work that it has an expense.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "כן", "כן", "כן", "כן", "כן", "כן" }));
        // Again on the same rows: refused.
        d.Click(IDC_SWL_CREATE_EXPENSE);
        return d.Click(IDCANCEL);
    });
    // Answers the second click only; the first booking goes through without a message.
    AnswerMessage(QStringLiteral("אין לבחור עבודות שיש להן הוצאה"));
    CSubcontractorWorkListDlg list;
    list.m_bNoSource = true;
    list.DoModal();
    EXPECT_TRUE(expensesShown);
    EXPECT_EQ(Messages(), QStringList { "אין לבחור עבודות שיש להן הוצאה" });
    // With 17% VAT: a has three works, 300 net and 351 in total; b has two, 200 and 234; twin has
    // one, 5 and 5.85.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Expense_VendorCode || ':' || Expense_WithVat) FROM "
                                    "(SELECT * FROM TblExpense ORDER BY Expense_Code)"))
                  .toString(),
        QStringLiteral("%1:351.0,%2:234.0,%3:5.85").arg(a).arg(b).arg(twin));
    // Each work is linked to its own subcontractor's expense.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWorkCont INNER JOIN TblExpense ON Work_ExpenseCode = "
                                    "Expense_Code AND Work_ContractorCode = Expense_VendorCode"))
                  .toInt(),
        6);
}

TEST_F(ExpenseFromWorksTest, NothingMarkedMakesNothing)
{
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_SWL_CREATE_EXPENSE));
        // The button is disabled with nothing marked, so the handler is called directly to reach
        // its own check and message.
        d.OnCreateExpense();
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("יש לבחור עבודה אחת לפחות"));
    CSubcontractorWorkListDlg list;
    list.m_bNoSource = true;
    list.DoModal();
    EXPECT_EQ(Messages(), QStringList { "יש לבחור עבודה אחת לפחות" });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 0);
}
