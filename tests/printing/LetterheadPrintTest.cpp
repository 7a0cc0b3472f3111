// The shipped English letterhead on a printed page, read back with poppler's tools: a contact line too
// long for the page breaks between its items, never inside the business's street address.
#include "documents/InvoiceDocuments.h"
#include "printing/InvoicePrintDlg.h"
#include "printing/PrintHandOff.h"
#include "resources/main/resource.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <algorithm>

TEST_F(PrintingTest, TheEnglishLetterheadKeepsTheStreetAddressOnOneLine)
{
    const QDir shipped(QStringLiteral(VAROX_SOURCE_DIR "/resources/templates"));
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("templates")));
    for (const QString& file : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(file), Path(QStringLiteral("templates/") + file)));
    Exec(QStringLiteral(
        "INSERT INTO TblSetup (Setup_Name, Setup_EngName, Setup_BusinessNumber, Setup_EngAddress, Setup_Phone, "
        "Setup_Mobile, Setup_Fax, Setup_Email, Setup_HomePage) VALUES ('אורן תרגומים', 'Oren Translations', "
        "'512345678', '97 Jaffa St., Jerusalem', '02-6251234', '054-7654321', '02-6251235', "
        "'office@oren-translations.example', 'www.oren-translations-jerusalem.example')"));
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Status, Customer_IsAbroad, "
                        "Customer_Template) VALUES ('Baker & Partners LLP', 0, -1, 'eng template 1')"));
    const long invoice = AddTaxInvoice(LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code")));

    // The copy, in English, prints as the dialog opens.
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitUntil([this] { return Printed(); }));
        return d.Click(IDOK);
    });
    CPrintHandOff(
        PrintKind::Tax(),
        [](long code, int english, int mode) {
            return CInvoiceDocuments(DocumentKind::Tax).BuildDocument(code, english, mode);
        },
        CPrintHandOff::NumberOffset(1000), nullptr)
        .PrintDocument(invoice, 0, 1, 2);
    ASSERT_TRUE(Printed());

    const QList<PdfPage> pages = ReadPdfPages(m_printed);
    ASSERT_FALSE(pages.isEmpty());
    const QList<PdfWord>& words = pages.first().words;
    const auto top = [&words](const QString& word) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.Is(word); });
        return found == words.end() ? -1.0 : found->box.top();
    };
    const double street = top(QStringLiteral("97"));
    ASSERT_GE(street, 0) << "the address is on the page";
    for (const char* word : { "Jaffa", "St.,", "Jerusalem" })
        EXPECT_NEAR(top(QString::fromLatin1(word)), street, 1) << word;
    // The line is too long for the page: it does break, after one of its items.
    EXPECT_GT(top(QStringLiteral("www.oren-translations-jerusalem.example")), street + 1);
}
