#pragma once

#include "platform/afx/WinApp.h"

// The VAT report export program: its profile is the main program's varox.ini in the current directory;
// it runs its one dialog and ends when the dialog closes.
class CVrxVatExportApp : public CWinApp {
public:
    bool InitInstance() override;
};
