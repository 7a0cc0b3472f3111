/*
 * Shows reports in the real main window and checks them as the web engine renders them: their
 * text, text direction, links and printing. Each test stores its invoices, if it needs any, builds
 * the tax invoice report, waits for the resulting page and then questions it with scripts. Page
 * loads and scripts finish later than the call that starts them, so a wait has to stand between
 * starting one and using its result. The tests and the report share the document's report writer,
 * whose m_bReportShown flag tells whether a report is on show.
 */
#include "tests/app/MainProgramFixture.h"

#include "platform/web/PrintSetup.h"
#include "reports/InvoicesReport.h"
#include "reports/ListReports.h"
#include "reports/ReportCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QWebEnginePage>

namespace {
// Opens the main window for each test and leaves it on the home page, ready for a report to
// replace it.
class ReportViewTest : public MainProgramTest {
protected:
    void SetUp() override
    {
        MainProgramTest::SetUp();
        // The setting has to be in place before the window opens.
        SetIni(QStringLiteral("FirstRun"), 0);
        OpenMainWindow();
        // Waiting for the home page keeps its load from overlapping with that of the report a test
        // shows next.
        ASSERT_TRUE(WaitForPage(HomePagePath()));
    }

    // What a script run in the shown page returns.
    QVariant Evaluate(const QString& script)
    {
        QVariant result;
        bool done = false;
        // The engine hands the value over in a callback some time after this call returns, so the
        // function waits for done before it reads result. If the wait runs out, the test fails and
        // an invalid QVariant is returned.
        View()->GetBrowser()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return done; }));
        return result;
    }

    // The text the page shows, as the engine lays it out.
    QString ShownText() { return Evaluate(QStringLiteral("document.body.innerText")).toString(); }

    // Builds the report over 2026, which covers the tests' invoices of 1 June. It returns false
    // when no invoice matches. The three totals are output arguments the tests do not look at.
    bool TaxInvoicesReport()
    {
        double net = 0, vat = 0, withVat = 0;
        return CInvoicesReport(Doc()->Reports().Writer())
            .BuildInvoicesReport(QStringLiteral("DESC"), QStringLiteral("חשבוניות מס"), 0, QString(),
                QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(0, 0)), QString(),
                QStringLiteral("מפורט"), true, true, &net, &vat, &withVat, false, false);
    }
};
}

// A report is shown in the main view, reads as Hebrew text, and its document numbers open their document.
TEST_F(ReportViewTest, AReportShowsInTheViewAndItsNumbersOpenTheirDocuments)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // With the minimum at 1001, the link checked at the end must still carry 1, the code that the
    // first invoice has in its table.
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
    // 1000 + 170 = 1170, which the report must show with two decimals as 1170.00. The customer's
    // code is cast to qlonglong because QVariant has no constructor for a plain long and the call
    // would be ambiguous.
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_IssueDate, Invoice_FinalCost_Curr1, "
                        "Invoice_Vat, Invoice_WithVat, Invoice_StatusCode, Invoice_Desc) VALUES "
                        "(?, '2026-06-01 10:00:00', 1000, 170, 1170, 1, 'תרגום חוזה')"),
        { qlonglong(customer) });
    ASSERT_TRUE(TaxInvoicesReport());
    ASSERT_TRUE(WaitForPage(Path(QStringLiteral("report1.htm"))));
    EXPECT_TRUE(Doc()->Reports().Writer().m_bReportShown);
    const QString text = ShownText();
    EXPECT_TRUE(text.contains(QStringLiteral("אורן תרגומים")));
    EXPECT_TRUE(text.contains(QStringLiteral("תרגום חוזה")));
    EXPECT_TRUE(text.contains(QStringLiteral("1170.00")));

    // The page prints through the view.
    const QString pdf = Path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(View()->PrintToPdf(pdf));
    // A file can exist and still be empty, so the size is checked as well.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // Emptied first, so that requests[0] below is the one made by the click.
    Doc()->requests.clear();
    View()->GetBrowser()->page()->runJavaScript(QStringLiteral("document.querySelector('a').click();"));
    // The click reaches the document through the engine, not within the call above. This is an
    // ASSERT because the next lines index into the list.
    ASSERT_TRUE(WaitUntil([&] { return !Doc()->requests.isEmpty(); }));
    EXPECT_EQ(Doc()->requests[0].list, QStringLiteral("tax"));
    EXPECT_EQ(Doc()->requests[0].code, 1);
}

