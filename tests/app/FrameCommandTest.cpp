/*
 * Drives the main program by command id and checks what each command does to the menu, toolbar,
 * status bar, accelerators, dialogs, browser view and shell. The first fixture starts the
 * application object in the test's own program folder and sends commands through the frame; a
 * dialog's answer has to be registered with the driver before the command that opens it. Requests
 * that would leave the program end up in the shell recorder, where the tests read them back. The
 * second fixture opens the frame with a recording document instead, so billing commands are judged
 * by the request they leave and not by a dialog.
 */
#include "tests/app/MainProgramFixture.h"

#include "app/AboutDlg.h"
#include "app/BackupDlg.h"
#include "app/BusinessDetailsDlg.h"
#include "app/DocDesignDlg.h"
#include "app/DocNumberingDlg.h"
#include "app/FixedRemarksDlg.h"
#include "app/GeneralSettingsDlg.h"
#include "app/MainFrame.h"
#include "app/VaroxApp.h"
#include "customers/BankListDlg.h"
#include "customers/ContactListDlg.h"
#include "customers/CurrencyListDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/ExpenseTypesDlg.h"
#include "customers/StatusesDlg.h"
#include "platform/afx/AfxCommands.h"
#include "platform/afx/Paths.h"
#include "platform/afx/Resources.h"
#include "platform/afx/ToolBar.h"
#include "resources/main/resource.h"
#include "vendors/ExpenseDlg.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"
#include "vendors/SupplierListDlg.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace {
// The accessors go through m_program to its window, document and view, so they are valid only
// between a successful SetUp and TearDown. A failed ASSERT in SetUp makes the framework skip the
// test body.
class FrameCommandTest : public MainProgramTest {
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the program folder and the profile, which has to hold
        // FirstRun before InitInstance runs.
        MainProgramTest::SetUp();
        SetIni(QStringLiteral("FirstRun"), 0);
        m_program = std::make_unique<CVaroxApp>(); // the innermost application object: AfxGetApp finds it
        ASSERT_TRUE(m_program->InitInstance());
        // The first page loads asynchronously. Waiting for it here keeps a late load from mixing
        // with the navigations a test starts itself.
        ASSERT_TRUE(WaitUntil([&] { return !View().GetBrowser()->page()->isLoading(); }));
    }

    CFrameWnd& MainFrame() { return *m_program->GetMainWnd(); }
    CMainFrame& Main() { return static_cast<CMainFrame&>(MainFrame()); }
    CVaroxView& View() { return *dynamic_cast<CVaroxView*>(m_program->GetDocument()->GetFirstView()); }

    // Every command id of the menu, in menu order.
    static QList<int> MenuCommands()
    {
        // The walk is depth first. An item with a popup contributes its children and not itself,
        // and an item with id 0 carries no command and is skipped. The lambda is held in a
        // std::function because it has to call itself by name.
        QList<int> ids;
        const std::function<void(const QList<MenuItemTemplate>&)> walk = [&](const QList<MenuItemTemplate>& items) {
            for (const MenuItemTemplate& item : items) {
                if (!item.popup.isEmpty())
                    walk(item.popup);
                else if (item.id != 0)
                    ids << item.id;
            }
        };
        walk(ResourceTable::Instance().FindMenu(IDR_MAINFRAME)->items);
        return ids;
    }

    // Runs a command as the menu would, with the dialog it must open answered by Escape.
    template <class T> void ExpectDialog(int command, std::function<void(T&)> check = {})
    {
        SCOPED_TRACE(command);
        bool ran = false;
        // The answer is registered before the command is sent, because the dialog runs and closes
        // inside OnCommand. The caller's checks run while the dialog is open, then Escape ends it.
        // The flag shows that a dialog of type T really appeared, which the true returned by
        // OnCommand would not show alone.
        driver.Answer<T>([&](T& d) {
            ran = true;
            if (check)
                check(d);
            return d.PressEscape();
        });
        EXPECT_TRUE(MainFrame().OnCommand(command));
        EXPECT_TRUE(ran);
    }

    void TearDown() override
    {
        // The program is destroyed while its folder is still set up; the base TearDown then takes
        // back the executable folder.
        m_program.reset();
        MainProgramTest::TearDown();
    }

    std::unique_ptr<CVaroxApp> m_program;
};

