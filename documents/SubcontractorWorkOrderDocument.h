#pragma once

#include <QString>

// The work order the business sends a subcontractor for one subcontractor work (a TblWorkCont row),
// in Hebrew, on the business letterhead: the subcontractor as addressee, the order's quantities and
// rates in the work's currency, the total, the remark, the due date and the pay date.
class CSubcontractorWorkOrderDocument {
public:
    // Writes the three pages; email receives the subcontractor's address for the mail. False after a
    // failure that has been shown, also when the work, its subcontractor or its currency is missing.
    bool BuildHebrewDocument(long code, QString& email);
};
