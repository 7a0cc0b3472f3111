#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "resources/main/resource.h"
#include "tests/support/LocalHttpServer.h"
#include "works/DocumentIssuer.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

// A document in a second currency, followed from its issue through its dialog, a change of its work, a
// follow-up document and its cancellation: one set of amounts in both currencies all the way.
namespace {
const QString kRateQuestion = QStringLiteral("האם לעדכן את שער המט''ח?");
const QString kZeroTotal = QStringLiteral("סכום החשבונית הוא אפס. האם לשמור?");

class ForeignCurrencyDocumentTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
        dollar = AddCurrency(QStringLiteral("דולר"), 4);
        Exec(QStringLiteral("UPDATE TblCurrency SET Currency_EngName = 'Dollar' WHERE Currency_Code = ?"),
            { qlonglong(dollar) });
        customer = AddCustomer(QStringLiteral("לקוח בארץ"), int(dollar));
    }

    long AddWorkOf(double finalCost)
    {
        const long work = AddWork(customer);
        Exec(QStringLiteral("UPDATE TblWork SET Work_Num = ?, Work_StatusCode = 1, Work_FinalCost = ? WHERE "
                            "Work_Code = ?"),
            { qlonglong(work), finalCost, qlonglong(work) });
        return work;
    }
    // Shekels (net/VAT/total), own currency (net/VAT/total) and the rate of a document or reversal row.
    QString Amounts(const QString& table, const QString& where)
    {
        return Scalar(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f %.2f/%.2f/%.2f %.2f', Invoice_FinalCost_Curr1, "
                                     "Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, "
                                     "Invoice_WithVat_Curr2, Invoice_CurrencyValue) FROM %1 WHERE %2")
                          .arg(table, where))
            .toString();
    }
    QString Amounts(const QString& table, long code)
    {
        return Amounts(table, QStringLiteral("Invoice_Code = %1").arg(code));
    }
    double CurrentRate()
    {
        return Scalar(
            QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = ?"), { qlonglong(dollar) })
            .toDouble();
    }
    // A new document of the customer through its list, which closes after it.
    template <class List, class Details> void AddThroughList(std::function<int(Details&)> script)
    {
        driver.Answer<Details>(std::move(script));
        driver.Answer<List>([](List& d) { return d.Click(IDCANCEL); });
        List list;
        list.m_bAddNew = true;
        list.m_nCustomerCode = int(customer);
        list.DoModal();
    }
    void OpenTaxInvoice(long code, std::function<int(CInvoiceDlg&)> script)
    {
        driver.Answer<CInvoiceDlg>(std::move(script));
        CInvoiceListDlg list;
        list.m_nCode = int(code);
        list.DoModal();
    }

    long dollar = 0;
    long customer = 0;
};
}

TEST_F(ForeignCurrencyDocumentTest, ADollarInvoiceKeepsOneSetOfAmountsFromIssueToCancel)
{
    const long work = AddWorkOf(100);
    const long code = CDocumentIssuer::IssueDocument(QStringLiteral("TblInvoice"), { work }, 2);
    ASSERT_NE(code, 0);
    EXPECT_EQ(
        Amounts(QStringLiteral("TblInvoice"), code), QStringLiteral("400.00/68.00/468.00 100.00/17.00/117.00 4.00"));

    // Opened, it shows 468 shekels; saved untouched (as every print saves it), nothing changes, and the
    // currency keeps today's rate.
    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 4.2"));
    AnswerMessage(kRateQuestion, IDCANCEL);
    OpenTaxInvoice(code, [](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL_NIS), QStringLiteral("468.00"));
        return d.Click(IDC_DOC_SAVE);
    });
    EXPECT_EQ(
        Amounts(QStringLiteral("TblInvoice"), code), QStringLiteral("400.00/68.00/468.00 100.00/17.00/117.00 4.00"));
    EXPECT_DOUBLE_EQ(CurrentRate(), 4.2);

    // Its work becomes 200: re-totalled at the document's own rate.
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_REQUESTED, QStringLiteral("200"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    CWorkListDlg works;
    works.m_nWorkCode = work;
    works.DoModal();
    EXPECT_EQ(
        Amounts(QStringLiteral("TblInvoice"), code), QStringLiteral("800.00/136.00/936.00 200.00/34.00/234.00 4.00"));

    // Cancelled in its dialog: one reversal row with the six amounts negated.
    AnswerMessage(QStringLiteral("החשבונית תסומן כמבוטלת. האם להמשיך?"), IDOK);
    AnswerMessage(kRateQuestion, IDCANCEL);
    OpenTaxInvoice(code, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_DELETE); });
    EXPECT_EQ(Amounts(QStringLiteral("TblInvoiceRev"), QStringLiteral("Invoice_Num = %1").arg(code)),
        QStringLiteral("-800.00/-136.00/-936.00 -200.00/-34.00/-234.00 4.00"));
    EXPECT_EQ(
        Amounts(QStringLiteral("TblInvoice"), code), QStringLiteral("800.00/136.00/936.00 200.00/34.00/234.00 4.00"));
}

