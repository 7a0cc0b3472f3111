#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QSharedDataPointer>

// The colours of one list row's cells, per column (text, background; an invalid colour is the list's
// own). Most rows have none: then it is one null pointer, so that a row of a list of tens of thousands
// stays small. Copies share the colours until one of them is changed.
class CellColors {
public:
    qsizetype size() const { return m_data ? m_data->cells.size() : 0; }
    // The colours of the column's cell; invalid colours past the last coloured column.
    QPair<QColor, QColor> value(qsizetype column) const;
    // Sets the valid ones of the two colours, the columns before it left uncoloured.
    void set(qsizetype column, const QColor& text, const QColor& background);
    // Removes a column's colours; the later columns' move one to the left.
    void removeAt(qsizetype column);

private:
    struct Data : QSharedData {
        QList<QPair<QColor, QColor>> cells;
    };
    QSharedDataPointer<Data> m_data;
};
