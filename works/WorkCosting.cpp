/*
 * Prices a work from plain numbers and builds the names of the database columns that hold its
 * counts and rates. The one table in Units() feeds the column names, so its order must match the
 * Unit enum. Nothing here keeps state between calls, so the functions can be called in any order.
 */
#include "works/WorkCosting.h"

#include "common/TextHelpers.h"

#include <cmath>

const std::array<CostUnit, CWorkCosting::kUnitCount>& CWorkCosting::Units()
{
    static const std::array<CostUnit, kUnitCount> units = { {
        { "Days", "Day", 2 },
        { "Hours", "Hour", 2 },
        { "Sheets", "Sheet", 2 },
        { "Chars", "Char", 4 },
        { "Pages", "Page", 2 },
        { "Words", "Word", 4 },
        { "Misc", "Misc", 2 },
    } };
    return units;
}

namespace {
QString editSuffix(bool editing)
{
    return editing ? QStringLiteral("_Edit") : QString();
}
}

QString CWorkCosting::CountColumn(int unit, bool editing)
{
    return QStringLiteral("Work_") + QLatin1String(Units()[unit].plural) + QStringLiteral("Count")
        + editSuffix(editing);
}

QString CWorkCosting::RateColumn(int unit, bool editing)
{
    return QStringLiteral("Work_CostPer") + QLatin1String(Units()[unit].singular) + editSuffix(editing);
}

QString CWorkCosting::TariffRateColumn(int unit, bool editing)
{
    return QStringLiteral("Tariff_CostPer") + QLatin1String(Units()[unit].singular) + editSuffix(editing);
}

double CWorkCosting::Rounded(double value, int decimals)
{
    return FloatToText(value, decimals).toDouble();
}

double CWorkCosting::ComputedCost(
    const Amounts& shownTotals, const Amounts& otherCounts, const Amounts& otherRates, double extra, double minimum)
{
    // Worked case: an extra of 50, one shown total of 100 and 2 × 30 on the other tab make 210; a
    // minimum of 250 then replaces it.
    double sum = extra;
    for (int unit = 0; unit < kUnitCount; ++unit)
        sum += Rounded(shownTotals[unit], 2) + RowTotal(otherCounts[unit], otherRates[unit]);
    return minimum > sum ? minimum : sum;
}

std::optional<double> CWorkCosting::RatePerWordFromPage(double perPage, int wordsPerPage)
{
    if (wordsPerPage == 0)
        return std::nullopt;
    return perPage / wordsPerPage;
}

std::optional<double> CWorkCosting::RatePerPageFromWord(double perWord, int wordsPerPage, double currentPerPage)
{
    if (wordsPerPage == 0)
        return std::nullopt;
    // With 300 words per page, a page rate of 100 gives a word rate shown as 0.3333, which leads
    // back to 99.99; the tolerance of 1 keeps the 100.
    const double perPage = Rounded(perWord * wordsPerPage, 2);
    if (std::abs(perPage - currentPerPage) <= 1)
        return std::nullopt;
    return perPage;
}
