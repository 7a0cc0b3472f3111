/*
 * Drives the quotes list, the quote form and the print dialog through queued scripts to check that
 * printing a quote saves it, builds its page from the saved row and returns to the same quote.
 * Scripts have to be queued before the list runs, because its DoModal returns only when the whole
 * exchange is over. The quote printer is static state of the list's class, so the tests choose one
 * at their start and TearDown clears it.
 */
#include "documents/QuoteDocument.h"
#include "printing/DocumentPrinting.h"
#include "printing/InvoicePrintDlg.h"
#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PrintingFixture.h"

class QuotePrintTest : public PrintingTest {
protected:
    void TearDown() override
    {
        // A builder installed by a test may hold that test's `this`; left in the static printer it
        // would outlive the fixture.
        CQuoteListDlg::SetQuotePrinter(nullptr);
        PrintingTest::TearDown();
    }

    long AddQuote(long customer, long num)
    {
        // QString::arg fills the lowest marker first, so num goes to Work_Num and customer to
        // Work_CustomerCode. Yes/no columns store -1 for true.
        Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_Num, Work_CustomerCode, Work_StatusCode, "
                            "Work_IssueDate, Work_DueDate, Work_Desc, Work_CurrencyCode) VALUES (-1, %1, %2, 1, "
                            "'2026-12-01 00:00:00', '2026-12-08 00:00:00', 'הצעה', 1)")
                 .arg(num)
                 .arg(customer));
        // This is the row's key, not num: in the first test the dialog shows 37 while the builder
        // is given this code.
        return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
    }

    // Runs the quotes list and edits its first quote; forms act on the quote's form, one per run.
    void EditFirstQuote(const QList<std::function<int(CQuoteDlg&)>>& forms)
    {
        // One answer is queued per opening of the form, in order, so a second form answers the
        // quote when it opens again after the print dialog.
        for (const auto& form : forms)
            driver.Answer<CQuoteDlg>(form);
        driver.Answer<CQuoteListDlg>([](CQuoteListDlg& d) {
            d.SelectRow(IDC_LIST_ROWS, 0);
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        CQuoteListDlg list;
        list.m_bIsOffer = 1;
        list.DoModal();
    }

    // Each build appends three entries (code, abroad, mode), so comparing with one triple also
    // proves that the page was built only once.
    QList<long> m_quoteBuilds;
};

TEST_F(QuotePrintTest, SavedQuoteIsPrintedUnderItsNumberWithTheCustomersRecipientsAndGoesBackToTheQuote)
{
    // The program's own quote page, counted on its way.
    InstallQuotePrinting([this](long code, int abroad, int mode) {
        m_quoteBuilds << code << abroad << mode;
        return CQuoteDocument().BuildDocument(code, abroad);
    });
    WriteLetterhead();
    const long customer = AddCustomer(QStringLiteral("סטודיו גמא"));
    AddContact(customer, QStringLiteral("רותי"), QStringLiteral("ruti@example.com"));
    AddContact(customer, QStringLiteral("אבי"), QStringLiteral("avi@example.com"));
    AddContact(customer, QStringLiteral("בני"), QString());
    AddContact(AddCustomer(QStringLiteral("לקוח אחר")), QStringLiteral("גל"), QStringLiteral("gal@example.com"));
    const long code = AddQuote(customer, 37);

    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_strTitle, QStringLiteral("הצעת מחיר"));
        EXPECT_EQ(d.m_nDocNumber, 37);
        EXPECT_EQ(d.m_nPrintMode, 1);
        // The order is by name, not by entry: the contact added second comes first. The contact
        // without an e-mail and the other customer's contact are left out.
        EXPECT_EQ(d.m_arrContactNames, QStringList({ QStringLiteral("אבי"), QStringLiteral("רותי") }));
        EXPECT_EQ(d.m_arrContactEmails,
            QStringList({ QStringLiteral("avi@example.com"), QStringLiteral("ruti@example.com") }));
        // The page was built from the quote as just saved.
        const QString page = PageText(QStringLiteral("copy.htm"));
        EXPECT_TRUE(page.contains(QStringLiteral("הצעת מחיר מספר 37"))) << page.left(300).toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("תרגום חוזה")));
        EXPECT_TRUE(WaitShown());
        EXPECT_TRUE(Printed());
        return d.Click(IDC_PRINT_BACK);
    });
    EditFirstQuote({ [](CQuoteDlg& d) {
                        EXPECT_TRUE(d.IsEnabled(IDC_QUOTE_PRINT));
                        d.Type(IDC_QUOTE_DESC, QStringLiteral("תרגום חוזה"));
                        return d.Click(IDC_QUOTE_PRINT);
                    },
        // Back to the document: the same quote, saved, in its form again.
        [&](CQuoteDlg& d) {
            EXPECT_EQ(d.m_nQuoteCode, code);
            EXPECT_EQ(d.Text(IDC_QUOTE_DESC), QStringLiteral("תרגום חוזה"));
            return d.Click(IDCANCEL);
        } });
    // A script still pending would mean that a dialog never opened, here above all the second
    // quote form.
    EXPECT_EQ(driver.PendingScripts(), 0);
    EXPECT_EQ(m_quoteBuilds, QList<long>({ code, 0, 1 }));
}

TEST_F(QuotePrintTest, QuoteOfACustomerAbroadIsPrintedInEnglish)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    const long customer = AddCustomer(QStringLiteral("Gamma Studio"));
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_IsAbroad = -1 WHERE Customer_Code = %1").arg(customer));
    AddQuote(customer, 12);
    QString page;
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        // Read while the dialog is up, since its page files do not outlast it; the text is checked
        // after the list has closed.
        page = PageText(QStringLiteral("copy.htm"));
        EXPECT_EQ(d.m_nDocNumber, 12);
        EXPECT_TRUE(d.m_arrContactEmails.isEmpty());
        EXPECT_TRUE(WaitShown());
        return d.Click(IDOK);
    });
    EditFirstQuote({ [](CQuoteDlg& d) { return d.Click(IDC_QUOTE_PRINT); } });
    EXPECT_TRUE(page.contains(QStringLiteral("Quote Number 12"))) << page.left(300).toStdString();
}

TEST_F(QuotePrintTest, WithoutAnInstalledPrinterTheQuoteOffersNoPrint)
{
    CQuoteListDlg::SetQuotePrinter(nullptr);
    AddQuote(AddCustomer(QStringLiteral("סטודיו גמא")), 5);
    EditFirstQuote({ [](CQuoteDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_QUOTE_PRINT));
        // Save being enabled shows that the missing printer disables printing alone, not the whole
        // form.
        EXPECT_TRUE(d.IsEnabled(IDC_DETAILS_SAVE));
        return d.Click(IDCANCEL);
    } });
    EXPECT_EQ(driver.PendingScripts(), 0);
}
