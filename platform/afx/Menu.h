#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>

class QAction;
struct MenuTemplate;

// Flags of ModifyMenu and GetMenuString: which item (by command id or by position) and what it becomes.
constexpr unsigned MF_BYCOMMAND = 0x0000;
constexpr unsigned MF_BYPOSITION = 0x0400;
constexpr unsigned MF_STRING = 0x0000;

// A menu bar or popup menu built from a menu template. Items carry their command id; texts keep the
// template's "&" mnemonics and "\t" accelerator column.
class CMenu {
public:
    CMenu() = default;
    explicit CMenu(QMenuBar* bar);
    explicit CMenu(QMenu* popup);

    // Builds the template's popups into the bar; each item's triggered signal reports its command id.
    static void BuildMenuBar(QMenuBar* bar, const MenuTemplate& menu);
    // The command id an item of a built menu carries (0 for separators and popups).
    static int CommandOf(const QAction* action);

    bool IsValid() const { return m_bar || m_popup; }
    int GetMenuItemCount() const;
    // The command id of the item at a position; -1 for a popup, 0 for a separator.
    int GetMenuItemID(int position) const;
    CMenu GetSubMenu(int position) const;
    // The item's text; with MF_BYCOMMAND the first item with that id, searched through every popup.
    QString GetMenuString(int idOrPosition, unsigned flags) const;
    // Replaces an item's text and command id (MF_BYCOMMAND: the first item with that id anywhere).
    bool ModifyMenu(int idOrPosition, unsigned flags, int newId, const QString& text);
    // The item's action, for its enabled and checked state; null when there is none.
    QAction* FindItem(int idOrPosition, unsigned flags) const;

private:
    QList<QAction*> actions() const;

    QPointer<QMenuBar> m_bar;
    QPointer<QMenu> m_popup;
};
