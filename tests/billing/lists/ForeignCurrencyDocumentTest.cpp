#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/DocumentAmounts.h"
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

    // A work of the customer in dollars, as the work's form makes it for a customer billed in dollars.
    long AddWorkOf(double finalCost)
    {
        const long work = AddWork(customer);
        Exec(QStringLiteral("UPDATE TblWork SET Work_Num = ?, Work_StatusCode = 1, Work_FinalCost = ?, "
                            "Work_CurrencyCode = ? WHERE Work_Code = ?"),
            { qlonglong(work), finalCost, qlonglong(dollar), qlonglong(work) });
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

    // A dollar document of 100 / 17 / 117 (and an extra sum after VAT of the kind) at the rate, its
    // shekels by the one rule.
    long AddDollarDocument(const QString& table, double rate, double extraAfterVat = 0, int extraKind = 3)
    {
        const DocumentAmounts a = DocumentAmounts::FromOwn(100, 17, 117 + extraAfterVat, rate, true);
        return AddDocument(table, customer, a.finalCost1, a.vat1, a.withVat1,
            QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = %2, Invoice_FinalCost_Curr2 = 100, "
                           "Invoice_Vat_Curr2 = 17, Invoice_WithVat_Curr2 = %3, Invoice_ExtraSum_Cost = %4, "
                           "Invoice_ExtraSum_Type = %5")
                .arg(dollar)
                .arg(rate)
                .arg(117 + extraAfterVat)
                .arg(std::abs(extraAfterVat))
                .arg(extraKind));
    }
    // A dollar document at rate 4 with a work of 100 $ and an extra sum of 10 $ of the kind, its amounts
    // as its details dialog computes them.
    long AddDollarDocumentWithExtra(const QString& table, int extraKind)
    {
        const DocumentAmounts a = DocumentAmounts::FromWorks(100, 17, 4, true, extraKind, 10);
        return AddDocument(table, customer, a.finalCost1, a.vat1, a.withVat1,
            QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 4, Invoice_FinalCost_Curr2 = %2, "
                           "Invoice_Vat_Curr2 = %3, Invoice_WithVat_Curr2 = %4, Invoice_ExtraSum_Cost = 10, "
                           "Invoice_ExtraSum_Type = %5")
                .arg(dollar)
                .arg(a.finalCost2)
                .arg(a.vat2)
                .arg(a.withVat2)
                .arg(extraKind));
    }
    void ChangeWork(long work, const QString& requested)
    {
        driver.Answer<CWorkDlg>([requested](CWorkDlg& d) {
            d.Type(IDC_WORK_REQUESTED, requested);
            return d.Click(IDC_DETAILS_SAVE);
        });
        CWorkListDlg works;
        works.m_nWorkCode = work;
        works.DoModal();
    }
    template <class List> void Run(std::function<int(List&)> script)
    {
        driver.Answer<List>(std::move(script));
        List list;
        list.m_nCustomerCode = int(customer);
        list.DoModal();
    }
    static int Close(CDialog& d, int result)
    {
        d.EndDialog(result);
        return result;
    }

    long dollar = 0;
    long customer = 0;
};

const QString kDifferentRates
    = QStringLiteral("למסמכים המסומנים שערי המרה שונים, ולכן המסמך החדש נרשם לפי השער הנוכחי של דולר: 3.80.");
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
    // Listed with its total in shekels.
    Run<CInvoiceListDlg>([](CInvoiceListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), QStringList { QStringLiteral("936.00") });
        return d.Click(IDCANCEL);
    });

    // Cancelled in its dialog: one reversal row with the six amounts negated.
    AnswerMessage(QStringLiteral("החשבונית תסומן כמבוטלת. האם להמשיך?"), IDOK);
    AnswerMessage(kRateQuestion, IDCANCEL);
    OpenTaxInvoice(code, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_DELETE); });
    EXPECT_EQ(Amounts(QStringLiteral("TblInvoiceRev"), QStringLiteral("Invoice_Num = %1").arg(code)),
        QStringLiteral("-800.00/-136.00/-936.00 -200.00/-34.00/-234.00 4.00"));
    EXPECT_EQ(
        Amounts(QStringLiteral("TblInvoice"), code), QStringLiteral("800.00/136.00/936.00 200.00/34.00/234.00 4.00"));
}

