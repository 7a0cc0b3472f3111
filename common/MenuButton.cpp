/*
 * Turns an existing push button into a split button without replacing the widget.
 * PreSubclassWindow attaches a Hook as event filter, which paints through DrawItem and opens the
 * menu, while the QPushButton itself still handles caption clicks and Space. Drawing and hit
 * testing share one geometry, built up from buttonRect through GetArrowRect to GetCaptionRect. A
 * menu choice runs through openMenu, which stores the selection before it notifies the owner
 * dialog.
 */
#include "common/MenuButton.h"

#include "platform/afx/Dialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <qdrawutil.h>

// Draws the bound button and opens the menu from the arrow area or from Alt+Down.
class CMenuButton::Hook : public QObject {
public:
    Hook(CMenuButton* owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    {
    }

    const CMenuButton* Owner() const { return m_owner; }

    // Returning true keeps an event from the button: its own painting is replaced, and a press on
    // the arrow neither pushes the caption down nor starts a click. Everything else goes on to the
    // button.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(static_cast<QWidget*>(watched));
            m_owner->DrawItem(painter);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_owner->GetArrowRect().contains(mouse->position().toPoint())) {
                m_owner->openMenu();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier) && m_owner->hasItems()) {
                m_owner->openMenu();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CMenuButton* m_owner;
};

namespace {
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;

void drawText(QPainter& painter, const QRect& rect, const QString& text, const QColor& color)
{
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
}

void drawPushFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool pushed, bool flat)
{
    const QBrush face = palette.brush(QPalette::Button);
    if (flat)
        qDrawPlainRect(&painter, rect, palette.color(QPalette::Dark), 1, &face);
    else
        qDrawWinButton(&painter, rect, palette, pushed, &face);
}
}

CMenuButton::CMenuButton() = default;

CMenuButton::~CMenuButton()
{
    // The hook is a child of the button and may already have died with it; the QPointer is then
    // null and the delete does nothing.
    delete m_hook.data();
}

const CMenuButton* CMenuButton::FromButton(const QWidget* button)
{
    // Hook has no Q_OBJECT macro, so it is found by dynamic_cast rather than qobject_cast.
    for (const QObject* child : button ? button->children() : QObjectList())
        if (const auto* hook = dynamic_cast<const Hook*>(child))
            return hook->Owner();
    return nullptr;
}

void CMenuButton::PreSubclassWindow()
{
    // Binding again first removes the former hook, so that no earlier button is still drawn and
    // handled by this object.
    delete m_hook.data();
    auto* button = qobject_cast<QPushButton*>(GetSafeHwnd());
    if (!button)
        return;
    // The dialog keeps treating it as its default button; the frame shows it.
    m_default = button->isDefault();
    auto* hook = new Hook(this, button);
    m_hook = hook;
    button->installEventFilter(hook);
    // Items may have been added before the button was bound; the current one becomes its caption
    // now.
    if (m_curSel >= 0)
        SetWindowText(m_items[m_curSel]);
    button->update();
}

int CMenuButton::AddItem(const QString& text)
{
    m_items.append(text);
    const int position = int(m_items.size()) - 1;
    if (position == 0) {
        m_curSel = 0;
        SetWindowText(text);
        if (QWidget* widget = GetSafeHwnd())
            widget->update();
    }
    return position;
}

void CMenuButton::ResetContent()
{
    m_items.clear();
    m_curSel = -1;
    SetWindowText(QString());
    if (QWidget* widget = GetSafeHwnd())
        widget->update();
}

void CMenuButton::SetCurSel(int position)
{
    if (position < 0 || position >= m_items.size() || m_items[position].isEmpty())
        return;
    m_curSel = position;
    SetWindowText(m_items[position]);
}

QRect CMenuButton::buttonRect() const
{
    const QWidget* widget = GetSafeHwnd();
    if (!widget)
        return {};
    // A default button gives up one pixel on each side for the black frame that DrawItem puts
    // there.
    return m_default ? widget->rect().adjusted(1, 1, -1, -1) : widget->rect();
}

QRect CMenuButton::GetArrowRect() const
{
    if (!hasItems())
        return {};
    const QRect rect = buttonRect();
    // QRect::right() is the last pixel inside, hence the + 1. A default button 100 wide has pixels
    // 1 to 98, so the arrow starts at 98 + 1 - 20 = 79 and the caption area ends at 78.
    return QRect(rect.right() + 1 - m_arrowWidth, rect.top(), m_arrowWidth, rect.height());
}

