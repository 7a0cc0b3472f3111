#include "tests/support/ListRows.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"

QList<QStringList> ListRows(CDialog& dialog, int listId)
{
    CListCtrl list;
    list.Attach(dialog.ControlWidget(listId), listId, &dialog);
    QList<QStringList> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            texts << list.GetItemText(row, column);
        rows << texts;
    }
    list.Detach();
    return rows;
}

QStringList ListColumn(CDialog& dialog, int listId, int column)
{
    QStringList texts;
    for (const QStringList& row : ListRows(dialog, listId))
        texts << row.value(column);
    return texts;
}
