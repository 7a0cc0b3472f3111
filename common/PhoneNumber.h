#pragma once

#include <QString>

class CDataExchange;
class CValueEdit;

// A phone, fax or mobile number as typed, pasted, imported or stored, read by one rule wherever it is written or
// read: the blanks, line breaks, control and invisible format characters around it (a cell copied from a
// spreadsheet brings its line break, a number beside Hebrew text a direction mark) are no part of it, and go before
// the number is cut to the width its column keeps; what stands inside it stays. Every edit of a number takes no more
// than its column keeps, and no save cuts what the edit took.
class PhoneNumber {
public:
    // A customer's, a vendor's and the business's phone and fax, a contact's phone (which the customer's phone is
    // copied into).
    static constexpr int kPhoneWidth = 20;
    // A contact's and a vendor's mobile.
    static constexpr int kMobileWidth = 15;
    // A number whose column keeps any length (the business's mobile).
    static constexpr int kAnyWidth = 0;

    // The number without what stands around it, cut to width characters (never half a character), and without
    // the blanks such a cut leaves at its end; kAnyWidth cuts nothing.
    static QString Read(const QString& text, int width);

    // A dialog's phone field: its edit takes no more than width characters, a paste comes in without what stands
    // around it, and the member shows as Read reads it; what is typed is taken as it stands, for its writer to read
    // by the same rule.
    static void Exchange(CDataExchange* pDX, int id, CValueEdit& edit, QString& value, int width);
};
