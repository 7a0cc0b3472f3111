#pragma once

#include "billing/lists/DocumentListKind.h"
#include "billing/lists/InvoiceRecord.h"

#include <QString>

class DbOperation;

// The database work of one kind's list: numbers and lookups, loading and saving a document,
// cancelling documents. Every operation opens its own connection and shows the database messages
// (61447, 61446) itself; every write of several statements runs in one transaction, so a failure
// leaves nothing half-written.
class CInvoiceStore {
public:
    explicit CInvoiceStore(const DocumentListKind& kind);

    const DocumentListKind& Kind() const { return m_kind; }

    // The numbering offset of a kind: its first number - 1; 0 when there is no row or on failure.
    static int GetNumberOffset(const DocumentListKind& kind);
    // The customer's currency (customer 0: the home currency) and abroad flag; a customer or
    // currency without a row leaves the outputs. False on a database failure.
    static bool GetCustomerCurrency(int customerCode, int& currencyCode, QString& currencyName, int& abroad);
    static double GetVatPercent();
    // The status marked as the default of a new (1) or closed (2) item; 1 when none; 0 on failure.
    static long GetDefaultStatus(int which);
    // The status of a closed item and its name; 0 and the name unchanged when none.
    static long GetPaidStatus(QString& name);
    // The status named "מבוטל"; 0 when none or on failure.
    static long GetCancelledStatusCode();
    // The fixed remark of a new document of the table.
    static QString LoadDefaultComment(const QString& table);
    // The same lookups on the caller's operation, for a write that depends on them: read in its
    // transaction, a failed lookup spoils it.
    static long GetDefaultStatus(DbOperation& db, int which);
    static long GetPaidStatus(DbOperation& db, QString& name);
    static long GetCancelledStatusCode(DbOperation& db);
    static QString LoadDefaultComment(DbOperation& db, const QString& table);
    // The customer's number of tax invoices whose status is open, written into the customer.
    static bool UpdateCustomerDueInvoices(DbOperation& db, long customerCode);
    static void UpdateCustomerDueInvoices(long customerCode);

    // The largest code of the kind's table; 0 when empty or on failure.
    long GetMaxCode() const;
    // The document's total in shekels as stored (Invoice_WithVat), the figure its list shows; 0 when
    // there is no row or on failure.
    double StoredShekelTotal(long code) const;
    // Whether the document's pages carry an English half (its copy and mail page): a document issued to a
    // customer abroad carries no VAT, so a stored VAT percent of 0 while its customer is abroad. A document
    // issued with VAT keeps its Hebrew pages when its customer is marked abroad later, and no document of a
    // customer at home gains an English half. False when there is no row or on failure (shown).
    bool PrintsInEnglish(long code) const;
    // Reads the document and its links; a code without a row leaves the record. False on failure.
    bool LoadInvoice(long code, InvoiceRecord& record) const;
    // Stores the document with its work links (and a receipt's payments), the currency's rate when
    // typed or downloaded, and the customer's count of open tax invoices; with cancel, cancels it in the
    // same transaction. The amounts follow DocumentAmounts' one rule; a document stored as printed keeps
    // its amounts and rate. Returns its code; 0 after a failure or a refusal (shown once), with nothing
    // written: refused when one of its works is in another document of the kind by now, or, for a
    // receipt, when a payment listed in its dialog is no longer its own or its run's.
    long SaveInvoice(const InvoiceRecord& record, bool isNew, bool cancel = false) const;
    // Cancels the documents of the code list (status "מבוטל", links cleared on both sides, work links
    // removed, one reversal row each). False after a failure (shown), with nothing written.
    bool CancelDocuments(const QString& codes) const;
    // Gives the works of the document its VAT percent and exchange rate, but for a work that another printed
    // or cancelled document holds: it keeps what that document was issued with.
    bool UpdateWorksVat(long code) const;

private:
    enum class Outcome { Done, Refused, Failed };

    bool cancelIn(DbOperation& db, const QString& codes, long cancelledStatus) const;
    bool dateInOrder(DbOperation& db, const InvoiceRecord& r, bool isNew) const;
    Outcome replaceWorkLinks(DbOperation& db, long code, const QString& workCodes, int currency, bool keepLinked) const;
    static Outcome attachPaymentsIn(
        DbOperation& db, long code, const QString& payCodes, qint64 provisionalKey, bool listGiven);
    bool loadLinks(DbOperation& db, long code, InvoiceRecord& record) const;
    bool readVersion(DbOperation& db, long code, RecordVersion& version) const;

    const DocumentListKind& m_kind;
};
