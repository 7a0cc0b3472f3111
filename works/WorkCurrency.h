#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbOperation;

// The currency of works, read one way wherever works are summed into a document: a work's
// Work_CurrencyCode above 1 is its currency, 0 (none chosen) or 1 the home currency. A document holds
// only works in its own currency: two amounts in different currencies are never added without a rate.
class CWorkCurrency {
public:
    struct Currency {
        long code = 0;
        QString name; // empty for a code without a currency row
    };
    enum class Fit { Same, Other, Failed };

    // The currencies the works of the set are in, each once, by code. The set is what goes into
    // "IN (…)": a code list or a sub-select. Nothing when the query failed.
    static std::optional<QList<Currency>> Of(DbOperation& db, const QString& workSet);
    // Whether every work of the set is in the currency (a document's own, a code of 1 or less being the
    // home currency). With Other, the names of the currencies the other works are in.
    static Fit InCurrency(DbOperation& db, const QString& workSet, int currency, QStringList* others = nullptr);
    // The refusal of works in other currencies for a document in the currency: documentWord names the
    // document ("חשבונית", "קבלה"), outcome is the closing sentence (what was not done).
    static QString Refusal(
        DbOperation& db, const QStringList& others, int currency, const QString& documentWord, const QString& outcome);
};
