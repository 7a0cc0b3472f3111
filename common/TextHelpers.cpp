#include "common/TextHelpers.h"

#include "platform/afx/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

// A character that shows nothing: any Unicode space or separator, or a zero-width or direction mark.
bool isAnyBlank(QChar c)
{
    switch (c.unicode()) {
    case 0x180E: // Mongolian vowel separator
    case 0x200B: // zero-width space
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
    case 0x061C: // Arabic letter mark
    case 0x2060: // word joiner
    case 0xFEFF: // zero-width no-break space
        return true;
    default:
        return c.isSpace();
    }
}

// A format character that shows nothing and only steers how the letters around it join, break or run: the
// zero-width space, non-joiner and joiner, the word joiner and the invisible operators, the soft hyphen, the
// Mongolian vowel separator, the direction marks, embeddings, overrides and isolates, and the byte-order mark.
bool isInvisibleFormat(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00AD || u == 0x061C || u == 0x180E || (u >= 0x200B && u <= 0x200F) || (u >= 0x202A && u <= 0x202E)
        || (u >= 0x2060 && u <= 0x2064) || (u >= 0x2066 && u <= 0x206F) || u == 0xFEFF;
}

struct DecimalDigits {
    std::string whole;
    std::string fraction;
};

// The exact decimal expansion of |value| as integer digits and fraction digits. A double
// m * 2^(e-53) has at most 53-e fraction digits, so printing that many loses nothing and
// leaves all rounding to us.
DecimalDigits exactDigits(double value, int minFraction)
{
    int exponent = 0;
    std::frexp(value, &exponent);
    const int precision = std::max(minFraction, 53 - exponent);
    const double magnitude = std::fabs(value);
    // Money fits the stack buffer in one pass; only huge or tiny magnitudes need a second one.
    char local[512];
    int size = std::snprintf(local, sizeof local, "%.*f", precision, magnitude);
    if (size <= 0)
        return {};
    std::vector<char> buffer;
    const char* digits = local;
    if (size_t(size) >= sizeof local) {
        buffer.assign(static_cast<size_t>(size) + 1, '\0');
        std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
        digits = buffer.data();
    }
    const std::string text(digits, static_cast<size_t>(size));
    // The point is whatever the C locale of the moment prints: find the first non-digit.
    const size_t point = text.find_first_not_of("0123456789");
    if (point == std::string::npos)
        return { text, std::string() };
    return { text.substr(0, point), text.substr(point + 1) };
}

// The text of a rounded value.
QString scaledText(bool negative, quint64 scaled, int decimals)
{
    char buffer[32];
    char* end = buffer + std::size(buffer);
    const char* start = WriteScaledText(end, negative, scaled, decimals);
    return QString::fromLatin1(start, end - start);
}

// Adds one unit in the last place of a digit string.
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The leading decimal number of a text as the C runtime reads it: blanks, a sign, digits;
// 0 when there are none, clamped to the int range.
int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        number = number * 10 + (text[i].unicode() - u'0');
        if (number > qint64(INT_MAX) + 1)
            break;
    }
    if (negative)
        number = -number;
    return static_cast<int>(std::clamp<qint64>(number, INT_MIN, INT_MAX));
}

QDate firstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

// |value| times 10^decimals, rounded half away from zero from the exact binary value, in whole-number
// arithmetic: the amounts and rates of the lists and documents (up to 3 decimals, below 10^15) never need
// the long decimal expansion. False when the value is outside that range.
bool ScaledAndRounded(double magnitude, int decimals, quint64& out)
{
    static constexpr quint64 kPowers[] = { 1, 10, 100, 1000 };
    if (decimals > 3 || !(magnitude < 1e15))
        return false;
    out = 0;
    if (magnitude == 0)
        return true;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    // magnitude = mantissa / 2^shift exactly; magnitude < 2^50 keeps shift above 0.
    const auto mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const quint64 scaled = mantissa * kPowers[decimals]; // below 2^63
    if (shift >= 64)
        return true; // below half a unit
    const quint64 half = quint64(1) << (shift - 1);
    out = (scaled >> shift) + ((scaled & ((half << 1) - 1)) >= half ? 1 : 0);
    return true;
}

char* WriteScaledText(char* end, bool negative, quint64 scaled, int decimals)
{
    char* p = end;
    int digits = 0;
    do {
        *--p = char('0' + scaled % 10);
        scaled /= 10;
        if (++digits == decimals)
            *--p = '.';
    } while (scaled != 0 || digits <= decimals);
    if (negative)
        *--p = '-';
    return p;
}

namespace {
// Where the text starts and ends once the blanks that blank() tells are off both ends.
template <class Blank> std::pair<qsizetype, qsizetype> unblanked(const QString& text, Blank blank)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return { begin, end };
}
}

