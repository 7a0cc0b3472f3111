#include "billing/details/ProvisionalPayments.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"

namespace {
// The first payment's code takes the low 32 bits of the key, the time the 31 bits above. The time is
// counted in minutes since 1970: in seconds it would overflow the key in 2038.
constexpr qint64 kCodeSpan = qint64(1) << 32;

qint64 minutesSince1970(const QDateTime& when)
{
    return when.toSecsSinceEpoch() / 60;
}
}

qint64 CProvisionalPayments::RunKey(qint64 firstPayCode, const QDateTime& stored)
{
    return -(minutesSince1970(stored) * kCodeSpan + firstPayCode);
}

bool CProvisionalPayments::ClearAbandoned(DbOperation& db, const QDateTime& now)
{
    // A key above the bound was made before the bound's time.
    const qint64 bound = -(minutesSince1970(now.addDays(-kKeptDays)) * kCodeSpan);
    return db.Execute(QStringLiteral("DELETE FROM TblPay WHERE Pay_Provisional <> 0 AND Pay_InvoiceCode < 0 AND "
                                     "Pay_InvoiceCode > ")
        + LongToText(bound));
}

void CProvisionalPayments::Discard(qint64 runKey)
{
    DbOperation db;
    if (runKey < 0 && db.Open(true))
        db.Execute(QStringLiteral("DELETE FROM TblPay WHERE Pay_Provisional <> 0 AND Pay_InvoiceCode = ")
            + LongToText(runKey));
}
