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
