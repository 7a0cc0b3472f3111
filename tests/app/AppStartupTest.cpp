/*
 * Exercises program startup end to end: the tests write profile values and document kinds, run the
 * startup, and then look at the profile, the database, the menus, the toolbar, the opened dialogs
 * or the first page. Most go through Start, which calls InitInstance on a fresh CVaroxApp; the
 * toolbar test uses OpenMainWindow, and the version test needs only the static VersionText.
 * Settings and dialog answers must be in place before the start, because startup reads the
 * settings and opens its dialogs inside that one call.
 */
#include "tests/app/MainProgramFixture.h"

#include "app/FirstRunDlg.h"
#include "app/MainFrame.h"
#include "app/VaroxApp.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/ToolBar.h"
#include "resources/main/resource.h"
#include "works/TaskManagementDlg.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTcpServer>
#include <QToolBar>
#include <QWebEngineView>

namespace {
class AppStartupTest : public MainProgramTest {
protected:
    // Starts the program; the welcome page of the wizard (if it shows) is cancelled.
    bool Start(CVaroxApp& app)
    {
        // A missing FirstRun key counts as 1, so an empty profile also gets an answer for the
        // wizard. The answer is registered before InitInstance because the dialog opens inside
        // that call.
        if (IniInt(QStringLiteral("FirstRun"), 1) != 0)
            driver.Answer<CFirstRunDlg>([](CFirstRunDlg& d) { return d.Click(IDCANCEL); });
        return app.InitInstance();
    }

    // Looks the item up by command id, so its position in the menus does not matter. The text
    // comes back whole, with the & mnemonic and the tab before the shortcut, and expected strings
    // must contain both.
    QString MenuText(CVaroxApp& app, int id) { return app.GetMainWnd()->GetMenu().GetMenuString(id, MF_BYCOMMAND); }

    // Searches the top-level widgets without needing the application object. A main window that
    // exists but is still hidden does not count, so a dialog handler can use this to check the
    // order of startup.
    static bool MainWindowVisible()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
                return true;
        return false;
    }
};
}

TEST_F(AppStartupTest, FirstStartStampsTheProfileRunsTheWizardAndOpensNoStartScreen)
{
    // Without the file there is no FirstRun key, which makes this a first start. The database and
    // home page settings go with it and are written again below.
    QFile::remove(Path(QStringLiteral("varox.ini")));
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
    SetIni(QStringLiteral("HomePage"), QUrl::fromLocalFile(HomePagePath()).toString() + QStringLiteral("?v="));

    CVaroxApp app;
    ASSERT_TRUE(Start(app));

    // "1.10", followed by the date of the main program file when one stands beside the running program.
    EXPECT_TRUE(Ini(QStringLiteral("Version")).startsWith(QStringLiteral("1.10")))
        << Ini(QStringLiteral("Version")).toStdString();
    EXPECT_EQ(Ini(QStringLiteral("IRSPermit")), QStringLiteral("953816"));
    // The default of -1 tells a missing key from a stored 0, so this passes only if startup really
    // wrote the value.
    EXPECT_EQ(IniInt(QStringLiteral("PrintDirect"), -1), 0);
    EXPECT_EQ(IniInt(QStringLiteral("MailDoc"), -1), 0);
    // The exact list also proves that no start screen opened after the wizard.
    EXPECT_EQ(driver.Log(), QStringList { QStringLiteral("CFirstRunDlg") });
    EXPECT_FALSE(m_app->HasProfileKey(QStringLiteral("General"), QStringLiteral("FirstRun")));
    EXPECT_TRUE(app.GetMainWnd()->IsWindowVisible());
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), QStringLiteral("טסל ורוקס"));
}

