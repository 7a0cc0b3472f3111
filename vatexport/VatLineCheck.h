#pragma once

#include <QString>
#include <QStringList>

// The rules of the VAT report file's detail lines, in one place: which entry type a line is written with, and
// what in a line the tax authority would reject. The entry types of the layout:
//   sales   S regular, L without the customer's dealer number, M self-invoice, Y export, I Palestinian Authority
//   inputs  T tax invoice, K petty cash (without an identified supplier), R import, P Palestinian Authority,
//           H other document, C self-invoice
class VatLineCheck {
public:
    enum class Side { Sales, Inputs };

    // The entry type a line is written with. A customer without a dealer number is reported as a sale without a
    // number ("L"), a supplier without one as a purchase without an identified supplier ("K"), whatever type the
    // document or expense names: with another type the number field must hold a number, and zeros get the
    // whole file rejected.
    static QString EntryType(Side side, const QString& dealType, const QString& vatNumber);
    // Why the authority would reject the line written with that entry type, number and reference (a document or
    // invoice number); empty when it passes. An expense without its supplier's number is named too: it can be
    // written, but its VAT is claimed without a supplier.
    static QStringList Problems(
        Side side, const QString& entryType, const QString& vatNumber, const QString& reference);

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
