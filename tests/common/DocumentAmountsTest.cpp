// The one rule for a document's amounts in its own currency and in shekels: how the writers compute them
// and how every reader takes the shekels of a stored row, also of a row saved before the rule.
#include "common/DocumentAmounts.h"
#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "tests/support/VaroxFixture.h"

namespace {

QString text(const DocumentAmounts& a)
{
    return QStringList { FloatToText(a.finalCost1, 2), FloatToText(a.vat1, 2), FloatToText(a.withVat1, 2) }.join(u'/')
        + u' '
        + QStringList { FloatToText(a.finalCost2, 2), FloatToText(a.vat2, 2), FloatToText(a.withVat2, 2) }.join(u'/');
}

TEST(DocumentAmountsTest, EachOwnAmountAtTheRateAndNetPlusVatIsTheTotalInBothCurrencies)
{
    const struct {
        const char* name;
        double net, vat, total, rate;
        bool foreign;
        const char* amounts; // shekels, then the own currency
    } cases[] = {
        { "home currency", 100, 17, 117, 0, false, "100.00/17.00/117.00 0.00/0.00/0.00" },
        { "dollar at 4", 100, 17, 117, 4, true, "400.00/68.00/468.00 100.00/17.00/117.00" },
        { "a rate below 1", 100.01, 17, 117.01, 0.5, true, "50.01/8.50/58.51 100.01/17.00/117.01" },
        { "halves round up one by one; the total follows them", 0.03, 0.01, 0.04, 0.5, true,
            "0.02/0.01/0.03 0.03/0.01/0.04" },
        { "a charge after VAT is converted on its own", 1000, 170, 1287, 4, true,
            "4000.00/680.00/5148.00 1000.00/170.00/1287.00" },
        { "a credit document", -100, -17, -117, 3.33, true, "-333.00/-56.61/-389.61 -100.00/-17.00/-117.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(DocumentAmounts::FromOwn(c.net, c.vat, c.total, c.rate, c.foreign)), QLatin1String(c.amounts))
            << c.name;
    EXPECT_EQ(text(DocumentAmounts::FromWorks(100.01, 17, 0.5, true)),
        QStringLiteral("50.01/8.50/58.51 100.01/17.00/117.01"));
    EXPECT_DOUBLE_EQ(DocumentAmounts::DocumentRate(3.8765), 3.88);
}

class DocumentAmountsReadTest : public VaroxTest {
protected:
    // The one document row, stored with these columns.
    void Store(const QString& columns)
    {
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Curr2_Code, Invoice_CurrencyValue, "
                            "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2, "
                            "Invoice_Vat_Curr2, Invoice_WithVat_Curr2) VALUES (")
            + columns + u')');
    }
    // The shekel net and VAT a reader takes of a row stored with these columns.
    QString Read(const QString& columns)
    {
        Store(columns);
        DbOperation db;
        EXPECT_TRUE(db.Open());
        return db
            .Scalar(QStringLiteral("SELECT printf('%.2f/%.2f', ") + DocumentAmounts::ShekelNetSql(QStringLiteral("d."))
                + QStringLiteral(", ") + DocumentAmounts::ShekelVatSql(QStringLiteral("d."))
                + QStringLiteral(") FROM TblInvoice AS d"))
            .toString();
    }
};

TEST_F(DocumentAmountsReadTest, ReadersTakeTheSameShekelsWhicheverRuleStoredTheRow)
{
    const struct {
        const char* name;
        const char* columns; // currency, rate, shekel net/VAT/total, own net/VAT/total
        const char* read; // shekel net/VAT
    } cases[] = {
        { "stored by the one rule", "2, 4, 400, 68, 468, 100, 17, 117", "400.00/68.00" },
        { "saved before it: the total as its net, no VAT", "2, 4, 468, 0, 468, 100, 17, 117", "400.00/68.00" },
        { "its reversal", "2, 4, -468, 0, -468, -100, -17, -117", "-400.00/-68.00" },
        { "saved before it with a credit after VAT", "2, 4, 360, 0, 360, 100, 0, 90", "400.00/0.00" },
        { "a customer abroad, no VAT", "2, 4, 400, 0, 400, 100, 0, 100", "400.00/0.00" },
        { "home currency", "1, 0, 100, 17, 117, 0, 0, 0", "100.00/17.00" },
        { "issued before it below a rate of 1, no second-currency amounts", "2, 0.5, 50, 8.5, 58.5, 0, 0, 0",
            "50.00/8.50" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(QLatin1String(c.columns)), QLatin1String(c.read)) << c.name;

    // A half agora rounds as the one rule rounds it, so a row re-saved by that rule reads the same.
    const DocumentAmounts resaved = DocumentAmounts::FromOwn(100.01, 17.01, 117.02, 0.5, true);
    EXPECT_EQ(Read(QStringLiteral("2, 0.5, 58.51, 0, 58.51, 100.01, 17.01, 117.02")),
        FloatToText(resaved.finalCost1, 2) + u'/' + FloatToText(resaved.vat1, 2));
}

// The own net, VAT and total a reader selects are those OwnAmounts gives for the row it reads, also for a
// foreign document holding shekels only, taken back at its rate.
TEST_F(DocumentAmountsReadTest, ReadersInSqlTakeTheOwnAmountsOfTheRow)
{
    const struct {
        const char* name;
        const char* columns; // currency, rate, shekel net/VAT/total, own net/VAT/total
        const char* own; // own net/VAT/total
    } cases[] = {
        { "stored by the one rule", "2, 4, 400, 68, 468, 100, 17, 117", "100.00/17.00/117.00" },
        { "home currency", "1, 0, 100, 17, 117, 0, 0, 0", "100.00/17.00/117.00" },
        { "shekels only at a rate of 1", "2, 1, 50, 8.5, 58.5, 0, 0, 0", "50.00/8.50/58.50" },
        { "shekels only below a rate of 1", "2, 0.9, 50, 8.5, 58.5, 0, 0, 0", "55.56/9.44/65.00" },
        { "its reversal rounds away from zero", "2, 0.9, -50, -8.5, -58.5, 0, 0, 0", "-55.56/-9.44/-65.00" },
        { "shekels only without a rate", "2, 0, 50, 8.5, 58.5, 0, 0, 0", "50.00/8.50/58.50" },
        { "a half agora back at the rate", "2, 0.8, 0.1, 0.02, 0.12, 0, 0, 0", "0.13/0.03/0.15" },
        { "nothing in either currency", "2, 0.9, 0, 0, 0, 0, 0, 0", "0.00/0.00/0.00" },
    };
    for (const auto& c : cases) {
        Store(QLatin1String(c.columns));
        DbOperation db;
        ASSERT_TRUE(db.Open());
        const QString p = QStringLiteral("d.");
        const QString inSql
            = db.Scalar(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f', ") + DocumentAmounts::OwnNetSql(p)
                    + QStringLiteral(", ") + DocumentAmounts::OwnVatSql(p) + QStringLiteral(", ")
                    + DocumentAmounts::OwnTotalSql(p) + QStringLiteral(") FROM TblInvoice AS d"))
                  .toString();
        CADORecordset rs;
        ASSERT_TRUE(db.Query(rs, QStringLiteral("SELECT * FROM TblInvoice")));
        int currency = 0;
        double rate = 0;
        rs.ReadIntField(QStringLiteral("Invoice_Curr2_Code"), currency);
        rs.ReadDoubleField(QStringLiteral("Invoice_CurrencyValue"), rate);
        const DocumentAmounts::Own own = DocumentAmounts::Read(rs).OwnAmounts(currency, rate);
        EXPECT_EQ(inSql, QLatin1String(c.own)) << c.name;
        EXPECT_EQ(QStringList({ own.net.Text(), own.vat.Text(), own.total.Text() }).join(u'/'), QLatin1String(c.own))
            << c.name;
    }
}

}
