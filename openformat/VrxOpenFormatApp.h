#pragma once

#include "platform/afx/WinApp.h"

// The open-format export program: its profile is the main program's varox.ini in the current directory; it runs
// its one dialog and ends when the dialog closes.
class CVrxOpenFormatApp : public CWinApp {
public:
    bool InitInstance() override;
};