QRect CMenuButton::GetCaptionRect() const
{
    QRect area = buttonRect();
    if (hasItems())
        area.setRight(GetArrowRect().left() - 1);
    return area.adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

void CMenuButton::openMenu()
{
    auto* button = qobject_cast<QPushButton*>(GetSafeHwnd());
    if (!button || !hasItems())
        return;
    const bool wasPressed = m_arrowPressed;
    m_arrowPressed = true;
    // Paints the pushed arrow at once instead of queuing an update.
    button->repaint();

    QMenu menu(button);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QAction* action = menu.addAction(m_items[i]);
        action->setData(kFirstItemId + int(i));
        action->setCheckable(true);
        action->setChecked(i == m_curSel);
    }
    const QRect arrow = GetArrowRect();
    // Opens just below the arrow area and runs its own event loop until the menu closes; null
    // means that it was dismissed, and then the selection stays and no click is sent.
    QAction* chosen = menu.exec(button->mapToGlobal(QPoint(arrow.left(), arrow.bottom() + 1)));
    if (!chosen) {
        m_arrowPressed = wasPressed;
        button->update();
        return;
    }
    // The position travels in the action's data (9218 gives 2), so items with the same text stay
    // distinct.
    SetCurSel(chosen->data().toInt() - kFirstItemId);
    m_arrowPressed = false;
    button->setDown(false);
    button->update();
    // The choice did not click the QPushButton, so the click is sent from here. It comes last,
    // because the dialog's handler reads GetCurSel and must find the new position.
    if (CDialog* dialog = GetOwnerDialog())
        dialog->Notify({ BN_CLICKED, GetDlgCtrlID() });
}

void CMenuButton::DrawItem(QPainter& painter)
{
    auto* button = qobject_cast<QPushButton*>(GetSafeHwnd());
    if (!button)
        return;
    const QPalette& palette = button->palette();
    const bool enabled = button->isEnabled();
    const bool captionPressed = button->isDown();
    const bool flat = button->isFlat();
    painter.setFont(button->font());

    QRect captionArea = buttonRect();
    if (hasItems()) {
        const QRect arrow = GetArrowRect();
        captionArea.setRight(arrow.left() - 1);
        drawPushFrame(painter, arrow, palette, m_arrowPressed, flat);
        drawArrow(painter, m_arrowPressed ? arrow.translated(m_pressedOffset, m_pressedOffset) : arrow, enabled);
    }
    drawPushFrame(painter, captionArea, palette, captionPressed, flat);

    QRect caption = GetCaptionRect();
    if (captionPressed)
        caption.translate(m_pressedOffset, m_pressedOffset);
    const QString text = button->text();
    if (enabled) {
        drawText(painter, caption, text, palette.color(QPalette::ButtonText));
    } else {
        // A white copy one pixel down and right under the disabled colour gives the text an
        // engraved look.
        drawText(painter, caption.translated(1, 1), text, Qt::white);
        drawText(painter, caption, text, palette.color(QPalette::Disabled, QPalette::WindowText));
    }

    painter.setBrush(Qt::NoBrush);
    if (button->hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so the right and bottom edges are pulled in by one.
        painter.drawRect(caption.adjusted(0, 0, -1, -1));
    }
    if (m_default) {
        painter.setPen(Qt::black);
        painter.drawRect(button->rect().adjusted(0, 0, -1, -1));
        if (captionPressed)
            painter.drawRect(button->rect().adjusted(1, 1, -2, -2));
    }
}

// A solid triangle pointing down, 7 pixels wide and 4 high, in the middle of the arrow area.
void CMenuButton::drawArrow(QPainter& painter, const QRect& area, bool enabled) const
{
    const int left = area.left() + (area.width() - kArrowWidth) / 2;
    const int top = area.top() + (area.height() - kArrowHeight) / 2;
    auto triangle = [&](const QPoint& at, const QColor& color) {
        painter.setPen(color);
        // Each row loses a pixel at both ends: 7, 5, 3 and finally 1 pixel wide, the tip at x + 3.
        for (int row = 0; row < kArrowHeight; ++row)
            painter.drawLine(at.x() + row, at.y() + row, at.x() + kArrowWidth - 1 - row, at.y() + row);
    };
    if (enabled) {
        triangle(QPoint(left, top), Qt::black);
    } else {
        triangle(QPoint(left + 1, top + 1), Qt::white);
        triangle(QPoint(left, top), GetSafeHwnd()->palette().color(QPalette::Disabled, QPalette::WindowText));
    }
}
