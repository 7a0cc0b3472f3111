#pragma once

#include "billing/details/InvoiceKind.h"

#include <QDate>
#include <QString>

class DbOperation;
class DocumentWorks;

// What must hold before a document is saved. Each check that refuses tells the user why.
class DocumentSaveChecks {
public:
    DocumentSaveChecks(const InvoiceKind& kind, const DocumentWorks& works);

    // A work belongs to one document of a kind.
    bool WorksFree(const QString& codes, long documentCode) const;
    // Documents of one kind are numbered in the order of their days. A cancelled document is not
    // checked, nor one printed before it was opened.
    bool DateInOrder(long code, long statusCode, bool printedAtOpen, const QDate& issue) const;
    // A total of zero is saved only when the user confirms it.
    static bool TotalAccepted(double total);
    // A document in another currency is written at its rate: without one it cannot be saved.
    static bool HasRate(int currencyCode, double rate, const QString& currencyName);
    static long CancelledStatusCode();
    // The same order, asked on the save's own connection, in its transaction (another PC may have saved a later
    // day since the form looked): false, with the message shown, when a document of the table numbered before
    // code (0: a new one) that is not cancelled carries a day after issue.
    static bool DateInOrder(DbOperation& db, const QString& table, long cancelled, long code, const QDate& issue);

private:
    // The day of an earlier-numbered document dated after issue, "dd/mm/yyyy"; empty when none.
    static QString LaterEarlierDay(
        DbOperation& db, const QString& table, long cancelled, long code, const QDate& issue);
    static void ShowDateOutOfOrder(const QString& day);

    const InvoiceKind& m_kind;
    const DocumentWorks& m_works;
};
