/*
 * Declares a tab strip wrapper that stores no tabs itself and asks its QTabBar at each call.
 */
#pragma once

#include "platform/afx/Wnd.h"

class QTabBar;

class CTabCtrl : public CWnd {
public:
    int InsertItem(int index, const QString& text);
    bool DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // sends no notification, as on Windows

private:
    QTabBar* bar() const;
};
