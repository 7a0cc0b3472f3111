#pragma once

#include <QString>

class DbOperation;

// A work on a printed or cancelled billing document keeps the figures it was billed at: the counts and
// unit prices of its units, its extra charge and minimum, its requested amount, its currency and rate, its
// VAT percent and whether its price includes VAT. That document's copy and its lines in the tax file read
// them from the work, so a change of them would rewrite a document already handed out; it is refused, a
// later document's print leaves them as they are, and so does a roll-up of subcontractor quantities.
class CIssuedWork {
public:
    // An SQL condition, true while a printed or cancelled document of any kind holds the work whose code
    // workColumn names ("TblWork.Work_Code"); the document of exceptTable whose code is exceptCode does not
    // count. cancelledStatus is the cancelled status's code (0: there is none).
    static QString HeldSql(
        const QString& workColumn, long cancelledStatus, const QString& exceptTable = QString(), long exceptCode = 0);
    // Whether such a document holds the work, read on the caller's connection (inside its transaction);
    // false when it could not be read.
    static bool IsHeld(DbOperation& db, long workCode, bool& held);
    // Why a change of those figures was not saved.
    static QString ChangeRefusedText();
};
