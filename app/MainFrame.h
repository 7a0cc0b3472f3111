#pragma once

#include "app/ColorToolBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/StatusBar.h"

#include <QSize>

// The main window: the menu, the colour toolbar at the right end of the top row, the status bar and the
// HTML view. Its title is only the program's name. When it is destroyed it starts the outside backup
// program of the program folder.
class CMainFrame : public CFrameWnd {
public:
    CMainFrame() = default;

    CStatusBar m_wndStatusBar;
    CColorToolBar m_wndToolBar;
    bool m_bCreated = false;
    bool m_bDockRight = true;
    QSize m_sizeToolBar;

    // The outside backup program, looked for in the program folder.
    static QString BackupProgramPath();

protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate() override;
    void OnDestroy() override;
    void RecalcLayout(bool notify = true) override;

private:
    void ApplyDocumentKindButtons();
};
