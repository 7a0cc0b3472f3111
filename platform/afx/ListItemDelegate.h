#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a report-view list as a right-to-left Windows list shows them: each text is
// isolated in its own reading direction (a Hebrew text from the right, with its punctuation at its
// end; a Latin name from the left; a column of paths or file names always from the left), stands
// where its column aligns it, and when it is too long loses its end, not its beginning. The text is
// decoded and isolated only here, for the cells on screen, never when the list is filled. The check box, the selection
// and the colours are drawn by the style, left to right as the columns stand.
class ListItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The reading direction of a text: right to left when its first letter is a right-to-left one;
    // numbers, dates and texts without letters read left to right.
    static Qt::LayoutDirection TextDirection(const QString& text);
    // The text as a cell of that width shows it: whole, or cut at its end with an ellipsis.
    static QString ShownText(const QString& text, const QFontMetrics& metrics, int width);
    // What the cell draws: its shown text isolated in the cell's direction (left to right in a column of
    // paths, else its text's own).
    static QString DrawnText(const QModelIndex& index, const QFontMetrics& metrics, int width);
    // Where a cell's text stands inside the cell rectangle (before elision).
    QRect TextRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