// The commands the program offers now; every other command of the menu is disabled until its subsystem
// comes (or, for the edit commands and the companion programs, until something handles them).
const QSet<int> kEnabled = {
    ID_CUSTOMERS,
    ID_NEW_CUSTOMER,
    ID_TASK_MANAGEMENT,
    ID_QUOTES,
    ID_NEW_QUOTE,
    ID_OPEN_QUOTES,
    ID_WORKS,
    ID_NEW_WORK,
    ID_OPEN_WORKS,
    ID_UNPAID_WORKS,
    ID_CONTACTS,
    ID_NEW_CONTACT,
    ID_RECEIPTS,
    ID_NEW_RECEIPT,
    ID_TAX_INVOICES,
    ID_NEW_TAX_INVOICE,
    ID_OPEN_TAX_INVOICES,
    ID_UNPAID_TAX_INVOICES,
    ID_DEAL_INVOICES,
    ID_NEW_DEAL_INVOICE,
    ID_TAX_INVOICE_RECEIPTS,
    ID_DEAL_ACCOUNTS,
    ID_SUBCONTRACTOR_WORKS,
    ID_EXPENSES,
    ID_NEW_EXPENSE,
    ID_SUPPLIERS,
    ID_SUBCONTRACTORS,
    ID_APP_EXIT,
    ID_FILE_PRINT,
    ID_FILE_PRINT_SETUP,
    ID_BUSINESS_DETAILS,
    ID_GENERAL_SETTINGS,
    ID_BACKUP,
    ID_FIXED_REMARKS,
    ID_STATUSES,
    ID_EXPENSE_TYPES,
    ID_CURRENCIES,
    ID_BANKS,
    ID_DOCUMENT_NUMBERING,
    ID_DOCUMENT_DESIGN,
    ID_VIEW_TOOLBAR,
    ID_VIEW_STATUS_BAR,
    ID_HELP_TOPICS,
    ID_HOME_PAGE,
    ID_REPAIR_DATABASE,
    ID_INCOME_TAX_APPROVAL,
    ID_APP_ABOUT,
    ID_CUSTOMERS_REPORT,
    ID_CONTACTS_REPORT,
    ID_WORKS_REPORT,
    ID_SUBCONTRACTOR_WORKS_REPORT,
    ID_INVOICES_REPORT,
    ID_PLANNED_INCOME_REPORT,
    ID_EXPENSES_REPORT,
    ID_EXPENSE_TYPE_SUMMARY,
    ID_ACTUAL_RECEIPTS_REPORT,
    ID_VAT_INCOME_TAX_REPORT,
    ID_DOC_TYPES_REPORT,
    ID_OPEN_SAVED_REPORT,
};
}

// Two separate questions are asked of each menu command: whether it is enabled, and whether
// anything handles it. They can differ: ID_IMPORT_CUSTOMERS has a handler but is not in kEnabled,
// since its companion program is absent here. A command added to the menu changes the count of 73
// and, if it is usable, needs an entry in kEnabled.
TEST_F(FrameCommandTest, EveryMenuCommandReachesAHandlerAndOnlyWhatWorksIsEnabled)
{
    const QList<int> commands = MenuCommands();
    EXPECT_EQ(commands.size(), 73);
    // These four are the only commands without a handler in the view, the document, the frame or
    // the application, the four places searched below.
    const QSet<int> noHandler = { ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE };
    for (int id : commands) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MainFrame().IsCommandEnabled(id), kEnabled.contains(id));
        const bool handled = View().HasHandler(AFX_COMMAND, id) || m_program->GetDocument()->HasHandler(AFX_COMMAND, id)
            || MainFrame().HasHandler(AFX_COMMAND, id) || m_program->HasHandler(AFX_COMMAND, id);
        EXPECT_EQ(handled, !noHandler.contains(id));
    }
    // The loop accepts a handler in any of the four places; printing has to be handled by the view
    // itself.
    EXPECT_TRUE(View().HasHandler(AFX_COMMAND, ID_FILE_PRINT));
    // A disabled command does nothing, also from its accelerator.
    EXPECT_FALSE(MainFrame().OnCommand(ID_EDIT_CUT));
}