// A deal invoice becomes a tax invoice at the new VAT percent: the VAT of its net in both currencies,
// never of a total that already holds VAT, and an extra sum after VAT stays in the total by its kind;
// also a deal invoice saved before the one rule, whose shekel net still held its total.
TEST_F(ForeignCurrencyDocumentTest, ATaxInvoiceFromADealInvoiceAtTheNewVat)
{
    const struct {
        const char* name;
        const char* columns; // as stored
        double vatGained; // in shekels, as the question tells it
        const char* amounts; // the tax invoice: shekels, own currency, rate
    } cases[] = {
        { "dollars, issued", "Invoice_FinalCost_Curr1 = 400, Invoice_Vat = 68, Invoice_WithVat = 468", 4,
            "400.00/72.00/472.00 100.00/18.00/118.00 4.00" },
        { "dollars, saved before the rule", "Invoice_FinalCost_Curr1 = 468, Invoice_Vat = 0, Invoice_WithVat = 468", 4,
            "400.00/72.00/472.00 100.00/18.00/118.00 4.00" },
        { "dollars, a charge of 10 after VAT",
            "Invoice_FinalCost_Curr1 = 400, Invoice_Vat = 68, Invoice_WithVat = 508, Invoice_WithVat_Curr2 = 127, "
            "Invoice_ExtraSum_Cost = 10, Invoice_ExtraSum_Type = 3",
            4, "400.00/72.00/512.00 100.00/18.00/128.00 4.00" },
        { "dollars, a credit of 10 after VAT",
            "Invoice_FinalCost_Curr1 = 400, Invoice_Vat = 68, Invoice_WithVat = 428, Invoice_WithVat_Curr2 = 107, "
            "Invoice_ExtraSum_Cost = 10, Invoice_ExtraSum_Type = 2",
            4, "400.00/72.00/432.00 100.00/18.00/108.00 4.00" },
        { "shekels, a charge of 10 after VAT",
            "Invoice_Curr2_Code = 1, Invoice_CurrencyValue = 0, Invoice_FinalCost_Curr2 = 0, Invoice_Vat_Curr2 = 0, "
            "Invoice_WithVat_Curr2 = 0, Invoice_FinalCost_Curr1 = 100, Invoice_Vat = 17, Invoice_WithVat = 127, "
            "Invoice_ExtraSum_Cost = 10, Invoice_ExtraSum_Type = 3",
            1, "100.00/18.00/128.00 0.00/0.00/0.00 0.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
        const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 0, 0, 0,
            QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 4, Invoice_FinalCost_Curr2 = 100, "
                           "Invoice_Vat_Curr2 = 17, Invoice_WithVat_Curr2 = 117, %2")
                .arg(dollar)
                .arg(QLatin1String(c.columns)));
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 18 WHERE Value_Desc = 'VAT'"));
        double difference = 0;
        bool failed = false;
        ASSERT_TRUE(CFollowUpDocuments::VatDiffers(QString::number(deal), 18, &difference, &failed));
        EXPECT_NEAR(difference, c.vatGained, 1e-9);
        const long invoice = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), QString::number(deal), true);
        ASSERT_NE(invoice, 0);
        EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), invoice), QLatin1String(c.amounts));
    }
}

// A receipt made in the tax invoices' list from two dollar invoices: its own amounts are their sums; at
// one rate it keeps that rate, at two it takes the dollar's current rate and says so; the figures are the
// same whichever invoice is first in the list.
TEST_F(ForeignCurrencyDocumentTest, AReceiptFromInvoicesAtTwoRatesIsTheSameInEitherOrder)
{
    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 3.8 WHERE Currency_Code = ?"),
        { qlonglong(dollar) });
    const struct {
        const char* name;
        double rates[2];
        const char* receipt;
        bool told;
    } cases[] = {
        { "at 4 and at 3.5", { 4, 3.5 }, "760.00/129.20/889.20 200.00/34.00/234.00 3.80", true },
        { "both at 4", { 4, 4 }, "800.00/136.00/936.00 200.00/34.00/234.00 4.00", false },
    };
    for (const auto& c : cases) {
        for (const bool ascending : { false, true }) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(c.name), ascending ? "ascending" : "descending")
                             .toStdString());
            Exec(QStringLiteral("DELETE FROM TblInvoice"));
            Exec(QStringLiteral("DELETE FROM TblInvoiceRec"));
            AddDollarDocument(QStringLiteral("TblInvoice"), c.rates[0]);
            AddDollarDocument(QStringLiteral("TblInvoice"), c.rates[1]);
            AnswerMessage(QStringLiteral("האם ליצור קבלה לחשבוניות המסומנות?"));
            if (c.told)
                AnswerMessage(kDifferentRates);
            driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
                EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("234.00"));
                return Close(d, IDCANCEL);
            });
            driver.Answer<CInvoiceListDlg>([ascending](CInvoiceListDlg& d) {
                return MarkTopTwoAndClick(d, ascending, IDC_INVOICES_RECEIPT_FROM_TAX);
            });
            CInvoiceListDlg list;
            list.DoModal();
            EXPECT_EQ(Amounts(QStringLiteral("TblInvoiceRec"), QStringLiteral("1 = 1")), QLatin1String(c.receipt));
            EXPECT_EQ(Messages().contains(kDifferentRates), c.told);
            driver.ClearLog();
        }
    }
}

