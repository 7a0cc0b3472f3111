#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Menu.h"

#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QString>
#include <functional>
#include <memory>

class CDocument;
class CStatusBar;
class CToolBar;
class CView;
class QMainWindow;
class QMenu;

// Frame style bit: the document's title is added to the window's title.
constexpr unsigned FWS_ADDTOTITLE = 0x00008000;

// The creation parameters a frame may change before its window exists.
struct CREATESTRUCT {
    unsigned style = FWS_ADDTOTITLE;
};

// What a frame needs to make its client view: the document and the view's factory.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    std::function<std::unique_ptr<CView>()> m_newView;
};

// ShowWindow commands of the frame.
constexpr int SW_SHOWNORMAL = 1;

// A single-document frame window over a QMainWindow: the menu bar of the menu resource, accelerators of the
// accelerator table with the same id, toolbars, a status bar and the view as its client. Menu items, toolbar
// buttons and accelerators send their command id through OnCommand, which routes it to the active view, its
// document, the frame and the application (the first with a handler runs it). Before a menu shows, and for
// the toolbar buttons and accelerators after each command, update handlers set each item's state; a command
// with no handler anywhere is disabled, and a disabled command is never run.
class CFrameWnd : public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;
    CFrameWnd(const CFrameWnd&) = delete;
    CFrameWnd& operator=(const CFrameWnd&) = delete;

    // Makes the window: title from the first field of the string resourceId, menu and accelerators of
    // resourceId, then OnCreate. False (and no window) when OnCreate fails.
    bool LoadFrame(int resourceId, CCreateContext* context = nullptr);
    QMainWindow* GetSafeWindow() const;
    bool IsDestroyed() const { return m_bDestroyed; }

    CMenu GetMenu() const;
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view) { m_pActiveView = view; }
    CDocument* GetActiveDocument() const;
    QString GetTitle() const { return m_strTitle; }

    void ShowWindow(int cmd);
    void UpdateWindow();
    bool IsWindowVisible() const;
    QString GetWindowText() const;
    void SetWindowText(const QString& text);
    // Ends the frame: OnDestroy once, then the window closes.
    void DestroyWindow();

    // The view's first update and the frame's activation, after a document was made or reinitialised.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(bool addToTitle);

    // Commands from the menu, the toolbars and the accelerators; false when disabled or unhandled.
    bool OnCommand(int id);
    // Routes a command to the first handler of view, document, frame and application.
    bool OnCmdMsg(int id);
    // Asks the update handlers; a command that nothing handles is disabled.
    bool IsCommandEnabled(int id, CCmdUI* state = nullptr);
    // Brings the enabled state of every toolbar button up to date.
    void UpdateCommandUI();

    // Control bars register themselves with their frame.
    void AddToolBar(CToolBar* toolbar);
    void SetStatusBar(CStatusBar* statusBar) { m_pStatusBar = statusBar; }
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    // Docking: which sides accept control bars, and (re)docking one at the start of the top row.
    void EnableDocking(Qt::ToolBarAreas areas);
    void DockControlBar(CToolBar* toolbar);

    // The standard frame commands: show or hide the toolbar and the status bar; Exit closes the frame.
    void OnBarCheck(const AfxNotify& notify);
    void OnUpdateControlBarMenu(CCmdUI* ui);
    void OnAppExit();

protected:
    virtual bool PreCreateWindow(CREATESTRUCT& cs) { return true; }
    // The window exists (menu, accelerators); the base makes the client view. 0 or -1.
    virtual int OnCreate();
    virtual void OnDestroy() { }
    virtual void OnClose();
    virtual void RecalcLayout(bool notify = true) { }
    void DeclareMessageMap() override;

    unsigned m_dwStyle = FWS_ADDTOTITLE;

private:
    class Window;
    friend class Window;

    QList<CCmdTarget*> commandRoute() const;
    void updateMenu(QMenu* menu);
    void installAccelerators(int id);
    void setMenuPrompts();

    std::unique_ptr<Window> m_window;
    std::unique_ptr<CView> m_pView;
    CView* m_pActiveView = nullptr;
    CCreateContext* m_pContext = nullptr;
    QString m_strTitle;
    QList<CToolBar*> m_toolBars;
    QList<std::pair<QPointer<QShortcut>, int>> m_accelerators;
    CStatusBar* m_pStatusBar = nullptr;
    bool m_bDestroyed = false;
    bool m_bInLayout = false;
};