// Item states are brought up to date when a menu is about to open, so the test emits aboutToShow
// by hand before it reads an action; no popup has to appear on the screen.
TEST_F(FrameCommandTest, MenuShowsTheStateOfEachItemWhenItOpens)
{
    QMenuBar* bar = MainFrame().GetSafeWindow()->menuBar();
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    EXPECT_EQ(titles,
        QStringList({ QStringLiteral("&לקוחות"), QStringLiteral("&הצעות מחיר"), QStringLiteral("&עבודות"),
            QStringLiteral("&חשבוניות וקבלות"), QStringLiteral("הו&צאות"), QStringLiteral("&דוחות"),
            QStringLiteral("ה&גדרות"), QStringLiteral("&עריכה"), QStringLiteral("&תצוגה"), QStringLiteral("ע&זרה") }));
    // Menus are found by their position in the title list above: 8 is the view menu and 2 the
    // works menu.
    QMenu* view = bar->actions()[8]->menu();
    emit view->aboutToShow();
    EXPECT_TRUE(view->actions()[0]->isChecked());
    QMenu* works = bar->actions()[2]->menu();
    emit works->aboutToShow();
    EXPECT_TRUE(works->actions()[0]->isEnabled());
    EXPECT_EQ(works->actions()[0]->statusTip(), QStringLiteral("פתיחת רשימת העבודות"));
    MainFrame().OnCommand(ID_VIEW_TOOLBAR);
    // The check mark is read only after a second aboutToShow, because the command changed the
    // toolbar after the menu was last refreshed.
    emit view->aboutToShow();
    EXPECT_FALSE(view->actions()[0]->isChecked());
    EXPECT_TRUE(Main().m_wndToolBar.GetToolBarCtrl()->isHidden());
}

TEST_F(FrameCommandTest, CustomerAndReferenceCommandsOpenTheirDialogsInTheirModes)
{
    ExpectDialog<CCustomerListDlg>(ID_CUSTOMERS, [](CCustomerListDlg& d) { EXPECT_FALSE(d.m_bAddNew); });
    // The new-customer command opens two dialogs, the list in add-new mode and the customer dialog
    // from it. The inner one's answer must be registered first, as ExpectDialog sends the command
    // at once and returns only when both are closed.
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) { return d.PressEscape(); });
    ExpectDialog<CCustomerListDlg>(ID_NEW_CUSTOMER, [](CCustomerListDlg& d) { EXPECT_TRUE(d.m_bAddNew); });
    ExpectDialog<CContactListDlg>(ID_CONTACTS, [](CContactListDlg& d) {
        EXPECT_FALSE(d.m_bAddNew);
        // Opened from the menu, the contact list is not narrowed to one customer.
        EXPECT_EQ(d.m_nCustomerFilter, 0);
    });
    ExpectDialog<CBankListDlg>(ID_BANKS, [](CBankListDlg& d) { EXPECT_FALSE(d.m_bAddNew); });
    ExpectDialog<CCurrencyListDlg>(ID_CURRENCIES);
    ExpectDialog<CExpenseTypesDlg>(ID_EXPENSE_TYPES);
    ExpectDialog<CStatusesDlg>(ID_STATUSES);
}

TEST_F(FrameCommandTest, VendorAndExpenseCommandsOpenTheirListsInTheirModes)
{
    ExpectDialog<CSubcontractorWorkListDlg>(ID_SUBCONTRACTOR_WORKS, [](CSubcontractorWorkListDlg& d) {
        EXPECT_TRUE(d.m_bNoSource);
        EXPECT_FALSE(d.m_bAddNew);
    });
    ExpectDialog<CExpenseListDlg>(ID_EXPENSES, [](CExpenseListDlg& d) { EXPECT_FALSE(d.m_bAddNew); });
    // A new expense opens at once; cancelling it closes the list.
    bool newExpense = false;
    // ExpectDialog does not fit here, because it would wait for an answer to the list, which
    // closes by itself. The expense dialog is answered directly, and its code of 0 shows that it
    // was opened for a new expense and not for a stored one.
    driver.Answer<CExpenseDlg>([&newExpense](CExpenseDlg& d) {
        newExpense = d.m_nCode == 0;
        return d.Click(IDCANCEL);
    });
    EXPECT_TRUE(MainFrame().OnCommand(ID_NEW_EXPENSE));
    EXPECT_TRUE(newExpense);
    ExpectDialog<CSupplierListDlg>(ID_SUPPLIERS, [](CSupplierListDlg& d) { EXPECT_FALSE(d.m_bAddNew); });
    ExpectDialog<CSubcontractorListDlg>(ID_SUBCONTRACTORS, [](CSubcontractorListDlg& d) { EXPECT_FALSE(d.m_bAddNew); });
}

