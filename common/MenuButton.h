#pragma once

#include "platform/afx/Button.h"

#include <QPointer>
#include <QRect>
#include <QStringList>

class QMenu;
class QPainter;

// A split push button: its caption area is a normal push button, and an arrow area at its right
// edge opens a popup menu of choices, the chosen item becoming the caption. Clicking the caption,
// pressing Space or choosing an item sends the dialog the button's BN_CLICKED once; the dialog then
// reads GetCurSel. Without items there is no arrow area and the whole button is a plain button.
// Alt+Down opens the menu from the keyboard.
class CMenuButton : public CButton {
public:
    // Menu item identifiers are kFirstItemId + the item's position.
    static constexpr int kFirstItemId = 9216;

    CMenuButton();
    ~CMenuButton() override;

    // The menu button that draws that push button; null when none does.
    static const CMenuButton* FromButton(const QWidget* button);

    // Appends an item; the first one also becomes the caption and the current selection, and turns
    // the arrow area on. Returns the item's position.
    int AddItem(const QString& text);
    // Removes every item: the button is a plain button again, without a caption, until items are added.
    void ResetContent();
    // The current selection's position; -1 before any item.
    int GetCurSel() const { return m_curSel; }
    // Makes the item at that position the caption and the checked item, when it exists and has a
    // text; otherwise nothing changes.
    void SetCurSel(int position);
    int GetItemCount() const { return int(m_items.size()); }

    // The arrow area in the button's coordinates; empty without items.
    QRect GetArrowRect() const;
    // Where the caption is drawn (while not pressed): the caption area less the margin.
    QRect GetCaptionRect() const;

protected:
    void PreSubclassWindow() override;
    virtual void DrawItem(QPainter& painter);

private:
    class Hook;
    bool hasItems() const { return !m_items.isEmpty(); }
    QRect buttonRect() const;
    void openMenu();
    void drawArrow(QPainter& painter, const QRect& area, bool enabled) const;

    QPointer<QObject> m_hook;
    QStringList m_items;
    int m_curSel = -1;
    bool m_arrowPressed = false;
    bool m_default = false;
    int m_pressedOffset = 1;
    int m_arrowWidth = 20;
    int m_margin = 4;
};
