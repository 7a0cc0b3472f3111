/*
 * Follows CPrintHandOff::PrintDocument from building the pages through the print dialog to the
 * printed mark in the database. The builder runs first; if it succeeds, CInvoicePrintDlg opens
 * with a title from the PrintKind, a number from the number function and the mode. When a draft's
 * original is confirmed, the pages are built again and a second dialog opens, so those tests queue
 * two answers in that order. m_builds records the calls to the builder, and the invoice's row in
 * TblInvoice shows whether the document was marked as printed.
 */
#include "printing/PrintHandOff.h"
#include "platform/web/PrintSetup.h"
#include "printing/InvoicePrintDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/WaitUntil.h"

#include <QFile>

// ProformaAsInvoice picks between the two Hebrew titles of a deal, and SecondDoc tells a plain
// receipt (1) from an invoice that is also a receipt (0). The quote row asks for English and still
// gets its Hebrew title.
TEST_F(PrintingTest, HandOffShowsTheKindsTitleAndNumber)
{
    const struct {
        const PrintKind* kind;
        int english;
        int proformaAsInvoice;
        int secondDoc;
        QString title;
    } cases[] = {
        { &PrintKind::Deal(), 0, 1, 1, QStringLiteral("חשבונית עסקה") },
        { &PrintKind::Deal(), 0, 0, 1, QStringLiteral("חשבון עסקה") },
        { &PrintKind::Deal(), 1, 0, 1, QStringLiteral("Pro-Forma Invoice") },
        { &PrintKind::Tax(), 0, 1, 1, QStringLiteral("חשבונית מס") },
        { &PrintKind::Tax(), 1, 1, 0, QStringLiteral("Invoice") },
        { &PrintKind::Receipt(), 0, 1, 1, QStringLiteral("קבלה") },
        { &PrintKind::Receipt(), 0, 1, 0, QStringLiteral("חשבונית מס/קבלה") },
        { &PrintKind::Receipt(), 1, 1, 1, QStringLiteral("Receipt") },
        { &PrintKind::Receipt(), 1, 1, 0, QStringLiteral("Invoice/Receipt") },
        { &PrintKind::Quote(), 1, 1, 1, QStringLiteral("הצעת מחיר") },
        { &PrintKind::WorkOrder(), 0, 1, 1, QStringLiteral("הזמנת עבודה") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        SetDocumentKind(QStringLiteral("ProformaAsInvoice"), c.proformaAsInvoice);
        SetDocumentKind(QStringLiteral("SecondDoc"), c.secondDoc);
        // The recorder appends, so without this the second row would compare two calls with one.
        m_builds.clear();
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_EQ(d.m_strTitle, c.title);
            // Code 5 with NumberOffset(1000) gives 1005. The builder still gets the code, 5, as
            // the check of m_builds shows.
            EXPECT_EQ(d.m_nDocNumber, 1005);
            EXPECT_EQ(d.m_nPrintMode, 3);
            return d.PressEscape();
        });
        // PrintDocument takes the code, the customer, the English flag and the mode. Escape has to
        // end the hand-off without calling the last constructor argument, which is the way back to
        // the document.
        CPrintHandOff(*c.kind, RecordingBuilder(), CPrintHandOff::NumberOffset(1000), [] {
            ADD_FAILURE() << "not asked to go back";
        }).PrintDocument(5, 0, c.english, 3);
        EXPECT_EQ(m_builds, QList<BuildCall>({ { 5, c.english, 3, 0 } }));
    }
}

TEST_F(PrintingTest, BuilderThatFailsShowsNoPrintDialog)
{
    // An unanswered print dialog would fail the test.
    CPrintHandOff(PrintKind::Tax(), RecordingBuilder(false), CPrintHandOff::NumberOffset(0), nullptr)
        .PrintDocument(5, 0, 0, 1);
    // One call means that a failed build isn't tried again. The empty log shows that the driver
    // met no dialog.
    EXPECT_EQ(m_builds.size(), 1);
    EXPECT_TRUE(driver.Log().isEmpty());
}

