/*
 * Runs the checks that can stop a document from being saved: its works, its date against earlier
 * numbers, a zero total and a missing rate. A check that returns false has already shown the user
 * a message. The date check comes in two forms over one query: the member opens its own
 * connection, while the static one runs on the connection it is given, so that a save can repeat
 * it within its transaction.
 */
#include "billing/details/DocumentSaveChecks.h"

#include "billing/details/DocumentWorks.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"

DocumentSaveChecks::DocumentSaveChecks(const InvoiceKind& kind, const DocumentWorks& works)
    : m_kind(kind)
    , m_works(works)
{
}

bool DocumentSaveChecks::WorksFree(const QString& codes, long documentCode) const
{
    if (!m_works.InOtherDocument(codes, documentCode))
        return true;
    ShowMessage(QStringLiteral("עבודה אחת או יותר נמצאות כבר בחשבונית אחרת, לא ניתן לשמור את החשבונית."));
    return false;
}

bool DocumentSaveChecks::DateInOrder(long code, long statusCode, bool printedAtOpen, const QDate& issue) const
{
    // A cancelled document is not checked, nor one printed before it was opened: its date can no longer
    // be changed, and a copy or a cancel must still go through.
    const long cancelled = CancelledStatusCode();
    if (statusCode == cancelled || printedAtOpen)
        return true;
    DbOperation db;
    return !db.Open() || DateInOrder(db, m_kind.table, cancelled, code, issue);
}

bool DocumentSaveChecks::DateInOrder(
    DbOperation& db, const QString& table, long cancelled, long code, const QDate& issue)
{
    const QString day = LaterEarlierDay(db, table, cancelled, code, issue);
    if (day.isEmpty())
        return true;
    // A refusal ends the caller's transaction here: once false comes back, what it wrote is undone
    // and it must not go on to commit.
    if (db.Database().InTransaction())
        db.Rollback(); // the database is not held while the message waits for the user
    ShowDateOutOfOrder(day);
    return false;
}

void DocumentSaveChecks::ShowDateOutOfOrder(const QString& day)
{
    ShowMessage(QStringLiteral("קיימת חשבונית שהמספר שלה קטן יותר, אבל התאריך שלה מאוחר יותר (") + day
        + QStringLiteral("). נא לתקן כאן את התאריך."));
}

bool DocumentSaveChecks::TotalAccepted(double total)
{
    // Only an exact zero brings up the question; a negative total passes without one.
    return total != 0 || ShowMessage(QStringLiteral("סכום החשבונית הוא אפס. האם לשמור?"), true, true) == IDOK;
}

bool DocumentSaveChecks::HasRate(int currencyCode, double rate, const QString& currencyName)
{
    if (DocumentAmounts::HasRate(currencyCode, rate))
        return true;
    ShowMessage(DocumentAmounts::MissingRateMessage(currencyName));
    return false;
}

QString DocumentSaveChecks::LaterEarlierDay(
    DbOperation& db, const QString& table, long cancelled, long code, const QDate& issue)
{
    // No earlier number may carry a later day.
    QString sql = QStringLiteral("SELECT Max(Invoice_IssueDate) AS Neighbour FROM ") + table
        + QStringLiteral(" WHERE Invoice_StatusCode <> ") + LongToText(cancelled);
    // A new document has no number yet, so it is held against the whole table; a saved one only
    // against the numbers below its own.
    if (code != 0)
        sql += QStringLiteral(" AND Invoice_Code < ") + LongToText(code);
    CADORecordset rs;
    if (!db.Query(rs, sql))
        return {};
    QDateTime previous;
    if (!rs.IsEOF())
        rs.ReadDateField(QStringLiteral("Neighbour"), previous);
    // The latest day alone decides: if it is not after issue, no other is. With 7 March as the
    // latest among the lower numbers, an issue date of 5 March returns that day, while 7 March
    // itself passes. Max over no rows still gives one row, holding NULL, so isValid is asked too.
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
