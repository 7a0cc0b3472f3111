/*
 * Prepares a test's folder, database and global printer for the printing tests, and reads back
 * what was printed. SetUp points AfxPrinter() at a PDF file and installs a handler that counts
 * print dialogs; TearDown removes what would outlive the test. WritePages, the letterhead writers
 * and the Add methods make the input, RecordingBuilder and PrintTaxInvoice feed it to
 * CPrintHandOff, and WaitShown, Printed and PageShownIn look at the files that result. For paper
 * prints a shell script takes the place of lp and leaves numbered files, which Jobs and
 * JobArguments read.
 */
#include "tests/printing/PrintingFixture.h"

#include "common/UnicodeTextFile.h"
#include "documents/InvoiceDocuments.h"
#include "platform/web/PrintSetup.h"
#include "resources/main/MainResources.h"
#include "tests/printing/PdfPages.h"
#include "tests/support/MimeParts.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>

PrintingTest::PrintingTest() = default;

PrintingTest::~PrintingTest() = default;

void PrintingTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
    SetIni(QStringLiteral("PausePrint"), 0);
    m_printed = Path(QStringLiteral("printed.pdf"));
    // The printer is global, so a title or file left by an earlier test has to be cleared before
    // this test's file is set.
    AfxPrinter() = PrintTarget();
    AfxPrinter().pdfFile = m_printed;
    // Leaves the target as it is, so an accepted dialog prints to m_printed like a direct print.
    // The handler captures this, which is why TearDown has to remove it before the fixture is
    // destroyed.
    AfxSetPrintDialogHandler([this](PrintTarget&) {
        ++m_printDialogs;
        return m_acceptPrintDialog;
    });
}

void PrintingTest::TearDown()
{
    // Destroys the ScopedEnv that holds the changed PATH. It is empty and does nothing in tests
    // that didn't call UseStandInPrintSystem.
    m_path.reset();
    AfxSetPrintDialogHandler(nullptr);
    VaroxTest::TearDown();
}

