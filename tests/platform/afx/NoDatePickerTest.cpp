// A date picker made with DTS_SHOWNONE: its check box says whether it holds a date. Cleared, it gives a null
// date to GetTime and to data exchange; Space toggles the box, and a date the user picks checks it again.
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Resources.h"
#include "tests/support/VaroxFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>

#include <functional>

namespace {
// Runs one dialog with two pickers, one made with DTS_SHOWNONE and one without, and walks it
// through a table of steps. A step changes the first picker by code, key, click or data exchange;
// then the widget, the control object and the exchanged member must agree on the date. The
// dialog's handler counts change notifications, which shows that changes made by the user are
// reported and those made by code are not. The steps share that one dialog, so their order
// matters.
constexpr int IDD_PICKERS = 9301;
constexpr int IDC_OPEN = 1001;
constexpr int IDC_PLAIN = 1002;

// Both stand at midnight because one step picks only a day, yet whole date-times are compared.
// They differ so that a date given back by Space can be told from the one the dialog opened with.
const QDateTime kFirst(QDate(2026, 12, 1), QTime(0, 0));
const QDateTime kOther(QDate(2027, 1, 15), QTime(0, 0));

void registerTemplate()
{
    // The table outlives a single dialog, so a template that an earlier dialog registered is kept
    // and not added twice.
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_PICKERS))
        return;
    table.AddDialog({ IDD_PICKERS, QStringLiteral("תאריכים"), 200, 80,
        {
            { IDC_OPEN, CtlKind::DateTime, {}, 10, 10, 100, 12, WS_TABSTOP | DTS_SHOWNONE },
            { IDC_PLAIN, CtlKind::DateTime, {}, 10, 30, 100, 12, WS_TABSTOP },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 10, 60, 50, 14, WS_TABSTOP },
        } });
}

class CPickersDlg : public CDialog {
public:
    CPickersDlg()
        : CDialog(IDD_PICKERS)
    {
        // The base constructor has already run with just the id; the template has to be in the
        // table before DoModal builds the controls.
        registerTemplate();
    }
    CDateTimeCtrl m_open;
    CDateTimeCtrl m_plain;
    QDateTime m_dtOpen = kFirst;
    QDateTime m_dtPlain = kFirst;
    int m_changes = 0;

protected:
    // Only the picker with the box is mapped, so nothing the plain one sends can alter the count.
    void DeclareMessageMap() override { Map(DTN_DATETIMECHANGE, IDC_OPEN, &CPickersDlg::OnChange); }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_OPEN, m_open);
        DDX_Control(pDX, IDC_PLAIN, m_plain);
        DDX_DateTimeCtrl(pDX, IDC_OPEN, m_dtOpen);
        DDX_DateTimeCtrl(pDX, IDC_PLAIN, m_dtPlain);
    }
    void OnChange() { ++m_changes; }
};

void pressSpace(CDialog& d, int id)
{
    // sendEvent delivers straight to the widget and returns once it is handled, so the effect can
    // be checked at once and the event may live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(d.ControlWidget(id), &press);
}

using NoDatePickerTest = VaroxTest;

// Each step acts on the dialog the previous steps left; the picker's date, its box and the notifications
// counted so far are checked after it.
TEST_F(NoDatePickerTest, TheCheckBoxSaysWhetherThePickerHoldsADate)
{
    struct Step {
        const char* name;
        std::function<void(CPickersDlg&)> act;
        QDateTime expected; // null: no date
        int changes;
    };
    // The counts are running totals: Space three times gives 1, 2, 3, the picked day 4 and the
    // click 5, while the last two steps leave it at 5.
    const Step steps[] = {
        { "opens checked with its date", [](CPickersDlg&) {}, kFirst, 0 },
        { "a null date from code clears it, quietly", [](CPickersDlg& d) { EXPECT_TRUE(d.m_open.SetTime({})); },
            QDateTime(), 0 },
        { "a date from code checks it again", [](CPickersDlg& d) { EXPECT_TRUE(d.m_open.SetTime(kOther)); }, kOther,
            0 },
        { "Space clears it and tells the dialog", [](CPickersDlg& d) { pressSpace(d, IDC_OPEN); }, QDateTime(), 1 },
        { "Space again gives its date back", [](CPickersDlg& d) { pressSpace(d, IDC_OPEN); }, kOther, 2 },
        { "cleared by Space once more", [](CPickersDlg& d) { pressSpace(d, IDC_OPEN); }, QDateTime(), 3 },
        { "a date the user picks checks it", [](CPickersDlg& d) { d.SetDate(IDC_OPEN, kFirst.date()); }, kFirst, 4 },
        { "the check box clicked clears it",
            [](CPickersDlg& d) { AfxNoDateBox(static_cast<QDateTimeEdit*>(d.ControlWidget(IDC_OPEN)))->click(); },
            QDateTime(), 5 },
        { "data exchange loads a date into it",
            [](CPickersDlg& d) {
                // The check after the previous step has copied the picker's null date into the
                // member, so the member is set anew before it is loaded into the control.
                d.m_dtOpen = kOther;
                d.UpdateData(false);
            },
            kOther, 5 },
        { "data exchange loads a null date as cleared",
            [](CPickersDlg& d) {
                d.m_dtOpen = QDateTime();
                d.UpdateData(false);
            },
            QDateTime(), 5 },
    };
    // The answer is registered first, since DoModal returns only when the dialog has ended.
    driver.Answer<CPickersDlg>([&](CPickersDlg& d) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(d);
            const auto* edit = static_cast<QDateTimeEdit*>(d.ControlWidget(IDC_OPEN));
            EXPECT_EQ(AfxHasNoDate(edit), step.expected.isNull());
            EXPECT_EQ(d.m_open.GetTime(), step.expected);
            EXPECT_TRUE(d.UpdateData(true));
            EXPECT_EQ(d.m_dtOpen, step.expected);
            EXPECT_EQ(d.m_changes, step.changes);
        }
        // A picker without the box always holds a date: a null one is refused and Space changes nothing.
        EXPECT_EQ(AfxNoDateBox(static_cast<QDateTimeEdit*>(d.ControlWidget(IDC_PLAIN))), nullptr);
        EXPECT_FALSE(d.m_plain.SetTime({}));
        pressSpace(d, IDC_PLAIN);
        EXPECT_EQ(d.m_plain.GetTime(), kFirst);
        return d.Click(IDCANCEL);
    });
    CPickersDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
}
