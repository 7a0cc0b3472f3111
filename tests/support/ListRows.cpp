/*
 * Reads a dialog's list control through a temporary CListCtrl attached to the control's widget.
 * Each function that needs the control holds an AttachedList, whose destructor detaches it on
 * return; ListColumn works from the texts ListRows gathered.
 */
#include "tests/support/ListRows.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ListModel.h"

namespace {
// The list control of the dialog, attached for the call.
class AttachedList {
public:
    // Attach and Detach are paired by scope, so an early return cannot leave the control attached.
    AttachedList(CDialog& dialog, int listId) { m_list.Attach(dialog.ControlWidget(listId), listId, &dialog); }
    ~AttachedList() { m_list.Detach(); }
    CListCtrl& operator*() { return m_list; }
    CListCtrl* operator->() { return &m_list; }

private:
    CListCtrl m_list;
};
}

QList<QStringList> ListRows(CDialog& dialog, int listId)
{
    AttachedList list(dialog, listId);
    QList<QStringList> rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            texts << list->GetItemText(row, column);
        rows << texts;
    }
    return rows;
}

QStringList ListColumn(CDialog& dialog, int listId, int column)
{
    QStringList texts;
    // Reads the whole list first; value() gives an empty text for a column the row does not have.
    for (const QStringList& row : ListRows(dialog, listId))
        texts << row.value(column);
    return texts;
}

QPair<QColor, QColor> ListCellColors(CDialog& dialog, int listId, int row, int column)
{
    AttachedList list(dialog, listId);
    // The row must exist, while a column without colours gives a default pair.
    return list->model()->At(row).colors.value(column);
}

QStringList ListHeadings(CDialog& dialog, int listId)
{
    AttachedList list(dialog, listId);
    QStringList headings;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        headings << list->GetColumnHeading(column);
    return headings;
}
