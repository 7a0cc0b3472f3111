/*
 * Reads the income or expense types into a combo and makes sure that one item is selected, the
 * record's own or an empty one.
 */
#include "customers/DealTypeCombo.h"

#include "common/DbOperation.h"
#include "platform/afx/ComboBox.h"

bool CDealTypeCombo::Fill(DbOperation& db, CComboBox& combo, bool income, long current)
{
    CADORecordset rs;
    if (!db.Query(rs,
            income ? QStringLiteral("SELECT DealType_Code, DealType_Desc FROM TblDealType WHERE DealType_IsIncome = 1 "
                                    "ORDER BY DealType_IsDefault DESC")
                   : QStringLiteral("SELECT DealType_Code, DealType_Desc FROM TblDealType WHERE DealType_IsIncome = 0 "
                                    "ORDER BY DealType_IsDefault DESC")))
        return false;
    // The old items go only after the query has succeeded, so a failed read leaves the combo as it
    // was.
    combo.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString desc;
        rs.ReadLongField(QStringLiteral("DealType_Code"), code);
        rs.ReadTextField(QStringLiteral("DealType_Desc"), desc);
        const int index = combo.AddString(desc);
        combo.SetItemData(index, code);
        if (code == current)
            combo.SetCurSel(index);
    }
    // When no code matched, the empty item is put in at position 0, ahead of the types.
    if (combo.GetCurSel() < 0) {
        combo.InsertString(0, QString());
        combo.SetItemData(0, 0);
        combo.SetCurSel(0);
    }
    return true;
}
