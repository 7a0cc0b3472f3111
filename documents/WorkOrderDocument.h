#pragma once

#include <QString>

// The printed pages of a work order (a translation work of TblWork), in Hebrew, or in English for a
// customer abroad: the quote's page under the work order's title.
class CWorkOrderDocument {
public:
    // abroad: the customer's Customer_IsAbroad. False after a failure that has been shown.
    bool BuildDocument(long code, int abroad);
};
