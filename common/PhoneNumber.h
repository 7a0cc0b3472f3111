#pragma once

#include <QString>

// A phone, fax or mobile number as typed, pasted, imported or stored, read by one rule wherever it is written or
// read: the blanks, line breaks, control and invisible format characters around it (a cell copied from a
// spreadsheet brings its line break, a number beside Hebrew text a direction mark) are no part of it, and go before
// the number is cut to the width its column keeps; what stands inside it stays. Every edit of a number takes no more
// than its column keeps, and no save cuts what the edit took.
class PhoneNumber {
public:
    // A customer's phone and fax, a contact's phone (which the customer's phone is copied into).
    static constexpr int kPhoneWidth = 20;
    // A contact's mobile.
    static constexpr int kMobileWidth = 15;

    // The number without what stands around it, cut to width characters (never half a character), and without
    // the blanks such a cut leaves at its end.
    static QString Read(const QString& text, int width);
};
