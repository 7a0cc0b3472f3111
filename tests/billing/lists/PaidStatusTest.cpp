#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "resources/main/resource.h"

// A tax invoice is paid only by the receipt that pays it, written together with that receipt; printing
// its original never unpays it.
namespace {
class PaidStatusTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        RecordPrints();
    }

    // The tax invoices list opening the invoice at once, its details answered by the script.
    void OpenInvoice(long code, std::function<int(CInvoiceDlg&)> script)
    {
        driver.Answer<CInvoiceDlg>(std::move(script));
        CInvoiceListDlg list;
        list.m_nCode = int(code);
        list.DoModal();
    }

    QVariantList StatusAndCount(long invoice)
    {
        return Row(QStringLiteral("SELECT i.Invoice_StatusCode, c.Customer_DueInvoices FROM TblInvoice i INNER JOIN "
                                  "TblCustomer c ON c.Customer_Code = i.Invoice_CustomerCode WHERE i.Invoice_Code = %1")
                       .arg(invoice));
    }

    long m_customer = 0;
};
}

// "צור קבלה" on an invoice whose work is in a live receipt already: the receipt is refused, and the
// invoice stays unpaid and counted as open.
TEST_F(PaidStatusTest, ARefusedReceiptLeavesTheInvoiceUnpaid)
{
    const long work = AddWork(m_customer);
    const long invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 100, 17, 117);
    Link(QStringLiteral("TblInvoiceWork"), invoice, work);
    Link(QStringLiteral("TblInvoiceRecWork"), AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, 100, 17, 117),
        work);
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = 1"));
    AnswerMessage(QStringLiteral("עבודה אחת או יותר נמצאות כבר בקבלה אחרת"));
    OpenInvoice(invoice, [](CInvoiceDlg& d) { return d.Click(IDC_TAX_CREATE_RECEIPT); });
    EXPECT_EQ(StatusAndCount(invoice), (QVariantList { 1, 1 }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRec")).toInt(), 1);
    EXPECT_EQ(Messages().size(), 1);
}

// Printing the original sends an open invoice out unpaid; one that a receipt paid, or that was marked
// paid, stays paid, and its customer's count of open invoices stays as it was.
TEST_F(PaidStatusTest, PrintingTheOriginalNeverUnpaysAnInvoice)
{
    Exec(QStringLiteral("INSERT INTO TblInvoiceStatus (Status_Name, Status_IsOpen) VALUES ('נשלחה', 1)"));
    const int sent = int(LastCode(QStringLiteral("TblInvoiceStatus")));
    const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, 100, 17, 117);
    const struct {
        int status;
        long recCode;
        int printedStatus;
    } cases[] = { { 2, receipt, 2 }, { 2, 0, 2 }, { sent, 0, 1 }, { 1, 0, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const long invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 100, 17, 117,
            QStringLiteral("Invoice_StatusCode = %1, Invoice_RecCode = %2").arg(c.status).arg(c.recCode));
        Exec(QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = 7"));
        AnswerMessage(QStringLiteral("הדפסת החשבונית תסגור אותה"));
        OpenInvoice(invoice, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); });
        // Recounted only when the status changed: 7 stays 7 for a paid invoice.
        const int count = c.status == c.printedStatus
            ? 7
            : Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice i INNER JOIN TblInvoiceStatus s ON "
                                    "s.Status_Code = i.Invoice_StatusCode WHERE s.Status_IsOpen = 1"))
                  .toInt();
        EXPECT_EQ(StatusAndCount(invoice), (QVariantList { c.printedStatus, count }));
        // Locked only once the print hand-off has printed it.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice WHERE Invoice_Code = %1").arg(invoice))
                      .toInt(),
            0);
    }
    EXPECT_EQ(m_printModes, QList<int>({ 1, 1, 1, 1 })) << "each printed as an original";
    EXPECT_EQ(m_locks, QList<bool>({ true, true, true, true })) << "each to be locked once printed";
}
