#include "common/TextHelpers.h"
#include "platform/afx/Clock.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct FloatCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(FloatToTextTest, RoundsTheExactValueHalfAwayFromZero)
{
    const FloatCase cases[] = {
        { 0.0, 2, "0.00" },
        { 0.0, 4, "0.0000" },
        { 0.0, 0, "0" },
        { -0.0, 2, "0.00" },
        { 0.001, 2, "0.00" },
        { -0.001, 2, "-0.00" },
        { -0.3, 0, "0" },
        { -0.6, 0, "-1" },
        { 1234.5, 2, "1234.50" },
        { 0.5, 2, "0.50" },
        { 0.05, 2, "0.05" },
        { 3.14159, 4, "3.1416" },
        { 7.6, 0, "8" },
        { -2.5, 2, "-2.50" },
        { 1500000.5, 2, "1500000.50" },
        // Exact ties go away from zero, not to the even neighbour.
        { 0.125, 2, "0.13" },
        { 2.5, 0, "3" },
        { 0.5, 0, "1" },
        { -2.5, 0, "-3" },
        { 123456789.125, 2, "123456789.13" },
        { 4503599627370495.5, 0, "4503599627370496" },
        // The double lies just below the tie: rounded down.
        { 2.675, 2, "2.67" },
        { 1.005, 2, "1.00" },
        { 0.045, 2, "0.04" },
        // ... or just above it: rounded up (999.995 only gave 999.99 in single precision).
        { 999.995, 2, "1000.00" },
        { 99.995, 2, "100.00" },
        { 9.9999, 2, "10.00" },
        { -999.9999, 0, "-1000" },
        { 0.0049, 2, "0.00" },
        { 1e-320, 2, "0.00" },
        { 1e20, 0, "100000000000000000000" },
        { 42.0, 3, "42.000" },
        // Both sides of 10^15 and of three decimals, where whole-number arithmetic gives way to the
        // long expansion: the same rounding on either side.
        { 999999999999999.875, 2, "999999999999999.88" },
        { 1000000000000000.125, 2, "1000000000000000.13" },
        { 0.0625, 3, "0.063" },
        { 1.0005, 3, "1.000" },
        { 123.4565, 3, "123.457" },
        { 0.03125, 4, "0.0313" },
        { 0x1p-60, 3, "0.000" },
        { 5e-324, 0, "0" },
        { 0.5000000000000001, 0, "1" },
        { -12.345678, 2, "-12.35" },
        { 999999.994, 2, "999999.99" },
        { 12345678.905, 2, "12345678.90" }, // just below the tie
        { 0.0049, 4, "0.0049" },
        { 1234567.8, 7, "1234567.8000000" },
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FloatToText(c.value, c.decimals), QString::fromLatin1(c.expected))
            << c.value << " with " << c.decimals << " decimals";
}

// Every amount in agorot up to 100,000.00, and its negative, reads back as typed: the nearest double to
// a two-decimal amount never rounds to a neighbour.
TEST(FloatToTextTest, AmountsInAgorotReadBackAsTyped)
{
    for (int agorot = 0; agorot <= 10000000; agorot += 7) {
        const QString typed = QStringLiteral("%1.%2").arg(agorot / 100).arg(agorot % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(FloatToText(agorot / 100.0, 2), typed);
        if (agorot != 0) {
            ASSERT_EQ(FloatToText(-agorot / 100.0, 2), u'-' + typed);
        }
    }
}

TEST(IntegerTextTest, PlainDecimalWithoutGrouping)
{
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(100000), "100000");
    EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
    EXPECT_EQ(LongToText(1234567), "1234567");
    EXPECT_EQ(LongToText(-2147483647 - 1), "-2147483648");
}

