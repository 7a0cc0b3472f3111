/*
 * Keeps a customer's price lists in one of two places: as rows of TblTariff or, while IsPending()
 * holds, as entries of m_pending in memory. The reading and changing methods test IsPending()
 * first and otherwise open a DbOperation of their own. Pending entries take codes counted down
 * from m_nextPendingCode. AttachPending later writes such entries as rows under a customer's code,
 * within the operation its caller passes.
 */
#include "customers/TariffStore.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

#include <QStringList>
#include <algorithm>

namespace {
const QString kNameTaken = QStringLiteral("קיים כבר תעריפון בשם הזה, נא להקליד שם אחר.");
}

CTariffStore::CTariffStore(long customerCode)
    : m_nCustomerCode(customerCode)
{
}

// These names serve both as database columns and as the keys of TariffRates::values. Load, Save
// and AttachPending all loop over this list, so a rate column left out of it is neither read nor
// written.
const QStringList& CTariffStore::RateColumns()
{
    static const QStringList columns = {
        QStringLiteral("Tariff_CostPerDay"),
        QStringLiteral("Tariff_CostPerDay_Edit"),
        QStringLiteral("Tariff_CostPerHour"),
        QStringLiteral("Tariff_CostPerHour_Edit"),
        QStringLiteral("Tariff_CostPerPage"),
        QStringLiteral("Tariff_CostPerPage_Edit"),
        QStringLiteral("Tariff_CostPerWord"),
        QStringLiteral("Tariff_CostPerWord_Edit"),
        QStringLiteral("Tariff_CostPerSheet"),
        QStringLiteral("Tariff_CostPerSheet_Edit"),
        QStringLiteral("Tariff_CostPerChar"),
        QStringLiteral("Tariff_CostPerChar_Edit"),
        QStringLiteral("Tariff_CostPerMisc"),
        QStringLiteral("Tariff_CostPerMisc_Edit"),
        QStringLiteral("Tariff_MinPayment"),
    };
    return columns;
}

// Matching by prefix gives an _Edit column the same precision as its twin: Tariff_CostPerWord_Edit
// yields 4, while Tariff_CostPerPage_Edit and Tariff_MinPayment yield 2.
int CTariffStore::Decimals(const QString& column)
{
    return column.startsWith(QLatin1String("Tariff_CostPerWord"))
            || column.startsWith(QLatin1String("Tariff_CostPerChar"))
        ? 4
        : 2;
}

// The result points into m_pending, so it must not be kept across an append or a removal. It is
// null when no entry has the code.
PendingTariff* CTariffStore::FindPending(long code)
{
    for (PendingTariff& tariff : m_pending)
        if (tariff.code == code)
            return &tariff;
    return nullptr;
}

// The output is emptied first, so a failed read also ends with no entries; only the return value
// tells it from a customer without lists.
bool CTariffStore::List(QList<TariffEntry>& entries)
{
    entries.clear();
    if (IsPending()) {
        for (const PendingTariff& tariff : m_pending)
            entries.append({ tariff.code, tariff.name });
        // As the database orders them (names compare without case).
        std::stable_sort(entries.begin(), entries.end(),
            [](const TariffEntry& a, const TariffEntry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
        return true;
    }
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Tariff_Code, Tariff_Name FROM TblTariff WHERE Tariff_CustomerCode = ")
                + LongToText(m_nCustomerCode) + QStringLiteral(" ORDER BY Tariff_Name")))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        TariffEntry entry;
        rs.ReadLongField(QStringLiteral("Tariff_Code"), entry.code);
        rs.ReadTextField(QStringLiteral("Tariff_Name"), entry.name);
        entries.append(entry);
    }
    return true;
}

