/*
 * Computes a document's totals from sums converted to the home currency and, for a second
 * currency, again from the unconverted sums.
 */
#include "works/DocumentAmounts.h"

DocumentAmounts DocumentAmounts::Compute(
    double worksNet, double vatPercent, double rate, bool secondCurrency, int extraKind, double extraSum)
{
    CDocumentTotals::Input input;
    input.vatPercent = vatPercent;
    input.extraKind = extraKind;
    // Converted before the totals are computed: 100 at a rate of 3.5 enters as 350.
    input.worksNet = worksNet * rate;
    input.extraSum = extraSum * rate;
    const CDocumentTotals::Result home = CDocumentTotals::Compute(input);
    DocumentAmounts amounts;
    amounts.finalCost1 = home.net;
    amounts.vat1 = home.vat;
    amounts.withVat1 = home.total;
    if (secondCurrency) {
        input.worksNet = worksNet;
        input.extraSum = extraSum;
        const CDocumentTotals::Result own = CDocumentTotals::Compute(input);
        amounts.finalCost2 = own.net;
        amounts.vat2 = own.vat;
        amounts.withVat2 = own.total;
    }
    return amounts;
}
