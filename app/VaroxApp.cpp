/*
 * Starts the program and answers its application commands. InitInstance points the profile at its
 * file, stamps and tidies settings, starts the database check, opens the document through
 * m_pDocTemplate, then adjusts the menu and runs the chosen start screen. The template gives
 * access to the document and frame; m_pMainWnd is a borrowed pointer to that frame and stays null
 * until the template has opened. UpdateMenuTexts can be called again later, when the document
 * kinds change.
 */
#include "app/VaroxApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/VaroxDoc.h"
#include "app/VaroxView.h"
#include "common/DatabaseCheck.h"
#include "common/DocumentKinds.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/AfxCommands.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Paths.h"
#include "platform/web/PrintSetup.h"
#include "resources/main/resource.h"
#include "works/TaskManagementDlg.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kApprovalNumber = QStringLiteral("953816");

// Start screens of "OnLoad".
constexpr int kStartCustomers = 1;
constexpr int kStartTaskDashboard = 2;
}

CVaroxApp::CVaroxApp() = default;

CVaroxApp::~CVaroxApp()
{
    // The frame is reached through the template, so the borrowed pointer is dropped before the
    // template goes.
    m_pMainWnd = nullptr;
    m_pDocTemplate.reset();
}

void CVaroxApp::DeclareMessageMap()
{
    MapCommand(ID_APP_ABOUT, &CVaroxApp::OnAppAbout);
    MapCommand(ID_FILE_NEW, &CVaroxApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CVaroxApp::OnFileOpen);
    MapCommand(ID_FILE_PRINT_SETUP, &CVaroxApp::OnFilePrintSetup);
}

CVaroxApp* CVaroxApp::Instance()
{
    return dynamic_cast<CVaroxApp*>(AfxGetApp());
}

CVaroxDoc* CVaroxApp::GetDocument() const
{
    // The cast holds because InitInstance makes the template with CVaroxDoc as its document class.
    return m_pDocTemplate ? static_cast<CVaroxDoc*>(m_pDocTemplate->GetDocument()) : nullptr;
}

bool CVaroxApp::InitInstance()
{
    // Comes before the other profile calls, which read and write this file. The path follows the
    // current directory, not the program's folder.
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    StampVersion();
    WriteProfileString(kGeneral, QStringLiteral("IRSPermit"), kApprovalNumber);
    NormaliseSwitch(QStringLiteral("PrintDirect"));
    NormaliseSwitch(QStringLiteral("MailDoc"));
    // The file is checked while the window comes up; the first operation (the first-run wizard's, the start
    // screen's) waits for the verdict, so a damaged database is said so, and only read, before anything is written.
    DatabaseCheck::Begin();
    // The document kinds are the office's: a database that does not hold them yet takes this PC's, once.
    DocumentKinds::CarryInFromProfile();

    m_pDocTemplate = CSingleDocTemplate::Make<CVaroxDoc, CMainFrame, CVaroxView>(IDR_MAINFRAME);
    // Makes the document, the hidden frame and the view, runs the first-run wizard, navigates the view to
    // the home page and shows the frame.
    if (!m_pDocTemplate->OpenDocumentFile(QString()))
        return false;
    m_pMainWnd = m_pDocTemplate->GetFrame();
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    m_pMainWnd->UpdateWindow();
    // Runs after the wizard, whose numbering page may have changed the document kinds.
    UpdateMenuTexts();
    OpenStartScreen();
    return true;
}

// A stored 2 (and a missing key) becomes 0.
void CVaroxApp::NormaliseSwitch(const QString& key)
{
    // The default 2 sends a missing key down the same branch as a stored 2; a stored 0 or 1 is
    // left alone.
    if (GetProfileInt(kGeneral, key, 2) == 2)
        WriteProfileInt(kGeneral, key, 0);
}

void CVaroxApp::OpenStartScreen()
{
    // The start screens are modal, so InitInstance returns after the user closes one. A missing
    // key or another number opens none.
    switch (GetProfileInt(kGeneral, QStringLiteral("OnLoad"), 0)) {
    case kStartCustomers: {
        CCustomerListDlg list;
        list.m_bAddNew = false;
        list.DoModal();
        break;
    }
    case kStartTaskDashboard: {
        CTaskManagementDlg dashboard;
        dashboard.DoModal();
        break;
    }
    default:
        break;
    }
}

QString CVaroxApp::ProgramFile()
{
    return QDir(AfxExecutableFolder()).filePath(QStringLiteral("varox"));
}

QString CVaroxApp::VersionText(const QString& programFile)
{
    QString version = QStringLiteral("1.10");
    const QFileInfo file(programFile);
    if (file.isFile()) {
        const QDateTime written = file.lastModified();
        // Month and day keep their leading zeros, so the suffix is a dot and six digits.
        if (written.isValid())
            version += u'.' + written.toLocalTime().toString(QStringLiteral("yyMMdd"));
    }
    return version;
}

void CVaroxApp::StampVersion()
{
    WriteProfileString(kGeneral, QStringLiteral("Version"), VersionText(ProgramFile()));
}

void CVaroxApp::UpdateMenuTexts()
{
    if (!m_pMainWnd)
        return;
    CMenu menu = m_pMainWnd->GetMenu();
    if (!menu.IsValid())
        return;
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    const bool dealInvoices = kinds.proformaAsInvoice;
    const bool receipts = kinds.secondDoc;
    // Passing the same ID as both the item to find and its new ID changes the caption and leaves
    // the command routing as it was.
    menu.ModifyMenu(ID_DEAL_INVOICES, MF_BYCOMMAND | MF_STRING, ID_DEAL_INVOICES,
        dealInvoices ? QStringLiteral("חשבוניות& עסקה\tALT+P") : QStringLiteral("חשבונות& עסקה\tALT+P"));
    menu.ModifyMenu(ID_NEW_DEAL_INVOICE, MF_BYCOMMAND | MF_STRING, ID_NEW_DEAL_INVOICE,
        dealInvoices ? QStringLiteral("חשבונית עסקה &חדשה") : QStringLiteral("חשבון עסקה &חדש"));
    menu.ModifyMenu(ID_RECEIPTS, MF_BYCOMMAND | MF_STRING, ID_RECEIPTS,
        receipts ? QStringLiteral("&קבלות\tALT+R") : QStringLiteral("חשבוניות מס/&קבלה\tALT+R"));
    menu.ModifyMenu(ID_NEW_RECEIPT, MF_BYCOMMAND | MF_STRING, ID_NEW_RECEIPT,
        receipts ? QStringLiteral("קבלה חדשה") : QStringLiteral("חשבונית מס/קבלה חדשה"));
}

void CVaroxApp::OnAppAbout()
{
    CAboutDlg about;
    about.m_strVersion = GetProfileString(kGeneral, QStringLiteral("Version"), QString());
    about.m_strProduct = QStringLiteral("טסל ורוקס גירסה");
    about.DoModal();
}

void CVaroxApp::OnFileNew()
{
    // An empty path asks for a new document, so the first-run wizard comes up again while FirstRun
    // is not 0.
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(QString());
}

void CVaroxApp::OnFileOpen()
{
    const QString path = AfxPromptFileName(true);
    // An empty path must stop here, as it would make a new document instead of opening one.
    if (!path.isEmpty() && m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(path);
}

void CVaroxApp::OnFilePrintSetup()
{
    AfxPrintSetup(m_pMainWnd ? m_pMainWnd->GetSafeWindow() : nullptr);
}
