#include "billing/details/DocumentSaveChecks.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"

DocumentSaveChecks::DocumentSaveChecks(const InvoiceKind& kind)
    : m_kind(kind)
{
}

QString DocumentSaveChecks::CheckDateOrder(long code, long statusCode, bool printedAtOpen, const QDate& issue) const
{
    // A cancelled document is not checked, nor one printed before it was opened: its date can no longer
    // be changed, and a copy or a cancel must still go through.
    const long cancelled = CancelledStatusCode();
    if (statusCode == cancelled || printedAtOpen)
        return {};
    DbOperation db;
    if (!db.Open())
        return {};
    // No earlier number may carry a later day.
    QString sql = QStringLiteral("SELECT Max(Invoice_IssueDate) AS Neighbour FROM ") + m_kind.table
        + QStringLiteral(" WHERE Invoice_StatusCode <> ") + LongToText(cancelled);
    if (code != 0)
        sql += QStringLiteral(" AND Invoice_Code < ") + LongToText(code);
    CADORecordset rs;
    if (!db.Query(rs, sql))
        return {};
    QDateTime previous;
    if (!rs.IsEOF())
        rs.ReadDateField(QStringLiteral("Neighbour"), previous);
    if (previous.isValid() && previous.date() > issue)
        return previous.date().toString(QStringLiteral("dd/MM/yyyy"));
    return {};
}

long DocumentSaveChecks::CancelledStatusCode()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Status_Code FROM TblInvoiceStatus WHERE Status_Name = ?"),
            QVariantList { LoadString(IDS_CANCELLED_STATUS) }))
        return 0;
    long code = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
    return code;
}
