#include "platform/afx/ListCtrl.h"

#include "platform/afx/AfxConst.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
Qt::Alignment alignmentOf(int format)
{
    if (format & LVCFMT_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Aligns every cell by its column's format, so rows carry no alignment of their own (a list fill of
// thousands of rows stays cheap).
class ColumnAlignDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariantList formats = parent()->property("afxFormats").toList();
        const int column = index.column();
        option->displayAlignment = alignmentOf(column < formats.size() ? formats[column].toInt() : LVCFMT_LEFT);
    }
};
}

void AfxPrepareListView(QTreeWidget* tree)
{
    tree->setItemDelegate(new ColumnAlignDelegate(tree));
}

QTreeWidget* CListCtrl::tree() const
{
    return qobject_cast<QTreeWidget*>(m_widget.data());
}

QTreeWidgetItem* CListCtrl::itemAt(int index) const
{
    QTreeWidget* t = tree();
    return t && index >= 0 && index < t->topLevelItemCount() ? t->topLevelItem(index) : nullptr;
}

void CListCtrl::PreSubclassWindow()
{
    m_formats.clear();
    if (QTreeWidget* t = tree()) {
        m_exStyle = t->property("afxExStyle").toUInt();
        const QVariantList formats = t->property("afxFormats").toList();
        for (const QVariant& format : formats)
            m_formats.append(format.toInt());
    }
}

void CListCtrl::storeFormats() const
{
    QVariantList formats;
    for (int format : m_formats)
        formats.append(format);
    tree()->setProperty("afxFormats", formats);
}

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    QStringList headings;
    const int count = int(m_formats.size());
    for (int c = 0; c < count; ++c)
        headings << t->headerItem()->text(c);
    const int at = column < 0 || column > count ? count : column;
    headings.insert(at, heading);
    m_formats.insert(at, format);
    t->setColumnCount(int(headings.size()));
    t->setHeaderLabels(headings);
    for (int c = 0; c < headings.size(); ++c)
        t->headerItem()->setTextAlignment(c, alignmentOf(m_formats[c]));
    storeFormats();
    if (width >= 0)
        t->header()->resizeSection(at, width);
    return at;
}

bool CListCtrl::DeleteColumn(int column)
{
    QTreeWidget* t = tree();
    if (!t || column < 0 || column >= GetColumnCount())
        return false;
    QStringList headings;
    for (int c = 0; c < t->columnCount(); ++c)
        if (c != column)
            headings << t->headerItem()->text(c);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = t->topLevelItem(i);
        for (int c = column; c + 1 < t->columnCount(); ++c)
            item->setText(c, item->text(c + 1));
    }
    t->setColumnCount(int(headings.size()));
    t->setHeaderLabels(headings);
    m_formats.removeAt(column);
    storeFormats();
    return true;
}

int CListCtrl::GetColumnCount() const
{
    return tree() ? int(m_formats.size()) : 0;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    QTreeWidget* t = tree();
    if (!t || column < 0 || column >= GetColumnCount())
        return false;
    t->header()->resizeSection(column, width);
    return true;
}

int CListCtrl::GetColumnWidth(int column) const
{
    QTreeWidget* t = tree();
    return t && column >= 0 && column < GetColumnCount() ? t->header()->sectionSize(column) : 0;
}

QString CListCtrl::GetColumnHeading(int column) const
{
    QTreeWidget* t = tree();
    return t && column >= 0 && column < GetColumnCount() ? t->headerItem()->text(column) : QString();
}

void CListCtrl::SetExtendedStyle(unsigned exStyle)
{
    m_exStyle = exStyle;
    if (QTreeWidget* t = tree()) {
        t->setProperty("afxExStyle", exStyle);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setAllColumnsShowFocus(true);
        if (exStyle & LVS_EX_CHECKBOXES) {
            const QSignalBlocker block(t);
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                if (t->topLevelItem(i)->data(0, Qt::CheckStateRole).isNull())
                    t->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
    }
}

QTreeWidgetItem* CListCtrl::newItem(const QStringList& texts, qint64 data) const
{
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, data);
    if (m_exStyle & LVS_EX_CHECKBOXES) {
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, Qt::UserRole + 1, 0x1000u); // the state the check notifications compare with
    }
    return item;
}

int CListCtrl::InsertItem(int index, const QString& text)
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    const int count = t->topLevelItemCount();
    const int at = index < 0 || index > count ? count : index;
    const QSignalBlocker block(t);
    t->insertTopLevelItem(at, newItem({ text }, 0));
    return at;
}

int CListCtrl::AppendRows(const QList<Row>& rows)
{
    QTreeWidget* t = tree();
    if (!t)
        return 0;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const Row& row : rows)
        items.append(newItem(row.texts, row.data));
    const QSignalBlocker block(t);
    t->addTopLevelItems(items);
    return int(items.size());
}

