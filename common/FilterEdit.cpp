/*
 * Keeps the text of a bound line edit valid through typing, pasting, cutting and the context menu.
 * PreSubclassWindow puts a hook on the edit, which sends key presses through handleKeyPress to
 * OnKeyDown and OnChar, and menu requests to showContextMenu. Whatever still changes the text
 * reaches textChanged, which puts the result of FilterText in its place and carries the selection
 * over. The methods that replace the text themselves do it inside Adjusting, and textChanged does
 * nothing while m_adjusting is set.
 */
#include "common/FilterEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <memory>

// Sits on the bound line edit and hands its key presses and context-menu requests to the wrapper.
class CFilterEdit::Hook : public QObject {
public:
    Hook(CFilterEdit* owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return m_owner->handleKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            m_owner->showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            // Consumed, or the line edit would open its own menu as well.
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    CFilterEdit* m_owner;
};

namespace {
bool hasCommandModifier(const QKeyEvent* event)
{
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The context-menu entry whose text ends with the standard key of the command ("&Paste\tCtrl+V").
QAction* findStandardAction(QMenu* menu, QKeySequence::StandardKey key)
{
    const QString suffix = u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->text().endsWith(suffix))
            return action;
    return nullptr;
}

QAction* actionAfter(QMenu* menu, QAction* action)
{
    const QList<QAction*> actions = menu->actions();
    const qsizetype index = actions.indexOf(action);
    // A null action, as when Paste was not found, has index -1 and gives null here.
    return index >= 0 && index + 1 < actions.size() && !actions[index + 1]->isSeparator() ? actions[index + 1]
                                                                                          : nullptr;
}

// Points a context-menu entry at our handler instead of the line edit's own (the edit or one of its
// parts receives it); the menu's own bookkeeping stays connected.
void reroute(QAction* action, QLineEdit* edit, std::function<void()> handler)
{
    // An entry that was not found is skipped.
    if (!action)
        return;
    QObject::disconnect(action, &QAction::triggered, edit, nullptr);
    for (QObject* part : edit->children())
        QObject::disconnect(action, &QAction::triggered, part, nullptr);
    QObject::connect(action, &QAction::triggered, edit, std::move(handler));
}
}

CFilterEdit::CFilterEdit() = default;

CFilterEdit::~CFilterEdit()
{
    // The hook is a child of the line edit but points back to this wrapper, so it must not outlive
    // the wrapper.
    delete m_hook.data();
}

void CFilterEdit::PreSubclassWindow()
{
    // Binding again first drops the old hook, and with it its event filter and its textChanged
    // connection.
    delete m_hook.data();
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    auto* hook = new Hook(this, edit);
    m_hook = hook;
    edit->installEventFilter(hook);
    QObject::connect(edit, &QLineEdit::textChanged, hook, [this] { textChanged(); });
}

QString CFilterEdit::FilterText() const
{
    return GetWindowText();
}

bool CFilterEdit::AcceptChar(QChar) const
{
    return true;
}

int CFilterEdit::RefilteredPosition(const QString&, const QString&, int position) const
{
    // May lie beyond the end of a shorter filtered text; SetTextAndSel clamps it.
    return position;
}

void CFilterEdit::Refilter()
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    const QString filtered = FilterText();
    // setText moves the cursor to the end and clears the undo history, so an unchanged text is
    // left alone.
    if (filtered != edit->text())
        Adjusting([&] { edit->setText(filtered); });
}

void CFilterEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    if (edit->hasSelectedText()) {
        start = edit->selectionStart();
        end = edit->selectionEnd();
    } else {
        start = end = edit->cursorPosition();
    }
}

bool CFilterEdit::IsReadOnly() const
{
    QLineEdit* edit = lineEdit();
    // With no line edit bound, the answer is read-only.
    return !edit || edit->isReadOnly();
}

void CFilterEdit::SetTextAndSel(const QString& text, int start, int end)
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    Adjusting([&] {
        if (edit->text() != text)
            edit->setText(text);
    });
    const int length = int(edit->text().size());
    // start is clamped first because it is the lower bound for end: with the text "12", 1 to 5
    // becomes 1 to 2, and 5 to 3 becomes a cursor at 2.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (end > start)
        edit->setSelection(start, end - start);
    else
        edit->setCursorPosition(start);
}

void CFilterEdit::Paste()
{
    QLineEdit* edit = lineEdit();
    if (!edit || edit->isReadOnly())
        return;
    int start = 0, end = 0;
    // Taken before the paste, and put back only when the pasted text had to be corrected;
    // otherwise the cursor stays where the paste left it.
    GetSel(start, end);
    Adjusting([&] { edit->paste(); });
    const QString filtered = FilterText();
    if (filtered != edit->text())
        SetTextAndSel(filtered, start, end);
}

void CFilterEdit::Cut()
{
    QLineEdit* edit = lineEdit();
    if (!edit || edit->isReadOnly() || !edit->hasSelectedText())
        return;
    QApplication::clipboard()->setText(edit->selectedText());
    // What is left must be a valid text too ("1.5" less its point joins the decimals to the whole part).
    ReplaceSel(QString());
}

void CFilterEdit::Clear()
{
    QLineEdit* edit = lineEdit();
    if (!edit || !edit->hasSelectedText())
        return;
    // Sent as a key press so that it passes the hook and OnKeyDown just as a typed Delete does.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

bool CFilterEdit::handleKeyPress(QKeyEvent* event)
{
    // Paste and Cut are caught first, since OnKeyDown leaves Ctrl combinations to the line edit.
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        return true;
    }
    return OnKeyDown(event);
}

bool CFilterEdit::OnKeyDown(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || hasCommandModifier(event))
        return false;
    bool handled = false;
    for (const QChar c : text) {
        // Backspace, for one, carries a control character as its text; returning false leaves it
        // to the line edit.
        if (!c.isPrint())
            return handled;
        // OnChar stands on the left so that it still runs for later characters once one was
        // handled.
        handled = OnChar(c) || handled;
    }
    return handled;
}

bool CFilterEdit::OnChar(QChar c)
{
    // True swallows the key; an accepted character is inserted by the line edit and then checked
    // in textChanged.
    return !AcceptChar(c);
}

void CFilterEdit::showContextMenu(const QPoint& globalPos)
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QAction* paste = findStandardAction(menu.get(), QKeySequence::Paste);
    reroute(findStandardAction(menu.get(), QKeySequence::Cut), edit, [this] { Cut(); });
    reroute(actionAfter(menu.get(), paste), edit, [this] { Clear(); }); // Delete follows Paste
    reroute(paste, edit, [this] { Paste(); });
    menu->exec(globalPos);
}

void CFilterEdit::textChanged()
{
    QLineEdit* edit = lineEdit();
    if (m_adjusting || !edit)
        return;
    const QString text = edit->text();
    const QString filtered = FilterText();
    if (filtered == text)
        return;
    // Read before the text is replaced, since setText would lose the selection.
    int start = 0, end = 0;
    GetSel(start, end);
    SetTextAndSel(filtered, RefilteredPosition(text, filtered, start), RefilteredPosition(text, filtered, end));
}
