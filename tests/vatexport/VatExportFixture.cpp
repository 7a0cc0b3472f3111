/*
 * Fills the test database with customers, vendors, documents and expenses, drives the export
 * dialog through a scripted run, and reads back the file it wrote. The add helpers that return a
 * code feed the later ones, so a customer or vendor comes before the rows that point to it. Rows
 * must be in place before the run, and the result is read after it.
 */
#include "tests/vatexport/VatExportFixture.h"

#include "resources/vatexport/resource.h"
#include "vatexport/VatExportDlg.h"

#include <QFile>

void VatExportTest::SetUp()
{
    VaroxTest::SetUp();
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber) VALUES ('אורן תרגומים', '12345678')"));
}

qint64 VatExportTest::AddCustomer(const QString& businessId)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_BusinessID) VALUES ('לקוח', ?)"),
        { businessId });
    // Takes the highest code as the row just inserted, which holds only while codes grow with each
    // insert.
    return Scalar(QStringLiteral("SELECT max(Customer_Code) FROM TblCustomer")).toLongLong();
}

qint64 VatExportTest::AddDocument(
    const QString& table, qint64 customer, const QString& issueDate, double net, double vat, int dealTypeCode)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL and must come from
    // the test's own constants. The gross is derived: net 1000 and VAT 170 store 1170.
    Exec(QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (Invoice_CustomerCode, Invoice_IssueDate, Invoice_FinalCost_Curr1, Invoice_Vat, "
                             "Invoice_WithVat, Invoice_DealTypeCode, Invoice_StatusCode) VALUES (?, ?, ?, ?, ?, ?, 1)"),
        { customer, issueDate, net, vat, net + vat, dealTypeCode });
    return Scalar(QStringLiteral("SELECT max(Invoice_Code) FROM ") + table).toLongLong();
}

void VatExportTest::AddReversal(const QString& table, qint64 code, const QString& issueDate)
{
    Exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Invoice_StatusCode = 3 WHERE Invoice_Code = ?"),
        { code });
    // The copy goes to the table's "Rev" twin, with the original's code in Invoice_Num and the
    // amounts negated: 1000, 170 and 1170 become -1000, -170 and -1170.
    Exec(QStringLiteral("INSERT INTO ") + table
            + QStringLiteral("Rev (Invoice_Num, Invoice_CustomerCode, Invoice_IssueDate, Invoice_FinalCost_Curr1, "
                             "Invoice_Vat, Invoice_WithVat, Invoice_DealTypeCode, Invoice_StatusCode) "
                             "SELECT Invoice_Code, Invoice_CustomerCode, ?, -Invoice_FinalCost_Curr1, -Invoice_Vat, "
                             "-Invoice_WithVat, Invoice_DealTypeCode, 3 FROM ")
            + table + QStringLiteral(" WHERE Invoice_Code = ?"),
        { issueDate, code });
}

qint64 VatExportTest::AddVendor(const QString& businessId)
{
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_BusinessID) VALUES (?)"), { businessId });
    return Scalar(QStringLiteral("SELECT max(Vendor_Code) FROM TblVendor")).toLongLong();
}

qint64 VatExportTest::AddExpenseType(double vatPercent, int isProperty)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Desc, ExpenseType_VATPercent, ExpenseType_IsProperty) "
                        "VALUES ('סוג', ?, ?)"),
        { vatPercent, isProperty });
    return Scalar(QStringLiteral("SELECT max(ExpenseType_Code) FROM TblExpenseType")).toLongLong();
}

void VatExportTest::AddExpense(const QString& date, qint64 type, qint64 vendor, double total, double vat,
    const QString& invoiceNo, int notPaid, int dealTypeCode)
{
    // The total includes VAT, so 117 with VAT 17 means a net of 100.
    Exec(QStringLiteral("INSERT INTO TblExpense (Expense_Date, Expense_Desc, Expense_TypeCode, Expense_VendorCode, "
                        "Expense_WithVat, Expense_Vat, Expense_InvoiceNo, Expense_NotPaid, Expense_DealTypeCode) "
                        "VALUES (?, 'הוצאה', ?, ?, ?, ?, ?, ?, ?)"),
        { date, type, vendor, total, vat, invoiceNo, notPaid, dealTypeCode });
}

QString VatExportTest::Run(int kind, const QString& month)
{
    QString status;
    // The script is registered before DoModal, which returns only once the dialog closes.
    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        d.SelectComboItem(IDC_VAT_KIND, kind);
        if (!month.isEmpty()) {
            d.SelectComboText(IDC_VAT_MONTH, month);
            EXPECT_EQ(d.Text(IDC_VAT_MONTH), month);
        }
        d.Click(IDOK);
        // The status is read between the two clicks, while the dialog is still open.
        status = d.Text(IDC_VAT_STATUS);
        return d.Click(IDCANCEL);
    });
    CVatExportDlg dlg;
    dlg.DoModal();
    return status;
}

QByteArray VatExportTest::ResultBytes() const
{
    QFile file(Path(QStringLiteral("pcn874.txt")));
    // A file that cannot be opened gives the same empty array as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList VatExportTest::ResultLines() const
{
    // Latin-1 maps each byte to one character, so string positions equal the byte columns of the
    // record.
    QStringList lines = QString::fromLatin1(ResultBytes()).split(QStringLiteral("\r\n"));
    // The final line break leaves one empty piece. Only that one is dropped, so an extra blank
    // line still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
