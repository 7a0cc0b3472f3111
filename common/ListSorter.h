#pragma once

#include <QString>

class CListCtrl;
struct AfxNotify;

// How a list column compares its rows when its header is clicked.
enum class SortKind {
    Text, // ordinal comparison of the 16-bit character codes
    Number, // the leading whole number of the text (12.50 counts as 12; other text as 0)
    Amount, // the leading decimal number of the text, decimals included (1234.10 before 1234.56)
    Date, // a "dd/mm/yyyy" text by its day; an empty text first
};

// The header-click sort of every list: the rows are sorted in place inside the control by a
// quicksort with a middle pivot that moves whole rows (texts, item data, selection, check).
class CListSorter {
public:
    // The header-click rule: only the left button sorts; a click on the column sorted last flips
    // the direction, a click on another column sorts it ascending. Returns true when it sorted.
    static bool OnHeaderClick(
        CListCtrl& list, const AfxNotify& notify, int& sortColumn, bool& ascending, SortKind kind);

    // Sorts the rows first..last (last -1: the last row) by the column; false when there was
    // nothing to do (no such column, fewer than two rows).
    static bool Sort(CListCtrl& list, int column, bool ascending, SortKind kind, int first = 0, int last = -1);

    // The keys of the three kinds, and their comparison (<0, 0, >0).
    static int NumberKey(const QString& text);
    static double AmountKey(const QString& text);
    static int DateKey(const QString& text);
    static int Compare(const QString& left, const QString& right, SortKind kind);
};

// The one-call form every list uses: sorts all rows of the list by the column.
inline bool SortListColumn(CListCtrl& list, int column, bool ascending, SortKind kind)
{
    return CListSorter::Sort(list, column, ascending, kind);
}
