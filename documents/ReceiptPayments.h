#pragma once

#include <QString>

class CADORecordset;

// The payments part of a receipt page: each payment in the form of its means (cash as a line of
// text, cheques as rows of one table while they follow each other, a card payment and a bank transfer
// each in a table of its own), in the order of their dates. Amounts are shown one by one, not added up.
class CReceiptPayments {
public:
    static QString Query(long receiptCode);
    // The section for all payments of the record set, from its current row to its end.
    static QString Section(CADORecordset& rs, bool english);
    // A card number as a page shows it: its first four characters and an "X" for every further one;
    // nothing of a number of four characters or fewer.
    static QString MaskedCardNumber(const QString& cardNumber);
};
