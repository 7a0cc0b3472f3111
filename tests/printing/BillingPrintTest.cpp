#include "billing/details/InvoiceDlg.h"
#include "billing/lists/DocumentListKind.h"
#include "billing/lists/InvoiceListDlg.h"
#include "platform/web/PrintSetup.h"
#include "printing/DocumentPrinting.h"
#include "printing/InvoicePrintDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/WaitUntil.h"
#include "works/WorkListDlg.h"

#include <QFile>

namespace {
class BillingPrintTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        InstallBillingPrinting([this](const DocumentListKind& kind) {
            m_kinds << kind.index;
            return RecordingBuilder();
        });
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        AddContact(m_customer, QStringLiteral("אבי"), QStringLiteral("avi@example.com"));
        // Four earlier invoices: this one is the fifth.
        for (int i = 0; i < 5; ++i)
            m_code = AddTaxInvoice(m_customer);
        Exec(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode, Work_FinalCost) VALUES (%1, 1000)")
                 .arg(m_customer));
        Exec(
            QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%1, %2)")
                .arg(m_code)
                .arg(LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"))));
    }
    void TearDown() override
    {
        RemoveBillingPrinting();
        CWorkListDlg::SetOrderPrinter(nullptr);
        PrintingTest::TearDown();
    }

    // The tax invoices list opening the document at once, as the details' show buttons open it.
    void OpenInvoice()
    {
        CInvoiceListDlg list;
        list.m_nCode = int(m_code);
        list.DoModal();
    }

    // Print in the invoice's details, its lock question answered Yes; the print dialog that opens in
    // mode 1 is looked at by `check` and closed.
    void PrintFromTheDetails(const std::function<void(CInvoicePrintDlg&)>& check)
    {
        AnswerMessage(QStringLiteral("הדפסת החשבונית תסגור אותה"), IDOK);
        driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); });
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_EQ(d.m_nPrintMode, 1);
            EXPECT_TRUE(WaitShown());
            check(d);
            return d.Click(IDOK);
        });
        OpenInvoice();
    }

    int StoredPrinted()
    {
        return Scalar(
            QStringLiteral("SELECT Invoice_Printed FROM TblInvoice WHERE Invoice_Code = ?"), { qint64(m_code) })
            .toInt();
    }

    long m_customer = 0;
    long m_code = 0;
    QList<int> m_kinds;
};
}

TEST_F(BillingPrintTest, DraftFromTheDetailsIsShownUnmarkedAndLeadsBackToTheDocument)
{
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_SHOW_DRAFT); });
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_strTitle, QStringLiteral("חשבונית מס"));
        EXPECT_EQ(d.m_nDocNumber, 1005);
        EXPECT_EQ(d.m_arrContactEmails, QStringList({ QStringLiteral("avi@example.com") }));
        EXPECT_TRUE(WaitShown());
        return d.Click(IDC_PRINT_BACK);
    });
    driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
        EXPECT_EQ(d.m_nCode, m_code) << "the document just saved";
        return d.Click(IDCANCEL);
    });
    OpenInvoice();
    EXPECT_EQ(m_kinds, QList<int>({ 1 }));
    EXPECT_EQ(m_builds, QList<BuildCall>({ { m_code, 0, 3, 0 } }));
    EXPECT_FALSE(Printed());
    EXPECT_EQ(StoredPrinted(), 0);
}

TEST_F(BillingPrintTest, PrintFromTheDetailsPrintsTheOriginalAndMarksIt)
{
    PrintFromTheDetails([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(Printed());
        EXPECT_NE(StoredPrinted(), 0) << "locked as soon as it has printed, the dialog still open";
        EXPECT_EQ(d.Text(IDC_PRINT_MAIL), QStringLiteral("שלח במייל לאבי"));
    });
    ASSERT_EQ(m_builds.size(), 1);
    EXPECT_EQ(m_builds[0].mode, 1);
    EXPECT_EQ(m_builds[0].printed, 0) << "not locked before it has printed";
    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_NE(StoredPrinted(), 0);
}

TEST_F(BillingPrintTest, FailedPrintLeavesTheOriginalToPrintAndTheNextPrintWorks)
{
    // The PDF file the printer writes goes into a folder that is not there.
    AfxPrinter().pdfFile = Path(QStringLiteral("gone/printed.pdf"));
    AnswerMessage(QStringLiteral("הדפסת המסמך נכשלה: לא ניתן היה לכתוב את קובץ ה-PDF"), IDOK);
    PrintFromTheDetails([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitUntil([&] { return Messages().size() == 2; }));
        EXPECT_TRUE(d.IsEnabled(IDC_PRINT_PRINT)) << "the original can be printed again";
    });
    EXPECT_EQ(StoredPrinted(), 0) << "not locked: its original is still to print";
    EXPECT_FALSE(Printed());

    // The same run prints it the next time, and only then locks it.
    AfxPrinter().pdfFile = m_printed;
    PrintFromTheDetails([&](CInvoicePrintDlg&) { EXPECT_TRUE(Printed()); });
    EXPECT_NE(StoredPrinted(), 0);
    EXPECT_EQ(Messages().size(), 3);
}

