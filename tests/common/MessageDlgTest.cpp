#include "common/MessageDlg.h"
#include "common/DbOperation.h"
#include "platform/afx/Resources.h"
#include "resources/common/CommonResources.h"
#include "tests/support/VaroxFixture.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {
using MessageDlgTest = VaroxTest;

struct Case {
    bool cancel;
    bool yesNo;
    int press; // IDOK, IDCANCEL, or 0 for Escape
    int expected;
    const char* firstText;
    const char* secondText;
    bool secondShown; // shown and enabled; an OK-only box shows no second button at all
};

TEST_F(MessageDlgTest, FlagCombinationsGiveTheirButtonsAndResults)
{
    const Case cases[] = {
        { false, false, IDOK, IDOK, "אישור", "ביטול", false },
        { false, false, 0, 0, "אישור", "ביטול", false }, // Escape does nothing while the second button is off
        { false, false, IDCANCEL, 0, "אישור", "ביטול", false },
        { true, true, IDOK, IDOK, "כן", "לא", true },
        { true, true, IDCANCEL, IDCANCEL, "כן", "לא", true },
        { true, true, 0, IDCANCEL, "כן", "לא", true },
        { false, true, IDOK, IDOK, "כן", "לא", false },
        { false, true, IDCANCEL, 0, "כן", "לא", false },
        { true, false, IDOK, IDOK, "אישור", "ביטול", true },
        { true, false, IDCANCEL, IDCANCEL, "אישור", "ביטול", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cancel " << c.cancel << " yesNo " << c.yesNo << " press " << c.press);
        int afterPress = -1;
        driver.Answer<CMessageDlg>([&](CMessageDlg& d) {
            EXPECT_EQ(d.Text(IDC_MESSAGE_TEXT), QStringLiteral("שאלה?"));
            EXPECT_EQ(d.Text(IDOK), QString::fromUtf8(c.firstText));
            EXPECT_EQ(d.Text(IDCANCEL), QString::fromUtf8(c.secondText));
            EXPECT_TRUE(d.IsEnabled(IDOK));
            EXPECT_EQ(d.IsEnabled(IDCANCEL), c.secondShown);
            EXPECT_EQ(d.IsVisible(IDCANCEL), c.secondShown);
            afterPress = c.press == 0 ? d.PressEscape() : d.Click(c.press);
            // A press that cannot close the box leaves it open; the user then confirms.
            return afterPress != 0 ? afterPress : d.Click(IDOK);
        });
        const int result = ShowMessage(QStringLiteral("שאלה?"), c.cancel, c.yesNo);
        EXPECT_EQ(afterPress, c.expected);
        EXPECT_EQ(result, c.expected == 0 ? IDOK : c.expected);
    }
}

// The box opens with the focus on its first button, so Enter answers it (OK or Yes) in every flag
// combination; Escape answers the second button only where that one is enabled.
TEST_F(MessageDlgTest, EnterAndEscapeInEveryFlagCombination)
{
    struct KeyCase {
        bool cancel;
        bool yesNo;
        int enter; // result of Enter
        int escape; // result of Escape, 0 while the box stays open
    };
    const KeyCase cases[] = {
        { false, false, IDOK, 0 },
        { true, true, IDOK, IDCANCEL },
        { false, true, IDOK, 0 },
        { true, false, IDOK, IDCANCEL },
    };
    for (const KeyCase& c : cases) {
        for (const bool enter : { true, false }) {
            SCOPED_TRACE(testing::Message() << "cancel " << c.cancel << " yesNo " << c.yesNo << " enter " << enter);
            int afterKey = -1;
            driver.Answer<CMessageDlg>([&](CMessageDlg& d) {
                EXPECT_EQ(d.FocusedControl(), d.ControlWidget(IDOK));
                afterKey = enter ? d.PressEnter() : d.PressEscape();
                return afterKey != 0 ? afterKey : d.Click(IDOK);
            });
            const int result = ShowMessage(QStringLiteral("שאלה?"), c.cancel, c.yesNo);
            const int expected = enter ? c.enter : c.escape;
            EXPECT_EQ(afterKey, expected);
            EXPECT_EQ(result, expected == 0 ? IDOK : expected);
        }
    }
}

// The button drawn as the default is the one Enter answers: the focused one, where the box puts the
// focus and where the user moves it.
TEST_F(MessageDlgTest, EnterAnswersTheButtonDrawnAsDefault)
{
    auto drawnDefault = [](CMessageDlg& d) {
        int drawn = 0;
        for (int id : { IDOK, IDCANCEL })
            if (static_cast<QPushButton*>(d.ControlWidget(id))->isDefault())
                drawn = drawn == 0 ? id : -1;
        return drawn;
    };
    for (const int focus : { 0, IDCANCEL, IDOK }) {
        SCOPED_TRACE(focus);
        int drawn = 0;
        int answered = 0;
        driver.Answer<CMessageDlg>([&](CMessageDlg& d) {
            if (focus != 0)
                d.FocusControl(IDCANCEL); // the user moves to No first
            if (focus == IDOK)
                d.FocusControl(IDOK); // and back to Yes
            drawn = drawnDefault(d);
            answered = d.PressEnter();
            return answered;
        });
        EXPECT_EQ(ShowMessage(QStringLiteral("האם להמשיך?"), true, true), answered);
        EXPECT_EQ(drawn, focus == 0 ? IDOK : focus);
        EXPECT_EQ(answered, drawn);
    }
}

// A long text wraps above the buttons; a question's OK stands right of its Cancel, a message's OK alone
// stands in the middle.
TEST_F(MessageDlgTest, LongTextWrapsInsideTheTextArea)
{
    for (const bool question : { true, false }) {
        SCOPED_TRACE(question ? "question" : "message");
        driver.Answer<CMessageDlg>([question](CMessageDlg& d) {
            QWidget* text = d.ControlWidget(IDC_MESSAGE_TEXT);
            QWidget* ok = d.ControlWidget(IDOK);
            EXPECT_LT(text->geometry().bottom(), ok->geometry().top());
            if (question) {
                EXPECT_GT(ok->geometry().x(), d.ControlWidget(IDCANCEL)->geometry().x());
            } else {
                const int box = d.DialogWidget()->width();
                EXPECT_LE(std::abs(ok->geometry().center().x() - box / 2), 1);
            }
            return d.Click(IDOK);
        });
        ShowMessage(QString(400, QChar(u'מ')), question, question);
    }
}

// A text longer than the box holds (a repair's count of rows for every table) makes the box taller: every line is
// shown, with the buttons below it.
TEST_F(MessageDlgTest, ATextLongerThanTheBoxMakesItTaller)
{
    QStringList counts;
    for (int i = 0; i < 27; ++i)
        counts << QStringLiteral("TblTable%1: %2 (חסרות שורות)").arg(i).arg(i * 1000);
    driver.Answer<CMessageDlg>([](CMessageDlg& d) {
        auto* text = qobject_cast<QLabel*>(d.ControlWidget(IDC_MESSAGE_TEXT));
        EXPECT_TRUE(text && text->heightForWidth(text->width()) <= text->height());
        EXPECT_LT(text->geometry().bottom(), d.ControlWidget(IDOK)->geometry().top());
        EXPECT_LE(d.ControlWidget(IDOK)->geometry().bottom(), d.DialogWidget()->height());
        return d.Click(IDOK);
    });
    ShowMessage(counts.join(QStringLiteral(", ")));
}

// Every database message, the ones that name a cause included (the file that is no database with its path), is read
// whole: its wrapped lines fit the text area.
TEST_F(MessageDlgTest, TheDatabaseMessagesFitTheirTextArea)
{
    RegisterCommonResources();
    QStringList texts;
    for (const int id : { IDS_DB_OPEN_ERROR, IDS_RECORD_ERROR, IDS_DB_BUSY, IDS_DB_DISK_FULL, IDS_DB_READ_ONLY,
             IDS_DB_DAMAGED, IDS_DB_MISSING, IDS_DB_JOURNAL_MIXED })
        texts << LoadString(id);
    texts << DbOperation::NotDatabaseText(Path(QStringLiteral("office/notes/vc_db.sqlite")));
    for (const QString& message : texts) {
        SCOPED_TRACE(message.toStdString());
        driver.Answer<CMessageDlg>([](CMessageDlg& d) {
            auto* text = qobject_cast<QLabel*>(d.ControlWidget(IDC_MESSAGE_TEXT));
            EXPECT_TRUE(text && text->heightForWidth(text->width()) <= text->height());
            return d.Click(IDOK);
        });
        ShowMessage(message);
    }
}
}
