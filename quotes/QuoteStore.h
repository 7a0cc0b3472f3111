#pragma once

#include <QString>

class CQuoteDlg;
class DbOperation;

// The quote records in TblWork (rows whose Work_IsOffer is Yes): their own numbering, reading one into
// the quote form and writing it back (with a new customer, its contact and its price lists when the
// quote brought them), deleting, closing, and making a work from a quote. Every operation that
// writes several rows does it in one transaction: a failure (61446) leaves nothing half-written.
class CQuoteStore {
public:
    // "MinOffer" − 1; 0 when the row is missing or on failure.
    static long GetMinOffer();
    // One more than the highest quote number, or "MinOffer" while there is no quote. Work numbers play
    // no part. 0 when the quotes cannot be read.
    static long GetNextQuoteNum();
    // The fixed remark of a new quote ("OfferComment"); empty when missing.
    static QString LoadDefaultComment();

    // Reads the quote with its linked work, currency name and customer's abroad flag into the form;
    // false after a database failure. A code that no quote row has leaves the form as it was.
    static bool LoadQuote(long code, CQuoteDlg& dlg);
    // Writes the form's quote (a new row for code 0), after creating the typed new customer (with the
    // price lists made for it and its contact) when the form asked for one, and links the chosen work.
    // All of it in one transaction. A new quote whose number another has taken meanwhile (another PC) takes the
    // next free one. Returns the quote's code and puts the new customer's code and the stored number into the
    // form; 0 after a failure (shown), also when the stored quote has vanished.
    static long SaveQuote(CQuoteDlg& dlg);
    // number, or one more than the highest quote number when another quote has it; on the caller's connection.
    static long GetFreeQuoteNum(DbOperation& db, long number);
    // The customer typed into the quote, on the caller's connection; its code, 0 on failure.
    static long CreateCustomer(DbOperation& db, const CQuoteDlg& dlg);
    // The new customer's contact, cut to the columns' sizes, on the caller's connection; 0 on failure.
    static long SaveContact(DbOperation& db, long customerCode, const CQuoteDlg& dlg);
    // Deletes the quote and its file entries; works made from it keep their link. False after a failure.
    static bool DeleteQuote(long code);
    // Deletes the price lists left without a customer.
    static bool DeletePendingTariffs();

    // The closed status of quotes (Status_Default 2) and its name; 0 (name untouched) when there is none.
    static long GetClosedOfferStatus(QString& name);
    // The status of new works (Status_Default 1); 0 when there is none.
    static long GetDefaultWorkStatus();
    static bool SetQuoteStatus(long quoteCode, long statusCode);

    // Makes a work from the quote: the next work number, the status of new works, issue date today,
    // due date today plus the quote's span, today's VAT percent and currency rate, and every unit and
    // rate of both tabs; then recounts the customer's open works and makes the customer active. One
    // transaction. Returns the new work's code; 0 when the quote already has a work (refused set, its
    // message shown) or after a failure (shown), also when the quote row is gone.
    static long CreateWorkFromQuote(long quoteCode, bool& refused);
};
