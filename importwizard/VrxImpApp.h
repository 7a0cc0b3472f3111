#pragma once

#include "platform/afx/WinApp.h"

// The import wizard's application object: the program is the wizard and ends when it closes.
class CVrxImpApp : public CWinApp {
public:
    // Reads the profile the main program uses, runs the wizard and returns false: there is no main
    // window to keep the program running.
    bool InitInstance() override;
    void RunWizard();
};
