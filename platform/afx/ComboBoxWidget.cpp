/*
 * Draws combo box text through IsolatedText while the model keeps its own strings. The dropped
 * list goes through a delegate and the closed box through paintEvent; the two query methods apply
 * the same isolation, so they report an entry as it is painted.
 */
#include "platform/afx/ComboBoxWidget.h"

#include "platform/afx/IsolatedText.h"

#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {
// Draws the dropped list's entries isolated in their own direction; the list stays the dialog's.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Runs the same option setup as painting, which is protected, so that the widget can read its
    // result.
    QString DrawnText(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = IsolatedText::InOwnDirection(option->text);
    }
};
}

ComboBoxWidget::ComboBoxWidget(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new EntryDelegate(this));
}

QString ComboBoxWidget::DrawnText() const
{
    return IsolatedText::InOwnDirection(currentText());
}

QString ComboBoxWidget::DrawnEntryText(int index) const
{
    const QModelIndex entry = model()->index(index, modelColumn(), rootModelIndex());
    // EntryDelegate has no Q_OBJECT, so qobject_cast cannot pick it out; with another delegate set
    // the answer is an empty string.
    const auto* delegate = dynamic_cast<const EntryDelegate*>(itemDelegate());
    return entry.isValid() && delegate ? delegate->DrawnText(entry) : QString();
}

void ComboBoxWidget::paintEvent(QPaintEvent*)
{
    // As the combo box paints itself, with the current entry's text isolated.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a choice the placeholder takes the text's place; this comes before the isolation
    // below so that it is isolated too.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    option.currentText = IsolatedText::InOwnDirection(option.currentText);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