// Two dollar deal invoices at two rates make one tax invoice: the VAT the books and the tax files count
// is the same in either order of the codes.
TEST_F(ForeignCurrencyDocumentTest, ATaxInvoiceFromDealInvoicesAtTwoRatesIsTheSameInEitherOrder)
{
    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 3.8 WHERE Currency_Code = ?"),
        { qlonglong(dollar) });
    const long at4 = AddDollarDocument(QStringLiteral("TblInvoiceDeal"), 4);
    const long at35 = AddDollarDocument(QStringLiteral("TblInvoiceDeal"), 3.5);
    for (const QString& codes :
        { QStringLiteral("%1,%2").arg(at4).arg(at35), QStringLiteral("%1,%2").arg(at35).arg(at4) }) {
        SCOPED_TRACE(codes.toStdString());
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        Exec(QStringLiteral("UPDATE TblInvoiceDeal SET Invoice_TaxInvoiceCode = 0"));
        AnswerMessage(kDifferentRates);
        const long invoice = CFollowUpDocuments::CreateFromDeals(DocumentListKind::Tax(), codes, false);
        ASSERT_NE(invoice, 0);
        EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), invoice),
            QStringLiteral("760.00/129.20/889.20 200.00/34.00/234.00 3.80"));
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

// A dollar invoice issued before the one rule at a rate of 1 or less, with its amounts in shekels only:
// it opens with its stored shekels, saved unchanged it keeps every amount column, and a change writes it
// by the one rule.
TEST_F(ForeignCurrencyDocumentTest, AnInvoiceHeldInShekelsOnlyKeepsItsAmountsUntilChanged)
{
    const struct {
        double rate;
        const char* own; // net / VAT / total as the dialog shows them
        const char* changed; // saved at a typed rate of 1.1
    } cases[] = {
        { 1, "50.00/8.50/58.50", "55.00/9.35/64.35 50.00/8.50/58.50 1.10" },
        { 0.9, "55.56/9.44/65.00", "61.12/10.38/71.50 55.56/9.44/65.00 1.10" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const long code = AddDocument(QStringLiteral("TblInvoice"), customer, 50, 8.5, 58.5,
            QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = %2").arg(dollar).arg(c.rate));
        const QString stored = Amounts(QStringLiteral("TblInvoice"), code);
        AnswerMessage(kRateQuestion, IDCANCEL);
        OpenTaxInvoice(code, [&c](CInvoiceDlg& d) {
            EXPECT_EQ(d.Text(IDC_DOC_TOTAL_NIS), QStringLiteral("58.50"));
            EXPECT_EQ(QStringList({ d.Text(IDC_DOC_NET), d.Text(IDC_DOC_VAT), d.Text(IDC_DOC_TOTAL) }).join(u'/'),
                QLatin1String(c.own));
            return d.Click(IDC_DOC_SAVE);
        });
        EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), code), stored);
        EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT Invoice_VatValue FROM TblInvoice WHERE Invoice_Code = ?"),
                             { qlonglong(code) })
                             .toDouble(),
            17);
        EXPECT_FALSE(Messages().contains(kZeroTotal));

        OpenTaxInvoice(code, [](CInvoiceDlg& d) {
            d.Type(IDC_DOC_RATE, QStringLiteral("1.1"));
            return d.Click(IDC_DOC_SAVE);
        });
        EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), code), QLatin1String(c.changed));
    }
}

