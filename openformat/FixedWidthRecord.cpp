#include "openformat/FixedWidthRecord.h"

#include "common/UnicodeTextFile.h"
#include "platform/afx/OneLineText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The byte of every character that one byte of the code page stands for; -1 for the others.
std::vector<short> codePageBytes()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte)
        all[byte] = char(byte);
    const QString chars = CUnicodeTextFile::Decode(all, CUnicodeTextFile::codePageAnsi).value_or(QString());
    std::vector<short> bytes(0x10000, -1);
    std::vector<int> uses(0x10000, 0);
    for (qsizetype byte = 0; byte < chars.size(); ++byte) {
        const char16_t c = chars.at(byte).unicode();
        if (c != 0xFFFD && ++uses[c] == 1)
            bytes[c] = short(byte);
    }
    // A character that two bytes stand for is left to the converter's own choice.
    for (int c = 0; c < 0x10000; ++c)
        if (uses[c] > 1)
            bytes[c] = -1;
    return bytes;
}

// The text in the code page, as CUnicodeTextFile::Encode writes it: a text whose every character has its
// own byte is mapped byte by byte, without opening a converter for every field of every record.
QByteArray encode(const QString& text)
{
    static const std::vector<short> bytes = codePageBytes();
    // Plain letters and signs compose with nothing: only a text with other characters needs composing.
    const bool plain = std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return (c >= u' ' && c <= u'~') || (c >= u'\u05D0' && c <= u'\u05EA'); });
    const QString composed = plain ? text : text.normalized(QString::NormalizationForm_C);
    QByteArray encoded(composed.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const short byte = bytes[composed.at(i).unicode()];
        if (byte < 0)
            return CUnicodeTextFile::Encode(text);
        encoded[i] = char(byte);
    }
    return encoded;
}

// Room for the digits of any double with its decimals, and a carry.
constexpr int kMaxDigits = 420;

// The decimal digits of |value| rounded half away from zero to the decimals, without point and leading
// zeros ("0" for zero), into out; returns how many there are.
int scaledDigits(double value, int decimals, char* out)
{
    // A whole number (record numbers, counts, dates) is its integer's digits.
    const double magnitude = std::fabs(value);
    if (magnitude < 9007199254740992.0 && magnitude == std::floor(magnitude)) {
        const auto end = std::to_chars(out, out + kMaxDigits, qint64(magnitude)).ptr;
        int count = int(end - out);
        if (count == 1 && out[0] == '0')
            decimals = 0;
        for (int i = 0; i < decimals; ++i)
            out[count++] = '0';
        return count;
    }
    // The shortest decimal text that reads back as the same double: 999999.99 is "999999.99", never
    // 999999.98999... Rounding is then done on those decimal digits.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed);
    const int length = result.ec == std::errc() ? int(result.ptr - text) : 0;
    const int whole = int(std::find(text, text + length, '.') - text);
    const char* fraction = text + whole + 1;
    const int fractionLength = whole < length ? length - whole - 1 : 0;

    char* digits = out + 1; // out[0] takes a carry
    std::memcpy(digits, text, size_t(whole));
    int count = whole;
    for (int i = 0; i < decimals; ++i)
        digits[count++] = i < fractionLength ? fraction[i] : '0';
    if (fractionLength > decimals && fraction[decimals] >= '5') {
        int i = count - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0)
            ++digits[i];
        else
            *--digits = '1', ++count;
    }
    int first = 0;
    while (first < count - 1 && digits[first] == '0')
        ++first;
    std::memmove(out, digits + first, size_t(count - first));
    return count - first;
}

// Digits zero-padded on the left to the width; digits that do not fit keep the leftmost ones.
void appendZeroPadded(QByteArray& bytes, const char* digits, int count, int width)
{
    if (count >= width) {
        bytes.append(digits, width);
        return;
    }
    bytes.append(width - count, '0');
    bytes.append(digits, count);
}

void appendNumeric(QByteArray& bytes, double value, int decimals, bool isSigned, int width)
{
    char digits[kMaxDigits];
    const int count = scaledDigits(value, decimals, digits);
    if (isSigned) {
        // A negative value keeps its sign even when it rounds to zero.
        bytes.append(value < 0 ? '-' : '+');
        --width;
    }
    appendZeroPadded(bytes, digits, count, width);
}

void appendAlpha(QByteArray& bytes, const QString& text, int width)
{
    // The text is cut in code-page bytes: one byte is one character in Windows-1255. A line break or another
    // control character stored in the text is a space, so that the record stays one line of its width.
    const QByteArray field = encode(text.isEmpty() ? QStringLiteral("0") : AfxOneLineText(text));
    if (field.size() >= width) {
        bytes.append(field.constData(), width);
        return;
    }
    bytes.append(field);
    bytes.append(width - field.size(), ' ');
}

} // namespace

FixedWidthRecord::FixedWidthRecord()
{
    m_bytes.reserve(512);
}

QByteArray FixedWidthRecord::FormatAlpha(const QString& text, int width)
{
    QByteArray field;
    appendAlpha(field, text, width);
    return field;
}

QByteArray FixedWidthRecord::ScaledDigits(double value, int decimals)
{
    char digits[kMaxDigits];
    return QByteArray(digits, scaledDigits(value, decimals, digits));
}

QByteArray FixedWidthRecord::FormatNumeric(double value, int decimals, bool isSigned, int width)
{
    QByteArray field;
    appendNumeric(field, value, decimals, isSigned, width);
    return field;
}

FixedWidthRecord& FixedWidthRecord::Alpha(const QString& text, int width)
{
    appendAlpha(m_bytes, text, width);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Blank(int width)
{
    m_bytes.append(width, ' ');
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Number(double value, int width, int decimals)
{
    appendNumeric(m_bytes, value, decimals, false, width);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Signed(double value, int width, int decimals)
{
    appendNumeric(m_bytes, value, decimals, true, width);
    return *this;
}

FixedWidthRecord& FixedWidthRecord::Digits(const QString& text, int width)
{
    QVarLengthArray<char, 32> digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(char(c.unicode()));
    appendZeroPadded(m_bytes, digits.constData(), int(digits.size()), width);
    return *this;
}
