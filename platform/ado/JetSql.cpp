#include "platform/ado/JetSql.h"

#include <QRegularExpression>

#include <charconv>
#include <optional>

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
        return n;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

std::optional<QString> jetDateLiteral(const QString& body)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:(\d{4})-(\d{1,2})-(\d{1,2})|(\d{1,2})/(\d{1,2})/(\d{4}))(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(body);
    if (!m.hasMatch())
        return std::nullopt;
    const bool iso = m.capturedLength(1) > 0;
    const QDate date = iso ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                           : QDate(m.captured(6).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
    const QTime time = m.capturedLength(7) > 0
        ? QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt())
        : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QLatin1Char('\'') + DateTimeToSqlText(QDateTime(date, time)) + QLatin1Char('\'');
}

QString quotedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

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
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}
}

QString RewriteJetSql(const QString& sql)
{
    static const QLatin1String identity("@@IDENTITY");
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (const qsizetype end = skipLiteral(sql, i); end != i) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('[')) {
            qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                close = n;
            out += quotedName(sql.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
            const std::optional<QString> literal
                = close > i ? jetDateLiteral(sql.mid(i + 1, close - i - 1)) : std::nullopt;
            out += literal ? *literal : QString(c);
            i = literal ? close + 1 : i + 1;
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("||");
            ++i;
        } else if (c == QLatin1Char('/')) {
            out += QLatin1String("*1.0/");
            ++i;
        } else if (c == QLatin1Char('@')
            && QStringView(sql).mid(i, identity.size()).compare(identity, Qt::CaseInsensitive) == 0
            && (i + identity.size() >= n || !isWordChar(sql[i + identity.size()]))) {
            out += QLatin1String("last_insert_rowid()");
            i += identity.size();
        } else if (isWordChar(c)) {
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
        const QDateTime when = QDateTime::fromString(trimmed, form);
        if (when.isValid())
            return when;
    }
    return QDateTime();
}

double FloatAsWritten(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}
