/*
 * Checks how AfxLimitText cuts text in a one-line edit and in a box of several lines. The limit
 * counts UTF-16 units, so the emoji takes two and is kept or dropped whole. Inserted text loses
 * its own end, while lowering the limit cuts the end of the text already there.
 */
#include "platform/afx/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {
const QString kEmoji = QString::fromUtf8("\U0001F600");
}

TEST(TextLimitTest, OneLineEditCutsBeforeAHalfCharacter)
{
    QLineEdit edit;
    AfxLimitText(&edit, 5);
    // 4 + 2 units exceed the limit of 5, and a cut at 5 would leave half the pair, so 4 stay.
    edit.setText(QStringLiteral("abcd") + kEmoji);
    EXPECT_EQ(edit.text(), QStringLiteral("abcd"));
    edit.setText(QStringLiteral("abc") + kEmoji + QStringLiteral("z"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc") + kEmoji);
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("12") + kEmoji); // typed or pasted in the middle
    EXPECT_EQ(edit.text(), QStringLiteral("a12b"));
}

TEST(TextLimitTest, BoxOfSeveralLinesCutsWhatWasInserted)
{
    QPlainTextEdit edit;
    AfxLimitText(&edit, 10);
    edit.setPlainText(QStringLiteral("abcdefgh"));
    QTextCursor cursor(edit.document());
    cursor.setPosition(2);
    // 8 of 10 units are used, so only "12" fits.
    cursor.insertText(QStringLiteral("12345"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab12cdefgh"));

    struct Case {
        QString text;
        QString kept;
    };
    // In the second case 3 + 2 + 3 + 2 uses up all 10, so "gh" goes.
    const Case cases[] = {
        { QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghij") },
        { QStringLiteral("abc\ndef\ngh"), QStringLiteral("abc\ndef\n") }, // each line break counts two
        { QStringLiteral("abcdefghi") + kEmoji, QStringLiteral("abcdefghi") },
        { QStringLiteral("abcdefgh") + kEmoji, QStringLiteral("abcdefgh") + kEmoji },
    };
    for (const Case& c : cases) {
        edit.setPlainText(QString());
        edit.setPlainText(c.text);
        EXPECT_EQ(edit.toPlainText(), c.kept) << c.text.toStdString();
    }
}

TEST(TextLimitTest, LoweringTheLimitCutsTheEnd)
{
    QPlainTextEdit edit;
    AfxLimitText(&edit, 10);
    edit.setPlainText(QStringLiteral("abcdefgh"));
    AfxLimitText(&edit, 4);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("abcd"));
}
