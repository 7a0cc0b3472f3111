// Typing into a date picker: the digits go into the part they are typed in, day, month and year in
// order; a click chooses the part; a date that does not exist is refused with a message and the
// picker keeps the date it held.
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Resources.h"
#include "tests/support/VaroxFixture.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
constexpr int IDD_TYPED_DATE = 9311;
constexpr int IDC_DATE = 1001;
constexpr int IDC_NOTE = 1002;
// DTS_SHOWNONE lets this picker hold no date. The data exchange leaves it out, so its test reads
// the widget itself.
constexpr int IDC_OPEN_DATE = 1003;

void registerTemplate()
{
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_TYPED_DATE))
        return;
    table.AddDialog({ IDD_TYPED_DATE, QStringLiteral("תאריך"), 200, 80,
        {
            { IDC_DATE, CtlKind::DateTime, {}, 10, 10, 100, 12, WS_TABSTOP },
            { IDC_NOTE, CtlKind::Edit, {}, 10, 30, 100, 12, WS_TABSTOP },
            { IDC_OPEN_DATE, CtlKind::DateTime, {}, 120, 10, 70, 12, WS_TABSTOP | DTS_SHOWNONE },
            { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 10, 60, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 70, 60, 50, 14, WS_TABSTOP },
        } });
}

class CTypedDateDlg : public CDialog {
public:
    CTypedDateDlg()
        : CDialog(IDD_TYPED_DATE)
    {
        registerTemplate();
    }
    // November has 30 days, so a typed 31 does not fit the month held at that moment.
    QDateTime m_dtDate { QDate(2026, 11, 30), QTime(0, 0) };

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_DateTimeCtrl(pDX, IDC_DATE, m_dtDate); }
};

// The cast is unchecked: IDC_DATE must stay a DateTime control in the template.
QDateTimeEdit* picker(CDialog& d)
{
    return static_cast<QDateTimeEdit*>(d.ControlWidget(IDC_DATE));
}

// The character code doubles as the key code. That holds for digits and the slash, whose Qt key
// values equal their character codes, but not for lower-case letters. sendEvent delivers at once,
// so the picker can be checked as soon as this returns.
void typeKeys(QWidget* target, const QString& keys)
{
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, key.unicode(), Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key.unicode(), Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(target, &release);
    }
}

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// A click on the picker's text at the given character, as the mouse lands on it.
void clickAt(QDateTimeEdit* edit, int character)
{
    auto* line = edit->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(line, nullptr);
    // The character index counts from 0 and must lie within this text. In "30/11/2026", 1 is the
    // second digit of the day and 4 the second digit of the month.
    const QString text = line->text();
    // Half a character into it, past the frame and the text margin.
    const int x = line->fontMetrics().horizontalAdvance(text.left(character))
        + line->fontMetrics().horizontalAdvance(text.at(character)) / 2 + line->textMargins().left() + 2;
    const QPointF at(x, line->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, line->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(line, &press);
    // The last button set is empty because the left button is already up when a release is
    // reported.
    QMouseEvent release(QEvent::MouseButtonRelease, at, line->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(line, &release);
}

using DateTypingTest = VaroxTest;

TEST_F(DateTypingTest, DigitsFillDayMonthAndYearInOrder)
{
    const struct {
        const char* name;
        QDate before;
        QString keys;
        QDate expected;
    } cases[] = {
        { "a day the month has not, then its month", QDate(2026, 11, 30), QStringLiteral("31122026"),
            QDate(2026, 12, 31) },
        { "single digits that cannot grow move on", QDate(2026, 11, 30), QStringLiteral("452027"), QDate(2027, 5, 4) },
        { "a slash ends a part", QDate(2026, 11, 30), QStringLiteral("1/3/2027"), QDate(2027, 3, 1) },
        { "29 February of a leap year", QDate(2026, 1, 10), QStringLiteral("29022028"), QDate(2028, 2, 29) },
    };
    // In "31122026" the 31 has to wait, though November lacks it, until 12 makes the month
    // December. In "452027" no day starts with 4 and a second digit, and no month with 5, so each
    // moves on at once and gives 4 May 2027. In "1/3/2027" the 1 could still become 10 to 19, so
    // the slash ends it; the slash after 3 must not skip the year. 29 February is missing in 2026
    // and can be judged only once 2028 is typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.Answer<CTypedDateDlg>([&](CTypedDateDlg& d) {
            QDateTimeEdit* edit = picker(d);
            edit->setCurrentSection(QDateTimeEdit::DaySection); // as the field takes the focus
            typeKeys(edit, c.keys);
            // Checks the widget before OK, and the member is checked after DoModal, so a failure
            // shows whether the typing or the data exchange went wrong.
            EXPECT_EQ(edit->date(), c.expected);
            return d.Click(IDOK);
        });
        CTypedDateDlg dlg;
        dlg.m_dtDate = QDateTime(c.before, QTime(0, 0));
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_dtDate.date(), c.expected);
        EXPECT_TRUE(Messages().isEmpty());
    }
}