// A rate typed into a new document is kept as a rate from the currency table is: 3.8765 is 3.88 in the
// document, in its shekels, in its list row and as the currency's rate; a document issued from works at
// the table's 3.8765 has the same 3.88.
TEST_F(ForeignCurrencyDocumentTest, ATypedRateIsKeptAsTheCurrencyTablesRateIs)
{
    Run<CInvoiceListDlg>([this](CInvoiceListDlg& d) {
        driver.Answer<CInvoiceDlg>([](CInvoiceDlg& doc) {
            doc.Type(IDC_DOC_RATE, QStringLiteral("3.8765"));
            doc.SelectComboText(IDC_DOC_EXTRA_TYPE, QStringLiteral("חיוב ללא מע'מ"));
            doc.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("100"));
            EXPECT_EQ(doc.Text(IDC_DOC_RATE), QStringLiteral("3.88"));
            EXPECT_EQ(doc.Text(IDC_DOC_TOTAL_NIS), QStringLiteral("453.96"));
            return doc.Click(IDC_DOC_SAVE);
        });
        d.Click(IDC_LIST_ADD);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), QStringList { QStringLiteral("453.96") });
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), QStringLiteral("1 = 1")),
        QStringLiteral("388.00/65.96/453.96 100.00/17.00/117.00 3.88"));
    EXPECT_DOUBLE_EQ(CurrentRate(), 3.88);

    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 3.8765"));
    const long issued = CDocumentIssuer::IssueDocument(QStringLiteral("TblInvoice"), { AddWorkOf(100) }, 2);
    EXPECT_EQ(
        Amounts(QStringLiteral("TblInvoice"), issued), QStringLiteral("388.00/65.96/453.96 100.00/17.00/117.00 3.88"));
}

// A follow-up made from two dollar documents at rate 4, a work of 100 $ each, whose extras of 10 $ differ in
// kind: a tax invoice from deal invoices, a receipt from tax invoices, in either order of the list. Made, it
// holds its sources' 200 / 34 / 234 $; after one work becomes 110 $ it is re-totalled to what its sources
// then hold, 210 / 35.70 / 245.70 $ and 982.80 shekels, whichever source came first.
TEST_F(ForeignCurrencyDocumentTest, AFollowUpOfExtrasOfTwoKindsIsReTotalledToItsSourcesSumsInEitherOrder)
{
    const struct {
        const char* name;
        int kinds[2];
    } pairs[] = {
        { "a charge and a credit after VAT", { CDocumentTotals::ChargeWithVat, CDocumentTotals::CreditWithVat } },
        { "a discount and a charge before VAT",
            { CDocumentTotals::CreditBeforeVat, CDocumentTotals::ChargeBeforeVat } },
    };
    const QString made = QStringLiteral("800.00/136.00/936.00 200.00/34.00/234.00 4.00");
    const QString retotalled = QStringLiteral("840.00/142.80/982.80 210.00/35.70/245.70 4.00");
    for (const bool receipt : { false, true }) {
        const QString source = receipt ? QStringLiteral("TblInvoice") : QStringLiteral("TblInvoiceDeal");
        const QString target = receipt ? QStringLiteral("TblInvoiceRec") : QStringLiteral("TblInvoice");
        for (const auto& pair : pairs) {
            for (const bool ascending : { false, true }) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(target, QLatin1String(pair.name), ascending ? "ascending" : "descending")
                                 .toStdString());
                for (const char* table : { "TblInvoiceDeal", "TblInvoiceDealWork", "TblInvoice", "TblInvoiceWork",
                         "TblInvoiceRec", "TblInvoiceRecWork", "TblWork" })
                    Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
                long works[2] = {};
                for (int i = 0; i < 2; ++i) {
                    works[i] = AddWorkOf(100);
                    Link(source + QStringLiteral("Work"), AddDollarDocumentWithExtra(source, pair.kinds[i]), works[i]);
                }
                auto mark
                    = [ascending](CDocumentListDlg& d, int button) { return MarkTopTwoAndClick(d, ascending, button); };
                if (receipt) {
                    AnswerMessage(QStringLiteral("האם ליצור קבלה לחשבוניות המסומנות?"));
                    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
                        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("234.00"));
                        return Close(d, IDCANCEL);
                    });
                    driver.Answer<CInvoiceListDlg>(
                        [&](CInvoiceListDlg& d) { return mark(d, IDC_INVOICES_RECEIPT_FROM_TAX); });
                    CInvoiceListDlg list;
                    list.DoModal();
                } else {
                    // Opened and saved as made: its amounts stand.
                    AnswerMessage(QStringLiteral("האם ליצור חשבונית מס חדשה?"));
                    AnswerMessage(kRateQuestion, IDCANCEL);
                    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
                        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("234.00"));
                        return d.Click(IDC_DOC_SAVE);
                    });
                    SetIni(QStringLiteral("WorkInvoice"), 1);
                    driver.Answer<CInvoiceDealListDlg>(
                        [&](CInvoiceDealListDlg& d) { return mark(d, IDC_INVOICES_FROM_DEALS); });
                    CInvoiceDealListDlg list;
                    list.DoModal();
                }
                ASSERT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ") + target).toInt(), 1);
                EXPECT_EQ(Amounts(target, QStringLiteral("1 = 1")), made);

                ChangeWork(works[0], QStringLiteral("110"));
                EXPECT_EQ(Scalar(QStringLiteral("SELECT printf('%.2f', sum(Invoice_WithVat_Curr2)) FROM ") + source)
                              .toString(),
                    QStringLiteral("245.70"));
                EXPECT_EQ(Amounts(target, QStringLiteral("1 = 1")), retotalled);
                driver.ClearScripts();
                driver.ClearLog();
            }
        }
    }
}

