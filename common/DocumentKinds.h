#pragma once

#include <QLatin1String>
#include <QString>

class DbOperation;

// The office's two document-kind switches, which decide what its documents are called on screen, on paper and in
// the tax files: "SecondDoc" (1: the second kind is the receipt; 0: the combined tax invoice/receipt) and
// "ProformaAsInvoice" (1: pro-forma documents are deal invoices; 0: deal accounts). They are the office's, kept in
// the database as the TblValue rows of those names (Value_IntValue), so that every PC shows, prints and exports a
// document as the office issued it. A database without such a row (one of the previous version, which kept the
// switches in each PC's profile) reads this PC's profile for it, 1 where the profile has no value; the main
// program carries the profile's values in once, at its start. Every reader of the switches asks here.
class DocumentKinds {
public:
    static constexpr QLatin1String kSecondDoc { "SecondDoc" };
    static constexpr QLatin1String kProformaAsInvoice { "ProformaAsInvoice" };

    struct Switches {
        bool secondDoc = true;
        bool proformaAsInvoice = true;
    };

    // The office's switches, read from the database once per user action (code run outside any action reads
    // them each time). The read is quiet: where the database cannot be read, this PC's profile answers, and the
    // caller's own operation says what is wrong with the database.
    static Switches Current();
    // The same on the caller's operation, for a write that decides by them: read on its own connection, inside its
    // transaction (where this PC's profile answers for a row the database does not hold).
    static Switches Current(DbOperation& op);
    // The second document kind is the receipt (else the tax invoice/receipt).
    static bool ReceiptIsSeparate() { return Current().secondDoc; }
    // Pro-forma documents are deal invoices (else deal accounts).
    static bool DealIsInvoice() { return Current().proformaAsInvoice; }
    // The switch of that name (kSecondDoc or kProformaAsInvoice).
    static bool IsOn(const QString& name);

    // The switches as the operation's own connection reads them (inside its transaction, when one is open);
    // false, nothing shown, when they could not be read.
    static bool Read(DbOperation& op, Switches& switches);
    // Writes a switch's row on the operation, adding the row where the database has none; false when a statement
    // failed. The caller calls Forget once the write is committed.
    static bool Store(DbOperation& op, QLatin1String name, bool on);
    // Drops the switches read in this action, so that the next reader reads what was just stored.
    static void Forget();
    // A database that has no row for a switch this PC's profile holds a value for takes the profile's value, once;
    // a row already there is never changed, and a profile without the key carries nothing in (so a new or lost
    // profile never imposes its defaults on the office). Quiet: where the database cannot be written now, the
    // next start tries again, and the readers take the profile's value meanwhile.
    static void CarryInFromProfile();
};
