/*
 * Drives the numeric and integer edit fields inside a running dialog and checks the text and
 * selection they are left with. The fixture registers a small dialog template, and run() queues a
 * script before opening the modal dialog, which the script then works on and closes with Cancel.
 * Input arrives as key events, through the clipboard, from the context menu or as text set by the
 * program, and each route must end in text that obeys the field's limits. Tests that change the
 * default locale do so before the dialog is built, and TearDown puts it back.
 */
#include "common/NumericEdit.h"
#include "common/IntegerEdit.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Resources.h"
#include "tests/support/VaroxFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTimer>

namespace {
constexpr int IDD_NUMERIC_TEST = 9701;
constexpr int IDC_AMOUNT = 9702;
constexpr int IDC_COUNT = 9703;

// A dialog with an amount (9 whole digits, 4 decimals, set to what the test asks) and a count.
class CNumericTestDlg : public CDialog {
public:
    CNumericTestDlg()
        : CDialog(IDD_NUMERIC_TEST)
    {
    }

    CNumericEdit m_editAmount { 9, 4 };
    CIntegerEdit m_editCount { 9 };
    // This and m_bNegative are read once, in OnInitDialog, so they have to be set before DoModal;
    // later changes go through the edit itself.
    int m_nDecimals = 4;
    bool m_bNegative = true;
    QString m_strAmount;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The edits are bound to their widgets before DDX_Text moves the amount, so the exchanged
        // text meets a field that already filters.
        DDX_Control(pDX, IDC_AMOUNT, m_editAmount);
        DDX_Control(pDX, IDC_COUNT, m_editCount);
        DDX_Text(pDX, IDC_AMOUNT, m_strAmount);
    }

    bool OnInitDialog() override
    {
        // The base call comes first because, as in MFC, it runs the data exchange that binds the
        // edits. The limits set after it also re-filter the text that the exchange has just shown.
        CDialog::OnInitDialog();
        m_editAmount.SetMaxDecimalPlaces(m_nDecimals);
        m_editAmount.AllowNegative(m_bNegative);
        return true;
    }
};

QLineEdit* lineEdit(CDialog& d, int id)
{
    return qobject_cast<QLineEdit*>(d.ControlWidget(id));
}

void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    // sendEvent delivers straight to the widget and returns after it has handled the event, so the
    // caller can check the text at once without running an event loop.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &up);
}

// Types the characters as keys; '\b' is Backspace and '\x7f' Delete.
void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == u'\b')
            press(widget, Qt::Key_Backspace, Qt::NoModifier, QString(c));
        else if (c == u'\x7f')
            press(widget, Qt::Key_Delete, Qt::NoModifier, QString(c));
        else
            press(widget, c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

// Character positions as GetSel reports them; equal start and end mean a bare caret. The
// comparison and the stream operator let EXPECT_EQ compare selections and print both when they
// differ.
struct Selection {
    int start;
    int end;
    bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selection& s)
{
    return out << "[" << s.start << ", " << s.end << "]";
}

Selection selectionOf(CFilterEdit& edit)
{
    Selection s {};
    edit.GetSel(s.start, s.end);
    return s;
}

class NumericEditTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        DlgTemplate tpl;
        tpl.id = IDD_NUMERIC_TEST;
        tpl.caption = QStringLiteral("מספרים");
        tpl.cx = 160;
        tpl.cy = 60;
        tpl.items = {
            { IDC_AMOUNT, CtlKind::Edit, QString(), 7, 7, 80, 14, 0 },
            { IDC_COUNT, CtlKind::Edit, QString(), 7, 25, 80, 14, 0 },
            { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 100, 7, 50, 14, 0 },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 100, 25, 50, 14, 0 },
        };
        ResourceTable::Instance().AddDialog(tpl);
    }

    void TearDown() override
    {
        // The default locale is shared by the whole process, so one left changed would alter the
        // decimal point in later tests.
        QLocale::setDefault(m_locale);
        VaroxTest::TearDown();
    }

    // Runs the test dialog with the amount field set up as asked and hands it to the script.
    void run(int decimals, bool negative, std::function<void(CNumericTestDlg&)> script)
    {
        // The answer is queued first because DoModal does not return until the dialog closes. That
        // also keeps the captured script alive for as long as the dialog can call it.
        driver.Answer<CNumericTestDlg>([&](CNumericTestDlg& d) {
            script(d);
            return d.Click(IDCANCEL);
        });
        CNumericTestDlg dlg;
        dlg.m_nDecimals = decimals;
        dlg.m_bNegative = negative;
        dlg.DoModal();
    }

    // A default-built QLocale takes the default in force, here the one from the fixture's
    // construction, before a test body can change it.
    QLocale m_locale;
};

