/*
 * Runs a report list over a QTreeView, whose ListModel holds the rows and whose selection model
 * holds selection and focus. Calls on a row check it with isRow first; a yes also means that the
 * view and the model exist, so they are used without a further check. GetItemState, GetNextItem
 * and GetSelectedCount read the selection as sorted runs from selectedRuns, and selectRow writes
 * such runs back. Calls that delete, replace or swap rows block the selection model's signals,
 * while SetItemState lets its changes be reported.
 */
#include "platform/afx/ListCtrl.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/ListHeaderView.h"
#include "platform/afx/ListItemDelegate.h"
#include "platform/afx/ListModel.h"
#include "platform/afx/ListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>
#include <limits>
#include <vector>

namespace {
// The selected rows as sorted, separate runs [first, last]. The view's selection model keeps every row
// selected on its own as a range of its own and compares all of them at every change, so a list that
// selects its rows one by one is kept to these few runs; they also answer every question about the
// selection without scanning the rows.
using Runs = std::vector<std::pair<int, int>>;

// Runs in order, those that overlap or touch joined into one.
Runs joined(Runs runs)
{
    std::sort(runs.begin(), runs.end());
    Runs result;
    for (const auto& run : runs) {
        // The + 1 joins neighbours too: 1-2 and 3-5 become 1-5. The max below keeps the longer end
        // when one run lies inside another, as 2-3 does in 1-9.
        if (!result.empty() && run.first <= result.back().second + 1)
            result.back().second = std::max(result.back().second, run.second);
        else
            result.push_back(run);
    }
    return result;
}

Runs selectedRuns(const QItemSelectionModel* selection)
{
    Runs runs;
    // Ranges that cover the same rows in different columns fall together in joined, so a row is
    // counted once.
    for (const QItemSelectionRange& range : selection->selection())
        runs.emplace_back(range.top(), range.bottom());
    return joined(std::move(runs));
}

// The runs with one row added or taken out.
Runs withRow(const Runs& runs, int row, bool selected)
{
    Runs result;
    result.reserve(runs.size() + 2);
    for (const auto& [first, last] : runs) {
        if (selected || row < first || row > last) {
            result.emplace_back(first, last);
            continue;
        }
        // The row is cut out of its run: 5 out of 3-8 leaves 3-4 and 6-8, while 3 leaves only 4-8.
        if (first < row)
            result.emplace_back(first, row - 1);
        if (row < last)
            result.emplace_back(row + 1, last);
    }
    if (selected)
        result.emplace_back(row, row);
    // An added row can close a gap here: 3 added to 1-2 and 4-5 gives 1-5.
    return joined(std::move(result));
}
}

QTreeView* AfxCreateListView(QWidget* parent, bool singleSelection)
{
    // Columns stand left to right in index order; texts keep their own direction.
    auto* view = new ListView(parent, parent && parent->isRightToLeft());
    // Set before the header settings further down, which would otherwise go to the header this one
    // replaces.
    view->setHeader(new ListHeaderView(view));
    view->setItemDelegate(new ListItemDelegate(view));
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lets the view take one row's height for all of them, so the rows must not differ in height.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(singleSelection ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(new ListModel(view));
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    return view;
}

QTreeView* CListCtrl::view() const
{
    // Null when there is no widget or when it is not a tree view; model() passes that null on.
    return qobject_cast<QTreeView*>(m_widget.data());
}

ListModel* CListCtrl::model() const
{
    QTreeView* v = view();
    return v ? qobject_cast<ListModel*>(v->model()) : nullptr;
}

bool CListCtrl::isRow(int item) const
{
    ListModel* m = model();
    return m && m->IsRow(item);
}

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    ListModel* m = model();
    if (!m)
        return -1;
    const int count = m->ColumnCount();
    const int at = column < 0 || column > count ? count : column;
    m->InsertColumn(at, heading, format);
    // The section exists only once the model has the column. A negative width leaves the one the
    // header gave it.
    if (width >= 0)
        view()->header()->resizeSection(at, width);
    return at;
}

bool CListCtrl::DeleteColumn(int column)
{
    ListModel* m = model();
    if (!m || column < 0 || column >= m->ColumnCount())
        return false;
    m->RemoveColumn(column);
    return true;
}

int CListCtrl::GetColumnCount() const
{
    ListModel* m = model();
    return m ? m->ColumnCount() : 0;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    // The count is 0 without a model, so this check also guards the use of the view below.
    if (column < 0 || column >= GetColumnCount())
        return false;
    view()->header()->resizeSection(column, width);
    return true;
}

int CListCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? view()->header()->sectionSize(column) : 0;
}

QString CListCtrl::GetColumnHeading(int column) const
{
    ListModel* m = model();
    return m ? m->Heading(column) : QString();
}

