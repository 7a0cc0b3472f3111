/*
 * Recomputes a source work from the subcontractor works under it. One query sums their quantities,
 * and the sums replace five of the work's own seven units in memory. The cost is then computed
 * from the work's own rates, and one UPDATE writes quantities and amounts back. The check for an
 * issued document comes before any sum is read, and the documents are re-totalled last, once the
 * new amounts are stored. The overload without a connection only wraps the other in its own
 * transaction.
 */
#include "vendors/SourceWorkRollUp.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/Money.h"
#include "common/TextHelpers.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "works/DocumentRetotal.h"
#include "works/IssuedWork.h"
#include "works/WorkCosting.h"

namespace {
constexpr auto& kUnits = CSubcontractorWorkDlg::kUnits;
}

bool CSourceWorkRollUp::SumSubcontractorQuantities(DbOperation& db, long sourceWorkCode, Sums& sums)
{
    // Ten sums, five units for each of two tabs. Each sum takes its column's own name as alias, so
    // the loop below can read it back through the same CountColumn call.
    QStringList columns;
    for (int tab = 0; tab < 2; ++tab)
        for (int unit : kUnits) {
            const QString column = CWorkCosting::CountColumn(unit, tab == 1);
            columns << QStringLiteral("sum(TblWorkCont.%1) AS %1").arg(column);
        }
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                + QStringLiteral(" FROM TblWorkCont WHERE TblWorkCont.Work_WorkCode = ") + LongToText(sourceWorkCode)))
        return false;
    // An aggregate without GROUP BY gives one row even when no subcontractor work matches, so an
    // empty result is not how "no works" shows itself.
    if (rs.IsEOF())
        return true;
    for (int tab = 0; tab < 2; ++tab)
        for (int position = 0; position < int(kUnits.size()); ++position)
            rs.ReadDoubleField(CWorkCosting::CountColumn(kUnits[position], tab == 1), sums[tab][position]);
    return true;
}

bool CSourceWorkRollUp::RollUpToSourceWork(long sourceWorkCode)
{
    DbOperation db;
    // The chain stops at the first failure, so Commit is reached only after every step succeeded.
    // A missing or held source work counts as success and commits with nothing changed.
    return db.Open() && db.BeginTransaction() && RollUpToSourceWork(db, sourceWorkCode) && db.Commit();
}

bool CSourceWorkRollUp::RollUpToSourceWork(DbOperation& db, long sourceWorkCode, bool* keptAsIssued)
{
    // A work on a printed or cancelled document keeps the counts, computed cost and requested amount it was
    // billed at: its document's lines show them.
    bool held = false;
    if (!CIssuedWork::IsHeld(db, sourceWorkCode, held))
        return false;
    // Set only once the check itself has succeeded; after a database failure the caller's variable
    // keeps its old value.
    if (keptAsIssued)
        *keptAsIssued = held;
    if (held)
        return true;

    Sums sums {};
    if (!SumSubcontractorQuantities(db, sourceWorkCode, sums))
        return false;

    CADORecordset work;
    if (!db.Query(
            work, QStringLiteral("SELECT * FROM TblWork WHERE TblWork.Work_Code = ") + LongToText(sourceWorkCode)))
        return false;
    if (work.IsEOF())
        return true;

    // The work's own seven units, with the five rolled-up ones replaced by the sums.
    CWorkCosting::Amounts counts[2] {}, rates[2] {};
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
            work.ReadDoubleField(CWorkCosting::CountColumn(unit, tab == 1), counts[tab][unit]);
            work.ReadDoubleField(CWorkCosting::RateColumn(unit, tab == 1), rates[tab][unit]);
        }
    // The sums go by position in kUnits, the costing arrays by unit number; kUnits[position]
    // translates between them. The two units outside kUnits keep the counts read from the work.
    for (int tab = 0; tab < 2; ++tab)
        for (int position = 0; position < int(kUnits.size()); ++position)
            counts[tab][kUnits[position]] = sums[tab][position];
    double minimum = 0, extra = 0, calculated = 0, requested = 0;
    long currency = 0;
    work.ReadDoubleField(QStringLiteral("Work_MinPayment"), minimum);
    work.ReadDoubleField(QStringLiteral("Work_ExtraSum_Cost"), extra);
    work.ReadDoubleField(QStringLiteral("Work_CalculatedCost"), calculated);
    work.ReadDoubleField(QStringLiteral("Work_FinalCost"), requested);
    work.ReadLongField(QStringLiteral("Work_CurrencyCode"), currency);
    work.CloseRecordset();

    // As the work's form computes it when it opens on the translation tab.
    CWorkCosting::Amounts shown {};
    // Translation rows are rounded before they are added, editing rows go in as plain counts and
    // rates. A translation row of 10.126 therefore enters the cost as 10.13.
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
        shown[unit] = CWorkCosting::Rounded(CWorkCosting::RowTotal(counts[0][unit], rates[0][unit]), 2);
    // The work's sums are in its own currency.
    const int own = DocumentAmounts::Currency(currency);
    const Money cost = Money::FromDouble(
        CWorkCosting::Rounded(CWorkCosting::ComputedCost(shown, counts[1], rates[1], extra, minimum), 2), own);
    // Decided from the amounts read before the update, and compared as money so that stray binary
    // fractions do not count. With both at 100 and a new cost of 120, both become 120; a requested
    // 90 stays 90.
    const bool followsComputed = Money::FromDouble(requested, own) == Money::FromDouble(calculated, own);

    QString sql = QStringLiteral("UPDATE TblWork SET ");
    for (int tab = 0; tab < 2; ++tab)
        for (int position = 0; position < int(kUnits.size()); ++position)
            sql += CWorkCosting::CountColumn(kUnits[position], tab == 1) + QStringLiteral(" = ")
                + FloatToText(sums[tab][position], 2) + QStringLiteral(", ");
    // Each quantity above ends with a comma, so this assignment must follow them to close the
    // list.
    sql += QStringLiteral("Work_CalculatedCost = ") + cost.Text();
    if (followsComputed)
        sql += QStringLiteral(", Work_FinalCost = ") + cost.Text();
    sql += QStringLiteral(" WHERE Work_Code = ") + LongToText(sourceWorkCode);
    // The re-totalling gets only the work's code, so the new amounts must already be written on
    // this connection when it runs.
    return db.Execute(sql) && CDocumentRetotal::RefreshDocumentTotals(db, sourceWorkCode);
}

QString CSourceWorkRollUp::KeptAsIssuedText()
{
    return QStringLiteral("עבודת קבלן המשנה נשמרה, אך הכמויות בעבודת המקור לא עודכנו: עבודת המקור כלולה במסמך "
                          "שכבר הודפס או בוטל, והיא שומרת את הכמויות והסכומים שבהם חויבה.");
}