TEST_F(PrintingTest, ConfirmedOriginalOfADraftIsMarkedPrintedOnceItHasPrinted)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddTaxInvoice(customer);
    // Answers the question that the first dialog asks when its button for the original is pressed.
    AnswerMessage(QStringLiteral("לא ניתן יהיה לבצע בה כל שינוי"), IDOK);
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        EXPECT_FALSE(Printed());
        return d.Click(IDC_PRINT_COPY);
    });
    // Opened by the hand-off after the first dialog ended with the original confirmed. In mode 1
    // it prints on load, so the file exists here although the first dialog left none.
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_nPrintMode, 1);
        EXPECT_TRUE(WaitShown());
        EXPECT_TRUE(Printed());
        return d.Click(IDOK);
    });
    int backs = 0;
    CPrintHandOff(PrintKind::Tax(), RecordingBuilder(), CPrintHandOff::NumberOffset(1000), [&] {
        ++backs;
    }).PrintDocument(code, customer, 0, 3);
    // The last field is Invoice_Printed as it stood when the builder ran. It is 0 in both calls,
    // so the mark is set after the second build and not on confirmation.
    EXPECT_EQ(m_builds, QList<BuildCall>({ { code, 0, 3, 0 }, { code, 0, 1, 0 } }));
    EXPECT_NE(Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice")).toInt(), 0);
    // Both dialogs ended with IDOK, which must not be taken for going back to the document.
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_StatusCode FROM TblInvoice")).toInt(), 1) << "status as saved";
}

TEST_F(PrintingTest, ConfirmedOriginalThatDoesNotPrintStaysUnmarked)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddTaxInvoice(customer);
    // The folder "gone" isn't created, so the PDF can't be written and the print fails.
    AfxPrinter().pdfFile = Path(QStringLiteral("gone/printed.pdf"));
    AnswerMessage(QStringLiteral("לא ניתן יהיה לבצע בה כל שינוי"), IDOK);
    AnswerMessage(QStringLiteral("הדפסת המסמך נכשלה"), IDOK);
    driver.Answer<CInvoicePrintDlg>([](CInvoicePrintDlg& d) { return d.Click(IDC_PRINT_COPY); });
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        // The failure is reported while the dialog is open, after the page has loaded. Two
        // messages are the confirmation and the failure; leaving earlier could close the dialog
        // before the print had failed.
        EXPECT_TRUE(WaitUntil([&] { return Messages().size() == 2; }));
        return d.PressEscape();
    });
    CPrintHandOff(PrintKind::Tax(), RecordingBuilder(), CPrintHandOff::NumberOffset(0), nullptr)
        .PrintDocument(code, customer, 0, 3);
    // The original was built a second time, so confirmation alone took the hand-off that far and
    // the failed print is what kept the mark at 0.
    EXPECT_EQ(m_builds, QList<BuildCall>({ { code, 0, 3, 0 }, { code, 0, 1, 0 } }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice")).toInt(), 0);
}

TEST_F(PrintingTest, ClosingOrGoingBackMarksNothing)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddTaxInvoice(customer);
    // The backs field has two uses: it picks the way out (1 presses the back button, 0 Escape) and
    // gives the number of calls expected. Both rows can share one invoice because neither marks
    // it.
    const struct {
        const char* way;
        int backs;
    } cases[] = { { "close box", 0 }, { "back button", 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        driver.Answer<CInvoicePrintDlg>(
            [&](CInvoicePrintDlg& d) { return c.backs ? d.Click(IDC_PRINT_BACK) : d.PressEscape(); });
        int backs = 0;
        CPrintHandOff(PrintKind::Tax(), RecordingBuilder(), CPrintHandOff::NumberOffset(0), [&] {
            ++backs;
        }).PrintDocument(code, customer, 0, 3);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice")).toInt(), 0);
    }
}

TEST_F(PrintingTest, CancelledDocumentIsNeverPrintedAsAnOriginal)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // Status 3 is the cancelled state in this test. PrintDocument is asked for mode 1 below, yet
    // the dialog opens in mode 2.
    const long code = AddTaxInvoice(customer, 3);
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_nPrintMode, 2);
        return d.PressEscape();
    });
    CPrintHandOff(PrintKind::Tax(), RecordingBuilder(), CPrintHandOff::NumberOffset(0), nullptr)
        .PrintDocument(code, customer, 0, 1);

    // Its draft's original, once confirmed, comes out as a copy too.
    AnswerMessage(QStringLiteral("לא ניתן יהיה לבצע בה כל שינוי"), IDOK);
    driver.Answer<CInvoicePrintDlg>([](CInvoicePrintDlg& d) { return d.Click(IDC_PRINT_COPY); });
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_nPrintMode, 2);
        return d.PressEscape();
    });
    CPrintHandOff(PrintKind::Tax(), RecordingBuilder(), CPrintHandOff::NumberOffset(0), nullptr)
        .PrintDocument(code, customer, 0, 3);
    // The list covers both runs: the first asks for mode 1 and builds 2, the second builds the
    // draft in mode 3 and then 2 instead of the confirmed original. The change of mode comes
    // before the build, so the pages match the dialog.
    EXPECT_EQ(m_builds, QList<BuildCall>({ { code, 0, 2, 0 }, { code, 0, 3, 0 }, { code, 0, 2, 0 } }));
}

