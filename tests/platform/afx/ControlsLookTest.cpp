// What the controls of a right-to-left dialog show, measured on their offscreen rendering: list
// headings over their cells, Hebrew cells read from the right and cut at their end, scroll bars at
// the left, group box titles on the frame line, edits from their beginning, a Hebrew calendar.
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ListView.h"
#include "platform/afx/Resources.h"
#include "tests/platform/afx/RightToLeftTest.h"
#include "tests/support/Ink.h"
#include "tests/support/VaroxFixture.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <type_traits>

namespace {
constexpr int IDD_LOOK = 9201;
constexpr int IDC_ROWS = 1001;
constexpr int IDC_CHOICES = 1002;
constexpr int IDC_REMARKS = 1003;
constexpr int IDC_ADDRESS = 1004;
constexpr int IDC_WHEN = 1005;
constexpr int IDC_INSIDE = 1006;
constexpr int IDC_FRAME = 1007;

const QString kFirm = QStringLiteral("משרד עורכי דין כהן, לוי ושות'");
const QString kLongFirm = QStringLiteral("משרד עורכי דין כהן, לוי, מזרחי, אברהמי, פרידמן ושות' בעירבון מוגבל");

void registerTemplate()
{
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_LOOK))
        return;
    table.AddDialog({ IDD_LOOK, QStringLiteral("מראה"), 300, 220,
        {
            { IDC_ROWS, CtlKind::ListView, {}, 7, 7, 286, 80, LVS_SINGLESEL | WS_BORDER | WS_TABSTOP },
            { IDC_CHOICES, CtlKind::ListBox, {}, 193, 92, 100, 40, WS_BORDER | WS_VSCROLL | WS_TABSTOP },
            { IDC_REMARKS, CtlKind::Edit, {}, 7, 92, 180, 40, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP },
            { IDC_FRAME, CtlKind::GroupBox, QStringLiteral("פרטים"), 7, 138, 286, 50 },
            { IDC_INSIDE, CtlKind::Static, QStringLiteral("כתובת:"), 240, 150, 45, 8, SS_RIGHT },
            { IDC_ADDRESS, CtlKind::Edit, {}, 120, 148, 115, 12, WS_TABSTOP },
            { IDC_WHEN, CtlKind::DateTime, {}, 13, 148, 70, 12, WS_TABSTOP },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 7, 198, 50, 14, WS_TABSTOP },
        } });
}

// A form as the program's details dialogs are: a group headed by a check box, single-line edits holding
// Hebrew, digits, an address and nothing, a remark, and a date picker between two edits.
constexpr int IDD_FORM = 9202;
constexpr int IDC_HEADING = 1011;
constexpr int IDC_GROUP = 1012;
constexpr int IDC_NAME = 1013;
constexpr int IDC_PHONE = 1014;
constexpr int IDC_EMAIL = 1015;
constexpr int IDC_EMPTY = 1016;
constexpr int IDC_REMARK = 1017;
constexpr int IDC_BEFORE = 1018;
constexpr int IDC_DATE = 1019;
constexpr int IDC_AFTER = 1020;

void registerForm()
{
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_FORM))
        return;
    table.AddDialog({ IDD_FORM, QStringLiteral("טופס"), 300, 170,
        {
            { IDC_HEADING, CtlKind::CheckBox, QStringLiteral("לקוח חדש"), 200, 5, 80, 10, WS_TABSTOP },
            { IDC_GROUP, CtlKind::GroupBox, {}, 7, 7, 286, 40 },
            { IDC_NAME, CtlKind::Edit, {}, 150, 22, 130, 12, WS_TABSTOP },
            { IDC_PHONE, CtlKind::Edit, {}, 15, 22, 130, 12, WS_TABSTOP },
            { IDC_EMAIL, CtlKind::Edit, {}, 150, 52, 143, 12, WS_TABSTOP },
            { IDC_EMPTY, CtlKind::Edit, {}, 7, 52, 138, 12, WS_TABSTOP },
            { IDC_REMARK, CtlKind::Edit, {}, 7, 70, 286, 40, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP },
            { IDC_BEFORE, CtlKind::Edit, {}, 200, 116, 93, 12, WS_TABSTOP },
            { IDC_DATE, CtlKind::DateTime, {}, 110, 116, 70, 12, WS_TABSTOP },
            { IDC_AFTER, CtlKind::Edit, {}, 7, 116, 93, 12, WS_TABSTOP },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 7, 150, 50, 14, WS_TABSTOP },
        } });
}

