#include "app/MainFrame.h"

#include "common/DocumentKinds.h"
#include "platform/afx/AfxCommands.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

#include <QFileInfo>
#include <QMainWindow>

namespace {

// Toolbar positions (separators counted) and pictures of the two buttons that follow the document-kind
// switches.
constexpr int kSecondKindPosition = 8;
constexpr int kSecondKindPicture = 5;
constexpr int kDealPosition = 10;
constexpr int kDealPicture = 7;
}

QString CMainFrame::BackupProgramPath()
{
    return AfxProgramPath(QStringLiteral("vrxbkp"));
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // Normal, hot and disabled pictures all come from the one colour strip.
    m_wndToolBar.LoadImageLists(16, IDB_TOOLBAR_PICTURES, IDB_TOOLBAR_PICTURES, IDB_TOOLBAR_PICTURES);
    if (!m_wndStatusBar.Create(this)
        || !m_wndStatusBar.SetIndicators({ ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL }))
        return -1;
    EnableDocking(Qt::AllToolBarAreas);
    DockControlBar(&m_wndToolBar);
    ApplyDocumentKindButtons();
    if (m_bDockRight) {
        m_sizeToolBar = m_wndToolBar.CalcFixedLayout();
        DockControlBar(&m_wndToolBar);
    }
    m_bCreated = true;
    return 0;
}

// The command of two buttons is chosen once, here: a later change of the switches reaches the menu at
// once but the toolbar only at the next start.
void CMainFrame::ApplyDocumentKindButtons()
{
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    if (!kinds.secondDoc)
        m_wndToolBar.SetButtonInfo(kSecondKindPosition, ID_TAX_INVOICE_RECEIPTS, TBBS_BUTTON, kSecondKindPicture);
    if (!kinds.proformaAsInvoice)
        m_wndToolBar.SetButtonInfo(kDealPosition, ID_DEAL_ACCOUNTS, TBBS_BUTTON, kDealPicture);
}

// The toolbar goes back to the start of the top row, which in the right-to-left window is its right end.
void CMainFrame::RecalcLayout(bool notify)
{
    if (m_bCreated && m_bDockRight)
        DockControlBar(&m_wndToolBar);
    CFrameWnd::RecalcLayout(notify);
}

void CMainFrame::OnDestroy()
{
    const QString backup = BackupProgramPath();
    if (QFileInfo(backup).isFile())
        Shell::StartProgram(backup);
    CFrameWnd::OnDestroy();
}
