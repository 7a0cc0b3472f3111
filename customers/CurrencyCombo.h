#pragma once

class CComboBox;
class DbOperation;

// The currency combo of a customer, a quote's new customer and a vendor: every currency by code, each
// with its code as item data. The row selected is the currency the stored code names, as every reader
// reads it: a code of 0 (none chosen, as old rows and some writers store it) selects the home currency's
// row, so a form saved as it opened stores the home currency's code. A code without a currency row
// selects nothing.
class CCurrencyCombo {
public:
    // False when the currencies could not be read (the message was shown).
    static bool Fill(DbOperation& db, CComboBox& combo, long storedCode);
};
