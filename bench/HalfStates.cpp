/*
 * Looks for rows that contradict each other in the crash runs' database, each rule being a query
 * that returns the rows breaking it. Find() opens a connection of its own, runs SQLite's integrity
 * check and then the queries of kFindings, and turns each returned row into a line of text. A
 * statement that fails also gives a line, so a query that could not run is never taken for a whole
 * database. The naming functions at the end are the other half of the rules: the rows must be
 * named as the queries expect.
 */
#include "bench/HalfStates.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace {
// One rule, as a message and a query that must return no row on a whole database. The query may
// hold the mark %BATCH%, which Find() replaces with the batch size before running it.
struct Finding {
    const char* what;
    const char* sql; // the rows found, their first column naming them
};

// The status codes of the shipped database: a paid tax invoice is 2, a cancelled one 3; an invoiced work is 2.
const Finding kFindings[] = {
    { "tax invoice whose net is not 100 for each linked work",
        "SELECT i.Invoice_Code FROM TblInvoice i WHERE i.Invoice_StatusCode <> 3 AND abs(i.Invoice_FinalCost_Curr1 - "
        "100.0 * (SELECT count(*) FROM TblInvoiceWork l WHERE l.InvoiceWork_InvoiceCode = i.Invoice_Code)) > 0.001" },
    { "work in two tax invoices that are not cancelled",
        "SELECT l.InvoiceWork_WorkCode FROM TblInvoiceWork l JOIN TblInvoice i ON i.Invoice_Code = "
        "l.InvoiceWork_InvoiceCode WHERE i.Invoice_StatusCode <> 3 GROUP BY 1 HAVING count(*) > 1" },
    { "issued work whose invoiced status and link disagree",
        "SELECT w.Work_Code FROM TblWork w JOIN TblCustomer c ON c.Customer_Code = w.Work_CustomerCode WHERE "
        "c.Customer_Name LIKE 'הנפקה%' AND (w.Work_StatusCode = 2) <> EXISTS (SELECT 1 FROM TblInvoiceWork l WHERE "
        "l.InvoiceWork_WorkCode = w.Work_Code)" },
    { "customer whose count of open tax invoices is wrong",
        "SELECT c.Customer_Code FROM TblCustomer c WHERE c.Customer_DueInvoices <> (SELECT count(*) FROM TblInvoice i "
        "JOIN TblInvoiceStatus s ON s.Status_Code = i.Invoice_StatusCode WHERE s.Status_IsOpen = 1 AND "
        "i.Invoice_CustomerCode = c.Customer_Code)" },
    { "customer whose count of open works is wrong",
        "SELECT c.Customer_Code FROM TblCustomer c WHERE c.Customer_OpenWorks <> (SELECT count(*) FROM TblWork w JOIN "
        "TblWorkStatus s ON s.Status_Code = w.Work_StatusCode WHERE s.Status_IsOpen = 1 AND w.Work_IsOffer = 0 AND "
        "w.Work_CustomerCode = c.Customer_Code)" },
    { "cancelled tax invoice with a receipt or not one reversal",
        "SELECT i.Invoice_Code FROM TblInvoice i WHERE i.Invoice_StatusCode = 3 AND (i.Invoice_RecCode <> 0 OR (SELECT "
        "count(*) FROM TblInvoiceRev r WHERE r.Invoice_Num = i.Invoice_Code) <> 1)" },
    { "reversal of a tax invoice that is not cancelled",
        "SELECT r.Invoice_Num FROM TblInvoiceRev r WHERE r.Invoice_Num NOT IN (SELECT Invoice_Code FROM TblInvoice "
        "WHERE Invoice_StatusCode = 3)" },
    { "receipt that neither pays its tax invoices in full nor holds its payments",
        "SELECT r.Invoice_Code FROM TblInvoiceRec r WHERE NOT ((EXISTS (SELECT 1 FROM TblInvoice t WHERE "
        "t.Invoice_RecCode = r.Invoice_Code) AND NOT EXISTS (SELECT 1 FROM TblInvoice t WHERE t.Invoice_RecCode = "
        "r.Invoice_Code AND t.Invoice_StatusCode <> 2) AND abs(r.Invoice_WithVat - (SELECT sum(t.Invoice_WithVat) FROM "
        "TblInvoice t WHERE t.Invoice_RecCode = r.Invoice_Code)) < 0.005 AND (SELECT count(*) FROM TblInvoiceRecWork "
        "l WHERE l.InvoiceWork_InvoiceCode = r.Invoice_Code) = (SELECT count(*) FROM TblInvoiceWork l JOIN TblInvoice "
        "t ON t.Invoice_Code = l.InvoiceWork_InvoiceCode WHERE t.Invoice_RecCode = r.Invoice_Code)) OR (NOT EXISTS "
        "(SELECT 1 FROM TblInvoice t WHERE t.Invoice_RecCode = r.Invoice_Code) AND abs(r.Invoice_WithVat - (SELECT "
        "coalesce(sum(p.Pay_Sum), 0) FROM TblPay p WHERE p.Pay_InvoiceCode = r.Invoice_Code AND p.Pay_Provisional = "
        "0)) < 0.005))" },
    { "payment of no receipt",
        "SELECT p.Pay_Code FROM TblPay p WHERE p.Pay_Provisional = 0 AND p.Pay_InvoiceCode NOT IN (SELECT "
        "Invoice_Code FROM TblInvoiceRec)" },
    { "tax invoice paid by a receipt that does not exist",
        "SELECT t.Invoice_Code FROM TblInvoice t WHERE t.Invoice_RecCode <> 0 AND t.Invoice_RecCode NOT IN (SELECT "
        "Invoice_Code FROM TblInvoiceRec)" },
    { "import batch stored in part",
        "SELECT batch FROM (SELECT substr(Customer_Name, 1, instr(Customer_Name, ' n') - 1) AS batch FROM TblCustomer "
        "WHERE Customer_Name LIKE 'יבוא b%' UNION ALL SELECT substr(Contact_Name, 1, instr(Contact_Name, ' n') - 1) "
        "FROM TblContact WHERE Contact_Name LIKE 'יבוא b%') GROUP BY batch HAVING count(*) <> 2 * %BATCH%" },
    { "imported contact of no customer",
        "SELECT Contact_Code FROM TblContact WHERE Contact_Name LIKE 'יבוא b%' AND Contact_CustomerCode NOT IN "
        "(SELECT Customer_Code FROM TblCustomer)" },
};

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection open(const QString& path)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Waits up to ten seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(raw, 10000);
    return Connection(raw, sqlite3_close_v2);
}