void PrintingTest::UseStandInPrintSystem()
{
    const QString bin = Path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile lp(bin + QStringLiteral("/lp"));
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    const QByteArray folder = Path(QString()).toUtf8();
    // The script works in the test's folder, so the file it is given needs an absolute path. It
    // fails if lp-refuses exists; otherwise it takes the first free number, writes its arguments
    // one to a line, and copies the last argument, which the empty loop leaves in $last, to
    // job-N.pdf. The arguments are written before the PDF, so a job that Jobs() counts already has
    // them.
    lp.write("#!/bin/sh\n"
             "cd '"
        + folder
        + "' || exit 1\n"
          "[ -e lp-refuses ] && { echo 'lp: the printer is not accepting jobs' >&2; exit 1; }\n"
          "n=1\n"
          "while [ -e job-$n.pdf ]; do n=$((n + 1)); done\n"
          "printf '%s\\n' \"$@\" > job-$n.arguments\n"
          "for last; do :; done\n"
          "/bin/cp \"$last\" job-$n.pdf\n");
    // Closing writes out the buffered text; the script must be complete and executable before
    // anything runs it.
    lp.close();
    ASSERT_TRUE(lp.setPermissions(lp.permissions() | QFile::ExeOwner));
    // The folder goes in front so that this lp is found before a real one, and the old PATH stays
    // behind it for other programs.
    m_path = std::make_unique<ScopedEnv>("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));
}

// The script looks for this file on each run, so a test can switch between refusing and accepting
// from one job to the next.
void PrintingTest::RefuseJobs(bool refuse)
{
    QFile mark(Path(QStringLiteral("lp-refuses")));
    if (refuse)
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    else
        mark.remove();
}

// Counts upwards from 1 and stops at the first missing number, which matches how the script
// numbers its jobs: with job-1.pdf and job-2.pdf present the result is 2.
int PrintingTest::Jobs() const
{
    int jobs = 0;
    while (QFile::exists(Path(QStringLiteral("job-%1.pdf").arg(jobs + 1))))
        ++jobs;
    return jobs;
}

QStringList PrintingTest::JobArguments(int job) const
{
    QStringList arguments
        = QString::fromUtf8(FileBytes(QStringLiteral("job-%1.arguments").arg(job))).split(u'\n', Qt::SkipEmptyParts);
    if (!arguments.isEmpty())
        arguments.removeLast();
    return arguments;
}

// Writes the three pages that the dialog works with, each holding its own file name and the mark,
// so that a print can be traced to its page. The dialog deletes them when it closes, so they have
// to be written again before the next one. A failed ASSERT here leaves this method but doesn't
// stop the calling test.
void PrintingTest::WritePages(const QString& mark)
{
    for (const char* name : { "orig.htm", "copy.htm", "m.htm" }) {
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(Path(QLatin1String(name)),
            CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
        // Both values go into one arg call, so a percent sign in the mark isn't taken for a place
        // to fill in.
        ASSERT_TRUE(file.WriteString(QStringLiteral("<html><head><meta http-equiv='content-type' "
                                                    "content='text/html;charset=windows-1255' /></head>"
                                                    "<body dir=rtl><p>%1 %2</p></body></html>")
                                         .arg(QLatin1String(name), mark)));
        file.Close();
    }
}

// Gives an empty array for a file that can't be opened, the same as for an empty file.
QByteArray PrintingTest::FileBytes(const QString& relative) const
{
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintingTest::WriteLetterhead()
{
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("templates")));
    for (const auto& [name, text] : { std::pair { "heb", QStringLiteral("<div>[שם העסק] תאריך: [תאריך]</div>") },
             std::pair { "eng", QStringLiteral("<div>[שם העסק בלועזית] Date: [תאריך]</div>") } }) {
        CUnicodeTextFile letterhead;
        ASSERT_TRUE(letterhead.Open(Path(QStringLiteral("templates/%1 template 1.htm").arg(QLatin1String(name))),
            CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
        letterhead.WriteString(text);
        letterhead.Close();
    }
}

// Expects UTF-16 with a little-endian byte order mark and gives a null string for anything else, a
// missing file included. The mark's two bytes are skipped and not counted: 10 bytes make 10 / 2 -
// 1 = 4 characters.
QString PrintingTest::PageText(const QString& relative) const
{
    const QByteArray bytes = FileBytes(relative);
    if (!bytes.startsWith("\xFF\xFE"))
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), bytes.size() / 2 - 1);
}

// The call is recorded even when the builder is told to fail, but the pages are then not written.
// The recorded Invoice_Printed is the value at the moment of the build, which lets a test prove
// that the mark comes later; it is 0 when no invoice has that code.
CPrintHandOff::Builder PrintingTest::RecordingBuilder(bool result)
{
    return [this, result](long code, int english, int mode) {
        const long printed
            = Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice WHERE Invoice_Code = ?"), { qint64(code) })
                  .toLongLong();
        m_builds.append({ code, english, mode, printed });
        if (result)
            WritePages(QStringLiteral("mode %1").arg(mode));
        return result;
    };
}

// The amounts agree with each other: 17 percent of 1000 is 170, which makes 1170. Invoice_Printed
// starts at 0, so a later nonzero value comes from the print.
long PrintingTest::AddTaxInvoice(long customer, int statusCode)
{
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_StatusCode, Invoice_Printed, "
                        "Invoice_IssueDate, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue, "
                        "Invoice_Curr1_Code, Invoice_Curr2_Code) VALUES (%1, %2, 0, '2026-12-16 00:00:00', 1000, 170, "
                        "1170, 17, 1, 1)")
             .arg(customer)
             .arg(statusCode));
    return LastCode(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"));
}

// Uses the program's own builder where RecordingBuilder writes simple pages, so the database and
// the letterhead must be filled first. The number shown is the invoice's code plus 1000, and there
// is no way back to a document.
void PrintingTest::PrintTaxInvoice(long invoice, long customer, int english, int mode)
{
    CPrintHandOff(
        PrintKind::Tax(),
        [](long code, int english, int mode) {
            return CInvoiceDocuments(DocumentKind::Tax).BuildDocument(code, english, mode);
        },
        CPrintHandOff::NumberOffset(1000), nullptr)
        .PrintDocument(invoice, customer, english, mode);
}

// The address is a QVariant so that a test can store NULL, which a default QVariant binds.
void PrintingTest::AddContact(long customer, const QString& name, const QVariant& email)
{
    Exec(QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_Email, Contact_CustomerCode) VALUES (?, ?, %1)")
             .arg(customer),
        { name, email });
}

