#include "common/ListAmountText.h"
#include "common/ListDateText.h"
#include "common/ListNumberText.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
QString shown(QUtf8StringView view)
{
    return QString::fromUtf8(view.data(), view.size());
}
}

// The in-place texts of a list fill read as the general helpers write them.
TEST(ListTextTest, NumbersAsLongToText)
{
    for (qint64 value : { qint64(0), qint64(7), qint64(-42), qint64(1234567), std::numeric_limits<qint64>::max(),
             std::numeric_limits<qint64>::min() })
        EXPECT_EQ(shown(ListNumberText(value).View()), LongToText(value)) << value;
}

TEST(ListTextTest, AmountsAsFloatToText)
{
    // Half an agora both ways, binary values just below a half, negatives and their zero, and the values the
    // general way writes: beyond 10^15, four decimals, not a number.
    const struct {
        double value;
        int decimals;
    } cases[] = { { 0, 2 }, { 468, 2 }, { 1234.5, 2 }, { 0.005, 2 }, { 1.005, 2 }, { 2.675, 2 }, { 100.015, 2 },
        { -0.001, 2 }, { -58.505, 2 }, { 0.4, 0 }, { 0.5, 0 }, { -0.4, 0 }, { 3.71, 3 }, { 999999999999999.0, 2 },
        { 1e15, 2 }, { -2.5e17, 2 }, { 0.12345, 4 }, { std::nan(""), 2 }, { 7.25, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(shown(ListAmountText(c.value, c.decimals).View()), FloatToText(c.value, c.decimals))
            << c.value << " " << c.decimals;
}

TEST(ListTextTest, StoredDatesAsDayMonthYear)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        { "2026-12-17 10:30:00", "17/12/2026" },
        { "2001-02-03", "03/02/2001" },
        { "1970-01-01 00:00:00", "" }, // the stored "no date"
        { "2026-12-1", "" },
        { "", "" },
        { "17/12/2026 00:00", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(ListDateText(QUtf8StringView(c.stored)).View()), QString::fromUtf8(c.shown)) << c.stored;
}
