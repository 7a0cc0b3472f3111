// What the controls of a right-to-left dialog show, measured on their offscreen rendering: list
// headings over their cells, Hebrew cells read from the right and cut at their end, scroll bars at
// the left, group box titles on the frame line, edits from their beginning, a Hebrew calendar.
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ListView.h"
#include "platform/afx/Resources.h"
#include "tests/support/Ink.h"
#include "tests/support/VaroxFixture.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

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

// The programs run right to left as a whole (their application's layout direction), and so do these tests.
class ControlsLookTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        VaroxTest::TearDown();
    }
};

// Runs the dialog shown offscreen and hands it, with its rendering, to the check.
void RunShown(ModalDriver& driver, const std::function<void(CLookDlg&, const QImage&)>& check)
{
    driver.Answer<CLookDlg>([&](CLookDlg& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        check(d, shot);
        return d.Click(IDCANCEL);
    });
    CLookDlg dlg;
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

TEST_F(ControlsLookTest, QtsOwnTextsAreHebrew)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("ביטול"));
}
}
