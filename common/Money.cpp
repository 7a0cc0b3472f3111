#include "common/Money.h"

#include "common/TextHelpers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {
constexpr double kLimit = 1e15;

// Half away from zero to a whole number; a value such as 100.49999999999999 that stands for a decimal
// 100.5 is nudged by a few units of its last place first, so it rounds as its decimal text reads.
qint64 roundHalfAway(double scaled)
{
    const double nudged = scaled + std::copysign(std::abs(scaled) * 1e-12, scaled);
    return static_cast<qint64>(std::round(nudged));
}

// An amount to hundredths, half away from zero, as the shortest decimal text that reads back as the
// same double rounds: 1.005 (held as 1.00499999…) is 1.01, 123456789012.34 stays exact.
qint64 hundredthsOf(double amount)
{
    // Unless the amount lies within a few units of its last place of a half hundredth, its shortest text
    // and the double itself round alike: round the double (list fills call this once a row or more).
    const double scaled = amount * 100.0;
    const double part = std::abs(scaled - std::trunc(scaled));
    if (std::abs(part - 0.5) > std::abs(scaled) * 1e-14 + 1e-12)
        return static_cast<qint64>(std::round(scaled));

    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, std::abs(amount), std::chars_format::fixed);
    const std::string_view digits(text, static_cast<size_t>(written.ptr - text));
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    qint64 result = 0;
    for (char c : whole)
        result = result * 10 + (c - '0');
    for (size_t i = 0; i < 2; ++i)
        result = result * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 2 && fraction[2] >= '5')
        ++result;
    return amount < 0 ? -result : result;
}

// num / den rounded half away from zero, exactly (den > 0).
qint64 divideRounded(__int128 num, __int128 den)
{
    const bool negative = num < 0;
    const __int128 magnitude = negative ? -num : num;
    const __int128 q = (magnitude * 2 + den) / (den * 2);
    return static_cast<qint64>(negative ? -q : q);
}

// A rate or percent as an exact fraction over 10^6: a typed rate has at most 4 decimals, a percent 2.
constexpr qint64 kScale = 1000000;
bool scaledFactor(double factor, qint64& out)
{
    if (!std::isfinite(factor) || std::abs(factor) >= 1e9)
        return false;
    out = roundHalfAway(factor * kScale);
    return true;
}
}

Money Money::FromDouble(double amount, int currency)
{
    if (!std::isfinite(amount) || std::abs(amount) >= kLimit || currency < 0)
        return Invalid();
    return Money(hundredthsOf(amount), currency);
}

Money Money::Invalid()
{
    return Money(0, -1);
}

QString Money::Text() const
{
    if (!IsValid())
        return QString();
    char buffer[32];
    char* end = buffer + sizeof buffer;
    const bool negative = m_hundredths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(m_hundredths) : quint64(m_hundredths);
    const char* start = WriteScaledText(end, negative, magnitude, 2);
    return QString::fromLatin1(start, end - start);
}

Money Money::ConvertedAt(double rate, int currency) const
{
    qint64 factor = 0;
    if (!IsValid() || currency < 0 || !scaledFactor(rate, factor) || factor <= 0)
        return Invalid();
    return Money(divideRounded(static_cast<__int128>(m_hundredths) * factor, kScale), currency);
}

Money Money::ConvertedBackAt(double rate, int currency) const
{
    qint64 factor = 0;
    if (!IsValid() || currency < 0 || !scaledFactor(rate, factor) || factor <= 0)
        return Invalid();
    return Money(divideRounded(static_cast<__int128>(m_hundredths) * kScale, factor), currency);
}

Money Money::Percent(double percent) const
{
    qint64 factor = 0;
    if (!IsValid() || !scaledFactor(percent, factor))
        return Invalid();
    return Money(divideRounded(static_cast<__int128>(m_hundredths) * factor, kScale * 100), m_currency);
}

Money Money::BeforePercent(double percent) const
{
    qint64 factor = 0;
    if (!IsValid() || !scaledFactor(percent, factor) || factor <= -kScale * 100)
        return Invalid();
    return Money(divideRounded(static_cast<__int128>(m_hundredths) * kScale * 100, kScale * 100 + factor), m_currency);
}

Money Money::RoundedToUnits() const
{
    if (!IsValid())
        return Invalid();
    return Money(divideRounded(m_hundredths, 100) * 100, m_currency);
}

int Money::SharedCurrency(const Money& a, const Money& b)
{
    if (!a.IsValid() || !b.IsValid())
        return -1;
    if (a.m_currency == b.m_currency)
        return a.m_currency;
    // A zero of no currency yet takes the other's currency.
    if (a.m_currency == kNone && a.m_hundredths == 0)
        return b.m_currency;
    if (b.m_currency == kNone && b.m_hundredths == 0)
        return a.m_currency;
    return -1;
}

Money Money::operator-() const
{
    return IsValid() ? Money(-m_hundredths, m_currency) : Invalid();
}

Money Money::operator+(const Money& other) const
{
    const int currency = SharedCurrency(*this, other);
    if (currency < 0)
        return Invalid();
    return Money(m_hundredths + other.m_hundredths, currency);
}

Money Money::operator-(const Money& other) const
{
    return *this + (-other);
}

bool Money::operator==(const Money& other) const
{
    return SharedCurrency(*this, other) >= 0 && m_hundredths == other.m_hundredths;
}