TEST_F(FrameCommandTest, SettingsCommandsOpenTheirDialogsOutsideTheWizard)
{
    // One generic lambda serves several dialog classes: ExpectDialog gets T explicitly, so the
    // lambda converts to the std::function for that class. Each class used with it needs an
    // m_bWizard member.
    const auto notWizard = [](auto& d) { EXPECT_EQ(d.m_bWizard, 0); };
    ExpectDialog<CBusinessDetailsDlg>(ID_BUSINESS_DETAILS, notWizard);
    ExpectDialog<CGeneralSettingsDlg>(ID_GENERAL_SETTINGS, notWizard);
    ExpectDialog<CBackupDlg>(ID_BACKUP);
    ExpectDialog<CFixedRemarksDlg>(ID_FIXED_REMARKS);
    ExpectDialog<CDocDesignDlg>(ID_DOCUMENT_DESIGN, notWizard);
    ExpectDialog<CDocNumberingDlg>(ID_DOCUMENT_NUMBERING, notWizard);
}

// Cancelling the numbering still applies the document kinds to the menu.
TEST_F(FrameCommandTest, DocumentNumberingReappliesTheMenuTextsWhateverItsResult)
{
    // Both kinds change while the frame is already running with its menu. The new texts checked
    // below therefore come from the command, even though ExpectDialog leaves the dialog by Escape.
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    ExpectDialog<CDocNumberingDlg>(ID_DOCUMENT_NUMBERING);
    const CMenu menu = MainFrame().GetMenu();
    // The text is looked up by command id, not by position, and includes the mnemonic mark and the
    // accelerator after the tab.
    EXPECT_EQ(menu.GetMenuString(ID_RECEIPTS, MF_BYCOMMAND), QStringLiteral("חשבוניות מס/&קבלה\tALT+R"));
    EXPECT_EQ(menu.GetMenuString(ID_NEW_DEAL_INVOICE, MF_BYCOMMAND), QStringLiteral("חשבון עסקה &חדש"));
    // The toolbar keeps the commands it was created with until the next start.
    EXPECT_EQ(Main().m_wndToolBar.GetItemID(8), ID_RECEIPTS);
}

TEST_F(FrameCommandTest, AboutShowsTheVersionAndTheProduct)
{
    // The version is written after the program has started, so the dialog has to read it from the
    // profile when it opens.
    SetIni(QStringLiteral("Version"), QStringLiteral("1.10.140312"));
    ExpectDialog<CAboutDlg>(ID_APP_ABOUT, [](CAboutDlg& d) {
        EXPECT_EQ(d.Text(IDC_ABOUT_VERSION), QStringLiteral("1.10.140312"));
        EXPECT_EQ(d.Text(IDC_ABOUT_PRODUCT), QStringLiteral("טסל ורוקס גירסה"));
    });
}

// Help and the approval are handed to the shell, the first as a Help request and the second as an
// Open request, both with paths in the program's folder. The home page is different: it opens in
// the program's own view.
TEST_F(FrameCommandTest, HelpHomePageAndApprovalGoThroughTheShell)
{
    MainFrame().OnCommand(ID_HELP_TOPICS);
    MainFrame().OnCommand(ID_INCOME_TAX_APPROVAL);
    // The size is asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(shell.Requests().size(), 2);
    EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Help);
    EXPECT_EQ(shell.Requests()[0].target, AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")));
    EXPECT_EQ(shell.Requests()[1].kind, ShellRequest::Open);
    EXPECT_EQ(shell.Requests()[1].target, AfxProgramPath(QStringLiteral("irs.pdf")));

    MainFrame().OnCommand(ID_HOME_PAGE);
    // The .invalid domain is reserved and never resolves, so no site is reached. What counts is
    // the address the view reports, with the profile's version at the end of its query.
    EXPECT_TRUE(WaitUntil([&] { return View().GetLocationURL().host() == QStringLiteral("varox.invalid"); }));
    EXPECT_EQ(View().GetLocationURL().path(), QStringLiteral("/varox/home.asp"));
    EXPECT_EQ(View().GetLocationURL().query(), QStringLiteral("t=1&v=") + Ini(QStringLiteral("Version")));
}

