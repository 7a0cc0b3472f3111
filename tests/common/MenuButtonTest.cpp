/*
 * Tests a button that carries a list of choices: its caption area acts as a plain button, and an
 * arrow at its right edge opens a popup menu. Mouse and key events are sent straight to the widget
 * inside a modal test dialog, which records the clicks and the selection at each click. Opening
 * the menu blocks the sender until the menu closes, so the reply to it has to be arranged with
 * answerMenu before the event is sent. The MenuVisit filled by that reply then tells whether a
 * menu appeared and what it held.
 */
#include "tests/common/ControlsTestDlg.h"
#include "tests/support/VaroxFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {
const int IDC_MENU = CControlsTestDlg::IDC_MENU;

// A left click at the point of the widget, as the mouse gives it.
void click(QWidget* widget, const QPoint& at)
{
    // sendEvent delivers at once, so when this helper returns, the press, the release and whatever
    // menu they opened are over.
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// Sends the key's press without its release. A caller that needs the release, as for Space, sends
// it itself.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &down);
}

// What the popup menu showed, and what the user then did in it: choose the item at a position, or
// close it with Escape (position -1). A menu that never opens leaves the answer unused; it goes
// with the visit.
struct MenuVisit {
    bool shown = false;
    QStringList items;
    QList<int> checked;
    // Serves as the context of the timer: once it is destroyed, a reply that has not run yet is
    // dropped and cannot write to a visit that is gone.
    QObject answer;
};

void answerMenu(MenuVisit& visit, int choose)
{
    // Fires from the next event loop to run, which is the menu's own loop if the menu opens. With
    // no popup at that moment it leaves the visit as it was, with shown still false.
    QTimer::singleShot(0, &visit.answer, [&visit, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        visit.shown = true;
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            visit.items << actions[i]->text();
            if (actions[i]->isChecked())
                visit.checked << i;
        }
        if (choose >= 0) {
            // Return triggers the active item, so the item has to be made active first. The
            // position must exist in the menu, since it is used as an index unchecked.
            menu->setActiveAction(actions[choose]);
            press(menu, Qt::Key_Return);
        } else {
            press(menu, Qt::Key_Escape);
        }
    });
}

class MenuButtonTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        CControlsTestDlg::RegisterTemplate();
    }

    void run(std::function<void(CControlsTestDlg&)> script)
    {
        // Registered first because DoModal blocks; the script runs while the dialog is open, and
        // the cancel click then ends it.
        driver.Answer<CControlsTestDlg>([&](CControlsTestDlg& d) {
            script(d);
            return d.Click(IDCANCEL);
        });
        CControlsTestDlg dlg;
        dlg.DoModal();
    }

    // Positions count from 0 in the order of adding, and the later tests rely on these three.
    static void addThreeItems(CControlsTestDlg& d)
    {
        EXPECT_EQ(d.m_btnMenu.AddItem(QStringLiteral("חשבונית מס")), 0);
        EXPECT_EQ(d.m_btnMenu.AddItem(QStringLiteral("קבלה")), 1);
        EXPECT_EQ(d.m_btnMenu.AddItem(QStringLiteral("חשבונית עסקה")), 2);
    }

    static QWidget* button(CControlsTestDlg& d) { return d.ControlWidget(IDC_MENU); }
    static QPoint arrowCentre(CControlsTestDlg& d) { return d.m_btnMenu.GetArrowRect().center(); }
};

TEST_F(MenuButtonTest, WithoutItemsTheWholeButtonIsAPlainButton)
{
    run([](CControlsTestDlg& d) {
        EXPECT_TRUE(d.m_btnMenu.GetArrowRect().isEmpty());
        MenuVisit visit;
        answerMenu(visit, -1);
        // Clicks 3 pixels from the right edge, where the arrow would be if there were items. It
        // has to count as an ordinary click, with -1 recorded as the selection.
        click(button(d), QPoint(button(d)->width() - 3, button(d)->height() / 2));
        EXPECT_FALSE(visit.shown);
        EXPECT_EQ(d.m_nMenuClicks, 1);
        EXPECT_EQ(d.m_menuSelections, QList<int>({ -1 }));
    });
}

TEST_F(MenuButtonTest, SetCurSelBeforeAnyItemChangesNothing)
{
    run([](CControlsTestDlg& d) {
        // Position 0 does not exist yet, so the selection stays at -1 and the button keeps its own
        // caption.
        d.m_btnMenu.SetCurSel(0);
        EXPECT_EQ(d.m_btnMenu.GetCurSel(), -1);
        EXPECT_EQ(d.Text(IDC_MENU), QStringLiteral("הפק"));
    });
}

