#pragma once

#include <QString>
#include <optional>

class CComboBox;
class DbOperation;

// The customer combo of a document's form: the customers by name, each with its code.
class DocumentCustomerCombo {
public:
    // What a document takes of its customer.
    struct Values {
        int abroad = 0, currency = 0, terms = 0;
        QString currencyName;
    };

    explicit DocumentCustomerCombo(CComboBox& combo);

    // Fills the combo (only active customers for a new document) and selects the document's
    // customer, or the first one for a document without a customer; chosen receives the values of
    // the one selected. False when the database could not be read.
    bool Fill(DbOperation& db, bool activeOnly, int customerCode, std::optional<Values>& chosen);
    void Select(int code);
    // 0 when none is selected.
    long SelectedCode() const;

private:
    CComboBox& m_combo;
};
