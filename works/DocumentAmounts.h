#pragma once

// The seven amounts of a billing document from its net sum: home-currency net, VAT and total, and,
// for a document in a second currency, the same in that currency. Each amount is rounded to 2
// decimals (half away from zero) and each total is its net plus its VAT as the document shows them,
// so a document always adds up.
struct DocumentAmounts {
    double finalCost1 = 0; // Invoice_FinalCost_Curr1
    double vat1 = 0; // Invoice_Vat
    double withVat1 = 0; // Invoice_WithVat
    double finalCost2 = 0; // Invoice_FinalCost_Curr2 (0: a home-currency document)
    double vat2 = 0; // Invoice_Vat_Curr2
    double withVat2 = 0; // Invoice_WithVat_Curr2

    // net: the net sum in the document's currency; rate: that currency to the home currency;
    // afterVat: an amount added to the totals after VAT (a credit is negative), in that currency.
    static DocumentAmounts Compute(
        double net, double vatPercent, double rate, bool secondCurrency, double afterVat = 0);
};
