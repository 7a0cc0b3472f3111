/*
 * Serves a list's rows, headings and check boxes to Qt views and tells them what changed. The
 * views read through data, headerData and flags, which work on the same lists that the editing
 * methods alter. m_headings and m_formats run in parallel, one entry per column. Rows are added
 * and removed between a begin and an end call, while a change inside a cell is announced by
 * dataChanged after it is stored. Apart from setData, the editing methods do not check the row or
 * column they are given.
 */
#include "platform/afx/ListModel.h"

#include "platform/afx/AfxConst.h"

// A valid parent is a cell, and cells have no children: a tree view asking below a row gets 0.
int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// At least 1 at the top level even without a heading, so index(row, 0) is valid before the first
// InsertColumn.
int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(1, int(m_headings.size()));
}

// A format without the LVCFMT_CENTER bit, LVCFMT_LEFT included, comes out at the right.
// AlignAbsolute keeps that the physical right in either layout direction.
int ListModel::alignment(int column) const
{
    // As an int: views read the role as a number. The heading and the cells of a column share it.
    if (m_formats.value(column, LVCFMT_LEFT) & LVCFMT_CENTER)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    return int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter); // Hebrew texts read from the right
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    const Row& row = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.texts.value(column);
    case Qt::TextAlignmentRole:
        return alignment(column);
    case PathRole:
        if (m_formats.value(column, LVCFMT_LEFT) & LVCFMT_PATHS)
            return true;
        return {};
    // A view draws no box where this role is absent, so an unchecked row must answer
    // Qt::Unchecked, not an empty value.
    case Qt::CheckStateRole:
        if (m_checkBoxes && column == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    // For an invalid colour nothing is returned, which leaves the view its palette colour.
    case Qt::ForegroundRole:
        if (const QColor text = row.colors.value(column).first; text.isValid())
            return text;
        return {};
    case Qt::BackgroundRole:
        if (const QColor background = row.colors.value(column).second; background.isValid())
            return background;
        return {};
    default:
        return {};
    }
}

// Takes the user's click on a check box. Only Qt::Checked checks the row; a partial state unchecks
// it. The result is true even when the row already had that state.
bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !m_checkBoxes || index.column() != 0 || !IsRow(index.row()))
        return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_checkBoxes && index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void ListModel::InsertColumn(int at, const QString& heading, int format)
{
    // The view shows one unnamed column while none is inserted: the first real one takes its place.
    if (m_headings.isEmpty()) {
        // The column count was 1 and stays 1, so only the heading is announced. The position is
        // not used, and texts already held for column 0 now stand under this heading.
        m_headings.append(heading);
        m_formats.append(format);
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginInsertColumns({}, at, at);
    m_headings.insert(at, heading);
    m_formats.insert(at, format);
    // A row with fewer texts than the position stays as it is: with 2 texts, an insert at 1 moves
    // the second text to 2, an insert at 3 changes nothing.
    for (Row& row : m_rows)
        if (at <= row.texts.size())
            row.texts.insert(at, QAnyStringView());
    endInsertColumns();
}

void ListModel::RemoveColumn(int column)
{
    beginRemoveColumns({}, column, column);
    m_headings.removeAt(column);
    m_formats.removeAt(column);
    for (Row& row : m_rows) {
        row.texts.removeAt(column);
        row.colors.removeAt(column);
    }
    endRemoveColumns();
}

void ListModel::SetCheckBoxes(bool on)
{
    if (m_checkBoxes == on)
        return;
    // The rows keep their checked flags while the boxes are off, and show them again when they
    // return.
    m_checkBoxes = on;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(RowCount() - 1, 0), { Qt::CheckStateRole });
}

void ListModel::InsertRow(int at, Row row)
{
    beginInsertRows({}, at, at);
    m_rows.insert(at, std::move(row));
    endInsertRows();
}

void ListModel::AppendRows(QList<Row> rows)
{
    if (rows.isEmpty())
        return;
    // The last index is inclusive: 3 rows added to 10 are announced as 10 to 12. An empty list has
    // no such range, hence the return above.
    beginInsertRows({}, RowCount(), RowCount() + int(rows.size()) - 1);
    if (m_rows.isEmpty())
        m_rows = std::move(rows);
    else
        m_rows.append(std::move(rows));
    endInsertRows();
}

QList<ListModel::Row> ListModel::ReplaceRows(QList<Row> rows)
{
    beginResetModel();
    // After the swap the parameter holds the old rows, which are handed back without copying them.
    std::swap(m_rows, rows);
    endResetModel();
    return rows;
}

void ListModel::RemoveRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void ListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListModel::SetText(int row, int column, const QString& text)
{
    m_rows[row].texts.set(column, text);
    Q_EMIT dataChanged(index(row, column), index(row, column), { Qt::DisplayRole });
}

// Setting the state a row already has emits nothing, so a slot of checkChanged may set it again
// without a loop. The new state is stored before either signal goes out.
void ListModel::SetChecked(int row, bool checked)
{
    if (m_rows[row].checked == checked)
        return;
    m_rows[row].checked = checked;
    Q_EMIT dataChanged(index(row, 0), index(row, 0), { Qt::CheckStateRole });
    Q_EMIT checkChanged(row, checked);
}

void ListModel::SetColors(int row, int column, const QColor& text, const QColor& background)
{
    m_rows[row].colors.set(column, text, background);
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

// Texts, item data, check state and colours trade places together. No move is announced, so a
// view's selection stays at its positions rather than following the rows.
void ListModel::SwapRows(int first, int second)
{
    m_rows.swapItemsAt(first, second);
    const int last = std::max(0, columnCount() - 1);
    Q_EMIT dataChanged(index(first, 0), index(first, last));
    Q_EMIT dataChanged(index(second, 0), index(second, last));
}
