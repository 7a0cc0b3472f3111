#pragma once

#include <QString>

// What tells the printed documents apart in the print hand-off: the title the print dialog shows
// (chosen by language and, for some kinds, one of the office's document-kind switches) and the table whose row is
// marked printed.
struct PrintKind {
    QString table; // the documents; empty for a kind that is never marked printed
    QString switchKey; // the document-kind switch (DocumentKinds) choosing between the two pairs of titles; empty:
                       // always on
    QString hebrewTitle; // while the switch is on
    QString englishTitle;
    QString hebrewTitleOff; // while it is off
    QString englishTitleOff;

    // The title at this moment, by language and the switch as the office holds it now.
    QString Title(bool english) const;

    static const PrintKind& Deal();
    static const PrintKind& Tax();
    static const PrintKind& Receipt();
    // The billing kinds by their list index: 0 deal invoices, 1 tax invoices, 2 receipts.
    static const PrintKind& OfBillingIndex(int index);
    static const PrintKind& Quote();
    static const PrintKind& WorkOrder();
    static const PrintKind& SubcontractorWork();
};
