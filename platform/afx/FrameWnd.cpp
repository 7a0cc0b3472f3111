/*
 * Runs the main window: it builds the menu, accelerators and view, and routes commands. LoadFrame
 * creates the window and calls OnCreate, which makes the view and links it to the document;
 * InitialUpdateFrame then updates the views and shows the window. Commands from the menu and the
 * accelerators meet in OnCommand, which asks the targets of commandRoute first whether the command
 * is enabled and then to handle it. Two flags are shared by the methods: m_bDestroyed marks a
 * frame that is closing for good, and m_bInLayout holds back layout requests while a bar is being
 * moved.
 */
#include "platform/afx/FrameWnd.h"

#include "platform/afx/AfxCommands.h"
#include "platform/afx/Document.h"
#include "platform/afx/Resources.h"
#include "platform/afx/StatusBar.h"
#include "platform/afx/ToolBar.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

// The frame's window: closing it asks the frame, and a resize lays the control bars out again.
class CFrameWnd::Window : public QMainWindow {
public:
    explicit Window(CFrameWnd* owner)
        : m_owner(owner)
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // When DestroyWindow itself closes the window the flag is already set, so OnClose does not
        // run a second time. When the user closes it, OnClose decides: if it returns without the
        // frame being destroyed, the event is ignored and the window stays open.
        if (!m_owner->m_bDestroyed)
            m_owner->OnClose();
        if (m_owner->m_bDestroyed)
            event->accept();
        else
            event->ignore();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QMainWindow::resizeEvent(event);
        // Moving a bar can resize the window; the flag keeps that from starting another layout in
        // the middle of the move.
        if (!m_owner->m_bInLayout)
            m_owner->RecalcLayout(true);
    }

private:
    CFrameWnd* m_owner;
};

namespace {
// The part of a command's string before the first line break is its status bar prompt: "Save the
// file\nSave" gives "Save the file". A string without a break is used whole.
QString promptOf(int id)
{
    const QString entry = LoadString(id);
    const qsizetype newline = entry.indexOf(u'\n');
    return newline < 0 ? entry : entry.left(newline);
}
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The window owns the view's widget; the view object goes after it.
    m_window.reset();
    m_pView.reset();
}

void CFrameWnd::DeclareMessageMap()
{
    Map(AFX_COMMAND, ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck);
    Map(AFX_COMMAND, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck);
    MapUpdate(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu);
    MapUpdate(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu);
    MapCommand(ID_APP_EXIT, &CFrameWnd::OnAppExit);
}

QMainWindow* CFrameWnd::GetSafeWindow() const
{
    return m_window.get();
}

bool CFrameWnd::LoadFrame(int resourceId, CCreateContext* context)
{
    CREATESTRUCT cs;
    cs.style = m_dwStyle;
    // PreCreateWindow may change the style or refuse the window. A refusal comes before anything
    // is built, so there is nothing to undo.
    if (!PreCreateWindow(cs))
        return false;
    m_dwStyle = cs.style;
    m_window = std::make_unique<Window>(this);
    m_window->setLayoutDirection(Qt::RightToLeft);
    // The size a new window gets from the desktop: most of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->resize(screen->availableSize() * 3 / 4);
    m_strTitle = LoadString(resourceId).section(u'\n', 0, 0);
    m_window->setWindowTitle(m_strTitle);
    if (const MenuTemplate* menu = ResourceTable::Instance().FindMenu(resourceId)) {
        CMenu::BuildMenuBar(m_window->menuBar(), *menu);
        // The window is the context object of these connections, so they end with it and the
        // lambdas are not called for a window that is gone.
        QObject::connect(m_window->menuBar(), &QMenuBar::triggered, m_window.get(), [this](QAction* action) {
            if (const int id = CMenu::CommandOf(action))
                OnCommand(id);
        });
        // Item states are worked out when a popup is about to open, not kept current in between.
        for (QMenu* popup : m_window->menuBar()->findChildren<QMenu*>())
            QObject::connect(popup, &QMenu::aboutToShow, m_window.get(), [this, popup] { updateMenu(popup); });
        setMenuPrompts();
    }
    installAccelerators(resourceId);
    // The context belongs to the caller and may be a local there, so the pointer is held only
    // while OnCreate runs.
    m_pContext = context;
    const int created = OnCreate();
    m_pContext = nullptr;
    if (created == -1) {
        m_window.reset();
        m_pView.reset();
        return false;
    }
    return true;
}

int CFrameWnd::OnCreate()
{
    // A frame without a context or view factory is not a failure; it simply gets no view. Only -1
    // makes LoadFrame give up.
    if (!m_pContext || !m_pContext->m_newView)
        return 0;
    m_pView = m_pContext->m_newView();
    if (!m_pView || !m_pView->Create(m_window.get()))
        return -1;
    m_window->setCentralWidget(m_pView->GetSafeWidget());
    // InitialUpdateFrame walks the document's view list, so a view not added here would miss its
    // first update.
    if (m_pContext->m_pCurrentDoc)
        m_pContext->m_pCurrentDoc->AddView(m_pView.get());
    m_pActiveView = m_pView.get();
    return 0;
}