TEST_F(AppStartupTest, StartNormalisesTheSwitchesAndRewritesTheApprovalNumber)
{
    // Only a stored 1 survives. A missing key and the out-of-range 2 both end as 0.
    const struct {
        int stored; // -1: missing
        int after;
    } switches[] = { { -1, 0 }, { 2, 0 }, { 1, 1 }, { 0, 0 } };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.stored);
        // Each round begins with a new profile, so values written by the previous start cannot
        // leak into the next row.
        QFile::remove(Path(QStringLiteral("varox.ini")));
        SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
        SetIni(QStringLiteral("FirstRun"), 0);
        // Starts from a different number than the expected one, so the check below shows that
        // startup replaces an existing value and does not merely fill in a missing one.
        SetIni(QStringLiteral("IRSPermit"), QStringLiteral("640518"));
        if (s.stored >= 0) {
            SetIni(QStringLiteral("PrintDirect"), s.stored);
            SetIni(QStringLiteral("MailDoc"), s.stored);
        }
        CVaroxApp app;
        ASSERT_TRUE(Start(app));
        EXPECT_EQ(IniInt(QStringLiteral("PrintDirect"), -1), s.after);
        EXPECT_EQ(IniInt(QStringLiteral("MailDoc"), -1), s.after);
        EXPECT_EQ(Ini(QStringLiteral("IRSPermit")), QStringLiteral("953816"));
    }
}

