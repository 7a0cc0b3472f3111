#include "common/SubcontractorWorkRate.h"

QString SubcontractorWorkRate::RateSql()
{
    return QStringLiteral(
        "IIf(Nz(TblWorkCont.Work_CurrencyCode, 0) <= 1, 1, "
        "IIf(TblWork.Work_CurrencyCode = TblWorkCont.Work_CurrencyCode AND Nz(TblWork.Work_CurrencyValue, 0) > 0, "
        "TblWork.Work_CurrencyValue, Nz((SELECT WorkContCurrency.Currency_ToShekel FROM TblCurrency AS "
        "WorkContCurrency WHERE WorkContCurrency.Currency_Code = TblWorkCont.Work_CurrencyCode), 0)))");
}

QString SubcontractorWorkRate::ShekelCostSql()
{
    // SQLite's round() takes a half agora away from zero, as Money does.
    return QStringLiteral("round(TblWorkCont.Work_FinalCost * ") + RateSql() + QStringLiteral(", 2)");
}

Money SubcontractorWorkRate::OwnCost(double cost, long currency)
{
    return Money::FromDouble(cost, currency > Money::kHome ? int(currency) : Money::kHome);
}

Money SubcontractorWorkRate::Shekels(const Money& own, double rate)
{
    if (own.IsHome())
        return own;
    return rate > 0 ? own.ConvertedAt(rate, Money::kHome) : Money::Invalid();
}
