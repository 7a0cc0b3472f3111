#pragma once

#include "common/DocumentTotals.h"
#include "common/Money.h"

#include <QString>

class CADORecordset;
class DbOperation;

// The six amounts of a billing document, under the one rule that every writer stores and every
// reader reads. A document in a currency other than the home currency (Invoice_Curr2_Code above 1),
// whatever that currency's rate, keeps its own net, VAT and total in the _Curr2 columns and each of
// them times the document's own rate, to the agora, in the home-currency columns; net + VAT = total
// in each currency (an extra sum after VAT is the only part of a total beyond them, and is converted
// on its own). A home-currency document keeps its amounts in the home-currency columns and 0 in the
// _Curr2 ones. Amounts are computed as Money (whole hundredths, one rounding rule) and kept here as the
// doubles the REAL columns hold.
struct DocumentAmounts {
    double finalCost1 = 0; // Invoice_FinalCost_Curr1: the net in shekels
    double vat1 = 0; // Invoice_Vat
    double withVat1 = 0; // Invoice_WithVat
    double finalCost2 = 0; // Invoice_FinalCost_Curr2 (0: a home-currency document)
    double vat2 = 0; // Invoice_Vat_Curr2
    double withVat2 = 0; // Invoice_WithVat_Curr2

    // A document's net, VAT and total in its own currency.
    struct Own {
        Money net, vat, total;
        // What the total holds beyond net and VAT: an extra sum after VAT.
        Money AfterVat() const { return total - net - vat; }
    };

    // CurrencySql in C++: the currency a stored code names (a work's, a customer's, a subcontractor's, a
    // document's second one): a code above 1 itself, 0 (none chosen) or 1 the home currency.
    static int Currency(qint64 code) { return code > Money::kHome ? int(code) : Money::kHome; }
    static bool IsForeign(qint64 code) { return Currency(code) != Money::kHome; }

    // A document's currencies, read one way by every reader. Its home-currency columns
    // (Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat) hold shekels whatever its first-currency code
    // (Invoice_Curr1_Code) holds: 1; 0 for a document added from a list filtered without a customer; the
    // customer's currency for a deal or tax invoice added from a customer's list before every new document
    // stored 1. No reader takes a currency from that code. A document's own currency is its second
    // currency when that is above 1, else the home currency (a second currency of 0 or 1 alike).
    static int OwnCurrency(int curr2Code) { return Currency(curr2Code); }
    // The first-currency code every new document stores: the currency of its home-currency columns.
    static constexpr int kFirstCurrency = Money::kHome;
    // OwnCurrency in SQL; prefix names the row ("TblInvoice.", "d.", or empty).
    static QString OwnCurrencySql(const QString& prefix = QString());
    // Any stored currency code (a work's, a subcontractor's, a document's second one) as SQL for the
    // currency it names: a code above 1 itself, 0 (none chosen) or 1 the home currency.
    static QString CurrencySql(const QString& codeColumn);
    // The code of the currency the home-currency columns are in, as SQL text: a report's shekel figures
    // stand under this currency's name.
    static QString ShekelCurrencySql();
    // The rate a document keeps, whether it comes from the currency table or is typed: the rate to
    // 2 decimals, half away from zero (3.8765 is 3.88), as the details dialogs show it.
    static double DocumentRate(double rate);
    // A foreign-currency document cannot be written without a rate: the message names the currency.
    static bool HasRate(int curr2Code, double rate) { return !IsForeign(curr2Code) || rate > 0; }
    static QString MissingRateMessage(const QString& currencyName);

    // From the document's own net, VAT and total (as its details dialog shows them) and its rate.
    static DocumentAmounts FromOwn(double net, double vat, double total, double rate, bool foreign);
    static DocumentAmounts FromOwn(const Own& own, double rate, bool foreign);

    // A foreign-currency document issued before the one rule at a rate of 1 or less: its amounts stand
    // in shekels only, its _Curr2 columns are 0. Every reader takes its stored shekels as they are.
    bool HoldsShekelsOnly(int curr2Code) const;
    // The document's own amounts as a stored row holds them: the _Curr2 columns of a foreign document,
    // the home-currency ones of a home-currency document; a document holding shekels only has them back
    // from its shekels at its rate (the shekels themselves without a rate).
    Own OwnAmounts(int curr2Code, double rate) const;
    // Reads the six columns of a row.
    static DocumentAmounts Read(CADORecordset& rs);
    // From the net sum of its works, its VAT percent and its extra sum, all in its own currency.
    static DocumentAmounts FromWorks(double worksNet, double vatPercent, double rate, bool foreign,
        int extraKind = CDocumentTotals::NoExtra, double extraSum = 0);
    // The VAT setting (TblValue "VAT"): a new document's percent at home, and the percent a price including
    // VAT is taken back to net by on a document without VAT (CDocumentTotals::IncludedVatPercent).
    static double VatSetting(DbOperation& db);
    // The net sum of the works worksFrom selects ("FROM … WHERE …", TblWork among its tables), each work's
    // by CDocumentTotals::WorkNet on a document of documentPercent; false when they could not be read.
    static bool WorksNet(
        DbOperation& db, const QString& worksFrom, double documentPercent, double vatSetting, double& net);

    // The columns written into a document row being added or edited, and the SET list of an UPDATE.
    bool WriteTo(CADORecordset& rs) const;
    QString SetSql() const;

    // What every reader selects for a document's net and VAT in shekels; prefix names the row ("it.",
    // "TblInvoice.", or empty). Documents saved before this rule hold a foreign document's total in
    // shekels in both Invoice_FinalCost_Curr1 and Invoice_WithVat and 0 in Invoice_Vat: for them the net
    // and VAT are their own amounts times their rate. Their total in shekels (Invoice_WithVat) stands. A
    // document holding shekels only (HoldsShekelsOnly) is read from its stored shekel columns.
    static QString ShekelNetSql(const QString& prefix = QString());
    static QString ShekelVatSql(const QString& prefix = QString());
    // What every reader selects for a document's own net, VAT and total, as OwnAmounts gives them: the
    // stored columns, and for a document holding shekels only its shekels back at its rate, to the agora.
    static QString OwnNetSql(const QString& prefix = QString());
    static QString OwnVatSql(const QString& prefix = QString());
    static QString OwnTotalSql(const QString& prefix = QString());
};
