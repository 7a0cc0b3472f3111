#pragma once

#include <QString>
#include <initializer_list>

class CDialog;

// The number fields and currency labels that every form pricing a job shows alike (the work, the quote
// and the subcontractor work).
class CPricingFields {
public:
    // An empty field is set to "0" first; a text that is not a number counts as the number it begins with.
    static double Read(CDialog& dialog, int id);
    // "(name):" beside each amount field, with the home currency's name when there is none.
    static void ShowCurrencyLabels(CDialog& dialog, const QString& currencyName, std::initializer_list<int> ids);
};
