#pragma once

#include <QHash>
#include <QString>

class DbOperation;

// The banks of the bank table by their names, for payments whose bank was stored only as a name (before the payment
// dialog linked each payment to its bank). A name is compared as it reads, not as it was typed: blanks at its ends
// and runs of blanks (a control character counting as a blank), quotes, hyphens and letter case do not count, and the
// word "בנק" or "הבנק" that opens a table name may be left out ("לאומי" is "בנק לאומי"). Only a whole name matches:
// "בנק פועלי אגודת ישראל" is not "בנק הפועלים", nor is a longer name taken for a shorter one that it starts with.
class BankNames {
public:
    // Reads the bank table; false when its statement fails.
    bool Load(DbOperation& db);
    // The number of the bank of that name; 0 when the table holds no such name, or holds it for two banks.
    qint64 Number(const QString& name) const;
    // True when the name is the name of two banks of the table, so that it says neither.
    bool Shared(const QString& name) const;

    // The name as it is compared.
    static QString Normalised(const QString& name);

    static QString Sql() { return QStringLiteral("SELECT Bank_Num, Bank_Name FROM TblBank ORDER BY Bank_Code"); }

private:
    // The number of the bank of that name, -1 when two banks share it, 0 for none.
    qint64 find(const QString& name) const;
    void add(QHash<QString, qint64>& names, const QString& name, qint64 number);

    QHash<QString, qint64> m_fullNames;
    QHash<QString, qint64> m_shortNames; // without the opening "בנק" or "הבנק"
};
