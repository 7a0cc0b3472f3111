/*
 * Drives the QTabBar behind the window with its signals blocked, so changes made by the program do
 * not look like a user's choice. Without a tab bar the calls answer -1, 0 or false.
 */
#include "platform/afx/TabCtrl.h"

#include <QSignalBlocker>
#include <QTabBar>

QTabBar* CTabCtrl::bar() const
{
    return qobject_cast<QTabBar*>(m_widget.data());
}

int CTabCtrl::InsertItem(int index, const QString& text)
{
    QTabBar* b = bar();
    if (!b)
        return -1;
    // The first tab inserted becomes current, which Qt would otherwise announce.
    const QSignalBlocker block(b);
    return b->insertTab(index, text);
}

bool CTabCtrl::DeleteAllItems()
{
    QTabBar* b = bar();
    if (!b)
        return false;
    const QSignalBlocker block(b);
    while (b->count() > 0)
        b->removeTab(0);
    return true;
}

int CTabCtrl::GetItemCount() const
{
    QTabBar* b = bar();
    return b ? b->count() : 0;
}

int CTabCtrl::GetCurSel() const
{
    QTabBar* b = bar();
    return b ? b->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index)
{
    QTabBar* b = bar();
    // An index outside the tabs leaves the selection alone.
    if (!b || index < 0 || index >= b->count())
        return -1;
    const int old = b->currentIndex();
    const QSignalBlocker block(b);
    b->setCurrentIndex(index);
    return old;
}
