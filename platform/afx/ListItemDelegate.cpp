#include "platform/afx/ListItemDelegate.h"

#include "platform/afx/IsolatedText.h"
#include "platform/afx/ListModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

int textMargin(const QStyleOptionViewItem& option)
{
    return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

// How a cell draws its text: the reading direction of its line, and the text shown in that width,
// isolated in that direction (a path part by part). The cell's column is asked once.
struct Drawn {
    Qt::LayoutDirection direction;
    QString text;
};

Drawn drawn(const QModelIndex& index, const QString& text, const QFontMetrics& metrics, int width)
{
    const QString shown = ListItemDelegate::ShownText(text, metrics, width);
    if (index.data(ListModel::PathRole).toBool())
        return { Qt::LeftToRight, IsolatedText::Path(shown) };
    const Qt::LayoutDirection direction = ListItemDelegate::TextDirection(text);
    return { direction,
        direction == Qt::LeftToRight ? IsolatedText::LeftToRight(shown) : IsolatedText::RightToLeft(shown) };
}
}

Qt::LayoutDirection ListItemDelegate::TextDirection(const QString& text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString ListItemDelegate::ShownText(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.elidedText(text, Qt::ElideRight, width);
}

QString ListItemDelegate::DrawnText(const QModelIndex& index, const QFontMetrics& metrics, int width)
{
    return drawn(index, index.data().toString(), metrics, width).text;
}

QRect ListItemDelegate::TextRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.direction = Qt::LeftToRight;
    const int margin = textMargin(opt);
    return styleOf(opt)->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(margin, 0, -margin, 0);
}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The parts of a cell stand left to right, as the columns do; only the text has its own direction.
    opt.direction = Qt::LeftToRight;
    const QString text = opt.text;
    const QRect textRect = TextRect(option, index);
    opt.text.clear();
    QStyle* style = styleOf(opt);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    if (text.isEmpty() || textRect.width() <= 0)
        return;

    QPalette::ColorGroup group = QPalette::Normal;
    if (!(opt.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const auto role = opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    Qt::Alignment align = opt.displayAlignment;
    if (align & (Qt::AlignLeft | Qt::AlignRight))
        align |= Qt::AlignAbsolute; // the column's side, whatever the text's direction

    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    // The line itself runs in the cell's direction too, so that an ellipsis stands at the text's end.
    const Drawn cell = drawn(index, text, opt.fontMetrics, textRect.width());
    painter->setLayoutDirection(cell.direction);
    painter->drawText(textRect, int(align | Qt::TextSingleLine), cell.text);
    painter->restore();
}
