/*
 * Declares a list box addressed by row number. It stores nothing about the rows itself: list()
 * finds the Qt widget at each call, and the methods work on the items held there.
 */
#pragma once

#include "platform/afx/Wnd.h"

class QListWidget;

class CListBox : public CWnd {
public:
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    QString GetText(int index) const;
    int SetItemData(int index, qint64 data);
    qint64 GetItemData(int index) const;
    int GetSel(int index) const;
    int SetSel(int index, bool select = true);
    int FindStringExact(int startAfter, const QString& text) const;

private:
    QListWidget* list() const;
};
