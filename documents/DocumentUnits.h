#pragma once

#include <QString>
#include <array>

// The units a work is priced by, as the document pages name and show them. Each is priced twice:
// translation (the plain columns) and editing (the columns ending in "_Edit").
struct DocumentUnit {
    enum Id { Misc, Days, Hours, Words, Pages, Chars, Sheets };

    Id id;
    const char* countColumn; // "Work_WordsCount"
    const char* rateColumn; // "Work_CostPerWord"
    const char* sumName; // the column sum's name, "WordsCount"
    int rateDecimals; // 4 for the rates per word and per character
    QString hebrew; // "מילים"; the miscellaneous unit takes its title from the work
    QString english; // "Words"
    QString hebrewPer; // "למילה", as in "מחיר למילה"
    QString englishPer; // "Word", as in "Cost Per Word"

    QString CountColumn(bool editing) const;
    QString RateColumn(bool editing) const;
    QString SumName(bool editing) const;
    // English cells of the miscellaneous and day units keep the left-to-right rule of the Hebrew page;
    // the others are right-aligned.
    bool EnglishCellsLeftToRight() const { return id == Misc || id == Days; }

    static const DocumentUnit& Of(Id id);
    // "Sum(Work_MiscCount) AS MiscCount, …" for both work types of the units, then the minimum and the
    // extra charge; the sums decide which columns a document's table shows.
    template <size_t N> static QString SumColumns(const std::array<Id, N>& units, bool withExtra);
};

// The Hebrew and English captions of the two work types.
inline QString WorkTypeHebrew(bool editing)
{
    return editing ? QStringLiteral("עריכה") : QStringLiteral("תרגום");
}
inline QString WorkTypeEnglish(bool editing)
{
    return editing ? QStringLiteral("Editing") : QStringLiteral("Translation");
}

template <size_t N> QString DocumentUnit::SumColumns(const std::array<Id, N>& units, bool withExtra)
{
    QString columns;
    for (const bool editing : { false, true })
        for (const Id id : units)
            columns += QStringLiteral("Sum(%1) AS %2, ").arg(Of(id).CountColumn(editing), Of(id).SumName(editing));
    columns += QStringLiteral("Sum(Work_MinPayment) AS MinPayment");
    if (withExtra)
        columns += QStringLiteral(", Sum(Work_ExtraSum_Cost) AS ExtraSumCost");
    return columns;
}
