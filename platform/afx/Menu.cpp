/*
 * Turns menu templates into Qt menus and lets code reach their items by command id or position.
 * Building stores each id as a property on the item's QAction, and later lookups read it back, so
 * the Qt actions hold all the state. A CMenu only points at a bar or popup through a QPointer, and
 * becomes invalid when that widget is destroyed.
 */
#include "platform/afx/Menu.h"

#include "platform/afx/Resources.h"

#include <QMenu>
#include <QMenuBar>

namespace {
const char* const kCommandProperty = "afxCommand";

void setCommand(QAction* action, int id)
{
    action->setProperty(kCommandProperty, id);
}

// Calls itself for nested popups. A popup gets no command id, and a separator still takes up a
// position.
void addItems(QMenu* menu, const QList<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (!item.popup.isEmpty()) {
            QMenu* popup = menu->addMenu(item.text);
            addItems(popup, item.popup);
        } else {
            QAction* action = menu->addAction(item.text);
            setCommand(action, item.id);
        }
    }
}

// Searches depth first, so an item inside an earlier popup wins over a later one at this level.
// Separators are passed over because they carry no id and would otherwise match 0.
QAction* findByCommand(const QList<QAction*>& actions, int id)
{
    for (QAction* action : actions) {
        if (QMenu* popup = action->menu()) {
            if (QAction* found = findByCommand(popup->actions(), id))
                return found;
        } else if (!action->isSeparator() && CMenu::CommandOf(action) == id) {
            return action;
        }
    }
    return nullptr;
}
}

CMenu::CMenu(QMenuBar* bar)
    : m_bar(bar)
{
}

CMenu::CMenu(QMenu* popup)
    : m_popup(popup)
{
}

// Separators at the top level are left out, so positions on the bar count only the items really
// added.
void CMenu::BuildMenuBar(QMenuBar* bar, const MenuTemplate& menu)
{
    for (const MenuItemTemplate& item : menu.items) {
        if (!item.popup.isEmpty()) {
            QMenu* popup = bar->addMenu(item.text);
            addItems(popup, item.popup);
        } else if (!item.IsSeparator()) {
            QAction* action = bar->addAction(item.text);
            setCommand(action, item.id);
        }
    }
}

// An action without the property reads as 0, the same as a null action.
int CMenu::CommandOf(const QAction* action)
{
    return action ? action->property(kCommandProperty).toInt() : 0;
}

QList<QAction*> CMenu::actions() const
{
    if (m_bar)
        return m_bar->actions();
    if (m_popup)
        return m_popup->actions();
    return {};
}

// Tells an empty menu (0) from a CMenu without a menu (-1).
int CMenu::GetMenuItemCount() const
{
    return IsValid() ? int(actions().size()) : -1;
}

// A position outside the menu gives 0, as a separator does.
int CMenu::GetMenuItemID(int position) const
{
    const QList<QAction*> items = actions();
    if (position < 0 || position >= items.size())
        return 0;
    QAction* action = items[position];
    return action->menu() ? -1 : CommandOf(action);
}

// A plain item or a position outside the menu gives an invalid CMenu, which callers can tell by
// IsValid.
CMenu CMenu::GetSubMenu(int position) const
{
    const QList<QAction*> items = actions();
    if (position < 0 || position >= items.size() || !items[position]->menu())
        return CMenu();
    return CMenu(items[position]->menu());
}

// A position counts only within this menu and may name a separator or a popup; an id is looked for
// in the nested popups too.
QAction* CMenu::FindItem(int idOrPosition, unsigned flags) const
{
    const QList<QAction*> items = actions();
    if (flags & MF_BYPOSITION)
        return idOrPosition >= 0 && idOrPosition < items.size() ? items[idOrPosition] : nullptr;
    return findByCommand(items, idOrPosition);
}

QString CMenu::GetMenuString(int idOrPosition, unsigned flags) const
{
    const QAction* action = FindItem(idOrPosition, flags);
    return action ? action->text() : QString();
}

bool CMenu::ModifyMenu(int idOrPosition, unsigned flags, int newId, const QString& text)
{
    QAction* action = FindItem(idOrPosition, flags);
    if (!action)
        return false;
    action->setText(text);
    // A popup only gets the new text: lookups by id go into its items and never compare the popup
    // itself, so newId is not stored.
    if (!action->menu())
        setCommand(action, newId);
    return true;
}