// An unknown code is not a failure: the rates come back as a default TariffRates and the result is
// true. False means that the database could not be opened or queried.
bool CTariffStore::Load(long code, TariffRates& rates)
{
    rates = {};
    if (IsPending()) {
        if (const PendingTariff* tariff = FindPending(code))
            rates = tariff->rates;
        return true;
    }
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT * FROM TblTariff WHERE Tariff_Code = ") + LongToText(code)))
        return false;
    if (rs.IsEOF())
        return true;
    for (const QString& column : RateColumns()) {
        double value = 0;
        rs.ReadDoubleField(column, value);
        rates.values.insert(column, value);
    }
    rs.ReadTextField(QStringLiteral("Tariff_MiscTitle"), rates.miscTitle);
    return true;
}

// Creates or updates a list and hands a new list's code back through code. The name is used only
// on creation, so saving rates never renames an existing list; that is left to Rename.
bool CTariffStore::Save(long& code, const QString& name, const TariffRates& rates)
{
    if (IsPending()) {
        PendingTariff* tariff = code == 0 ? nullptr : FindPending(code);
        if (!tariff) {
            m_pending.append({ m_nextPendingCode--, name, {} });
            // Taken after the append, because appending may move the entries in memory.
            tariff = &m_pending.last();
            code = tariff->code;
        }
        tariff->rates = rates;
        // Trimmed and cut to 50 here, which lets AttachPending write the stored title as it
        // stands.
        tariff->rates.miscTitle = TrimAndCut(rates.miscTitle, 50);
        return true;
    }
    CWaitCursor wait;
    DbOperation db;
    CADORecordset rs;
    // Zero and anything below it count as new, and OpenForSave is then given 0 instead of the
    // code.
    const bool isNew = code <= 0;
    if (!db.Open() || !db.OpenForSave(rs, QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"), isNew ? 0 : code))
        return false;
    if (isNew) {
        rs.WriteTextField(QStringLiteral("Tariff_Name"), name);
        rs.WriteLongField(QStringLiteral("Tariff_CustomerCode"), m_nCustomerCode);
    }
    for (const QString& column : RateColumns())
        rs.WriteFloatField(column, float(rates.Value(column)));
    rs.WriteTextField(QStringLiteral("Tariff_MiscTitle"), TrimAndCut(rates.miscTitle, 50));
    const qint64 saved = db.FinishSave(rs, QStringLiteral("Tariff_Code"));
    // A result of 0 means the save failed; code is left untouched then, so the caller still sees
    // the list as unsaved.
    if (saved == 0)
        return false;
    if (isNew)
        code = long(saved);
    return true;
}

// The name of another price list of the customer: asked in the transaction that stores the name, since another
// PC may have stored it since the form looked. A failed lookup (its message shown) counts as taken.
bool CTariffStore::IsNameTaken(DbOperation& db, const QString& name)
{
    CADORecordset rs;
    // The name is bound to the ? as a parameter, so a quote inside it stays part of the text.
    if (!db.Query(rs,
            QStringLiteral("SELECT Tariff_Code, Tariff_Name, Tariff_CustomerCode FROM TblTariff WHERE "
                           "Tariff_CustomerCode = ")
                + LongToText(m_nCustomerCode) + QStringLiteral(" AND Tariff_Name = ?"),
            { name }))
        return true;
    if (rs.IsEOF())
        return false;
    db.Refuse(kNameTaken);
    return true;
}

// Ignores case, as the sorting in List does: with "Night" pending, "NIGHT" is taken. It shows the
// message itself, so its callers just return.
bool CTariffStore::IsPendingNameTaken(const QString& name) const
{
    const bool taken = std::any_of(m_pending.cbegin(), m_pending.cend(),
        [&name](const PendingTariff& tariff) { return tariff.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (taken)
        ShowMessage(kNameTaken);
    return taken;
}

long CTariffStore::Insert(const QString& name)
{
    if (IsPending()) {
        if (IsPendingNameTaken(name))
            return 0;
        m_pending.append({ m_nextPendingCode--, name, {} });
        return m_pending.last().code;
    }
    DbOperation db;
    CADORecordset rs;
    // The order matters: the transaction starts before the name is looked up, so the check and the
    // new row belong together.
    if (!db.Open() || !db.BeginTransaction() || IsNameTaken(db, name)
        || !db.OpenForSave(rs, QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"), 0))
        return 0;
    rs.WriteTextField(QStringLiteral("Tariff_Name"), name);
    rs.WriteLongField(QStringLiteral("Tariff_CustomerCode"), m_nCustomerCode);
    const long code = long(db.FinishSave(rs, QStringLiteral("Tariff_Code")));
    // The code is handed out only once the commit has succeeded, so the caller never gets the code
    // of a row that was not kept.
    return code != 0 && db.Commit() ? code : 0;
}

bool CTariffStore::Rename(long code, const QString& name)
{
    if (IsPending()) {
        if (IsPendingNameTaken(name))
            return false;
        if (PendingTariff* tariff = code == 0 ? nullptr : FindPending(code))
            tariff->name = name;
        return true;
    }
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction() || IsNameTaken(db, name))
        return false;
    // Code 0 is the default entry, which has no row: the name has been checked, and there is
    // nothing to update or commit.
    if (code == 0)
        return true;
    return db.ExecuteOrWarn(
               QStringLiteral("UPDATE TblTariff SET Tariff_Name = ? WHERE Tariff_Code = ") + LongToText(code), { name })
        && db.Commit();
}

bool CTariffStore::Delete(long code)
{
    if (IsPending()) {
        m_pending.removeIf([code](const PendingTariff& tariff) { return tariff.code == code; });
        return true;
    }
    // The in-use query is turned round: it yields a row exactly when the customer has no list
    // besides this one, and that row blocks the deletion. With lists 5 and 8, deleting 5 finds 8
    // and goes ahead; deleting 8 afterwards finds no other and is refused with LastListText.
    return DeleteUnlessInUse(QStringLiteral("SELECT 1 WHERE NOT EXISTS (SELECT Tariff_Code FROM TblTariff WHERE "
                                            "Tariff_CustomerCode = %1 AND Tariff_Code <> %2)")
                                 .arg(LongToText(m_nCustomerCode), LongToText(code)),
        LastListText(), QStringLiteral("DELETE FROM TblTariff WHERE Tariff_Code = ") + LongToText(code));
}

QString CTariffStore::LastListText()
{
    return QStringLiteral("לא ניתן למחוק את התעריפון האחרון.");
}

// Works from its parameters alone, in the caller's operation. It stops at the first failure, when
// rows from earlier passes may already be written, so the caller must not commit after false.
bool CTariffStore::AttachPending(DbOperation& db, long customerCode, const QList<PendingTariff>& pending)
{
    // Without a customer there is nothing to attach to, which counts as success only if no list is
    // waiting.
    if (customerCode == 0)
        return pending.isEmpty();
    for (const PendingTariff& tariff : pending) {
        CADORecordset rs;
        // Opened with 0 for a new row, so the temporary pending code is not carried into the
        // table.
        if (!db.OpenForSave(rs, QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"), 0))
            return false;
        rs.WriteTextField(QStringLiteral("Tariff_Name"), tariff.name);
        rs.WriteLongField(QStringLiteral("Tariff_CustomerCode"), customerCode);
        for (const QString& column : RateColumns())
            rs.WriteFloatField(column, float(tariff.rates.Value(column)));
        rs.WriteTextField(QStringLiteral("Tariff_MiscTitle"), tariff.rates.miscTitle);
        if (db.FinishSave(rs, QStringLiteral("Tariff_Code")) == 0)
            return false;
    }
    return true;
}

// The dialog must contain IDC_TARIFF_SAVE, since the control found is used directly.
void EnableTariffSave(CDialog& dialog, bool enable)
{
    dialog.GetDlgItem(IDC_TARIFF_SAVE)->EnableWindow(enable);
}
