#pragma once

#include <QTreeView>

class QScrollBar;

// The widget of a report-view list control: a flat tree view whose columns stand left to right in
// index order. In a right-to-left dialog its vertical scroll bar stands at the left, as a
// right-to-left Windows program shows it, while the columns, the heading row and the horizontal
// scroll bar keep their left-to-right order.
class ListView : public QTreeView {
public:
    ListView(QWidget* parent, bool scrollBarAtLeft);

    // The vertical scroll bar the user sees (the left one, or the view's own).
    QScrollBar* ShownVerticalScrollBar() const;

protected:
    void updateGeometries() override;

private:
    void placeLeftScrollBar();

    QScrollBar* m_left = nullptr;
    bool m_placing = false;
};