void CFrameWnd::setMenuPrompts()
{
    for (QMenu* popup : m_window->menuBar()->findChildren<QMenu*>())
        for (QAction* action : popup->actions())
            if (const int id = CMenu::CommandOf(action))
                action->setStatusTip(promptOf(id));
}

void CFrameWnd::installAccelerators(int id)
{
    for (const AccelTemplate& accel : ResourceTable::Instance().FindAccelerators(id)) {
        auto* shortcut = new QShortcut(accel.key, m_window.get());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(
            shortcut, &QShortcut::activated, m_window.get(), [this, command = accel.command] { OnCommand(command); });
        // The shortcut is kept with its command so that UpdateCommandUI can switch it on and off.
        m_accelerators.append({ shortcut, accel.command });
    }
}

CMenu CFrameWnd::GetMenu() const
{
    if (!m_window || m_window->menuBar()->actions().isEmpty())
        return CMenu();
    return CMenu(m_window->menuBar());
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::ShowWindow(int cmd)
{
    if (!m_window)
        return;
    if (cmd == SW_HIDE)
        m_window->hide();
    else
        m_window->show();
}

void CFrameWnd::UpdateWindow()
{
    if (m_window)
        m_window->repaint();
}

bool CFrameWnd::IsWindowVisible() const
{
    return m_window && m_window->isVisible();
}

QString CFrameWnd::GetWindowText() const
{
    return m_window ? m_window->windowTitle() : QString();
}

void CFrameWnd::SetWindowText(const QString& text)
{
    if (m_window)
        m_window->setWindowTitle(text);
}

void CFrameWnd::DestroyWindow()
{
    if (m_bDestroyed)
        return;
    // The flag is set before OnDestroy and close: a nested call returns at once, and closeEvent
    // accepts the event. The window object itself lives on until the frame is destroyed.
    m_bDestroyed = true;
    OnDestroy();
    if (m_window && m_window->isVisible())
        m_window->close();
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnAppExit()
{
    // Exit closes the window instead of calling DestroyWindow, so it passes through OnClose just
    // as the user's own closing does.
    if (m_window)
        m_window->close();
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible)
{
    if (!m_pActiveView && document)
        m_pActiveView = document->GetFirstView();
    // This also runs on each later New or Open, so the views get OnInitialUpdate again for the
    // refilled document. They are updated before the window is shown, and the title comes last,
    // when the document's title is known.
    if (document)
        for (CView* view : document->Views())
            view->OnInitialUpdate();
    if (makeVisible)
        ActivateFrame();
    OnUpdateFrameTitle(true);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOWNORMAL : nCmdShow);
    UpdateCommandUI();
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    QString title = m_strTitle;
    CDocument* document = GetActiveDocument();
    // With the style set, a document titled "a.txt" in a frame titled "Editor" gives "a.txt -
    // Editor"; an untitled document leaves just "Editor".
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && document && !document->GetTitle().isEmpty())
        title = document->GetTitle() + QStringLiteral(" - ") + m_strTitle;
    SetWindowText(title);
}

// The order is the priority: the active view, its document, the frame, then the application. The
// list is built anew for each request, so it follows a change of active view.
QList<CCmdTarget*> CFrameWnd::commandRoute() const
{
    QList<CCmdTarget*> route;
    if (m_pActiveView)
        route.append(m_pActiveView);
    if (CDocument* document = GetActiveDocument())
        route.append(document);
    route.append(const_cast<CFrameWnd*>(this));
    // The application takes part only if it is a command target; the cast gives null otherwise,
    // and also when there is no application.
    if (auto* app = dynamic_cast<CCmdTarget*>(AfxGetApp()))
        route.append(app);
    return route;
}

bool CFrameWnd::IsCommandEnabled(int id, CCmdUI* state)
{
    CCmdUI local(id);
    CCmdUI& ui = state ? *state : local;
    for (CCmdTarget* target : commandRoute()) {
        // The first target with an answer decides. An update handler in the view that disables a
        // command therefore wins over a command handler in the document. A target with just a
        // command handler counts as enabled, and a command nobody knows ends up disabled.
        if (target->UpdateCommand(ui))
            return ui.m_bEnabled;
        if (target->HasHandler(AFX_COMMAND, id)) {
            ui.Enable(true);
            return true;
        }
    }
    ui.Enable(false);
    return false;
}

bool CFrameWnd::OnCmdMsg(int id)
{
    for (CCmdTarget* target : commandRoute())
        if (target->Dispatch({ AFX_COMMAND, id }))
            return true;
    return false;
}

