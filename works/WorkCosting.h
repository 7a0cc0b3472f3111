#pragma once

#include <QString>

#include <array>
#include <optional>

// One pricing unit of a work or a quote, in the order the forms show them: its column names'
// stems ("Work_" + plural + "Count", "Work_CostPer" + singular, the same with "_Edit" for editing;
// "Tariff_CostPer" + singular in a price list) and the decimals of its rate.
struct CostUnit {
    const char* plural;
    const char* singular;
    int rateDecimals;
};

// The costing shared by works and quotes: seven units, each with a count and a rate for translation
// and again for editing; row totals; the computed cost with its extra charge and minimum; and the
// coupling of the page rate with the word rate and of the sheet rate with the character rate.
class CWorkCosting {
public:
    static constexpr int kUnitCount = 7;
    enum Unit { Days, Hours, Sheets, Chars, Pages, Words, Misc };
    using Amounts = std::array<double, kUnitCount>;

    static const std::array<CostUnit, kUnitCount>& Units();
    // The unit's column names in TblWork (editing: the "_Edit" columns) and its rate column in TblTariff.
    static QString CountColumn(int unit, bool editing);
    static QString RateColumn(int unit, bool editing);
    static QString TariffRateColumn(int unit, bool editing);

    // A row's total: count × rate, unrounded.
    static double RowTotal(double count, double rate) { return count * rate; }
    // The value as a field shows it: rounded half away from zero to the decimals.
    static double Rounded(double value, int decimals);

    // The computed cost. The rows of the tab on show enter as their fields show them (each rounded to
    // 2 decimals), the other tab's rows as their unrounded products; the extra charge is added; a
    // minimum above the sum takes its place (an equal one keeps the sum).
    static double ComputedCost(const Amounts& shownTotals, const Amounts& otherCounts, const Amounts& otherRates,
        double extra, double minimum);

    // The word (or character) rate that follows a page (or sheet) rate; none when the setting of
    // words per page (characters per sheet) is 0: the coupled rate then stays as it was.
    static std::optional<double> RatePerWordFromPage(double perPage, int wordsPerPage);
    // The page (or sheet) rate that follows a word (or character) rate: only when it differs from the
    // current page rate by more than 1 (as the field would show it); none otherwise, and none when
    // the setting is 0.
    static std::optional<double> RatePerPageFromWord(double perWord, int wordsPerPage, double currentPerPage);
};
