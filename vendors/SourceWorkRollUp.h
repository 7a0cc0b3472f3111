#pragma once

#include <QString>

#include <array>

class DbOperation;

// Carrying the quantities of subcontractor works back into their source work: the source work's ten
// quantities (five units, translation and editing) become the sums over all its subcontractor works,
// its cost is computed again from its own rates as the work's form computes it, and every unprinted,
// not cancelled document that holds the work is re-totalled. All of it is one transaction.
class CSourceWorkRollUp {
public:
    // Sums by position of CSubcontractorWorkDlg::kUnits: [0] translation, [1] editing.
    using Sums = std::array<std::array<double, 5>, 2>;

    // The sums over every subcontractor work of the source work, whatever its status or archive flag;
    // false after a database failure (its message shown).
    static bool SumSubcontractorQuantities(DbOperation& db, long sourceWorkCode, Sums& sums);

    // Rolls the quantities up into the source work and re-totals its documents. A source work that no
    // longer exists is left alone (true), and so is one that a printed or cancelled document holds: it
    // keeps what that document was billed with (CIssuedWork). The requested amount follows the new cost
    // only where it followed the computed cost before: an amount the user set apart from it is kept.
    // false after a failure, with everything rolled back and 61446 shown.
    static bool RollUpToSourceWork(long sourceWorkCode);
    // The same on the caller's connection and transaction (a subcontractor work saved with it), which a
    // failure spoils; keptAsIssued, when given, tells whether an issued document kept the source work as it was.
    static bool RollUpToSourceWork(DbOperation& db, long sourceWorkCode, bool* keptAsIssued = nullptr);
    // What the user is told when the source work kept its quantities so.
    static QString KeptAsIssuedText();
};
