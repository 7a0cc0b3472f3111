/*
 * Prepares the rows, in-memory records and print hooks that billing list tests build on. The
 * builders insert a row through Exec and hand back its key through LastCode, so a test chains
 * them: customer first, then works and documents under its code, then the links between them.
 * RecordPrints redirects printing into the fixture's own lists, and TearDown undoes that. Row and
 * MarkTopTwoAndClick are for the checking side, reading back a stored row and driving an open
 * list.
 */
#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/lists/DocumentListDlg.h"
#include "common/DbOperation.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

void BillingTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
}

void BillingTest::TearDown()
{
    // The print hook is static and its lambda captures this fixture, so it has to go before the
    // fixture does; left in place, a later test would print through a dead object.
    CDocumentListDlg::SetPrinter(nullptr);
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
    VaroxTest::TearDown();
}

void BillingTest::RecordPrints()
{
    // Both lists grow together, so entry i of m_printModes and entry i of m_locks describe the
    // same print.
    CDocumentListDlg::SetPrinter([this](CDocumentListDlg&, long, long, int, int mode, bool lock) {
        m_printModes << mode;
        m_locks << lock;
    });
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
}

long BillingTest::LastCode(const QString& table)
{
    // SQLite keeps the highest key given out per AUTOINCREMENT table here. Deleting rows does not
    // lower it, and it does not depend on which connection did the insert, as last_insert_rowid()
    // would.
    return Scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), { table }).toLongLong();
}

long BillingTest::AddCustomer(const QString& name, int currencyCode)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_CurrencyCode) VALUES (?, ?)"),
        { name, currencyCode });
    return LastCode(QStringLiteral("TblCustomer"));
}

long BillingTest::AddCurrency(const QString& name, double toShekel)
{
    Exec(
        QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_ToShekel) VALUES (?, ?)"), { name, toShekel });
    return LastCode(QStringLiteral("TblCurrency"));
}

long BillingTest::AddWork(long customerCode)
{
    Exec(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode) VALUES (?)"), { qlonglong(customerCode) });
    return LastCode(QStringLiteral("TblWork"));
}

long BillingTest::AddDocument(
    const QString& table, long customerCode, double net, double vat, double total, const QString& more)
{
    // A table name cannot be a bound parameter, hence arg(). The amounts are stored as given and
    // need not add up: 1000, 170 and 1234.5 are accepted.
    Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, "
                        "Invoice_VatValue, Invoice_StatusCode, Invoice_Curr1_Code, Invoice_Curr2_Code, "
                        "Invoice_IssueDate) VALUES (?, ?, ?, ?, 17, 1, 1, 1, '2026-12-01 00:00:00')")
             .arg(table),
        { qlonglong(customerCode), net, vat, total });
    const long code = LastCode(table);
    // The extra text is raw SQL assignments run after the insert, so it can override the defaults
    // above, such as "Invoice_StatusCode = 3".
    if (!more.isEmpty())
        Exec(QStringLiteral("UPDATE %1 SET %2 WHERE Invoice_Code = ?").arg(table, more), { qlonglong(code) });
    return code;
}

void BillingTest::Link(const QString& linkTable, long documentCode, long workCode)
{
    Exec(QStringLiteral("INSERT INTO %1 (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (?, ?)").arg(linkTable),
        { qlonglong(documentCode), qlonglong(workCode) });
}

InvoiceRecord BillingTest::Record(long customerCode, double net, double vat, double total) const
{
    InvoiceRecord r;
    r.customerCode = int(customerCode);
    r.subject = QStringLiteral("תרגום חוזה");
    r.issue = QDateTime(QDate(2026, 12, 16), QTime(0, 0));
    r.due = QDateTime(QDate(2027, 1, 31), QTime(0, 0));
    r.net = net;
    r.vat = vat;
    r.total = total;
    r.statusCode = 1;
    r.curr1Code = 1;
    r.curr2Code = 1;
    r.vatRate = 17;
    r.workCodes = QStringLiteral("0");
    return r;
}

// Returns the fields of the first row in column order. A failed open, a failed query and an empty
// result all give an empty list.
QVariantList BillingTest::Row(const QString& sql)
{
    DbOperation op;
    QVariantList values;
    CADORecordset rs;
    if (!op.Open(true) || !op.QueryQuiet(rs, sql) || rs.IsEOF())
        return values;
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        values << rs.GetFieldValue(i);
    return values;
}

int BillingTest::MarkTopTwoAndClick(CDialog& list, bool sorted, int button)
{
    constexpr int kNumberColumn = 5;
    if (sorted)
        list.ClickHeader(IDC_LIST_ROWS, kNumberColumn);
    const QStringList numbers = Column(list, IDC_LIST_ROWS, kNumberColumn);
    // Proves the order before marking: the number rises from first to last row exactly when the
    // header was clicked. The list therefore needs at least two documents with different numbers.
    EXPECT_EQ(numbers.first().toInt() < numbers.last().toInt(), sorted);
    list.SelectRow(IDC_LIST_ROWS, 0);
    // The third argument adds row 1 to the selection, keeping row 0 marked.
    list.SelectRow(IDC_LIST_ROWS, 1, true);
    list.Click(button);
    return list.Click(IDCANCEL);
}
