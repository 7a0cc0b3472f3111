// Enter and Escape in a dialog, as a Windows dialog answers them: Enter presses the focused push
// button, else the default one, else gives the OK command; Escape cancels.
#include "platform/afx/Dialog.h"
#include "platform/afx/Resources.h"
#include "tests/support/VaroxFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int IDD_KEYS = 9121; // apart from the property sheet test's pages (9101…)
constexpr int IDD_KEYS_NO_DEFAULT = 9122;
constexpr int IDC_LINE = 1001;
constexpr int IDC_MEMO = 1002;
// Unlike IDC_MEMO this edit has ES_WANTRETURN, the style that decides whether Enter goes into the
// text or to the default button.
constexpr int IDC_REMARKS = 1003;
constexpr int IDC_OTHER = 1004;
constexpr int IDC_CHECK = 1005;
constexpr int IDC_TYPED = 1006;

void registerTemplates()
{
    ResourceTable& table = ResourceTable::Instance();
    // Both templates are added together, so finding the first one stands for both.
    if (table.FindDialog(IDD_KEYS))
        return;
    table.AddDialog({ IDD_KEYS, QStringLiteral("מקשים"), 200, 120,
        {
            { IDC_LINE, CtlKind::Edit, {}, 10, 10, 100, 12, WS_TABSTOP },
            { IDC_MEMO, CtlKind::Edit, {}, 10, 25, 100, 20, ES_MULTILINE | WS_TABSTOP },
            { IDC_REMARKS, CtlKind::Edit, {}, 10, 50, 100, 20, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP },
            { IDC_CHECK, CtlKind::CheckBox, QStringLiteral("סמן"), 120, 10, 50, 10, WS_TABSTOP },
            { IDC_TYPED, CtlKind::ComboBox, {}, 120, 50, 60, 50, CBS_DROPDOWN | WS_TABSTOP },
            { IDC_OTHER, CtlKind::PushButton, QStringLiteral("אחר"), 120, 30, 50, 14, WS_TABSTOP },
            { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 90, 100, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 145, 100, 50, 14, WS_TABSTOP },
        } });
    // A list dialog's shape: no default button and no OK button.
    table.AddDialog({ IDD_KEYS_NO_DEFAULT, QStringLiteral("רשימה"), 200, 120,
        {
            { IDC_LINE, CtlKind::Edit, {}, 10, 10, 100, 12, WS_TABSTOP },
            { IDC_OTHER, CtlKind::PushButton, QStringLiteral("הוסף"), 120, 30, 50, 14, WS_TABSTOP },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 145, 100, 50, 14, WS_TABSTOP },
        } });
}

class CKeysDlg : public CDialog {
public:
    explicit CKeysDlg(int templateId = IDD_KEYS)
        : CDialog(templateId)
    {
        // The base constructor gets only the id; the template has to be in the table by the time
        // DoModal opens the dialog.
        registerTemplates();
    }

protected:
    void DeclareMessageMap() override { MapClicked(IDC_OTHER, &CKeysDlg::OnOther); }
    // Ends the dialog with the button's own id, so the result tells this button apart from OK and
    // Cancel.
    void OnOther() { EndDialog(IDC_OTHER); }
};

using DialogKeyboardTest = VaroxTest;

