// A PDF file chosen in the print dialog serves that one print. The next print starts from the program's
// printer again: an original goes to the paper printer, or, with none, the user is told and asked again;
// the file keeps what was saved in it, and an original is locked only once it went out.
#include "platform/web/PrintSetup.h"
#include "printing/InvoicePrintDlg.h"
#include "printing/PrintHandOff.h"
#include "resources/main/resource.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/PrintingFixture.h"

#include <QFile>

namespace {
const QString kNoPrinter = QStringLiteral("לא מוגדרת מדפסת במחשב. בחרו בחלון ההדפסה מדפסת או קובץ PDF.");

class ChosenFileTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        UseStandInPrintSystem();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        // Tax invoices 1001, 1002 and 1003.
        for (int i = 0; i < 3; ++i)
            AddTaxInvoice(m_customer);
        // The user picks "print to file" with the file named in m_choice, or cancels while it is empty.
        AfxSetPrintDialogHandler([this](PrintTarget& target) {
            ++m_printDialogs;
            if (m_choice.isEmpty())
                return false;
            target.printerName.clear();
            target.pdfFile = m_choice;
            return true;
        });
    }

    // Prints the document as the lists do (an original is to be locked once it has printed); `inside` looks
    // at the print dialog once its page has printed, before it closes.
    void Print(long code, int mode, const std::function<void(CInvoicePrintDlg&)>& inside = {})
    {
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_TRUE(WaitShown());
            if (inside)
                inside(d);
            return d.Click(IDOK);
        });
        CPrintHandOff(PrintKind::Tax(), RecordingBuilder(), CPrintHandOff::NumberOffset(1000), nullptr)
            .PrintDocument(code, m_customer, 0, mode, mode == 1);
    }

    bool Locked(long code)
    {
        return Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice WHERE Invoice_Code = ?"), { qint64(code) })
                   .toInt()
            != 0;
    }

    // Prints the copy of invoice 1003 to a file chosen in the print dialog; returns what the file holds.
    QByteArray SaveCopyOf1003()
    {
        m_choice = Path(kCopyFile);
        Print(3, 2);
        m_choice.clear();
        EXPECT_EQ(ReadPdfTitle(Path(kCopyFile)), QStringLiteral("חשבונית מס 1003"));
        EXPECT_EQ(PageShownIn(Path(kCopyFile)), QStringLiteral("copy.htm"));
        return FileBytes(kCopyFile);
    }

    static inline const QString kCopyFile = QStringLiteral("העתק חשבונית 1003.pdf");
    long m_customer = 0;
    QString m_choice;
};
}

TEST_F(ChosenFileTest, WithAPaperPrinterTheNextOriginalGoesToPaper)
{
    AfxPrinter() = PrintTarget();
    AfxPrinter().printerName = QStringLiteral("Office");
    Print(3, 1);
    ASSERT_EQ(Jobs(), 1);
    EXPECT_TRUE(Locked(3));
    const QByteArray copy = SaveCopyOf1003();
    EXPECT_EQ(m_printDialogs, 1);
    EXPECT_EQ(Jobs(), 1) << "the copy went to its file only";

    // The print system refuses the next original at first: it stays unlocked, to print again, and the file
    // keeps the copy.
    RefuseJobs(true);
    AnswerMessage(QStringLiteral("מערכת ההדפסה לא קיבלה את המסמך"));
    Print(1, 1, [&](CInvoicePrintDlg& d) {
        EXPECT_EQ(Jobs(), 1);
        EXPECT_FALSE(Locked(1));
        EXPECT_EQ(d.Text(IDC_PRINT_STATUS), QString());
        ASSERT_TRUE(d.IsEnabled(IDC_PRINT_PRINT));
        RefuseJobs(false);
        d.Click(IDC_PRINT_PRINT);
        EXPECT_TRUE(Locked(1));
        EXPECT_EQ(d.Text(IDC_PRINT_STATUS), QStringLiteral("מדפיס מקור, נא להמתין..."));
    });
    ASSERT_EQ(Jobs(), 2);
    EXPECT_EQ(JobArguments(2), QStringList({ "-d", "Office", "-n", "1", "-t", "חשבונית מס 1001", "--" }));
    EXPECT_EQ(PageShownIn(Path(QStringLiteral("job-2.pdf"))), QStringLiteral("orig.htm"));
    EXPECT_EQ(m_printDialogs, 1) << "an original goes to the printer at once";
    EXPECT_EQ(FileBytes(kCopyFile), copy);
    EXPECT_FALSE(Locked(2));
}

TEST_F(ChosenFileTest, WithNoPrinterTheNextOriginalAsksAgain)
{
    AfxPrinter() = PrintTarget();
    const QString original = QStringLiteral("חשבונית 1003.pdf");
    m_choice = Path(original);
    AnswerMessage(kNoPrinter);
    Print(3, 1);
    EXPECT_TRUE(Locked(3));
    const QByteArray originalBytes = FileBytes(original);
    const QByteArray copy = SaveCopyOf1003();
    EXPECT_EQ(m_printDialogs, 2);

    // The next original tells the user again and asks where; cancelled, it stays unlocked and nothing is
    // written. The print button asks once more, and the file chosen then takes it.
    const QString next = QStringLiteral("חשבונית 1001.pdf");
    AnswerMessage(kNoPrinter);
    AnswerMessage(kNoPrinter);
    Print(1, 1, [&](CInvoicePrintDlg& d) {
        EXPECT_EQ(m_printDialogs, 3);
        EXPECT_FALSE(Locked(1));
        ASSERT_TRUE(d.IsEnabled(IDC_PRINT_PRINT));
        m_choice = Path(next);
        d.Click(IDC_PRINT_PRINT);
        EXPECT_EQ(m_printDialogs, 4);
        EXPECT_TRUE(Locked(1));
    });
    EXPECT_EQ(ReadPdfTitle(Path(next)), QStringLiteral("חשבונית מס 1001"));
    EXPECT_EQ(PageShownIn(Path(next)), QStringLiteral("orig.htm"));
    EXPECT_EQ(FileBytes(kCopyFile), copy);
    EXPECT_EQ(FileBytes(original), originalBytes);
    EXPECT_EQ(Messages(), QStringList({ kNoPrinter, kNoPrinter, kNoPrinter }));
    EXPECT_EQ(Jobs(), 0);
    EXPECT_FALSE(Locked(2));
}
