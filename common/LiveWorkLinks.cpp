/*
 * Builds the SQL that leaves out work links of cancelled documents. CancelledStatus is the one
 * call that queries the database; its result is passed to Live, Table or Tables, which only
 * compose text.
 */
#include "common/LiveWorkLinks.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"

long LiveWorkLinks::CancelledStatus(DbOperation& db)
{
    return long(db.Scalar(QStringLiteral("SELECT Status_Code FROM TblInvoiceStatus WHERE Status_Name = ?"),
                      { QStringLiteral("מבוטל") }, 0)
                    .toLongLong());
}

QString LiveWorkLinks::Live(const QString& documentTable, const QString& documentCode, long cancelledStatus)
{
    // A null document code becomes 0, because NULL NOT IN a filled list is not true in SQL: the
    // link would vanish as soon as one document was cancelled.
    return QStringLiteral("coalesce(%1, 0) NOT IN (SELECT Invoice_Code FROM %2 WHERE Invoice_StatusCode = %3)")
        .arg(documentCode, documentTable, LongToText(cancelledStatus));
}

QString LiveWorkLinks::Table(const QString& documentTable, long cancelledStatus)
{
    const QString links = documentTable + QStringLiteral("Work");
    return QStringLiteral("(SELECT InvoiceWork_Code, InvoiceWork_WorkCode, InvoiceWork_InvoiceCode FROM %1 WHERE %2) "
                          "AS %1")
        .arg(links, Live(documentTable, QStringLiteral("InvoiceWork_InvoiceCode"), cancelledStatus));
}

LiveWorkLinks::OfEachKind LiveWorkLinks::Tables(long cancelledStatus)
{
    return { Table(QStringLiteral("TblInvoice"), cancelledStatus),
        Table(QStringLiteral("TblInvoiceRec"), cancelledStatus),
        Table(QStringLiteral("TblInvoiceDeal"), cancelledStatus) };
}
