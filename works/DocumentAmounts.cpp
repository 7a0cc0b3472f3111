#include "works/DocumentAmounts.h"

#include "works/WorkCosting.h"

DocumentAmounts DocumentAmounts::Compute(
    double net, double vatPercent, double rate, bool secondCurrency, double afterVat)
{
    DocumentAmounts amounts;
    const double vat = net * vatPercent / 100;
    amounts.finalCost1 = CWorkCosting::Rounded(net * rate, 2);
    amounts.vat1 = CWorkCosting::Rounded(vat * rate, 2);
    amounts.withVat1 = CWorkCosting::Rounded(amounts.finalCost1 + amounts.vat1 + afterVat * rate, 2);
    if (secondCurrency) {
        amounts.finalCost2 = CWorkCosting::Rounded(net, 2);
        amounts.vat2 = CWorkCosting::Rounded(vat, 2);
        amounts.withVat2 = CWorkCosting::Rounded(amounts.finalCost2 + amounts.vat2 + afterVat, 2);
    }
    return amounts;
}
