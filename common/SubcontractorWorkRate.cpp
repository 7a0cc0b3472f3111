/*
 * Builds the SQL that picks a work's rate and multiplies its cost by it, and converts Money values
 * already read by a rate the caller passes in.
 */
#include "common/SubcontractorWorkRate.h"

#include "common/DocumentAmounts.h"

// With no joined TblWork row, Nz makes the missing rate 0, so the lookup in TblCurrency decides.
QString SubcontractorWorkRate::RateSql()
{
    const QString own = DocumentAmounts::CurrencySql(QStringLiteral("TblWorkCont.Work_CurrencyCode"));
    const QString source = DocumentAmounts::CurrencySql(QStringLiteral("TblWork.Work_CurrencyCode"));
    return QStringLiteral(
        "IIf(%1 = %3, 1, "
        "IIf(%2 = %1 AND Nz(TblWork.Work_CurrencyValue, 0) > 0, "
        "TblWork.Work_CurrencyValue, Nz((SELECT WorkContCurrency.Currency_ToShekel FROM TblCurrency AS "
        "WorkContCurrency WHERE WorkContCurrency.Currency_Code = %1), 0)))")
        .arg(own, source, DocumentAmounts::ShekelCurrencySql());
}

// A rate of 0 gives a sum of 0 here, where Shekels gives an invalid one.
QString SubcontractorWorkRate::ShekelCostSql()
{
    // SQLite's round() takes a half agora away from zero, as Money does.
    return QStringLiteral("round(TblWorkCont.Work_FinalCost * ") + RateSql() + QStringLiteral(", 2)");
}

Money SubcontractorWorkRate::OwnCost(double cost, long currency)
{
    return Money::FromDouble(cost, DocumentAmounts::Currency(currency));
}

Money SubcontractorWorkRate::Shekels(const Money& own, double rate)
{
    // Tested before the rate, so a home sum stays valid even at rate 0.
    if (own.IsHome())
        return own;
    return rate > 0 ? own.ConvertedAt(rate, Money::kHome) : Money::Invalid();
}
