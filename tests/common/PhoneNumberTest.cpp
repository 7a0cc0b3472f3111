#include "common/PhoneNumber.h"

#include <gtest/gtest.h>

// What stands around a number goes before it is cut to its width, so a pasted mark or line break never costs a
// digit; what stands inside it stays, and a cut never leaves a blank at the end.
TEST(PhoneNumberTest, WhatStandsAroundTheNumberGoesBeforeItIsCut)
{
    const struct {
        QString text;
        int width;
        QString read;
    } cases[] = {
        { QStringLiteral("+44 20 7946 0958 123"), 20, QStringLiteral("+44 20 7946 0958 123") },
        { QStringLiteral("\u200F+44 20 7946 0958 123\r\n"), 20, QStringLiteral("+44 20 7946 0958 123") },
        { QStringLiteral("\t\u00A003-5551234\u200E \u3000"), 15, QStringLiteral("03-5551234") },
        { QStringLiteral("\u200B\u2067050-1234567\u2069"), 15, QStringLiteral("050-1234567") },
        { QStringLiteral("03-5551234 שלוחה 12"), 20, QStringLiteral("03-5551234 שלוחה 12") },
        { QStringLiteral("03-5551234 שלוחה 12"), 11, QStringLiteral("03-5551234") },
        { QStringLiteral("03\t555 1234"), 20, QStringLiteral("03\t555 1234") },
        { QStringLiteral(" \u200F\n"), 20, QString() },
        { QStringLiteral("\u200F052-1234567 ext. 1234 (evenings)\n"), PhoneNumber::kAnyWidth,
            QStringLiteral("052-1234567 ext. 1234 (evenings)") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneNumber::Read(c.text, c.width), c.read) << c.text.toStdString() << " / " << c.width;
}