TEST_F(NumericEditTest, TypingFollowsTheFieldsRules)
{
    struct Case {
        const char* name;
        int decimals;
        bool negative;
        const char* start;
        Selection before;
        const char* typed;
        const char* text;
        Selection after;
    };
    // The outcomes follow from filtering the joined text. Typing a point at 1 in "12345" makes
    // "1.2345", cut to "1.23". Backspace at 10 in "123456789.12" joins the parts to "12345678912",
    // cut to nine digits. A point typed over positions 1 to 4 of "12.34" replaces "2.3" and leaves
    // "1.4". A minus moves the caret with the digits: "25" at 1 becomes "-25" at 2, and a second
    // minus brings back "25" at 1.
    const Case cases[] = {
        { "the decimal beyond two is ignored", 2, true, "", { 0, 0 }, "12.345", "12.34", { 5, 5 } },
        { "a tenth whole digit at the end is ignored", 4, true, "", { 0, 0 }, "1234567890", "123456789", { 9, 9 } },
        { "a digit inside a full whole part overwrites", 4, true, "123456789", { 4, 4 }, "0", "123406789", { 5, 5 } },
        { "the sign counts beside a full whole part", 4, true, "-123456789", { 10, 10 }, "5", "-123456789",
            { 10, 10 } },
        { "minus in the middle puts the sign in front", 2, true, "25", { 1, 1 }, "-", "-25", { 2, 2 } },
        { "minus again takes it away", 2, true, "25", { 1, 1 }, "--", "25", { 1, 1 } },
        { "minus at the start goes in", 2, true, "25", { 0, 0 }, "-", "-25", { 1, 1 } },
        { "minus at the start replaces the sign there", 2, true, "-25", { 0, 0 }, "-", "-25", { 1, 1 } },
        { "minus over the whole text", 2, true, "-25", { 0, 3 }, "-7", "-7", { 2, 2 } },
        { "minus is ignored when negatives are not allowed", 2, false, "25", { 1, 1 }, "-", "25", { 1, 1 } },
        { "a second point moves the caret behind the first", 2, true, "12.34", { 0, 0 }, ".", "12.34", { 3, 3 } },
        { "a point typed over the selected point", 2, true, "12.34", { 1, 4 }, ".", "1.4", { 2, 2 } },
        { "a point joining too many decimals keeps the first ones", 2, true, "12345", { 1, 1 }, ".", "1.23", { 2, 2 } },
        { "a full decimal part is overwritten at the caret", 2, true, "1.23", { 2, 2 }, "9", "1.93", { 3, 3 } },
        { "a selection to the end is replaced", 2, true, "1.23", { 2, 4 }, "5", "1.5", { 3, 3 } },
        { "letters, blanks and group separators are ignored", 2, true, "", { 0, 0 }, "1a,2 b", "12", { 2, 2 } },
        { "the point is ignored without decimals", 0, true, "", { 0, 0 }, "12.5", "125", { 3, 3 } },
        { "backspace over the point re-filters", 2, true, "123456789.12", { 10, 10 }, "\b", "123456789", { 9, 9 } },
        { "delete over the point re-filters", 2, true, "123456789.12", { 9, 9 }, "\x7f", "123456789", { 9, 9 } },
        { "delete of a selection", 2, true, "1234.5", { 1, 3 }, "\x7f", "14.5", { 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.decimals, c.negative, [&](CNumericTestDlg& d) {
            QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
            d.SetDlgItemText(IDC_AMOUNT, QString::fromLatin1(c.start));
            // The selection is set after the text, because setting a line edit's text moves the
            // caret and drops the selection.
            d.m_editAmount.SetSel(c.before.start, c.before.end);
            typeKeys(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(selectionOf(d.m_editAmount), c.after);
        });
    }
}

TEST_F(NumericEditTest, PastedTextIsFilteredAndTheSelectionKept)
{
    run(2, true, [](CNumericTestDlg& d) {
        QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
        QApplication::clipboard()->setText(QStringLiteral("1,234.5678"));
        press(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("1234.56"));
        // The caret stays where it was before the paste instead of moving behind the inserted
        // text.
        EXPECT_EQ(selectionOf(d.m_editAmount), (Selection { 0, 0 }));

        // Positions 1 to 3 hold "23", so the paste makes "1x-94.56". The filter drops the x and
        // moves the minus to the front, giving "-194.56", and the selection returns to the same
        // positions although the characters there have changed.
        d.m_editAmount.SetSel(1, 3);
        QApplication::clipboard()->setText(QStringLiteral("x-9"));
        press(edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("-194.56"));
        EXPECT_EQ(selectionOf(d.m_editAmount), (Selection { 1, 3 }));
    });
}

TEST_F(NumericEditTest, CutLeavesAFilteredText)
{
    run(2, true, [](CNumericTestDlg& d) {
        QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
        d.SetDlgItemText(IDC_AMOUNT, QStringLiteral("123456789.12"));
        // Only the point is selected. Cutting it joins eleven digits, and the filter keeps the
        // first nine, while the clipboard receives the cut text itself.
        d.m_editAmount.SetSel(9, 10);
        press(edit, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("."));
        EXPECT_EQ(edit->text(), QStringLiteral("123456789"));
    });
}

TEST_F(NumericEditTest, ContextMenuPasteIsFilteredToo)
{
    run(2, true, [](CNumericTestDlg& d) {
        QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
        d.SetDlgItemText(IDC_AMOUNT, QStringLiteral("7"));
        d.m_editAmount.SetSel(0, 0);
        QApplication::clipboard()->setText(QStringLiteral("1,5.555"));
        QString shownPaste;
        QObject answer; // an unused answer goes with it
        // The menu runs its own event loop inside the sendEvent below, so its answer must be
        // scheduled beforehand; the zero timer fires once that loop is running.
        QTimer::singleShot(0, &answer, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Paste is recognised by the shortcut shown in its text, which does not depend on the
            // language of the label. Return then triggers the action made active here.
            for (QAction* action : menu->actions())
                if (action->text().contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) {
                    shownPaste = action->text();
                    menu->setActiveAction(action);
                }
            press(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        // Shows that the paste entry was really found, so a missing menu or entry is reported as
        // such and not just as a wrong text.
        EXPECT_FALSE(shownPaste.isEmpty());
        // Pasting in front of the 7 makes "1,5.5557"; without the comma and beyond two decimals
        // cut, "15.55" remains and the 7 is gone.
        EXPECT_EQ(edit->text(), QStringLiteral("15.55"));
        EXPECT_EQ(selectionOf(d.m_editAmount), (Selection { 0, 0 }));
    });
}

TEST_F(NumericEditTest, TextSetByTheProgramIsFiltered)
{
    run(2, false, [](CNumericTestDlg& d) {
        d.Type(IDC_AMOUNT, QStringLiteral("-5"));
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("5"));
        d.Type(IDC_AMOUNT, QStringLiteral("1,234.5678"));
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("1234.56"));
        // A whole text set at once loses its fraction, so 12.75 becomes 12 without rounding up.
        // Typing differs: with no decimals the point key is ignored, and the digits after it still
        // join the number, as 12.5 giving 125 in the typing cases.
        d.Type(IDC_COUNT, QStringLiteral("12.75"));
        EXPECT_EQ(d.Text(IDC_COUNT), QStringLiteral("12"));
    });
}

TEST_F(NumericEditTest, DataExchangeWritesThroughTheFilter)
{
    // This test does not use run(), because it must close with OK for the field's text to be
    // carried back into m_strAmount.
    driver.Answer<CNumericTestDlg>([](CNumericTestDlg& d) {
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("5"));
        d.Type(IDC_AMOUNT, QStringLiteral("12.5"));
        return d.Click(IDOK);
    });
    CNumericTestDlg dlg;
    dlg.m_bNegative = false;
    dlg.m_strAmount = QStringLiteral("-5");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strAmount, QStringLiteral("12.5"));
}

