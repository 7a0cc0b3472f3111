// Dialogs built from templates, driven as a user would: nested runs, data exchange, message maps.
#include "platform/afx/ComboBox.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "tests/support/VaroxFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int IDD_OUTER = 9001;
constexpr int IDD_INNER = 9002;
constexpr int IDC_NAME = 1001;
constexpr int IDC_PICK = 1002;
constexpr int IDC_COUNT = 1003;
// The order of the three buttons matters: DDX_Radio is given the first one and exchanges a
// position counted from it, 0 for A and 1 for B.
constexpr int IDC_RADIO_A = 1004;
constexpr int IDC_RADIO_B = 1005;
constexpr int IDC_RADIO_C = 1006;
constexpr int IDC_LIST = 1007;
constexpr int IDC_SORTED = 1008;
constexpr int IDC_ANSWER = 1101;

// The resource table is a single shared instance that outlives each test, so the templates are
// added once. Looking for the outer one is enough, because the two are added together.
void registerTemplates()
{
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_OUTER))
        return;
    // WS_GROUP starts a radio group: A opens one, B without the style joins it, and C opens
    // another. CBS_SORT on the combo box is what the sorting tests depend on.
    table.AddDialog({ IDD_OUTER, QStringLiteral("חיצוני"), 200, 120,
        {
            { IDC_NAME, CtlKind::Edit, {}, 10, 10, 100, 12, WS_TABSTOP },
            { IDC_PICK, CtlKind::PushButton, QStringLiteral("בחר..."), 120, 10, 50, 14, WS_TABSTOP },
            { IDC_COUNT, CtlKind::Edit, {}, 10, 30, 40, 12, WS_TABSTOP },
            { IDC_RADIO_A, CtlKind::RadioButton, QStringLiteral("א"), 10, 50, 30, 10, WS_GROUP },
            { IDC_RADIO_B, CtlKind::RadioButton, QStringLiteral("ב"), 45, 50, 30, 10, 0 },
            { IDC_RADIO_C, CtlKind::RadioButton, QStringLiteral("ג"), 80, 50, 30, 10, WS_GROUP },
            { IDC_LIST, CtlKind::ListView, {}, 10, 65, 180, 30, 0 },
            { IDC_SORTED, CtlKind::ComboBox, {}, 120, 30, 60, 50, CBS_DROPDOWNLIST | CBS_SORT },
            { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 90, 100, 50, 14, BS_DEFPUSHBUTTON },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 145, 100, 50, 14, 0 },
        } });
    table.AddDialog({ IDD_INNER, QStringLiteral("פנימי"), 120, 60,
        {
            { IDC_ANSWER, CtlKind::Edit, {}, 10, 10, 100, 12, 0 },
            { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 10, 40, 50, 14, 0 },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 65, 40, 50, 14, 0 },
        } });
}

// Registers no template itself. It relies on a COuterDlg having been constructed before, which
// holds here because OnPick is the one place that creates it.
class CInnerDlg : public CDialog {
public:
    CInnerDlg()
        : CDialog(IDD_INNER)
    {
    }
    QString m_strAnswer;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_ANSWER, m_strAnswer); }
};

// The dialog that most of the tests run. Its members are public so that a test can set them before
// DoModal, look at them from the driver's script and check them once the dialog has closed.
class COuterDlg : public CDialog {
public:
    COuterDlg()
        : CDialog(IDD_OUTER)
    {
        // Runs after the base constructor has taken the template's number, but before any DoModal.
        registerTemplates();
    }
    QString m_strName;
    int m_nCount = 0;
    // Position of the checked button within the group that starts at IDC_RADIO_A, not a control
    // id.
    int m_nRadio = 0;
    // Counts every EN_CHANGE of the name box, whether the text was typed or set by the program.
    int m_nChanges = 0;
    QList<int> m_headerClicks;
    CListCtrl m_list;

