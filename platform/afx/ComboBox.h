#pragma once

#include "platform/afx/Wnd.h"

#include <QtGlobal>

class QComboBox;

// Combo box. Setting the selection from code sends no notification, as on Windows; only the user's
// choice (or the test driver acting as the user) sends CBN_SELCHANGE.
class CComboBox : public CWnd {
public:
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // -1 clears the selection; CB_ERR for an index out of range
    void GetLBText(int index, QString& text) const;
    QString GetLBText(int index) const;
    int SetItemData(int index, qint64 data);
    qint64 GetItemData(int index) const;
    int FindStringExact(int startAfter, const QString& text) const;
    // The first entry holding that item data, or CB_ERR; SelectItemData chooses it and leaves the choice as it
    // was when there is none.
    int FindItemData(qint64 data) const;
    bool SelectItemData(qint64 data);
    int SelectString(int startAfter, const QString& text); // by prefix, as the class library does
    void LimitText(int maxChars);

private:
    QComboBox* combo() const;
};
