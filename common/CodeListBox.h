#pragma once

#include "platform/afx/ListBox.h"

// A list box whose entries are records: each entry's item data is its record's code. It serves the
// dialogs that keep a list of names beside a form for the selected one.
class CCodeListBox : public CListBox {
public:
    // Appends one record's entry.
    void AddRecord(long code, const QString& text);
    // The selected entry's code; 0 when no entry is selected.
    long SelectedCode() const;
    // After a save: a new record's entry is appended, an edited one's text is replaced in place; the
    // entry gets the code and becomes the selection.
    void PutSaved(bool isNew, long code, const QString& text);
    // After a delete: removes the selected entry and selects the entry now at its position, or the
    // last entry when it was the last (none when the list is empty).
    void RemoveSelected();
};
