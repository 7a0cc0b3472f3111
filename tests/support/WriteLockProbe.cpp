/*
 * Sends text commands to another database client and takes "ok" to its begin as a free lock.
 */
#include "tests/support/WriteLockProbe.h"

WriteLockProbe::WriteLockProbe(const QString& databasePath)
{
    m_other.Send(QStringLiteral("busy 0")); // a held lock fails the begin at once
    m_other.Send(QStringLiteral("open DATA SOURCE=") + databasePath);
}

bool WriteLockProbe::Free(QString* answer)
{
    const QString begun = m_other.Send(QStringLiteral("begin"));
    if (answer)
        *answer = begun;
    if (begun != QLatin1String("ok"))
        return false;
    // Left open, the probe's own transaction would keep the lock.
    m_other.Send(QStringLiteral("rollback"));
    return true;
}
