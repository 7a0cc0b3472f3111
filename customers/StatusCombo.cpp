#include "customers/StatusCombo.h"

#include "common/DbOperation.h"
#include "platform/afx/ComboBox.h"

bool CStatusCombo::Fill(
    DbOperation& db, CComboBox& combo, const QString& table, bool isNew, long current, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Status_Code, Status_Name, Status_Default FROM %1 ORDER BY Status_Name").arg(table)))
        return false;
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
    for (int index = 0; index < combo.GetCount(); ++index)
        if (long(combo.GetItemData(index)) == wanted) {
            combo.SetCurSel(index);
            break;
        }
    if (combo.GetCurSel() < 0) {
        if (combo.GetCount() > 0)
            combo.SetCurSel(0);
    } else if (combo.GetLBText(combo.GetCurSel()) == QStringLiteral("מבוטל")) {
        combo.EnableWindow(false);
        if (cancelled)
            *cancelled = true;
    }
    return true;
}
