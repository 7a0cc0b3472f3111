#include "tests/reports/ReportFixture.h"

#include "common/DocumentAmounts.h"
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

// A subcontractor work is listed under its own currency, whatever the customer's work is paid in: 100 shekels
// under a dollar work and 100 under a shekel work are 200.00 shekels. A dollar subcontractor work then closes
// the listing in shekels at the dollar customer work's rate of 4.
TEST_F(ReportTotalsTest, SubcontractorWorksAreTotalledInTheirOwnCurrency)
{
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Code, Vendor_Name) VALUES (5, 'קבלן')"));
    AddWork(1, kDecember, 1000, 2, 4);
    AddWork(2, kDecember, 1000);
    const auto addSubcontractorWork = [this](long workNum, double amount, int currency) {
        Exec(QStringLiteral("INSERT INTO TblWorkCont (Work_WorkCode, Work_ContractorCode, Work_StatusCode, "
                            "Work_CurrencyCode, Work_FinalCost, Work_IssueDate, Work_Desc) SELECT Work_Code, 5, 2, ?, "
                            "?, ?, 'פרק' FROM TblWork WHERE Work_Num = ?"),
            { currency, amount, kDecember, qlonglong(workNum) });
    };
    addSubcontractorWork(1, 100, 1);
    addSubcontractorWork(2, 100, 1);
    const auto subcontractorWorks = [this](const QString& format) {
        Of2026<CWorksReportDlg>(&CReportCommands::OnSubcontractorWorksReport,
            [format](CWorksReportDlg& d) { d.SelectComboText(IDC_REPORT_FORMAT, format); });
    };
    subcontractorWorks(kDetailed);
    EXPECT_EQ(FirstCells(), (QStringList { "מטבע", "ש&quot;ח", "ש&quot;ח", "<b>ש&quot;ח</b>" }));
    EXPECT_EQ(LastTotalsRow().value(3), QStringLiteral("<b>200.00</b>"));

    addSubcontractorWork(1, 100, 2);
    for (const QString& format : { kDetailed, kMonthly }) {
        SCOPED_TRACE(format.toStdString());
        subcontractorWorks(format);
        EXPECT_EQ(FirstCells().mid(FirstCells().size() - 2), (QStringList { "סה''כ כספי בש''ח", "600.00" }));
        EXPECT_EQ(RowsWith(QStringLiteral("<b>דולר</b>")).size(), 1);
    }
}

// The extra sum of a dollar invoice (10 dollars at 4) stands beside its shekel amounts as 40.00 shekels. In
// the section of foreign documents it stands beside the document's own amounts, in its currency, and totals
// per currency: never 10 dollars and 10 euros as one figure under the shekel.
TEST_F(ReportTotalsTest, TheExtraSumIsShownInTheCurrencyOfItsRow)
{
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_ToShekel) "
                        "VALUES (3, 'אירו', 4.3)"));
    const auto addInvoice = [this](int currency, double rate, double extra) {
        const long code = AddDocument(
            QStringLiteral("TblInvoice"), m_customer, kDecember, 100 * rate, 17 * rate, currency > 1 ? currency : 0);
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_CurrencyValue = ?, Invoice_FinalCost_Curr2 = ?, "
                            "Invoice_Vat_Curr2 = ?, Invoice_WithVat_Curr2 = ?, Invoice_ExtraSum_Type = 3, "
                            "Invoice_ExtraSum_Cost = ? WHERE Invoice_Code = ?"),
            { rate, currency > 1 ? 100 : 0, currency > 1 ? 17 : 0, currency > 1 ? 117 + extra : 0, extra,
                qlonglong(code) });
    };
    addInvoice(1, 1, 10);
    addInvoice(2, 4, 10);
    addInvoice(3, 4.5, 10.25);
    const auto invoices = [this](bool foreignApart) {
        Of2026<CInvoiceReportDlg>(&CReportCommands::OnInvoicesReport, [foreignApart](CInvoiceReportDlg& d) {
            d.SelectComboText(IDC_REPORT_FORMAT, kDetailed);
            if (foreignApart)
                d.Click(IDC_REPORT_FOREIGN);
        });
    };
    invoices(false);
    const int extra = 4; // currency, with VAT, VAT, net, extra
    EXPECT_EQ(Rows().value(1).value(extra), QStringLiteral("נוסף"));
    QStringList extras;
    for (const QStringList& row : Rows().mid(2, 3))
        extras << row.value(extra);
    EXPECT_EQ(extras, (QStringList { "46.13", "40.00", "10.00" })); // newest first; 10.25 euros at 4.5: 46.125
    EXPECT_EQ(LastTotalsRow().value(extra), QStringLiteral("<b>96.13</b>"));

    invoices(true);
    const int ownExtra = 8; // after the shekel amounts and the document's own currency and amounts
    EXPECT_EQ(Rows().last().value(0), QStringLiteral("&nbsp;")); // the euro row of the foreign section
    const QList<QStringList> rows = Rows();
    const QStringList shekelTotals = rows.value(rows.size() - 3); // before the dollar and euro rows
    EXPECT_EQ(shekelTotals.value(1), QStringLiteral("<b>994.50</b>")); // 468 + 526.50
    EXPECT_EQ(shekelTotals.value(ownExtra), QStringLiteral("&nbsp;"));
    EXPECT_EQ(RowsWith(QStringLiteral("<b>דולר</b>")).value(0).mid(4, 5),
        (QStringList { "<b>דולר</b>", "<b>127.00</b>", "<b>17.00</b>", "<b>100.00</b>", "<b>10.00</b>" }));
    EXPECT_EQ(RowsWith(QStringLiteral("<b>אירו</b>")).value(0).value(ownExtra), QStringLiteral("<b>10.25</b>"));
}

