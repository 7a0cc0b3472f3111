#include "tests/reports/ReportFixture.h"

#include "reports/ExpensesReportDlg.h"
#include "reports/InvoiceReportDlg.h"
#include "reports/ReportDatesDlg.h"
#include "reports/WorksReportDlg.h"
#include "resources/main/resource.h"

#include <functional>

// The figures of the reports as the user asks for them through their dialogs: an expense type chosen is
// that type alone, a total is the sum of the values shown, and amounts of two currencies are never added
// into one figure.
namespace {
const QString kDecember = QStringLiteral("2026-12-10 10:00:00");
const QString kDetailed = QStringLiteral("מפורט");
const QString kMonthly = QStringLiteral("מסוכם חודשי");

class ReportTotalsTest : public ReportCommandsFixture {
protected:
    void SetUp() override
    {
        ReportCommandsFixture::SetUp();
        Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_ToShekel) "
                            "VALUES (2, 'דולר', 3.9)"));
    }

    // Runs a report command whose filter dialog is given the whole of 2026, then the choice.
    template <class Dlg> void Of2026(void (CReportCommands::*command)(), std::function<void(Dlg&)> choose)
    {
        driver.Answer<Dlg>([choose](Dlg& d) {
            d.SetDate(IDC_REPORT_FROM, QDate(2026, 1, 1));
            d.SetDate(IDC_REPORT_TO, QDate(2026, 12, 31));
            choose(d);
            return d.Click(IDOK);
        });
        (commands.*command)();
    }
    // The expenses report, or the summary by type, for the expense type chosen by its name.
    void ExpensesOfType(const QString& type, bool summary)
    {
        Of2026<CExpensesReportDlg>(
            summary ? &CReportCommands::OnExpenseTypeSummary : &CReportCommands::OnExpensesReport,
            [type](CExpensesReportDlg& d) { d.SelectComboText(IDC_REPORT_EXPENSE_TYPE, type); });
    }
    void ActualReceipts(const QString& format)
    {
        Of2026<CInvoiceReportDlg>(&CReportCommands::OnActualReceiptsReport,
            [format](CInvoiceReportDlg& d) { d.SelectComboText(IDC_REPORT_FORMAT, format); });
    }
    void Works(const QString& format)
    {
        Of2026<CWorksReportDlg>(&CReportCommands::OnWorksReport,
            [format](CWorksReportDlg& d) { d.SelectComboText(IDC_REPORT_FORMAT, format); });
    }
    // A work (not a quote) of the customer in a currency at a rate, closed.
    void AddWork(long num, const QString& issueDate, double amount, int currency = 1, double rate = 0)
    {
        Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_IssueDate, Work_StatusCode, "
                            "Work_CurrencyCode, Work_CurrencyValue, Work_FinalCost, Work_Desc) "
                            "VALUES (?, ?, ?, 2, ?, ?, ?, 'תרגום')"),
            { qlonglong(num), qlonglong(m_customer), issueDate, currency, rate, amount });
    }
    // A paid receipt in a second currency (0 the home currency) at a rate, with one payment of the sum.
    void AddReceiptPayment(const QString& date, double sum, int currency = 0, double rate = 0)
    {
        const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, date, sum, 0, currency, 2);
        Exec(QStringLiteral("UPDATE TblInvoiceRec SET Invoice_CurrencyValue = ? WHERE Invoice_Code = ?"),
            { rate, qlonglong(receipt) });
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_Sum, Pay_PayType) "
                            "VALUES (?, ?, ?, 'מזומן')"),
            { qlonglong(receipt), date, sum });
    }
    // The first cells of the page's rows after the letterhead: captions, groups, subtotals and totals.
    QStringList FirstCells() const
    {
        QStringList cells;
        for (const QStringList& row : Rows().mid(1))
            cells << row.value(0);
        return cells;
    }
};
}

// Expenses made from subcontractor works have the type with code 0, "קבלני משנה": choosing it lists those
// alone, in the expenses report and in the summary by type; "הכל" lists every expense.
TEST_F(ReportTotalsTest, TheSubcontractorsExpenseTypeIsATypeOfItsOwn)
{
    AddExpense(kDecember, 0, 17, 117);
    AddExpense(kDecember, 1, 17, 117);
    AddExpense(kDecember, 1, 17, 117);
    const struct {
        const char* type;
        bool summary;
        int withVatColumn;
        const char* total;
    } cases[] = {
        { "קבלני משנה", false, 1, "<b>117.00</b>" },
        { "קבלני משנה", true, 0, "<b>117.00</b>" },
        { "הכל", false, 1, "<b>351.00</b>" },
        { "הכל", true, 0, "<b>351.00</b>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.summary ? " summary" : " report"));
        ExpensesOfType(QString::fromUtf8(c.type), c.summary);
        EXPECT_EQ(LastTotalsRow().value(c.withVatColumn), QString::fromUtf8(c.total));
    }
}

// Two expenses whose recognised VAT is 11.3339 each show 11.33 twice: the listing's total is 22.66, and the
// VAT report's input VAT is that same total.
TEST_F(ReportTotalsTest, AComputedColumnTotalsTheValuesShownAndTheVatReportTakesThatTotal)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent) "
                        "VALUES (7, 'רכב', 66.67)"));
    AddExpense(QStringLiteral("2026-11-10 10:00:00"), 7, 17, 117);
    AddExpense(QStringLiteral("2026-11-12 10:00:00"), 7, 17, 117);
    ExpensesOfType(QStringLiteral("רכב"), false);
    EXPECT_EQ(RowsWith(QStringLiteral("11.33")).size(), 2);
    EXPECT_EQ(LastTotalsRow().value(0), QStringLiteral("<b>22.66</b>"));

    driver.Answer<CInvoiceReportDlg>([](CInvoiceReportDlg& d) { return d.Click(IDOK); }); // October-November
    commands.OnVatIncomeTaxReport();
    EXPECT_EQ(ValueBeside(QStringLiteral("המס על תשומות אחרות:")), QStringLiteral("22.66 ש''ח"));
    EXPECT_EQ(ValueBeside(QStringLiteral("הסכום לתשלום:")), QStringLiteral("-22.66 ש''ח"));
}

