#pragma once

#include "common/DocumentTotals.h"

// The six amounts of a billing document written from its works: home-currency net, VAT and total,
// and, for a document in a second currency, the same in that currency. Both sets are computed by the
// documents' own rules (CDocumentTotals), so a document issued or re-totalled from its works shows
// the figures its details dialog would compute.
struct DocumentAmounts {
    double finalCost1 = 0; // Invoice_FinalCost_Curr1
    double vat1 = 0; // Invoice_Vat
    double withVat1 = 0; // Invoice_WithVat
    double finalCost2 = 0; // Invoice_FinalCost_Curr2 (0: a home-currency document)
    double vat2 = 0; // Invoice_Vat_Curr2
    double withVat2 = 0; // Invoice_WithVat_Curr2

    // worksNet: the works' net sum in the document's currency; rate: that currency to the home
    // currency; the extra sum (a CDocumentTotals::ExtraKind and its amount) in that currency. The
    // home-currency set is computed from the converted sums, not from the rounded foreign ones.
    static DocumentAmounts Compute(double worksNet, double vatPercent, double rate, bool secondCurrency,
        int extraKind = CDocumentTotals::NoExtra, double extraSum = 0);
};