TEST_F(DateTypingTest, AClickIntoAPartTypesIntoIt)
{
    driver.Answer<CTypedDateDlg>([](CTypedDateDlg& d) {
        QDateTimeEdit* edit = picker(d);
        // Starts in the year, so that 24 can reach the day only through the click.
        edit->setCurrentSection(QDateTimeEdit::YearSection);
        clickAt(edit, 1); // into the day
        typeKeys(edit, QStringLiteral("24"));
        EXPECT_EQ(edit->date(), QDate(2026, 11, 24));
        clickAt(edit, 4); // into the month
        // One digit is enough: no month starts with 3 and a second digit, so the date changes to
        // March at once.
        typeKeys(edit, QStringLiteral("3"));
        EXPECT_EQ(edit->date(), QDate(2026, 3, 24));
        return d.Click(IDOK);
    });
    CTypedDateDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_dtDate.date(), QDate(2026, 3, 24));
}

TEST_F(DateTypingTest, ADateThatDoesNotExistIsRefusedWithAMessage)
{
    const struct {
        const char* name;
        QString keys;
        int endKey; // 0: the typed year ends the typing
        QString shown;
    } cases[] = {
        { "31 February, typed to the end", QStringLiteral("31022026"), 0, QStringLiteral("31/02/2026") },
        { "31 April, then Enter", QStringLiteral("3104"), Qt::Key_Return, QStringLiteral("31/04/2026") },
        { "30 February, then Tab away", QStringLiteral("3002"), Qt::Key_Tab, QStringLiteral("30/02/2026") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal comes up while the handler is still typing, so the answer to it is arranged
        // before DoModal.
        AnswerMessage(c.shown + QStringLiteral(" אינו קיים"));
        // The earlier cases have left their messages here, so each case is judged by a growth of
        // one.
        const qsizetype messages = Messages().size();
        // Stays -1 in the cases that do not press Enter; 0 means the dialog was still open after
        // it.
        int afterEnd = -1;
        driver.Answer<CTypedDateDlg>([&](CTypedDateDlg& d) {
            QDateTimeEdit* edit = picker(d);
            edit->setCurrentSection(QDateTimeEdit::DaySection);
            // "3104" and "3002" stop before the year, so the refused date shows the year already
            // held, 2026. "31022026" is refused by its last digit, with no end key.
            typeKeys(edit, c.keys);
            // Tab goes to the picker itself. Enter goes through the dialog, whose return value
            // tells whether it closed.
            if (c.endKey == Qt::Key_Tab)
                pressKey(edit, Qt::Key_Tab);
            else if (c.endKey != 0)
                afterEnd = d.PressEnter();
            EXPECT_EQ(edit->date(), QDate(2026, 11, 30)) << "the date held before the typing";
            // The text has to go back along with the date, so that no part of the refused typing
            // stays in view.
            EXPECT_EQ(edit->text(), QStringLiteral("30/11/2026"));
            return d.Click(IDCANCEL);
        });
        CTypedDateDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // Exactly one more: closing with Cancel after the refusal must not bring up a second
        // message.
        EXPECT_EQ(Messages().size(), messages + 1);
        if (c.endKey == Qt::Key_Return) {
            EXPECT_EQ(afterEnd, 0) << "a refused date does not close the dialog";
        }
    }
}

// A picker that held no date still holds none after a refused date, and takes a date that exists.
TEST_F(DateTypingTest, APickerWithoutADateKeepsNoneWhenTheTypedDateIsRefused)
{
    AnswerMessage(QStringLiteral("31/02/2026 אינו קיים"));
    driver.Answer<CTypedDateDlg>([](CTypedDateDlg& d) {
        auto* edit = static_cast<QDateTimeEdit*>(d.ControlWidget(IDC_OPEN_DATE));
        AfxSetNoDate(edit, true);
        edit->setCurrentSection(QDateTimeEdit::DaySection);
        typeKeys(edit, QStringLiteral("31022026"));
        EXPECT_TRUE(AfxHasNoDate(edit));
        // No part is chosen again here, so the refusal itself must have put the typing back at the
        // day for 28 to land there.
        typeKeys(edit, QStringLiteral("28022026"));
        EXPECT_FALSE(AfxHasNoDate(edit));
        EXPECT_EQ(edit->date(), QDate(2026, 2, 28));
        return d.Click(IDCANCEL);
    });
    CTypedDateDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
}