// A companion command depends on a file in the executable folder, which the fixture points at the
// test's program folder. That folder starts without companions, so at first all three commands are
// disabled and sending one leaves no shell request.
TEST_F(FrameCommandTest, CompanionProgramsAreOfferedOnceTheyStandBesideTheProgram)
{
    for (int id : { ID_IMPORT_CUSTOMERS, ID_OPEN_FORMAT_EXPORT, ID_VAT_EXPORT })
        EXPECT_FALSE(MainFrame().IsCommandEnabled(id)) << id;
    EXPECT_FALSE(MainFrame().OnCommand(ID_IMPORT_CUSTOMERS));
    EXPECT_TRUE(shell.Requests().isEmpty());

    const struct {
        int command;
        const char* program;
    } companions[] = { { ID_IMPORT_CUSTOMERS, "VrxImp" }, { ID_VAT_EXPORT, "VrxVatExport" } };
    for (const auto& companion : companions) {
        SCOPED_TRACE(companion.program);
        // Both rounds share one recorder. Without clearing it, the second round would find two
        // requests where exactly one is expected.
        shell.Clear();
        // An empty file with the right name is enough, as nothing is launched. It is created while
        // the program runs, so the enabled state must follow the folder without a restart.
        QFile program(QDir(AfxExecutableFolder()).filePath(QLatin1String(companion.program)));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        EXPECT_TRUE(MainFrame().IsCommandEnabled(companion.command));
        // One companion must not enable another: the open-format export stays disabled in both
        // rounds, even when the other two files exist.
        EXPECT_FALSE(MainFrame().IsCommandEnabled(ID_OPEN_FORMAT_EXPORT));
        EXPECT_TRUE(MainFrame().OnCommand(companion.command));
        ASSERT_EQ(shell.Requests().size(), 1);
        EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Start);
        EXPECT_EQ(shell.Requests()[0].target, program.fileName());
        EXPECT_TRUE(shell.Requests()[0].arguments.isEmpty());
    }
}

TEST_F(FrameCommandTest, AcceleratorsSendTheirCommandsAndLeaveDisabledKeysToTheView)
{
    // Finds the frame's shortcut for a key sequence, or returns nullptr when there is none; each
    // result is therefore asserted before it is used.
    const auto shortcut = [&](const QKeySequence& key) -> QShortcut* {
        for (QShortcut* candidate : MainFrame().GetSafeWindow()->findChildren<QShortcut*>())
            if (candidate->key() == key)
                return candidate;
        return nullptr;
    };
    EXPECT_EQ(MainFrame().GetSafeWindow()->findChildren<QShortcut*>().size(), 24);
    QShortcut* copy = shortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    ASSERT_NE(copy, nullptr);
    // A disabled QShortcut does not consume its key, so the key press goes on to the focused
    // widget.
    EXPECT_FALSE(copy->isEnabled()); // no copy command: the key copies the page's selected text
    QShortcut* expenses = shortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    ASSERT_NE(expenses, nullptr);
    EXPECT_TRUE(expenses->isEnabled());
    QShortcut* quotes = shortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    ASSERT_NE(quotes, nullptr);
    EXPECT_TRUE(quotes->isEnabled());

    // The view is first moved to another page. At start-up it already shows the home page, so the
    // return caused by Ctrl+N could not be told from nothing happening.
    const QString other = WritePage(QStringLiteral("other.htm"), QStringLiteral("other"));
    View().Navigate2(other);
    ASSERT_TRUE(WaitUntil([&] { return View().GetLocationURL().toLocalFile() == other; }));
    QShortcut* newDocument = shortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_NE(newDocument, nullptr);
    ASSERT_TRUE(newDocument->isEnabled());
    // Emitting the signal directly makes the test independent of keyboard focus and window
    // activation.
    emit newDocument->activated();
    // The stored home address ends in a query for the version. toLocalFile drops the query, so the
    // plain path can be compared.
    EXPECT_TRUE(WaitUntil([&] { return View().GetLocationURL().toLocalFile() == HomePagePath(); }));
}

