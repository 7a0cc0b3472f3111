/*
 * Gives SQLite the Jet functions for dates, rounding, formatting and choosing values.
 * RegisterJetFunctions walks a table and binds its entries to one connection, after which SQLite
 * calls them while it runs statements. Such a call turns its SQL values into Qt ones, hands the
 * work to a plain helper such as dateAdd or fixedDecimals, and writes the answer back into the
 * context. Dates travel as text in the form that SqlTextToDateTime and DateTimeToSqlText share. A
 * date argument that cannot be read mostly gives NULL, while an unknown interval makes the
 * statement fail.
 */
#include "platform/ado/JetFunctions.h"

#include "platform/ado/JetSql.h"
#include "platform/afx/Clock.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {
bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

QString textOf(sqlite3_value* value)
{
    // The text is fetched before its length: the fetch may convert the value (a number, say), and
    // sqlite3_value_bytes then counts the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

std::optional<QDateTime> dateOf(sqlite3_value* value)
{
    // A number is never taken for a date, so the callers can tell a count of days from a date by
    // trying this first.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const QDateTime when = SqlTextToDateTime(textOf(value));
    return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this function returns.
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* context, const QDateTime& when)
{
    if (when.isValid())
        resultText(context, DateTimeToSqlText(when));
    else
        sqlite3_result_null(context);
}

void resultWhole(sqlite3_context* context, double value)
{
    // The bounds stay just inside the 64-bit range (about 9.22e18), beyond which the cast is
    // undefined. Larger values, and NaN, which fails both comparisons, go out as a real.
    if (value >= -9.2e18 && value <= 9.2e18)
        sqlite3_result_int64(context, sqlite3_int64(value));
    else
        sqlite3_result_double(context, value);
}

bool isTrue(sqlite3_value* value)
{
    // NULL counts as false, and so does text that does not start with a number, since SQLite reads
    // it as 0.
    return !isNull(value) && sqlite3_value_double(value) != 0.0;
}

// Whole seconds from a fixed origin, reading the local time as written (no daylight-saving jumps).
qint64 wallSeconds(const QDateTime& when)
{
    return QDateTime(when.date(), when.time(), Qt::UTC).toSecsSinceEpoch();
}

// Division rounding down, where C++ rounds toward zero: floorDiv(-1, 60) is -1, not 0. Moments
// before 1970 have negative seconds, and without this the minutes on both sides of the origin
// would share the number 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The interval must come trimmed and in lower case, as intervalOf gives it. An empty result means
// the interval is unknown, which the caller turns into an SQL error. Months are "m", minutes "n".
std::optional<int> datePart(const QString& interval, const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    if (interval == QLatin1String("yyyy"))
        return date.year();
    // May: (5 - 1) / 3 + 1 = 2.
    if (interval == QLatin1String("q"))
        return (date.month() - 1) / 3 + 1;
    if (interval == QLatin1String("m"))
        return date.month();
    if (interval == QLatin1String("y"))
        return date.dayOfYear();
    if (interval == QLatin1String("d"))
        return date.day();
    // Qt counts Monday as 1 to Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 7.
    if (interval == QLatin1String("w"))
        return date.dayOfWeek() % 7 + 1; // Sunday is 1
    if (interval == QLatin1String("h"))
        return time.hour();
    if (interval == QLatin1String("n"))
        return time.minute();
    if (interval == QLatin1String("s"))
        return time.second();
    return std::nullopt;
}

std::optional<QDateTime> dateAdd(const QString& interval, qint64 n, const QDateTime& when)
{
    // Years, quarters and months go by the calendar: Qt falls back to the last day of a shorter
    // month, so 31 January plus one month is the end of February.
    if (interval == QLatin1String("yyyy"))
        return when.addYears(int(n));
    if (interval == QLatin1String("q"))
        return when.addMonths(int(3 * n));
    if (interval == QLatin1String("m"))
        return when.addMonths(int(n));
    // All three move by single days; "w" is no week here, "ww" is.
    if (interval == QLatin1String("d") || interval == QLatin1String("y") || interval == QLatin1String("w"))
        return when.addDays(n);
    if (interval == QLatin1String("ww"))
        return when.addDays(7 * n);
    if (interval == QLatin1String("h"))
        return when.addSecs(3600 * n);
    if (interval == QLatin1String("n"))
        return when.addSecs(60 * n);
    if (interval == QLatin1String("s"))
        return when.addSecs(n);
    return std::nullopt;
}

// Mostly counts the calendar borders crossed, not the time elapsed: from 31 December to 1 January
// is one year, one quarter and one month. The result is negative when to lies before from.
std::optional<qint64> dateDiff(const QString& interval, const QDateTime& from, const QDateTime& to)
{
    const QDate a = from.date();
    const QDate b = to.date();
    if (interval == QLatin1String("yyyy"))
        return b.year() - a.year();
    if (interval == QLatin1String("q"))
        return (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    if (interval == QLatin1String("m"))
        return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    if (interval == QLatin1String("d") || interval == QLatin1String("y"))
        return a.daysTo(b);
    // The exception: whole spans of seven days, with the rest dropped, so 13 days give 1.
    if (interval == QLatin1String("w"))
        return a.daysTo(b) / 7;
    const qint64 seconds[] = { 3600, 60, 1 };
    const char* names[] = { "h", "n", "s" };
    for (int i = 0; i < 3; ++i) {
        // Both moments become the number of their hour, minute or second before the subtraction:
        // 10:59 to 11:01 is one hour, 10:01 to 10:59 none.
        if (interval == QLatin1String(names[i]))
            return floorDiv(wallSeconds(to), seconds[i]) - floorDiv(wallSeconds(from), seconds[i]);
    }
    return std::nullopt;
}

QString intervalOf(sqlite3_value* value)
{
    return textOf(value).trimmed().toLower();
}

// Fixed decimals, rounding half away from zero on the value's shortest decimal text,
// so 2.675 gives 2.68 although its binary double lies just below.
QString fixedDecimals(double value, int decimals)
{
    // The digits are rounded as text. For 2.675 and two decimals, digits is "2675" and keep is 3;
    // the digit there, 5, sets the carry, and "267" becomes "268", then "2.68".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = text.size();
        text += QLatin1Char('.');
    }
    QString digits = text.left(point) + text.mid(point + 1);
    const qsizetype keep = point + decimals;
    // Zeros are added so that a digit to round on exists at keep: 7 with two decimals becomes
    // "7000".
    digits = digits.leftJustified(keep + 1, QLatin1Char('0'));
    bool carry = digits[keep] >= QLatin1Char('5');
    digits.truncate(keep);
    for (qsizetype i = keep - 1; carry && i >= 0; --i) {
        carry = digits[i] == QLatin1Char('9');
        digits[i] = carry ? QLatin1Char('0') : QChar(digits[i].unicode() + 1);
    }
    // A carry out of the first digit makes the number one place longer: 9.996 leaves "000", which
    // becomes "1000" with the point after two digits, 10.00.
    if (carry) {
        digits.prepend(QLatin1Char('1'));
        ++point;
    }
    QString result = decimals > 0 ? digits.left(point) + QLatin1Char('.') + digits.mid(point) : digits;
    // A value rounded to nothing loses its sign: -0.001 with two decimals is "0.00".
    const bool zero = !result.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && !zero ? QStringLiteral("-") : QString()) + result;
}

