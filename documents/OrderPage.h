#pragma once

#include <QString>

// The page of a quote or a work order: both are rows of TblWork with their own counts and rates, so
// one page serves both and only the title differs. The page shows a table of the quantities of the
// units in use or, when no count is in use, a list of the rates; then the total, the VAT note, the
// remark, the due date and a signature line. One language per build: English for a customer abroad.
class COrderPage {
public:
    struct Titles {
        QString hebrew; // "הצעת מחיר מספר "
        QString english; // "Quote Number "
    };

    // Writes the three pages (original and copy alike, the mail page without the script). False after
    // a failure that has been shown, also when the row or its customer is missing.
    static bool Build(long workCode, bool english, const Titles& titles);
    // The currency of the quote's or work's amounts, its own (Work_CurrencyCode): its English name for a
    // customer abroad, else its Hebrew name; empty when there is none or on a failure (shown).
    static QString GetCurrencyNames(long workCode);
};