    // Runs the inner dialog inside the outer one's own run. It starts from m_strName, the value of
    // the last data exchange, and not from what the box shows now. After OK the answer goes into
    // the control alone; m_strName gets it when the outer dialog is itself closed with OK. After a
    // cancel nothing is touched.
    void OnPick()
    {
        CInnerDlg inner;
        inner.m_strAnswer = m_strName;
        if (inner.DoModal() == IDOK)
            SetDlgItemText(IDC_NAME, inner.m_strAnswer);
    }
    void OnNameChange() { ++m_nChanges; }
    void OnHeader(const AfxNotify& n)
    {
        // A header click is reported for either mouse button, so the handler has to tell them
        // apart.
        if (n.button == AFX_LEFT_BUTTON)
            m_headerClicks.append(n.subItem);
    }

protected:
    void DeclareMessageMap() override
    {
        MapClicked(IDC_PICK, &COuterDlg::OnPick);
        Map(EN_CHANGE, IDC_NAME, &COuterDlg::OnNameChange);
        Map(LVN_COLUMNCLICK, IDC_LIST, &COuterDlg::OnHeader);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Binds the wrapper to the list widget; OnInitDialog needs that binding to add its columns
        // and rows.
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDX_Radio(pDX, IDC_RADIO_A, m_nRadio);
    }
    bool OnInitDialog() override
    {
        // Has to come first: the data exchange it performs attaches m_list, and the calls below
        // work on that list.
        CDialog::OnInitDialog();
        // A width of 0 keeps the code column in the list without showing it. Each row then carries
        // three values that identify it: row 2 has the code 12, a name ending in 2 and the item
        // data 102.
        m_list.InsertColumn(0, QStringLiteral("קוד"), LVCFMT_LEFT, 0);
        m_list.InsertColumn(1, QStringLiteral("שם"), LVCFMT_LEFT, 100);
        for (int i = 0; i < 3; ++i) {
            const int row = m_list.InsertItem(i, QString::number(i + 10));
            m_list.SetItemText(row, 1, QStringLiteral("שורה %1").arg(i));
            m_list.SetItemData(row, 100 + i);
        }
        return true;
    }
};

using DialogTest = VaroxTest;

TEST_F(DialogTest, NestedDialogAnswerChangesTheOuterDialog)
{
    // The scripts are registered before DoModal, which does not return until the dialog has
    // closed. The click on IDC_PICK likewise returns only when the inner dialog is done, so the
    // next line can already check its answer.
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        d.Click(IDC_PICK);
        EXPECT_EQ(d.Text(IDC_NAME), QStringLiteral("אורן תרגומים"));
        return d.Click(IDOK);
    });
    driver.Answer<CInnerDlg>([](CInnerDlg& d) {
        EXPECT_EQ(d.Text(IDC_ANSWER), QStringLiteral("ישן"));
        d.Type(IDC_ANSWER, QStringLiteral("אורן תרגומים"));
        return d.Click(IDOK);
    });
    COuterDlg dlg;
    dlg.m_strName = QStringLiteral("ישן");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("אורן תרגומים"));
    // The log lists dialogs in the order they opened, so the outer one stands first although it
    // closes last.
    EXPECT_EQ(driver.Log(), (QStringList { QStringLiteral("COuterDlg"), QStringLiteral("CInnerDlg") }));
}

TEST_F(DialogTest, CancelledInnerDialogLeavesOuterUnchanged)
{
    // Both dialogs are left with Escape: the text typed into the inner one must not come out of
    // it, and the outer one must hand back the name it was given.
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        d.Click(IDC_PICK);
        return d.PressEscape();
    });
    driver.Answer<CInnerDlg>([](CInnerDlg& d) {
        d.Type(IDC_ANSWER, QStringLiteral("אחר"));
        return d.PressEscape();
    });
    COuterDlg dlg;
    dlg.m_strName = QStringLiteral("ישן");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("ישן"));
}

TEST_F(DialogTest, EditChangeNotifiesAlsoWhenTheProgramSetsText)
{
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        // Opening the dialog sends notifications of its own, so the test measures from this count
        // and expects exactly one more.
        const int afterInit = d.m_nChanges;
        EXPECT_GE(afterInit, 1); // UpdateData(false) set the text
        d.SetDlgItemText(IDC_NAME, QStringLiteral("x"));
        EXPECT_EQ(d.m_nChanges, afterInit + 1);
        return d.Click(IDCANCEL);
    });
    COuterDlg dlg;
    dlg.m_strName = QStringLiteral("a");
    dlg.DoModal();
}

TEST_F(DialogTest, FailedNumberParseShowsMessageAndKeepsDialogOpen)
{
    // Registers the answer to the message box that the failed parse below brings up.
    AnswerMessage(QStringLiteral("נא להזין מספר שלם"));
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        // The text begins with a valid 12, so a parse that stopped at the first other character
        // would accept it. The whole text has to be a number.
        d.Type(IDC_COUNT, QStringLiteral("12א"));
        // A result of 0 means the dialog has not ended; the script goes on in the same dialog,
        // corrects the text and presses OK again.
        EXPECT_EQ(d.Click(IDOK), 0);
        EXPECT_FALSE(d.HasEnded());
        d.Type(IDC_COUNT, QStringLiteral("12"));
        return d.Click(IDOK);
    });
    COuterDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCount, 12);
}