QString formatDate(const QDateTime& when, const QString& picture)
{
    // Longer tokens stand before their shorter forms, since the first alternative that fits wins:
    // otherwise "yyyy" would be read as "yy" twice. "m" is always the month; minutes are "n".
    static const QRegularExpression token(
        QStringLiteral("yyyy|yy|mm|m|dd|d|hh|h|nn|n|ss|s"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : token.globalMatch(picture)) {
        // Text between two tokens is copied as it stands; at marks the end of the last token. So
        // "dd.mm.yyyy" gives 05.03.2024 for 5 March 2024.
        out += QStringView(picture).mid(at, m.capturedStart() - at);
        const QString t = m.captured().toLower();
        const QDate d = when.date();
        const QTime c = when.time();
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (t == QLatin1String("yyyy"))
            out += QString::number(d.year());
        else if (t == QLatin1String("yy"))
            out += two(d.year() % 100);
        else if (t == QLatin1String("mm"))
            out += two(d.month());
        else if (t == QLatin1String("m"))
            out += QString::number(d.month());
        else if (t == QLatin1String("dd"))
            out += two(d.day());
        else if (t == QLatin1String("d"))
            out += QString::number(d.day());
        else if (t == QLatin1String("hh"))
            out += two(c.hour());
        else if (t == QLatin1String("h"))
            out += QString::number(c.hour());
        else if (t == QLatin1String("nn"))
            out += two(c.minute());
        else if (t == QLatin1String("n"))
            out += QString::number(c.minute());
        else if (t == QLatin1String("ss"))
            out += two(c.second());
        else
            out += QString::number(c.second());
        at = m.capturedEnd();
    }
    return out + picture.mid(at);
}

void jetNz(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 1 || argc > 2) {
        sqlite3_result_error(context, "Nz takes one or two arguments", -1);
        return;
    }
    // Only NULL is replaced: zero and empty text go back unchanged, with their own type.
    if (!isNull(argv[0]))
        sqlite3_result_value(context, argv[0]);
    else if (argc == 2)
        sqlite3_result_value(context, argv[1]);
    else
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

void jetSwitch(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc % 2 != 0) {
        sqlite3_result_error(context, "Switch takes pairs of condition and value", -1);
        return;
    }
    // The first true condition wins, and with none the result is NULL. SQLite has worked out all
    // arguments before the call, so a later one that fails stops the statement even when an
    // earlier condition is true.
    for (int i = 0; i < argc; i += 2) {
        if (isTrue(argv[i])) {
            sqlite3_result_value(context, argv[i + 1]);
            return;
        }
    }
    sqlite3_result_null(context);
}