void CListCtrl::SetExtendedStyle(unsigned exStyle)
{
    ListModel* m = model();
    if (!m)
        return;
    // The property keeps the whole value for GetExtendedStyle; only the check box bit has an
    // effect here. The value replaces the old one, so a caller that adds a bit must pass the
    // present bits too.
    view()->setProperty("afxExStyle", exStyle);
    m->SetCheckBoxes(exStyle & LVS_EX_CHECKBOXES);
}

unsigned CListCtrl::GetExtendedStyle() const
{
    QTreeView* v = view();
    return v ? v->property("afxExStyle").toUInt() : 0;
}

int CListCtrl::InsertItem(int index, const QString& text)
{
    ListModel* m = model();
    if (!m)
        return -1;
    const int count = m->RowCount();
    const int at = index < 0 || index > count ? count : index;
    ListModel::Row row;
    // Only column 0 gets a text here; SetItemText sets the others.
    row.texts = QStringList { text };
    m->InsertRow(at, std::move(row));
    return at;
}

int CListCtrl::AppendRows(QList<Row> rows)
{
    ListModel* m = model();
    if (!m)
        return 0;
    // Counted before the move, after which the size of rows can't be relied on.
    const int count = int(rows.size());
    m->AppendRows(std::move(rows));
    return count;
}

QList<CListCtrl::Row> CListCtrl::ReplaceAllItems(QList<Row> rows)
{
    ListModel* m = model();
    if (!m)
        return rows;
    // Listeners hear of no selection change while the old rows go.
    const QSignalBlocker block(view()->selectionModel());
    return m->ReplaceRows(std::move(rows));
}

bool CListCtrl::DeleteItem(int index)
{
    if (!isRow(index))
        return false;
    // Windows reports a deleted row as deleted, not as a selection change.
    const QSignalBlocker block(view()->selectionModel());
    model()->RemoveRow(index);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    ListModel* m = model();
    if (!m)
        return false;
    const QSignalBlocker block(view()->selectionModel());
    m->Clear();
    return true;
}

int CListCtrl::GetItemCount() const
{
    ListModel* m = model();
    return m ? m->RowCount() : 0;
}

bool CListCtrl::SetItemText(int item, int subItem, const QString& text)
{
    // The limit is at least 1, so column 0 takes a text even before the list has columns.
    if (!isRow(item) || subItem < 0 || subItem >= std::max(1, GetColumnCount()))
        return false;
    model()->SetText(item, subItem, text);
    return true;
}

QString CListCtrl::GetItemText(int item, int subItem) const
{
    return isRow(item) ? model()->At(item).texts.value(subItem) : QString();
}

bool CListCtrl::SetItemData(int item, qint64 data)
{
    if (!isRow(item))
        return false;
    model()->SetItemData(item, data);
    return true;
}

qint64 CListCtrl::GetItemData(int item) const
{
    // 0 also stands for a missing row, so the result alone does not tell it from a stored 0.
    return isRow(item) ? model()->At(item).data : 0;
}

int CListCtrl::FindItemData(qint64 data) const
{
    // Scans from the top, so of several rows with the same data the first is found.
    for (int i = 0; i < GetItemCount(); ++i)
        if (model()->At(i).data == data)
            return i;
    return -1;
}