TEST_F(NumericEditTest, FewerDecimalsCutTheShownValueAtOnce)
{
    // It starts with four decimals so that 3.1416 is shown whole; the cuts that follow then come
    // from SetMaxDecimalPlaces alone, with no key pressed.
    run(4, true, [](CNumericTestDlg& d) {
        d.SetDlgItemText(IDC_AMOUNT, QStringLiteral("3.1416"));
        d.m_editAmount.SetMaxDecimalPlaces(2);
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("3.14"));
        d.m_editAmount.SetMaxDecimalPlaces(0);
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("3"));
    });
}

TEST_F(NumericEditTest, SignSwitchedOffDropsTheSignShown)
{
    run(2, true, [](CNumericTestDlg& d) {
        d.SetDlgItemText(IDC_AMOUNT, QStringLiteral("-42"));
        d.m_editAmount.AllowNegative(false);
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("42"));
        EXPECT_FALSE(d.m_editAmount.GetBehavior().IsNegativeAllowed());
    });
}

TEST_F(NumericEditTest, NegativeDigitCountForbidsTheSign)
{
    // The constructor takes the size of the first argument as the limit of whole digits and its
    // minus as a ban on negatives. The filter works here without a dialog or widget behind the
    // edit.
    CNumericEdit edit(-9, 2);
    EXPECT_FALSE(edit.GetBehavior().IsNegativeAllowed());
    EXPECT_EQ(edit.GetBehavior().GetMaxWholeDigits(), 9);
    EXPECT_EQ(edit.GetBehavior().FilterText(QStringLiteral("-12")), QStringLiteral("12"));
}

