#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/DocumentLists.h"
#include "resources/main/resource.h"
#include "tests/billing/lists/BillingFixture.h"

// A cancelled document of any kind opens closed, as a printed one: its works, amounts and customer cannot
// change, and printing gives a copy.
namespace {
constexpr long kCancelledStatus = 3; // "מבוטל" in the statuses a new database ships with

class CancelledDocumentTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        RecordPrints();
    }
};
}

TEST_F(CancelledDocumentTest, EveryKindOpensClosedAndPrintsACopy)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddCustomer(QStringLiteral("כהן")); // another customer the combo could offer
    AddWork(customer); // a work the document could take
    struct Kind {
        DocumentKind kind;
        const char* table;
    };
    const Kind kinds[] = {
        { DocumentKind::Deal, "TblInvoiceDeal" },
        { DocumentKind::Tax, "TblInvoice" },
        { DocumentKind::Receipt, "TblInvoiceRec" },
    };
    for (const Kind& k : kinds) {
        const QString table = QLatin1String(k.table);
        SCOPED_TRACE(k.table);
        m_printModes.clear();
        const long code = AddDocument(
            table, customer, 100, 17, 117, QStringLiteral("Invoice_StatusCode = %1").arg(kCancelledStatus));
        if (k.kind == DocumentKind::Receipt)
            Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Sum, Pay_PayType) VALUES (?, 117, 'מזומן')"),
                { qlonglong(code) });
        auto script = [](CInvoiceDetailsDlg& d) {
            for (int id : { IDC_DOC_ADD_WORK, IDC_DOC_REMOVE_WORK, IDC_DOC_CUSTOMER, IDC_DOC_VAT, IDC_DOC_EXTRA_SUM,
                     IDC_DOC_DISCOUNT, IDC_DOC_ISSUE_DATE })
                EXPECT_FALSE(d.IsEnabled(id)) << id;
            EXPECT_TRUE(d.IsEnabled(IDC_DOC_PRINT));
            return d.Click(IDC_DOC_PRINT);
        };
        driver.Answer<CInvoiceDealDlg>(script);
        driver.Answer<CInvoiceDlg>(script);
        driver.Answer<CInvoiceRecDlg>(script);
        CDocumentLists::Mode mode;
        mode.code = code;
        CDocumentLists::Run(k.kind, mode);
        driver.ClearScripts();

        EXPECT_EQ(m_printModes, QList<int> { 2 });
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_StatusCode, Invoice_CustomerCode, Invoice_WithVat FROM ") + table),
            (QVariantList { qlonglong(kCancelledStatus), qlonglong(customer), 117.0 }));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1Work").arg(table)).toInt(), 0);
        Exec(QStringLiteral("DELETE FROM ") + table);
    }
}
