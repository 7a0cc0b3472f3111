#include "common/DocumentTotals.h"

#include <cmath>

double CDocumentTotals::Round2(double value)
{
    // A value such as 1.005 is held as 1.00499999…: nudging by a few units of the last place rounds
    // it as the decimal text shows it.
    const double scaled = value * 100.0;
    const double nudged = scaled + std::copysign(std::abs(scaled) * 1e-12, scaled);
    return std::round(nudged) / 100.0;
}

double CDocumentTotals::WorkNet(double finalCost, bool includesVat, double vatPercent)
{
    return includesVat ? finalCost / (vatPercent * 0.01 + 1.0) : finalCost;
}

double CDocumentTotals::DiscountSum(double worksNet, double discountPercent)
{
    return Round2(worksNet * discountPercent * 0.01);
}

double CDocumentTotals::WithExtraAfterVat(double total, int extraKind, double extraSum)
{
    if (extraKind == CreditWithVat)
        return total - extraSum;
    if (extraKind == ChargeWithVat)
        return total + extraSum;
    return total;
}

double CDocumentTotals::TotalFromNetAndVat(double net, double vat, int extraKind, double extraSum)
{
    return Round2(WithExtraAfterVat(net + vat, extraKind, extraSum));
}

CDocumentTotals::Result CDocumentTotals::Compute(const Input& input)
{
    Result r;
    r.extraSum = input.applyDiscount ? DiscountSum(input.worksNet, input.discountPercent) : input.extraSum;
    const double x = r.extraSum;

    double net = input.worksNet;
    if (input.extraKind == CreditBeforeVat)
        net -= x;
    else if (input.extraKind == ChargeBeforeVat)
        net += x;

    const double vat = net * input.vatPercent * 0.01;

    if (Round2(net) == 0.0) {
        // No works: a charge or credit including VAT is split back into net and VAT.
        r.total = Round2(WithExtraAfterVat(net + vat, input.extraKind, x));
        r.net = Round2(r.total * 100.0 / (input.vatPercent + 100.0));
        r.vat = Round2(r.total - r.net);
    } else {
        r.net = Round2(net);
        r.vat = Round2(vat);
        r.total = Round2(WithExtraAfterVat(r.net + r.vat, input.extraKind, x));
    }
    return r;
}
