#pragma once

#include "platform/afx/Dialog.h"

// The About box of an export program: the program's icon, name and what it does, from the About template the
// program registers (RegisterCompanionAbout). The program's window offers it on its window menu.
class CCompanionAboutDlg : public CDialog {
public:
    CCompanionAboutDlg();

    // Offers the About item (the text of string IDS_COMPANION_ABOUT; none while it is empty) on the dialog's
    // window menu. The title bar's menu belongs to the window manager here, so the item stands on the window's
    // own menu (a right click on the window); it sends the dialog the system command IDM_COMPANION_ABOUT.
    static void AddToWindowMenu(CDialog& dialog);
    // Runs the About box when the system command is the About item's (Windows keeps a system command's low four
    // bits for itself); false for any other command.
    static bool RunForCommand(int id);

protected:
    bool OnInitDialog() override;
};
