#include "billing/details/ProvisionalPayments.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"

namespace {
// The first payment's code takes the low 32 bits of the key, the time (seconds since 1970) the bits above.
constexpr qint64 kCodeSpan = qint64(1) << 32;
}

qint64 CProvisionalPayments::RunKey(qint64 firstPayCode, const QDateTime& stored)
{
    return -(stored.toSecsSinceEpoch() * kCodeSpan + firstPayCode);
}

bool CProvisionalPayments::ClearAbandoned(DbOperation& db, const QDateTime& now)
{
    // A key above the bound was made before the bound's time.
    const qint64 bound = -(now.addDays(-kKeptDays).toSecsSinceEpoch() * kCodeSpan);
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
