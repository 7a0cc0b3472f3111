/*
 * Converts a billing document's net, VAT and total between its own currency and shekels, in C++
 * and as SQL expressions that must give the same figures. FromWorks computes the totals and hands
 * them to FromOwn, which fills the six amounts for WriteTo or SetSql to store; Read followed by
 * OwnAmounts goes the other way. The SQL builders cover the same stored shapes, so a change to
 * HoldsShekelsOnly or OwnAmounts has to be repeated in the helpers holdsShekelsOnly and own.
 */
#include "common/DocumentAmounts.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"

namespace {
// A foreign-currency row as the save wrote it before the one rule: its total in shekels also stands as
// its net, its VAT in shekels is 0, while its own net and total differ (VAT or an extra sum after VAT).
QString savedBeforeTheRule(const QString& p)
{
    // Own net 100, VAT 18 and total 118 at rate 3.5 match when both shekel columns hold 413 and
    // the shekel VAT 0. With no VAT or extra sum the own net equals the total and the row does not
    // match: its stored net is already right. A NULL in a compared column also keeps the condition
    // from being true.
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

// HoldsShekelsOnly in SQL; a NULL amount counts as 0, as Read takes it.
QString holdsShekelsOnly(const QString& p)
{
    return QStringLiteral("(%1Invoice_Curr2_Code > 1 AND Nz(%1Invoice_FinalCost_Curr2, 0) = 0 AND "
                          "Nz(%1Invoice_Vat_Curr2, 0) = 0 AND Nz(%1Invoice_WithVat_Curr2, 0) = 0 AND "
                          "(Nz(%1Invoice_FinalCost_Curr1, 0) <> 0 OR Nz(%1Invoice_Vat, 0) <> 0 OR "
                          "Nz(%1Invoice_WithVat, 0) <> 0))")
        .arg(p);
}

// OwnAmounts in SQL: a foreign document's own column, a home-currency document's shekel column, and for
// a document holding shekels only its shekels divided by its rate (the shekels themselves without one),
// rounded as ConvertedBackAt rounds; SQLite's round() takes a half agora away from zero.
QString own(const QString& p, const char* shekelColumn, const char* ownColumn)
{
    // A NULL rate fails the > 0 test just as 0 does, so such a row gives its shekels undivided.
    return QStringLiteral("IIf(%1, round(IIf(%2Invoice_CurrencyValue > 0, %2%3 / %2Invoice_CurrencyValue, %2%3), 2), "
                          "IIf(%2Invoice_Curr2_Code > 1, %2%4, %2%3))")
        .arg(holdsShekelsOnly(p), p, QLatin1String(shekelColumn), QLatin1String(ownColumn));
}

// Picks the recomputed amount for a row that savedBeforeTheRule matches, and the stored shekel
// column for the others.
QString derived(const QString& p, const char* ownColumn, const char* storedColumn)
{
    return QStringLiteral("IIf(") + savedBeforeTheRule(p) + QStringLiteral(", ") + shekelsOf(p, ownColumn)
        + QStringLiteral(", ") + p + QLatin1String(storedColumn) + u')';
}
}

QString DocumentAmounts::OwnCurrencySql(const QString& prefix)
{
    return CurrencySql(prefix + QStringLiteral("Invoice_Curr2_Code"));
}

QString DocumentAmounts::CurrencySql(const QString& codeColumn)
{
    // A NULL code is not above 1 and so also gives the home currency. The literal 1 here and in
    // the helpers is the same bound as Money::kHome in Currency; the two must stay equal.
    return QStringLiteral("IIf(%1 > 1, %1, %2)").arg(codeColumn, ShekelCurrencySql());
}

QString DocumentAmounts::ShekelCurrencySql()
{
    return IntToText(Money::kHome);
}

double DocumentAmounts::DocumentRate(double rate)
{
    // Rounding can bring a tiny rate down to 0: 0.004 becomes 0, which HasRate then refuses for a
    // foreign document.
    return Money::FromDouble(rate, Money::kNone).ToDouble();
}

QString DocumentAmounts::MissingRateMessage(const QString& currencyName)
{
    return QStringLiteral("לא הוגדר שער המרה למטבע ") + currencyName
        + QStringLiteral(". יש להזין את שער ההמרה שלו ולנסות שוב.");
}

DocumentAmounts DocumentAmounts::FromOwn(double net, double vat, double total, double rate, bool foreign)
{
    // The caller says only that the document is foreign, not in which currency, so its amounts
    // carry kNone instead of a code.
    const int currency = foreign ? Money::kNone : Money::kHome;
    return FromOwn(
        { Money::FromDouble(net, currency), Money::FromDouble(vat, currency), Money::FromDouble(total, currency) },
        rate, foreign);
}

DocumentAmounts DocumentAmounts::FromOwn(const Own& own, double rate, bool foreign)
{
    DocumentAmounts a;
    // The rate plays no part here, and the _Curr2 fields keep their initial 0.
    if (!foreign) {
        a.finalCost1 = own.net.ToDouble();
        a.vat1 = own.vat.ToDouble();
        a.withVat1 = own.total.ToDouble();
        return a;
    }
    a.finalCost2 = own.net.ToDouble();
    a.vat2 = own.vat.ToDouble();
    a.withVat2 = own.total.ToDouble();
    // Each part converted on its own, so that net + VAT = total holds in shekels too; without a rate
    // (a document that cannot be written so) the shekels are 0.
    const Money net = own.net.ConvertedAt(rate);
    const Money vat = own.vat.ConvertedAt(rate);
    // Converting the total directly could miss the sum by an agora: net 10.01 and VAT 1.80 at 3.62
    // give 36.24 + 6.52 = 42.76, while 11.81 at 3.62 gives 42.75.
    const Money total = net + vat + own.AfterVat().ConvertedAt(rate);
    // Only the total is tested, so this depends on an invalid part making the whole sum invalid.
    if (total.IsValid()) {
        a.finalCost1 = net.ToDouble();
        a.vat1 = vat.ToDouble();
        a.withVat1 = total.ToDouble();
    }
    return a;
}

bool DocumentAmounts::HoldsShekelsOnly(int curr2Code) const
{
    // The last condition leaves out a foreign document whose six amounts are all 0; its own
    // columns are then read as usual.
    return IsForeign(curr2Code) && finalCost2 == 0 && vat2 == 0 && withVat2 == 0
        && (finalCost1 != 0 || vat1 != 0 || withVat1 != 0);
}

DocumentAmounts::Own DocumentAmounts::OwnAmounts(int curr2Code, double rate) const
{
    const bool foreign = IsForeign(curr2Code);
    const int currency = OwnCurrency(curr2Code);
    // The choice is made for the document as a whole, not for each amount: a foreign document with
    // an own net but an own VAT of 0 keeps that 0, whatever its shekel VAT holds.
    auto own = [&](double shekels, double inCurrency) {
        if (!foreign)
            return Money::Shekels(shekels);
        if (!HoldsShekelsOnly(curr2Code))
            return Money::FromDouble(inCurrency, currency);
        // Avoids dividing by a rate of 0; the shekel figure is taken unchanged as an amount in the
        // document's currency.
        if (rate <= 0)
            return Money::FromDouble(shekels, currency);
        // 350 shekels at a rate of 0.5 come back as 700.
        return Money::Shekels(shekels).ConvertedBackAt(rate, currency);
    };
    Own o { own(finalCost1, finalCost2), own(vat1, vat2), own(withVat1, withVat2) };
    return o;
}

DocumentAmounts DocumentAmounts::Read(CADORecordset& rs)
{
    DocumentAmounts a;
    // Columns are looked up by name, so the query behind rs has to select all six under these
    // names.
    rs.ReadDoubleField(QStringLiteral("Invoice_FinalCost_Curr1"), a.finalCost1);
    rs.ReadDoubleField(QStringLiteral("Invoice_Vat"), a.vat1);
    rs.ReadDoubleField(QStringLiteral("Invoice_WithVat"), a.withVat1);
    rs.ReadDoubleField(QStringLiteral("Invoice_FinalCost_Curr2"), a.finalCost2);
    rs.ReadDoubleField(QStringLiteral("Invoice_Vat_Curr2"), a.vat2);
    rs.ReadDoubleField(QStringLiteral("Invoice_WithVat_Curr2"), a.withVat2);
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
    // VAT and the extra sum are worked out in the document's own currency first; the shekels
    // follow from those results and are not computed separately.
    const CDocumentTotals::Result own = CDocumentTotals::Compute(in);
    return FromOwn(own.net, own.vat, own.total, rate, foreign);
}

double DocumentAmounts::VatSetting(DbOperation& db)
{
    // A result of 0 can mean a stored 0, a missing row or a failed read, and no message tells them
    // apart.
    return db.Scalar(QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'"), {}, 0).toDouble();
}

bool DocumentAmounts::WorksNet(
    DbOperation& db, const QString& worksFrom, double documentPercent, double vatSetting, double& net)
{
    CADORecordset rs;
    if (!db.Query(rs, QStringLiteral("SELECT TblWork.Work_FinalCost, TblWork.Work_IncludesVAT ") + worksFrom))
        return false;
    // Set only once the query has succeeded, so on false the caller's net is unchanged. No
    // matching works gives true with 0.
    net = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        double cost = 0;
        int includesVat = 0;
        rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), cost);
        rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), includesVat);
        // Each work is brought to net before it is added, because works priced with and without
        // VAT can stand on the same document.
        net += CDocumentTotals::WorkNet(cost, includesVat != 0, documentPercent, vatSetting);
    }
    return true;
}

