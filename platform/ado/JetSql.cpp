/*
 * Turns Jet statements into SQLite text and converts dates, floats and parameter values for
 * storage and tracing. RewriteJetSql works in two passes: DateArithmetic first tokenizes the Jet
 * text and wraps + and - on dates into function calls, then a character scan rewrites literals,
 * names and operators. The order matters, because the first pass recognises dates by their #
 * marks, which the second replaces with quoted text. skipLiteral keeps both passes and the trace
 * expansion out of quoted text and comments. A refusal in the first pass ends the rewrite with an
 * empty result. The date text written by DateTimeToSqlText is shared by literals, trace output and
 * SqlTextToDateTime.
 */
#include "platform/ado/JetSql.h"

#include <QRegularExpression>

#include <charconv>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past the literal, bracketed name or comment that starts at i; i itself when none starts there.
qsizetype skipLiteral(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (sql[j] != c)
                continue;
            if (j + 1 < n && sql[j + 1] == c) {
                ++j; // a doubled quote stands for one
                continue;
            }
            return j + 1;
        }
        // An unterminated quote claims the rest of the statement, so nothing after it is
        // rewritten.
        return n;
    }
    // Comments must be passed over whole: otherwise the slash that opens one would be taken for a
    // division and rewritten.
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// Takes the text between two # marks and gives the quoted SQLite literal, or nullopt when it has
// neither form or names an impossible date or time, such as month 13 or hour 24.
std::optional<QString> jetDateLiteral(const QString& body)
{
    // Groups 1 to 3 hold year, month, day; groups 4 to 6 hold month, day, year; groups 7 to 9 hold
    // the optional time, whose seconds may be left out.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:(\d{4})-(\d{1,2})-(\d{1,2})|(\d{1,2})/(\d{1,2})/(\d{4}))(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(body);
    if (!m.hasMatch())
        return std::nullopt;
    const bool iso = m.capturedLength(1) > 0;
    // The slash form is month first: 03/07/2014 gives QDate(2014, 3, 7), which is 7 March.
    const QDate date = iso ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                           : QDate(m.captured(6).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
    // Without seconds, group 9 is empty and toInt gives 0, so 10:30 becomes 10:30:00.
    const QTime time = m.capturedLength(7) > 0
        ? QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt())
        : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QLatin1Char('\'') + DateTimeToSqlText(QDateTime(date, time)) + QLatin1Char('\'');
}

// Double quotes delimit a name in SQLite, so one inside the name is doubled: a"b becomes "a""b".
QString quotedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// A word right after a dot is a column of some table, so t.True keeps its name while a bare True
// becomes -1.
QString rewrittenWord(const QString& word, bool qualified)
{
    if (qualified)
        return word;
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("-1");
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    return word;
}

// Writes one bound value in Jet's notation for the trace. The integer types share one branch, and
// types without a case of their own are quoted as text.
QString traceLiteral(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("NULL");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Float:
        // Widening the float directly would print the binary noise of single precision; going
        // through FloatAsWritten prints 0.17 for 0.17f.
        return QString::number(FloatAsWritten(value.toFloat()), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return when.isValid() ? QLatin1Char('#') + DateTimeToSqlText(when) + QLatin1Char('#') : QStringLiteral("NULL");
    }
    default: {
        QString text = value.toString();
        // Doubling the quotes keeps the literal closed at the right place: O'Brien is traced as
        // 'O''Brien'.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

// ---- Date arithmetic ----
// Jet adds a number to a date as days, and subtracts a date from a date as days; SQLite would read the date
// text as a number (its year) and answer a plain sum without an error. Where one side of + or - is known to be
// a date (a literal, Date(), Now(), or a function that gives a date), the operation becomes JetDatePlus or
// JetDateMinus, which decide by the other side's value. A date on the right of + or - after another operand is
// refused: the left operand could not be told apart here.

struct Token {
    // A token covers the half-open range from start to end in the statement. Literal also stands
    // for a comment, since both come from skipLiteral.
    enum Kind { Space, Literal, Name, DateLiteral, Word, Number, Mark, Other } kind;
    qsizetype start;
    qsizetype end;
};

// Classifies the token at i and sets *end just past it. *end is greater than i in every branch,
// which is what lets tokenize advance. Quotes and comments are tested first, so that a comment's
// slash does not become a Mark.
Token::Kind tokenAt(const QString& sql, qsizetype i, qsizetype* end)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if ((*end = skipLiteral(sql, i)) != i)
        return Token::Literal;
    if (c.isSpace()) {
        for (*end = i + 1; *end < n && sql[*end].isSpace();)
            ++*end;
        return Token::Space;
    }
    if (c == QLatin1Char('[')) {
        const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
        *end = close < 0 ? n : close + 1;
        return Token::Name;
    }
    if (c == QLatin1Char('#')) {
        const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
        // Only a pair of # marks around a valid date forms one token. Otherwise the # stands alone
        // as Other and scanning resumes right after it.
        const bool date = close > i && jetDateLiteral(sql.mid(i + 1, close - i - 1)).has_value();
        *end = date ? close + 1 : i + 1;
        return date ? Token::DateLiteral : Token::Other;
    }
    if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
        for (*end = i + 1; *end < n && (sql[*end].isLetterOrNumber() || sql[*end] == QLatin1Char('.'));)
            ++*end;
        return Token::Number;
    }
    // The @ sign counts as part of a word here, so @@IDENTITY stays one token.
    if (isWordChar(c) || c == QLatin1Char('@')) {
        for (*end = i + 1; *end < n && (isWordChar(sql[*end]) || sql[*end] == QLatin1Char('@'));)
            ++*end;
        return Token::Word;
    }
    *end = i + 1;
    return QStringView(u"+-*/\\(),.?").contains(c) ? Token::Mark : Token::Other;
}

