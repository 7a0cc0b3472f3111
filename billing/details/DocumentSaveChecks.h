#pragma once

#include "billing/details/InvoiceKind.h"

#include <QDate>
#include <QString>

// What the database must allow before a document is saved: documents of one kind are numbered in
// the order of their days.
class DocumentSaveChecks {
public:
    explicit DocumentSaveChecks(const InvoiceKind& kind);

    // The day of an earlier-numbered document dated after issue, "dd/mm/yyyy"; empty when none.
    // A cancelled document is not checked, nor one printed before it was opened.
    QString CheckDateOrder(long code, long statusCode, bool printedAtOpen, const QDate& issue) const;
    static long CancelledStatusCode();

private:
    const InvoiceKind& m_kind;
};
