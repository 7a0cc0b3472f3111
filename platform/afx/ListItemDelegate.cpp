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

QString isolated(const QString& shown, const QModelIndex& index, Qt::LayoutDirection direction)
{
    if (index.data(ListModel::PathRole).toBool())
        return IsolatedText::Path(shown);
    return direction == Qt::LeftToRight ? IsolatedText::LeftToRight(shown) : IsolatedText::RightToLeft(shown);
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

Qt::LayoutDirection ListItemDelegate::CellDirection(const QModelIndex& index, const QString& text)
{
    if (index.data(ListModel::PathRole).toBool())
        return Qt::LeftToRight;
    return TextDirection(text);
}

QString ListItemDelegate::DrawnText(const QModelIndex& index, const QFontMetrics& metrics, int width)
{
    const QString text = index.data().toString();
    return isolated(ShownText(text, metrics, width), index, CellDirection(index, text));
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
    const Qt::LayoutDirection direction = CellDirection(index, text);
    painter->setLayoutDirection(direction);
    painter->drawText(textRect, int(align | Qt::TextSingleLine),
        isolated(ShownText(text, opt.fontMetrics, textRect.width()), index, direction));
    painter->restore();
}