// Takes the full file name, extension included, where the overload without arguments writes its
// two fixed templates.
void PrintingTest::WriteLetterhead(const QString& name, const QString& text)
{
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("templates")));
    CUnicodeTextFile letterhead;
    ASSERT_TRUE(letterhead.Open(Path(QStringLiteral("templates/") + name),
        CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
    letterhead.WriteString(text);
    letterhead.Close();
}

// The dialog deletes orig.htm once its page has been shown, so the missing file is the signal. The
// pages must have been written before, or this returns true at once.
bool PrintingTest::WaitShown()
{
    return WaitUntil([this] { return !QFile::exists(Path(QStringLiteral("orig.htm"))); });
}

// A missing file has size 0 as well, so this is false both when nothing was printed and when the
// file is empty.
bool PrintingTest::Printed() const
{
    return QFileInfo(m_printed).size() > 0;
}

// Relies on the file name that WritePages puts into the text. If several words match, the last one
// counts; with none the result is empty.
QString PrintingTest::PageShownIn(const QString& pdf)
{
    QString name;
    for (const PdfPage& page : ReadPdfPages(pdf))
        for (const PdfWord& word : page.words)
            if (word.text.endsWith(QLatin1String(".htm")))
                name = word.text;
    return name;
}

long PrintingTest::AddLongInvoice()
{
    WriteLetterhead();
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name) VALUES ('אורן תרגומים')"));
    const long customer = AddCustomer(QStringLiteral("משרד כהן ושות'"));
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_StatusCode, Invoice_IssueDate, "
                        "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue, Invoice_Curr1_Code) "
                        "VALUES (%1, 1, '2026-12-14 00:00:00', 10000, 1800, 11800, 18, 1)")
             .arg(customer));
    const long invoice = LastCode(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"));
    for (int work = 1; work <= kLongInvoiceWorks; ++work) {
        // Each description has six lines with a text of their own, for work 3 R3a to R3f, so that
        // ExpectLongInvoicePages can find each line and notice a row cut in two. The cost agrees
        // with the count: 1000 words at 0.25 make 250.
        Exec(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode, Work_IssueDate, Work_Desc, Work_WordsCount, "
                            "Work_CostPerWord, Work_FinalCost) VALUES (%1, '2026-12-01 00:00:00', ?, 1000, 0.25, 250)")
                 .arg(customer),
            { QStringLiteral("R%1a\nR%1b\nR%1c\nR%1d\nR%1e\nR%1f").arg(work) });
        // LastCode has to be read before the next work is added, since it links the work just
        // inserted to the invoice.
        Exec(
            QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%1, %2)")
                .arg(invoice)
                .arg(LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"))));
    }
    return invoice;
}

void PrintingTest::ExpectLongInvoicePages(const QString& pdf)
{
    const QList<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_GE(pages.size(), 2);

    for (qsizetype p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        SCOPED_TRACE(QStringLiteral("page %1").arg(p + 1).toStdString());
        ASSERT_FALSE(page.ink.isEmpty());
        // The gaps between the printed area and the paper's edges, in points. Dividing by
        // kPointsPerMillimetre turns them into millimetres, and 10 mm is the least allowed on any
        // side.
        const double margins[] = { page.ink.left(), page.ink.top(), page.size.width() - page.ink.right(),
            page.size.height() - page.ink.bottom() };
        for (const double margin : margins)
            EXPECT_GE(margin / kPointsPerMillimetre, 10.0) << "left, top, right, bottom: " << margins[0] << ", "
                                                           << margins[1] << ", " << margins[2] << ", " << margins[3];
    }

    // Where each line of each row stands; every row whole on one page.
    QList<qsizetype> rowPages;
    QMap<qsizetype, double> firstRowTop; // by page
    for (int work = 1; work <= kLongInvoiceWorks; ++work) {
        // Holds the page of each line found for this row, so a whole row on the second page gives
        // six times 1.
        QList<qsizetype> found;
        for (const char line : { 'a', 'b', 'c', 'd', 'e', 'f' }) {
            const QString text = QStringLiteral("R%1%2").arg(work).arg(QLatin1Char(line));
            for (qsizetype p = 0; p < pages.size(); ++p)
                for (const PdfWord& word : pages[p].words)
                    if (word.Is(text)) {
                        found << p;
                        // Keeps the smallest top, which is the highest line, because positions are
                        // measured downwards. The default makes the first word found on a page its
                        // own starting value: tops of 120 and then 90 leave 90.
                        firstRowTop[p] = std::min(firstRowTop.value(p, word.box.top()), word.box.top());
                    }
        }
        // Fewer than six means that a line is missing, more that one was printed twice. It must
        // stop here on an empty list, as found.first() below needs an element.
        ASSERT_EQ(found.size(), 6) << "work " << work;
        // With pages 0, 0, 0, 0, 1, 1 the count of the first page is 4, so the row was split.
        EXPECT_EQ(found.count(found.first()), 6) << "work " << work << " cut across pages";
        rowPages << found[0];
    }
    EXPECT_GT(rowPages.last(), rowPages.first()) << "the rows run over more than one page";

    // Every page that holds rows shows the table's head above them.
    for (auto it = firstRowTop.constBegin(); it != firstRowTop.constEnd(); ++it) {
        // The heading must end above the page's first row, so the same word further down, in a row
        // or below the table, doesn't pass for it. Pages without rows, such as one with totals
        // alone, aren't in the map and need no heading.
        const QList<PdfWord>& words = pages[it.key()].words;
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
            [&](const PdfWord& word) { return word.Is(QStringLiteral("תיאור")) && word.box.bottom() <= it.value(); }))
            << "no table head on page " << it.key() + 1;
    }
}