TEST_F(AppStartupTest, VersionCarriesTheDateOfTheProgramFile)
{
    // The file does not exist yet, so the first call yields the bare version without a date.
    const QString program = Path(QStringLiteral("varox"));
    EXPECT_EQ(CVaroxApp::VersionText(program), QStringLiteral("1.10"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Qt sets a file time only on an open file, hence the order of open, setFileTime and close.
    // The date is appended as two-digit year, month and day: 12 March 2014 becomes 140312.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2014, 3, 12), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(CVaroxApp::VersionText(program), QStringLiteral("1.10.140312"));
}

TEST_F(AppStartupTest, MenuTextsFollowTheDocumentKindSwitchesFromTheFirstDisplay)
{
    // The two switches act independently: secondDoc decides both receipt texts and
    // proformaAsInvoice both deal texts. The row { 0, 1 } therefore pairs the receipt texts of {
    // 0, 0 } with the deal texts of { 1, 1 }.
    const struct {
        int secondDoc;
        int proformaAsInvoice;
        const char16_t* receipts;
        const char16_t* newReceipt;
        const char16_t* deals;
        const char16_t* newDeal;
    } cases[] = {
        { 1, 1, u"&קבלות\tALT+R", u"קבלה חדשה", u"חשבוניות& עסקה\tALT+P", u"חשבונית עסקה &חדשה" },
        { 0, 1, u"חשבוניות מס/&קבלה\tALT+R", u"חשבונית מס/קבלה חדשה", u"חשבוניות& עסקה\tALT+P", u"חשבונית עסקה &חדשה" },
        { 1, 0, u"&קבלות\tALT+R", u"קבלה חדשה", u"חשבונות& עסקה\tALT+P", u"חשבון עסקה &חדש" },
        { 0, 0, u"חשבוניות מס/&קבלה\tALT+R", u"חשבונית מס/קבלה חדשה", u"חשבונות& עסקה\tALT+P", u"חשבון עסקה &חדש" },
    };
    SetIni(QStringLiteral("FirstRun"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondDoc << c.proformaAsInvoice);
        SetDocumentKind(QStringLiteral("SecondDoc"), c.secondDoc);
        SetDocumentKind(QStringLiteral("ProformaAsInvoice"), c.proformaAsInvoice);
        CVaroxApp app;
        ASSERT_TRUE(Start(app));
        EXPECT_EQ(MenuText(app, ID_RECEIPTS), QString::fromUtf16(c.receipts));
        EXPECT_EQ(MenuText(app, ID_NEW_RECEIPT), QString::fromUtf16(c.newReceipt));
        EXPECT_EQ(MenuText(app, ID_DEAL_INVOICES), QString::fromUtf16(c.deals));
        EXPECT_EQ(MenuText(app, ID_NEW_DEAL_INVOICE), QString::fromUtf16(c.newDeal));
    }
}

// A database that does not hold the office's document kinds yet (the previous version kept them in each PC's
// profile) takes them from the first profile that holds them, once: a fresh profile carries nothing in, and a
// profile's later values change nothing.
TEST_F(AppStartupTest, TheFirstProfileThatHoldsTheDocumentKindsCarriesThemIntoTheDatabaseOnce)
{
    // The inner query sorts the rows before they are joined, which gives a fixed text such as
    // "ProformaAsInvoice=0 SecondDoc=0". With no matching rows group_concat returns NULL, which
    // becomes an empty string here.
    const auto stored = [this] {
        return Scalar(QStringLiteral("SELECT group_concat(Value_Desc || '=' || Value_IntValue, ' ') FROM (SELECT * "
                                     "FROM TblValue WHERE Value_Desc IN ('SecondDoc', 'ProformaAsInvoice') ORDER BY "
                                     "Value_Desc)"))
            .toString();
    };
    // Every call is a complete start, since the application is destroyed on return. EXPECT_TRUE is
    // used because ASSERT_TRUE cannot stand in a lambda that returns a value.
    const auto receiptsMenu = [this] {
        CVaroxApp app;
        EXPECT_TRUE(Start(app));
        return MenuText(app, ID_RECEIPTS) + u' ' + MenuText(app, ID_DEAL_INVOICES);
    };
    SetIni(QStringLiteral("FirstRun"), 0);
    // With no kinds in either place the menus read as if both switches were 1, yet that default is
    // not written to the database.
    EXPECT_EQ(receiptsMenu(), QStringLiteral("&קבלות\tALT+R חשבוניות& עסקה\tALT+P"));
    EXPECT_EQ(stored(), QString());

    SetIni(QStringLiteral("SecondDoc"), 0);
    SetIni(QStringLiteral("ProformaAsInvoice"), 0);
    EXPECT_EQ(receiptsMenu(), QStringLiteral("חשבוניות מס/&קבלה\tALT+R חשבונות& עסקה\tALT+P"));
    EXPECT_EQ(stored(), QStringLiteral("ProformaAsInvoice=0 SecondDoc=0"));

    // The profile now says 1 and 1, but the database already holds 0 and 0, so menus and stored
    // values stay as they were.
    SetIni(QStringLiteral("SecondDoc"), 1);
    SetIni(QStringLiteral("ProformaAsInvoice"), 1);
    EXPECT_EQ(receiptsMenu(), QStringLiteral("חשבוניות מס/&קבלה\tALT+R חשבונות& עסקה\tALT+P"));
    EXPECT_EQ(stored(), QStringLiteral("ProformaAsInvoice=0 SecondDoc=0"));
}

TEST_F(AppStartupTest, CustomersStartScreenOpensOverTheShownMainWindow)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    SetIni(QStringLiteral("OnLoad"), 1);
    // The value 0 gives a text that differs from the default one, so the handler below can tell
    // whether the menu was already adjusted when the list opened.
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    CVaroxApp app;
    bool windowShown = false;
    QString receiptsText;
    // The handler runs while InitInstance is still busy, so it records the state at that moment.
    // If the list never opens, windowShown stays false and the test fails.
    driver.Answer<CCustomerListDlg>([&](CCustomerListDlg& d) {
        windowShown = MainWindowVisible();
        receiptsText = MenuText(app, ID_RECEIPTS);
        EXPECT_FALSE(d.m_bAddNew);
        return d.PressEscape();
    });
    ASSERT_TRUE(Start(app));
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(receiptsText, QStringLiteral("חשבוניות מס/&קבלה\tALT+R"));
}

TEST_F(AppStartupTest, TaskDashboardStartScreenOpensTheDashboard)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    SetIni(QStringLiteral("OnLoad"), 2);
    CVaroxApp app;
    driver.Answer<CTaskManagementDlg>([](CTaskManagementDlg& d) {
        EXPECT_TRUE(d.IsChecked(IDC_TASK_STARTUP));
        return d.Click(IDOK);
    });
    ASSERT_TRUE(Start(app));
    EXPECT_EQ(driver.Log(), QStringList { QStringLiteral("CTaskManagementDlg") });
}

TEST_F(AppStartupTest, OtherStartScreensOpenNothing)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    // Of the OnLoad values tested here, 1 and 2 open a screen; 0 and 3 lie on either side of them.
    for (int onLoad : { 0, 3 }) {
        SetIni(QStringLiteral("OnLoad"), onLoad);
        CVaroxApp app;
        ASSERT_TRUE(Start(app));
        EXPECT_TRUE(driver.Log().isEmpty()) << onLoad;
    }
}