// Of the 23 toolbar positions 17 are buttons, each with its own picture, and the other 6 have id 0
// and are passed over. A button must be enabled exactly when the frame says its command is, so
// toolbar and menu cannot disagree.
TEST_F(FrameCommandTest, ToolbarHoldsItsPicturesAndFollowsTheCommandStates)
{
    CColorToolBar& toolbar = Main().m_wndToolBar;
    ASSERT_EQ(toolbar.GetCount(), 23);
    EXPECT_EQ(toolbar.ImageCount(), 17);
    int buttons = 0;
    for (int position = 0; position < toolbar.GetCount(); ++position) {
        const int id = toolbar.GetItemID(position);
        if (id == 0)
            continue;
        ++buttons;
        QAction* action = toolbar.ButtonAction(position);
        SCOPED_TRACE(id);
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->toolTip().isEmpty());
        EXPECT_EQ(action->isEnabled(), MainFrame().IsCommandEnabled(id));
    }
    EXPECT_EQ(buttons, 17);
    // The loop only compares toolbar and frame, and would pass if both were wrong in the same way.
    // These lines fix the expected state of some well-known commands.
    EXPECT_TRUE(toolbar.ButtonAction(toolbar.CommandToIndex(ID_CUSTOMERS))->isEnabled());
    EXPECT_TRUE(toolbar.ButtonAction(toolbar.CommandToIndex(ID_WORKS))->isEnabled());
    EXPECT_TRUE(toolbar.ButtonAction(toolbar.CommandToIndex(ID_EXPENSES))->isEnabled());
    EXPECT_FALSE(toolbar.ButtonAction(toolbar.CommandToIndex(ID_EDIT_COPY))->isEnabled());
    EXPECT_EQ(
        toolbar.ButtonAction(toolbar.CommandToIndex(ID_CUSTOMERS))->statusTip(), QStringLiteral("פתיחת רשימת הלקוחות"));
}

// A disabled command's picture is grey, as its menu item is; an enabled one keeps its colours.
TEST_F(FrameCommandTest, DisabledToolbarCommandsShowGreyedPictures)
{
    CColorToolBar& toolbar = Main().m_wndToolBar;
    // Counts visible pixels whose strongest and weakest channels differ by more than 24. A pixel
    // of (200, 180, 170) differs by 30 and counts as coloured; (128, 128, 128) differs by 0 and
    // does not. A difference of exactly 24 still passes as grey.
    auto colouredPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0
                    && std::max({ c.red(), c.green(), c.blue() }) - std::min({ c.red(), c.green(), c.blue() }) > 24)
                    ++count;
            }
        return count;
    };
    // ID_CUSTOMERS is enabled, yet its disabled picture is checked too: the icon carries both
    // pictures, and the state of the action decides which one is drawn.
    for (const int id : { ID_EDIT_PASTE, ID_EDIT_COPY, ID_CUSTOMERS }) {
        SCOPED_TRACE(id);
        QAction* action = toolbar.ButtonAction(toolbar.CommandToIndex(id));
        const QIcon icon = action->icon();
        const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        EXPECT_GT(colouredPixels(normal), 0);
        EXPECT_EQ(colouredPixels(disabled), 0);
        // The disabled picture must be one of its own, not the normal one handed back.
        EXPECT_NE(disabled, normal);
    }
    EXPECT_FALSE(toolbar.ButtonAction(toolbar.CommandToIndex(ID_EDIT_PASTE))->isEnabled());
}

// The toolbar's place is restored when the window is resized, so the test moves it away and then
// resizes.
TEST_F(FrameCommandTest, ToolbarReturnsToTheRightEndOfTheTopRow)
{
    QMainWindow* window = MainFrame().GetSafeWindow();
    QToolBar* bar = Main().m_wndToolBar.GetToolBarCtrl();
    window->resize(900, 600);
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    window->addToolBar(Qt::LeftToolBarArea, bar); // the user drags it away
    // The size has to differ from the 900 by 600 set above; resizing to the same size would send
    // no resize event and the toolbar would stay on the left.
    window->resize(1000, 650);
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_FALSE(bar->isFloating());
    // Right to left: the top row, and the toolbar's first button, start at the window's right edge.
    ASSERT_TRUE(WaitUntil([&] { return bar->width() == window->width(); }));
    QWidget* first = bar->widgetForAction(Main().m_wndToolBar.ButtonAction(0));
    ASSERT_NE(first, nullptr);
    // The point is the right edge of the first button in window coordinates. Up to 40 pixels are
    // allowed for margins and the handle: in a window 1000 wide the edge must lie at 960 or
    // beyond.
    EXPECT_GE(first->mapTo(window, QPoint(first->width(), 0)).x(), window->width() - 40);
}

