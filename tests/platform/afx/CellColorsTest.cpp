#include "platform/afx/CellColors.h"

#include <gtest/gtest.h>

// A row's cell colours: columns before a coloured one stay uncoloured, a colour not given keeps the one
// set before, a removed column moves the later ones left, and a copied row (a sort or a fill hands rows
// around) keeps its own colours when the other changes.
TEST(CellColorsTest, ColoursPerColumnStayWithTheirOwnRow)
{
    CellColors colors;
    EXPECT_EQ(colors.size(), 0);
    EXPECT_FALSE(colors.value(3).first.isValid());

    colors.set(2, Qt::red, Qt::yellow);
    colors.set(2, QColor(), Qt::blue); // the text colour stays
    colors.set(4, Qt::green, QColor());
    EXPECT_EQ(colors.size(), 5);
    EXPECT_FALSE(colors.value(0).first.isValid());
    EXPECT_FALSE(colors.value(0).second.isValid());
    EXPECT_EQ(colors.value(2), qMakePair(QColor(Qt::red), QColor(Qt::blue)));
    EXPECT_EQ(colors.value(4), qMakePair(QColor(Qt::green), QColor()));

    const CellColors copy = colors;
    colors.set(2, Qt::black, QColor());
    colors.removeAt(0);
    colors.removeAt(42); // past the last coloured column: nothing to remove
    EXPECT_EQ(colors.size(), 4);
    EXPECT_EQ(colors.value(1).first, QColor(Qt::black));
    EXPECT_EQ(colors.value(3).first, QColor(Qt::green));
    EXPECT_EQ(copy.size(), 5);
    EXPECT_EQ(copy.value(2), qMakePair(QColor(Qt::red), QColor(Qt::blue)));

    CellColors none;
    none.removeAt(0);
    EXPECT_EQ(none.size(), 0);
}
