#include "openformat/FixedWidthRecord.h"

#include "common/UnicodeTextFile.h"

#include <charconv>
#include <cmath>

namespace {

QByteArray zeroPadded(const QByteArray& digits, int width)
{
    QByteArray field(qMax(0, width - int(digits.size())), '0');
    field += digits;
    return field.left(width);
}

} // namespace

QByteArray FixedWidthRecord::FormatAlpha(const QString& text, int width)
{
    // The text is cut in code-page bytes: one byte is one character in Windows-1255.
    QByteArray field = CUnicodeTextFile::Encode(text.isEmpty() ? QStringLiteral("0") : text);
    if (field.size() < width)
        field += QByteArray(width - field.size(), ' ');
    return field.left(width);
}

QByteArray FixedWidthRecord::ScaledDigits(double value, int decimals)
{
    // The shortest decimal text that reads back as the same double: 999999.99 is "999999.99", never
    // 999999.98999... Rounding is then done on those decimal digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const QByteArray text(buffer, result.ptr - buffer);
    const qsizetype point = text.indexOf('.');
    QByteArray whole = point < 0 ? text : text.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= '5';
    fraction = fraction.left(decimals);
    fraction += QByteArray(decimals - fraction.size(), '0');
    QByteArray digits = whole + fraction;
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0)
            digits.prepend('1');
        else
            ++digits[i];
    }
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == '0')
        ++first;
    return digits.mid(first);
}

QByteArray FixedWidthRecord::FormatNumeric(double value, int decimals, bool isSigned, int width)
{
    const QByteArray digits = ScaledDigits(value, decimals);
    if (!isSigned)
        return zeroPadded(digits, width);
    // A negative value keeps its sign even when it rounds to zero.
    return ((value < 0 ? QByteArray("-") : QByteArray("+")) + zeroPadded(digits, width - 1)).left(width);
}

FixedWidthRecord& FixedWidthRecord::Alpha(const QString& text, int width)
{
    m_bytes += FormatAlpha(text, width);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Blank(int width)
{
    m_bytes += QByteArray(width, ' ');
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Number(double value, int width, int decimals)
{
    m_bytes += FormatNumeric(value, decimals, false, width);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Signed(double value, int width, int decimals)
{
    m_bytes += FormatNumeric(value, decimals, true, width);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Digits(const QString& text, int width)
{
    QByteArray digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += char(c.unicode());
    m_bytes += zeroPadded(digits, width);
    return *this;
}
