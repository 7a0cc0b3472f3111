/*
 * Wraps the base class's painting of each section in a painter direction taken from the heading's
 * text, and restores the painter afterwards.
 */
#include "platform/afx/ListHeaderView.h"

#include "platform/afx/ListItemDelegate.h"

#include <QPainter>

ListHeaderView::ListHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Keeps column 0 at the left even under a right-to-left parent.
    setLayoutDirection(Qt::LeftToRight);
}

void ListHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QString heading = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->save();
    painter->setLayoutDirection(ListItemDelegate::TextDirection(heading));
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}
