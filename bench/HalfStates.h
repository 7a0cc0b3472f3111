#pragma once

#include <QString>
#include <QStringList>

// What a write cut short must never leave behind in the database file: read straight from the file with SQLite
// (a fresh connection, which first undoes what a killed program left unfinished), not through the program's own
// layer, which is what is being tried. Each finding is one line naming the row; an empty list is a whole database.
//
// It knows how the crash runs build their rows: every work costs 100, so a tax invoice's net is 100 for each work
// linked to it; the works of the issuing runs belong to customers whose names start with IssuingCustomerPrefix();
// an import batch is ImportBatchSize() customers named ImportName(batch, n), each with its one contact.
class HalfStates {
public:
    explicit HalfStates(const QString& databasePath);

    QStringList Find() const;
    // Payments entered in a receipt dialog that was killed before the receipt was saved: left behind by the
    // dialog, not by a write, and counted apart.
    int ProvisionalPayments() const;

    static QString IssuingCustomerPrefix();
    static int ImportBatchSize();
    static QString ImportName(const QString& batch, int n);

private:
    QString m_strPath;
};