TEST_F(DialogTest, RadioGroupsFollowTheGroupStyle)
{
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        EXPECT_TRUE(d.IsChecked(IDC_RADIO_B));
        d.Click(IDC_RADIO_A);
        EXPECT_FALSE(d.IsChecked(IDC_RADIO_B));
        d.Click(IDC_RADIO_C); // a group of its own: A stays checked
        EXPECT_TRUE(d.IsChecked(IDC_RADIO_A));
        return d.Click(IDOK);
    });
    COuterDlg dlg;
    // Position 1 is button B, which the script expects to find checked. It then clicks A, so the
    // position handed back on OK is 0, and the click on C does not alter it because C lies outside
    // the group.
    dlg.m_nRadio = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nRadio, 0);
}

TEST_F(DialogTest, ListKeepsItemDataAndReportsHeaderButton)
{
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        // Row 2 carries the data 102. After the swap with row 0, its data, its text and its
        // selection must all be found at row 0.
        d.SelectRow(IDC_LIST, 2);
        EXPECT_EQ(d.m_list.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_TRUE(d.m_list.SwapItems(0, 2));
        EXPECT_EQ(d.m_list.GetItemData(0), 102);
        EXPECT_EQ(d.m_list.GetItemText(0, 1), QStringLiteral("שורה 2"));
        EXPECT_EQ(d.m_list.GetNextItem(-1, LVNI_SELECTED), 0); // the selection moved with its row
        d.ClickHeader(IDC_LIST, 1);
        // Both clicks hit column 1, but OnHeader records the left button only, so a single 1 is
        // expected.
        d.ClickHeader(IDC_LIST, 1, AFX_RIGHT_BUTTON);
        EXPECT_EQ(d.m_headerClicks, QList<int> { 1 });
        return d.Click(IDOK);
    });
    COuterDlg dlg;
    dlg.DoModal();
    EXPECT_FALSE(dlg.m_list.IsAttached()); // the wrapper outlives its widget safely
    EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
}

TEST_F(DialogTest, SortedComboPlacesEachStringAndCodeSelectionSendsNoNotification)
{
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        CComboBox combo;
        // COuterDlg has no member for this combo box, so a local wrapper is attached to the widget
        // for the length of the script.
        combo.Attach(d.ControlWidget(IDC_SORTED), IDC_SORTED, &d);
        // AddString returns the place where the string landed. The second string sorts before the
        // first and takes 0; the third falls between them and takes 1, which pushes the first
        // string on to 2.
        EXPECT_EQ(combo.AddString(QStringLiteral("גימל")), 0);
        EXPECT_EQ(combo.AddString(QStringLiteral("אלף")), 0);
        EXPECT_EQ(combo.AddString(QStringLiteral("בית")), 1);
        EXPECT_EQ(combo.GetLBText(2), QStringLiteral("גימל"));
        combo.SetCurSel(1);
        EXPECT_EQ(combo.GetCurSel(), 1);
        // An entry is found by its item data; a code no entry holds leaves the choice as it was.
        combo.SetItemData(0, 7);
        // Entry 1 gets no data of its own, so the lookups below are for the first and the last
        // entry.
        combo.SetItemData(2, 9);
        EXPECT_EQ(combo.FindItemData(9), 2);
        EXPECT_EQ(combo.FindItemData(42), CB_ERR);
        EXPECT_TRUE(combo.SelectItemData(7));
        EXPECT_EQ(combo.GetCurSel(), 0);
        EXPECT_FALSE(combo.SelectItemData(42));
        EXPECT_EQ(combo.GetCurSel(), 0);
        return d.Click(IDCANCEL);
    });
    COuterDlg dlg;
    dlg.DoModal();
}

