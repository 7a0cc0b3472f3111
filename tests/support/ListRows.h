#pragma once

#include <QList>
#include <QStringList>

class CDialog;

// The rows of a running dialog's list control, each as its column texts (column 0 first).
QList<QStringList> ListRows(CDialog& dialog, int listId);
// Column c of every row.
QStringList ListColumn(CDialog& dialog, int listId, int column);
