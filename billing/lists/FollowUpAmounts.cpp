#include "billing/lists/FollowUpAmounts.h"

#include "billing/lists/DocumentListKind.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace {
// One source's extra sum as it stands, in the source's own currency.
struct SourceExtra {
    int kind = CDocumentTotals::CreditBeforeVat;
    Money cost;
    QString desc;
    double percent = 0;
    qsizetype place = 0; // the source's place in the list, 0 for the topmost
};

// The new document's one extra sum.
struct Extra {
    int kind = CDocumentTotals::CreditBeforeVat;
    Money cost;
    QString desc;
    double percent = 0;
};

bool afterVat(int kind)
{
    return kind == CDocumentTotals::CreditWithVat || kind == CDocumentTotals::ChargeWithVat;
}

Money signedCost(const SourceExtra& e)
{
    const bool credit = e.kind == CDocumentTotals::CreditBeforeVat || e.kind == CDocumentTotals::CreditWithVat;
    return credit ? -e.cost : e.cost;
}

// The sources' extras as one, in the list's order; none when they stand on both sides of the VAT.
std::optional<Extra> combinedExtra(const QList<SourceExtra>& sources)
{
    QList<SourceExtra> held; // the sources that hold an extra sum
    for (const SourceExtra& e : sources)
        if (!e.cost.IsZero())
            held << e;
    if (held.isEmpty()) {
        // No sum to carry: the kind, text and percent of the topmost source stand ready, as it had them.
        const SourceExtra& first = sources.first();
        return Extra { first.kind, Money(), first.desc, first.percent };
    }
    Extra extra;
    QStringList descs;
    for (const SourceExtra& e : held)
        if (!e.desc.isEmpty() && !descs.contains(e.desc))
            descs << e.desc;
    extra.desc = TrimAndCut(descs.join(QStringLiteral(", ")), 100);
    auto all = [&held](auto same) { return std::all_of(held.begin(), held.end(), same); };
    if (all([&](const SourceExtra& e) { return e.kind == held.first().kind; })) {
        extra.kind = held.first().kind;
        for (const SourceExtra& e : held)
            extra.cost += e.cost;
        if (all([&](const SourceExtra& e) { return e.percent == held.first().percent; }))
            extra.percent = held.first().percent;
        return extra;
    }
    // Charges and credits on one side of the VAT are their signed sum: a charge or a credit by its sign, and
    // no one percent of the works.
    Money before, after;
    for (const SourceExtra& e : held)
        (afterVat(e.kind) ? after : before) += signedCost(e);
    if (!before.IsZero() && !after.IsZero())
        return std::nullopt;
    const bool onAfter = !after.IsZero() || all([](const SourceExtra& e) { return afterVat(e.kind); });
    const Money sum = onAfter ? after : before;
    const bool credit = sum.Hundredths() < 0;
    extra.kind = onAfter ? (credit ? CDocumentTotals::CreditWithVat : CDocumentTotals::ChargeWithVat)
                         : (credit ? CDocumentTotals::CreditBeforeVat : CDocumentTotals::ChargeBeforeVat);
    extra.cost = credit ? -sum : sum;
    return extra;
}

QString bothSidesRefusal(const QString& table)
{
    return QStringLiteral("לא ניתן להפיק ") + FollowUpName(DocumentListKind::OfTable(table).Kind())
        + QStringLiteral(" מהמסמכים המסומנים: בחלקם סכום נוסף לפני מע''מ ובחלקם סכום נוסף אחרי מע''מ, ולמסמך אחד "
                         "יכול להיות סכום נוסף מסוג אחד בלבד. יש לסמן בנפרד את המסמכים של כל סוג.");
}

// What the sources add up to, and the rates they were written at.
struct Sources {
    int currency = 0;
    QString currencyName;
    double currentRate = 0;
    DocumentAmounts::Own own;
    QList<double> rates; // each different rate once
    QList<SourceExtra> extras; // in the list's order, the topmost first
    bool valid = true;
};