// Extras on both sides of the VAT cannot be one extra sum: the follow-up is refused with a message that
// says why, and nothing is written.
TEST_F(ForeignCurrencyDocumentTest, AFollowUpOfExtrasBeforeAndAfterVatIsRefused)
{
    const long charge = AddDollarDocumentWithExtra(QStringLiteral("TblInvoiceDeal"), CDocumentTotals::ChargeBeforeVat);
    const long credit = AddDollarDocumentWithExtra(QStringLiteral("TblInvoiceDeal"), CDocumentTotals::CreditWithVat);
    const QString message = QStringLiteral(
        "לא ניתן להפיק חשבונית מס מהמסמכים המסומנים: בחלקם סכום נוסף לפני מע''מ ובחלקם סכום נוסף אחרי מע''מ");
    AnswerMessage(message);
    EXPECT_EQ(CFollowUpDocuments::CreateFromDeals(
                  DocumentListKind::Tax(), QStringLiteral("%1,%2").arg(credit).arg(charge), false),
        0);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceDeal WHERE Invoice_TaxInvoiceCode <> 0")).toInt(), 0);
}

// Two dollar deal invoices of the customer, 100 $ net each at rate 4: one added from its list, one issued
// from its works. Whether the one from the list holds 1 as its first currency (as every new document now
// stores) or the customer's dollar (as rows stored before do), both marked make one tax invoice with both
// linked, in dollars.
TEST_F(ForeignCurrencyDocumentTest, DealInvoicesFromTheCustomersListAndFromWorksMakeOneTaxInvoice)
{
    for (const bool storedBefore : { false, true }) {
        SCOPED_TRACE(storedBefore);
        AddThroughList<CInvoiceDealListDlg, CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
            d.Type(IDC_DOC_RATE, QStringLiteral("4"));
            d.SelectComboText(IDC_DOC_EXTRA_TYPE, QStringLiteral("חיוב ללא מע'מ"));
            d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("100"));
            return d.Click(IDC_DOC_SAVE);
        });
        const long fromList = LastCode(QStringLiteral("TblInvoiceDeal"));
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Curr1_Code, Invoice_Curr2_Code FROM TblInvoiceDeal WHERE "
                                     "Invoice_Code = %1")
                          .arg(fromList)),
            (QVariantList { 1, qlonglong(dollar) }));
        if (storedBefore)
            Exec(QStringLiteral("UPDATE TblInvoiceDeal SET Invoice_Curr1_Code = ? WHERE Invoice_Code = ?"),
                { qlonglong(dollar), qlonglong(fromList) });
        const long fromWorks = CDocumentIssuer::IssueDocument(QStringLiteral("TblInvoiceDeal"), { AddWorkOf(100) }, 2);
        ASSERT_NE(fromWorks, 0);
        for (const long code : { fromList, fromWorks })
            EXPECT_EQ(Amounts(QStringLiteral("TblInvoiceDeal"), code),
                QStringLiteral("400.00/68.00/468.00 100.00/17.00/117.00 4.00"));

        AnswerMessage(QStringLiteral("האם ליצור חשבונית מס חדשה?"));
        driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
            EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("234.00"));
            return Close(d, IDCANCEL);
        });
        SetIni(QStringLiteral("WorkInvoice"), 1);
        Run<CInvoiceDealListDlg>(
            [](CInvoiceDealListDlg& d) { return MarkTopTwoAndClick(d, false, IDC_INVOICES_FROM_DEALS); });
        EXPECT_TRUE(Messages().filter(QStringLiteral("סוגי מטבע שונים")).isEmpty());
        ASSERT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 1);
        const long invoice = LastCode(QStringLiteral("TblInvoice"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceDeal WHERE Invoice_TaxInvoiceCode = ?"),
                      { qlonglong(invoice) })
                      .toInt(),
            2);
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Curr1_Code, Invoice_Curr2_Code FROM TblInvoice")),
            (QVariantList { 1, qlonglong(dollar) }));
        EXPECT_EQ(Amounts(QStringLiteral("TblInvoice"), invoice),
            QStringLiteral("800.00/136.00/936.00 200.00/34.00/234.00 4.00"));
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceWork"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceDeal"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceDealWork"));
        driver.ClearScripts();
        driver.ClearLog();
    }
}

