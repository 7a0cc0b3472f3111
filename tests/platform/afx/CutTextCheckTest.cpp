// The layout check of the dialog tests finds a list cell and a combo entry that show their text cut, and
// passes them once their column and box hold them.
#include "platform/afx/ComboBox.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/Resources.h"
#include "tests/support/DialogLayout.h"
#include "tests/support/VaroxFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>

namespace {
constexpr int IDD_CUT = 9212;
constexpr int IDC_PROBLEMS = 1001;
constexpr int IDC_KINDS = 1002;

// The same string fills the cell and is measured for the column width, so changing the text keeps
// the test's widths right.
const QString kReason = QStringLiteral("ספרת הביקורת של מספר העוסק שגויה");
const QString kKind = QStringLiteral("חשבונית מס/קבלה מבוטלת");

class CCutDlg : public CDialog {
public:
    explicit CCutDlg(int reasonWidth)
        : CDialog(IDD_CUT)
        , m_reasonWidth(reasonWidth)
    {
        // Each FaultsOf call builds another dialog while the table is shared, so the template is
        // added only the first time.
        ResourceTable& table = ResourceTable::Instance();
        if (!table.FindDialog(IDD_CUT))
            table.AddDialog({ IDD_CUT, QStringLiteral("בדיקה"), 300, 140,
                {
                    { IDC_PROBLEMS, CtlKind::ListView, {}, 7, 7, 286, 80, LVS_SINGLESEL | WS_BORDER },
                    { IDC_KINDS, CtlKind::ComboBox, {}, 150, 95, 143, 80, CBS_DROPDOWNLIST | WS_VSCROLL },
                    { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 7, 120, 50, 14, WS_TABSTOP },
                } });
    }
    CListCtrl m_list;
    CComboBox m_kinds;
    // In pixels. Set through the constructor because OnInitDialog makes the column with it, before
    // the dialog can be checked.
    int m_reasonWidth;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_PROBLEMS, m_list);
        DDX_Control(pDX, IDC_KINDS, m_kinds);
    }
    bool OnInitDialog() override
    {
        // Comes first: as in MFC, the base call runs the data exchange that binds m_list and
        // m_kinds, and both are filled below.
        CDialog::OnInitDialog();
        // A column 0 wide hides its text by intent. The test's count of two faults holds only if
        // the "1" put here is not reported.
        m_list.InsertColumn(0, QStringLiteral("קוד"), LVCFMT_RIGHT, 0);
        m_list.InsertColumn(1, QStringLiteral("בעיה"), LVCFMT_RIGHT, m_reasonWidth);
        m_list.InsertColumn(2, QStringLiteral("שם"), LVCFMT_RIGHT, 100);
        m_list.SetItemText(m_list.InsertItem(0, QStringLiteral("1")), 1, kReason);
        m_list.SetItemText(0, 2, QStringLiteral("אורן תרגומים"));
        // The short entry takes index 0, so the long one is the "entry 1" that the test looks for.
        m_kinds.AddString(QStringLiteral("מס"));
        m_kinds.AddString(kKind);
        return true;
    }
};

class CutTextCheckTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        // The direction belongs to the whole application, so TearDown sets it back for the tests
        // that follow.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        VaroxTest::TearDown();
    }

    // The handler is registered before DoModal, which runs it while the dialog is open. It fills
    // faults by reference, then its click on Cancel lets DoModal return.
    QStringList FaultsOf(int reasonWidth, int comboWidth)
    {
        QStringList faults;
        driver.Answer<CCutDlg>([&](CCutDlg& d) {
            auto* combo = qobject_cast<QComboBox*>(d.ControlWidget(IDC_KINDS));
            combo->resize(comboWidth, combo->height());
            // Keeps the right edge 10 pixels inside the dialog at either width, so a wider combo
            // grows to the left and does not run out of the dialog.
            combo->move(d.DialogWidget()->width() - comboWidth - 10, combo->y());
            faults = DialogLayoutFaults(d.DialogWidget());
            return d.Click(IDCANCEL);
        });
        CCutDlg dialog(reasonWidth);
        dialog.DoModal();
        return faults;
    }
};
}

TEST_F(CutTextCheckTest, ACutCellAndACutEntryAreFaultsAndWholeOnesAreNot)
{
    // Measured at run time, so the widths follow the font in use: a text of 200 pixels gets a
    // column of 100 when cut and 240 when whole.
    const int reason = QFontMetrics(QApplication::font()).horizontalAdvance(kReason);
    const int kind = QFontMetrics(QApplication::font()).horizontalAdvance(kKind);
    const QStringList cut = FaultsOf(reason / 2, kind / 2);
    // Has to be an ASSERT, since the lines below index cut[0] and cut[1].
    ASSERT_EQ(cut.size(), 2) << cut.join(u'\n').toStdString();
    EXPECT_TRUE(cut[0].contains(QStringLiteral("0, 1 \"בעיה\": ") + kReason)) << cut[0].toStdString();
    EXPECT_TRUE(cut[1].contains(QStringLiteral("entry 1: ") + kKind)) << cut[1].toStdString();

    // The combo gets more to spare than the column, as its frame and drop-down arrow also take
    // room.
    const QStringList whole = FaultsOf(reason + 40, kind + 80);
    EXPECT_TRUE(whole.isEmpty()) << whole.join(u'\n').toStdString();
}