// A dollar invoice issued long ago at a rate of 1 or less holds 58.50 shekels and no dollars: the section of
// foreign documents shows its own amounts, its shekels back at its rate, in both forms, not zeros.
TEST_F(ReportTotalsTest, AForeignInvoiceHeldInShekelsOnlyShowsItsOwnAmounts)
{
    DocumentAmounts stored;
    stored.finalCost1 = 50;
    stored.vat1 = 8.5;
    stored.withVat1 = 58.5;
    QList<QStringList> expected; // with VAT, VAT, net in dollars
    for (const double rate : { 1.0, 0.9 }) {
        const long code = AddDocument(QStringLiteral("TblInvoice"), m_customer, kDecember, 50, 8.5, 2);
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_CurrencyValue = ? WHERE Invoice_Code = ?"),
            { rate, qlonglong(code) });
        const DocumentAmounts::Own own = stored.OwnAmounts(2, rate);
        expected.prepend({ own.total.Text(), own.vat.Text(), own.net.Text() }); // newest first
    }
    EXPECT_EQ(expected.value(0), (QStringList { "65.00", "9.44", "55.56" }));
    for (const QString& format : { kDetailed, kMonthly }) {
        Of2026<CInvoiceReportDlg>(&CReportCommands::OnInvoicesReport, [format](CInvoiceReportDlg& d) {
            d.SelectComboText(IDC_REPORT_FORMAT, format);
            d.Click(IDC_REPORT_FOREIGN);
        });
        const int own = 5; // after the currency and the shekel amounts, and the document's currency
        if (format == kDetailed) {
            const QList<QStringList> rows = RowsWith(QStringLiteral("דולר"));
            ASSERT_GE(rows.size(), 2) << qPrintable(format);
            EXPECT_EQ(rows.value(0).mid(own, 3), expected.value(0));
            EXPECT_EQ(rows.value(1).mid(own, 3), expected.value(1));
        } else {
            EXPECT_EQ(RowsWith(QStringLiteral("12/2026")).value(0).mid(own, 3),
                (QStringList { "123.50", "17.94", "105.56" }));
        }
        EXPECT_EQ(RowsWith(QStringLiteral("<b>דולר</b>")).value(0).mid(own, 3),
            (QStringList { "<b>123.50</b>", "<b>17.94</b>", "<b>105.56</b>" }))
            << qPrintable(format);
    }
}

