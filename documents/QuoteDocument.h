#pragma once

#include <QString>

// The printed pages of a quote (a TblWork row marked as an offer), in Hebrew, or in English for a
// customer abroad.
class CQuoteDocument {
public:
    // abroad: the customer's Customer_IsAbroad. False after a failure that has been shown.
    bool BuildDocument(long code, int abroad);
};