bool CListCtrl::DeleteItem(int index)
{
    QTreeWidget* t = tree();
    if (!itemAt(index))
        return false;
    delete t->takeTopLevelItem(index);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    QTreeWidget* t = tree();
    if (!t)
        return false;
    t->clear();
    return true;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* t = tree();
    return t ? t->topLevelItemCount() : 0;
}

bool CListCtrl::SetItemText(int item, int subItem, const QString& text)
{
    QTreeWidgetItem* it = itemAt(item);
    if (!it || subItem < 0 || subItem >= std::max(1, GetColumnCount()))
        return false;
    const QSignalBlocker block(tree());
    it->setText(subItem, text);
    return true;
}

QString CListCtrl::GetItemText(int item, int subItem) const
{
    QTreeWidgetItem* it = itemAt(item);
    return it ? it->text(subItem) : QString();
}

bool CListCtrl::SetItemData(int item, qint64 data)
{
    QTreeWidgetItem* it = itemAt(item);
    if (!it)
        return false;
    const QSignalBlocker block(tree());
    it->setData(0, Qt::UserRole, data);
    return true;
}

qint64 CListCtrl::GetItemData(int item) const
{
    QTreeWidgetItem* it = itemAt(item);
    return it ? it->data(0, Qt::UserRole).toLongLong() : 0;
}

int CListCtrl::FindItemData(qint64 data) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemData(i) == data)
            return i;
    return -1;
}

unsigned CListCtrl::GetItemState(int item, unsigned mask) const
{
    QTreeWidgetItem* it = itemAt(item);
    if (!it)
        return 0;
    unsigned state = 0;
    if (it->isSelected())
        state |= LVIS_SELECTED;
    if (tree()->currentItem() == it)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask)
{
    QTreeWidget* t = tree();
    QTreeWidgetItem* it = itemAt(item);
    if (!it)
        return false;
    if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED)
        t->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    if (mask & LVIS_SELECTED) {
        if ((state & LVIS_SELECTED) && t->selectionMode() == QAbstractItemView::SingleSelection)
            t->setCurrentItem(it);
        it->setSelected(state & LVIS_SELECTED);
    }
    return true;
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    for (int i = start + 1; i < GetItemCount(); ++i)
        if (!(flags & LVNI_SELECTED) || itemAt(i)->isSelected())
            return i;
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    QTreeWidget* t = tree();
    return t ? int(t->selectedItems().size()) : 0;
}

CListCtrl::POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    return GetNextItem(-1, LVNI_SELECTED) + 1;
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int item = pos - 1;
    pos = GetNextItem(item, LVNI_SELECTED) + 1;
    return item;
}

int CListCtrl::GetSelectionMark() const
{
    QTreeWidget* t = tree();
    if (!t || !t->currentItem())
        return -1;
    return t->indexOfTopLevelItem(t->currentItem());
}

int CListCtrl::SetSelectionMark(int item)
{
    const int old = GetSelectionMark();
    if (QTreeWidgetItem* it = itemAt(item))
        tree()->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    return old;
}

bool CListCtrl::EnsureVisible(int item, bool)
{
    QTreeWidgetItem* it = itemAt(item);
    if (!it)
        return false;
    tree()->scrollToItem(it);
    return true;
}

bool CListCtrl::GetCheck(int item) const
{
    QTreeWidgetItem* it = itemAt(item);
    return it && it->checkState(0) == Qt::Checked;
}

bool CListCtrl::SetCheck(int item, bool check)
{
    QTreeWidgetItem* it = itemAt(item);
    if (!it)
        return false;
    it->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return true;
}

void CListCtrl::SetCellColors(int item, int subItem, const QColor& text, const QColor& background)
{
    QTreeWidgetItem* it = itemAt(item);
    if (!it)
        return;
    const QSignalBlocker block(tree());
    if (text.isValid())
        it->setForeground(subItem, text);
    if (background.isValid())
        it->setBackground(subItem, background);
}

void CListCtrl::SetRowColors(int item, const QColor& text, const QColor& background)
{
    for (int c = 0; c < std::max(1, GetColumnCount()); ++c)
        SetCellColors(item, c, text, background);
}

bool CListCtrl::SwapItems(int first, int second)
{
    QTreeWidget* t = tree();
    if (!itemAt(first) || !itemAt(second))
        return false;
    if (first == second)
        return true;
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    const QSignalBlocker block(t);
    QTreeWidgetItem* current = t->currentItem();
    const bool lowSelected = t->topLevelItem(low)->isSelected();
    const bool highSelected = t->topLevelItem(high)->isSelected();
    QTreeWidgetItem* highItem = t->takeTopLevelItem(high);
    QTreeWidgetItem* lowItem = t->takeTopLevelItem(low);
    t->insertTopLevelItem(low, highItem);
    t->insertTopLevelItem(high, lowItem);
    highItem->setSelected(highSelected);
    lowItem->setSelected(lowSelected);
    if (current == highItem || current == lowItem)
        t->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    return true;
}
