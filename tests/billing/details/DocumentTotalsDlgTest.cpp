/*
 * Runs the invoice, deal invoice and receipt-invoice dialogs in full and checks the net, VAT and
 * total they show as text. Each test arranges a document and its works in the database, queues a
 * script with the driver, sets the dialog's members and calls DoModal, which runs the script while
 * the dialog is open. The script changes the extra sum, the discount, the VAT or the customer and
 * compares the figures after each step. Two things run through the tests: a figure is recomputed
 * only when something changes, and a stored document is computed with its own VAT percent rather
 * than the one in the settings.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "resources/main/resource.h"

namespace {

// The three amounts as the dialog's text, so a comparison also covers the two decimals and the
// minus sign, which a comparison of numbers would miss.
struct Totals {
    QString net, vat, total;
};

// Gives each test a VAT setting of 17 percent and one customer at home. The tests on percents
// depend on that 17: a document stored at 16 that showed 170.00 on 1000 would have taken the
// setting instead of its own percent.
class DocumentTotalsDlgTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        // A test that needs another percent in the settings sets it again after this, as the one
        // for VAT 0 does.
        SetVat(17);
        customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // A stored tax invoice holding works of the given costs, opened as the list opens it.
    void OpenInvoiceWithWorks(const QList<double>& costs, std::function<int(CInvoiceDlg&)> script)
    {
        // The works are linked before the dialog opens, so it finds them when it loads. The net,
        // VAT and total members are not set here, so a script makes some change, such as choosing
        // an extra kind, before it checks the totals.
        const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
        for (double cost : costs)
            LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(cost));
        // The script has to be queued before DoModal, which returns only when the dialog has
        // closed. The dialog is local to this method, so a test that wants its members must read
        // them inside the script.
        driver.Answer<CInvoiceDlg>(std::move(script));
        CInvoiceDlg dlg;
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(customer);
        dlg.m_nStatusCode = 1;
        dlg.m_fVatRate = 17;
        dlg.m_nCurr2Code = 1;
        dlg.DoModal();
    }

    // Reads the controls and not the members, so it gives what the user sees at that moment,
    // before any save.
    static Totals Shown(CDialog& d) { return { d.Text(IDC_DOC_NET), d.Text(IDC_DOC_VAT), d.Text(IDC_DOC_TOTAL) }; }

    long customer = 0;
};

// Uses EXPECT and not ASSERT, so one wrong amount still lets the other two be reported. The last
// argument goes into the failure message and tells which step of a script failed.
void ExpectTotals(const Totals& shown, const char* net, const char* vat, const char* total, const char* what)
{
    EXPECT_EQ(shown.net, QString::fromLatin1(net)) << what;
    EXPECT_EQ(shown.vat, QString::fromLatin1(vat)) << what;
    EXPECT_EQ(shown.total, QString::fromLatin1(total)) << what;
}

// Kinds 0 and 1 take 100 off or add it before VAT: 1000 - 100 = 900, VAT 153, total 1053. Kinds 2
// and 3 act on the total with VAT included and leave net and VAT alone: 1170 - 117 = 1053 and 1170
// + 117 = 1287.
TEST_F(DocumentTotalsDlgTest, ExtraSumOfEachKindOnWorksOf1000)
{
    struct Case {
        int kind;
        const char* extra;
        const char* net;
        const char* vat;
        const char* total;
    };
    const Case cases[] = {
        { 0, "100", "900.00", "153.00", "1053.00" },
        { 1, "100", "1100.00", "187.00", "1287.00" },
        { 2, "117", "1000.00", "170.00", "1053.00" },
        { 3, "117", "1000.00", "170.00", "1287.00" },
    };
    OpenInvoiceWithWorks({ 1000 }, [&](CInvoiceDlg& d) {
        for (const Case& c : cases) {
            // Choosing the kind while the former sum is still in the field gives totals in
            // between, so the check waits until the new sum has been typed too.
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, c.kind);
            d.Type(IDC_DOC_EXTRA_SUM, QString::fromLatin1(c.extra));
            ExpectTotals(Shown(d), c.net, c.vat, c.total, c.extra);
        }
        return d.Click(IDCANCEL);
    });
}

// With no works there is no net for the charge to stand beside, so 117 including VAT is divided by
// 1.17 into 100 and 17. Changing to kind 0 makes the same 117 a credit before VAT: the net is
// -117, its VAT -19.89 and the total -136.89. Negative totals are shown as they are, not held at
// zero.
TEST_F(DocumentTotalsDlgTest, WithoutWorksAChargeIncludingVatIsSplitBack)
{
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("117"));
        ExpectTotals(Shown(d), "100.00", "17.00", "117.00", "kind 3");
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 0);
        ExpectTotals(Shown(d), "-117.00", "-19.89", "-136.89", "a credit before VAT of nothing");
        return d.Click(IDCANCEL);
    });
    CInvoiceDealDlg dlg;
    PrepareNew(dlg, 1, customer);
    dlg.DoModal();
}

TEST_F(DocumentTotalsDlgTest, StoredAmountsShowAsLoadedUntilSomethingChanges)
{
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        // Stored with another VAT percent: opening shows them unchanged.
        ExpectTotals(Shown(d), "1000.00", "160.00", "1160.00", "as stored");
        EXPECT_EQ(d.Text(IDC_DOC_VAT_PERCENT), QStringLiteral("16.00%"));
        // Typing a sum of 0 changes no amount but makes the dialog compute again. The VAT stays
        // 160.00; computing with the setting of 17 would give 170.00.
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("0"));
        ExpectTotals(Shown(d), "1000.00", "160.00", "1160.00", "recomputed at the document's own percent");
        return d.Click(IDCANCEL);
    });
    CInvoiceDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fVatRate = 16;
    dlg.m_fNet = 1000;
    dlg.m_fVat = 160;
    dlg.m_fTotal = 1160;
    dlg.m_nExtraType = 0;
    dlg.DoModal();
}

// A work priced with VAT included adds only its net: 117 / 1.17 = 100, so the two works make 1100,
// with VAT of 187. Choosing kind 1 with no extra sum is there to start the computation.
TEST_F(DocumentTotalsDlgTest, WorksIncludingVatAddTheirNet)
{
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(117, true));
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
        ExpectTotals(Shown(d), "1100.00", "187.00", "1287.00", "1000 + 117 with VAT");
        return d.Click(IDCANCEL);
    });
    CInvoiceDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fVatRate = 17;
    dlg.DoModal();
}

// The discount is taken from the works' sum and not from the net already reduced: 10 percent of
// 1000 is 100 on both clicks. Taken from the net, the second click would give 90.00.
TEST_F(DocumentTotalsDlgTest, DiscountIsTakenOfTheWorksAndDoesNotCompound)
{
    OpenInvoiceWithWorks({ 1000 }, [](CInvoiceDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 0);
        d.Type(IDC_DOC_DISCOUNT, QStringLiteral("10"));
        d.Click(IDC_DOC_CALC);
        EXPECT_EQ(d.Text(IDC_DOC_EXTRA_SUM), QStringLiteral("100.00"));
        ExpectTotals(Shown(d), "900.00", "153.00", "1053.00", "first calculation");
        d.Click(IDC_DOC_CALC);
        EXPECT_EQ(d.Text(IDC_DOC_EXTRA_SUM), QStringLiteral("100.00"));
        ExpectTotals(Shown(d), "900.00", "153.00", "1053.00", "second calculation");
        return d.Click(IDCANCEL);
    });
}

TEST_F(DocumentTotalsDlgTest, EmptyDiscountCalculatesNothing)
{
    OpenInvoiceWithWorks({ 1000 }, [](CInvoiceDlg& d) {
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("50"));
        d.Type(IDC_DOC_DISCOUNT, QString());
        d.Click(IDC_DOC_CALC);
        // The text is still "50" as typed. A calculation would have written a sum with two
        // decimals, as the 100.00 in the discount test shows, so this also proves that the field
        // was not rewritten.
        EXPECT_EQ(d.Text(IDC_DOC_EXTRA_SUM), QStringLiteral("50"));
        return d.Click(IDCANCEL);
    });
}

// A VAT typed by hand replaces the computed 170, and the extra sum is still added after it: 1000 +
// 160 + 117 = 1277.
TEST_F(DocumentTotalsDlgTest, TypedVatKeepsAnExtraSumIncludingVat)
{
    OpenInvoiceWithWorks({ 1000 }, [](CInvoiceDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("117"));
        d.Type(IDC_DOC_VAT, QStringLiteral("160"));
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1277.00"));
        return d.Click(IDCANCEL);
    });
}

// A new document for a customer abroad has no VAT. A stored one keeps the VAT percent it was issued with
// when its customer has been marked abroad since: its figures are its own.
TEST_F(DocumentTotalsDlgTest, CustomerAbroadPaysNoVatOnANewDocumentOnly)
{
    struct Case {
        const char* what;
        bool isNew;
        const char* percent;
        const char* vat;
        const char* total;
    };
    const Case cases[] = {
        { "new", true, "0.00%", "0.00", "1000.00" },
        { "stored at 17%", false, "17.00%", "170.00", "1170.00" },
    };
    const long abroad = AddCustomer(QStringLiteral("Smith Ltd"), 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new case gets a row and a linked work as well, so both cases start from a net of
        // 1000 and differ only in what PrepareNew sets.
        const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, abroad);
        LinkWork(QStringLiteral("TblInvoiceDealWork"), code, AddWork(1000));
        driver.Answer<CInvoiceDealDlg>([&c](CInvoiceDealDlg& d) {
            EXPECT_EQ(d.Text(IDC_DOC_VAT_PERCENT), QString::fromLatin1(c.percent));
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
            ExpectTotals(Shown(d), "1000.00", c.vat, c.total, c.what);
            return d.Click(IDCANCEL);
        });
        CInvoiceDealDlg dlg;
        if (c.isNew)
            PrepareNew(dlg, int(code), abroad, 17);
        // These lines run for both cases, so the new document is also handed 17 percent. Its 0.00%
        // therefore comes from the dialog looking at the customer, not from the value passed in.
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(abroad);
        dlg.m_fVatRate = 17;
        dlg.DoModal();
    }
}

// A change of customer that changes the VAT percent brings the VAT and the total along: what is shown and
// saved never holds a percent beside a VAT of another.
TEST_F(DocumentTotalsDlgTest, ChangingToACustomerAbroadTakesTheVatOffTheTotals)
{
    AddCustomer(QStringLiteral("Smith Ltd"), 1, 1);
    AnswerMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח"), IDOK);
    OpenInvoiceWithWorks({ 1000 }, [](CInvoiceDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
        ExpectTotals(Shown(d), "1000.00", "170.00", "1170.00", "at home");
        d.SelectComboText(IDC_DOC_CUSTOMER, QStringLiteral("Smith Ltd"));
        EXPECT_EQ(d.Text(IDC_DOC_VAT_PERCENT), QStringLiteral("0.00%"));
        ExpectTotals(Shown(d), "1000.00", "0.00", "1000.00", "abroad");
        // The members are read after the click on save, which is what carries the shown figures
        // into them. They must agree with the screen, as the document lists read them back after
        // the run.
        d.Click(IDC_DOC_SAVE);
        EXPECT_DOUBLE_EQ(d.m_fVatRate, 0);
        EXPECT_DOUBLE_EQ(d.m_fVat, 0);
        EXPECT_DOUBLE_EQ(d.m_fTotal, 1000);
        return IDOK;
    });
}

// A stored invoice keeps its own percent when it moves to another customer at home, though the setting has
// changed since; a customer abroad takes it to 0, and back at home it has its own percent again.
TEST_F(DocumentTotalsDlgTest, AnotherCustomerAtHomeKeepsTheDocumentsOwnPercent)
{
    const long other = AddCustomer(QStringLiteral("גלעד"));
    AddCustomer(QStringLiteral("Smith Ltd"), 1, 1);
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    const QString question = QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח בחשבונית זו?");
    // One answer for each change of customer in the steps below; a step added there needs another
    // one here.
    for (int i = 0; i < 3; ++i)
        AnswerMessage(question, IDOK);
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        const struct {
            const char* customer;
            const char* percent;
            const char* vat;
            const char* total;
        } steps[] = {
            { "גלעד", "16.00%", "160.00", "1160.00" },
            { "Smith Ltd", "0.00%", "0.00", "1000.00" },
            { "גלעד", "16.00%", "160.00", "1160.00" },
        };
        for (const auto& step : steps) {
            d.SelectComboText(IDC_DOC_CUSTOMER, QString::fromUtf8(step.customer));
            EXPECT_EQ(d.Text(IDC_DOC_VAT_PERCENT), QString::fromLatin1(step.percent)) << step.customer;
            ExpectTotals(Shown(d), "1000.00", step.vat, step.total, step.customer);
        }
        return d.Click(IDC_DOC_SAVE);
    });
    CInvoiceDlg dlg;
    PrepareStored(dlg, code, customer, 16, 1000, 160, 1160);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCustomerCode, other);
    EXPECT_DOUBLE_EQ(dlg.m_fVatRate, 16);
    EXPECT_DOUBLE_EQ(dlg.m_fVat, 160);
    EXPECT_DOUBLE_EQ(dlg.m_fTotal, 1160);
}

// No to a change of customer leaves the document with the customer it had just before, and that customer's
// percent: never one customer's name beside another's VAT.
TEST_F(DocumentTotalsDlgTest, NoToAChangeKeepsTheCustomerAcceptedBeforeWithItsPercent)
{
    const long abroad = AddCustomer(QStringLiteral("Smith Ltd"), 1, 1);
    AddCustomer(QStringLiteral("גלעד"));
    const QString question = QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח בחשבונית זו?");
    // The answers are used in this order: yes to the customer abroad, no to the one at home after
    // it. The document must then go back to the customer abroad, not to the one it was opened
    // with.
    AnswerMessage(question, IDOK);
    AnswerMessage(question, IDCANCEL);
    OpenInvoiceWithWorks({ 1000 }, [abroad](CInvoiceDlg& d) {
        d.SelectComboText(IDC_DOC_CUSTOMER, QStringLiteral("Smith Ltd"));
        d.SelectComboText(IDC_DOC_CUSTOMER, QStringLiteral("גלעד"));
        EXPECT_EQ(d.Text(IDC_DOC_CUSTOMER), QStringLiteral("Smith Ltd"));
        EXPECT_EQ(d.Text(IDC_DOC_VAT_PERCENT), QStringLiteral("0.00%"));
        const int result = d.Click(IDC_DOC_SAVE);
        EXPECT_EQ(d.m_nCustomerCode, abroad);
        EXPECT_DOUBLE_EQ(d.m_fVatRate, 0);
        EXPECT_DOUBLE_EQ(d.m_fVat, 0);
        EXPECT_DOUBLE_EQ(d.m_fTotal, 1000);
        return result;
    });
    // Exactly two questions: putting the former customer back into the combo must not count as a
    // change and ask a third time.
    EXPECT_EQ(Messages(), (QStringList { question, question }));
}

// A rate of -1 means that no percent was given, while 0 is a real percent. The setting is changed
// to 0 to tell the outcomes apart on a net of 500: using -1 itself would show a VAT of -5.00, and
// the 17 from the set-up would show 85.00.
TEST_F(DocumentTotalsDlgTest, VatPercentNotGivenIsReadFromTheSettings)
{
    SetVat(0);
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceRecWork"), code, AddWork(500));
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
        ExpectTotals(Shown(d), "500.00", "0.00", "500.00", "VAT 0");
        return d.Click(IDCANCEL);
    });
    CInvoiceRecDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fVatRate = -1;
    dlg.DoModal();
}

}
