#include "billing/lists/FollowUpAmounts.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

#include <QList>

namespace {
// What the sources add up to, and the rates they were written at.
struct Sources {
    int currency = 0;
    QString currencyName;
    double currentRate = 0;
    DocumentAmounts::Own own;
    QList<double> rates; // each different rate once
    bool valid = true;
};

bool readSources(DbOperation& db, const QString& table, const QString& codes, Sources& s)
{
    CADORecordset rs;
    if (!db.QueryQuiet(rs,
            QStringLiteral("SELECT d.Invoice_Curr2_Code, d.Invoice_CurrencyValue, d.Invoice_FinalCost_Curr1, "
                           "d.Invoice_Vat, d.Invoice_WithVat, d.Invoice_FinalCost_Curr2, d.Invoice_Vat_Curr2, "
                           "d.Invoice_WithVat_Curr2, c.Currency_Name, c.Currency_ToShekel FROM %1 AS d LEFT JOIN "
                           "TblCurrency AS c ON d.Invoice_Curr2_Code = c.Currency_Code WHERE d.Invoice_Code IN (%2) "
                           "ORDER BY d.Invoice_Code")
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
        rate = DocumentAmounts::DocumentRate(rate);
        if (!s.rates.contains(rate))
            s.rates << rate;
    }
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
    const bool foreign = DocumentAmounts::IsForeign(sources.currency);
    double rate = 0;
    if (foreign) {
        const bool shared = sources.rates.size() == 1;
        rate = shared ? sources.rates.first() : DocumentAmounts::DocumentRate(sources.currentRate);
        if (!DocumentAmounts::HasRate(sources.currency, rate)) {
            ShowMessage(DocumentAmounts::MissingRateMessage(sources.currencyName));
            return Outcome::NoRate;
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
               + QStringLiteral(" WHERE Invoice_Code = ") + LongToText(code))
        ? Outcome::Written
        : Outcome::Failed;
}
