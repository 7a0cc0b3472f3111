/*
 * Checks amounts held as whole hundredths with a currency: how a double is rounded into them, how
 * sums stay exact, and how a rate or a percentage is applied with a single rounding. Adding two
 * currencies or converting at rate 0 yields an invalid amount, which the tests read through
 * IsValid. Expected values come from fixed tables and, for random amounts, from hundredthsByText,
 * which rounds the decimal digits without using Money. The last test feeds MoneyTotals, which
 * keeps a sum per currency beside one in shekels.
 */
#include "common/Money.h"
#include "common/MoneyTotals.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <random>

namespace {

// Both ids must differ from each other and from Money::kHome, or the mixed-currency checks would
// add like to like.
constexpr int kDollar = 2;
constexpr int kEuro = 3;

TEST(MoneyTest, RoundsHalfAwayFromZeroAsTheDecimalTextReads)
{
    struct Case {
        double amount;
        qint64 hundredths;
        const char* text;
    };
    // 1.005 is stored as a double slightly below 1.005, so multiplying by 100 and rounding could
    // give 100; the expected 101 follows the decimal text. 0.125 is exact in binary and separates
    // half away from zero (13) from half to even (12).
    const Case cases[] = {
        { 1.005, 101, "1.01" },
        { -1.005, -101, "-1.01" },
        { 0.125, 13, "0.13" },
        { 58.5, 5850, "58.50" },
        { 489116.235, 48911624, "489116.24" },
        { 0.004999, 0, "0.00" },
        { 123456789012.34, 12345678901234, "123456789012.34" },
    };
    for (const Case& c : cases) {
        const Money m = Money::Shekels(c.amount);
        EXPECT_EQ(m.Hundredths(), c.hundredths) << c.amount;
        EXPECT_EQ(m.Text(), QString::fromLatin1(c.text)) << c.amount;
    }
    EXPECT_FALSE(Money::Shekels(std::nan("")).IsValid());
    // 1e16 shekels are 1e18 hundredths, which a qint64 could still hold, so the limit tested here
    // is Money's own and lies below integer overflow.
    EXPECT_FALSE(Money::Shekels(1e16).IsValid());
}

// The hundredths of an amount's shortest decimal text, rounded half away from zero by its digits.
qint64 hundredthsByText(double amount)
{
    const QString text = QString::number(std::abs(amount), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    // The added zeros guarantee two digits and a deciding third one even without a fraction: 58.5
    // gives "5000", so 50 hundredths and a third digit 0. For 1.005 the fraction is "005000", and
    // its third digit 5 lifts 100 to 101.
    const QString fraction = (point < 0 ? QString() : text.mid(point + 1)) + QStringLiteral("000");
    qint64 result = whole.toLongLong() * 100 + fraction.left(2).toLongLong();
    if (fraction[2] >= u'5')
        ++result;
    // The digits were taken from the absolute value, so raising the last place moves away from
    // zero on both sides: -1.005 gives 101 and then -101.
    return amount < 0 ? -result : result;
}

TEST(MoneyTest, EveryAmountRoundsAsItsShortestText)
{
    // Thousandths put every other amount on a half hundredth, the case a rounding shortcut gets wrong;
    // products of prices and rates give the amounts that arise in use.
    std::mt19937_64 random(17);
    std::uniform_int_distribution<qint64> thousandths(-2000000000000, 2000000000000);
    std::uniform_real_distribution<double> price(-100000, 100000);
    std::uniform_real_distribution<double> rate(0.1, 5);
    for (int i = 0; i < 200000; ++i) {
        const double amounts[] = { double(thousandths(random)) / 1000.0, double(thousandths(random) % 100000) / 1000.0,
            price(random) * rate(random), std::round(price(random) * 100) / 100 * 0.17 };
        for (double amount : amounts)
            ASSERT_EQ(Money::Shekels(amount).Hundredths(), hundredthsByText(amount)) << QString::number(amount, 'g', 17).toStdString();
    }
}

TEST(MoneyTest, SumsOfTenthsAreExact)
{
    // 0.1 added ten thousand times as doubles drifts off 1000.00; in hundredths it cannot.
    Money total;
    double drifting = 0;
    for (int i = 0; i < 10000; ++i) {
        total += Money::Shekels(0.1);
        drifting += 0.1;
    }
    EXPECT_EQ(total.Text(), QStringLiteral("1000.00"));
    EXPECT_NE(drifting, 1000.0);
}

TEST(MoneyTest, TwoCurrenciesNeverAddWithoutARate)
{
    const Money dollars = Money::FromDouble(100, kDollar);
    const Money shekels = Money::Shekels(100);
    EXPECT_FALSE((dollars + shekels).IsValid());
    EXPECT_FALSE((shekels - dollars).IsValid());
    Money total = dollars;
    total += shekels;
    total += dollars; // an invalid sum stays invalid
    EXPECT_FALSE(total.IsValid());
    EXPECT_EQ(total.Text(), QString());
    // Both hold 10000 hundredths, so equality has to look at the currency as well.
    EXPECT_FALSE(dollars == shekels);

    // The named rate is the only way across.
    const Money sum = dollars.ConvertedAt(4) + shekels;
    ASSERT_TRUE(sum.IsValid());
    EXPECT_TRUE(sum.IsHome());
    EXPECT_EQ(sum.Text(), QStringLiteral("500.00"));
}

TEST(MoneyTest, AnEmptyTotalTakesTheFirstCurrency)
{
    Money total;
    total += Money::FromDouble(10, kEuro);
    EXPECT_EQ(total.Currency(), kEuro);
    EXPECT_TRUE(total == Money::FromDouble(10, kEuro));
}

TEST(MoneyTest, ConversionAndPercentRoundOnce)
{
    struct Case {
        double amount, rate;
        const char* shekels;
    };
    const Case cases[] = {
        { 100, 3.8765, "387.65" },
        { 0.01, 3.5, "0.04" }, // 0.035 → 0.04
        { -0.01, 3.5, "-0.04" },
        { 117, 3.5, "409.50" },
        { 33.33, 3.333, "111.09" }, // 111.08889
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::FromDouble(c.amount, kDollar).ConvertedAt(c.rate).Text(), QString::fromLatin1(c.shekels))
            << c.amount << " at " << c.rate;
    EXPECT_FALSE(Money::FromDouble(1, kDollar).ConvertedAt(0).IsValid());
    // Back from shekels to the currency: divided by the rate, rounded once.
    EXPECT_EQ(Money::Shekels(58.5).ConvertedBackAt(0.9, kDollar), Money::FromDouble(65, kDollar));
    EXPECT_EQ(Money::Shekels(-0.05).ConvertedBackAt(3, kDollar).Text(), QStringLiteral("-0.02")); // -0.01667
    EXPECT_EQ(Money::Shekels(0.07).ConvertedBackAt(2, kDollar).Text(), QStringLiteral("0.04")); // 0.035
    EXPECT_FALSE(Money::Shekels(1).ConvertedBackAt(0, kDollar).IsValid());
    // Percent gives the share itself, not the amount with the share added, and keeps the amount's
    // currency.
    EXPECT_EQ(Money::Shekels(100.5).Percent(17).Text(), QStringLiteral("17.09")); // 17.085
    EXPECT_EQ(Money::Shekels(-100.5).Percent(17).Text(), QStringLiteral("-17.09"));
    EXPECT_EQ(Money::FromDouble(100, kDollar).Percent(17).Currency(), kDollar);
}

TEST(MoneyTest, TotalsPerCurrencyAndInShekelsAtEachRowsRate)
{
    MoneyTotals totals;
    totals.AddAt(Money::FromDouble(10, kDollar), 4);
    // A shekel row needs no conversion, so its rate of 0 does no harm; a dollar amount converted
    // at 0 would be invalid.
    totals.AddAt(Money::Shekels(10), 0);
    totals.AddAt(Money::FromDouble(5.5, kDollar), 3.5);
    totals.Add(Money::FromDouble(1, kEuro), Money::Shekels(4.02));
    EXPECT_TRUE(totals.HasSeveralCurrencies());
    ASSERT_EQ(totals.PerCurrency().size(), 3);
    EXPECT_EQ(totals.PerCurrency()[0].Currency(), kDollar);
    EXPECT_EQ(totals.Of(kDollar).Text(), QStringLiteral("15.50"));
    EXPECT_EQ(totals.Of(Money::kHome).Text(), QStringLiteral("10.00"));
    EXPECT_EQ(totals.Of(7).Text(), QStringLiteral("0.00"));
    EXPECT_EQ(totals.Shekels().Text(), QStringLiteral("73.27")); // 40 + 10 + 19.25 + 4.02
}

} // namespace