TEST_F(BillingPrintTest, ProgramsOwnPagesAreShownAndPrinted)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    PrintFromTheDetails([&](CInvoicePrintDlg&) {
        EXPECT_TRUE(Printed());
        const QString page = PageText(QStringLiteral("copy.htm"));
        EXPECT_TRUE(page.contains(QStringLiteral("חשבונית מס מספר 1005"))) << page.left(300).toStdString();
    });
    EXPECT_NE(StoredPrinted(), 0);
    EXPECT_TRUE(m_builds.isEmpty());
}

// After a failed original, the print button's retry ends as a first print that worked: one original
// printed and locked, the print button off, and copies only from then on.
TEST_F(BillingPrintTest, RetriedOriginalPrintsOnceThenCopiesOnly)
{
    AfxPrinter().pdfFile = Path(QStringLiteral("gone/printed.pdf"));
    AnswerMessage(QStringLiteral("הדפסת המסמך נכשלה"), IDOK);
    // Which page the printer wrote last ("orig.htm" or "copy.htm"); empty when it wrote none.
    auto printedPage = [&] {
        const QString name = PageShownIn(m_printed);
        QFile::remove(m_printed);
        return name;
    };
    PrintFromTheDetails([&](CInvoicePrintDlg& d) {
        ASSERT_TRUE(WaitUntil([&] { return Messages().size() == 2; }));
        ASSERT_TRUE(d.IsEnabled(IDC_PRINT_PRINT));
        AfxPrinter().pdfFile = m_printed;
        d.Click(IDC_PRINT_PRINT);
        EXPECT_EQ(printedPage(), QStringLiteral("orig.htm"));
        EXPECT_NE(StoredPrinted(), 0);
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_PRINT)) << "the original prints once";
        d.Click(IDC_PRINT_PRINT);
        EXPECT_FALSE(Printed());
        for (int copy = 1; copy <= 2; ++copy) {
            d.Click(IDC_PRINT_COPY);
            ASSERT_TRUE(WaitUntil([&] { return m_printDialogs == copy; }));
            EXPECT_EQ(printedPage(), QStringLiteral("copy.htm"));
            EXPECT_FALSE(d.IsEnabled(IDC_PRINT_PRINT));
        }
    });
    EXPECT_EQ(Messages().size(), 2) << "the lock question and the one failure";
}

// An invoice issued at 17% keeps its VAT percent and figures when its customer is marked abroad later:
// opened from its list, archived and saved, then printed, it states the VAT it holds.
TEST_F(BillingPrintTest, AnInvoiceKeepsItsVatWhenItsCustomerIsMarkedAbroadLater)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_IsAbroad = -1 WHERE Customer_Code = ?"),
        { qint64(m_customer) });
    auto stored = [&] {
        return Scalar(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f/%.2f', Invoice_VatValue, Invoice_FinalCost_Curr1, "
                                     "Invoice_Vat, Invoice_WithVat) FROM TblInvoice WHERE Invoice_Code = ?"),
            { qint64(m_code) })
            .toString();
    };
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_VAT_PERCENT), QStringLiteral("17.00%"));
        EXPECT_EQ(d.Text(IDC_DOC_VAT), QStringLiteral("170.00"));
        d.Click(IDC_DOC_ARCHIVED);
        return d.Click(IDC_DOC_SAVE);
    });
    OpenInvoice();
    EXPECT_EQ(stored(), QStringLiteral("17.00/1000.00/170.00/1170.00"));
    EXPECT_NE(
        Scalar(QStringLiteral("SELECT Invoice_Archived FROM TblInvoice WHERE Invoice_Code = ?"), { qint64(m_code) })
            .toInt(),
        0);

    QString copy;
    PrintFromTheDetails([&](CInvoicePrintDlg&) { copy = PageText(QStringLiteral("copy.htm")); });
    EXPECT_EQ(stored(), QStringLiteral("17.00/1000.00/170.00/1170.00"));
    EXPECT_TRUE(copy.contains(QStringLiteral("(17.00%)"))) << copy.toStdString();
    EXPECT_FALSE(copy.contains(QStringLiteral("(0.00%)")));
}

// A document's pages are in the language it was issued in: a Hebrew invoice printed before its customer was
// marked abroad prints its copy in Hebrew, title and totals alike; an invoice issued to a customer abroad,
// without VAT, keeps its English copy.
TEST_F(BillingPrintTest, APrintedInvoiceKeepsItsLanguageWhenItsCustomerIsMarkedAbroadLater)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Printed = 1 WHERE Invoice_Code = ?"), { qint64(m_code) });
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_IsAbroad = -1 WHERE Customer_Code = ?"),
        { qint64(m_customer) });
    const struct {
        const char* what;
        double vatPercent;
        const char* title;
        const char* notTitle;
    } cases[] = {
        { "issued at home", 17, "חשבונית מס מספר 1005", "Invoice Number" },
        { "issued abroad", 0, "Invoice Number 1005", "חשבונית מס מספר" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_VatValue = ? WHERE Invoice_Code = ?"),
            { c.vatPercent, qint64(m_code) });
        QString copy;
        driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); });
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_EQ(d.m_nPrintMode, 2);
            EXPECT_TRUE(WaitShown());
            copy = PageText(QStringLiteral("copy.htm"));
            return d.Click(IDOK);
        });
        OpenInvoice();
        EXPECT_TRUE(copy.contains(QString::fromUtf8(c.title))) << copy.left(600).toStdString();
        EXPECT_FALSE(copy.contains(QString::fromUtf8(c.notTitle)));
    }
}
