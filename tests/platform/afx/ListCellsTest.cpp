#include "platform/afx/ListCells.h"

#include <gtest/gtest.h>

// A row's texts as it is filled and edited: every kind of text comes back as it was given, a null text
// stays null, and a change in the middle keeps the texts around it.
TEST(ListCellsTest, TextsComeBackAsGiven)
{
    const QString hebrew = QStringLiteral("חשבונית מס 12");
    const QByteArray hebrewUtf8 = hebrew.toUtf8();
    ListCells cells { QAnyStringView(), QStringLiteral("100.50"), QUtf8StringView(hebrewUtf8), hebrew,
        QLatin1StringView("caf\xe9"), QStringLiteral(""), QStringLiteral("🙂 €") };
    const QStringList expected
        = { QString(), QStringLiteral("100.50"), hebrew, hebrew, QStringLiteral("café"), QStringLiteral(""),
              QStringLiteral("🙂 €") };
    EXPECT_EQ(cells.toStringList(), expected);
    EXPECT_TRUE(cells.value(0).isNull());
    EXPECT_FALSE(cells.value(5).isNull());
    EXPECT_TRUE(cells.value(7).isNull()); // past the row
    EXPECT_TRUE(cells.value(-1).isNull());
    EXPECT_EQ(ListCells(expected), cells);

    cells.set(2, QStringLiteral("x"));
    cells.insert(0, QStringLiteral("first"));
    cells.removeAt(5); // the Latin-1 text
    cells.removeAt(42);
    EXPECT_EQ(cells.toStringList(),
        QStringList({ QStringLiteral("first"), QString(), QStringLiteral("100.50"), QStringLiteral("x"), hebrew,
            QStringLiteral(""), QStringLiteral("🙂 €") }));

    // Setting past the end pads with null texts; inserting past it appends.
    ListCells shortRow { QStringLiteral("a") };
    shortRow.set(3, hebrew);
    shortRow.insert(9, QStringLiteral("z"));
    EXPECT_EQ(shortRow.toStringList(), QStringList({ QStringLiteral("a"), QString(), QString(), hebrew, QStringLiteral("z") }));
}
