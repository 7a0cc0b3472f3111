/*
 * Builds one SQL condition that tells whether a work sits on a printed or cancelled document, and
 * runs it for a single work on the caller's connection. Other statements can embed the same
 * condition with a column in place of the literal code that IsHeld passes.
 */
#include "works/IssuedWork.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "works/DocumentRetotal.h"

#include <QStringList>

QString CIssuedWork::HeldSql(
    const QString& workColumn, long cancelledStatus, const QString& exceptTable, long exceptCode)
{
    QString issued = QStringLiteral("hd.Invoice_Printed <> 0");
    // Code 0 means there is no cancelled status, so the test is left out; otherwise documents with
    // status 0 would count as cancelled.
    if (cancelledStatus != 0)
        issued += QStringLiteral(" OR hd.Invoice_StatusCode = ") + LongToText(cancelledStatus);
    QStringList held;
    // Each kind's work links are its table's name and "Work".
    for (const char* kind : { "TblInvoice", "TblInvoiceRec", "TblInvoiceDeal" }) {
        const QString table = QLatin1String(kind);
        QString sql = QStringLiteral("EXISTS (SELECT 1 FROM %1Work hl INNER JOIN %1 hd ON hd.Invoice_Code = "
                                     "hl.InvoiceWork_InvoiceCode WHERE hl.InvoiceWork_WorkCode = %2 AND (%3)")
                          .arg(table, workColumn, issued);
        // Only the branch of that table gets the exception, since the same code in another table
        // is a different document.
        if (table == exceptTable)
            sql += QStringLiteral(" AND hd.Invoice_Code <> ") + LongToText(exceptCode);
        held << sql + u')';
    }
    return u'(' + held.join(QStringLiteral(" OR ")) + u')';
}

bool CIssuedWork::IsHeld(DbOperation& db, long workCode, bool& held)
{
    // On a failed read held keeps its old value, so check the result first.
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT CASE WHEN ")
                + HeldSql(LongToText(workCode), CDocumentRetotal::GetCancelledStatusCode(db))
                + QStringLiteral(" THEN 1 ELSE 0 END AS Held")))
        return false;
    long value = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Held"), value);
    held = value != 0;
    return true;
}

QString CIssuedWork::ChangeRefusedText()
{
    return QStringLiteral("העבודה כלולה במסמך שכבר הודפס או בוטל, ולכן לא ניתן לשנות את הכמויות, המחירים ליחידה, "
                          "החיוב הנוסף, סכום המינימום, הסכום המבוקש, המטבע, השער, המע''מ או הכללת המע''מ במחיר שלה. "
                          "השינוי לא נשמר.");
}