QString TrimAndCut(const QString& text, int maxLength)
{
    if (maxLength <= 0)
        return QString();
    const auto [begin, end] = unblanked(text, isBlank);
    qsizetype length = std::min<qsizetype>(end - begin, maxLength);
    // Never keep half of a surrogate pair: that would store a broken character.
    if (length < end - begin && length > 0 && text[begin + length - 1].isHighSurrogate()
        && text[begin + length].isLowSurrogate())
        --length;
    return text.mid(begin, length);
}

QString TrimAnyBlankAndCut(const QString& text, int maxLength)
{
    const auto [begin, end] = unblanked(text, isAnyBlank);
    QString kept = TrimAndCut(text.mid(begin, end - begin), maxLength);
    while (!kept.isEmpty() && isAnyBlank(kept.back()))
        kept.chop(1);
    return kept;
}

QString FoldAnyBlankAndCut(const QString& text, int maxLength)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!isAnyBlank(text[i])) {
            folded += text[i++];
            continue;
        }
        // A run of blanks: one plain space when any of it shows as a space; invisible marks alone stay.
        const qsizetype begin = i;
        bool space = false;
        for (; i < text.size() && isAnyBlank(text[i]); ++i)
            space = space || text[i].isSpace();
        if (space)
            folded += u' ';
        else
            folded += QStringView(text).mid(begin, i - begin);
    }
    return TrimAnyBlankAndCut(folded, maxLength);
}

QString FoldNameAndCut(const QString& text, int maxLength)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (!isInvisibleFormat(c))
            shown += c;
    }
    return FoldAnyBlankAndCut(shown, maxLength);
}

QString TrimAroundValue(const QString& text)
{
    const auto [begin, end] = unblanked(
        text, [](QChar c) { return isAnyBlank(c) || isInvisibleFormat(c) || c.category() == QChar::Other_Control; });
    return text.mid(begin, end - begin);
}

QString FloatToText(double value, int decimals)
{
    decimals = std::max(decimals, 0);
    if (!std::isfinite(value))
        return QString::number(value);
    quint64 scaled = 0;
    if (ScaledAndRounded(std::fabs(value), decimals, scaled))
        return scaled == 0 && decimals == 0 ? QStringLiteral("0") : scaledText(value < 0, scaled, decimals);

    const DecimalDigits exact = exactDigits(value, decimals + 1);
    std::string digits = exact.whole + exact.fraction.substr(0, static_cast<size_t>(decimals));
    if (exact.fraction[static_cast<size_t>(decimals)] >= '5')
        incrementDigits(digits);

    const bool roundsToZero = digits.find_first_not_of('0') == std::string::npos;
    if (roundsToZero && decimals == 0)
        return QStringLiteral("0");

    std::string integerPart = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
    if (integerPart.empty())
        integerPart.assign(1, '0');

    std::string result = value < 0 ? "-" : "";
    result += integerPart;
    if (decimals > 0) {
        result += '.';
        result.append(digits, digits.size() - static_cast<size_t>(decimals));
    }
    return QString::fromLatin1(result.data(), static_cast<qsizetype>(result.size()));
}

QString IntToText(int value)
{
    return QString::number(value);
}

QString LongToText(qint64 value)
{
    return QString::number(value);
}

QString StripImgTag(const QString& html)
{
    const qsizetype start = html.indexOf(QLatin1String("<img"));
    if (start < 0)
        return html;
    const qsizetype close = html.indexOf(u'>', start);
    // An element without its ">" is not a whole image element: leave the text alone.
    if (close < 0)
        return html;
    return html.left(start) + html.mid(close + 1);
}

QString FormatDateText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(MonthAbbrev(date.month()))
        .arg(date.year());
}

QString FormatDateText(const QDateTime& date)
{
    return FormatDateText(date.date());
}

QString MonthAbbrev(int month)
{
    static const char* const names[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[month - 1]);
}

int DateTextToNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return leadingNumber(text.right(4) + text.mid(3, 2) + text.left(2));
}

QDateTime DueDateFromTerms(const QDateTime& date, int days)
{
    if (days == 0)
        return date;
    const QDate day = date.date();
    const QDate lastOfMonth = firstOfMonth(day).addMonths(1).addDays(-1);
    QDateTime due = date;
    due.setTime(QTime(0, 0));
    due.setDate(lastOfMonth.addDays(days));
    return due;
}

QDateTime FirstDayOfThisMonth()
{
    return QDateTime(firstOfMonth(Clock::Now().date()), QTime(0, 0));
}

QDateTime LastDayOfThisMonth()
{
    return QDateTime(firstOfMonth(Clock::Now().date()).addMonths(1).addDays(-1), QTime(0, 0));
}

QString SqlDate(const QDate& date)
{
    return u'#' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'#';
}

QString SqlDateEnd(const QDate& date)
{
    return u'#' + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59#");
}

QString HtmlEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
