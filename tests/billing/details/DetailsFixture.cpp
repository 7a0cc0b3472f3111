/*
 * Puts rows into the test database for the invoice dialog tests and fills a dialog's members as
 * its caller would before DoModal. The Add methods insert one row and return its code, which a
 * test passes on to link work to a document or to name a customer. They need the database from
 * SetUp, so a derived fixture has to call that first. Amounts are stored or handed over as given,
 * so a test must pass figures that agree with each other.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "resources/main/MainResources.h"
#include "tests/support/ListRows.h"

void DetailsTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
}

void DetailsTest::TearDown()
{
    // Both settings are static and outlive the dialog, so without this reset one test's choice
    // would carry over into the next.
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
    CInvoiceDetailsDlg::SetListOpener({});
    VaroxTest::TearDown();
}

void DetailsTest::SetVat(double percent)
{
    Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = %1 WHERE Value_Desc = 'VAT'").arg(percent));
}

long DetailsTest::LastCode(const QString& table, const QString& keyColumn)
{
    // Finds the row just inserted by its highest code, which holds as long as new rows get rising
    // codes.
    return Scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(keyColumn, table)).toLongLong();
}

long DetailsTest::AddCurrency(const QString& name, const QString& engName, double toShekel)
{
    // The names are bound as parameters, so quotes in them cannot break the statement. Numbers are
    // written straight into the text.
    Exec(
        QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES (?, ?, %1)")
            .arg(toShekel),
        { name, engName });
    return LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code"));
}

long DetailsTest::AddCustomer(const QString& name, long currency, int abroad, int terms, int status)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_CurrencyCode, Customer_IsAbroad, "
                        "Customer_Shotef, Customer_Status) VALUES (?, %1, %2, %3, %4)")
             .arg(currency)
             .arg(abroad ? -1 : 0)
             .arg(terms)
             .arg(status),
        { name });
    return LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"));
}

long DetailsTest::AddWork(double finalCost, bool includesVat, const QString& desc, const QDate& issued, long customer)
{
    Exec(QStringLiteral("INSERT INTO TblWork (Work_FinalCost, Work_IncludesVAT, Work_Desc, Work_IssueDate, "
                        "Work_CustomerCode) VALUES (%1, %2, ?, ?, %3)")
             .arg(finalCost)
             .arg(includesVat ? -1 : 0)
             .arg(customer),
        { desc, issued.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) });
    // Issue dates are stored as text at midnight, such as "2026-12-10 00:00:00".
    return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
}

void DetailsTest::LinkWork(const QString& linkTable, long documentCode, long workCode)
{
    Exec(QStringLiteral("INSERT INTO %1 (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%2, %3)")
             .arg(linkTable)
             .arg(documentCode)
             .arg(workCode));
}

long DetailsTest::AddDocument(const QString& table, const QDate& issued, int status, long customer)
{
    // The number is the highest code plus one: after a document with code 3 the next is number 4.
    // Each table has its own sequence.
    const long next = LastCode(table, QStringLiteral("Invoice_Code")) + 1;
    Exec(QStringLiteral("INSERT INTO %1 (Invoice_Num, Invoice_IssueDate, Invoice_StatusCode, Invoice_CustomerCode) "
                        "VALUES (%2, ?, %3, %4)")
             .arg(table)
             .arg(next)
             .arg(status)
             .arg(customer),
        { issued.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) });
    return LastCode(table, QStringLiteral("Invoice_Code"));
}

long DetailsTest::AddPayment(long receiptCode, double sum, const QString& type)
{
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Sum, Pay_PayType, Pay_Date) VALUES (%1, %2, ?, "
                        "'2026-12-10 00:00:00')")
             .arg(receiptCode)
             .arg(sum),
        { type });
    return LastCode(QStringLiteral("TblPay"), QStringLiteral("Pay_Code"));
}

void DetailsTest::PrepareNew(CInvoiceDetailsDlg& dlg, int code, long customer, double vat)
{
    dlg.m_bNew = true;
    dlg.m_nCode = code;
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nPrintMode = 0;
    dlg.m_nPrinted = 0;
    // No currency yet: 0 leaves it to the dialog to take the customer's, while 1 below is the
    // shekel.
    dlg.m_nCurr2Code = 0;
    dlg.m_nCurr1Code = 1;
    dlg.m_fVatRate = vat;
}

void DetailsTest::PrepareStored(
    CInvoiceDetailsDlg& dlg, long code, long customer, double vat, double net, double vatSum, double total)
{
    // Sets no currency, rate or issue date, so a test that depends on them assigns them itself.
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nStatusCode = 1;
    dlg.m_fVatRate = vat;
    dlg.m_fNet = net;
    dlg.m_fVat = vatSum;
    dlg.m_fTotal = total;
}

QList<QStringList> DetailsTest::Rows(CDialog& dialog, int listId)
{
    return ListRows(dialog, listId);
}

QStringList DetailsTest::Column(CDialog& dialog, int listId, int column)
{
    return ListColumn(dialog, listId, column);
}
