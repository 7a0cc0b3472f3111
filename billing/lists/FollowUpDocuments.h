#pragma once

#include "billing/lists/DocumentListKind.h"

#include <QString>

// Documents made from marked documents: a tax invoice or a receipt from deal invoices, a receipt from
// tax invoices. A code list holds the marked documents in the list's order, top row first: the new
// document takes the header of the first of them, and its amounts and extra sum from all of them alike
// (CFollowUpAmounts); it is linked to their works and they point to it. Each creation runs in one
// transaction: a refusal or a failure (its message shown) writes nothing.
class CFollowUpDocuments {
public:
    enum class Check { Ok, Refused, Failed };

    // The marked documents belong to one customer, and to one pair of currencies, so that they make
    // one document; otherwise the matching message is shown, naming the target document.
    static Check CheckOneCustomer(const DocumentListKind& source, const QString& codes);
    static Check CheckOneCurrency(const DocumentListKind& source, const DocumentListKind& target, const QString& codes);
    // The VAT the marked deal invoices would gain at the current percent, over those whose non-zero
    // percent differs from it; false when all are at it or at 0.
    static bool VatDiffers(const QString& codes, double percent, double* difference, bool* failed);
    // A tax invoice (target Tax) or a receipt (target Receipt) from the deal invoices of the code list;
    // with vatChange the VAT is recomputed at the current percent. The new document's code, 0 when none
    // was made.
    static long CreateFromDeals(const DocumentListKind& target, const QString& codes, bool vatChange);
    // A receipt from the tax invoices of the code list; the new receipt's code, 0 when none was made.
    static long CreateReceiptFromTax(const QString& codes);
};
