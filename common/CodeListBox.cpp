/*
 * Keeps each record's code in its entry's item data, so a selection leads to its record at
 * whatever position it stands.
 */
#include "common/CodeListBox.h"

void CCodeListBox::AddRecord(long code, const QString& text)
{
    SetItemData(AddString(text), code);
}

long CCodeListBox::SelectedCode() const
{
    const int index = GetCurSel();
    return index >= 0 ? long(GetItemData(index)) : 0;
}

void CCodeListBox::PutSaved(bool isNew, long code, const QString& text)
{
    int index = GetCurSel();
    if (isNew || index < 0) {
        index = AddString(text);
    } else {
        DeleteString(index);
        index = InsertString(index, text);
    }
    // Needed for an edited entry too: DeleteString dropped the old entry's item data.
    SetItemData(index, code);
    SetCurSel(index);
}

void CCodeListBox::RemoveSelected()
{
    const int index = GetCurSel();
    if (index < 0)
        return;
    DeleteString(index);
    const int count = GetCount();
    // Of three entries, removing index 2 selects 1; removing index 0 selects the new 0.
    if (count > 0)
        SetCurSel(index < count ? index : count - 1);
}
