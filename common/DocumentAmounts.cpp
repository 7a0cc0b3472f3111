#include "common/DocumentAmounts.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

namespace {
double round2(double value)
{
    return CDocumentTotals::Round2(value);
}

// A foreign-currency row as the save wrote it before the one rule: its total in shekels also stands as
// its net, its VAT in shekels is 0, while its own net and total differ (VAT or an extra sum after VAT).
QString savedBeforeTheRule(const QString& p)
{
    return QStringLiteral("(%1Invoice_Curr2_Code > 1 AND %1Invoice_CurrencyValue <> 0 AND %1Invoice_Vat = 0 AND "
                          "%1Invoice_FinalCost_Curr1 = %1Invoice_WithVat AND %1Invoice_FinalCost_Curr2 <> "
                          "%1Invoice_WithVat_Curr2)")
        .arg(p);
}

// An own amount in shekels; SQLite's round() takes a half agora up, as Round2 does.
QString shekelsOf(const QString& p, const char* ownColumn)
{
    return QStringLiteral("round(%1%2 * %1Invoice_CurrencyValue, 2)").arg(p, QLatin1String(ownColumn));
}

QString derived(const QString& p, const char* ownColumn, const char* storedColumn)
{
    return QStringLiteral("IIf(") + savedBeforeTheRule(p) + QStringLiteral(", ") + shekelsOf(p, ownColumn)
        + QStringLiteral(", ") + p + QLatin1String(storedColumn) + u')';
}
}

double DocumentAmounts::DocumentRate(double currencyRate)
{
    return round2(currencyRate);
}

QString DocumentAmounts::MissingRateMessage(const QString& currencyName)
{
    return QStringLiteral("לא הוגדר שער המרה למטבע ") + currencyName
        + QStringLiteral(". יש להזין את שער ההמרה שלו ולנסות שוב.");
}

DocumentAmounts DocumentAmounts::FromOwn(double net, double vat, double total, double rate, bool foreign)
{
    DocumentAmounts a;
    if (!foreign) {
        a.finalCost1 = net;
        a.vat1 = vat;
        a.withVat1 = total;
        return a;
    }
    a.finalCost2 = net;
    a.vat2 = vat;
    a.withVat2 = total;
    a.finalCost1 = round2(net * rate);
    a.vat1 = round2(vat * rate);
    const double afterVat = round2((total - net - vat) * rate);
    a.withVat1 = round2(a.finalCost1 + a.vat1 + afterVat);
    return a;
}

DocumentAmounts DocumentAmounts::FromWorks(
    double worksNet, double vatPercent, double rate, bool foreign, int extraKind, double extraSum)
{
    CDocumentTotals::Input in;
    in.worksNet = worksNet;
    in.vatPercent = vatPercent;
    in.extraKind = extraKind;
    in.extraSum = extraSum;
    const CDocumentTotals::Result own = CDocumentTotals::Compute(in);
    return FromOwn(own.net, own.vat, own.total, rate, foreign);
}

bool DocumentAmounts::WriteTo(CADORecordset& rs) const
{
    return rs.WriteDoubleField(QStringLiteral("Invoice_FinalCost_Curr1"), finalCost1)
        && rs.WriteDoubleField(QStringLiteral("Invoice_Vat"), vat1)
        && rs.WriteDoubleField(QStringLiteral("Invoice_WithVat"), withVat1)
        && rs.WriteDoubleField(QStringLiteral("Invoice_FinalCost_Curr2"), finalCost2)
        && rs.WriteDoubleField(QStringLiteral("Invoice_Vat_Curr2"), vat2)
        && rs.WriteDoubleField(QStringLiteral("Invoice_WithVat_Curr2"), withVat2);
}

QString DocumentAmounts::SetSql() const
{
    return QStringLiteral("Invoice_FinalCost_Curr1 = %1, Invoice_Vat = %2, Invoice_WithVat = %3, "
                          "Invoice_FinalCost_Curr2 = %4, Invoice_Vat_Curr2 = %5, Invoice_WithVat_Curr2 = %6")
        .arg(FloatToText(finalCost1, 2), FloatToText(vat1, 2), FloatToText(withVat1, 2), FloatToText(finalCost2, 2),
            FloatToText(vat2, 2), FloatToText(withVat2, 2));
}

DocumentAmounts::Restated DocumentAmounts::Restate(
    DbOperation& db, const QString& table, long code, std::optional<double> vatPercent)
{
    CADORecordset rs;
    if (!db.QueryQuiet(rs,
            QStringLiteral("SELECT d.Invoice_Curr2_Code, d.Invoice_CurrencyValue, d.Invoice_FinalCost_Curr1, "
                           "d.Invoice_Vat, d.Invoice_WithVat, d.Invoice_FinalCost_Curr2, d.Invoice_Vat_Curr2, "
                           "d.Invoice_WithVat_Curr2, c.Currency_Name FROM %1 AS d LEFT JOIN TblCurrency AS c ON "
                           "d.Invoice_Curr2_Code = c.Currency_Code WHERE d.Invoice_Code = ")
                    .arg(table)
                + LongToText(code))
        || rs.IsEOF())
        return Restated::Failed;
    int currency = 0;
    double rate = 0;
    DocumentAmounts stored;
    QString currencyName;
    rs.ReadIntField(QStringLiteral("Invoice_Curr2_Code"), currency);
    rs.ReadDoubleField(QStringLiteral("Invoice_CurrencyValue"), rate);
    rs.ReadDoubleField(QStringLiteral("Invoice_FinalCost_Curr1"), stored.finalCost1);
    rs.ReadDoubleField(QStringLiteral("Invoice_Vat"), stored.vat1);
    rs.ReadDoubleField(QStringLiteral("Invoice_WithVat"), stored.withVat1);
    rs.ReadDoubleField(QStringLiteral("Invoice_FinalCost_Curr2"), stored.finalCost2);
    rs.ReadDoubleField(QStringLiteral("Invoice_Vat_Curr2"), stored.vat2);
    rs.ReadDoubleField(QStringLiteral("Invoice_WithVat_Curr2"), stored.withVat2);
    rs.ReadTextField(QStringLiteral("Currency_Name"), currencyName);
    rs.CloseRecordset();

    const bool foreign = IsForeign(currency);
    if (!HasRate(currency, rate)) {
        ShowMessage(MissingRateMessage(currencyName));
        return Restated::NoRate;
    }
    double net = foreign ? stored.finalCost2 : stored.finalCost1;
    double vat = foreign ? stored.vat2 : stored.vat1;
    double total = foreign ? stored.withVat2 : stored.withVat1;
    if (vatPercent) {
        CDocumentTotals::Input in;
        in.worksNet = net;
        in.vatPercent = *vatPercent;
        const CDocumentTotals::Result own = CDocumentTotals::Compute(in);
        net = own.net;
        vat = own.vat;
        total = own.total;
    }
    const DocumentAmounts amounts = FromOwn(net, vat, total, rate, foreign);
    return db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + amounts.SetSql()
               + QStringLiteral(" WHERE Invoice_Code = ") + LongToText(code))
        ? Restated::Written
        : Restated::Failed;
}

QString DocumentAmounts::ShekelNetSql(const QString& prefix)
{
    return derived(prefix, "Invoice_FinalCost_Curr2", "Invoice_FinalCost_Curr1");
}

QString DocumentAmounts::ShekelVatSql(const QString& prefix)
{
    return derived(prefix, "Invoice_Vat_Curr2", "Invoice_Vat");
}
