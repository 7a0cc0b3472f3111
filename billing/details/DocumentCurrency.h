#pragma once

#include <QString>

// What a document reads of VAT and currencies when it is opened or its customer changes: the VAT
// percent, a currency's name and rate to the shekel, the customer's currency and terms.
class DocumentCurrency {
public:
    // The customer's currency as a document takes it.
    struct Customer {
        int currencyCode = 0;
        QString currencyName;
        int abroad = 0;
        int terms = 0;
        double rate = 0;
    };

    static double VatPercent();
    // 0 for the shekel and for a currency that cannot be read.
    static double RateToShekel(int currencyCode);
    // The name the exchange rate service knows the currency by.
    static QString EnglishName(int currencyCode);
    // Overwrites values with the customer's when the customer is found; false when the database
    // could not be read.
    static bool ReadCustomer(int customerCode, Customer& values);
};