TEST_F(MenuButtonTest, FirstItemBecomesTheCaptionAndTheArrowAppears)
{
    run([](CControlsTestDlg& d) {
        addThreeItems(d);
        EXPECT_EQ(d.Text(IDC_MENU), QStringLiteral("חשבונית מס"));
        EXPECT_EQ(d.m_btnMenu.GetCurSel(), 0);
        const QRect arrow = d.m_btnMenu.GetArrowRect();
        EXPECT_EQ(arrow.width(), 20);
        // QRect::right() is the last pixel inside, so the arrow reaches exactly to the button's
        // edge.
        EXPECT_EQ(arrow.right(), button(d)->width() - 1);
    });
}

TEST_F(MenuButtonTest, ChoosingTheThirdItemMakesItTheCaptionAndClicksOnce)
{
    run([](CControlsTestDlg& d) {
        addThreeItems(d);
        MenuVisit first;
        answerMenu(first, 2);
        click(button(d), arrowCentre(d));
        EXPECT_TRUE(first.shown);
        EXPECT_EQ(first.items,
            QStringList({ QStringLiteral("חשבונית מס"), QStringLiteral("קבלה"), QStringLiteral("חשבונית עסקה") }));
        EXPECT_EQ(first.checked, QList<int>({ 0 }));
        EXPECT_EQ(d.m_btnMenu.GetCurSel(), 2);
        EXPECT_EQ(d.Text(IDC_MENU), QStringLiteral("חשבונית עסקה"));
        // One entry means one click for the choice, and its value 2 shows that the new selection
        // was already in place when the dialog was told.
        EXPECT_EQ(d.m_menuSelections, QList<int>({ 2 }));

        MenuVisit second; // the check mark moved with the choice
        answerMenu(second, -1);
        click(button(d), arrowCentre(d));
        EXPECT_EQ(second.checked, QList<int>({ 2 }));
    });
}

TEST_F(MenuButtonTest, ClosingTheMenuWithoutAChoiceChangesNothingAndSendsNothing)
{
    run([](CControlsTestDlg& d) {
        addThreeItems(d);
        // Selecting from code sends no click, as the count of 0 at the end confirms along with the
        // menu closed by Escape.
        d.m_btnMenu.SetCurSel(1);
        MenuVisit visit;
        answerMenu(visit, -1);
        click(button(d), arrowCentre(d));
        EXPECT_TRUE(visit.shown);
        EXPECT_EQ(d.m_btnMenu.GetCurSel(), 1);
        EXPECT_EQ(d.Text(IDC_MENU), QStringLiteral("קבלה"));
        EXPECT_EQ(d.m_nMenuClicks, 0);
    });
}

TEST_F(MenuButtonTest, CaptionAreaAndSpaceClickWithoutOpeningTheMenu)
{
    run([](CControlsTestDlg& d) {
        addThreeItems(d);
        MenuVisit visit;
        answerMenu(visit, -1);
        click(button(d), QPoint(5, button(d)->height() / 2));
        EXPECT_FALSE(visit.shown);
        EXPECT_EQ(d.m_menuSelections, QList<int>({ 0 }));
        // Moves the selection between the two clicks so that the record can tell them apart: 0
        // from the mouse, 1 from Space.
        d.m_btnMenu.SetCurSel(1);
        press(button(d), Qt::Key_Space); // Space clicks once, on its release
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(button(d), &up);
        EXPECT_FALSE(visit.shown);
        EXPECT_EQ(d.m_menuSelections, QList<int>({ 0, 1 }));
    });
}

TEST_F(MenuButtonTest, AltDownOpensTheMenuFromTheKeyboard)
{
    run([](CControlsTestDlg& d) {
        addThreeItems(d);
        MenuVisit visit;
        answerMenu(visit, 1);
        press(button(d), Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(visit.shown);
        EXPECT_EQ(d.m_menuSelections, QList<int>({ 1 }));
        EXPECT_EQ(d.Text(IDC_MENU), QStringLiteral("קבלה"));
    });
}

TEST_F(MenuButtonTest, SetCurSelSkipsPositionsWithoutAText)
{
    run([](CControlsTestDlg& d) {
        addThreeItems(d);
        // An item without a text still takes up position 3, but it cannot be selected. Like 4,
        // which is past the end, and -1, it leaves the selection at 0.
        EXPECT_EQ(d.m_btnMenu.AddItem(QString()), 3);
        for (int position : { 3, 4, -1 }) {
            d.m_btnMenu.SetCurSel(position);
            EXPECT_EQ(d.m_btnMenu.GetCurSel(), 0);
        }
        d.m_btnMenu.SetCurSel(1);
        EXPECT_EQ(d.Text(IDC_MENU), QStringLiteral("קבלה"));
    });
}
}
