/*
 * Fills a status combo in two steps: a shared helper reads the table and selects the item with the
 * wanted code, then the public method handles a combo left without a selection. Fill also locks
 * the combo when the matched status is the cancelled one. Nothing here opens the DbOperation, so
 * the caller must have done so.
 */
#include "customers/StatusCombo.h"

#include "common/DbOperation.h"
#include "platform/afx/ComboBox.h"

namespace {
// The statuses in name order with the record's own, or a new record's default, chosen; false when they
// could not be read.
bool fillStatuses(DbOperation& db, CComboBox& combo, const QString& table, bool isNew, long current)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Status_Code, Status_Name, Status_Default FROM %1 ORDER BY Status_Name").arg(table)))
        return false;
    // Reached only after a successful query, so a failed one leaves the earlier items in place.
    combo.ResetContent();
    long wanted = current;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        int isDefault = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
        rs.ReadTextField(QStringLiteral("Status_Name"), name);
        rs.ReadIntField(QStringLiteral("Status_Default"), isDefault);
        combo.SetItemData(combo.AddString(name), code);
        if (isNew && isDefault == 1)
            wanted = code;
    }
    rs.CloseRecordset();
    // Selection waits for the full list, because a default found on a later row can still replace
    // the wanted code.
    for (int index = 0; index < combo.GetCount(); ++index)
        if (long(combo.GetItemData(index)) == wanted) {
            combo.SetCurSel(index);
            break;
        }
    return true;
}

void chooseFirstWhenNone(CComboBox& combo)
{
    if (combo.GetCurSel() < 0 && combo.GetCount() > 0)
        combo.SetCurSel(0);
}
}

bool CStatusCombo::Fill(
    DbOperation& db, CComboBox& combo, const QString& table, bool isNew, long current, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!fillStatuses(db, combo, table, isNew, current))
        return false;
    // No selection means that no listed code matched.
    if (combo.GetCurSel() < 0) {
        chooseFirstWhenNone(combo);
    } else if (combo.GetLBText(combo.GetCurSel()) == QStringLiteral("מבוטל")) {
        combo.EnableWindow(false);
        if (cancelled)
            *cancelled = true;
    }
    return true;
}

bool CStatusCombo::FillUnlocked(DbOperation& db, CComboBox& combo, const QString& table, bool isNew, long current)
{
    if (!fillStatuses(db, combo, table, isNew, current))
        return false;
    chooseFirstWhenNone(combo);
    return true;
}
