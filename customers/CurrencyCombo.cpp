/*
 * Loads the currency rows into a combo, with the code of a row as its item data, and picks the
 * stored currency in the same pass.
 */
#include "customers/CurrencyCombo.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "platform/afx/ComboBox.h"

bool CCurrencyCombo::Fill(DbOperation& db, CComboBox& combo, long storedCode)
{
    CADORecordset rs;
    if (!db.Query(rs, QStringLiteral("SELECT Currency_Code, Currency_Name FROM TblCurrency ORDER BY Currency_Code")))
        return false;
    const long selected = DocumentAmounts::Currency(storedCode);
    // The combo is cleared after the query has succeeded, so a failed read leaves its entries
    // alone.
    combo.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Currency_Code"), code);
        rs.ReadTextField(QStringLiteral("Currency_Name"), name);
        const int index = combo.AddString(name);
        combo.SetItemData(index, code);
        if (code == selected)
            combo.SetCurSel(index);
    }
    return true;
}
