#pragma once

#include "printing/PrintHandOff.h"
#include "tests/support/VaroxFixture.h"

#include <QList>
#include <QString>
#include <memory>

class CInvoicePrintDlg;
class ScopedEnv;

// A program folder with pages to show, a printer that writes a PDF file in it instead of paper, and a
// print dialog that a test answers (it counts how often it was asked).
class PrintingTest : public VaroxTest {
public:
    PrintingTest();
    ~PrintingTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // The three pages as the builders write them (UTF-16LE with a byte-order mark), each naming the
    // page and the mark.
    void WritePages(const QString& mark);
    QByteArray FileBytes(const QString& relative) const;
    // The Hebrew and English letterhead templates the program's own page builders fill.
    void WriteLetterhead();
    // A page file as text (UTF-16LE after its byte-order mark); empty when it is not there.
    QString PageText(const QString& relative) const;

    // One call of a builder: what it was asked, and whether the document was marked printed then.
    struct BuildCall {
        long code;
        int english;
        int mode;
        long printed;
        bool operator==(const BuildCall&) const = default;
    };
    // A builder that writes the pages and records its calls; it answers `result`.
    CPrintHandOff::Builder RecordingBuilder(bool result = true);

    long AddTaxInvoice(long customer, int statusCode = 1);
    // Builds the tax invoice's pages and hands them to the print dialog, as the invoices list does.
    static void PrintTaxInvoice(long invoice, long customer, int english, int mode);
    // A tax invoice of kLongInvoiceWorks works, each with a description of six lines ("R<work>a" to
    // "R<work>f"): a row cut by a page break would leave its lines on two pages. Returns its code.
    static constexpr int kLongInvoiceWorks = 40;
    long AddLongInvoice();
    // The long invoice's pages in a PDF file as a reader sees them: margins of at least 10 mm on every
    // side, every row whole on one page, the rows over more than one page, and the table's head on
    // every page that holds rows.
    void ExpectLongInvoicePages(const QString& pdf);
    void AddContact(long customer, const QString& name, const QVariant& email);
    // Writes a letterhead file of the templates folder ("header.htm", a customer's template), as the program writes
    // one.
    void WriteLetterhead(const QString& name, const QString& text);

    // Waits until the page has loaded and what its loading starts (a print) has run: the original
    // page file is deleted as soon as a page is shown.
    bool WaitShown();
    bool Printed() const;
    // Which page file ("orig.htm", "copy.htm", "m.htm") a PDF file shows, as WritePages writes them;
    // empty when it shows none.
    static QString PageShownIn(const QString& pdf);

    // A stand-in for the print system's submit command ("lp"), first on the PATH until the test ends: it
    // keeps the n-th file it is handed as "job-n.pdf" in the program folder, and refuses jobs while
    // RefuseJobs(true) holds. A paper print to printer "Office" then reaches it.
    void UseStandInPrintSystem();
    void RefuseJobs(bool refuse);
    // How many jobs the stand-in took, and the arguments of the n-th (from 1) without the file's path.
    int Jobs() const;
    QStringList JobArguments(int job) const;

    QString m_printed; // what the printer wrote
    int m_printDialogs = 0;
    bool m_acceptPrintDialog = true;
    QList<BuildCall> m_builds;

private:
    std::unique_ptr<ScopedEnv> m_path;
};
