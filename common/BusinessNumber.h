#pragma once

#include <QString>

// The business's number as the tax authority gives it: nine digits, or eight when the leading zero is left out
// (the tax files pad it with zeros on the left). Both tax files write it into their nine-digit fields, and the
// open-format export names its year folder by its first eight characters, so nothing but digits may stand in it.
// The business details refuse any other text; an export refuses one stored before this rule, before it writes
// anything.
class BusinessNumber {
public:
    static constexpr int kShortestDigits = 8;
    static constexpr int kLongestDigits = 9;

    // The number as typed, pasted or stored, read by one rule wherever it is read: the blanks, line breaks and
    // invisible format characters around it are no part of it (TrimAroundValue); what stands inside it stays.
    static QString Read(const QString& text);
    // Whether the text is such a number, without blanks or anything else around it.
    static bool IsAuthorityDigits(const QString& text);
    // What the business details say of a number that is not.
    static QString RefusalText();
    // What an export says of a stored number that is not: where to mend it.
    static QString StoredRefusalText();
    // What an export says of the number read from the store (Read) before it writes anything: none stored, too
    // short, or not the authority's digits; empty when the number serves.
    static QString ExportRefusal(const QString& stored);
};
