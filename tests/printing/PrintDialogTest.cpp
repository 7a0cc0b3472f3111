/*
 * Opens the invoice print dialog and checks what it prints, shows, mails and deletes. A test
 * writes the pages, queues answers on the driver, fills the dialog's public members and calls
 * DoModal; the queued answer runs inside that call, checks the open dialog and presses a button
 * that ends it. Answers therefore have to be queued before DoModal, which returns once the dialog
 * has closed. Results are read from shared fixture state: the m_printed file, the m_printDialogs
 * counter and the global AfxPrinter(). The last test skips the dialog and prints a CHtmlView to
 * the print system.
 */
#include "platform/afx/IsolatedText.h"
#include "platform/web/HtmlView.h"
#include "platform/web/PrintSetup.h"
#include "printing/InvoicePrintDlg.h"
#include "printing/SendMailDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/WaitUntil.h"

#include <QDialog>
#include <QFile>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Direct means a file is printed with no print dialog, Dialog that it is printed after exactly
// one, None that neither happens.
enum class Print { Direct, Dialog, None };
const QString kPrinting = QStringLiteral("מדפיס מקור, נא להמתין...");
}

// The rows are chosen in pairs that differ in one input. The same proforma title in mode 1 prints
// directly when ProformaAsInvoice is 1 and through the print dialog when it is 0, while the tax
// invoice title goes from Direct to Dialog when the mode goes from 1 to 2. In mode 3 nothing is
// printed on load, even with PrintDirect at 1.
TEST_F(PrintingTest, PageLoadPrintsByTitleModeAndSettings)
{
    const struct {
        QString title;
        int mode;
        int printDirect;
        int proformaAsInvoice;
        Print expected;
        // The back button's caption follows the title's kind of document, not the mode: the tax
        // invoice title expects the same caption in modes 1, 2 and 3.
        QString back;
    } cases[] = {
        { QStringLiteral("חשבונית מס"), 1, 2, 1, Print::Direct, QStringLiteral("חזרה לחשבונית") },
        { QStringLiteral("Receipt"), 1, 2, 1, Print::Direct, QStringLiteral("חזרה לקבלה") },
        { QStringLiteral("חשבונית מס/קבלה"), 1, 0, 1, Print::Direct, QStringLiteral("חזרה לחשבונית") },
        { QStringLiteral("חשבונית עסקה"), 1, 2, 1, Print::Direct, QStringLiteral("חזרה לחשבונית") },
        { QStringLiteral("חשבונית עסקה"), 1, 2, 0, Print::Dialog, QStringLiteral("חזרה לחשבונית") },
        { QStringLiteral("Pro-Forma Invoice"), 1, 2, 0, Print::Dialog, QStringLiteral("חזרה לחשבונית") },
        { QStringLiteral("חשבון עסקה"), 1, 2, 1, Print::Dialog, QStringLiteral("חזרה לחשבון") },
        { QStringLiteral("הצעת מחיר"), 1, 2, 1, Print::Dialog, QStringLiteral("חזרה להצעת המחיר") },
        { QStringLiteral("הזמנת עבודה"), 1, 2, 1, Print::Dialog, QStringLiteral("חזרה לעבודה") },
        { QStringLiteral("עבודת קבלן משנה"), 1, 1, 1, Print::Direct, QStringLiteral("חזרה לעבודה") },
        { QStringLiteral("חשבונית מס"), 2, 2, 1, Print::Dialog, QStringLiteral("חזרה לחשבונית") },
        { QStringLiteral("חשבונית מס"), 3, 1, 1, Print::None, QStringLiteral("חזרה לחשבונית") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " mode " + std::to_string(c.mode));
        SetIni(QStringLiteral("PrintDirect"), c.printDirect);
        SetDocumentKind(QStringLiteral("ProformaAsInvoice"), c.proformaAsInvoice);
        WritePages(c.title);
        // The rows share one output path and one counter. Without this reset, a file printed by an
        // earlier row would make Printed() true for the mode 3 row, and the dialog counts would
        // add up.
        QFile::remove(m_printed);
        m_printDialogs = 0;
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            // The page has to be loaded before the checks below, because printing on load and the
            // status text follow from it.
            EXPECT_TRUE(WaitShown());
            EXPECT_EQ(d.DialogWidget()->windowTitle(), QStringLiteral("הדפסת ") + c.title);
            EXPECT_EQ(d.Text(IDC_PRINT_BACK), c.back);
            // In mode 1 the original has gone out by now, so the print button is off; in modes 2
            // and 3 it stays on.
            EXPECT_EQ(d.IsEnabled(IDC_PRINT_PRINT), c.mode != 1);
            EXPECT_EQ(d.Text(IDC_PRINT_STATUS), c.expected == Print::Direct ? kPrinting : QString());
            // Mode 2 shows the copy, modes 1 and 3 the original. The shown address still names
            // orig.htm although WaitShown has just seen that file deleted.
            EXPECT_TRUE(d.ShownPage().path().endsWith(c.mode == 2 ? u"/copy.htm" : u"/orig.htm"));
            return d.Click(IDOK);
        });
        CInvoicePrintDlg dlg;
        dlg.m_strTitle = c.title;
        dlg.m_nPrintMode = c.mode;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Checked after DoModal, so that a second print started while the dialog was closing would
        // be counted too.
        EXPECT_EQ(m_printDialogs, c.expected == Print::Dialog ? 1 : 0);
        EXPECT_EQ(Printed(), c.expected != Print::None);
    }
}

