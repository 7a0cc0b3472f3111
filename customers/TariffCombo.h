#pragma once

#include <QString>

class CComboBox;
class CTariffStore;
struct TariffRates;

// The price-list combo that the customer details, the work details and the quote dialog share: one
// item per list of the customer, in name order, with its code as item data; a customer without lists
// gets the single default entry "רגיל" with code 0, which has no row until rates are saved into it.
class CTariffCombo {
public:
    static const QString& DefaultName();

    // Fills the combo from the store. While current is 0 the first list becomes current; otherwise
    // the item of current is selected (none when the customer has no such list). The default entry
    // makes current 0. False after a database failure (the combo holds what was filled).
    static bool Fill(CComboBox& combo, CTariffStore& store, long& current);
    // The first item whose item data is the code; -1 when none.
    static int FindIndex(CComboBox& combo, long code);
    // Asks for a new list's name until the store accepts it (a taken name asks again, empty); the
    // new list's code and name, or 0 when the user cancelled.
    static long AskNewTariff(CTariffStore& store, QString& name);
    // Adds a new list's entry and makes it current.
    static void AddAndSelect(CComboBox& combo, const QString& name, long code, long& current);
    // Writes the rates shown into the list with that code; the default entry (code 0) gets its list
    // here, named after its entry, and its entry takes the new code. False after a failure.
    static bool SaveRates(CComboBox& combo, CTariffStore& store, long& code, const TariffRates& rates);
};
