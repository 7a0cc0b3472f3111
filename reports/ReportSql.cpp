/*
 * Builds pieces of SQL and of subtitle text for the report builders to join into their statements.
 * The functions keep no state and run nothing; column names and expressions go in as given, so the
 * caller answers for their being valid SQL.
 */
#include "reports/ReportSql.h"

#include "common/DocumentAmounts.h"

namespace ReportSql {
QString DateText(const QDateTime& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString PeriodText(const QDateTime& from, const QDateTime& to)
{
    QString text;
    if (from.isValid())
        text += QStringLiteral(" מתאריך ") + from.toString(QStringLiteral("dd/MM/yyyy"));
    if (to.isValid())
        text += QStringLiteral(" עד ") + to.toString(QStringLiteral("dd/MM/yyyy"));
    return text;
}

QString SortText(const QString& sort)
{
    return sort == QLatin1String("DESC") ? QStringLiteral(" בסדר יורד") : QStringLiteral(" בסדר עולה");
}

// Each term opens with AND, so a WHERE must come before it. The last day counts whole: 1 to 31
// March 2024 gives >= #2024-03-01# and <= #2024-03-31 23:59:59#. An invalid date leaves its side
// open.
QString PeriodTerms(const QString& column, const QDateTime& from, const QDateTime& to)
{
    QString terms;
    if (from.isValid())
        terms += QStringLiteral(" AND ") + column + QStringLiteral(" >= #") + DateText(from) + u'#';
    if (to.isValid())
        terms
            += QStringLiteral(" AND ") + column + QStringLiteral(" <= #") + DateText(to) + QStringLiteral(" 23:59:59#");
    return terms;
}

QString MonthLabel(const QString& column)
{
    return QStringLiteral("Nz(month(%1), '') & '/' & Nz(year(%1), '')").arg(column);
}

QString AtOwnRate(const QString& amount, const QString& currencyCode, const QString& rate)
{
    // An amount of 100 in currency 2 at rate 3.5 gives 350; currency 0 or 1, or a missing or zero
    // rate, leaves 100. The amount is put in without brackets, so it must be a single term.
    return QStringLiteral("IIf(%2 > 1 AND Nz(%3, 0) <> 0, %1 * %3, %1)").arg(amount, currencyCode, rate);
}

QString Rounded(const QString& amount)
{
    return QStringLiteral("round(%1, 2)").arg(amount);
}

QString SumRounded(const QString& amount)
{
    // Three amounts of 0.333 give 0.99, where rounding only their sum would give 1.
    return QStringLiteral("sum(round(%1, 2))").arg(amount);
}

QString SeveralCurrencies(const QString& currencyName)
{
    // In a statement without GROUP BY the whole result is one group, so its row appears only when
    // at least two currency names occur; Nz lets a missing name count as one.
    return QStringLiteral(" HAVING count(DISTINCT Nz(%1, '')) > 1").arg(currencyName);
}

QString ShekelCurrencyJoin()
{
    return QStringLiteral("left join TblCurrency on TblCurrency.Currency_Code = ")
        + DocumentAmounts::ShekelCurrencySql();
}

QString DocumentTable(const QString& kind)
{
    // Receipts are tested first, so a kind that names both an invoice and a receipt goes to
    // TblInvoiceRec. A text that matches neither test, even an empty one, goes to TblInvoice.
    if (kind.contains(QStringLiteral("קבל")))
        return QStringLiteral("TblInvoiceRec");
    if (kind.contains(QStringLiteral("עסקה")))
        return QStringLiteral("TblInvoiceDeal");
    return QStringLiteral("TblInvoice");
}
}
