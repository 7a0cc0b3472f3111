/*
 * Holds the fixed table of pricing units and derives from it the database column names and the sum
 * names for translation and editing. Callers take a unit from Of and ask it for the name they
 * need, so both work types share one entry.
 */
#include "documents/DocumentUnits.h"

QString DocumentUnit::CountColumn(bool editing) const
{
    return QLatin1String(countColumn) + (editing ? QStringLiteral("_Edit") : QString());
}

QString DocumentUnit::RateColumn(bool editing) const
{
    return QLatin1String(rateColumn) + (editing ? QStringLiteral("_Edit") : QString());
}

// The suffix has no underscore here, unlike the columns: for editing, Words gives the column
// "Work_WordsCount_Edit" but the sum name "WordsCountEdit".
QString DocumentUnit::SumName(bool editing) const
{
    return QLatin1String(sumName) + (editing ? QStringLiteral("Edit") : QString());
}

const DocumentUnit& DocumentUnit::Of(Id id)
{
    // Of indexes by the enum value, so the entries must keep the order of Id: Words is 3 and takes
    // the fourth entry. The miscellaneous unit has empty per-unit captions.
    static const std::array<DocumentUnit, 7> units = { {
        { Misc, "Work_MiscCount", "Work_CostPerMisc", "MiscCount", 2, QStringLiteral("שונות"), QStringLiteral("Misc."),
            QString(), QString() },
        { Days, "Work_DaysCount", "Work_CostPerDay", "DaysCount", 2, QStringLiteral("ימים"), QStringLiteral("Days"),
            QStringLiteral("ליום עבודה"), QStringLiteral("Day") },
        { Hours, "Work_HoursCount", "Work_CostPerHour", "HoursCount", 2, QStringLiteral("שעות"),
            QStringLiteral("Hours"), QStringLiteral("לשעת עבודה"), QStringLiteral("Hour") },
        { Words, "Work_WordsCount", "Work_CostPerWord", "WordsCount", 4, QStringLiteral("מילים"),
            QStringLiteral("Words"), QStringLiteral("למילה"), QStringLiteral("Word") },
        { Pages, "Work_PagesCount", "Work_CostPerPage", "PagesCount", 2, QStringLiteral("עמודים"),
            QStringLiteral("Pages"), QStringLiteral("לעמוד"), QStringLiteral("Page") },
        { Chars, "Work_CharsCount", "Work_CostPerChar", "CharsCount", 4, QStringLiteral("תוים"),
            QStringLiteral("Characters"), QStringLiteral("לתו"), QStringLiteral("Character") },
        { Sheets, "Work_SheetsCount", "Work_CostPerSheet", "SheetsCount", 2, QStringLiteral("גליונות דפוס"),
            QStringLiteral("Sheets"), QStringLiteral("לגיליון"), QStringLiteral("Sheet") },
    } };
    return units[size_t(id)];
}
