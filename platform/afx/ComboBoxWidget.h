#pragma once

#include <QComboBox>

// The widget of a combo box control: its entries, in the list it drops and in the box itself, each
// read in its own direction inside the right-to-left dialog ("Global Lingo Inc." with its full stop
// at its end). The entries are stored as given; only what is drawn is isolated.
class ComboBoxWidget : public QComboBox {
public:
    explicit ComboBoxWidget(QWidget* parent = nullptr);

    // The text the box draws for its current entry (empty when none is chosen).
    QString DrawnText() const;
    // The text the dropped list draws for an entry.
    QString DrawnEntryText(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
