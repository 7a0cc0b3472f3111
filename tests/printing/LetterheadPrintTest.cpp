// The letterhead on a printed page: the shipped English one, read back with poppler's tools (a contact line too long
// for the page breaks between its items, never inside the business's street address), and the logo.
#include "common/TextHelpers.h"
#include "printing/InvoicePrintDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <algorithm>
#include <sys/stat.h>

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
    PrintTaxInvoice(invoice, 0, 1, 2);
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

// A logo whose picture is no regular file (a pipe, which the web engine would wait on for good, a folder, a file gone
// since it was chosen) is left out of the page, which loads and prints without it; a picture file is shown.
TEST_F(PrintingTest, ALogoThatIsNoPictureFileIsLeftOutAndThePagePrints)
{
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("logos/folder.png")));
    WriteLetterhead(QStringLiteral("logo.htm"), QStringLiteral("<div>[קובץ לוגו] [שם העסק] תאריך: [תאריך]</div>"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(Path(QStringLiteral("logos/it's <logo>.png"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("logos/pipe.png"))).constData(), 0600), 0);
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name) VALUES ('אורן תרגומים')"));
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Status, Customer_Template) "
                        "VALUES ('משרד כהן ושות''', 0, 'logo')"));
    const long invoice = AddTaxInvoice(LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code")));

    // A path stored as typed, with a blank, a line break or a direction mark around it (a previous version showed
    // its picture), is read as a path.
    const struct {
        const char* logo;
        const char16_t* around;
        bool shown;
    } cases[] = {
        { "logos/pipe.png", u"", false },
        { "logos/folder.png", u"", false },
        { "logos/gone.png", u"", false },
        { "logos/it's <logo>.png", u"", true },
        { "logos/it's <logo>.png", u" ", true },
        { "logos/it's <logo>.png", u"\n", true },
        { "logos/it's <logo>.png", u"\u200F", true },
    };
    for (const auto& c : cases) {
        const QString logo = Path(QString::fromUtf8(c.logo));
        SCOPED_TRACE(c.logo + QString::fromUtf16(c.around).toStdString());
        Exec(QStringLiteral("UPDATE TblSetup SET Setup_Logo = ?"), { logo + QString::fromUtf16(c.around) });
        QFile::remove(m_printed);
        QString page;
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_TRUE(WaitUntil([this] { return Printed(); }));
            page = PageText(QFileInfo(d.ShownPage().toLocalFile()).fileName());
            return d.Click(IDOK);
        });
        PrintTaxInvoice(invoice, 0, 1, 2);
        EXPECT_TRUE(Printed());
        EXPECT_TRUE(page.contains(QStringLiteral("אורן תרגומים"))) << page.toStdString();
        EXPECT_EQ(page.contains(QStringLiteral("<img src='") + HtmlEscape(logo) + u'\''), c.shown);
    }
}
