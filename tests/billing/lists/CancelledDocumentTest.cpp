#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/DocumentLists.h"
#include "billing/lists/InvoiceRecListDlg.h"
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

// A printed receipt paid in cash, cancelled from its own details or from the list, ends the same: its one
// payment of 117 kept as the record of what was paid, and Print gives a copy without a word about payments.
TEST_F(CancelledDocumentTest, AReceiptCancelledEitherWayKeepsItsPaymentAndPrintsACopy)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    for (const bool fromDetails : { true, false }) {
        SCOPED_TRACE(fromDetails ? "from its details" : "from the list");
        m_printModes.clear();
        const long code = AddDocument(
            QStringLiteral("TblInvoiceRec"), customer, 100, 17, 117, QStringLiteral("Invoice_Printed = 1"));
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Sum, Pay_PayType) VALUES (?, 117, 'מזומן')"),
            { qlonglong(code) });
        if (fromDetails) {
            AnswerMessage(QStringLiteral("הקבלה תסומן כמבוטלת. האם להמשיך?"), IDOK);
            driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) { return d.Click(IDC_DOC_DELETE); });
            CDocumentLists::Mode mode;
            mode.code = code;
            CDocumentLists::Run(DocumentKind::Receipt, mode);
        } else {
            AnswerMessage(QStringLiteral("החשבוניות המסומנות יהפכו למבוטלות. האם להמשיך?"), IDOK);
            driver.Answer<CInvoiceRecListDlg>([](CInvoiceRecListDlg& d) {
                d.SelectRow(IDC_LIST_ROWS, 0);
                d.Click(IDC_LIST_DELETE);
                return d.Click(IDCANCEL);
            });
            CInvoiceRecListDlg list;
            list.DoModal();
        }
        driver.ClearScripts();
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_StatusCode, Invoice_Printed FROM TblInvoiceRec")),
            (QVariantList { qlonglong(kCancelledStatus), 1 }));
        EXPECT_EQ(Row(QStringLiteral("SELECT count(*), sum(Pay_Sum), Pay_InvoiceCode FROM TblPay")),
            (QVariantList { 1, 117.0, qlonglong(code) }));

        driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) { return d.Click(IDC_DOC_PRINT); });
        CDocumentLists::Mode mode;
        mode.code = code;
        CDocumentLists::Run(DocumentKind::Receipt, mode);
        driver.ClearScripts();
        EXPECT_EQ(m_printModes, QList<int> { 2 });
        EXPECT_FALSE(Messages().join(u'\n').contains(QStringLiteral("אמצעי התשלום")));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblPay")).toInt(), 1);
        Exec(QStringLiteral("DELETE FROM TblInvoiceRec"));
        Exec(QStringLiteral("DELETE FROM TblPay"));
        driver.ClearLog();
    }
}

// A follow-up of a cancelled document is refused in its details, naming the document asked for, before
// anything is saved: left with Cancel, the document is as it was, its printed flag still 0. A plain save of
// it keeps that flag too: a cancelled document shows closed, but was never printed.
TEST_F(CancelledDocumentTest, AFollowUpOfACancelledDocumentIsRefusedAndWritesNothing)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const struct {
        const char* name;
        DocumentKind kind;
        const char* table;
        int dealInvoiceIni; // the deal menu's chosen item: 0 tax invoice, 1 receipt
        int button;
        const char16_t* refusal;
    } cases[] = {
        { "a tax invoice from a deal invoice", DocumentKind::Deal, "TblInvoiceDeal", 0, IDC_DEAL_FOLLOW_UP,
            u"לא ניתן להפיק חשבונית מס לחשבונית מבוטלת." },
        { "a receipt from a deal invoice", DocumentKind::Deal, "TblInvoiceDeal", 1, IDC_DEAL_FOLLOW_UP,
            u"לא ניתן להפיק קבלה לחשבונית מבוטלת." },
        { "a receipt from a tax invoice", DocumentKind::Tax, "TblInvoice", 0, IDC_TAX_CREATE_RECEIPT,
            u"לא ניתן להפיק קבלה לחשבונית מבוטלת." },
    };
    const QString columns = QStringLiteral("SELECT * FROM %1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = QLatin1String(c.table);
        const long code = AddDocument(
            table, customer, 100, 17, 117, QStringLiteral("Invoice_StatusCode = %1").arg(kCancelledStatus));
        SetIni(QStringLiteral("DealInvoice"), c.dealInvoiceIni);
        const QVariantList before = Row(columns.arg(table));
        AnswerMessage(QString::fromUtf16(c.refusal));
        const int button = c.button;
        auto script = [button](CInvoiceDetailsDlg& d) {
            d.Click(button);
            EXPECT_FALSE(d.HasEnded());
            return d.Click(IDCANCEL);
        };
        driver.Answer<CInvoiceDealDlg>(script);
        driver.Answer<CInvoiceDlg>(script);
        CDocumentLists::Mode mode;
        mode.code = code;
        CDocumentLists::Run(c.kind, mode);
        EXPECT_EQ(Messages(), QStringList { QString::fromUtf16(c.refusal) });
        EXPECT_EQ(Row(columns.arg(table)), before);
        for (const char* made : { "TblInvoice", "TblInvoiceRec" })
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Invoice_Code <> ?").arg(QLatin1String(made)),
                          { qlonglong(code) })
                          .toInt(),
                0)
                << made;

        // Saved with a new subject: the subject is stored, the printed flag stays 0.
        driver.ClearScripts();
        auto save = [](CInvoiceDetailsDlg& d) {
            d.Type(IDC_DOC_SUBJECT, QStringLiteral("בוטלה לבקשת הלקוח"));
            return d.Click(IDC_DOC_SAVE);
        };
        driver.Answer<CInvoiceDealDlg>(save);
        driver.Answer<CInvoiceDlg>(save);
        CDocumentLists::Run(c.kind, mode);
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_Printed FROM ") + table),
            (QVariantList { QStringLiteral("בוטלה לבקשת הלקוח"), 0 }));
        driver.ClearScripts();
        driver.ClearLog();
        Exec(QStringLiteral("DELETE FROM ") + table);
    }
}
