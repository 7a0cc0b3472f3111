#pragma once

#include "platform/afx/AfxConst.h"
#include "platform/afx/ListModel.h"
#include "platform/afx/Wnd.h"

#include <QColor>
#include <QStringList>
#include <QtGlobal>

class QTreeView;

// Makes the widget of a report-view list control: a flat view over its own row model.
QTreeView* AfxCreateListView(QWidget* parent, bool singleSelection);

// A report-view list control: columns, rows with texts, item data (the record's code), selection,
// check boxes and colours per cell. Columns stand left to right in index order, texts right-aligned.
class CListCtrl : public CWnd {
public:
    using POSITION = int; // 0 is no position

    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    bool DeleteColumn(int column);
    int GetColumnCount() const;
    bool SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    QString GetColumnHeading(int column) const;

    void SetExtendedStyle(unsigned exStyle);
    unsigned GetExtendedStyle() const;

    int InsertItem(int index, const QString& text); // beyond the end appends; returns the row
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const;
    bool SetItemText(int item, int subItem, const QString& text);
    QString GetItemText(int item, int subItem) const;
    bool SetItemData(int item, qint64 data);
    qint64 GetItemData(int item) const;
    int FindItemData(qint64 data) const; // -1 when no row holds it

    unsigned GetItemState(int item, unsigned mask) const;
    bool SetItemState(int item, unsigned state, unsigned mask);
    int GetNextItem(int start, int flags) const; // LVNI_SELECTED: the next selected row after start
    int GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int item);
    bool EnsureVisible(int item, bool partialOk = false);

    bool GetCheck(int item) const;
    bool SetCheck(int item, bool check = true);

    void SetCellColors(int item, int subItem, const QColor& text, const QColor& background = QColor());
    void SetRowColors(int item, const QColor& text, const QColor& background = QColor());

    // Appends many rows at once (a list fill): each row's item data and its column texts from column 0.
    // The rows go into the list's model as they are, without a copy.
    using Row = ListModel::Row;
    int AppendRows(QList<Row> rows);
    // Puts the rows of a list fill in place of all the rows, as DeleteAllItems and AppendRows would, and
    // hands back the rows it held: the next fill can take their room.
    QList<Row> ReplaceAllItems(QList<Row> rows);

    // Exchanges two whole rows: texts, item data, check, selection and colours.
    bool SwapItems(int first, int second);

    QTreeView* view() const;
    ListModel* model() const;

private:
    bool isRow(int item) const;
    bool isSelected(int item) const;
    void selectRow(int item, bool select);
};
