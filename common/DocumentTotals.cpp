#include "common/DocumentTotals.h"

#include "common/Money.h"

#include <cmath>

double CDocumentTotals::Round2(double value)
{
    // The one rounding rule of money, so that a figure computed here and one summed as Money agree.
    return Money::FromDouble(value, Money::kNone).ToDouble();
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
