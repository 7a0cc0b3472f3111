#pragma once

#include "platform/afx/Wnd.h"

#include <QIcon>

// Push button, check box, radio button or group box.
class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
    void SetIcon(const QIcon& icon);
};
