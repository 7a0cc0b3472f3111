/*
 * Answers a document's questions about VAT, currencies and its customer straight from the
 * database. Each method opens its own DbOperation, runs at most one query and reads one row, so
 * the methods share no state and can be called in any order. The three that return a value give 0
 * or an empty name both when the read fails and when no row matches, while ReadCustomer reports a
 * failed read apart.
 */
#include "billing/details/DocumentCurrency.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"

double DocumentCurrency::VatPercent()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'")))
        return 0;
    double percent = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Value_SngValue"), percent);
    return percent;
}

double DocumentCurrency::RateToShekel(int currencyCode)
{
    // A currency that is not foreign needs no rate, so it leaves with 0 before the database is
    // opened.
    if (!DocumentAmounts::IsForeign(currencyCode))
        return 0;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = ")
                + LongToText(currencyCode)))
        return 0;
    double rate = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Currency_ToShekel"), rate);
    return rate;
}

QString DocumentCurrency::EnglishName(int currencyCode)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Currency_EngName FROM TblCurrency WHERE Currency_Code = ")
                + LongToText(currencyCode)))
        return QString();
    QString name;
    if (!rs.IsEOF())
        rs.ReadTextField(QStringLiteral("Currency_EngName"), name);
    return name;
}

bool DocumentCurrency::ReadCustomer(int customerCode, Customer& values)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral(
                "SELECT TblCustomer.Customer_Code, TblCustomer.Customer_Shotef, TblCustomer.Customer_IsAbroad, "
                "TblCurrency.Currency_Name, TblCurrency.Currency_ToShekel, TblCurrency.Currency_Code FROM "
                "TblCustomer INNER JOIN TblCurrency ON ")
                + DocumentAmounts::CurrencySql(QStringLiteral("TblCustomer.Customer_CurrencyCode"))
                + QStringLiteral(" = TblCurrency.Currency_Code WHERE TblCustomer.Customer_Code = ")
                + LongToText(customerCode)))
        return false;
    // No row, for an unknown customer or one whose currency is not in TblCurrency, still returns
    // true and leaves values as the caller passed them, so true alone does not mean that the
    // customer was found.
    if (!rs.IsEOF()) {
        rs.ReadIntField(QStringLiteral("Currency_Code"), values.currencyCode);
        rs.ReadTextField(QStringLiteral("Currency_Name"), values.currencyName);
        rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), values.abroad);
        rs.ReadIntField(QStringLiteral("Customer_Shotef"), values.terms);
        rs.ReadDoubleField(QStringLiteral("Currency_ToShekel"), values.rate);
    }
    rs.CloseRecordset();
    return true;
}