// A dollar deal invoice becomes a tax invoice at the new VAT percent: the VAT of its net in both
// currencies, never of a total that already holds VAT; also a deal invoice saved before the one rule,
// whose shekel net still held its total.
TEST_F(ForeignCurrencyDocumentTest, ATaxInvoiceFromADollarDealInvoiceAtTheNewVat)
{
    const struct {
        const char* name;
        const char* shekels; // as stored
    } cases[] = {
        { "issued", "Invoice_FinalCost_Curr1 = 400, Invoice_Vat = 68, Invoice_WithVat = 468" },
        { "saved before the rule", "Invoice_FinalCost_Curr1 = 468, Invoice_Vat = 0, Invoice_WithVat = 468" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
        const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 0, 0, 0,
            QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 4, Invoice_FinalCost_Curr2 = 100, "
                           "Invoice_Vat_Curr2 = 17, Invoice_WithVat_Curr2 = 117, %2")
                .arg(dollar)
                .arg(QLatin1String(c.shekels)));
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 18 WHERE Value_Desc = 'VAT'"));
        double difference = 0;
        bool failed = false;
        ASSERT_TRUE(CFollowUpDocuments::VatDiffers(QString::number(deal), 18, &difference, &failed));
        EXPECT_NEAR(difference, 4, 1e-9) << "72 shekels of VAT instead of 68";
        const long invoice = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), QString::number(deal), true);
        ASSERT_NE(invoice, 0);
        EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), invoice),
            QStringLiteral("400.00/72.00/472.00 100.00/18.00/118.00 4.00"));
    }
}

// A follow-up document in a currency that has no rate cannot be made.
TEST_F(ForeignCurrencyDocumentTest, AFollowUpWithoutARateIsRefused)
{
    const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 0, 0, 0,
        QStringLiteral("Invoice_Curr2_Code = %1, Invoice_FinalCost_Curr2 = 100, Invoice_Vat_Curr2 = 17, "
                       "Invoice_WithVat_Curr2 = 117")
            .arg(dollar));
    const QString message = QStringLiteral("לא הוגדר שער המרה למטבע דולר. יש להזין את שער ההמרה שלו ולנסות שוב.");
    AnswerMessage(message);
    EXPECT_EQ(CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), QString::number(deal), false), 0);
    EXPECT_EQ(Messages(), QStringList { message });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_TaxInvoiceCode FROM TblInvoiceDeal")).toInt(), 0);
}

// A rate downloaded into a new tax invoice, or typed into a receipt, becomes the currency's rate.
TEST_F(ForeignCurrencyDocumentTest, ARateDownloadedOrTypedBecomesTheCurrencysRate)
{
    LocalHttpServer server;
    const QString path = QStringLiteral("/heb.shearim/currency.php?rdate=");
    server.Serve(path + QStringLiteral("20261216"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CURRENCIES>\r\n  <LAST_UPDATE>2026-12-16</LAST_UPDATE>\r\n"
        "  <CURRENCY>\r\n    <NAME>Dollar</NAME>\r\n    <UNIT>1</UNIT>\r\n    <CURRENCYCODE>USD</CURRENCYCODE>\r\n"
        "    <RATE>3.7123</RATE>\r\n  </CURRENCY>\r\n</CURRENCIES>\r\n");
    SetIni(QStringLiteral("RateURL"), server.Address(path));
    SetIni(QStringLiteral("RateFreeze"), 1);

    AnswerMessage(QStringLiteral("התעריף נכון ל-2026-12-16 בבנק ישראל הוא 3.71"));
    AnswerMessage(kZeroTotal, IDOK);
    AddThroughList<CInvoiceListDlg, CInvoiceDlg>([](CInvoiceDlg& d) {
        d.Click(IDC_DOC_UPDATE_RATE);
        return d.Click(IDC_DOC_SAVE);
    });
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT Invoice_CurrencyValue FROM TblInvoice")).toDouble(), 3.71);
    EXPECT_DOUBLE_EQ(CurrentRate(), 3.71);

    AnswerMessage(kZeroTotal, IDOK);
    AnswerMessage(kRateQuestion, IDCANCEL);
    AddThroughList<CInvoiceRecListDlg, CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        d.Type(IDC_DOC_RATE, QStringLiteral("3.80"));
        return d.Click(IDC_DOC_SAVE);
    });
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT Invoice_CurrencyValue FROM TblInvoiceRec")).toDouble(), 3.8);
    EXPECT_DOUBLE_EQ(CurrentRate(), 3.8);
}