// The tokens adjoin without gaps, blanks included, so joining their texts gives back the statement
// exactly.
std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0, end = 0; i < sql.size(); i = end) {
        const Token::Kind kind = tokenAt(sql, i, &end);
        tokens.push_back({ kind, i, end });
    }
    return tokens;
}

// Finds dates in the token list and folds the + and - that follow them into nested calls. It
// changes neither the statement nor the tokens; Rewrite builds a new string.
class DateArithmetic {
public:
    explicit DateArithmetic(const QString& sql)
        : m_sql(sql)
        , m_tokens(tokenize(sql))
    {
    }

    // The statement with its date arithmetic rewritten; nullopt (and the reason) when it is refused.
    std::optional<QString> Rewrite(QString* refusal)
    {
        QString out;
        size_t i = 0;
        while (i < m_tokens.size()) {
            const size_t end = dateEnd(i);
            if (end == i) {
                out += text(i, i + 1);
                ++i;
                continue;
            }
            // A + or - counts as an operator only if an operand stands before it: x + Date() is
            // refused, while the sign in = -Date() is let through. With nothing before the sign,
            // previous returns the sign itself, which ends no operand.
            if (const size_t before = previous(i);
                before < i && isMark(before, u"+-") && endsOperand(previous(before))) {
                *refusal = QStringLiteral("A date stands on the right of + or - in: %1 (write DateAdd or DateDiff).")
                               .arg(text(before, end));
                return std::nullopt;
            }
            QString date = text(i, end);
            size_t at = end;
            // Each + or - after the date: the result is a date again (or, for a date minus a date, a number).
            for (size_t op = next(at); op < m_tokens.size() && isMark(op, u"+-"); op = next(at)) {
                // Each round wraps the result so far, which keeps the left-to-right order: Date()
                // + 1 - 2 becomes JetDatePlus(Date(), 1) and then JetDateMinus(JetDatePlus(Date(),
                // 1), 2).
                const size_t first = next(op + 1);
                const size_t termEnd = term(first);
                if (termEnd == first) {
                    *refusal = QStringLiteral("No number follows the date arithmetic in: %1").arg(text(i, op + 1));
                    return std::nullopt;
                }
                // The right side is rewritten as a statement of its own, so dates in its
                // parentheses are handled too. Starting afresh also means that the second date in
                // Date() - #2014-03-01# has no operator before it and is not refused.
                std::optional<QString> inner = DateArithmetic(text(first, termEnd)).Rewrite(refusal);
                if (!inner)
                    return std::nullopt;
                const bool plus = m_sql[m_tokens[op].start] == QLatin1Char('+');
                date = (plus ? QStringLiteral("JetDatePlus(") : QStringLiteral("JetDateMinus(")) + date
                    + QStringLiteral(", ") + *inner + QLatin1Char(')');
                // Moving past the consumed term keeps the outer loop from meeting a date inside it
                // again.
                at = termEnd;
            }
            out += date;
            i = at;
        }
        return out;
    }

private:
    // Source text of the tokens from from up to, but not including, to, with the blanks between
    // them; empty for an empty range.
    QString text(size_t from, size_t to) const
    {
        if (from >= to)
            return QString();
        return m_sql.mid(m_tokens[from].start, m_tokens[to - 1].end - m_tokens[from].start);
    }
    size_t next(size_t i) const
    {
        while (i < m_tokens.size() && m_tokens[i].kind == Token::Space)
            ++i;
        return i;
    }
    // The token before i that is not a blank; i itself when there is none.
    size_t previous(size_t i) const
    {
        for (size_t j = i; j-- > 0;) {
            if (m_tokens[j].kind != Token::Space)
                return j;
        }
        return i;
    }
    // True when token i is a Mark whose character occurs in marks. An index past the end gives
    // false, so callers may pass the result of next unchecked.
    bool isMark(size_t i, QStringView marks) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == Token::Mark && marks.contains(m_sql[m_tokens[i].start]);
    }
    bool isWord(size_t i, std::initializer_list<const char*> words) const
    {
        if (i >= m_tokens.size() || m_tokens[i].kind != Token::Word)
            return false;
        const QStringView word = QStringView(m_sql).mid(m_tokens[i].start, m_tokens[i].end - m_tokens[i].start);
        for (const char* w : words) {
            if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    // True when the token ends an operand, so a + or - after it adds or subtracts (rather than signs).
    bool endsOperand(size_t i) const
    {
        if (i >= m_tokens.size())
            return false;
        switch (m_tokens[i].kind) {
        case Token::Number:
        case Token::Name:
        case Token::DateLiteral:
        case Token::Literal:
            return true;
        case Token::Word:
            // After one of these keywords a + or - is a sign, as in WHERE -1. Other words are
            // taken as column names and therefore as operands.
            return !isWord(i,
                { "select", "where", "and", "or", "not", "on", "set", "values", "between", "when", "then", "else",
                    "case", "in", "is", "like", "by", "having", "as", "return", "mod" });
        case Token::Mark:
            return isMark(i, u")?");
        default:
            return false;
        }
    }
    // Just past the parentheses that open at i (i when none opens there).
    size_t parenthesesEnd(size_t i) const
    {
        if (!isMark(i, u"("))
            return i;
        int depth = 0;
        // Parentheses inside quoted text or bracketed names belong to those tokens and do not
        // disturb the depth. If the opening one is never closed, i is returned as if none opened.
        for (size_t j = i; j < m_tokens.size(); ++j) {
            if (isMark(j, u"("))
                ++depth;
            else if (isMark(j, u")") && --depth == 0)
                return j + 1;
        }
        return i;
    }
    // Just past the date that starts at i: a literal, Date(), Now() or a call of a function that gives a date.
    size_t dateEnd(size_t i) const
    {
        if (m_tokens[i].kind == Token::DateLiteral)
            return i + 1;
        if (isMark(previous(i), u".") && previous(i) < i)
            return i; // a column that happens to be called Date
        // The name counts as a date only with its parentheses; a bare Date is treated as a column.
        // JetDateMinus is not listed, since its result may be a number of days. RewriteJetSql
        // skips this class unless the text contains #, "date" or "now", so a name added here must
        // contain one of these or be added to that test.
        if (isWord(i, { "Date", "Now", "DateAdd", "DateSerial", "DateValue", "CDate", "JetDatePlus" })) {
            const size_t open = next(i + 1);
            const size_t close = parenthesesEnd(open);
            return close == open ? i : close;
        }
        return i;
    }
    // Just past one operand at i: a number, parameter, literal, name (with its table and call), parenthesised
    // expression, with a sign before it; i when none stands there.
    size_t operand(size_t i) const
    {
        // A sign belongs to the operand after it, and signs may repeat. If no operand follows, i
        // is returned to report that nothing was found.
        if (isMark(i, u"+-"))
            return operand(next(i + 1)) == next(i + 1) ? i : operand(next(i + 1));
        if (i >= m_tokens.size())
            return i;
        if (isMark(i, u"?"))
            return i + 1;
        if (isMark(i, u"("))
            return parenthesesEnd(i);
        switch (m_tokens[i].kind) {
        case Token::Number:
        case Token::Literal:
        case Token::DateLiteral:
            return i + 1;
        case Token::Word:
        case Token::Name: {
            size_t end = i + 1;
            // Follows a dotted name part by part, so t.[Unit Price] is one operand; a parenthesis
            // after it makes it a call and is included with its arguments.
            while (isMark(end, u".") && end + 1 < m_tokens.size()
                && (m_tokens[end + 1].kind == Token::Word || m_tokens[end + 1].kind == Token::Name))
                end += 2;
            const size_t open = next(end);
            return isMark(open, u"(") ? parenthesesEnd(open) : end;
        }
        default:
            return i;
        }
    }
    // Just past the operands joined by * or / that start at i: what + and - take as their right side.
    size_t term(size_t i) const
    {
        size_t end = operand(i);
        if (end == i)
            return i;
        // These operators bind tighter than + and -, so in Now() - x * 2 + 1 the term is x * 2 and
        // the + 1 is left for the next round of Rewrite. An operator with no operand after it is
        // left out of the term.
        for (size_t op = next(end); isMark(op, u"*/\\") || isWord(op, { "mod" }); op = next(end)) {
            const size_t after = operand(next(op + 1));
            if (after == next(op + 1))
                break;
            end = after;
        }
        return end;
    }

    // Held by reference: the string given to the constructor must outlive this object. The nested
    // use in Rewrite meets this because its temporary lives until the full expression ends.
    const QString& m_sql;
    std::vector<Token> m_tokens;
};
}