void jetDate(sqlite3_context* context, int, sqlite3_value**)
{
    resultDate(context, QDateTime(Clock::Today(), QTime(0, 0)));
}

void jetNow(sqlite3_context* context, int, sqlite3_value**)
{
    const QDateTime now = Clock::Now();
    // Rebuilt without milliseconds: 14:05:09.730 becomes 14:05:09.
    resultDate(context, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

// SQLite's callback gets no interval name here, so each of Year, Month and Day is its own
// instance, with Part as the index into intervals. datePart's result is used untested, so every
// name in that array must be one it knows.
template <int Part> void jetDatePartOf(sqlite3_context* context, int, sqlite3_value** argv)
{
    static const QString intervals[] = { QStringLiteral("yyyy"), QStringLiteral("m"), QStringLiteral("d") };
    const std::optional<QDateTime> when = dateOf(argv[0]);
    if (when)
        sqlite3_result_int(context, *datePart(intervals[Part], *when));
    else
        sqlite3_result_null(context);
}

void jetDatePart(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 2) {
        sqlite3_result_error(context, "DatePart takes an interval and a date", -1);
        return;
    }
    // The date is looked at before the interval: without a readable date the answer is NULL, even
    // for an unknown interval.
    const std::optional<QDateTime> when = dateOf(argv[1]);
    if (!when) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<int> part = datePart(intervalOf(argv[0]), *when);
    if (part)
        sqlite3_result_int(context, *part);
    else
        sqlite3_result_error(context, "DatePart: unknown interval", -1);
}

void jetDateAdd(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<QDateTime> when = dateOf(argv[2]);
    if (!when || isNull(argv[1])) {
        sqlite3_result_null(context);
        return;
    }
    // A fractional count is rounded, halves away from zero: 1.5 moves by 2, -1.5 by -2.
    const qint64 n = std::llround(sqlite3_value_double(argv[1]));
    const std::optional<QDateTime> moved = dateAdd(intervalOf(argv[0]), n, *when);
    if (moved)
        resultDate(context, *moved);
    else
        sqlite3_result_error(context, "DateAdd: unknown interval", -1);
}

void jetDateDiff(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 3) {
        sqlite3_result_error(context, "DateDiff takes an interval and two dates", -1);
        return;
    }
    const std::optional<QDateTime> from = dateOf(argv[1]);
    const std::optional<QDateTime> to = dateOf(argv[2]);
    if (!from || !to) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<qint64> diff = dateDiff(intervalOf(argv[0]), *from, *to);
    if (diff)
        sqlite3_result_int64(context, *diff);
    else
        sqlite3_result_error(context, "DateDiff: unknown interval", -1);
}

// A number of days as Jet reads it beside a date: an integer, a real, or text that is a number.
std::optional<double> daysOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        bool ok = false;
        // The whole text must be a number: " 2.5 " is 2.5, while "3 days" is refused.
        const double days = textOf(value).trimmed().toDouble(&ok);
        return ok ? std::optional<double>(days) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QDateTime plusDays(const QDateTime& when, double days)
{
    // Rounded to whole seconds, because a fraction such as a third of a day is not exact in binary
    // and cutting it off could lose a second. 1.5 days are 129600 seconds.
    return when.addSecs(qint64(std::llround(days * 86400.0)));
}