// Pane 0 takes the messages and shows the ready text while there is none; the key indicators
// follow it in a fixed order.
TEST_F(FrameCommandTest, StatusBarHasTheMessagePaneAndThreeIndicators)
{
    CStatusBar& status = Main().m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetPaneText(0), QStringLiteral("מוכן"));
    EXPECT_EQ(status.GetPaneText(1), QStringLiteral("CAP"));
    EXPECT_EQ(status.GetPaneText(2), QStringLiteral("NUM"));
    EXPECT_EQ(status.GetPaneText(3), QStringLiteral("SCRL"));
}

TEST_F(FrameCommandTest, ClosingStartsTheBackupProgramOnceWhenItExists)
{
    // An empty file stands in for the backup program. It must exist before the exit command, since
    // the closing frame looks for it then.
    QFile backup(CMainFrame::BackupProgramPath());
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.close();
    MainFrame().OnCommand(ID_APP_EXIT);
    EXPECT_FALSE(MainFrame().IsWindowVisible());
    // The exit command has already closed the window. Closing it again must not start the backup a
    // second time.
    MainFrame().GetSafeWindow()->close();
    ASSERT_EQ(shell.RequestsOf(ShellRequest::Start).size(), 1);
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Start)[0].target, CMainFrame::BackupProgramPath());
    EXPECT_TRUE(shell.RequestsOf(ShellRequest::Start)[0].arguments.isEmpty());
}

// The counterpart of the test above: the program folder holds no backup program, so closing
// destroys the frame and leaves the shell recorder empty.
TEST_F(FrameCommandTest, ClosingWithoutTheBackupProgramStartsNothing)
{
    MainFrame().GetSafeWindow()->close();
    EXPECT_TRUE(MainFrame().IsDestroyed());
    EXPECT_TRUE(shell.Requests().isEmpty());
}

namespace {
// Uses the template from the base fixture and not CVaroxApp, because only OpenMainWindow puts in
// the RecordingDoc whose requests the test reads.
class DocumentListCommandTest : public MainProgramTest {
protected:
    void SetUp() override
    {
        MainProgramTest::SetUp();
        SetIni(QStringLiteral("FirstRun"), 0);
        OpenMainWindow();
    }
};
}

// What each command of the billing menu hands on to the list it opens: add-new, unpaid-only, open-state and
// the document code.
TEST_F(DocumentListCommandTest, BillingCommandsOpenTheirListInTheirMode)
{
    // Each row is a command and the request it must leave. Open and unpaid invoices reach the same
    // "tax" list by different means: the first passes a state text with unpaidOnly false, the
    // second sets unpaidOnly and passes an empty state.
    const struct {
        int command;
        const char* list;
        bool addNew;
        bool unpaidOnly;
        const char16_t* openState;
    } cases[] = {
        { ID_RECEIPTS, "receipt", false, false, u"" },
        { ID_NEW_RECEIPT, "receipt", true, false, u"" },
        { ID_TAX_INVOICES, "tax", false, false, u"" },
        { ID_NEW_TAX_INVOICE, "tax", true, false, u"" },
        { ID_OPEN_TAX_INVOICES, "tax", false, false, u"פתוחה" },
        { ID_UNPAID_TAX_INVOICES, "tax", false, true, u"" },
        { ID_DEAL_INVOICES, "deal", false, false, u"" },
        { ID_NEW_DEAL_INVOICE, "deal", true, false, u"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // One document serves all rows, so earlier requests are removed before each command; the
        // assertion of exactly one request then also catches a command that opens its list twice.
        Doc()->requests.clear();
        ASSERT_TRUE(Frame()->OnCmdMsg(c.command));
        ASSERT_EQ(Doc()->requests.size(), 1);
        const RecordingDoc::Request& request = Doc()->requests[0];
        EXPECT_EQ(request.list, QString::fromUtf8(c.list));
        EXPECT_EQ(request.addNew, c.addNew);
        EXPECT_EQ(request.unpaidOnly, c.unpaidOnly);
        EXPECT_EQ(request.openState, QString::fromUtf16(c.openState));
        // No menu command asks for a particular document, so the code stays 0.
        EXPECT_EQ(request.code, 0);
    }
}