// A figure reported two ways is the same figure: with VAT lines of half an agora (1.005, held as
// 1.00499…), the monthly forms sum the rows as the detailed forms show them, and the VAT payable is one.
TEST_F(ReportTotalsTest, DetailedAndMonthlyFormsGiveTheSameFigures)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent) "
                        "VALUES (7, 'רכב', 50)"));
    const QString october = QStringLiteral("2026-10-12 10:00:00");
    for (int i = 0; i < 3; ++i) {
        AddDocument(QStringLiteral("TblInvoice"), m_customer, october, 5.91, 1.005);
        AddExpense(october, 7, 2.01, 14.01); // 1.005 recognised
    }
    QStringList payable;
    for (const QString& format : { kDetailed, kMonthly }) {
        driver.Answer<CInvoiceReportDlg>([format](CInvoiceReportDlg& d) {
            d.SelectComboText(IDC_REPORT_FORMAT, format);
            return d.Click(IDOK);
        });
        commands.OnVatIncomeTaxReport();
        EXPECT_EQ(ValueBeside(QStringLiteral("המס על העסקאות:")), QStringLiteral("3.03 ש''ח"));
        EXPECT_EQ(ValueBeside(QStringLiteral("המס על תשומות אחרות:")), QStringLiteral("3.03 ש''ח"));
        payable << ValueBeside(QStringLiteral("הסכום לתשלום:"));
    }
    EXPECT_EQ(payable, (QStringList { "0.00 ש''ח", "0.00 ש''ח" }));

    // Dollar payments of 0.50 at 4.01 are 2.01 shekels each (2.005): the month is 1 + 2.01 + 2.01.
    AddReceiptPayment(QStringLiteral("2026-06-01 10:00:00"), 1);
    AddReceiptPayment(QStringLiteral("2026-06-02 10:00:00"), 0.5, 2, 4.01);
    AddReceiptPayment(QStringLiteral("2026-06-03 10:00:00"), 0.5, 2, 4.01);
    ActualReceipts(kMonthly);
    EXPECT_EQ(RowsWith(QStringLiteral("6/2026")).value(0).value(0), QStringLiteral("5.02"));
    ActualReceipts(kDetailed);
    EXPECT_EQ(FirstCells().last(), QStringLiteral("5.02"));
}

// A month with a fixed-asset expense: the VAT report tells the asset's input VAT from the other input VAT
// alike in its detailed and monthly forms, counting only the month's paid expenses, as the month's PCN874
// file does (340 of assets).
TEST_F(ReportTotalsTest, BothFormsOfTheVatReportShowTheSameAssetAndOtherInputVat)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent, "
                        "ExpenseType_IsProperty) VALUES (7, 'מחשבים', 100, -1)"));
    AddExpense(QStringLiteral("2026-02-10 10:00:00"), 7, 340, 2340);
    AddExpense(QStringLiteral("2026-02-12 10:00:00"), 1, 17, 117);
    AddExpense(QStringLiteral("2026-02-14 10:00:00"), 7, 999, 9999, 1); // not paid yet
    AddExpense(QStringLiteral("2026-03-01 10:00:00"), 7, 500, 3500); // next month
    for (const QString& format : { kDetailed, kMonthly }) {
        SCOPED_TRACE(format.toStdString());
        driver.Answer<CInvoiceReportDlg>([format](CInvoiceReportDlg& d) {
            d.SetDate(IDC_REPORT_FROM, QDate(2026, 2, 1));
            d.SetDate(IDC_REPORT_TO, QDate(2026, 2, 28));
            d.SelectComboText(IDC_REPORT_FORMAT, format);
            return d.Click(IDOK);
        });
        commands.OnVatIncomeTaxReport();
        EXPECT_EQ(ValueBeside(QStringLiteral("מס תשומות על ציוד ונכסים קבועים:")), QStringLiteral("340.00 ש''ח"));
        EXPECT_EQ(ValueBeside(QStringLiteral("המס על תשומות אחרות:")), QStringLiteral("17.00 ש''ח"));
        EXPECT_EQ(ValueBeside(QStringLiteral("הסכום לתשלום:")), QStringLiteral("-357.00 ש''ח"));
    }
}

// A dollar receipt of 117 $ at rate 4 paid with 117 $: its detailed row stands under "דולר" with its payment
// and its total in dollars alike, never its 468 shekels.
TEST_F(ReportTotalsTest, AReceiptsRowShowsItsTotalInItsOwnCurrency)
{
    const DocumentAmounts a = DocumentAmounts::FromOwn(100, 17, 117, 4, true);
    const long receipt
        = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, kDecember, a.finalCost1, a.vat1, 2, 2);
    Exec(QStringLiteral("UPDATE TblInvoiceRec SET Invoice_CurrencyValue = 4, Invoice_FinalCost_Curr2 = ?, "
                        "Invoice_Vat_Curr2 = ?, Invoice_WithVat_Curr2 = ? WHERE Invoice_Code = ?"),
        { a.finalCost2, a.vat2, a.withVat2, qlonglong(receipt) });
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_Sum, Pay_PayType) VALUES (?, ?, 117, "
                        "'העברה בנקאית')"),
        { qlonglong(receipt), kDecember });

    ActualReceipts(kDetailed);
    const QStringList row = RowsWith(QStringLiteral("open:receipt=")).value(0);
    EXPECT_EQ(row.value(0), QStringLiteral("דולר"));
    EXPECT_EQ(row.value(1), QStringLiteral("117.00")); // the payment
    EXPECT_EQ(row.value(5), QStringLiteral("117.00")); // the receipt's total
}
