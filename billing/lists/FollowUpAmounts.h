#pragma once

#include <QString>
#include <optional>

class DbOperation;

// The amounts of a document made from several others (a tax invoice or a receipt from deal invoices, a
// receipt from tax invoices). Its own net, VAT and total are the sums of theirs; it keeps the rate they
// share, or, when their rates differ, takes its currency's current rate, as a new document does, and
// says so; its shekels are its own amounts at that rate by the one rule of DocumentAmounts. Nothing
// depends on the order in which the sources were marked.
class CFollowUpAmounts {
public:
    enum class Outcome { Written, NoRate, Failed };

    // Writes the amounts and rate of the new document, on the caller's connection and transaction, from
    // the sources as they stand in it. With a VAT percent (the VAT change of deal invoices becoming a tax
    // invoice) its VAT is that percent of its net, and an extra sum after VAT stays in its total. A
    // foreign document without a rate shows the missing-rate message and writes nothing (NoRate). When
    // the sources' rates differed, rateNote receives the line to tell the user once the document stands.
    static Outcome Write(DbOperation& db, const QString& sourceTable, const QString& sourceCodes, const QString& table,
        long code, std::optional<double> vatPercent, QString* rateNote);
};
