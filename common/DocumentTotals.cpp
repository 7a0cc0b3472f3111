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

double CDocumentTotals::TotalFromNetAndVat(double net, double vat, int extraKind, double extraSum)
{
    double total = net + vat;
    if (extraKind == CreditWithVat)
        total -= extraSum;
    else if (extraKind == ChargeWithVat)
        total += extraSum;
    return Round2(total);
}

double CDocumentTotals::HomeAmount(double amount, double rate)
{
    return Round2(amount * rate);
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
    double total = net + vat;
    if (input.extraKind == CreditWithVat)
        total -= x;
    else if (input.extraKind == ChargeWithVat)
        total += x;
    total = Round2(total);

    if (Round2(net) == 0.0) {
        // No works: a charge or credit including VAT is split back into net and VAT.
        r.net = Round2(total * 100.0 / (input.vatPercent + 100.0));
        r.vat = Round2(total - r.net);
    } else {
        r.net = Round2(net);
        r.vat = Round2(vat);
    }
    r.total = total;
    r.totalHome = input.foreign ? HomeAmount(total, input.rate) : total;
    return r;
}
