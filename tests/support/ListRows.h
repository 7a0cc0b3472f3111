#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QStringList>

class CDialog;

// What a running dialog's list control shows: each row's column texts (column 0 first), one column of
// every row, the column headings, and a cell's (text, background) colours (invalid colours when none were set).
QList<QStringList> ListRows(CDialog& dialog, int listId);
QStringList ListColumn(CDialog& dialog, int listId, int column);
QStringList ListHeadings(CDialog& dialog, int listId);
QPair<QColor, QColor> ListCellColors(CDialog& dialog, int listId, int row, int column);
