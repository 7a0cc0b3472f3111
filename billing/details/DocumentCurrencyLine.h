#pragma once

#include <QDate>
#include <QString>

class DocumentFields;

// The currency line of a document's form: the currency's name, the VAT percent, the rate to the
// shekel with its download, and the total in shekels beside them.
class DocumentCurrencyLine {
public:
    explicit DocumentCurrencyLine(DocumentFields& fields);

    // A document without a currency name is in shekels.
    void Show(const QString& currencyName, double vatPercent, double rate);
    // The line is open for a document in another currency only.
    void Enable(bool foreign);
    // Asks the exchange rate service for the currency's rate on the day, tells the user and shows it
    // in the rate edit; false, after saying so, when the service could not tell.
    bool Download(int currencyCode, const QDate& date);

private:
    DocumentFields& m_fields;
};
