#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class CADORecordset;
class CCostingDlg;
class CWorkDlg;
class DbOperation;

// The work records in TblWork (rows whose Work_IsOffer is No): reading one into the work form and
// writing it back, numbering, cancelling, and the customers' stored counts of open works. Every
// operation that writes runs in one transaction on its caller's connection or its own.
class CWorkStore {
public:
    // The counts and rates of both tabs (0 translation, 1 editing) between a work row and a form that
    // prices by the seven units (the work form, the quote form).
    static void ReadUnits(CADORecordset& rs, CCostingDlg& form);
    static void WriteUnits(CADORecordset& rs, CCostingDlg& form);

    // The first column of the first row; def when there is no row or it is NULL, failure when the
    // database cannot be read (its message shown).
    static QVariant ReadValue(const QString& sql, const QVariant& def, const QVariant& failure);
    // A comma list of codes for "IN (…)", each once, in the given order; empty when there are none.
    static QString CodeList(const QList<long>& codes);
    static QList<long> ParseCodeList(const QString& list);

    // Settings of TblValue; 0 when the row is missing or on failure (its message shown).
    static int GetWordsPerPage();
    static long GetCharsPerSheet();
    static long GetMinWork(); // "MinWork" − 1
    static long GetNumberOffset(const QString& key); // "MinInvoice", "MinInvoiceRec", "MinInvoiceDeal" − 1
    static double GetVatPercent();
    // Currency_ToShekel of the currency the code names (0 the home currency); 0 when it has no row, 1 when
    // the table cannot be read.
    static double GetWorkCurrencyRate(long currencyCode);
    static int IsStatusOpen(long statusCode);
    static long GetCancelledWorkStatusCode();
    // Work_Num of the work as text; empty when there is none.
    static QString GetWorkNum(long workCode);

    // The number a new work is offered: the highest work number + 1, or "MinWork" while no work has
    // a number. Quotes' numbers play no part. 0 when the works cannot be read.
    static long GetNextWorkNum();
    // The number to store: the given one, unless another work holds it (then the next free number).
    static long GetFreeWorkNum(DbOperation& db, long number, long workCode);

    // Reads the work into the form's members; false after a database failure. A code that no row
    // has leaves the members as they were.
    static bool LoadWork(long code, CWorkDlg& dlg);
    // The documents that hold the work now (0 for a kind none holds); false after a database failure (shown),
    // which leaves the codes as they were.
    static bool ReadDocumentLinks(long workCode, long& taxInvoice, long& receipt, long& dealInvoice);
    // Writes the form's members: a new work (code 0) gets the next free number, the VAT percent and
    // the rate given; an edited one keeps its stored VAT percent and rate unless its requested amount
    // changed, which also re-totals the unprinted documents that hold it. The customers whose count of
    // open works may have changed are recounted. A work whose customer no longer exists (deleted by
    // another program meanwhile) is not written, and the user is told. Returns the code (0 after a failure
    // or a refusal, shown) and puts the stored number into the form. A work on a printed or cancelled
    // document keeps what its lines show (CIssuedWork): its figures, its description, work date, miscellaneous
    // unit's title and extra charge's description, and its customer; a save that changes them is refused. A work
    // that any document holds keeps its currency and is not cancelled.
    static long SaveWork(CWorkDlg& dlg, double vatPercent, double rate);

    // Cancels the works (gives them the status "מבוטל") unless any is linked to a document.
    enum class CancelResult { Cancelled, Linked, NoCancelledStatus, Failed };
    static CancelResult CancelWorks(const QList<long>& codes);
    // Why a work that a document holds is not cancelled, from the list and from its form alike.
    static QString LinkedCancelRefusedText();
    // Whether a printed or cancelled document holds the work (CIssuedWork), on a connection of its own;
    // false after a database failure (shown).
    static bool IsHeld(long workCode, bool& held);
    // Why a work that a document holds is not moved to a customer of another currency, nor given another.
    static QString CurrencyChangeRefusedText();
    // Why a work that a printed or cancelled document holds is not moved to another customer.
    static QString CustomerChangeRefusedText();

    // Recounts Customer_OpenWorks of each customer, on the caller's connection; false when a
    // statement failed.
    static bool UpdateCustomerOpenWorks(DbOperation& db, const QList<long>& customers);
    // The distinct customers of the works.
    static QList<long> CustomersOfWorks(DbOperation& db, const QList<long>& codes);

private:
    // Why the save may not change the work as the form gives it (empty: it may), read in the save's transaction:
    // a document that holds the work keeps its lines; false when that could not be read.
    static bool changeRefusal(DbOperation& db, CWorkDlg& dlg, QString& refusal);
};
