#include "tests/reports/ReportFixture.h"

#include "platform/afx/Clock.h"
#include "reports/VatReport.h"

namespace {
using VatReportTest = ReportTest;
}

// The periodic VAT return of a small office: local documents with and without VAT, a foreign-currency
// document, and one expense of a fully recognised type beside one fixed asset recognised at half.
TEST_F(VatReportTest, TheCalculationTableAddsUpTheSections)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name) VALUES (2, 'דולר')"));
    Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 5 WHERE Value_Desc = 'IRSPercent'"));
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Desc, ExpenseType_VATPercent, ExpenseType_IsProperty) "
                        "VALUES ('ציוד', 50, 1)"));
    const long asset = LastCode(QStringLiteral("TblExpenseType"), QStringLiteral("ExpenseType_Code"));
    const QString day = QStringLiteral("2026-10-15 09:00:00");
    AddDocument(QStringLiteral("TblInvoice"), customer, day, 1000, 170);
    AddDocument(QStringLiteral("TblInvoice"), customer, day, 500, 0);
    const long foreign = AddDocument(QStringLiteral("TblInvoice"), customer, day, 2000, 0, 2);
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_FinalCost_Curr2 = 500 WHERE Invoice_Code = ?"),
        { qlonglong(foreign) });
    AddExpense(day, 1, 17, 117);
    AddExpense(day, int(asset), 170, 1170);
    AddExpense(day, 1, 999, 9999, 1); // not paid yet: not part of the return

    ASSERT_TRUE(CVatReport(writer).BuildVatIncomeTaxReport(QStringLiteral("DESC"), QStringLiteral("חשבוניות מס"),
        QDateTime(QDate(2026, 9, 1), QTime(0, 0)), QDateTime(QDate(2026, 10, 31), QTime(0, 0)), QStringLiteral("1,2"),
        QStringLiteral("מפורט"), false));
    const struct {
        const char* label;
        const char* value;
    } expected[] = {
        { "המחזור העסקי:", "3500.00 ש''ח" },
        { "עסקאות פטורות או בשיעור אפס:", "2500.00 ש''ח" },
        { "מקדמה עפ''י אחוז (5.00%) מהמחזור העסקי:", "175.00 ש''ח" },
        { "עסקאות חייבות ללא מע''מ:", "1000.00 ש''ח" },
        { "המס על העסקאות:", "170.00 ש''ח" },
        { "מס תשומות על ציוד ונכסים קבועים:", "85.00 ש''ח" },
        { "המס על תשומות אחרות:", "17.00 ש''ח" },
        { "הסכום לתשלום:", "68.00 ש''ח" },
    };
    for (const auto& e : expected)
        EXPECT_EQ(ValueBeside(QString::fromUtf8(e.label)), QString::fromUtf8(e.value)) << e.label;
    EXPECT_EQ(Page().count(QStringLiteral("</html>")), 3); // the three sections, then the calculation
    EXPECT_EQ(shown.last(), CReportWriter::ReportPath());
}

