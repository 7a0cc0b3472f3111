#pragma once

#include <QHeaderView>

// The heading row of a report-view list: sections left to right in column order, each heading on
// the side its column's cells stand, laid out in its own reading direction.
class ListHeaderView : public QHeaderView {
public:
    explicit ListHeaderView(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
