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
    // A fill row, first text apart: the same block whether every text is plain (one exact allocation) or one
    // needs encoding.
    const QByteArray digits("12");
    EXPECT_EQ(ListCells(QUtf8StringView(digits), { QAnyStringView(), QStringLiteral("100.50"), QUtf8StringView(hebrewUtf8) }),
        ListCells({ QStringLiteral("12"), QAnyStringView(), QStringLiteral("100.50"), hebrew }));
    EXPECT_EQ(ListCells(QAnyStringView(), { QStringLiteral("100.50"), QUtf8StringView(hebrewUtf8), hebrew,
                  QLatin1StringView("caf\xe9"), QStringLiteral(""), QStringLiteral("🙂 €") }),
        cells);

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

// An arena serves fill after fill, writing again the chunks whose rows are gone: rows a list still shows
// while the next fill is written stay as they were, and so do the rows of that fill once the old ones go.
TEST(ListCellsTest, ArenaFillsNeverWriteOverRowsStillHeld)
{
    ListCells::Arena arena;
    auto fill = [&arena](char mark) {
        QList<ListCells> rows;
        for (int i = 0; i < 6000; ++i) { // several chunks
            const QByteArray text = mark + QByteArray::number(i);
            rows.append(arena.Make(QUtf8StringView(text), { QStringLiteral("שורה") }));
        }
        arena.Release();
        return rows;
    };
    auto expectRows = [](const QList<ListCells>& rows, char mark) {
        ASSERT_EQ(rows.size(), 6000);
        for (int i = 0; i < rows.size(); ++i)
            ASSERT_EQ(
                rows[i].toStringList(), QStringList({ QLatin1Char(mark) + QString::number(i), QStringLiteral("שורה") }))
                << mark << i;
    };
    QList<ListCells> shown = fill('a');
    ListCells kept = shown[10]; // a row copied out of the list outlives it
    for (const char mark : { 'b', 'c', 'd' }) {
        QList<ListCells> next = fill(mark);
        expectRows(shown, char(mark - 1));
        expectRows(next, mark);
        shown = std::move(next);
    }
    EXPECT_EQ(kept.toStringList(), QStringList({ QStringLiteral("a10"), QStringLiteral("שורה") }));
}

// Rows made in an arena share its chunks: each reads back as given, a change to one leaves its neighbours
// as they were, and the rows outlive the arena and the chunk it let go.
TEST(ListCellsTest, ArenaRowsStandAlone)
{
    const QString hebrew = QStringLiteral("לקוח");
    const QByteArray hebrewUtf8 = hebrew.toUtf8();
    QList<ListCells> rows;
    {
        ListCells::Arena arena;
        for (int i = 0; i < 5000; ++i) { // several chunks
            const QByteArray number = QByteArray::number(i);
            rows.append(arena.Make(QUtf8StringView(number), { QUtf8StringView(hebrewUtf8), QAnyStringView(), hebrew }));
        }
        arena.Release();
    }
    rows[1].set(1, QStringLiteral("a longer text than the one that stood here"));
    rows[2].removeAt(0);
    rows[3].insert(4, QStringLiteral("appended"));
    EXPECT_EQ(rows[0].toStringList(), QStringList({ QStringLiteral("0"), hebrew, QString(), hebrew }));
    EXPECT_EQ(rows[1].toStringList(),
        QStringList({ QStringLiteral("1"), QStringLiteral("a longer text than the one that stood here"), QString(), hebrew }));
    EXPECT_EQ(rows[2].toStringList(), QStringList({ hebrew, QString(), hebrew }));
    EXPECT_EQ(rows[3].toStringList(), QStringList({ QStringLiteral("3"), hebrew, QString(), hebrew, QStringLiteral("appended") }));
    EXPECT_EQ(rows[4].toStringList(), QStringList({ QStringLiteral("4"), hebrew, QString(), hebrew }));
    EXPECT_EQ(rows[4999], ListCells({ QStringLiteral("4999"), hebrew, QAnyStringView(), hebrew }));
    // A text that needs encoding makes a row of its own; the last row of a chunk alone keeps it whole.
    ListCells::Arena arena;
    const ListCells latin = arena.Make(QLatin1StringView("caf\xe9"), { QStringLiteral("x") });
    EXPECT_EQ(latin.toStringList(), QStringList({ QStringLiteral("café"), QStringLiteral("x") }));
    ListCells last = arena.Make(QStringLiteral("only"), {});
    arena.Release();
    last.append(QStringLiteral("more"));
    EXPECT_EQ(last.toStringList(), QStringList({ QStringLiteral("only"), QStringLiteral("more") }));
}