class CFormDlg : public CDialog {
public:
    CFormDlg()
        : CDialog(IDD_FORM)
    {
        registerForm();
    }

protected:
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_NAME, kFirm);
        SetDlgItemText(IDC_PHONE, QStringLiteral("03-5551234"));
        SetDlgItemText(IDC_EMAIL, QStringLiteral("office@oren.example"));
        SetDlgItemText(IDC_REMARK, QStringLiteral("שלום רב,\nנא לשלוח את התרגום גם בדואר."));
        return true;
    }
};

class CLookDlg : public CDialog {
public:
    CLookDlg()
        : CDialog(IDD_LOOK)
    {
        registerTemplate();
    }
    CListCtrl m_list;
    CDateTimeCtrl m_date;
    QString m_strAddress = QStringLiteral("רחוב הרצל 117, קומה שלישית, דירה 12, כניסה מהחצר האחורית");

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_ROWS, m_list);
        DDX_Control(pDX, IDC_WHEN, m_date);
        DDX_Text(pDX, IDC_ADDRESS, m_strAddress);
        DDV_MaxChars(pDX, m_strAddress, 100); // a typing limit set after the text
    }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, QStringLiteral("קוד"), LVCFMT_LEFT, 0);
        m_list.InsertColumn(1, QStringLiteral("שם הלקוח"), LVCFMT_LEFT, 200);
        m_list.InsertColumn(2, QStringLiteral("מס' עוסק"), LVCFMT_LEFT, 90);
        m_list.InsertColumn(3, QStringLiteral("טלפון"), LVCFMT_LEFT, 90);
        const QStringList names = { kFirm, kLongFirm };
        for (int i = 0; i < 30; ++i) {
            const int row = m_list.InsertItem(i, QString::number(i + 1));
            m_list.SetItemText(row, 1, names[i % 2]);
            m_list.SetItemText(row, 2, QStringLiteral("51234567%1").arg(i % 10));
            m_list.SetItemText(row, 3, QStringLiteral("03-5551234"));
        }
        auto* choices = static_cast<QListWidget*>(ControlWidget(IDC_CHOICES));
        for (int i = 0; i < 20; ++i)
            choices->addItem(QStringLiteral("בחירה %1").arg(i + 1));
        SetDlgItemText(IDC_REMARKS, QStringList(20, QStringLiteral("שורת הערה")).join(u'\n'));
        m_date.SetTime(QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
        return true;
    }
};

class ControlsLookTest : public RightToLeftTest { };

// Runs the dialog shown offscreen and hands it, with its rendering, to the check.
template <class D = CLookDlg>
void RunShown(ModalDriver& driver, const std::type_identity_t<std::function<void(D&, const QImage&)>>& check)
{
    driver.Answer<D>([&](D& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        check(d, shot);
        return d.Click(IDCANCEL);
    });
    D dlg;
    dlg.DoModal();
}

