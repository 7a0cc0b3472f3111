#pragma once

#include "common/DocumentTotals.h"

#include <QString>
#include <optional>

class CADORecordset;
class DbOperation;

// The six amounts of a billing document, under the one rule that every writer stores and every
// reader reads. A document in a currency other than the home currency (Invoice_Curr2_Code above 1),
// whatever that currency's rate, keeps its own net, VAT and total in the _Curr2 columns and each of
// them times the document's own rate, to the agora, in the home-currency columns; net + VAT = total
// in each currency (an extra sum after VAT is the only part of a total beyond them, and is converted
// on its own). A home-currency document keeps its amounts in the home-currency columns and 0 in the
// _Curr2 ones.
struct DocumentAmounts {
    double finalCost1 = 0; // Invoice_FinalCost_Curr1: the net in shekels
    double vat1 = 0; // Invoice_Vat
    double withVat1 = 0; // Invoice_WithVat
    double finalCost2 = 0; // Invoice_FinalCost_Curr2 (0: a home-currency document)
    double vat2 = 0; // Invoice_Vat_Curr2
    double withVat2 = 0; // Invoice_WithVat_Curr2

    static bool IsForeign(int curr2Code) { return curr2Code > 1; }
    // The rate a document keeps: its currency's rate to 2 decimals, as the details dialogs show it.
    static double DocumentRate(double currencyRate);
    // A foreign-currency document cannot be written without a rate: the message names the currency.
    static bool HasRate(int curr2Code, double rate) { return !IsForeign(curr2Code) || rate > 0; }
    static QString MissingRateMessage(const QString& currencyName);

    // From the document's own net, VAT and total (as its details dialog shows them) and its rate.
    static DocumentAmounts FromOwn(double net, double vat, double total, double rate, bool foreign);
    // From the net sum of its works, its VAT percent and its extra sum, all in its own currency.
    static DocumentAmounts FromWorks(double worksNet, double vatPercent, double rate, bool foreign,
        int extraKind = CDocumentTotals::NoExtra, double extraSum = 0);

    // The columns written into a document row being added or edited, and the SET list of an UPDATE.
    bool WriteTo(CADORecordset& rs) const;
    QString SetSql() const;

    // Brings a document row, on the caller's connection and transaction, to this rule from its own
    // amounts as they stand (a document just made from the sums of others) and the rate it holds; with
    // a VAT percent its VAT becomes that percent of its net and its total their sum. A foreign document
    // without a rate is refused with the missing-rate message and nothing is written.
    enum class Restated { Written, NoRate, Failed };
    static Restated Restate(
        DbOperation& db, const QString& table, long code, std::optional<double> vatPercent = std::nullopt);

    // What every reader selects for a document's net and VAT in shekels; prefix names the row ("it.",
    // "TblInvoice.", or empty). Documents saved before this rule hold a foreign document's total in
    // shekels in both Invoice_FinalCost_Curr1 and Invoice_WithVat and 0 in Invoice_Vat: for them the net
    // and VAT are their own amounts times their rate. Their total in shekels (Invoice_WithVat) stands.
    static QString ShekelNetSql(const QString& prefix = QString());
    static QString ShekelVatSql(const QString& prefix = QString());
};
