#pragma once

#include "platform/afx/Dialog.h"

// The export program's About box: its icon and name.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
};