QRect inDialog(const QWidget* widget, const QRect& rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

TEST_F(ControlsLookTest, HeadingsStandOverTheirCells)
{
    RunShown(driver, [](CLookDlg& d, const QImage& shot) {
        QTreeView* view = d.m_list.view();
        QHeaderView* header = view->header();
        for (int column = 1; column <= 3; ++column) {
            SCOPED_TRACE(column);
            const int left = header->sectionViewportPosition(column);
            const QRect headingArea = inDialog(
                header->viewport(), QRect(left + 2, 1, header->sectionSize(column) - 4, header->height() - 2));
            const QRect cellArea
                = inDialog(view->viewport(), view->visualRect(view->model()->index(0, column))).adjusted(2, 1, -2, -1);
            const QRect heading = InkBounds(shot, headingArea);
            const QRect cell = InkBounds(shot, cellArea);
            ASSERT_FALSE(heading.isEmpty());
            ASSERT_FALSE(cell.isEmpty());
            // Both read from the column's right edge.
            EXPECT_LE(std::abs(heading.right() - cell.right()), 3) << heading.right() << " " << cell.right();
            EXPECT_LE(cellArea.right() - cell.right(), 8);
        }
    });
}

TEST_F(ControlsLookTest, HebrewCellsReadFromTheRightAndLoseTheirEnd)
{
    RunShown(driver, [](CLookDlg& d, const QImage& shot) {
        QTreeView* view = d.m_list.view();
        struct Case {
            const char* name;
            int row;
            bool upperLeft; // the leftmost ink: true the final apostrophe (high), false an ellipsis (low)
        };
        for (const Case& c : { Case { "final apostrophe at the left end", 0, true },
                 Case { "elided: ellipsis at the left, the beginning at the right", 1, false } }) {
            SCOPED_TRACE(c.name);
            const QRect cellArea
                = inDialog(view->viewport(), view->visualRect(view->model()->index(c.row, 1))).adjusted(1, 1, -1, -1);
            const QRect ink = InkBounds(shot, cellArea);
            ASSERT_FALSE(ink.isEmpty());
            const int middle = (ink.top() + ink.bottom()) / 2;
            const QRect leftmost = InkInColumn(shot, ink, ink.left());
            const QRect rightmost = InkInColumn(shot, ink, ink.right());
            if (c.upperLeft)
                EXPECT_LT(leftmost.bottom(), middle) << "the apostrophe is not at the left end";
            else
                EXPECT_GT(leftmost.top(), middle) << "no ellipsis at the left end";
            // The first letter, מ, stands at the right with its full height.
            EXPECT_LT(rightmost.top(), middle);
            EXPECT_GT(rightmost.bottom(), middle);
        }
        EXPECT_LT(QFontMetrics(view->font()).horizontalAdvance(kFirm), view->header()->sectionSize(1));
    });
}

TEST_F(ControlsLookTest, ScrollBarsStandAtTheLeft)
{
    RunShown(driver, [](CLookDlg& d, const QImage&) {
        const int ids[] = { IDC_ROWS, IDC_CHOICES, IDC_REMARKS };
        for (int id : ids) {
            SCOPED_TRACE(id);
            auto* area = qobject_cast<QAbstractScrollArea*>(d.ControlWidget(id));
            ASSERT_TRUE(area);
            auto* list = dynamic_cast<ListView*>(area);
            QScrollBar* bar = list ? list->ShownVerticalScrollBar() : area->verticalScrollBar();
            ASSERT_TRUE(bar->isVisible());
            EXPECT_LT(bar->mapTo(area, QPoint(0, 0)).x(), area->viewport()->geometry().left());
        }
        // The list's columns still stand left to right, the heading row with them.
        QHeaderView* header = d.m_list.view()->header();
        EXPECT_LT(header->sectionViewportPosition(1), header->sectionViewportPosition(2));
    });
}

TEST_F(ControlsLookTest, GroupBoxTitleStandsOnTheFrameLine)
{
    RunShown(driver, [](CLookDlg& d, const QImage& shot) {
        QWidget* frame = d.ControlWidget(IDC_FRAME);
        const QRect box = frame->geometry();
        const QRect title = InkBounds(shot, QRect(box.left() + box.width() / 2, box.top(), box.width() / 2, 20), 100);
        ASSERT_FALSE(title.isEmpty()) << "the title stands at the right of the top edge";
        // The frame's top line: a long run of frame-coloured pixels at the left of the top edge.
        int lineY = -1;
        for (int y = box.top(); y < box.top() + 20 && lineY < 0; ++y)
            if (InkBounds(shot, QRect(box.left() + 10, y, 40, 1), 200).width() == 40)
                lineY = y;
        ASSERT_GE(lineY, 0);
        EXPECT_GE(lineY, title.top());
        EXPECT_LE(lineY, title.bottom());
        // The control placed inside, below the title, shows whole.
        const QRect label = InkBounds(shot, d.ControlWidget(IDC_INSIDE)->geometry());
        EXPECT_FALSE(label.isEmpty());
        EXPECT_GT(label.top(), title.bottom());
    });
}

TEST_F(ControlsLookTest, EditsShowTheBeginningOfALongValue)
{
    RunShown(driver, [](CLookDlg& d, const QImage&) {
        auto* address = static_cast<QLineEdit*>(d.ControlWidget(IDC_ADDRESS));
        EXPECT_EQ(address->cursorPosition(), 0);
        // The text's start is in view: the cursor before its first letter stands inside the edit, at its
        // right (Hebrew starts there).
        const QRect cursor = address->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_GT(cursor.center().x(), address->width() / 2);
        EXPECT_LT(cursor.center().x(), address->width());
        EXPECT_GT(address->fontMetrics().horizontalAdvance(address->text()), address->width());
    });
}

TEST_F(ControlsLookTest, CalendarIsHebrewFromSundayWithoutASundayRestDay)
{
    RunShown(driver, [](CLookDlg& d, const QImage&) {
        auto* edit = static_cast<QDateEdit*>(d.ControlWidget(IDC_WHEN));
        EXPECT_EQ(edit->text(), QStringLiteral("16/12/2026"));
        QCalendarWidget* calendar = edit->calendarWidget();
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->locale().language(), QLocale::Hebrew);
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
        EXPECT_TRUE(calendar->isRightToLeft());
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_TRUE(month);
        EXPECT_EQ(month->text(), QStringLiteral("דצמבר"));
        EXPECT_NE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
        EXPECT_EQ(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::red));
        EXPECT_EQ(calendar->locale().dayName(Qt::Sunday, QLocale::ShortFormat), QStringLiteral("יום א׳"));
    });
}