bool CFrameWnd::OnCommand(int id)
{
    // The state is asked for afresh, since it may have changed after the last UpdateCommandUI; a
    // disabled command never reaches its handler.
    if (!IsCommandEnabled(id))
        return false;
    const bool handled = OnCmdMsg(id);
    // The command may have closed the frame or run a dialog that changed what is enabled.
    if (m_window && !m_bDestroyed)
        UpdateCommandUI();
    return handled;
}

void CFrameWnd::UpdateCommandUI()
{
    // A disabled accelerator leaves its key to the focused control (copying from the view, for one).
    for (const auto& [shortcut, id] : std::as_const(m_accelerators))
        if (shortcut)
            shortcut->setEnabled(IsCommandEnabled(id));
    for (CToolBar* toolbar : std::as_const(m_toolBars)) {
        for (int position = 0; position < toolbar->GetCount(); ++position) {
            const int id = toolbar->GetItemID(position);
            // Positions with id 0 carry no command and keep their state.
            if (QAction* action = toolbar->ButtonAction(position); action && id != 0)
                action->setEnabled(IsCommandEnabled(id));
        }
    }
}

void CFrameWnd::updateMenu(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        const int id = CMenu::CommandOf(action);
        if (id == 0 || action->menu())
            continue;
        CCmdUI ui(id);
        // Passing ui in brings back the check mark and text that an update handler set, besides
        // the enabled state.
        action->setEnabled(IsCommandEnabled(id, &ui));
        // An item is checkable only while its check is nonzero, so an unchecked one looks like a
        // plain command.
        action->setCheckable(ui.m_nCheck != 0);
        action->setChecked(ui.m_nCheck != 0);
        if (ui.m_bTextSet)
            action->setText(ui.m_strText);
    }
}

void CFrameWnd::AddToolBar(CToolBar* toolbar)
{
    m_toolBars.append(toolbar);
    QToolBar* bar = toolbar->GetToolBarCtrl();
    if (!bar || !m_window)
        return;
    // A toolbar the user dragged away gets the frame's layout again once the drag has ended.
    const auto relayout = [this] {
        // The connections are queued, so this runs from the event loop after the signal; the flags
        // are tested then, as the frame may have been destroyed in between.
        if (!m_bInLayout && !m_bDestroyed)
            RecalcLayout(true);
    };
    QObject::connect(bar, &QToolBar::topLevelChanged, m_window.get(), relayout, Qt::QueuedConnection);
    QObject::connect(bar, &QToolBar::orientationChanged, m_window.get(), relayout, Qt::QueuedConnection);
}

void CFrameWnd::EnableDocking(Qt::ToolBarAreas areas)
{
    for (CToolBar* toolbar : std::as_const(m_toolBars))
        if (QToolBar* bar = toolbar->GetToolBarCtrl())
            bar->setAllowedAreas(areas);
}

void CFrameWnd::DockControlBar(CToolBar* toolbar)
{
    QToolBar* bar = toolbar ? toolbar->GetToolBarCtrl() : nullptr;
    if (!bar || !m_window || m_bInLayout)
        return;
    // A bar already docked at the top with no line break before it is left alone, which also stops
    // repeated layouts from moving it again and again.
    if (!bar->isFloating() && m_window->toolBarArea(bar) == Qt::TopToolBarArea && !m_window->toolBarBreak(bar))
        return;
    m_bInLayout = true;
    // isHidden tells the bar's own setting, while isVisible would also be false whenever the frame
    // is not shown. It is read before the move and restored after it, so docking neither reveals
    // nor hides a bar.
    const bool visible = !bar->isHidden();
    m_window->addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(visible);
    m_bInLayout = false;
}

void CFrameWnd::OnBarCheck(const AfxNotify& notify)
{
    if (notify.id == ID_VIEW_TOOLBAR) {
        // Each toolbar is flipped from its own state, so two bars in different states swap instead
        // of becoming equal.
        for (CToolBar* toolbar : std::as_const(m_toolBars))
            if (QToolBar* bar = toolbar->GetToolBarCtrl())
                bar->setVisible(bar->isHidden());
    } else if (notify.id == ID_VIEW_STATUS_BAR && m_pStatusBar && m_pStatusBar->GetStatusBarCtrl()) {
        QStatusBar* bar = m_pStatusBar->GetStatusBarCtrl();
        bar->setVisible(bar->isHidden());
    }
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui)
{
    bool visible = false;
    if (ui->m_nID == ID_VIEW_TOOLBAR) {
        // One visible toolbar is enough for the check mark.
        for (CToolBar* toolbar : std::as_const(m_toolBars))
            visible = visible || toolbar->IsVisible();
    } else if (m_pStatusBar && m_pStatusBar->GetStatusBarCtrl()) {
        visible = !m_pStatusBar->GetStatusBarCtrl()->isHidden();
    }
    ui->SetCheck(visible ? 1 : 0);
    ui->Enable(true);
}
