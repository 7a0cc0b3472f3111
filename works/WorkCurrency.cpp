/*
 * Finds the distinct currencies of a set of works and checks them against a document's currency.
 * InCurrency builds on Of and gathers the names that Refusal then puts into its message; a failed
 * query is reported apart from a mismatch.
 */
#include "works/WorkCurrency.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"

std::optional<QList<CWorkCurrency::Currency>> CWorkCurrency::Of(DbOperation& db, const QString& workSet)
{
    // The same expression is selected and joined on, so works with code 0 and code 1 merge into
    // one home-currency row.
    const QString code = DocumentAmounts::CurrencySql(QStringLiteral("TblWork.Work_CurrencyCode"));
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT DISTINCT %1 AS Own_Currency, Nz(TblCurrency.Currency_Name, '') AS Own_Name FROM "
                           "TblWork LEFT JOIN TblCurrency ON %1 = TblCurrency.Currency_Code WHERE TblWork.Work_Code IN "
                           "(%2) ORDER BY 1")
                .arg(code, workSet)))
        return std::nullopt;
    QList<Currency> currencies;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        Currency c;
        rs.ReadLongField(QStringLiteral("Own_Currency"), c.code);
        rs.ReadTextField(QStringLiteral("Own_Name"), c.name);
        currencies << c;
    }
    return currencies;
}

CWorkCurrency::Fit CWorkCurrency::InCurrency(DbOperation& db, const QString& workSet, int currency, QStringList* others)
{
    const std::optional<QList<Currency>> currencies = Of(db, workSet);
    if (!currencies)
        return Fit::Failed;
    // An empty set stays Same. The loop goes on after the first mismatch so that others receives
    // each foreign name; the list is appended to, not cleared.
    Fit fit = Fit::Same;
    for (const Currency& c : *currencies)
        if (c.code != DocumentAmounts::OwnCurrency(currency)) {
            fit = Fit::Other;
            if (others)
                others->append(c.name);
        }
    return fit;
}

QString CWorkCurrency::Refusal(
    DbOperation& db, const QStringList& others, int currency, const QString& documentWord, const QString& outcome)
{
    const QString name = db.Scalar(QStringLiteral("SELECT Currency_Name FROM TblCurrency WHERE Currency_Code = ")
                                   + IntToText(DocumentAmounts::OwnCurrency(currency)),
                               {}, QString())
                             .toString();
    // One arg call with several texts fills them in a single pass, so a percent sign in a name is
    // not taken for a placeholder.
    return QStringLiteral("עבודה אחת או יותר רשומה במטבע אחר (%1) מזה של ה%2 (%3), ולא ניתן לחבר סכומים במטבעות "
                          "שונים ללא שער. %4")
        .arg(others.join(QStringLiteral(", ")), documentWord, name, outcome);
}