// The first column of every row; a statement that fails is a finding of its own.
QStringList rows(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* raw = nullptr;
    // No statement exists when preparing fails, so there is nothing to finalize on this way out.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        return { QStringLiteral("statement failed: ") + QString::fromUtf8(sqlite3_errmsg(db)) };
    // Finalizes the statement on return, while the caller still holds the connection it belongs
    // to.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    QStringList values;
    int rc = SQLITE_ROW;
    // SQLite gives numbers as text too, so codes and counts come through the same call. The text
    // is copied into the list at once, because its pointer is valid only until the next step.
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    // The loop ends on an error as well as on the last row; the rows read before the error are
    // kept and the error is added after them.
    if (rc != SQLITE_DONE)
        values << QStringLiteral("reading failed: ") + QString::fromUtf8(sqlite3_errmsg(db));
    return values;
}
}

HalfStates::HalfStates(const QString& databasePath)
    : m_strPath(databasePath)
{
}

// The query on issued works has this prefix typed into its LIKE pattern, so a change here must be
// made there as well.
QString HalfStates::IssuingCustomerPrefix()
{
    return QStringLiteral("הנפקה");
}

// Find() puts this number into the batch query, which expects a customer and a contact for each: 2
// * 300 = 600 rows a batch. A batch that left no row at all is not reported, since it forms no
// group.
int HalfStates::ImportBatchSize()
{
    return 300;
}

// The batch query cuts the name before the first " n" to get the batch back: batch 7 and n 12 give
// "יבוא b7 n12", which is grouped as "יבוא b7". The batch text must therefore not contain " n"
// itself.
QString HalfStates::ImportName(const QString& batch, int n)
{
    return QStringLiteral("יבוא b%1 n%2").arg(batch).arg(n);
}

// The queries are not held in one transaction, so they describe a single state only while nobody
// writes to the file between them.
QStringList HalfStates::Find() const
{
    const Connection db = open(m_strPath);
    QStringList found;
    // A sound file gives the single row "ok"; other rows, a failed statement's message among them,
    // become findings.
    for (const QString& verdict : rows(db.get(), QStringLiteral("PRAGMA integrity_check")))
        if (verdict != QLatin1String("ok"))
            found << QStringLiteral("integrity: ") + verdict;
    for (const Finding& finding : kFindings) {
        // Read as UTF-8 because some queries hold Hebrew names. Queries without the mark pass
        // through unchanged.
        const QString sql
            = QString::fromUtf8(finding.sql).replace(QLatin1String("%BATCH%"), QString::number(ImportBatchSize()));
        for (const QString& row : rows(db.get(), sql))
            found << QString::fromUtf8(finding.what) + u' ' + row;
    }
    return found;
}

int HalfStates::ProvisionalPayments() const
{
    const Connection db = open(m_strPath);
    return rows(db.get(), QStringLiteral("SELECT count(*) FROM TblPay WHERE Pay_Provisional <> 0")).value(0).toInt();
}