// The document types report is in shekels: a work of 100 dollars at its rate of 3.5 counts as 350.
TEST_F(ReportTotalsTest, DocumentTypesCountWorksOfASecondCurrencyAtTheirOwnRate)
{
    AddWork(1, kDecember, 1000);
    AddWork(2, kDecember, 100, 2, 3.5);
    driver.Answer<CReportDatesDlg>([](CReportDatesDlg& d) {
        d.SetDate(IDC_REPORT_FROM, QDate(2026, 12, 1));
        d.SetDate(IDC_REPORT_TO, QDate(2026, 12, 31));
        return d.Click(IDOK);
    });
    commands.OnDocTypesReport();
    const QStringList works = RowsWith(QStringLiteral("הזמנה")).value(0);
    EXPECT_EQ(works.value(0), QStringLiteral("1350.00"));
    EXPECT_EQ(works.value(1), QStringLiteral("2"));
}

// Payments in shekels and in dollars at the receipt's rate of 4: each month's figure is in shekels; the
// detailed form totals each currency and closes with the sum in shekels.
TEST_F(ReportTotalsTest, ActualReceiptsNeverAddTwoCurrencies)
{
    AddReceiptPayment(QStringLiteral("2026-06-01 10:00:00"), 100);
    AddReceiptPayment(QStringLiteral("2026-06-02 10:00:00"), 50, 2, 4);
    AddReceiptPayment(QStringLiteral("2026-07-01 10:00:00"), 10, 2, 4);

    ActualReceipts(kMonthly);
    EXPECT_EQ(Rows().value(1), (QStringList { "סה''כ כספי בש''ח", "חודש הפקה" }));
    EXPECT_EQ(RowsWith(QStringLiteral("6/2026")).value(0).value(0), QStringLiteral("300.00"));
    EXPECT_EQ(RowsWith(QStringLiteral("7/2026")).value(0).value(0), QStringLiteral("40.00"));

    ActualReceipts(kDetailed);
    EXPECT_EQ(FirstCells(),
        (QStringList { "מטבע", "דולר", "דולר", "<b>דולר</b>", "מטבע", "ש&quot;ח", "<b>ש&quot;ח</b>", "סה''כ כספי בש''ח",
            "340.00" }));
    EXPECT_EQ(RowsWith(QStringLiteral("<b>דולר</b>")).value(0).value(1), QStringLiteral("<b>60.00</b>"));
    EXPECT_EQ(LastTotalsRow().value(1), QStringLiteral("<b>100.00</b>"));
    EXPECT_TRUE(Page().contains(QStringLiteral("סה''כ בש''ח לפי שער כל מסמך")));
}

// The works report, in both forms, gives each currency one total and closes with their sum in shekels; a
// listing of one currency has no such closing figure.
TEST_F(ReportTotalsTest, WorksReportTotalsEachCurrencyOnceAndClosesInShekels)
{
    AddWork(1, QStringLiteral("2026-11-05 10:00:00"), 1000);
    AddWork(2, QStringLiteral("2026-11-06 10:00:00"), 100, 2, 3.5);
    AddWork(3, QStringLiteral("2026-12-05 10:00:00"), 500);
    AddWork(4, QStringLiteral("2026-12-06 10:00:00"), 10, 2, 4);

    Works(kMonthly);
    EXPECT_EQ(FirstCells(),
        (QStringList { "מטבע", "דולר", "דולר", "<b>דולר</b>", "מטבע", "ש&quot;ח", "ש&quot;ח", "<b>ש&quot;ח</b>",
            "סה''כ כספי בש''ח", "1890.00" }));
    EXPECT_EQ(RowsWith(QStringLiteral("<b>דולר</b>")).value(0).value(1), QStringLiteral("<b>110.00</b>"));
    EXPECT_EQ(LastTotalsRow().value(1), QStringLiteral("<b>1500.00</b>"));

    Works(kDetailed);
    EXPECT_EQ(FirstCells().mid(8), (QStringList { "סה''כ כספי בש''ח", "1890.00" }));

    Exec(QStringLiteral("DELETE FROM TblWork WHERE Work_CurrencyCode = 2"));
    Works(kDetailed);
    EXPECT_FALSE(Page().contains(QStringLiteral("סה''כ כספי בש''ח")));
    EXPECT_EQ(LastTotalsRow().value(1), QStringLiteral("<b>1500.00</b>"));
}
