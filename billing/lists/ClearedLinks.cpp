/*
 * Copies links into a table of their own before they are cleared, and builds the query that finds
 * documents by a link, whether it still stands or has been copied there. Keep has to run before
 * the clearing, as it reads the codes still in the column. LinkedCodes does not run the search
 * itself: the caller executes the returned text with its parameters.
 */
#include "billing/lists/ClearedLinks.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"

namespace {
const QString kTable = QStringLiteral("TblInvoiceClearedLink");

bool hasTable(DbOperation& db)
{
    // Until the first Keep creates the table, a statement naming it would fail.
    return db.Scalar(
                 QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), { kTable }, 0)
               .toInt()
        != 0;
}
}

bool CClearedLinks::Keep(DbOperation& db, const QString& table, const QString& column, const QString& condition)
{
    // Each step runs only if the one before succeeded. The parentheses around the condition keep
    // an OR inside it from bypassing the test for 0, and coalesce skips null links too.
    return db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ClearedLink_Code INTEGER PRIMARY KEY "
                                     "AUTOINCREMENT, ClearedLink_Table TEXT COLLATE NOCASE, ClearedLink_Column TEXT "
                                     "COLLATE NOCASE, ClearedLink_InvoiceCode INTEGER DEFAULT 0, ClearedLink_LinkCode "
                                     "INTEGER DEFAULT 0)")
                          .arg(kTable))
        && db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_InvoiceClearedLink_Link ON %1 "
                                     "(ClearedLink_LinkCode)")
                          .arg(kTable))
        && db.Execute(QStringLiteral("INSERT INTO %1 (ClearedLink_Table, ClearedLink_Column, ClearedLink_InvoiceCode, "
                                     "ClearedLink_LinkCode) SELECT ?, ?, Invoice_Code, %2 FROM %3 WHERE (%4) AND "
                                     "coalesce(%2, 0) <> 0")
                          .arg(kTable, column, table, condition),
            { table, column });
}

CClearedLinks::Query CClearedLinks::LinkedCodes(DbOperation& db, const QString& table, const QString& column, long code)
{
    const QString n = LongToText(code);
    Query query { QStringLiteral("SELECT Invoice_Code FROM %1 WHERE %2 = %3").arg(table, column, n), {} };
    if (hasTable(db)) {
        // UNION drops duplicates, so a document found both ways is listed once.
        query.sql += QStringLiteral(" UNION SELECT ClearedLink_InvoiceCode AS Invoice_Code FROM %1 WHERE "
                                    "ClearedLink_Table = ? AND ClearedLink_Column = ? AND ClearedLink_LinkCode = %2")
                         .arg(kTable, n);
        query.params = { table, column };
    }
    query.sql += QStringLiteral(" ORDER BY Invoice_Code");
    return query;
}
