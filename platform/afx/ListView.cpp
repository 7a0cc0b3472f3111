/*
 * Shows a list with its vertical scroll bar at either side while the layout stays left to right.
 * For the left side the view's own bar is hidden but still holds the scrolling state, and a second
 * bar mirrors it. Each layout pass goes through updateGeometries to placeLeftScrollBar, which
 * makes room in the viewport margins; m_placing stops the passes this sets off.
 */
#include "platform/afx/ListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

ListView::ListView(QWidget* parent, bool scrollBarAtLeft)
    : QTreeView(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    if (!scrollBarAtLeft)
        return;
    // The view's own scroll bar keeps the range and the position; the left one shows and moves them.
    m_left = new QScrollBar(Qt::Vertical, this);
    m_left->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* own = verticalScrollBar();
    // The two value connections do not loop, because a scroll bar emits valueChanged only when its
    // value really changes.
    connect(own, &QScrollBar::rangeChanged, this, [this] { placeLeftScrollBar(); });
    connect(own, &QScrollBar::valueChanged, m_left, &QScrollBar::setValue);
    connect(m_left, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
}

QScrollBar* ListView::ShownVerticalScrollBar() const
{
    return m_left ? m_left : verticalScrollBar();
}

void ListView::updateGeometries()
{
    // Placing the bar changes the viewport's margins, which lays the view out again: once is enough.
    if (m_placing)
        return;
    QTreeView::updateGeometries();
    placeLeftScrollBar();
}

void ListView::placeLeftScrollBar()
{
    if (!m_left || m_placing)
        return;
    m_placing = true;
    QScrollBar* own = verticalScrollBar();
    // The range goes before the value, which would otherwise be clamped to the old range.
    m_left->setRange(own->minimum(), own->maximum());
    m_left->setPageStep(own->pageStep());
    m_left->setSingleStep(own->singleStep());
    m_left->setValue(own->value());
    const bool needed = own->maximum() > own->minimum();
    const int width = needed ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const int headerHeight = header()->isHidden() ? 0 : header()->height();
    // Setting margins starts another layout, so it is done only when they differ. The heading row
    // stands in the top margin, the bar in the left one.
    if (viewportMargins() != QMargins(width, headerHeight, 0, 0))
        setViewportMargins(width, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    if (!header()->isHidden())
        header()->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    // The horizontal range follows the narrower viewport.
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(area.width());
    // With 500 pixels of columns in a viewport of 380, the range is 0 to 120; when all columns fit
    // it is 0 to 0.
    horizontal->setRange(0, std::max(0, header()->length() - area.width()));
    m_left->setGeometry(area.left() - width, area.top() - headerHeight, width, area.height() + headerHeight);
    m_left->setVisible(needed);
    m_placing = false;
}