TEST_F(DialogKeyboardTest, EnterAndEscapeGoWhereWindowsSendsThem)
{
    struct Case {
        const char* name;
        int templateId;
        int focus; // control with the focus (0: as the dialog opened)
        int disable; // control disabled first (0: none)
        int key; // Qt::Key_Return or Qt::Key_Escape
        int expected; // the dialog's result, 0 while it stays open
    };
    // The rows vary focus, disabled control, key and template. The two multi-line rows differ only
    // in ES_WANTRETURN: IDC_MEMO lets Enter through to OK, IDC_REMARKS keeps it and the dialog
    // stays open. With IDOK disabled, Enter must not fall through to another button. In the
    // template without an OK button, Enter still has to give IDOK.
    const Case cases[] = {
        { "opening focus on the first tab stop, an edit: the default button", IDD_KEYS, 0, 0, Qt::Key_Return, IDOK },
        { "a focused push button presses itself", IDD_KEYS, IDC_OTHER, 0, Qt::Key_Return, IDC_OTHER },
        { "a focused Cancel button cancels", IDD_KEYS, IDCANCEL, 0, Qt::Key_Return, IDCANCEL },
        { "a check box leaves Enter to the default button", IDD_KEYS, IDC_CHECK, 0, Qt::Key_Return, IDOK },
        { "a drop-down combo's edit leaves Enter to the default button", IDD_KEYS, IDC_TYPED, 0, Qt::Key_Return, IDOK },
        { "a multi-line edit without Enter of its own", IDD_KEYS, IDC_MEMO, 0, Qt::Key_Return, IDOK },
        { "a multi-line edit that keeps Enter", IDD_KEYS, IDC_REMARKS, 0, Qt::Key_Return, 0 },
        { "a disabled default button takes Enter and does nothing", IDD_KEYS, IDC_LINE, IDOK, Qt::Key_Return, 0 },
        { "Escape in an edit cancels", IDD_KEYS, IDC_LINE, 0, Qt::Key_Escape, IDCANCEL },
        { "Escape on a push button cancels", IDD_KEYS, IDC_OTHER, 0, Qt::Key_Escape, IDCANCEL },
        { "Escape does nothing while Cancel is disabled", IDD_KEYS, IDC_LINE, IDCANCEL, Qt::Key_Escape, 0 },
        { "no default button and no OK button: Enter is OK", IDD_KEYS_NO_DEFAULT, IDC_LINE, 0, Qt::Key_Return, IDOK },
        { "no default button, a focused push button", IDD_KEYS_NO_DEFAULT, IDC_OTHER, 0, Qt::Key_Return, IDC_OTHER },
        { "no default button, Escape", IDD_KEYS_NO_DEFAULT, IDC_LINE, 0, Qt::Key_Escape, IDCANCEL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int afterKey = -1;
        driver.Answer<CKeysDlg>([&](CKeysDlg& d) {
            // The control is disabled before the focus is set and the key pressed, so the key
            // meets the state the row describes.
            if (c.disable != 0)
                d.GetDlgItem(c.disable)->EnableWindow(false);
            if (c.focus != 0)
                d.FocusControl(c.focus);
            // The button drawn as the default is the one Enter presses.
            for (int id : { IDC_OTHER, IDOK, IDCANCEL }) {
                // The template without a default button has no IDOK control; the null check below
                // passes over it.
                auto* button = qobject_cast<QPushButton*>(d.ControlWidget(id));
                // Checked only where Enter closes the dialog. With IDC_OTHER focused, it must be
                // drawn as the default and IDOK must not. Where Enter gives IDOK without such a
                // button, neither of the two that exist may be drawn so.
                if (button && c.key == Qt::Key_Return && c.expected != 0) {
                    EXPECT_EQ(button->isDefault(), id == c.expected) << id;
                }
            }
            afterKey = c.key == Qt::Key_Return ? d.PressEnter() : d.PressEscape();
            // The key has closed the dialog, so its result is handed on and nothing more is
            // clicked.
            if (afterKey != 0)
                return afterKey;
            // One row disabled Cancel. It has to work again for the click below to close a dialog
            // that the key left open.
            d.GetDlgItem(IDCANCEL)->EnableWindow(true);
            return d.Click(IDCANCEL);
        });
        CKeysDlg dlg(c.templateId);
        const int result = dlg.DoModal();
        // Still -1 if the handler did not run, so a dialog that was not driven fails here.
        EXPECT_EQ(afterKey, c.expected);
        // A row that expects 0 was closed by the click on Cancel, which is why its final result is
        // IDCANCEL.
        EXPECT_EQ(result, c.expected == 0 ? IDCANCEL : c.expected);
    }
}

TEST_F(DialogKeyboardTest, EnterInRemarksStartsANewLine)
{
    driver.Answer<CKeysDlg>([](CKeysDlg& d) {
        d.Type(IDC_REMARKS, QStringLiteral("שורה ראשונה"));
        d.FocusControl(IDC_REMARKS);
        auto* remarks = static_cast<QPlainTextEdit*>(d.ControlWidget(IDC_REMARKS));
        // With the cursor at the end, the new line follows the typed text, and one block becomes
        // two.
        remarks->moveCursor(QTextCursor::End);
        // 0 says the dialog stayed open: the edit took the key and the default button was not
        // pressed.
        EXPECT_EQ(d.PressEnter(), 0);
        EXPECT_EQ(remarks->blockCount(), 2);
        return d.Click(IDCANCEL);
    });
    CKeysDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogKeyboardTest, OpeningFocusIsTheFirstEnabledTabStop)
{
    driver.Answer<CKeysDlg>([](CKeysDlg& d) {
        // IDC_LINE is the first control in the template and has WS_TABSTOP, so it must have the
        // focus before the handler touches anything. The rows above with focus 0 rely on this.
        EXPECT_EQ(d.FocusedControl(), d.ControlWidget(IDC_LINE));
        return d.Click(IDCANCEL);
    });
    CKeysDlg dlg;
    dlg.DoModal();
}
}
