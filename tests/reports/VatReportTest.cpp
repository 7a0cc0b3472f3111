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
