#pragma once

#include <QString>
#include <QtGlobal>

// A sum of money: a whole number of the currency's hundredths (agorot, cents) and the code of the
// currency it is in (TblCurrency's code; 1 is the home currency, the shekel). Amounts are summed,
// converted and rounded only through this type, so that a total is exactly the sum of the figures
// shown and one rounding rule holds everywhere: half away from zero, to the hundredth.
//
// Two sums of different currencies never add up: operator+ and operator- on them give an invalid
// sum (IsValid() false, which shows as an empty text and stays invalid through further sums), and
// the only way from one currency to another is ConvertedAt with a named rate. A default-made sum is
// zero in no currency yet and takes the currency of the first sum added to it, so that a total can
// start empty.
class Money {
public:
    static constexpr int kHome = 1;
    static constexpr int kNone = 0;

    constexpr Money() = default;
    // The amount rounded half away from zero to the hundredth (1.005 → 1.01, as its decimal text
    // reads); a value that is not a number, or beyond ±10^15, gives an invalid sum.
    static Money FromDouble(double amount, int currency);
    static Money Shekels(double amount) { return FromDouble(amount, kHome); }
    static constexpr Money FromHundredths(qint64 hundredths, int currency) { return Money(hundredths, currency); }
    static Money Invalid();

    qint64 Hundredths() const { return m_hundredths; }
    int Currency() const { return m_currency; }
    bool IsValid() const { return m_currency >= 0; }
    bool IsZero() const { return m_hundredths == 0; }
    bool IsHome() const { return m_currency == kHome; }
    // The value for a REAL column or a calculation that is not money (a percent of it).
    double ToDouble() const { return static_cast<double>(m_hundredths) / 100.0; }
    // "1234.50", "-0.05"; an invalid sum gives an empty text.
    QString Text() const;

    // This sum in another currency at the given rate (units of that currency per unit of this one,
    // e.g. 3.8765 shekels a dollar), rounded once, half away from zero; a rate of 0 or below, or an
    // invalid sum, gives an invalid sum.
    Money ConvertedAt(double rate, int currency = kHome) const;
    // The way back: this sum (say, shekels) in the currency whose rate is given (shekels a dollar), so
    // divided by the rate, rounded once; a rate of 0 or below, or an invalid sum, gives an invalid sum.
    Money ConvertedBackAt(double rate, int currency) const;
    // rate percent of this sum (a VAT percent), rounded once.
    Money Percent(double percent) const;
    // The part of this sum before percent was added to it (the net of a price that includes VAT), rounded once.
    Money BeforePercent(double percent) const;
    // This sum rounded half away from zero to whole units (shekels, dollars), for a field that shows no hundredths.
    Money RoundedToUnits() const;

    Money operator-() const;
    Money operator+(const Money& other) const;
    Money operator-(const Money& other) const;
    Money& operator+=(const Money& other) { return *this = *this + other; }
    Money& operator-=(const Money& other) { return *this = *this - other; }
    // Equal when both are valid, of one currency (or zero in no currency) and of the same amount.
    bool operator==(const Money& other) const;
    bool operator!=(const Money& other) const { return !(*this == other); }

private:
    constexpr Money(qint64 hundredths, int currency)
        : m_hundredths(hundredths)
        , m_currency(currency)
    {
    }
    // The currency two sums share, kNone when both are zero of no currency, -1 when they differ.
    static int SharedCurrency(const Money& a, const Money& b);

    qint64 m_hundredths = 0;
    int m_currency = kNone;
};
