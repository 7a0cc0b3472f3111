#pragma once

#include "common/FilterEdit.h"

// An edit for a value read as it stands: a path or a file name, a number of fixed width, an e-mail address. What is
// pasted into it comes in without the blanks, line breaks, control and invisible format characters around it
// (TrimAroundValue) before the field's limit takes any character: a cell copied from a spreadsheet with its line
// break, or a number copied beside Hebrew text with its direction mark, never costs the value its last character.
// What is typed is the dialog's to read by the same rule when it saves.
class CValueEdit : public CFilterEdit {
public:
    void Paste() override;
};
