#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// The program's statements are written in Jet SQL. RewriteJetSql turns one into SQLite's dialect with a
// tokenizer that leaves string literals ('…' and "…") and bracketed names alone and, outside them, rewrites:
//   #2014-03-07#, #03/07/2014 23:59:59#  ->  '2014-03-07 00:00:00', '2014-03-07 23:59:59'
//   True / False (whole words)          ->  -1 / 0
//   a & b                               ->  a || b
//   a / b                               ->  a *1.0/ b   (Jet divides as real numbers, SQLite would cut integers)
//   @@IDENTITY                          ->  last_insert_rowid()
//   [name]                              ->  "name"
//   Date() - 30, #2014-03-01# + 1, Now() - x * 2 ->  JetDatePlus/JetDateMinus(date, days)
// A date literal that is not a valid date in one of the two forms is left as written (and then fails).
// Jet adds days to a date with + and -, where SQLite would take the date text for its year and answer a number:
// where one side is a date literal, Date(), Now() or DateAdd/DateSerial/DateValue/CDate(…), the operation goes to
// the Jet functions above. A date on the right of + or - after another operand is refused (empty result, the
// reason in refusal): write DateAdd or DateDiff there. A date column on the left is not seen: use DateAdd.
QString RewriteJetSql(const QString& sql, QString* refusal = nullptr);

// The statement with its "?" replaced by the values written as literals, so the trace reads like the statement
// as written: text quoted with its quotes doubled, numbers as they are, dates as #yyyy-MM-dd HH:mm:ss#, NULL.
QString ExpandParametersForTrace(const QString& sql, const QVariantList& params);

// Dates are stored as text "yyyy-MM-dd HH:mm:ss", always with the time.
QString DateTimeToSqlText(const QDateTime& when);
// Reads "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd"; an invalid QDateTime otherwise.
QDateTime SqlTextToDateTime(const QString& text);

// A single-precision value as the double of its shortest decimal text, so 0.17f is stored as 0.17.
double FloatAsWritten(float value);
