#pragma once

#include <QString>
#include <QStringList>

// The rules of the VAT report file's detail lines, in one place: which entry type a line is written with, and
// what in a line the tax authority would reject or should be looked at. The entry types of the layout:
//   sales   S regular, L without the customer's dealer number, M self-invoice, Y export, I Palestinian Authority
//   inputs  T tax invoice, K petty cash (without an identified supplier), R import, P Palestinian Authority,
//           H other document, C self-invoice
// The other side's number field: L and K stand for the lines without one, an export's customer and an import's
// supplier are abroad, so these four may leave it as zeros; every other type needs the number.
class VatLineCheck {
public:
    enum class Side { Sales, Inputs };

    // What a line's check found: why the authority would reject it, and what passes but deserves a look.
    struct Findings {
        QStringList rejected;
        QStringList notices;
    };

    // The entry type a line is written with. A regular sale to a customer without a dealer number is reported as
    // a sale without a number ("L"), a regular input from a supplier without one as a purchase without an
    // identified supplier ("K"): a regular line with zeros in the number field gets the whole file rejected.
    // A line without any type counts as regular; every other type keeps its own.
    static QString EntryType(Side side, const QString& dealType, const QString& vatNumber);
    // Whether the entry type lets the other side's number field stand as zeros.
    static bool NumberMayBeEmpty(const QString& entryType);
    // The line written with that entry type, number and reference (a document or invoice number). An input
    // written as petty cash without its supplier's number passes, but its VAT is claimed without a supplier.
    static Findings Check(Side side, const QString& entryType, const QString& vatNumber, const QString& reference);

    // The digits of a VAT or reference number field.
    static constexpr int kVatNumberWidth = 9;

    // The text's digits, in order, without what stands between them.
    static QString Digits(const QString& text);
    // A number that gives a field more than zeros.
    static bool HasNumber(const QString& text);
    // A VAT number (an Israeli business or identity number: up to nine digits, the last a check digit) whose
    // digits pass the check.
    static bool HasValidCheckDigit(const QString& vatNumber);
};
