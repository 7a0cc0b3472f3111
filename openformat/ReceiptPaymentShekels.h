#pragma once

#include "common/Money.h"

#include <QList>

// A receipt's payments in shekels, as its payment lines carry them. A receipt in a foreign currency was paid
// in that currency: each payment is taken at the receipt's own rate, and together the lines make the
// receipt's shekels as its header states them, to the agora (the last line takes what the others leave; a
// payment beyond the receipt's net and VAT, or short of them, counts at the same rate). A home-currency
// receipt's payments, or those of a foreign receipt without a rate, are shekels as they stand.
class ReceiptPaymentShekels {
public:
    // The receipt's second currency and rate, its net plus VAT in its own currency and the same in shekels.
    ReceiptPaymentShekels(int curr2Code, double rate, double ownNetAndVat, double shekelNetAndVat);

    // The receipt's payments, in its own currency, in shekels, in the same order.
    QList<Money> Of(const QList<double>& payments) const;

private:
    int m_currency;
    double m_rate;
    Money m_ownNetAndVat;
    Money m_shekelNetAndVat;
};