TEST_F(PrintingTest, CopyButtonShowsAndPrintsTheCopyEachTime)
{
    WritePages(QStringLiteral("1005"));
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        EXPECT_TRUE(Printed()); // the original, at once
        EXPECT_EQ(m_printDialogs, 0);
        // The original was printed without a print dialog, so the counter starts at 0 and equals
        // the press number: 1 after the first press, 2 after the second. A copy that was printed
        // once and then refused would stop at 1.
        for (int press = 1; press <= 2; ++press) {
            d.Click(IDC_PRINT_COPY);
            EXPECT_EQ(d.Text(IDC_PRINT_STATUS), QString()) << "cleared by the button";
            // The click can return before the copy has loaded and printed, so the counter is
            // polled. The status above is read straight after the click, as the button itself
            // clears it.
            EXPECT_TRUE(WaitUntil([&] { return m_printDialogs == press; }));
            EXPECT_TRUE(d.ShownPage().path().endsWith(u"/copy.htm"));
        }
        // Pressing the button moves the dialog from mode 1 to mode 2. The print button stays off
        // all the same, unlike in a dialog that was opened in mode 2.
        EXPECT_EQ(d.m_nPrintMode, 2);
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_PRINT));
        return d.Click(IDOK);
    });
    CInvoicePrintDlg dlg;
    dlg.m_strTitle = QStringLiteral("חשבונית מס");
    dlg.m_nPrintMode = 1;
    dlg.m_arrContactNames = QStringList { QStringLiteral("דנה") };
    dlg.m_arrContactEmails = QStringList { QStringLiteral("dana@example.co.il") };
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(PrintingTest, DraftPrintsNothingUntilItsOriginalIsConfirmed)
{
    WritePages(QStringLiteral("draft"));
    // The two answers are used in the order queued: the first press of the button is refused, the
    // second is confirmed.
    AnswerMessage(QStringLiteral("לא ניתן יהיה לבצע בה כל שינוי"), IDCANCEL);
    AnswerMessage(QStringLiteral("לא ניתן יהיה לבצע בה כל שינוי"), IDOK);
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        EXPECT_FALSE(Printed());
        // In mode 3 the copy button becomes the button for printing the original. Mailing is off
        // even though a contact with an address is given below, and the caption falls back to the
        // general one without a name.
        EXPECT_EQ(d.Text(IDC_PRINT_COPY), QStringLiteral("הדפס מקור"));
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_MAIL));
        EXPECT_EQ(d.Text(IDC_PRINT_MAIL), QStringLiteral("שלח במייל ללקוח"));
        EXPECT_EQ(d.Click(IDC_PRINT_COPY), 0) << "No leaves the dialog open";
        EXPECT_EQ(d.m_bPrintOriginal, 0);
        // This second press gets the IDOK answer, so it ends the dialog with IDOK, where the
        // refused press returned 0 and left m_bPrintOriginal at 0.
        return d.Click(IDC_PRINT_COPY);
    });
    CInvoicePrintDlg dlg;
    dlg.m_strTitle = QStringLiteral("חשבונית מס");
    dlg.m_nPrintMode = 3;
    dlg.m_arrContactNames = QStringList { QStringLiteral("דנה") };
    dlg.m_arrContactEmails = QStringList { QStringLiteral("dana@example.co.il") };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The dialog doesn't print the confirmed original itself. It reports the choice in
    // m_bPrintOriginal, and CPrintHandOff::PrintDocument then builds the pages again and opens a
    // second dialog in mode 1.
    EXPECT_EQ(dlg.m_bPrintOriginal, 1);
    EXPECT_EQ(dlg.m_bBackToDocument, 0);
    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_FALSE(Printed());
}

