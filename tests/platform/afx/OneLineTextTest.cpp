#include "platform/afx/OneLineText.h"

#include "platform/afx/TextLimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(OneLineTextTest, EveryBreakAndControlCharacterIsOneSpace)
{
    struct Case {
        QString text;
        QString line;
    };
    const Case cases[] = {
        { QStringLiteral("הרצל 5\r\nחיפה"), QStringLiteral("הרצל 5 חיפה") }, // CR LF is one break
        { QStringLiteral("a\rb\nc\r\rd\n\ne"), QStringLiteral("a b c  d  e") },
        { QStringLiteral("a\tb\vc\fd"), QStringLiteral("a b c d") },
        { QStringLiteral("a") + QChar(0) + QChar(0x1B) + QChar(0x7F) + QChar(0x85) + QChar(0x9F) + u'b',
            QStringLiteral("a     b") },
        { QStringLiteral("a") + QChar(0x2028) + u'b' + QChar(0x2029) + u'c', QStringLiteral("a b c") },
        { QStringLiteral("\r\n"), QStringLiteral(" ") },
        // What is not a control character stays: a no-break space, a direction mark, the Hebrew points.
        { QStringLiteral("a") + QChar(0xA0) + QChar(0x200F) + QStringLiteral("בְּ"),
            QStringLiteral("a") + QChar(0xA0) + QChar(0x200F) + QStringLiteral("בְּ") },
        { QString(), QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxOneLineText(c.text), c.line) << c.text.toStdString();
}

// However the text comes in, the edit holds it whole on one line; the caret stays after what went in.
TEST(OneLineTextTest, AOneLineEditTakesAPastedOrSetBreakAsASpace)
{
    QLineEdit edit;
    AfxKeepOnOneLine(&edit);
    edit.setText(QStringLiteral("רחוב\r\nהרצל"));
    EXPECT_EQ(edit.text(), QStringLiteral("רחוב הרצל"));

    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\n3\r4\t5"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("a1 2 3 4 5b"));
    EXPECT_EQ(edit.cursorPosition(), 10);

    edit.clear();
    edit.insert(QStringLiteral("x\r\n"));
    EXPECT_EQ(edit.text(), QStringLiteral("x "));
    EXPECT_EQ(edit.cursorPosition(), 2);
}

// A typing limit keeps the rule, and the rule keeps the limit's: no half of a character is left.
TEST(OneLineTextTest, TheLimitAndTheOneLineRuleHoldTogether)
{
    const QString emoji = QString::fromUtf8("\U0001F600");
    QLineEdit edit;
    AfxKeepOnOneLine(&edit);
    AfxLimitText(&edit, 5);
    edit.setText(QStringLiteral("a\nbc") + emoji);
    EXPECT_EQ(edit.text(), QStringLiteral("a bc"));
}
