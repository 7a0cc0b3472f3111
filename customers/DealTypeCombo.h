#pragma once

class CComboBox;
class DbOperation;

// The deal-type combo of a billing document or an expense, filled from TblDealType: the income or the
// expense types, the default first, with their codes as item data. The record's own type is selected;
// when it is not listed (or there is none yet) an empty item with code 0 stands first and is selected.
class CDealTypeCombo {
public:
    // False when the types could not be read (the message was shown).
    static bool Fill(DbOperation& db, CComboBox& combo, bool income, long current);
};
