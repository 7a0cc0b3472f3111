#include "common/ListDateText.h"
#include "common/ListNumberText.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>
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