// The place of a new string is found by halving: whatever order the strings arrive in, the combo ends
// sorted without case, each string lands where AddString says, an equal string goes after its equals,
// and the chosen entry stays chosen.
TEST_F(DialogTest, SortedComboEndsSortedWhateverOrderTheStringsArriveIn)
{
    // The expected final order, which the arrival lists refer to by index. Entries compare as text
    // and not as numbers, so "10" stands before "9"; Latin letters come before Hebrew ones.
    const QStringList sorted { QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("alpha"),
        QStringLiteral("Beta"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("אלף"),
        QStringLiteral("בית"), QStringLiteral("גימל"), QStringLiteral("דלת") };
    const QList<QList<int>> arrivals {
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, // in order, as from an ORDER BY
        { 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 }, // reversed
        { 5, 0, 9, 3, 7, 1, 8, 2, 6, 4 }, // scattered
        { 6, 7, 8, 9, 0, 1, 2, 3, 4, 5 }, // two runs
    };
    for (const QList<int>& order : arrivals) {
        // Each arrival order gets a dialog of its own, so the combo box starts empty, and its
        // script is registered anew before that dialog runs.
        driver.Answer<COuterDlg>([&](COuterDlg& d) {
            CComboBox combo;
            combo.Attach(d.ControlWidget(IDC_SORTED), IDC_SORTED, &d);
            for (int k : order) {
                // The place is valid only until the next insertion, so it is checked at once.
                const int at = combo.AddString(sorted[k]);
                EXPECT_EQ(combo.GetLBText(at), sorted[k]) << k;
                // Chooses "gamma" as soon as it arrives, so that later strings are inserted around
                // a chosen entry. In the reversed order it lands at 0 and five strings then go in
                // before it: the choice has to move along to 5.
                if (k == 5)
                    combo.SetCurSel(at);
            }
            QStringList shown;
            for (int i = 0; i < combo.GetCount(); ++i)
                shown << combo.GetLBText(i);
            // "Beta" and "beta" are equal without case: they stand in the order they arrived.
            QStringList expected = sorted;
            // Indexes 3 and 4 are "Beta" and "beta". The reversed order brings 4 before 3, so
            // there the pair is expected the other way round; the other three orders bring 3
            // first.
            if (order.indexOf(4) < order.indexOf(3))
                expected.swapItemsAt(3, 4);
            EXPECT_EQ(shown, expected) << order.first();
            EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), QStringLiteral("gamma"));
            return d.Click(IDCANCEL);
        });
        COuterDlg dlg;
        dlg.DoModal();
    }
}

TEST_F(DialogTest, UnansweredDialogFailsInsteadOfHanging)
{
    // Replaces the driver's reaction to a failure with one that does nothing, since the failure is
    // what this test wants. The driver still records it, and the checks below read that record.
    driver.SetFailureHandler([](const QString&) {});
    COuterDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // An ASSERT, because the next line takes the first element, which an empty list does not have.
    ASSERT_EQ(driver.Failures().size(), 1);
    EXPECT_TRUE(driver.Failures().first().contains(QStringLiteral("COuterDlg")));
}

TEST_F(DialogTest, ControlsStandAtTemplateCoordinates)
{
    driver.Answer<COuterDlg>([](COuterDlg& d) {
        QWidget* pick = d.ControlWidget(IDC_PICK);
        // The template puts the name box at 10 and the button at 120. In a mirrored layout the
        // button would come out on the left.
        QWidget* name = d.ControlWidget(IDC_NAME);
        // Not mirrored: a control further right in the template is further right on screen.
        EXPECT_GT(pick->geometry().x(), name->geometry().x());
        return d.Click(IDCANCEL);
    });
    COuterDlg dlg;
    dlg.DoModal();
}
}

// A dialog opened under a wait cursor waits for the user: the cursor does not stand over it, and shows again once it
// closes while the step that opened it runs on. A wait begun inside the dialog whose end comes after the dialog has
// closed (its end queued) leaves no wait cursor behind once it ends.
TEST_F(DialogTest, TheWaitCursorOfTheOpeningStepDoesNotStandOverADialog)
{
    // Looks at the override cursor now in force; the pointer is null when there is none.
    const auto waitShown = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    };
    driver.Answer<COuterDlg>([&](COuterDlg& d) {
        EXPECT_FALSE(waitShown());
        // Begun here and deliberately not ended in the script, so that the dialog closes with its
        // own wait still open.
        AfxGetApp()->BeginWaitCursor();
        EXPECT_TRUE(waitShown());
        return d.Click(IDOK);
    });
    {
        // Holds the opening step's wait until the end of this block. Two waits are open after the
        // dialog closes, this one and the dialog's; EndWaitCursor below takes away one, and the
        // destructor takes away the other.
        const CWaitCursor wait;
        EXPECT_TRUE(waitShown());
        COuterDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(waitShown());
        AfxGetApp()->EndWaitCursor(); // the end of the dialog's wait
        EXPECT_TRUE(waitShown());
    }
    EXPECT_FALSE(waitShown());
    // Stricter than the check before it: no override cursor of any shape may be left on the stack.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
