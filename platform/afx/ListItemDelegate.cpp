#include "platform/afx/ListItemDelegate.h"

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
}

Qt::LayoutDirection ListItemDelegate::TextDirection(const QString& text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString ListItemDelegate::ShownText(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.elidedText(text, Qt::ElideRight, width);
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
    painter->setLayoutDirection(TextDirection(text));
    painter->drawText(textRect, int(align | Qt::TextSingleLine), ShownText(text, opt.fontMetrics, textRect.width()));
    painter->restore();
}
