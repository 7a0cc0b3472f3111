/*
 * These tests check which currency, rate and terms an invoice dialog takes from its customer or
 * its stored document, and when it offers to download a newer rate. Each one fills the test
 * database, queues answers for the dialog and its message boxes, runs DoModal and then reads the
 * dialog's members. Downloads go to a local HTTP server, so a test can supply the rate and also
 * prove that no request was made. Rates depend on the day, so the tests count on the fixed clock,
 * whose day is 16 December 2026.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "platform/afx/Clock.h"
#include "resources/main/resource.h"
#include "tests/support/LocalHttpServer.h"

#include <QDateTimeEdit>

namespace {

// Compared with the text of the message boxes, so these must match the program's wording to the
// letter.
const QString kRateQuestion = QStringLiteral("האם לעדכן את שער המט''ח?");
const QString kZeroTotal = QStringLiteral("סכום החשבונית הוא אפס. האם לשמור?");
// The day is appended as eight digits: for 10 December 2026 the path ends in "rdate=20261210".
const QString kRatePath = QStringLiteral("/heb.shearim/currency.php?rdate=");

// Builds the smallest answer the tests need, with a single currency. Its NAME is the English name
// that SetUp gives the dollar, and lastUpdate is the date that the message after a download
// repeats.
QByteArray rateAnswer(const char* lastUpdate, const char* dollarRate)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CURRENCIES>\r\n  <LAST_UPDATE>") + lastUpdate
        + "</LAST_UPDATE>\r\n  <CURRENCY>\r\n    <NAME>Dollar</NAME>\r\n    <UNIT>1</UNIT>\r\n"
        + "    <CURRENCYCODE>USD</CURRENCYCODE>\r\n    <RATE>" + dollarRate
        + "</RATE>\r\n  </CURRENCY>\r\n</CURRENCIES>\r\n";
}

class CustomerCurrencyTest : public DetailsTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the calls below write to the database and the settings
        // that it prepares.
        DetailsTest::SetUp();
        SetVat(17);
        dollar = AddCurrency(QStringLiteral("דולר"), QStringLiteral("Dollar"), 3.5);
        euro = AddCurrency(QStringLiteral("אירו"), QStringLiteral("Euro"), 4.1);
        // Sends the rate downloads to the local server, where Requests() records them.
        SetIni(QStringLiteral("RateURL"), server.Address(kRatePath));
        SetIni(QStringLiteral("RateFreeze"), 1);
    }

    // A stored dollar invoice of 100 at 3.60, last downloaded on the given day.
    void PrepareDollarInvoice(CInvoiceDlg& dlg, long customer, int lastRateUpdate)
    {
        // The stored row holds just number, date, status and customer. Currency, rate and amounts
        // reach the dialog through the members set below.
        const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
        LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(100));
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(customer);
        dlg.m_nStatusCode = 1;
        // No VAT in spite of the 17 percent in SetUp, so net and total are both 100 and the shekel
        // total is 100 × 3.60 = 360.
        dlg.m_fVatRate = 0;
        dlg.m_nCurr1Code = 1;
        dlg.m_nCurr2Code = int(dollar);
        dlg.m_strCurr2Name = QStringLiteral("דולר");
        dlg.m_fRate = 3.6;
        dlg.m_fNet = 100;
        dlg.m_fTotal = 100;
        dlg.m_fTotalNis = 360;
        // A day written as yymmdd: 261216 is 16 December 2026.
        dlg.m_nLastRateUpdate = lastRateUpdate;
        dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    }

    LocalHttpServer server;
    long dollar = 0;
    long euro = 0;
};

TEST_F(CustomerCurrencyTest, ExistingDocumentKeepsItsOwnCurrencyAndAmounts)
{
    // The customer has moved to euros since the invoice was written in dollars.
    const long customer = AddCustomer(QStringLiteral("Smith Ltd"), euro);
    CInvoiceDlg dlg;
    // The rate counts as downloaded on the current day, so saving asks nothing and no message
    // needs an answer.
    PrepareDollarInvoice(dlg, customer, 261216);
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_CURRENCY_NAME), QStringLiteral("דולר"));
        EXPECT_EQ(d.Text(IDC_DOC_RATE), QStringLiteral("3.60"));
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL_NIS), QStringLiteral("360.00"));
        return d.Click(IDC_DOC_SAVE);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCurr2Code, dollar);
    EXPECT_DOUBLE_EQ(dlg.m_fRate, 3.6);
    EXPECT_DOUBLE_EQ(dlg.m_fTotal, 100);
    EXPECT_DOUBLE_EQ(dlg.m_fTotalNis, 360);
}

TEST_F(CustomerCurrencyTest, NewDocumentTakesTheFirstActiveCustomersCurrencyRateAndTerms)
{
    AddCustomer(QStringLiteral("בית תרגום"), 1, 0, 0, 1); // inactive: not offered
    const long first = AddCustomer(QStringLiteral("גלעד"), dollar, 0, 30);
    AddCustomer(QStringLiteral("תמר"));
    // A new document without work totals zero, so saving asks about that first and then offers the
    // rate. Declining the offer keeps the 3.50 of the currency table.
    AnswerMessage(kZeroTotal, IDOK);
    AnswerMessage(kRateQuestion, IDCANCEL);
    CInvoiceDealDlg dlg;
    PrepareNew(dlg, 1);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_CUSTOMER), QStringLiteral("גלעד"));
        EXPECT_EQ(d.Text(IDC_DOC_CURRENCY_NAME), QStringLiteral("דולר"));
        EXPECT_EQ(d.Text(IDC_DOC_RATE), QStringLiteral("3.50"));
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_RATE));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_DELETE));
        return d.Click(IDC_DOC_SAVE);
    });
    // Still 0 before the dialog runs, which shows that the customer found afterwards was chosen by
    // the dialog.
    EXPECT_EQ(dlg.m_nCustomerCode, 0);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCustomerCode, first);
    EXPECT_EQ(dlg.m_nCurr2Code, dollar);
    EXPECT_DOUBLE_EQ(dlg.m_fRate, 3.5);
    EXPECT_EQ(dlg.m_dtDue.date(), QDate(2027, 1, 30)) << "end of December plus 30 days";
}

// A customer saved without a currency (code 0) is billed in shekels: a new document offers it, and
// chosen from a dollar customer it brings the home currency and its own terms.
TEST_F(CustomerCurrencyTest, ACustomerWithoutACurrencyIsOfferedInShekels)
{
    const long inDollars = AddCustomer(QStringLiteral("אורן"), dollar);
    const long none = AddCustomer(QStringLiteral("גלעד"), 0, 0, 30);
    // The one question expected here. On a new document, changing the customer asks for no
    // confirmation, and a shekel document is offered no rate.
    AnswerMessage(kZeroTotal, IDOK);
    CInvoiceDlg dlg;
    PrepareNew(dlg, 1, inDollars);
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_CURRENCY_NAME), QStringLiteral("דולר"));
        d.SelectComboText(IDC_DOC_CUSTOMER, QStringLiteral("גלעד"));
        EXPECT_EQ(d.Text(IDC_DOC_CUSTOMER), QStringLiteral("גלעד"));
        EXPECT_EQ(d.Text(IDC_DOC_CURRENCY_NAME), QStringLiteral("ש\"ח"));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_RATE));
        return d.Click(IDC_DOC_SAVE);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCustomerCode, none);
    // Code 0 and code 1 both stand for shekels, so either one passes.
    EXPECT_FALSE(dlg.m_nCurr2Code > 1) << dlg.m_nCurr2Code;
    EXPECT_EQ(dlg.m_dtDue.date(), QDate(2027, 1, 30)) << "its own terms: end of December plus 30 days";
}

TEST_F(CustomerCurrencyTest, ExistingDocumentListsInactiveCustomersToo)
{
    // The last argument is the status, and 1 makes the customer inactive. The new document above
    // leaves such a customer out, but a stored one must still be able to show its own.
    const long inactive = AddCustomer(QStringLiteral("בית תרגום"), 1, 0, 0, 1);
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, inactive);
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_CUSTOMER), QStringLiteral("בית תרגום"));
        return d.Click(IDCANCEL);
    });
    CInvoiceRecDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(inactive);
    dlg.DoModal();
}

TEST_F(CustomerCurrencyTest, ChangingTheCustomerAsksAndNoKeepsTheDocumentsCustomer)
{
    const long mine = AddCustomer(QStringLiteral("אורן"));
    AddCustomer(QStringLiteral("גלעד"), dollar, 0, 30);
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, mine);
    const QString question = QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח בחשבונית זו?");
    // The same question comes twice and the answers are used in this order: the first change is
    // refused, the second accepted.
    AnswerMessage(question, IDCANCEL);
    AnswerMessage(question, IDOK);
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        d.SelectComboText(IDC_DOC_CUSTOMER, QStringLiteral("גלעד"));
        // After the refusal the old customer is back in the box and the rate is still locked, so
        // nothing of the dollar customer was taken over.
        EXPECT_EQ(d.Text(IDC_DOC_CUSTOMER), QStringLiteral("אורן"));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_RATE));
        d.SelectComboText(IDC_DOC_CUSTOMER, QStringLiteral("גלעד"));
        EXPECT_EQ(d.Text(IDC_DOC_CURRENCY_NAME), QStringLiteral("דולר"));
        EXPECT_EQ(d.Text(IDC_DOC_RATE), QStringLiteral("3.50"));
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_RATE));
        // The terms count from the end of the issue month: 31 December plus 30 days is 30 January.
        EXPECT_EQ(qobject_cast<QDateTimeEdit*>(d.ControlWidget(IDC_DOC_DUE_DATE))->date(), QDate(2027, 1, 30))
            << "10 Dec: end of December + 30";
        return d.Click(IDCANCEL);
    });
    CInvoiceDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(mine);
    dlg.m_fVatRate = 17;
    dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    dlg.DoModal();
    // Comparing the whole list also proves that the dialog raised no other message.
    EXPECT_EQ(Messages(), (QStringList { question, question }));
}

// A typed rate is kept as a rate from the currency table is: to 2 decimals, rounded, never cut.
TEST_F(CustomerCurrencyTest, TypedRateIsKeptRoundedToTwoDecimalsAndAsksNoDownload)
{
    // The shekel total follows the rounded rate, not the typed one: 3.8765 becomes 3.88 and gives
    // 388.00, where the typed figure would give 387.65. The second case lies just under the half
    // and goes down to 3.87.
    const struct {
        const char* typed;
        const char* kept;
        const char* shekels; // the total of 100 dollars
    } cases[] = {
        { "3.8765", "3.88", "388.00" },
        { "3.8749", "3.87", "387.00" },
        { "3.5", "3.50", "350.00" },
    };
    const long customer = AddCustomer(QStringLiteral("Smith Ltd"), dollar);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CInvoiceDlg dlg;
        // With 0 as the last download day the offer would be due on saving, so its absence is owed
        // to the typed rate.
        PrepareDollarInvoice(dlg, customer, 0);
        driver.Answer<CInvoiceDlg>([&c](CInvoiceDlg& d) {
            d.Type(IDC_DOC_RATE, QLatin1String(c.typed));
            EXPECT_EQ(d.Text(IDC_DOC_RATE), QLatin1String(c.kept));
            EXPECT_EQ(d.Text(IDC_DOC_TOTAL_NIS), QLatin1String(c.shekels));
            return d.Click(IDC_DOC_SAVE);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(dlg.m_fRate, QByteArray(c.kept).toDouble());
        EXPECT_DOUBLE_EQ(dlg.m_fTotalNis, QByteArray(c.shekels).toDouble());
    }
    // Checked once for all the cases, as the log and the server's requests are not cleared between
    // them.
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(CustomerCurrencyTest, SaveOffersTheDownloadOncePerDay)
{
    // Served for the invoice's issue date, not for the current day, and a request for another day
    // would not find this answer. The rate 3.7123 is kept as 3.71, which makes the total 371.
    server.Serve(kRatePath + QStringLiteral("20261210"), rateAnswer("2026-12-10", "3.7123"));
    const long customer = AddCustomer(QStringLiteral("Smith Ltd"), dollar);
    struct Case {
        int lastUpdate;
        QDateTime now;
        bool asked;
    };
    const QDateTime today = FixedNow();
    // The offer depends on comparing the last download day with the clock: the same day asks
    // nothing, a day earlier asks, and the same stored day asks again once the clock has moved on.
    const Case cases[] = {
        { 261216, today, false }, { 261215, today, true },
        { 261216, today.addDays(1), true }, // the next day the download is due again
    };
    for (const Case& c : cases) {
        // Set before the dialog is built, so that everything it does falls on the day of the case.
        // The fixed time is put back after the loop for the tests that follow.
        Clock::Set(c.now);
        // Messages() must count this case alone: two after an accepted offer, the question and the
        // result, or none.
        driver.ClearLog();
        if (c.asked) {
            AnswerMessage(kRateQuestion, IDOK);
            AnswerMessage(QStringLiteral("התעריף נכון ל-2026-12-10 בבנק ישראל הוא 3.71"));
        }
        CInvoiceDlg dlg;
        PrepareDollarInvoice(dlg, customer, c.lastUpdate);
        driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_SAVE); });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(Messages().size(), c.asked ? 2 : 0) << c.lastUpdate;
        EXPECT_DOUBLE_EQ(dlg.m_fRate, c.asked ? 3.71 : 3.6);
        EXPECT_DOUBLE_EQ(dlg.m_fTotalNis, c.asked ? 371 : 360);
        // A download stamps the document with the clock's day, 261217 in the third case. Without
        // one the old stamp stays.
        EXPECT_EQ(dlg.m_nLastRateUpdate, c.asked ? CInvoiceDetailsDlg::TodayAsYymmdd() : c.lastUpdate);
    }
    Clock::Set(FixedNow());
}

TEST_F(CustomerCurrencyTest, ReceiptDownloadsTheRateOfItsDueDate)
{
    server.Serve(kRatePath + QStringLiteral("20261220"), rateAnswer("2026-12-20", "3.65"));
    const long customer = AddCustomer(QStringLiteral("Smith Ltd"), dollar);
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    AnswerMessage(QStringLiteral("התעריף נכון ל-2026-12-20 בבנק ישראל הוא 3.65"));
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        // Moves the due date away from the issue date of 10 December, so the requested day shows
        // which of the two is used.
        d.SetDate(IDC_DOC_DUE_DATE, QDate(2026, 12, 20));
        // The button downloads at once: no question is queued, just the message with the result.
        d.Click(IDC_DOC_UPDATE_RATE);
        EXPECT_EQ(d.Text(IDC_DOC_RATE), QStringLiteral("3.65"));
        return d.Click(IDCANCEL);
    });
    CInvoiceRecDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nCurr2Code = int(dollar);
    dlg.m_fVatRate = 17;
    dlg.DoModal();
    EXPECT_EQ(server.Requests(), QStringList { kRatePath + QStringLiteral("20261220") });
}

// A document in a currency without a rate is not saved until it has one; the message names the currency.
TEST_F(CustomerCurrencyTest, ACurrencyWithoutARateIsNotSavedUntilOneIsTyped)
{
    const long yen = AddCurrency(QStringLiteral("ין"), QStringLiteral("Yen"), 0);
    const long customer = AddCustomer(QStringLiteral("Tanaka"), yen);
    const QString missing = QStringLiteral("לא הוגדר שער המרה למטבע ין. יש להזין את שער ההמרה שלו ולנסות שוב.");
    // Four messages for two saves. The first save asks about the zero total, offers the download,
    // which is declined, and then reports the missing rate. The second asks about the zero total
    // alone, because a rate has been typed by then.
    AnswerMessage(kZeroTotal, IDOK);
    AnswerMessage(kRateQuestion, IDCANCEL);
    AnswerMessage(missing);
    AnswerMessage(kZeroTotal, IDOK);
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_RATE), QStringLiteral("0.00"));
        d.Click(IDC_DOC_SAVE);
        // The refused save must leave the dialog open, or there would be nowhere to type the rate.
        EXPECT_FALSE(d.HasEnded());
        d.Type(IDC_DOC_RATE, QStringLiteral("0.03"));
        return d.Click(IDC_DOC_SAVE);
    });
    CInvoiceDlg dlg;
    PrepareNew(dlg, 1, customer);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_fRate, 0.03);
    EXPECT_TRUE(dlg.m_bRateChanged);
    // The filter text occurs in the missing-rate message but not in the two questions, so this
    // counts refusals: exactly one.
    EXPECT_EQ(Messages().filter(QStringLiteral("שער המרה")), QStringList { missing });
}

TEST_F(CustomerCurrencyTest, FailedDownloadLeavesTheRate)
{
    const long nameless = AddCurrency(QStringLiteral("שקל ישן"), QString(), 2);
    const long customer = AddCustomer(QStringLiteral("Smith Ltd"), nameless);
    AnswerMessage(QStringLiteral("חלה שגיאה, לא ניתן לברר את התעריף."));
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        d.Click(IDC_DOC_UPDATE_RATE);
        EXPECT_EQ(d.Text(IDC_DOC_RATE), QStringLiteral("2.00"));
        return d.Click(IDCANCEL);
    });
    CInvoiceDlg dlg;
    PrepareNew(dlg, 1, customer);
    dlg.DoModal();
    // The failure is reported without the server having been asked, and the rate of 2.00 from the
    // currency table stays.
    EXPECT_TRUE(server.Requests().isEmpty());
}

}
