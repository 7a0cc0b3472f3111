#pragma once

#include <QDateTime>
#include <QtGlobal>

class DbOperation;

// The payments entered for a receipt that is not saved yet. They are stored as soon as their own
// dialog is confirmed (Pay_Provisional -1), under the key of the dialog run that entered them, never
// under a receipt code: the key is negative, so no receipt ever has it, and it is made of the run's
// first payment's own code (an AutoNumber, never given twice) and the time that payment was stored,
// so no other run, on this computer or another, has it either. The receipt's save takes the run's
// payments over in its own transaction; a run that ends without a save removes its own. The payments
// of a run that never ended (the program was killed, the computer went down) are left to
// ClearAbandoned, which takes them only once they are older than any receipt is kept open.
class CProvisionalPayments {
public:
    // How long a run's payments are kept for it.
    static constexpr int kKeptDays = 30;

    // The key of the run whose first payment got that code at that time.
    static qint64 RunKey(qint64 firstPayCode, const QDateTime& stored);
    // Deletes the payments of runs that started more than kKeptDays before now; false when it failed.
    static bool ClearAbandoned(DbOperation& db, const QDateTime& now);
    // Deletes what is left of the run's payments (nothing shown on failure).
    static void Discard(qint64 runKey);
};
