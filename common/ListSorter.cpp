#include "common/ListSorter.h"

#include "common/TextHelpers.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/ListCtrl.h"

#include <limits>

namespace {
// The sort of one range. The column's texts are read once, as the rows stand, and move with their rows.
class RowQuickSort {
public:
    RowQuickSort(CListCtrl& list, int column, bool ascending, SortKind kind, int first, int last)
        : m_list(list)
        , m_ascending(ascending)
        , m_kind(kind)
        , m_first(first)
    {
        m_texts.reserve(last - first + 1);
        for (int row = first; row <= last; ++row)
            m_texts.append(list.GetItemText(row, column));
    }

    void Sort(int low, int high)
    {
        const QString pivot = text(low + (high - low) / 2);
        int i = low;
        int j = high;
        while (i <= j) {
            while (i < high && before(text(i), pivot))
                ++i;
            while (j > low && before(pivot, text(j)))
                --j;
            if (i <= j) {
                // Rows whose texts are identical stay where they are.
                if (text(i) != text(j)) {
                    m_list.SwapItems(i, j);
                    m_texts.swapItemsAt(i - m_first, j - m_first);
                }
                ++i;
                --j;
            }
        }
        if (low < j)
            Sort(low, j);
        if (i < high)
            Sort(i, high);
    }

private:
    const QString& text(int row) const { return m_texts[row - m_first]; }
    // True when a row with the left text goes before one with the right text in this direction.
    bool before(const QString& left, const QString& right) const
    {
        const int order = CListSorter::Compare(left, right, m_kind);
        return m_ascending ? order < 0 : order > 0;
    }

    CListCtrl& m_list;
    bool m_ascending;
    SortKind m_kind;
    int m_first;
    QStringList m_texts; // the column's texts of rows first.., in their current order
};

int compareInts(int left, int right)
{
    return left < right ? -1 : (left > right ? 1 : 0);
}
}

bool CListSorter::OnHeaderClick(
    CListCtrl& list, const AfxNotify& notify, int& sortColumn, bool& ascending, SortKind kind)
{
    if (notify.button != AFX_LEFT_BUTTON)
        return false;
    ascending = notify.subItem == sortColumn ? !ascending : true;
    sortColumn = notify.subItem;
    return Sort(list, sortColumn, ascending, kind);
}

bool CListSorter::Sort(CListCtrl& list, int column, bool ascending, SortKind kind, int first, int last)
{
    if (column < 0 || column >= list.GetColumnCount())
        return false;
    if (last == -1)
        last = list.GetItemCount() - 1;
    if (last <= first)
        return false;
    RowQuickSort(list, column, ascending, kind, first, last).Sort(first, last);
    return true;
}

int CListSorter::NumberKey(const QString& text)
{
    int at = 0;
    const int length = int(text.size());
    while (at < length && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < length && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    qint64 value = 0;
    for (; at < length && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at].unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            break; // saturates below
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

double CListSorter::AmountKey(const QString& text)
{
    // The number at the start, as NumberKey reads it, with its decimals: an amount sorts by its whole value.
    qsizetype at = 0;
    const qsizetype length = text.size();
    while (at < length && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    const qsizetype start = at;
    if (at < length && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    while (at < length && text[at] >= u'0' && text[at] <= u'9')
        ++at;
    if (at < length && text[at] == u'.')
        for (++at; at < length && text[at] >= u'0' && text[at] <= u'9';)
            ++at;
    bool ok = false;
    const double value = QStringView(text).mid(start, at - start).toDouble(&ok);
    return ok ? value : 0;
}

int CListSorter::DateKey(const QString& text)
{
    return text.isEmpty() ? 0 : DateTextToNumber(text);
}

int CListSorter::Compare(const QString& left, const QString& right, SortKind kind)
{
    switch (kind) {
    case SortKind::Number:
        return compareInts(NumberKey(left), NumberKey(right));
    case SortKind::Amount: {
        const double l = AmountKey(left), r = AmountKey(right);
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    case SortKind::Date:
        return compareInts(DateKey(left), DateKey(right));
    case SortKind::Text:
        break;
    }
    // QString compares UTF-16 code units one after the other, a prefix before the longer text.
    return QString::compare(left, right, Qt::CaseSensitive);
}
