#pragma once

#include <QDateTime>
#include <QString>

// The pieces every report builder puts into its statement and its subtitle.
namespace ReportSql {
// A bound of a period for the statement: "yyyy-MM-dd", empty for no date (no bound).
QString DateText(const QDateTime& date);
// " מתאריך dd/mm/yyyy" and " עד dd/mm/yyyy" for the dates that are set.
QString PeriodText(const QDateTime& from, const QDateTime& to);
// " בסדר יורד" for "DESC", otherwise " בסדר עולה".
QString SortText(const QString& sort);
// The date terms of a period on a column: from the first second of the from-date to the last of the to-date.
QString PeriodTerms(const QString& column, const QDateTime& from, const QDateTime& to);
// "month/year" of a date column, "/" for a row without a date (never NULL).
QString MonthLabel(const QString& column);
// A row's amount in shekels at its document's own rate: an amount in a second currency (code above 1) times
// the rate stored with the document. A document without a stored rate counts as it stands, as the open-format
// file counts it.
QString AtOwnRate(const QString& amount, const QString& currencyCode, const QString& rate);
// An amount as a row shows it: rounded half away from zero to the agora (SQLite's round() does so, as Money
// does). A monthly or summary figure sums its rows rounded so, so that it is the sum of the figures the
// detailed form shows.
QString Rounded(const QString& amount);
// The sum of an amount's rounded row values, for a grouped statement.
QString SumRounded(const QString& amount);
// The tail of a one-figure statement over a listing grouped by currency: no row unless the listing holds
// more than one currency.
QString SeveralCurrencies(const QString& currencyName);
// The join of TblCurrency on the home currency, under whose name a report's shekel figures stand: every
// document's, whichever first-currency code the screen that made it stored.
QString ShekelCurrencyJoin();
// The document table of a kind's text: deal invoices ("עסקה"), receipts ("קבל"), otherwise tax invoices.
QString DocumentTable(const QString& kind);
}