bool DocumentAmounts::WriteTo(CADORecordset& rs) const
{
    // Stops at the first refused field, with earlier ones already written into the record set;
    // FinishSave then refuses the row as well.
    return rs.WriteDoubleField(QStringLiteral("Invoice_FinalCost_Curr1"), finalCost1)
        && rs.WriteDoubleField(QStringLiteral("Invoice_Vat"), vat1)
        && rs.WriteDoubleField(QStringLiteral("Invoice_WithVat"), withVat1)
        && rs.WriteDoubleField(QStringLiteral("Invoice_FinalCost_Curr2"), finalCost2)
        && rs.WriteDoubleField(QStringLiteral("Invoice_Vat_Curr2"), vat2)
        && rs.WriteDoubleField(QStringLiteral("Invoice_WithVat_Curr2"), withVat2);
}

QString DocumentAmounts::SetSql() const
{
    // Gives the assignments alone; the caller supplies UPDATE, SET and the WHERE that limits them
    // to one document.
    return QStringLiteral("Invoice_FinalCost_Curr1 = %1, Invoice_Vat = %2, Invoice_WithVat = %3, "
                          "Invoice_FinalCost_Curr2 = %4, Invoice_Vat_Curr2 = %5, Invoice_WithVat_Curr2 = %6")
        .arg(FloatToText(finalCost1, 2), FloatToText(vat1, 2), FloatToText(withVat1, 2), FloatToText(finalCost2, 2),
            FloatToText(vat2, 2), FloatToText(withVat2, 2));
}

QString DocumentAmounts::ShekelNetSql(const QString& prefix)
{
    return derived(prefix, "Invoice_FinalCost_Curr2", "Invoice_FinalCost_Curr1");
}

QString DocumentAmounts::ShekelVatSql(const QString& prefix)
{
    // For the old row with own amounts 100, 18 and 118 at 3.5 this gives 63 and ShekelNetSql 350,
    // which add up to the stored total of 413.
    return derived(prefix, "Invoice_Vat_Curr2", "Invoice_Vat");
}

QString DocumentAmounts::OwnNetSql(const QString& prefix)
{
    // own takes the shekel column first and the own column second, the reverse of derived; swapped
    // names would still compile.
    return own(prefix, "Invoice_FinalCost_Curr1", "Invoice_FinalCost_Curr2");
}

QString DocumentAmounts::OwnVatSql(const QString& prefix)
{
    return own(prefix, "Invoice_Vat", "Invoice_Vat_Curr2");
}

QString DocumentAmounts::OwnTotalSql(const QString& prefix)
{
    return own(prefix, "Invoice_WithVat", "Invoice_WithVat_Curr2");
}