// Marked documents are refused for currencies only where their own currencies differ: never for the
// first-currency code alone, nor for a home-currency document stored with 0 or 1 as its second currency.
TEST_F(ForeignCurrencyDocumentTest, AFollowUpIsRefusedOnlyForDocumentsInDifferentCurrencies)
{
    const long euro = AddCurrency(QStringLiteral("אירו"), 4.5);
    const QString deal = QStringLiteral("TblInvoiceDeal");
    const auto dollars = [&](int curr1) {
        const long code = AddDollarDocument(deal, 4);
        Exec(QStringLiteral("UPDATE TblInvoiceDeal SET Invoice_Curr1_Code = ? WHERE Invoice_Code = ?"),
            { curr1, qlonglong(code) });
        return code;
    };
    const auto shekels = [&](int curr1, int curr2) {
        return AddDocument(deal, customer, 100, 17, 117,
            QStringLiteral("Invoice_Curr1_Code = %1, Invoice_Curr2_Code = %2").arg(curr1).arg(curr2));
    };
    const struct {
        const char* name;
        long first, second;
        bool refused;
    } cases[] = {
        { "dollars stored with first currency 1 and with the dollar", dollars(1), dollars(int(dollar)), false },
        { "dollars stored with first currency 0 and 1", dollars(0), dollars(1), false },
        { "shekels with second currency 0 and 1, one with the dollar first", shekels(1, 0), shekels(int(dollar), 1),
            false },
        { "shekels beside dollars", shekels(1, 1), dollars(1), true },
        { "shekels stored with the dollar first beside dollars", shekels(int(dollar), 1), dollars(int(dollar)), true },
        { "dollars beside euros", dollars(1),
            AddDocument(deal, customer, 450, 76.5, 526.5,
                QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 4.5, Invoice_FinalCost_Curr2 = 100, "
                               "Invoice_Vat_Curr2 = 17, Invoice_WithVat_Curr2 = 117")
                    .arg(euro)),
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused)
            AnswerMessage(QStringLiteral("הן מבוססות על סוגי מטבע שונים"));
        EXPECT_EQ(CFollowUpDocuments::CheckOneCurrency(DocumentListKind::Deal(), DocumentListKind::Tax(),
                      QStringLiteral("%1,%2").arg(c.first).arg(c.second)),
            c.refused ? CFollowUpDocuments::Check::Refused : CFollowUpDocuments::Check::Ok);
        EXPECT_EQ(Messages().size(), c.refused ? 1 : 0);
        driver.ClearScripts();
        driver.ClearLog();
        if (!c.refused)
            continue;
        // The documents' currencies changed after the list checked them (another program): the follow-up
        // finds it in its own transaction, says so and makes no document at all.
        const QVariant before = Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice"));
        AnswerMessage(QStringLiteral("הן מבוססות על סוגי מטבע שונים"));
        EXPECT_EQ(CFollowUpDocuments::CreateFromDeals(
                      DocumentListKind::Tax(), QStringLiteral("%1,%2").arg(c.first).arg(c.second), false),
            0);
        EXPECT_EQ(Messages().size(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")), before);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceDeal WHERE Invoice_TaxInvoiceCode <> 0 AND "
                                        "Invoice_Code IN (%1, %2)")
                             .arg(c.first)
                             .arg(c.second))
                      .toInt(),
            0);
        driver.ClearScripts();
        driver.ClearLog();
    }
}
