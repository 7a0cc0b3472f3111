/*
 * Keeps a row's colours in shared data that is created on the first set, so reading an uncoloured
 * row allocates nothing.
 */
#include "platform/afx/CellColors.h"

QPair<QColor, QColor> CellColors::value(qsizetype column) const
{
    return m_data ? m_data->cells.value(column) : QPair<QColor, QColor>();
}

void CellColors::set(qsizetype column, const QColor& text, const QColor& background)
{
    if (!m_data)
        m_data = new Data;
    QList<QPair<QColor, QColor>>& cells = m_data->cells; // a shared copy is detached here
    // Setting column 3 of an empty row appends four uncoloured pairs, so that index 3 exists.
    while (cells.size() <= column)
        cells.append(QPair<QColor, QColor>());
    if (text.isValid())
        cells[column].first = text;
    if (background.isValid())
        cells[column].second = background;
}

void CellColors::removeAt(qsizetype column)
{
    // size() is 0 without data, so this test also covers the null pointer.
    if (column >= 0 && column < size())
        m_data->cells.removeAt(column);
}
