// What a print puts on paper: the program's own pages of a long invoice, printed to Qt's PDF printer,
// read back with poppler's tools as a reader would.
#include "printing/InvoicePrintDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/PrintingFixture.h"

TEST_F(PrintingTest, PrintOfALongInvoiceIsTextWithMarginsWholeRowsAndItsHeadOnEachPage)
{
    const long invoice = AddLongInvoice();
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitShown());
        EXPECT_TRUE(Printed());
        return d.Click(IDOK);
    });
    PrintTaxInvoice(invoice, 0, 0, 1);
    ASSERT_TRUE(Printed());

    EXPECT_FALSE(ReadPdfFonts(m_printed).isEmpty()) << "the text is set in fonts, not drawn as a picture";
    ExpectLongInvoicePages(m_printed);
    const QList<PdfPage> pages = ReadPdfPages(m_printed);
    ASSERT_FALSE(pages.isEmpty());
    const QList<PdfWord>& first = pages.first().words;
    // The letterhead, the mark of the original and the customer, as words a reader can search and copy.
    for (const QString& word : { QStringLiteral("אורן"), QStringLiteral("מקור"), QStringLiteral("כהן") })
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const PdfWord& w) { return w.Is(word); }))
            << word.toStdString();
}