// The print command on a report: a print that fails says why, and the next one in the run prints.
TEST_F(ReportViewTest, AReportThatDoesNotPrintSaysWhyAndTheNextPrintWorks)
{
    // The insert below names customer 1 outright, relying on this being the first customer in the
    // test's new database.
    AddCustomer(QStringLiteral("אורן תרגומים"));
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_IssueDate, Invoice_FinalCost_Curr1, "
                        "Invoice_Vat, Invoice_WithVat, Invoice_StatusCode) VALUES (1, '2026-06-01 10:00:00', 1000, "
                        "170, 1170, 1)"));
    ASSERT_TRUE(TaxInvoicesReport());
    ASSERT_TRUE(WaitForPage(Path(QStringLiteral("report1.htm"))));
    QString file;
    // The handler stands in for the print dialog and sends the output to a PDF file. It captures
    // file by reference, so one handler serves both rounds with the name set just before each
    // print.
    AfxSetPrintDialogHandler([&file](PrintTarget& target) {
        target.printerName.clear();
        target.pdfFile = file;
        return true;
    });
    // The failing print comes first: the folder "gone" is not created, so its file cannot be
    // written. The second round then shows that the failure left nothing behind that stops
    // printing.
    for (const QString& name : { QStringLiteral("gone/report.pdf"), QStringLiteral("report.pdf") }) {
        SCOPED_TRACE(name.toStdString());
        file = Path(name);
        // Messages add up over the whole test, so each round compares with the count it started
        // from.
        const qsizetype messages = Messages().size();
        // The answer must be queued before printing, since the message comes up during
        // OnFilePrint().
        if (name.startsWith(u"gone"))
            AnswerMessage(QStringLiteral("הדפסת המסמך נכשלה: לא ניתן היה לכתוב את קובץ ה-PDF"));
        View()->OnFilePrint();
        EXPECT_EQ(Messages().size(), messages + (name.startsWith(u"gone") ? 1 : 0));
        // QFileInfo gives size 0 for a file that does not exist, so one comparison covers both
        // rounds: no file for "gone", more than 1000 bytes for the other.
        EXPECT_EQ(QFileInfo(file).size() > 1000, !name.startsWith(u"gone"));
    }
    // The handler outlives this function unless it is removed, and it refers to the local variable
    // file.
    AfxSetPrintDialogHandler(nullptr);
}

// With no invoices stored the build returns false and the view goes to na.htm. No report file may
// be written, and the writer must not count a report as shown.
TEST_F(ReportViewTest, AReportWithoutRowsShowsTheNoResultsPage)
{
    EXPECT_FALSE(TaxInvoicesReport());
    ASSERT_TRUE(WaitForPage(Path(QStringLiteral("na.htm"))));
    EXPECT_TRUE(ShownText().contains(QStringLiteral("אין תוצאות")));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("report1.htm"))));
    EXPECT_FALSE(Doc()->Reports().Writer().m_bReportShown);
}

// A report cell reads in its own text's direction, as the engine lays it out: a Latin customer's name
// left to right (its full stop at its end, right of its first letter), a Hebrew subject right to left.
TEST_F(ReportViewTest, ALatinNameInAReportIsLaidOutLeftToRight)
{
    // The name ends in a full stop on purpose: a full stop has no direction of its own, so in a
    // right-to-left cell it would be drawn at the left, before the G.
    const long customer = AddCustomer(QStringLiteral("Global Lingo Inc."));
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_IssueDate, Invoice_FinalCost_Curr1, "
                        "Invoice_Vat, Invoice_WithVat, Invoice_StatusCode, Invoice_Desc) VALUES "
                        "(?, '2026-06-01 10:00:00', 1000, 170, 1170, 1, 'תרגום חוזה')"),
        { qlonglong(customer) });
    ASSERT_TRUE(TaxInvoicesReport());
    ASSERT_TRUE(WaitForPage(Path(QStringLiteral("report1.htm"))));
    // Cells are found by their whole trimmed text, and 'cell missing' keeps a failed lookup apart
    // from a wrong direction. The letter function measures the left edge of one character through
    // a range, which needs the cell's first child to be the text itself. The three answers come
    // back joined in one string.
    const QString laidOut = Evaluate(QStringLiteral(R"(
        (function () {
            const cells = Array.from(document.querySelectorAll('td'));
            const cell = (text) => cells.find((c) => c.textContent.trim() === text);
            const latin = cell('Global Lingo Inc.');
            const hebrew = cell('תרגום חוזה');
            if (!latin || !hebrew)
                return 'cell missing';
            const text = latin.firstChild;
            const letter = (at) => {
                const range = document.createRange();
                range.setStart(text, at);
                range.setEnd(text, at + 1);
                return range.getBoundingClientRect().left;
            };
            const stopAtEnd = letter(text.length - 1) > letter(0);
            return [getComputedStyle(latin).direction, getComputedStyle(hebrew).direction, stopAtEnd].join(' ');
        })())"))
                                .toString();
    EXPECT_EQ(laidOut, QStringLiteral("ltr rtl true"));
}