TEST_F(NumericEditTest, LeavingAnEmptyFieldShowsNothing)
{
    driver.Answer<CNumericTestDlg>([](CNumericTestDlg& d) {
        d.Type(IDC_AMOUNT, QString());
        d.Type(IDC_COUNT, QString());
        EXPECT_EQ(d.Text(IDC_AMOUNT), QString());
        return d.Click(IDOK);
    });
    CNumericTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strAmount, QString());
    // An empty amount stays empty instead of turning into 0, and neither leaving the fields nor
    // pressing OK brings up a message.
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(NumericEditTest, DecimalPointAndSeparatorComeFromTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run(2, true, [](CNumericTestDlg& d) {
        QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
        EXPECT_EQ(d.m_editAmount.GetBehavior().GetDecimalPoint(), u',');
        EXPECT_EQ(d.m_editAmount.GetBehavior().GetGroupSeparator(), u'.');
        // The two separators swap roles here: the point is skipped, the comma starts the decimals,
        // and the 7 is ignored as a third decimal.
        typeKeys(edit, QStringLiteral("1.234,567"));
        EXPECT_EQ(edit->text(), QStringLiteral("1234,56"));
        d.Type(IDC_AMOUNT, QStringLiteral("-2.500,5"));
        EXPECT_EQ(d.Text(IDC_AMOUNT), QStringLiteral("-2500,5"));
        // The field is emptied first, since a paste is joined with the text already there before
        // it is filtered.
        d.SetDlgItemText(IDC_AMOUNT, QString());
        QApplication::clipboard()->setText(QStringLiteral("1.234,5678"));
        press(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("1234,56"));
        d.SetDlgItemText(IDC_AMOUNT, QString());
        QApplication::clipboard()->setText(QStringLiteral("7.5")); // the point is a group separator here
        press(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("75"));
    });
}

TEST_F(NumericEditTest, HebrewLocaleSignIsThePlainMinus)
{
    QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
    run(2, true, [](CNumericTestDlg& d) {
        QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
        EXPECT_EQ(d.m_editAmount.GetBehavior().GetNegativeSign(), u'-');
        // The minus typed behind 25 goes to the front and leaves the caret at the end, so ".5"
        // continues the number to "-25.5".
        typeKeys(edit, QStringLiteral("25-.5"));
        EXPECT_EQ(edit->text(), QStringLiteral("-25.5"));
    });
}

TEST_F(NumericEditTest, ReadOnlyFieldTakesNoTyping)
{
    run(2, true, [](CNumericTestDlg& d) {
        d.SetDlgItemText(IDC_AMOUNT, QStringLiteral("1.5"));
        d.m_editAmount.SetReadOnly(true);
        QLineEdit* edit = lineEdit(d, IDC_AMOUNT);
        // With the caret at the start, each of the three keys would change an editable field: the
        // minus would add a sign, the 9 a digit, and Delete would remove a character.
        d.m_editAmount.SetSel(0, 0);
        typeKeys(edit, QStringLiteral("-9\x7f"));
        EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
    });
}
}
