/*
 * Keeps one running total per currency, found by linear search, beside a shekel total that each
 * added row also feeds.
 */
#include "common/MoneyTotals.h"

void MoneyTotals::Add(const Money& own, const Money& shekels)
{
    m_shekels += shekels;
    for (Money& total : m_perCurrency) {
        if (total.Currency() == own.Currency()) {
            total += own;
            return;
        }
    }
    m_perCurrency.append(own);
}

void MoneyTotals::AddAt(const Money& own, double rate)
{
    // A foreign row with a rate of 0 or below converts to an invalid sum, which leaves the shekel
    // total invalid from then on.
    Add(own, own.IsHome() ? own : own.ConvertedAt(rate, Money::kHome));
}

Money MoneyTotals::Of(int currency) const
{
    for (const Money& total : m_perCurrency) {
        if (total.Currency() == currency)
            return total;
    }
    return Money::FromHundredths(0, currency);
}