// Closing and going back both return IDOK, so a caller has to read m_bBackToDocument to tell them
// apart; Escape returns IDCANCEL with that flag at 0.
TEST_F(PrintingTest, EveryWayOutDeletesThePages)
{
    const struct {
        const char* way;
        int control; // 0: the Escape key
        int result;
        int back;
    } cases[] = {
        { "close button", IDOK, IDOK, 0 },
        { "back button", IDC_PRINT_BACK, IDOK, 1 },
        { "Escape", 0, IDCANCEL, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        WritePages(QStringLiteral("x"));
        // WritePages makes the three .htm files but no m.doc, so an empty one is put there for the
        // dialog to delete.
        QFile word(Path(QStringLiteral("m.doc")));
        ASSERT_TRUE(word.open(QIODevice::WriteOnly));
        word.close();
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_TRUE(WaitShown());
            // By now orig.htm is gone, as WaitShown waits for that. The other pages have to last
            // while the dialog is open, since the copy may still be shown and printed.
            EXPECT_TRUE(QFile::exists(Path(QStringLiteral("copy.htm"))));
            EXPECT_TRUE(QFile::exists(Path(QStringLiteral("m.htm"))));
            return c.control ? d.Click(c.control) : d.PressEscape();
        });
        CInvoicePrintDlg dlg;
        dlg.m_strTitle = QStringLiteral("הצעת מחיר");
        dlg.m_nPrintMode = 3;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_bBackToDocument, c.back);
        for (const char* name : { "m.htm", "m.doc", "orig.htm", "copy.htm" })
            EXPECT_FALSE(QFile::exists(Path(QLatin1String(name)))) << name;
    }
}