TEST_F(PrintingTest, MailRecipientsAreTheCustomersContactsWithAnAddress)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long other = AddCustomer(QStringLiteral("לקוח אחר"));
    AddContact(customer, QStringLiteral("רונית"), QStringLiteral("ronit@example.com"));
    AddContact(customer, QStringLiteral("אבי"), QStringLiteral("avi@example.com"));
    AddContact(customer, QStringLiteral("בלי כתובת"), QString(""));
    AddContact(customer, QStringLiteral("גם בלי"), QVariant());
    AddContact(other, QStringLiteral("זר"), QStringLiteral("stranger@example.com"));

    QStringList emails;
    QStringList names;
    // The addresses come before the names in the argument list. Both are QStringList, so swapping
    // them would compile.
    EXPECT_TRUE(CPrintHandOff::GetMailContacts(customer, emails, names));
    // The contact added second comes first, so the lists don't follow the order of insertion. The
    // contact stored with a NULL address and the one of the other customer are left out, and both
    // lists keep the same order.
    EXPECT_EQ(names, QStringList({ QStringLiteral("אבי"), QStringLiteral("רונית") }));
    EXPECT_EQ(emails, QStringList({ QStringLiteral("avi@example.com"), QStringLiteral("ronit@example.com") }));

    QStringList none;
    QStringList noNames;
    // A customer without contacts gives true and two empty lists: finding nobody is not a failure.
    EXPECT_TRUE(CPrintHandOff::GetMailContacts(AddCustomer(QStringLiteral("חדש")), none, noNames));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(noNames.isEmpty());
}

TEST_F(PrintingTest, DatabaseThatWillNotOpenLeavesTheDocumentUnmarked)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddTaxInvoice(customer);
    AddContact(customer, QStringLiteral("אבי"), QStringLiteral("avi@example.com"));
    const QString database = DatabasePath();
    const QString aside = Path(QStringLiteral("aside.sqlite"));
    // The database goes away once the pages are built: the contacts and the mark both fail.
    auto builder = [&](long c, int english, int mode) {
        WritePages(QStringLiteral("draft"));
        m_builds.append({ c, english, mode, 0 });
        // If the rename failed, the builder would report failure and no dialog would open, leaving
        // the queued answers unused.
        return QFile::rename(database, aside);
    };
    const QString connection = QStringLiteral("קובץ בסיס הנתונים לא נמצא");
    // The messages come in this order: the contacts can't be read, the user confirms the original,
    // then the database is needed again and still can't be opened.
    AnswerMessage(connection, IDOK);
    AnswerMessage(QStringLiteral("לא ניתן יהיה לבצע בה כל שינוי"), IDOK);
    AnswerMessage(connection, IDOK);
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        // The hand-off goes on without contacts, so the dialog opens with mailing off instead of
        // not opening.
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_MAIL));
        EXPECT_TRUE(d.m_arrContactEmails.isEmpty());
        return d.Click(IDC_PRINT_COPY);
    });
    CPrintHandOff(PrintKind::Tax(), builder, nullptr, nullptr).PrintDocument(code, customer, 0, 3);
    EXPECT_EQ(m_builds.size(), 1) << "not built again as an original";
    // The file has to be back in place before the mark can be read.
    ASSERT_TRUE(QFile::rename(aside, database));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice")).toInt(), 0);
}

TEST_F(PrintingTest, WorkOrderShowsTheWorksOwnNumberAndGoesBackToTheWork)
{
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_strTitle, QStringLiteral("הזמנת עבודה"));
        // The number comes from the function passed below, which returns 37 for any code, while
        // the builder gets code 12. English is asked for as well, and the title stays Hebrew.
        EXPECT_EQ(d.m_nDocNumber, 37);
        EXPECT_TRUE(WaitShown());
        EXPECT_EQ(m_printDialogs, 1) << "an order prints through the print dialog";
        return d.Click(IDC_PRINT_BACK);
    });
    int backs = 0;
    CPrintHandOff(
        PrintKind::WorkOrder(), RecordingBuilder(), [](long) { return 37L; }, [&] { ++backs; })
        .PrintDocument(12, 0, 1, 1);
    EXPECT_EQ(m_builds, QList<BuildCall>({ { 12, 1, 1, 0 } }));
    EXPECT_EQ(backs, 1);
}
