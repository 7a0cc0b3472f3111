/*
 * Converts a receipt's payments in one pass, keeping running sums in both currencies so that the
 * last line can absorb the rounding difference.
 */
#include "openformat/ReceiptPaymentShekels.h"

#include "common/DocumentAmounts.h"

ReceiptPaymentShekels::ReceiptPaymentShekels(int curr2Code, double rate, double ownNetAndVat, double shekelNetAndVat)
    : m_currency(DocumentAmounts::OwnCurrency(curr2Code))
    , m_rate(rate)
    , m_ownNetAndVat(Money::FromDouble(ownNetAndVat, m_currency))
    , m_shekelNetAndVat(Money::Shekels(shekelNetAndVat))
{
}

QList<Money> ReceiptPaymentShekels::Of(const QList<double>& payments) const
{
    QList<Money> lines;
    if (m_currency == Money::kHome || m_rate <= 0) {
        for (const double payment : payments)
            lines << Money::Shekels(payment);
        return lines;
    }
    Money paid, shekels;
    for (const double payment : payments) {
        const Money own = Money::FromDouble(payment, m_currency);
        paid += own;
        lines << own.ConvertedAt(m_rate);
        shekels += lines.last();
    }
    // Each payment rounded to the agora on its own may leave the lines an agora or two off the header.
    const Money total = m_shekelNetAndVat + (paid - m_ownNetAndVat).ConvertedAt(m_rate);
    // Three payments of 1.00 at rate 3.333 give 3.33 each, 9.99 together; against a header of
    // 10.00 the last becomes 3.34. An invalid sum leaves the converted lines as they are.
    if (!lines.isEmpty() && total.IsValid() && shekels.IsValid())
        lines.last() += total - shekels;
    return lines;
}