TEST_F(PrintingTest, MailButtonOffersEachContactAndMailsTheChosenOne)
{
    WritePages(QStringLiteral("1005"));
    SetIni(QStringLiteral("PrintDirect"), 0);
    // Queued first although this dialog opens second, from inside the print dialog's answer below.
    // The template argument names the dialog that an answer is for.
    driver.Answer<CSendMailDlg>([](CSendMailDlg& d) {
        EXPECT_EQ(d.m_strTo, QStringLiteral("gil@example.com"));
        EXPECT_EQ(d.Text(IDC_MAIL_TO), QStringLiteral("gil@example.com"));
        EXPECT_EQ(d.Text(IDC_MAIL_SUBJECT), QStringLiteral("חשבונית מס 1005"));
        EXPECT_EQ(IsolatedText::Stripped(d.Text(IDC_MAIL_ATTACHMENT)), QStringLiteral("חשבונית מס 1005"));
        EXPECT_EQ(d.Text(IDC_MAIL_BODY), QString());
        EXPECT_EQ(d.m_strDocNumber, QStringLiteral("1005"));
        return d.Click(IDCANCEL);
    });
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        EXPECT_TRUE(d.IsEnabled(IDC_PRINT_MAIL));
        // The caption takes the first contact's name, and the button's list holds one item for
        // each of the three contacts.
        EXPECT_EQ(d.Text(IDC_PRINT_MAIL), QStringLiteral("שלח במייל לאבי"));
        EXPECT_EQ(d.m_btnMail.GetItemCount(), 3);
        d.m_btnMail.SetCurSel(2); // the third item chosen from the button's list sends at once
        // The mail dialog is cancelled by its answer above, and the click still returns 0, so the
        // print dialog goes on to take the IDOK click.
        EXPECT_EQ(d.Click(IDC_PRINT_MAIL), 0) << "the print dialog stays open";
        return d.Click(IDOK);
    });
    CInvoicePrintDlg dlg;
    dlg.m_strTitle = QStringLiteral("חשבונית מס");
    dlg.m_nPrintMode = 2;
    dlg.m_nDocNumber = 1005;
    // Names and addresses are parallel lists matched by index: item 2 of the button's list is the
    // third name here and the third address below.
    dlg.m_arrContactNames = QStringList { QStringLiteral("אבי"), QStringLiteral("בתיה"), QStringLiteral("גיל") };
    dlg.m_arrContactEmails = QStringList { QStringLiteral("avi@example.com"), QStringLiteral("batya@example.com"),
        QStringLiteral("gil@example.com") };
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(PrintingTest, WithoutRecipientsTheMailButtonIsDisabled)
{
    WritePages(QStringLiteral("1005"));
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_MAIL));
        // With both contact lists left empty the caption is the same general one that a draft
        // shows, and the button is off although mode 1 would otherwise allow mailing.
        EXPECT_EQ(d.Text(IDC_PRINT_MAIL), QStringLiteral("שלח במייל ללקוח"));
        return d.Click(IDOK);
    });
    CInvoicePrintDlg dlg;
    dlg.m_strTitle = QStringLiteral("קבלה");
    dlg.m_nPrintMode = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Qt's printer on a computer without printers is a PDF printer with no file. An original printed at once
// then tells the user so and shows the print dialog, where a PDF file (or a printer) is chosen; the file
// chosen serves that print alone, so the next document asks again and never writes over it.
TEST_F(PrintingTest, WithNoPrinterTheUserIsToldAndChoosesWhereInThePrintDialog)
{
    // An empty file name takes away the PDF file set in SetUp, which leaves AfxPrinter() with
    // nowhere to print.
    AfxPrinter().pdfFile = QString();
    QString choice; // empty: the print dialog is cancelled
    // Replaces the fixture's handler but keeps its counter. It reads choice by reference, so the
    // steps below decide by setting that variable whether the next print dialog is cancelled or
    // picks a file.
    AfxSetPrintDialogHandler([&](PrintTarget& target) {
        ++m_printDialogs;
        if (choice.isEmpty())
            return false;
        target.pdfFile = choice;
        return true;
    });
    const QString noPrinter = QStringLiteral("לא מוגדרת מדפסת במחשב. בחרו בחלון ההדפסה מדפסת או קובץ PDF.");
    // Counts calls of m_whenFirstPagePrinted, which shows whether a print came out: a cancelled
    // one has to leave it unchanged.
    int marks = 0;
    // Runs one document through a dialog of its own. The check runs after the page has loaded, so
    // the first attempt to print is over by then, and the dialog is still open for more clicks.
    auto run = [&](long number, const std::function<void(CInvoicePrintDlg&)>& check) {
        WritePages(QString::number(number));
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_TRUE(WaitShown());
            check(d);
            return d.Click(IDOK);
        });
        CInvoicePrintDlg dlg;
        dlg.m_strTitle = QStringLiteral("חשבונית מס");
        dlg.m_nDocNumber = number;
        dlg.m_nPrintMode = 1;
        dlg.m_whenFirstPagePrinted = [&] { ++marks; };
        dlg.DoModal();
    };

    const QString first = Path(QStringLiteral("חשבונית 1005.pdf"));
    choice = first;
    AnswerMessage(noPrinter);
    run(1005, [&](CInvoicePrintDlg& d) {
        // ReadPdfTitle below shows that the file carries the document's title and number, not the
        // name of the page.
        EXPECT_EQ(Messages(), QStringList { noPrinter }) << "no file error for a file nobody chose";
        EXPECT_EQ(m_printDialogs, 1);
        EXPECT_EQ(ReadPdfTitle(first), QStringLiteral("חשבונית מס 1005"));
        EXPECT_EQ(marks, 1);
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_PRINT));
    });
    // Kept to compare at the end: printing the second document must leave these bytes as they are.
    const QByteArray firstBytes = FileBytes(QStringLiteral("חשבונית 1005.pdf"));
    ASSERT_TRUE(firstBytes.startsWith("%PDF-"));

    // The next document asks again; cancelled, its original is still to print, and the print button
    // asks once more.
    const QString second = Path(QStringLiteral("חשבונית 1006.pdf"));
    choice.clear();
    // Two answers, because the message comes up once when the page loads and again when the print
    // button is pressed.
    AnswerMessage(noPrinter);
    AnswerMessage(noPrinter);
    run(1006, [&](CInvoicePrintDlg& d) {
        // One dialog came from the first document and one was just cancelled, so the counter is 2
        // while marks stays at 1. The press below brings them to 3 and 2.
        EXPECT_EQ(m_printDialogs, 2);
        EXPECT_EQ(marks, 1);
        // A cancelled original leaves the print button on, unlike a printed one, so the user can
        // try again without reopening the dialog.
        ASSERT_TRUE(d.IsEnabled(IDC_PRINT_PRINT));
        choice = second;
        d.Click(IDC_PRINT_PRINT);
        EXPECT_EQ(m_printDialogs, 3);
        EXPECT_EQ(ReadPdfTitle(second), QStringLiteral("חשבונית מס 1006"));
        EXPECT_EQ(marks, 2);
        EXPECT_FALSE(d.IsEnabled(IDC_PRINT_PRINT));
    });
    EXPECT_EQ(Messages(), QStringList({ noPrinter, noPrinter, noPrinter }));
    EXPECT_EQ(FileBytes(QStringLiteral("חשבונית 1005.pdf")), firstBytes);
    // The file was chosen on the target passed to the handler, and it must not find its way back
    // into the global printer.
    EXPECT_FALSE(AfxPrinter().IsPrinter()) << "no file left for the next print";
    EXPECT_TRUE(AfxPrinter().title.isEmpty()) << "no document's name left for the next print";
}

