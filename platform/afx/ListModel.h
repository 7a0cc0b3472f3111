#pragma once

#include "platform/afx/CellColors.h"
#include "platform/afx/ListCells.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

// The rows of a report-view list control: per row its column texts, its item data, its check state
// and any cell colours. A flat table, so that filling and emptying a list of thousands of rows costs
// little more than reading them: a row's texts are one block of UTF-8, turned into a QString only for
// the rows on screen.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        // Every member has its default here, so that a row written with only some members named is whole.
        ListCells texts {};
        qint64 data = 0;
        bool checked = false;
        CellColors colors {}; // per column (text, background); none for most rows
    };

    // True for a cell of a column of paths (LVCFMT_PATHS); absent for the others, whose texts take the
    // direction of their first strong letter.
    static constexpr int PathRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int ColumnCount() const { return int(m_headings.size()); }
    void InsertColumn(int at, const QString& heading, int format);
    void RemoveColumn(int column);
    QString Heading(int column) const { return m_headings.value(column); }

    void SetCheckBoxes(bool on);
    bool HasCheckBoxes() const { return m_checkBoxes; }

    int RowCount() const { return int(m_rows.size()); }
    bool IsRow(int row) const { return row >= 0 && row < m_rows.size(); }
    const Row& At(int row) const { return m_rows[row]; }
    void InsertRow(int at, Row row);
    void AppendRows(QList<Row> rows);
    // Puts these rows in place of all the rows; returns the rows it held.
    QList<Row> ReplaceRows(QList<Row> rows);
    void RemoveRow(int row);
    void Clear();
    void SetText(int row, int column, const QString& text);
    void SetItemData(int row, qint64 data) { m_rows[row].data = data; }
    void SetChecked(int row, bool checked);
    void SetColors(int row, int column, const QColor& text, const QColor& background);
    void SwapRows(int first, int second);

Q_SIGNALS:
    // A row's check box changed (by the user or by the program).
    void checkChanged(int row, bool checked);

private:
    int alignment(int column) const;

    QList<Row> m_rows;
    QStringList m_headings;
    QList<int> m_formats;
    bool m_checkBoxes = false;
};