TEST_F(AppStartupTest, UnreachableHomePageShowsTheLocalStartPage)
{
    // Listening without a port number lets the system pick a free one. Closing the server then
    // leaves an address where the connection fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing answers on this port any more
    SetIni(QStringLiteral("FirstRun"), 0);
    SetIni(QStringLiteral("HomePage"), QStringLiteral("http://127.0.0.1:%1/varox/home.asp?v=").arg(port));
    CVaroxApp app;
    ASSERT_TRUE(Start(app));
    auto* view = dynamic_cast<CVaroxView*>(app.GetDocument()->GetFirstView());
    ASSERT_NE(view, nullptr);
    // Page loading is asynchronous, so the address is polled until the local page has replaced the
    // failed one.
    EXPECT_TRUE(WaitUntil([&] { return view->GetLocationURL().toLocalFile() == CVaroxView::StartPagePath(); }));
}

TEST_F(AppStartupTest, WithoutAHomePageTheStartPageShowsAtOnce)
{
    // Covers a HomePage key that is missing and one that is present but empty; both must lead to
    // the same page.
    for (bool emptyKey : { false, true }) {
        QFile::remove(Path(QStringLiteral("varox.ini")));
        SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
        SetIni(QStringLiteral("FirstRun"), 0);
        if (emptyKey)
            SetIni(QStringLiteral("HomePage"), QString());
        CVaroxApp app;
        ASSERT_TRUE(Start(app));
        auto* view = dynamic_cast<CVaroxView*>(app.GetDocument()->GetFirstView());
        ASSERT_NE(view, nullptr);
        // The navigation runs once the events flow: every address the view goes to is seen from here on.
        QList<QUrl> addresses;
        QObject::connect(view->GetBrowser(), &QWebEngineView::urlChanged, view->GetBrowser(),
            [&addresses](const QUrl& url) { addresses << url; });
        // Waiting for the page title lets the navigation finish before the collected addresses are
        // compared.
        EXPECT_TRUE(WaitUntil([&] { return view->GetLocationName() == QStringLiteral("טסל ורוקס"); })) << emptyKey;
        // The start page itself, not first an address that must fail.
        EXPECT_EQ(addresses, QList<QUrl> { QUrl::fromLocalFile(CVaroxView::StartPagePath()) }) << emptyKey;
    }
}

TEST_F(AppStartupTest, DocumentKindSwitchesChooseTheCommandsOfTwoToolbarButtons)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    OpenMainWindow();
    auto& toolbar = static_cast<CMainFrame*>(Frame())->m_wndToolBar;
    // The buttons keep their positions 8 and 10; with both switches at 0 their command ids and
    // tooltips are the ones expected here.
    EXPECT_EQ(toolbar.GetItemID(8), ID_TAX_INVOICE_RECEIPTS);
    EXPECT_EQ(toolbar.ButtonAction(8)->toolTip(), QStringLiteral("חשבוניות מס/קבלה"));
    EXPECT_EQ(toolbar.GetItemID(10), ID_DEAL_ACCOUNTS);
    EXPECT_EQ(toolbar.ButtonAction(10)->toolTip(), QStringLiteral("חשבונות עסקה"));
    int id = 0, image = 0;
    unsigned style = 0;
    // GetButtonInfo returns its results through the reference arguments, so id and style are
    // needed for the call although only the image is checked.
    toolbar.GetButtonInfo(8, id, style, image);
    EXPECT_EQ(image, 5);
    toolbar.GetButtonInfo(10, id, style, image);
    EXPECT_EQ(image, 7);

    // Each opens the same list as its menu command.
    ASSERT_TRUE(Frame()->OnCmdMsg(ID_TAX_INVOICE_RECEIPTS));
    ASSERT_TRUE(Frame()->OnCmdMsg(ID_DEAL_ACCOUNTS));
    // The size is asserted first because the lines below index into the list, which holds the
    // requests in the order the commands were sent.
    ASSERT_EQ(Doc()->requests.size(), 2);
    EXPECT_EQ(Doc()->requests[0].list, QStringLiteral("receipt"));
    EXPECT_EQ(Doc()->requests[0].code, 0);
    EXPECT_EQ(Doc()->requests[1].list, QStringLiteral("deal"));
    EXPECT_EQ(Doc()->requests[1].code, 0);
}