// Taxable or exempt by whether the document charged VAT, not by its currency. A dollar invoice at rate 4
// with VAT is taxable and its VAT is VAT on sales, also when it was saved before the one rule for a
// document's amounts (0 shekels of VAT, its total held as its net); one without VAT is exempt.
TEST_F(VatReportTest, ADollarInvoiceCountsByTheVatItCharged)
{
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name) VALUES (2, 'דולר')"));
    const long customer = AddCustomer(QStringLiteral("לקוח בדולרים"));
    const struct {
        const char* name;
        double net, vat, vat2; // as stored
        const char* turnover;
        const char* exempt;
        const char* taxable;
        const char* salesVat;
    } cases[] = {
        { "issued with VAT", 400, 68, 17, "400.00", "0.00", "400.00", "68.00" },
        { "saved before the rule", 468, 0, 17, "400.00", "0.00", "400.00", "68.00" },
        { "abroad, without VAT", 400, 0, 0, "400.00", "400.00", "0.00", "0.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        const long code = AddDocument(
            QStringLiteral("TblInvoice"), customer, QStringLiteral("2026-10-15 09:00:00"), c.net, c.vat, 2);
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_CurrencyValue = 4, Invoice_FinalCost_Curr2 = 100, "
                            "Invoice_Vat_Curr2 = ?, Invoice_WithVat_Curr2 = 100 + ?, Invoice_WithVat = 400 + 4 * ? "
                            "WHERE Invoice_Code = ?"),
            { c.vat2, c.vat2, c.vat2, qlonglong(code) });
        ASSERT_TRUE(CVatReport(writer).BuildVatIncomeTaxReport(QStringLiteral("DESC"), QStringLiteral("חשבוניות מס"),
            QDateTime(QDate(2026, 9, 1), QTime(0, 0)), QDateTime(QDate(2026, 10, 31), QTime(0, 0)), QString(),
            QStringLiteral("מפורט"), false));
        const QString shekels = QStringLiteral(" ש''ח");
        EXPECT_EQ(ValueBeside(QStringLiteral("המחזור העסקי:")), QLatin1String(c.turnover) + shekels);
        EXPECT_EQ(ValueBeside(QStringLiteral("עסקאות פטורות או בשיעור אפס:")), QLatin1String(c.exempt) + shekels);
        EXPECT_EQ(ValueBeside(QStringLiteral("עסקאות חייבות ללא מע''מ:")), QLatin1String(c.taxable) + shekels);
        EXPECT_EQ(ValueBeside(QStringLiteral("המס על העסקאות:")), QLatin1String(c.salesVat) + shekels);
        EXPECT_EQ(ValueBeside(QStringLiteral("הסכום לתשלום:")), QLatin1String(c.salesVat) + shekels);
    }
}

TEST(VatPeriodTest, TheDefaultPeriodIsTheTwoMonthsBefore)
{
    const struct {
        QDate today;
        QDate from;
        QDate to;
    } cases[] = {
        { QDate(2027, 3, 15), QDate(2027, 1, 1), QDate(2027, 2, 28) },
        { QDate(2027, 3, 1), QDate(2026, 12, 1), QDate(2027, 2, 28) }, // 60 days back is 31 December
        { QDate(2028, 3, 1), QDate(2028, 1, 1), QDate(2028, 2, 29) },
        { QDate(2027, 1, 31), QDate(2026, 12, 1), QDate(2026, 12, 31) },
    };
    for (const auto& c : cases) {
        Clock::Set(QDateTime(c.today, QTime(14, 0)));
        QDateTime from, to;
        CVatReport::GetDefaultVatPeriod(&from, &to);
        EXPECT_EQ(from, QDateTime(c.from, QTime(0, 0))) << c.today.toString().toStdString();
        EXPECT_EQ(to, QDateTime(c.to, QTime(0, 0))) << c.today.toString().toStdString();
    }
    Clock::Reset();
}

// Home-currency documents count in the return whatever first-currency code their screens stored: 1, the
// customer's currency (added from a dollar customer's list before every new document stored 1), or 0
// (added from a list filtered without a customer). Their shekels stand in one group under the home currency.
TEST_F(VatReportTest, EveryFirstCurrencyCodeCountsInTheReturn)
{
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name) VALUES (2, 'דולר')"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    for (const int first : { 1, 2, 0 }) {
        const long code
            = AddDocument(QStringLiteral("TblInvoice"), customer, QStringLiteral("2026-10-15 09:00:00"), 1000, 170, 1);
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Curr1_Code = ? WHERE Invoice_Code = ?"),
            { first, qlonglong(code) });
    }
    ASSERT_TRUE(CVatReport(writer).BuildVatIncomeTaxReport(QStringLiteral("DESC"), QStringLiteral("חשבוניות מס"),
        QDateTime(QDate(2026, 9, 1), QTime(0, 0)), QDateTime(QDate(2026, 10, 31), QTime(0, 0)), QStringLiteral("1,2"),
        QStringLiteral("מפורט"), false));
    EXPECT_EQ(ValueBeside(QStringLiteral("המחזור העסקי:")), QStringLiteral("3000.00 ש''ח"));
    EXPECT_EQ(ValueBeside(QStringLiteral("המס על העסקאות:")), QStringLiteral("510.00 ש''ח"));
    EXPECT_TRUE(RowsWith(QStringLiteral("דולר")).isEmpty());
    EXPECT_EQ(RowsWith(QStringLiteral("<b>3510.00</b>")).size(), 1);
}
