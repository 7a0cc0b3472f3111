#pragma once

#include "common/Money.h"

#include <QList>

// The closing totals of a listing whose rows may be in several currencies: one total per currency,
// in the order the currencies first appear, and one total in shekels, each row converted at its own
// document's rate (a home-currency row counts as it is). Every total is the sum of the figures
// added, so a total shown under a column is the sum of the values shown in it.
class MoneyTotals {
public:
    // A row's amount in its own currency and its shekel value as the row shows it (for a document,
    // its stored shekel column; for a home-currency row, the amount itself).
    void Add(const Money& own, const Money& shekels);
    // A row whose shekel value is its own amount converted at rate.
    void AddAt(const Money& own, double rate);

    // The total of one currency (zero in that currency when no row had it).
    Money Of(int currency) const;
    // Each currency's total, in the order the currencies first appeared.
    const QList<Money>& PerCurrency() const { return m_perCurrency; }
    Money Shekels() const { return m_shekels; }
    bool HasSeveralCurrencies() const { return m_perCurrency.size() > 1; }
    bool IsValid() const { return m_shekels.IsValid(); }

private:
    QList<Money> m_perCurrency;
    Money m_shekels = Money::FromHundredths(0, Money::kHome);
};
