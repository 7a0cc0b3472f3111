#pragma once

#include <QString>
#include <optional>

class DbOperation;

// The amounts of a document made from several others (a tax invoice or a receipt from deal invoices, a
// receipt from tax invoices). Its own net, VAT and total are the sums of theirs; it keeps the rate they
// share, or, when their rates differ, takes its currency's current rate, as a new document does, and
// says so; its shekels are its own amounts at that rate by the one rule of DocumentAmounts. No figure
// depends on the order of the sources; the texts of the extra sum follow the list's order, topmost first.
//
// Its one extra sum carries theirs, so that a later re-total from its works gives what its sources hold:
// extras of one kind add up in that kind; extras of different kinds on the same side of the VAT (a charge
// and a credit) become their signed sum, a charge or a credit by its sign; extras on both sides of the VAT
// cannot be carried by one extra sum, and the document is refused with a message that says so. When no
// source holds an extra sum, the topmost one's kind, text and percent stand ready in the new document.
class CFollowUpAmounts {
public:
    // Refused: the sources cannot make the document (no rate, extras on both sides of the VAT); the
    // caller's transaction has been undone and the message shown (DbOperation::Refuse).
    enum class Outcome { Written, Refused, Failed };

    // Writes the amounts, rate and extra sum of the new document, on the caller's connection and
    // transaction, from the sources as they stand in it. With a VAT percent (the VAT change of deal
    // invoices becoming a tax invoice) its VAT is that percent of its net, and an extra sum after VAT stays
    // in its total. A foreign document without a rate shows the missing-rate message and writes nothing.
    // When the sources' rates differed, rateNote receives the line to tell the user once the document
    // stands.
    static Outcome Write(DbOperation& db, const QString& sourceTable, const QString& sourceCodes, const QString& table,
        long code, std::optional<double> vatPercent, QString* rateNote);
};
