#pragma once

#include <QHash>
#include <QList>
#include <QString>

class CDialog;
class DbOperation;

// The rates of one price list: the seven units for translation and for editing, the minimum
// payment, and the title of the miscellaneous unit.
struct TariffRates {
    QHash<QString, double> values; // by column name (RateColumns); a missing one counts as 0
    QString miscTitle;

    double Value(const QString& column) const { return values.value(column, 0.0); }
};

// One price list as a list of them shows it.
struct TariffEntry {
    long code = 0;
    QString name;
};

// A price list made for a customer that is being created: kept in memory until the customer is saved.
struct PendingTariff {
    long code = 0; // negative: a code of this run only, never a row's
    QString name;
    TariffRates rates;
};

// The price lists (TblTariff) of one customer: the operations the customer details dialog, the work
// details dialog and the quote dialog share. A customer that is being created has code 0 and no row
// yet: the lists made for it stay in this store (with negative codes) and are written only with the
// customer itself, in its save's transaction. A cancelled dialog, or a program that ends on the way,
// leaves no price list without a customer behind.
class CTariffStore {
public:
    explicit CTariffStore(long customerCode = 0);

    long CustomerCode() const { return m_nCustomerCode; }
    // The price lists made in this run while the customer had no code.
    const QList<PendingTariff>& Pending() const { return m_pending; }

    // The fifteen rate columns (fourteen rates and the minimum payment), in the order they are written.
    static const QStringList& RateColumns();
    // Decimals a rate column shows: 4 for the word and character rates, 2 for the others.
    static int Decimals(const QString& column);

    // The customer's price lists by name; false after a database failure (its message shown).
    bool List(QList<TariffEntry>& entries);
    // The rates of one list; false after a database failure. No row leaves the rates at 0 (true).
    bool Load(long code, TariffRates& rates);
    // Writes the rates into the list with that code; code 0 (the default entry) creates its list named
    // name and puts the new code into code. False after a failure (61446 also when the row vanished).
    bool Save(long& code, const QString& name, const TariffRates& rates);
    // Makes a list of this customer with only its name; 0 when the name is taken (message shown) or
    // after a database failure.
    long Insert(const QString& name);
    // Renames a list; false when the name is taken (message shown; keeping the same name counts as
    // taken) or after a failure. Code 0 (the default entry) changes no row.
    bool Rename(long code, const QString& name);
    // Deletes a list; false (the user told) when the database does not open or refuses the delete, or when it is
    // the customer's last list as stored now (another PC may have deleted the others since the form looked).
    bool Delete(long code);
    // That a customer's last price list stays.
    static QString LastListText();

    // Saving the new customer: its lists made in this run are written with its code (on the caller's
    // connection, inside the customer's save). False when a row could not be written.
    static bool AttachPending(DbOperation& db, long customerCode, const QList<PendingTariff>& pending);

private:
    bool IsNameTaken(DbOperation& db, const QString& name);
    bool IsPendingNameTaken(const QString& name) const;
    bool IsPending() const { return m_nCustomerCode == 0; }
    PendingTariff* FindPending(long code);

    long m_nCustomerCode;
    QList<PendingTariff> m_pending;
    long m_nextPendingCode = -1;
};

// Enables or disables the save-price-list button (control 1245) of the dialog.
void EnableTariffSave(CDialog& dialog, bool enable);