unsigned CListCtrl::GetItemState(int item, unsigned mask) const
{
    if (!isRow(item))
        return 0;
    unsigned state = 0;
    if (isSelected(item))
        state |= LVIS_SELECTED;
    if (view()->currentIndex().row() == item)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListCtrl::isSelected(int item) const
{
    const Runs runs = selectedRuns(view()->selectionModel());
    // Finds the first run that starts after item; only the run before it can hold item. The
    // largest int as second number keeps a run that starts at item itself on the near side. With
    // runs 2-4 and 7-9, item 5 is held against 2-4 and fails, item 8 against 7-9 and passes.
    const auto after = std::upper_bound(runs.begin(), runs.end(), std::pair(item, std::numeric_limits<int>::max()));
    return after != runs.begin() && std::prev(after)->second >= item;
}

void CListCtrl::selectRow(int item, bool select)
{
    QTreeView* v = view();
    QItemSelectionModel* selection = v->selectionModel();
    // With single selection the new row must replace the old one, so the present runs are not
    // carried over.
    if (select && v->selectionMode() == QAbstractItemView::SingleSelection) {
        selection->select(model()->index(item, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    // The whole selection again, as its few runs: the model reports only the row that changed.
    QItemSelection runs;
    const int lastColumn = std::max(0, model()->columnCount() - 1);
    for (const auto& [first, last] : withRow(selectedRuns(selection), item, select))
        runs.select(model()->index(first, 0), model()->index(last, lastColumn));
    // Taking out the last selected row leaves no runs, and ClearAndSelect with an empty selection
    // then clears everything.
    selection->select(runs, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask)
{
    if (!isRow(item))
        return false;
    // mask names the bits to change and state gives their values. Focus can only be given here: a
    // focus bit set in mask but not in state leaves the current row alone. NoUpdate moves the
    // focus without touching the selection.
    if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED)
        view()->selectionModel()->setCurrentIndex(model()->index(item, 0), QItemSelectionModel::NoUpdate);
    if (mask & LVIS_SELECTED)
        selectRow(item, state & LVIS_SELECTED);
    return true;
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    // start itself is left out, and a negative start begins at row 0. With rows 2-4 and 7-9
    // selected, LVNI_SELECTED gives 3 after start 2 and 7 after start 4.
    const int from = std::max(-1, start) + 1;
    if (from >= GetItemCount())
        return -1;
    if (!(flags & LVNI_SELECTED))
        return from;
    // The first run that ends at or after the row, and its first row from there.
    for (const auto& [first, last] : selectedRuns(view()->selectionModel()))
        if (last >= from)
            return std::max(first, from);
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    QTreeView* v = view();
    if (!v)
        return 0;
    int count = 0;
    for (const auto& [first, last] : selectedRuns(v->selectionModel()))
        count += last - first + 1;
    return count;
}

CListCtrl::POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // A position is the row plus 1: row 0 becomes 1, and -1 for no row becomes 0.
    return GetNextItem(-1, LVNI_SELECTED) + 1;
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int item = pos - 1;
    // With rows 2 and 5 selected, pos goes from 3 to 6 to 0 while 2 and 5 are returned. Callers
    // must stop at 0, since one more call returns -1 and starts over. pos holds a row number, so
    // deleting the returned row during the walk leaves pos one row too far.
    pos = GetNextItem(item, LVNI_SELECTED) + 1;
    return item;
}

int CListCtrl::GetSelectionMark() const
{
    QTreeView* v = view();
    // The mark is the view's current row, the same one that GetItemState reports as focused.
    return v && v->currentIndex().isValid() ? v->currentIndex().row() : -1;
}

int CListCtrl::SetSelectionMark(int item)
{
    const int old = GetSelectionMark();
    // Setting the mark therefore moves the focus, but not the selection. A row that does not exist
    // changes nothing, and the old mark is returned either way.
    if (isRow(item))
        view()->selectionModel()->setCurrentIndex(model()->index(item, 0), QItemSelectionModel::NoUpdate);
    return old;
}

bool CListCtrl::EnsureVisible(int item, bool)
{
    if (!isRow(item))
        return false;
    view()->scrollTo(model()->index(item, 0));
    return true;
}

bool CListCtrl::GetCheck(int item) const
{
    return isRow(item) && model()->At(item).checked;
}

bool CListCtrl::SetCheck(int item, bool check)
{
    if (!isRow(item))
        return false;
    model()->SetChecked(item, check);
    return true;
}

void CListCtrl::SetCellColors(int item, int subItem, const QColor& text, const QColor& background)
{
    if (isRow(item) && subItem >= 0)
        model()->SetColors(item, subItem, text, background);
}

void CListCtrl::SetRowColors(int item, const QColor& text, const QColor& background)
{
    // Without columns, column 0 is still coloured. SetCellColors ignores a row that does not
    // exist.
    for (int c = 0; c < std::max(1, GetColumnCount()); ++c)
        SetCellColors(item, c, text, background);
}

bool CListCtrl::SwapItems(int first, int second)
{
    if (!isRow(first) || !isRow(second))
        return false;
    if (first == second)
        return true;
    QTreeView* v = view();
    QItemSelectionModel* selection = v->selectionModel();
    // Read before the exchange, since the steps after it need the states the two rows had in their
    // old places.
    const bool firstSelected = selection->isRowSelected(first, {});
    const bool secondSelected = selection->isRowSelected(second, {});
    const int current = v->currentIndex().row();
    model()->SwapRows(first, second);
    // The selection and the focus move with their rows.
    const QSignalBlocker block(selection);
    // Equal states need no change. Otherwise each place takes the other's state: if only first was
    // selected, first is deselected and second selected.
    if (firstSelected != secondSelected) {
        selection->select(model()->index(first, 0),
            (secondSelected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
        selection->select(model()->index(second, 0),
            (firstSelected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    }
    if (current == first || current == second)
        selection->setCurrentIndex(model()->index(current == first ? second : first, 0), QItemSelectionModel::NoUpdate);
    // The view does not hear the blocked signals, so it is told to repaint.
    v->viewport()->update();
    return true;
}