// date + days.
void jetDatePlus(sqlite3_context* context, int, sqlite3_value** argv)
{
    // NULL is answered first; further down it would count as a wrong type and raise the error.
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(context);
    const std::optional<QDateTime> when = dateOf(argv[0]);
    const std::optional<double> days = daysOf(argv[1]);
    if (!when || !days)
        return sqlite3_result_error(context, "Date arithmetic: only a number of days can be added to a date", -1);
    resultDate(context, plusDays(*when, *days));
}

// date - days, or date - date: the days between them (with their fraction, as Jet gives it).
void jetDateMinus(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(context);
    const std::optional<QDateTime> when = dateOf(argv[0]);
    if (!when)
        return sqlite3_result_error(context, "Date arithmetic: the left side is not a date", -1);
    // The right side is tried as a date before it is tried as a number, which decides between a
    // difference and an earlier date.
    if (const std::optional<QDateTime> other = dateOf(argv[1])) {
        const double days = double(wallSeconds(*when) - wallSeconds(*other)) / 86400.0;
        // A whole difference is returned as an integer, others as a real: from 1 January 00:00 to
        // 3 January 00:00 is 2, to 2 January 12:00 is 1.5.
        if (days == std::floor(days))
            resultWhole(context, days);
        else
            sqlite3_result_double(context, days);
        return;
    }
    const std::optional<double> days = daysOf(argv[1]);
    if (!days)
        return sqlite3_result_error(context, "Date arithmetic: only days or a date can be taken from a date", -1);
    resultDate(context, plusDays(*when, -*days));
}

void jetInt(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Text that looks like a number takes part as one, so '3.7' gives 3; other text and blobs end
    // in the error.
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        break;
    case SQLITE_INTEGER:
        // Not passed through a double, which would lose digits of large integers.
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        break;
    case SQLITE_FLOAT:
        // Rounds down, also below zero: -2.5 gives -3.
        resultWhole(context, std::floor(sqlite3_value_double(argv[0])));
        break;
    default:
        sqlite3_result_error(context, "Int: type mismatch", -1);
    }
}

void jetFormat(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Matches "0" or "0." followed by zeros. The length of the captured zeros is the number of
    // decimals, 0 when there is no point.
    static const QRegularExpression numberForm(QStringLiteral("^0(?:\\.(0+))?$"));
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString picture = textOf(argv[1]);
    const QRegularExpressionMatch number = numberForm.match(picture);
    const int numericType = sqlite3_value_numeric_type(argv[0]);
    if (number.hasMatch() && (numericType == SQLITE_INTEGER || numericType == SQLITE_FLOAT)) {
        resultText(context, fixedDecimals(sqlite3_value_double(argv[0]), int(number.capturedLength(1))));
        return;
    }
    const std::optional<QDateTime> when = dateOf(argv[0]);
    // What fits neither form comes back as its own text: a number with a date picture, or a date
    // with a number picture.
    if (when && !number.hasMatch())
        resultText(context, formatDate(*when, picture));
    else
        resultText(context, textOf(argv[0]));
}

struct JetFunction {
    const char* name;
    // -1 accepts any number of arguments, so the function must check argc itself. With a fixed
    // count SQLite refuses other calls, and the function may read argv unchecked.
    int arguments;
    // Lets SQLite reuse a result for equal arguments. It must stay false for what reads the clock.
    bool deterministic;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite prefers an entry with the exact argument count, so Date without arguments comes here
// while its own date('now') still works.
const JetFunction kJetFunctions[] = {
    { "Nz", -1, true, jetNz },
    { "Switch", -1, true, jetSwitch },
    { "Date", 0, false, jetDate },
    { "Now", 0, false, jetNow },
    { "Year", 1, true, jetDatePartOf<0> },
    { "Month", 1, true, jetDatePartOf<1> },
    { "Day", 1, true, jetDatePartOf<2> },
    { "DatePart", -1, true, jetDatePart },
    { "DateAdd", 3, true, jetDateAdd },
    { "DateDiff", -1, true, jetDateDiff },
    { "JetDatePlus", 2, true, jetDatePlus },
    { "JetDateMinus", 2, true, jetDateMinus },
    { "Int", 1, true, jetInt },
    { "Format", 2, true, jetFormat },
};
}

// Functions belong to one connection, so each new one needs this call. It stops at the first
// failure, leaving the earlier entries registered.
bool RegisterJetFunctions(sqlite3* db)
{
    for (const JetFunction& f : kJetFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.call, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return true;
}
