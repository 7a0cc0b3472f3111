/*
 * Drives a QListWidget through calls that take row numbers and return LB_ERR, 0 or an empty text
 * where a row or the widget is missing. Each call asks list() for the widget and works on its
 * items, so rows, selection and item data live in the widget alone. Calls that add, remove or
 * select rows block the widget's signals meanwhile, so that a listener does not take them for a
 * user's action.
 */
#include "platform/afx/ListBox.h"

#include "platform/afx/AfxConst.h"

#include <QListWidget>
#include <QSignalBlocker>

QListWidget* CListBox::list() const
{
    return qobject_cast<QListWidget*>(m_widget.data());
}

int CListBox::AddString(const QString& text)
{
    QListWidget* l = list();
    if (!l)
        return LB_ERR;
    const QSignalBlocker block(l);
    l->addItem(text);
    if (l->isSortingEnabled())
        l->sortItems();
    // Sorting can move the new item, so its row is looked up by text; of equal texts the last one
    // is returned.
    for (int i = l->count() - 1; i >= 0; --i)
        if (l->item(i)->text() == text)
            return i;
    return l->count() - 1;
}

int CListBox::InsertString(int index, const QString& text)
{
    QListWidget* l = list();
    if (!l)
        return LB_ERR;
    const QSignalBlocker block(l);
    const int at = index < 0 || index > l->count() ? l->count() : index;
    l->insertItem(at, text);
    return at;
}

int CListBox::DeleteString(int index)
{
    QListWidget* l = list();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    const QSignalBlocker block(l);
    // takeItem hands the item over to the caller, so it is deleted here.
    delete l->takeItem(index);
    return l->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* l = list()) {
        const QSignalBlocker block(l);
        l->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* l = list();
    return l ? l->count() : 0;
}

int CListBox::GetCurSel() const
{
    QListWidget* l = list();
    if (!l)
        return LB_ERR;
    // The selection decides, not the current row, which can stay set when nothing is selected.
    const QList<QListWidgetItem*> selected = l->selectedItems();
    return selected.isEmpty() ? LB_ERR : l->row(selected.first());
}

int CListBox::SetCurSel(int index)
{
    QListWidget* l = list();
    if (!l)
        return LB_ERR;
    const QSignalBlocker block(l);
    // Cleared before the range check, so that -1 removes the selection and still returns LB_ERR.
    l->clearSelection();
    if (index < 0 || index >= l->count())
        return LB_ERR;
    l->setCurrentRow(index);
    l->item(index)->setSelected(true);
    return index;
}

QString CListBox::GetText(int index) const
{
    QListWidget* l = list();
    return l && index >= 0 && index < l->count() ? l->item(index)->text() : QString();
}

int CListBox::SetItemData(int index, qint64 data)
{
    QListWidget* l = list();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    l->item(index)->setData(Qt::UserRole, data);
    return 0;
}

qint64 CListBox::GetItemData(int index) const
{
    QListWidget* l = list();
    return l && index >= 0 && index < l->count() ? l->item(index)->data(Qt::UserRole).toLongLong() : LB_ERR;
}

int CListBox::GetSel(int index) const
{
    QListWidget* l = list();
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, bool select)
{
    QListWidget* l = list();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    const QSignalBlocker block(l);
    l->item(index)->setSelected(select);
    return 0;
}

int CListBox::FindStringExact(int startAfter, const QString& text) const
{
    QListWidget* l = list();
    if (!l)
        return LB_ERR;
    const int n = l->count();
    for (int k = 1; k <= n; ++k) {
        // Starts after startAfter and wraps round, so startAfter itself comes last: with 5 rows
        // and startAfter 3 the order is 4, 0, 1, 2, 3. With -1 it starts at row 0.
        const int i = (startAfter + k + n) % n;
        if (l->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return LB_ERR;
}
