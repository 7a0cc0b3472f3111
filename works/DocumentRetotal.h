#pragma once

#include <QString>

class DbOperation;

// After a work's requested amount changed: each unprinted, not cancelled document that holds the work
// (tax invoice, receipt, deal invoice, in that order) gets its amounts recomputed from all its works.
// A work whose price includes VAT enters at its net (CDocumentTotals::WorkNet); the document's extra
// amount enters by its kind (0 credit and 1 charge before VAT, 2 credit and 3 charge after VAT); a
// document in another currency (Invoice_Curr2_Code above 1) keeps its own rate, and its amounts follow
// the one rule of DocumentAmounts. Printed and cancelled documents are never touched, nor is a document
// that holds a work in another currency than its own (the user is told once the caller's transaction is
// committed).
class CDocumentRetotal {
public:
    // Runs on the caller's connection (inside its transaction); false when a statement failed.
    static bool RefreshDocumentTotals(DbOperation& db, long workCode);
    // Status_Code of the document status "מבוטל"; 0 when there is none.
    static long GetCancelledStatusCode(DbOperation& db);

private:
    static bool Retotal(DbOperation& db, const QString& table, const QString& links, long code, double rate,
        double extra, int extraType, double vatPercent, bool foreign, double vatNow);
};