// A check box standing on a group box's top line heads the group: the line does not run through it.
TEST_F(ControlsLookTest, CheckBoxHeadingAGroupHidesTheFrameLineBehindIt)
{
    RunShown<CFormDlg>(driver, [](CFormDlg& d, const QImage& shot) {
        const QRect group = d.ControlWidget(IDC_GROUP)->geometry();
        const QRect heading = d.ControlWidget(IDC_HEADING)->geometry();
        // The frame's top line: a long run of frame-coloured pixels at the left of the top edge.
        int lineY = -1;
        for (int y = group.top(); y < group.top() + 20 && lineY < 0; ++y)
            if (InkBounds(shot, QRect(group.left() + 10, y, 40, 1), 200).width() == 40)
                lineY = y;
        ASSERT_GE(lineY, heading.top());
        ASSERT_LE(lineY, heading.bottom());
        // The check box's left part holds neither its caption nor the line.
        EXPECT_TRUE(InkBounds(shot, QRect(heading.left(), lineY, 10, 1), 200).isEmpty());
    });
}

// Every edit holds its text at its right edge, digits, an address and Hebrew alike, and an empty one has
// its caret there; a Hebrew remark reads from the right, the comma that ends its first line at the left.
TEST_F(ControlsLookTest, EditsStandAtTheRightAndHebrewRemarksReadFromIt)
{
    RunShown<CFormDlg>(driver, [](CFormDlg& d, const QImage& shot) {
        for (int id : { IDC_NAME, IDC_PHONE, IDC_EMAIL }) {
            SCOPED_TRACE(id);
            const QRect edit = d.ControlWidget(id)->geometry();
            const QRect ink = InkBounds(shot, edit.adjusted(3, 3, -3, -3));
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GT(ink.left() - edit.left(), edit.right() - ink.right()) << "the text stands at the left";
            EXPECT_LE(edit.right() - ink.right(), 10);
        }
        d.FocusControl(IDC_EMPTY);
        auto* empty = static_cast<QLineEdit*>(d.ControlWidget(IDC_EMPTY));
        EXPECT_GT(empty->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), empty->width() / 2);

        auto* remark = static_cast<QPlainTextEdit*>(d.ControlWidget(IDC_REMARK));
        const QRect firstLine = inDialog(
            remark->viewport(), QRect(0, 0, remark->viewport()->width(), remark->fontMetrics().lineSpacing() + 4));
        const QRect ink = InkBounds(shot, firstLine);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(firstLine.right() - ink.right(), 10) << "the first line stands at the right";
        const QRect comma = InkInColumn(shot, ink, ink.left());
        EXPECT_GT(comma.top(), (ink.top() + ink.bottom()) / 2) << "no comma at the left end";
    });
}

// Tab leaves a date picker for the next control at once, Shift+Tab for the one before.
TEST_F(ControlsLookTest, OneTabLeavesADatePicker)
{
    RunShown<CFormDlg>(driver, [](CFormDlg& d, const QImage&) {
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            int expected;
        } presses[]
            = { { Qt::Key_Tab, Qt::NoModifier, IDC_AFTER }, { Qt::Key_Backtab, Qt::ShiftModifier, IDC_BEFORE } };
        for (const auto& press : presses) {
            d.FocusControl(IDC_DATE);
            QKeyEvent tab(QEvent::KeyPress, press.key, press.modifiers);
            QCoreApplication::sendEvent(d.FocusedControl(), &tab);
            EXPECT_EQ(d.FocusedControl(), d.ControlWidget(press.expected)) << press.key;
        }
    });
}

TEST_F(ControlsLookTest, QtsOwnTextsAreHebrew)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("ביטול"));
}
}
