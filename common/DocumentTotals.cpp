#include "common/DocumentTotals.h"

#include "common/Money.h"

double CDocumentTotals::Round2(double value)
{
    // The one rounding rule of money, so that a figure computed here and one summed as Money agree.
    return Money::FromDouble(value, Money::kNone).ToDouble();
}

double CDocumentTotals::IncludedVatPercent(double documentPercent, double vatSetting)
{
    return documentPercent != 0 ? documentPercent : vatSetting;
}

double CDocumentTotals::WorkNet(double finalCost, bool includesVat, double documentPercent, double vatSetting)
{
    return includesVat ? finalCost / (IncludedVatPercent(documentPercent, vatSetting) * 0.01 + 1.0) : finalCost;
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

namespace {
Money money(double amount)
{
    return Money::FromDouble(amount, Money::kNone);
}

// Net + VAT with an extra sum of kind 2 or 3 taken off or added, summed as money.
double totalOf(Money net, Money vat, int extraKind, double extraSum)
{
    Money total = net + vat;
    if (extraKind == CDocumentTotals::CreditWithVat)
        total -= money(extraSum);
    else if (extraKind == CDocumentTotals::ChargeWithVat)
        total += money(extraSum);
    return total.ToDouble();
}
}

double CDocumentTotals::TotalFromNetAndVat(double net, double vat, int extraKind, double extraSum)
{
    return totalOf(money(net), money(vat), extraKind, extraSum);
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

    // The VAT of the net as it stands, before the net is rounded.
    const double vat = net * input.vatPercent * 0.01;

    if (Round2(net) == 0.0) {
        // No works: a charge or credit including VAT is split back into net and VAT.
        const Money total = money(WithExtraAfterVat(net + vat, input.extraKind, x));
        const Money netOfTotal = total.BeforePercent(input.vatPercent);
        r.total = total.ToDouble();
        r.net = netOfTotal.ToDouble();
        r.vat = (total - netOfTotal).ToDouble();
    } else {
        r.net = Round2(net);
        r.vat = Round2(vat);
        r.total = totalOf(money(r.net), money(r.vat), input.extraKind, x);
    }
    return r;
}