// A paper print goes to the print system (a stand-in "lp" here) under the document's name, and the
// file it hands over carries the name as its title.
TEST_F(PrintingTest, PaperPrintGoesToThePrintSystemUnderTheDocumentsName)
{
    UseStandInPrintSystem();
    WritePages(QStringLiteral("1005"));
    // Declared before the view so that it is destroyed after it.
    QWidget parent;
    CHtmlView view;
    ASSERT_TRUE(view.Create(&parent));
    view.Navigate2(Path(QStringLiteral("copy.htm")));
    // Navigate2 returns before the page has loaded, and Print needs the loaded page.
    ASSERT_TRUE(WaitUntil([&] { return !view.GetBrowser()->page()->isLoading(); }));
    const QString name = QStringLiteral("חשבונית מס 1005");
    CHtmlView::PrintTarget target;
    target.printerName = QStringLiteral("Office");
    target.copies = 2;
    target.title = name;
    ASSERT_EQ(view.Print(target), CHtmlView::PrintResult::Printed);

    ASSERT_EQ(Jobs(), 1);
    // The printer's name, the copies and the title become the options -d, -n and -t. Two copies
    // are one job with "-n 2", not two jobs. The closing "--" ends the options, so a file name
    // that began with a dash would not be read as one; the file itself is left out by
    // JobArguments.
    EXPECT_EQ(JobArguments(1), QStringList({ "-d", "Office", "-n", "2", "-t", name, "--" }));
    EXPECT_EQ(ReadPdfTitle(Path(QStringLiteral("job-1.pdf"))), name);
    EXPECT_EQ(ReadPdfPages(Path(QStringLiteral("job-1.pdf"))).size(), 1);
    // WritePages puts the page's own file name into its text, so this tells the copy from the
    // original.
    EXPECT_EQ(PageShownIn(Path(QStringLiteral("job-1.pdf"))), QStringLiteral("copy.htm"));
}
