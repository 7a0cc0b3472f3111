#pragma once

#include "tests/support/DbClientProcess.h"

#include <QString>

// Another program on the database that asks whether it could write at once: its transaction begins without
// waiting for anyone's lock (BEGIN IMMEDIATE) and is rolled back. Asked while a message of this program is on
// screen, it tells whether a transaction of ours still holds the database while the user reads.
class WriteLockProbe {
public:
    explicit WriteLockProbe(const QString& databasePath);
    // True when the write lock was free; otherwise the other program's answer says why.
    bool Free(QString* answer = nullptr);

private:
    DbClientProcess m_other;
};