// Translates one statement. An empty result means refusal for a non-empty input; refusal may be
// null, and it is written only in that case.
QString RewriteJetSql(const QString& jet, QString* refusal)
{
    // Most statements hold no date at all: they skip the tokenizer.
    const bool mayHoldDates = jet.contains(QLatin1Char('#')) || jet.contains(QLatin1String("date"), Qt::CaseInsensitive)
        || jet.contains(QLatin1String("now"), Qt::CaseInsensitive);
    QString reason;
    const std::optional<QString> arithmetic = mayHoldDates ? DateArithmetic(jet).Rewrite(&reason) : jet;
    if (!arithmetic) {
        if (refusal)
            *refusal = reason;
        return QString();
    }
    const QString& sql = *arithmetic;
    static const QLatin1String identity("@@IDENTITY");
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted text and comments are copied unchanged, so an & or / inside them keeps its
        // meaning.
        if (const qsizetype end = skipLiteral(sql, i); end != i) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('[')) {
            // Without a closing bracket the name runs to the end of the text, and i then passes n,
            // which ends the loop.
            qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                close = n;
            out += quotedName(sql.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
            const std::optional<QString> literal
                = close > i ? jetDateLiteral(sql.mid(i + 1, close - i - 1)) : std::nullopt;
            // A # that opens no valid date is copied alone, and the text after it is scanned as
            // usual. With one that does, JetDatePlus(#2014-03-01#, 1) from the first pass becomes
            // JetDatePlus('2014-03-01 00:00:00', 1).
            out += literal ? *literal : QString(c);
            i = literal ? close + 1 : i + 1;
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("||");
            ++i;
        } else if (c == QLatin1Char('/')) {
            // The factor makes the left operand real before the division: 5/2 becomes 5*1.0/2 and
            // gives 2.5 rather than 2.
            out += QLatin1String("*1.0/");
            ++i;
        } else if (c == QLatin1Char('@')
            && QStringView(sql).mid(i, identity.size()).compare(identity, Qt::CaseInsensitive) == 0
            && (i + identity.size() >= n || !isWordChar(sql[i + identity.size()]))) {
            out += QLatin1String("last_insert_rowid()");
            i += identity.size();
        } else if (isWordChar(c)) {
            // The whole word is taken before it is compared, so a name such as TrueCost is not
            // mistaken for True.
            qsizetype end = i;
            while (end < n && isWordChar(sql[end]))
                ++end;
            const bool qualified = i > 0 && sql[i - 1] == QLatin1Char('.');
            out += rewrittenWord(sql.mid(i, end - i), qualified);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Values are matched to the ? marks by position. A ? left over when the values run out stays as it
// is, and surplus values are ignored. The result is for reading in the trace.
QString ExpandParametersForTrace(const QString& sql, const QVariantList& params)
{
    QString out;
    out.reserve(sql.size() + 32 * params.size());
    qsizetype next = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (const qsizetype end = skipLiteral(sql, i); end != i) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (sql[i] == QLatin1Char('[')) {
            // skipLiteral does not step over brackets, so this does: a ? inside a bracketed name
            // is no parameter and must not use up a value.
            const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (sql[i] == QLatin1Char('?') && next < params.size())
            out += traceLiteral(params[next++]);
        else
            out += sql[i];
        ++i;
    }
    return out;
}

// The fields run from year to second with fixed widths, so for four-digit years comparing the
// texts compares the times. Milliseconds are dropped.
QString DateTimeToSqlText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime SqlTextToDateTime(const QString& text)
{
    static const QString forms[]
        = { QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd") };
    const QString trimmed = text.trimmed();
    for (const QString& form : forms) {
        // Each form must match the whole text, so at most one fits; parts it does not name are
        // zero, and a bare date gives midnight.
        const QDateTime when = QDateTime::fromString(trimmed, form);
        if (when.isValid())
            return when;
    }
    return QDateTime();
}

double FloatAsWritten(float value)
{
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float.
    // Parsing that text as a double gives 0.17, where plain widening gives about 0.1700000018.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    // The text has no terminating zero, so written.ptr marks its end. Should parsing fail, result
    // keeps the widened value.
    std::from_chars(text, written.ptr, result);
    return result;
}