TEST(TrimAndCutTest, TrimsBlanksThenCuts)
{
    struct Case {
        QString text;
        int max;
        QString expected;
    };
    const Case cases[] = {
        { "  abc  ", 2, "ab" },
        { "abc", 10, "abc" },
        { "     ", 5, "" },
        { "", 5, "" },
        { "\t\r\n\v\f abc \n\r", 3, "abc" },
        { "abc", 0, "" },
        { "abc", -1, "" },
        { " a b ", 3, "a b" },
        { QString::fromUtf8("  שלום עולם "), 4, QString::fromUtf8("שלום") },
        // Only the six blanks: a no-break space is text.
        { QString::fromUtf8("\u00A0abc\u00A0"), 10, QString::fromUtf8("\u00A0abc\u00A0") },
        // A cut never splits a surrogate pair.
        { QString::fromUtf8("a\U0001F600b"), 2, "a" },
        { QString::fromUtf8("a\U0001F600b"), 3, QString::fromUtf8("a\U0001F600") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimAndCut(c.text, c.max), c.expected) << c.text.toStdString() << " / " << c.max;
}

// Every run of blanks inside a name that shows as a space becomes one plain space; the ends lose every blank,
// and the cut counts the folded text.
TEST(FoldAnyBlankAndCutTest, FoldsEachRunOfBlanksToOnePlainSpace)
{
    struct Case {
        QString text;
        int max;
        QString expected;
    };
    const Case cases[] = {
        { QString::fromUtf8("a\u00A0b"), 10, "a b" },
        { QString::fromUtf8("a \t\u2003\u00A0b"), 10, "a b" },
        { QString::fromUtf8("a\u2028b\u3000\u205Fc"), 10, "a b c" },
        // Invisible marks among blanks go with them; alone they are no blank to fold.
        { QString::fromUtf8("a \u200F b"), 10, "a b" },
        { QString::fromUtf8("a\u200Fb"), 10, QString::fromUtf8("a\u200Fb") },
        { QString::fromUtf8("\u00A0\u200E a  b \u202F"), 10, "a b" },
        { QString::fromUtf8("ab   cd"), 4, "ab c" },
        { QString::fromUtf8("ab   cd"), 3, "ab" },
        { QString::fromUtf8("\u3000\t"), 5, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldAnyBlankAndCut(c.text, c.max), c.expected) << c.text.toStdString() << " / " << c.max;
}

// A name drops every invisible format character wherever it stands, then folds its blanks: what reads alike is
// the same name. Visible letters, a surrogate pair among them, stay as they are.
TEST(FoldNameAndCutTest, DropsInvisibleFormatCharactersThenFoldsBlanks)
{
    struct Case {
        QString text;
        int max;
        QString expected;
    };
    const QString unpaid = QStringLiteral("לא שולם");
    const Case cases[] = {
        { QStringLiteral("לא שו\u200Bלם"), 50, unpaid },
        { QStringLiteral("לא שו\u200C\u200Dלם"), 50, unpaid },
        { QStringLiteral("לא שו\u2060לם"), 50, unpaid },
        { QStringLiteral("לא שו\u00ADלם"), 50, unpaid },
        { QStringLiteral("\u202Bלא שולם\u202C"), 50, unpaid },
        { QStringLiteral("\u2067לא שולם\u2069"), 50, unpaid },
        { QStringLiteral("\u202Eלא\u2066 \u2068שולם\u202A\u202D"), 50, unpaid },
        { QStringLiteral("\uFEFFלא\u200E\u200F\u061C שולם\u2064"), 50, unpaid },
        // A mark between two blanks leaves one run of blanks; the cut counts the folded text.
        { QStringLiteral("לא \u200B\u00A0שולם"), 50, unpaid },
        { QStringLiteral("a\u200Bb\u2060c\u00ADd"), 3, "abc" },
        { QStringLiteral("\u200B\u2060\u00AD"), 5, "" },
        { QString::fromUtf8("a\U0001F600\u200Db"), 10, QString::fromUtf8("a\U0001F600b") },
        { QStringLiteral("א-ב"), 10, QStringLiteral("א-ב") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldNameAndCut(c.text, c.max), c.expected) << c.text.toStdString() << " / " << c.max;
}

TEST(StripImgTagTest, RemovesOnlyTheFirstImageElement)
{
    struct Case {
        QString html;
        QString expected;
    };
    const Case cases[] = {
        { "<p>no image here</p>", "<p>no image here</p>" },
        { "", "" },
        { "<td><img src='c:\\logo.bmp'></td>", "<td></td>" },
        { "<img src=a.png>rest", "rest" },
        { "x<img a>y<img b>z", "xy<img b>z" },
        { "<p>a<IMG src=x></p>", "<p>a<IMG src=x></p>" },
        // Without its ">" there is no whole element to take out.
        { "a<img src='x", "a<img src='x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripImgTag(c.html), c.expected) << c.html.toStdString();
}

TEST(DateTextTest, FormatsDayMonthAbbreviationAndYear)
{
    EXPECT_EQ(FormatDateText(QDate(2014, 1, 5)), "05 Jan 2014");
    EXPECT_EQ(FormatDateText(QDate(2013, 12, 31)), "31 Dec 2013");
    EXPECT_EQ(FormatDateText(QDateTime(QDate(2014, 5, 9), QTime(23, 59))), "09 May 2014");
    EXPECT_EQ(FormatDateText(QDate()), "");

    QStringList months;
    for (int month = 0; month <= 13; ++month)
        months << MonthAbbrev(month);
    EXPECT_EQ(months.join(u','), ",Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,");
    EXPECT_EQ(MonthAbbrev(-1), "");
}

TEST(DateTextTest, DateTextToNumberGivesSortableYearMonthDay)
{
    struct Case {
        QString text;
        int expected;
    };
    const Case cases[] = {
        { "", 0 }, { "07/03/2014", 20140307 }, { "31/12/2013", 20131231 }, { "01/01/2000", 20000101 }, { "abc", 0 },
        { "5/3/2014", 2014 }, // not zero-padded: the digits up to the first other character
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTextToNumber(c.text), c.expected) << c.text.toStdString();
    EXPECT_LT(DateTextToNumber("31/12/2013"), DateTextToNumber("01/01/2014"));
}

TEST(DueDateTest, EndOfMonthPlusDays)
{
    struct Case {
        QDateTime date;
        int days;
        QDateTime expected;
    };
    const QTime midnight(0, 0);
    const Case cases[] = {
        { QDateTime(QDate(2014, 1, 15), QTime(10, 30)), 30, QDateTime(QDate(2014, 3, 2), midnight) },
        { QDateTime(QDate(2014, 12, 1), QTime(8, 0)), 10, QDateTime(QDate(2015, 1, 10), midnight) },
        { QDateTime(QDate(2014, 12, 31), QTime(23, 0)), 10, QDateTime(QDate(2015, 1, 10), midnight) },
        { QDateTime(QDate(2016, 2, 1), midnight), 1, QDateTime(QDate(2016, 3, 1), midnight) },
        { QDateTime(QDate(2015, 2, 20), midnight), 1, QDateTime(QDate(2015, 3, 1), midnight) },
        // Terms 0: the date itself, time of day included.
        { QDateTime(QDate(2014, 1, 31), QTime(14, 5, 7)), 0, QDateTime(QDate(2014, 1, 31), QTime(14, 5, 7)) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DueDateFromTerms(c.date, c.days), c.expected)
            << c.date.toString(Qt::ISODate).toStdString() << " + " << c.days;
}

class MonthBoundsTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::Reset(); }
};

TEST_F(MonthBoundsTest, FirstAndLastDayOfTheClocksMonthAtMidnight)
{
    struct Case {
        QDateTime now;
        QDate first;
        QDate last;
    };
    const Case cases[] = {
        { QDateTime(QDate(2014, 12, 17), QTime(15, 0)), QDate(2014, 12, 1), QDate(2014, 12, 31) },
        { QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)), QDate(2016, 2, 1), QDate(2016, 2, 29) },
        { QDateTime(QDate(2015, 2, 1), QTime(0, 0)), QDate(2015, 2, 1), QDate(2015, 2, 28) },
        { QDateTime(QDate(2014, 4, 30), QTime(12, 0)), QDate(2014, 4, 1), QDate(2014, 4, 30) },
    };
    for (const Case& c : cases) {
        Clock::Set(c.now);
        EXPECT_EQ(FirstDayOfThisMonth(), QDateTime(c.first, QTime(0, 0)));
        EXPECT_EQ(LastDayOfThisMonth(), QDateTime(c.last, QTime(0, 0)));
    }
}

TEST(SqlDateTest, DateLiterals)
{
    EXPECT_EQ(SqlDate(QDate(2014, 3, 7)), "#2014-03-07#");
    EXPECT_EQ(SqlDateEnd(QDate(2014, 3, 7)), "#2014-03-07 23:59:59#");
    EXPECT_EQ(SqlDate(QDate(2015, 12, 31)), "#2015-12-31#");
}

TEST(HtmlEscapeTest, EscapesMarkupAndQuotes)
{
    EXPECT_EQ(HtmlEscape("a & b < c > \"d\" 'e'"), "a &amp; b &lt; c &gt; &quot;d&quot; &#39;e&#39;");
    EXPECT_EQ(HtmlEscape("&amp;"), "&amp;amp;");
    const QString hebrew = QString::fromUtf8("שורה 1\r\nשורה 2");
    EXPECT_EQ(HtmlEscape(hebrew), hebrew);
    EXPECT_EQ(HtmlEscape(""), "");
}

} // namespace
