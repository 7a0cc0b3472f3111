#pragma once

#include "platform/afx/Wnd.h"

class QLineEdit;

class CEdit : public CWnd {
public:
    void SetLimitText(int maxChars);
    void SetReadOnly(bool readOnly = true);
    void SetSel(int start, int end); // end -1: to the end of the text
    void ReplaceSel(const QString& text);
    int LineLength() const;

protected:
    QLineEdit* lineEdit() const;
};
