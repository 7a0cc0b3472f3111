/*
 * Keeps a combo of price lists in step with a CTariffStore, while the caller's current code
 * travels by reference. AskNewTariff creates a list in the store, and AddAndSelect then shows it
 * under the returned name and code. SaveRates can turn the default entry into a stored list.
 */
#include "customers/TariffCombo.h"

#include "customers/NewTariffDlg.h"
#include "customers/TariffStore.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/Resources.h"

const QString& CTariffCombo::DefaultName()
{
    static const QString name = QStringLiteral("רגיל");
    return name;
}

bool CTariffCombo::Fill(CComboBox& combo, CTariffStore& store, long& current)
{
    QList<TariffEntry> entries;
    const bool listed = store.List(entries);
    combo.ResetContent();
    if (entries.isEmpty()) {
        // A failed read gives no entries either; the combo then stays empty and current keeps its
        // value.
        if (listed) {
            combo.SetItemData(combo.AddString(DefaultName()), 0);
            combo.SetCurSel(0);
            current = 0;
        }
        return listed;
    }
    for (const TariffEntry& entry : std::as_const(entries))
        combo.SetItemData(combo.AddString(entry.name), entry.code);
    if (current == 0)
        current = entries.first().code;
    combo.SetCurSel(FindIndex(combo, current));
    return true;
}

int CTariffCombo::FindIndex(CComboBox& combo, long code)
{
    return combo.FindItemData(code);
}

long CTariffCombo::AskNewTariff(CTariffStore& store, QString& name)
{
    for (;;) {
        CNewTariffDlg nameDlg;
        if (nameDlg.DoModal() != IDOK)
            return 0;
        // Any refusal returns 0 and opens a fresh dialog, so only leaving the dialog without OK
        // ends the loop empty-handed.
        if (const long code = store.Insert(nameDlg.m_strName); code != 0) {
            name = nameDlg.m_strName;
            return code;
        }
    }
}

void CTariffCombo::AddAndSelect(CComboBox& combo, const QString& name, long code, long& current)
{
    const int index = combo.AddString(name);
    combo.SetItemData(index, code);
    combo.SetCurSel(index);
    current = code;
}

bool CTariffCombo::SaveRates(CComboBox& combo, CTariffStore& store, long& code, const TariffRates& rates)
{
    const int index = FindIndex(combo, code);
    const QString name = index >= 0 ? combo.GetLBText(index) : DefaultName();
    // Noted before Save, which overwrites code: if 0 becomes 57, the item still carries 0 and
    // needs the new code.
    const bool isNew = code == 0;
    if (!store.Save(code, name, rates))
        return false;
    if (isNew && index >= 0)
        combo.SetItemData(index, code);
    return true;
}