bool readSources(DbOperation& db, const QString& table, const QString& codes, Sources& s)
{
    const QStringList places = codes.split(u',');
    CADORecordset rs;
    if (!db.QueryQuiet(rs,
            QStringLiteral(
                "SELECT d.Invoice_Code, d.Invoice_Curr2_Code, d.Invoice_CurrencyValue, d.Invoice_FinalCost_Curr1, "
                "d.Invoice_Vat, d.Invoice_WithVat, d.Invoice_FinalCost_Curr2, d.Invoice_Vat_Curr2, "
                "d.Invoice_WithVat_Curr2, d.Invoice_ExtraSum_Type, d.Invoice_ExtraSum_Cost, "
                "d.Invoice_ExtraSum_Desc, d.Invoice_DiscountPercent, c.Currency_Name, c.Currency_ToShekel "
                "FROM %1 AS d LEFT JOIN TblCurrency AS c ON d.Invoice_Curr2_Code = c.Currency_Code WHERE "
                "d.Invoice_Code IN (%2) ORDER BY d.Invoice_Code")
                .arg(table, codes))
        || rs.IsEOF())
        return false;
    for (bool first = true; !rs.IsEOF(); rs.MoveNext(), first = false) {
        int currency = 0;
        double rate = 0;
        rs.ReadIntField(QStringLiteral("Invoice_Curr2_Code"), currency);
        if (!DocumentAmounts::IsForeign(currency))
            currency = Money::kHome;
        rs.ReadDoubleField(QStringLiteral("Invoice_CurrencyValue"), rate);
        const DocumentAmounts::Own own = DocumentAmounts::Read(rs).OwnAmounts(currency, rate);
        if (first) {
            s.currency = currency;
            rs.ReadTextField(QStringLiteral("Currency_Name"), s.currencyName);
            rs.ReadDoubleField(QStringLiteral("Currency_ToShekel"), s.currentRate);
        }
        // Sources of two currencies never add up (the lists refuse to mark them together).
        s.valid = s.valid && currency == s.currency;
        s.own.net += own.net;
        s.own.vat += own.vat;
        s.own.total += own.total;
        SourceExtra extra;
        double cost = 0;
        rs.ReadIntField(QStringLiteral("Invoice_ExtraSum_Type"), extra.kind);
        rs.ReadDoubleField(QStringLiteral("Invoice_ExtraSum_Cost"), cost);
        rs.ReadTextField(QStringLiteral("Invoice_ExtraSum_Desc"), extra.desc);
        rs.ReadDoubleField(QStringLiteral("Invoice_DiscountPercent"), extra.percent);
        extra.cost = Money::FromDouble(cost, Money::kNone);
        long source = 0;
        rs.ReadLongField(QStringLiteral("Invoice_Code"), source);
        extra.place = places.indexOf(LongToText(source));
        s.extras << extra;
        rate = DocumentAmounts::DocumentRate(rate);
        if (!s.rates.contains(rate))
            s.rates << rate;
    }
    std::stable_sort(
        s.extras.begin(), s.extras.end(), [](const SourceExtra& a, const SourceExtra& b) { return a.place < b.place; });
    return s.valid && s.own.total.IsValid() && s.own.net.IsValid() && s.own.vat.IsValid();
}

QString differentRatesNote(const QString& currencyName, double rate)
{
    return QStringLiteral("למסמכים המסומנים שערי המרה שונים, ולכן המסמך החדש נרשם לפי השער הנוכחי של ") + currencyName
        + QStringLiteral(": ") + FloatToText(rate, 2) + u'.';
}
}

CFollowUpAmounts::Outcome CFollowUpAmounts::Write(DbOperation& db, const QString& sourceTable,
    const QString& sourceCodes, const QString& table, long code, std::optional<double> vatPercent, QString* rateNote)
{
    Sources sources;
    if (!readSources(db, sourceTable, sourceCodes, sources))
        return Outcome::Failed;
    const std::optional<Extra> extra = combinedExtra(sources.extras);
    if (!extra) {
        db.Refuse(bothSidesRefusal(table));
        return Outcome::Refused;
    }
    const bool foreign = DocumentAmounts::IsForeign(sources.currency);
    double rate = 0;
    if (foreign) {
        const bool shared = sources.rates.size() == 1;
        rate = shared ? sources.rates.first() : DocumentAmounts::DocumentRate(sources.currentRate);
        if (!DocumentAmounts::HasRate(sources.currency, rate)) {
            db.Refuse(DocumentAmounts::MissingRateMessage(sources.currencyName));
            return Outcome::Refused;
        }
        if (!shared && rateNote)
            *rateNote = differentRatesNote(sources.currencyName, rate);
    }

    DocumentAmounts::Own own = sources.own;
    if (vatPercent) {
        // The VAT change: the VAT of the net at the new percent; an extra sum after VAT (a charge or a
        // credit) stays in the total as it was.
        const Money afterVat = own.AfterVat();
        own.vat = own.net.Percent(*vatPercent);
        own.total = own.net + own.vat + afterVat;
    }
    const DocumentAmounts amounts = DocumentAmounts::FromOwn(own, rate, foreign);
    return db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + amounts.SetSql()
                   + QStringLiteral(", Invoice_CurrencyValue = ") + FloatToText(rate, 2)
                   + QStringLiteral(", Invoice_ExtraSum_Type = ") + IntToText(extra->kind)
                   + QStringLiteral(", Invoice_ExtraSum_Cost = ") + FloatToText(extra->cost.ToDouble(), 2)
                   + QStringLiteral(", Invoice_DiscountPercent = ") + FloatToText(extra->percent, 2)
                   + QStringLiteral(", Invoice_ExtraSum_Desc = ? WHERE Invoice_Code = ") + LongToText(code),
               { extra->desc })
        ? Outcome::Written
        : Outcome::Failed;
}
