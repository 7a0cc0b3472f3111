/*
 * Builds tax invoices under changed letterheads, business details, customers and files, and looks
 * at the pages or at the failure that follows. AddInvoice stores a customer, one work and a linked
 * invoice and returns the invoice's code; Build turns that code into pages with a new
 * CInvoiceDocuments. What carries over from one build to the next is therefore in the database and
 * the program folder, above all templates/header.htm, which several tests remove or overwrite
 * first. An expected message has to be announced with AnswerMessage before the build that shows
 * it.
 */
#include "common/UnicodeTextFile.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "tests/documents/DocumentsFixture.h"

#include <QDir>
#include <QFile>
#include <functional>

// What every billing document's pages share: the mark of each page, the mail page's differences,
// the letterhead and its date, and the failures that must not leave an empty page to print.
class DocumentFrameTest : public DocumentsTest {
protected:
    // The defaults agree with each other: 3 pages at 100.0 make 300.0, 18% VAT is 54.0, and
    // together 354.0. A caller that overrides one of them has to keep the rest in step if the test
    // reads the sums.
    long AddInvoice(const QVariantMap& customer = {}, const QVariantMap& invoice = {})
    {
        const long customerCode = AddCustomer(QStringLiteral("לקוח"), customer);
        const long work = AddWork(customerCode, QStringLiteral("2026-12-01"),
            { { QStringLiteral("Work_Desc"), QStringLiteral("תרגום") }, { QStringLiteral("Work_PagesCount"), 3 },
                { QStringLiteral("Work_CostPerPage"), 100.0 }, { QStringLiteral("Work_FinalCost"), 300.0 } });
        QVariantMap values { { QStringLiteral("Invoice_FinalCost_Curr1"), 300.0 },
            { QStringLiteral("Invoice_Vat"), 54.0 }, { QStringLiteral("Invoice_WithVat"), 354.0 } };
        // Inserting a map replaces the values of keys already there, so the caller's columns win
        // over these defaults.
        values.insert(invoice);
        const long code = AddDocument(QStringLiteral("TblInvoice"), customerCode, values);
        Link(QStringLiteral("TblInvoiceWork"), code, work);
        return code;
    }
    // The abroad argument is separate from the customer's Customer_IsAbroad column; a test of a
    // customer abroad sets both. The result is false when the build fails.
    static bool Build(long code, int abroad = 0)
    {
        CInvoiceDocuments documents(DocumentKind::Tax);
        return documents.BuildDocument(code, abroad, 1);
    }
};

TEST_F(DocumentFrameTest, TheMailPageDiffersFromTheCopyOnlyInItsBodyTagScriptAndFirstImage)
{
    struct Case {
        QString letterhead;
        QString mailLetterhead;
    };
    // One letterhead has no image and the other has two, with a.png before the name and b.png
    // after it. The second shows that the mail page drops the first image and keeps the next.
    const QList<Case> cases {
        { QStringLiteral("<p>[שם העסק]</p>"), QStringLiteral("<p><bdi>אורן תרגומים</bdi></p>") },
        { QStringLiteral("<p><img src='a.png'>[שם העסק]<img src='b.png'></p>"),
            QStringLiteral("<p><bdi>אורן תרגומים</bdi><img src='b.png'></p>") },
    };
    for (const Case& c : cases) {
        QFile::remove(Path(QStringLiteral("templates/header.htm")));
        WriteTemplate(QStringLiteral("heb template 1.htm"), c.letterhead);
        // A DELETE leaves sqlite_sequence as it is, so the next invoice gets a new key and the
        // link row of the round before does not attach to it.
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        ASSERT_TRUE(Build(AddInvoice()));
        QString copy = Page(DocumentPages::CopyPath());
        const QString mail = Page(DocumentPages::MailPath());
        EXPECT_TRUE(mail.contains(c.mailLetterhead));
        EXPECT_FALSE(mail.contains(QStringLiteral("<script")));
        // Cuts from the start of the script tag through its closing tag; 9 is the length of
        // "</script>", as indexOf gives the place where that tag begins.
        copy.remove(copy.indexOf(QStringLiteral("<script")),
            copy.indexOf(QStringLiteral("</script>")) + 9 - copy.indexOf(QStringLiteral("<script")));
        copy.replace(QStringLiteral("<body onLoad='javascript:printDocument();'>"), QStringLiteral("<body>"));
        // For the letterhead without an image both arguments are empty strings, and replacing
        // nothing by nothing leaves the copy as it was.
        copy.replace(
            c.letterhead.contains(QStringLiteral("<img")) ? QStringLiteral("<img src='a.png'>") : QString(), QString());
        // Once the three known differences are taken out of the copy, the rest has to be equal to
        // the last character, so any further difference between the two pages fails here.
        EXPECT_EQ(mail, copy);
    }
}

TEST_F(DocumentFrameTest, AnEmptyIssueDateLeavesTheDatePlaceholder)
{
    // An invalid QVariant is bound as NULL and replaces the issue date AddDocument would give. The
    // second build stores 1970-01-01 instead, which counts as no date in the same way.
    ASSERT_TRUE(Build(AddInvoice({}, { { QStringLiteral("Invoice_IssueDate"), QVariant() } })));
    EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(QStringLiteral("תאריך: [תאריך]</div>")));
    ASSERT_TRUE(
        Build(AddInvoice({}, { { QStringLiteral("Invoice_IssueDate"), QStringLiteral("1970-01-01 00:00:00") } })));
    EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(QStringLiteral("תאריך: [תאריך]</div>")));
}

TEST_F(DocumentFrameTest, ALockedOriginalPageIsReportedAndNoOtherPageIsWritten)
{
    // A folder where the page should be cannot be opened for writing, whoever runs the test.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("orig.htm")));
    // Announced before the build, because the message comes up while BuildDocument runs. The
    // second build below needs its own announcement.
    AnswerMessage(QStringLiteral("לא ניתן לפתוח קובץ לכתיבה"));
    EXPECT_FALSE(Build(AddInvoice()));
    // No build in this test gets past the original, so a copy or mail page found here could only
    // come from a build that went on after the failure.
    EXPECT_FALSE(QFile::exists(DocumentPages::CopyPath()));
    EXPECT_FALSE(QFile::exists(DocumentPages::MailPath()));
    // For a customer abroad the English half is not made either.
    AnswerMessage(QStringLiteral("לא ניתן לפתוח קובץ לכתיבה"));
    EXPECT_FALSE(Build(AddInvoice({ { QStringLiteral("Customer_IsAbroad"), -1 } }), 1));
    EXPECT_FALSE(QFile::exists(DocumentPages::CopyPath()));
    EXPECT_FALSE(QFile::exists(DocumentPages::MailPath()));
}

TEST_F(DocumentFrameTest, AMissingDocumentOrTemplateIsReportedAndNoPageIsWritten)
{
    struct Case {
        QVariantMap customer;
        long code; // 0: the invoice added
        QString message;
    };
    // In the first case the invoice added is ignored and code 99, which no row has, is built. In
    // the second the invoice exists, but its customer names a template that is not in the folder,
    // and the message has to name that file.
    const QList<Case> cases {
        { {}, 99, QStringLiteral("המסמך לא נמצא") },
        { { { QStringLiteral("Customer_Template"), QStringLiteral("חסרה") } }, 0, QStringLiteral("\"חסרה.htm\"") },
    };
    for (const Case& c : cases) {
        const long code = AddInvoice(c.customer);
        AnswerMessage(c.message);
        EXPECT_FALSE(Build(c.code ? c.code : code));
        for (const QString& path :
            { DocumentPages::OriginalPath(), DocumentPages::CopyPath(), DocumentPages::MailPath() })
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    // Without the chosen template there is no letterhead to print on, whatever an earlier build left in header.htm.
    ASSERT_TRUE(Build(AddInvoice()));
    // The build above succeeded and wrote header.htm, so what is missing now is the template
    // alone. That build also wrote the three pages, so their absence cannot be checked here as it
    // is in the loop.
    QFile::remove(Path(QStringLiteral("templates/heb template 1.htm")));
    AnswerMessage(QStringLiteral("\"heb template 1.htm\""));
    EXPECT_FALSE(Build(AddInvoice()));
}

TEST_F(DocumentFrameTest, ACustomerTemplateIsABareNameOfTheTemplatesFolder)
{
    WriteTemplate(QStringLiteral("שלנו.htm"), QStringLiteral("<p>לקוח מיוחד [שם העסק]</p>"));
    // Lies one folder above templates, where both "../outside" and the full path would lead if
    // they were followed with ".htm" added.
    QFile outside(Path(QStringLiteral("outside.htm")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("<p>outside</p>");
    outside.close();
    struct Case {
        QString customerTemplate;
        QString letterhead;
    };
    // A name with a path in it falls back to the business letterhead and the build succeeds,
    // unlike a bare name whose file is missing, which fails the build.
    const QList<Case> cases {
        { QStringLiteral("שלנו"), QStringLiteral("<p>לקוח מיוחד <bdi>אורן תרגומים</bdi></p>") },
        { QStringLiteral("../outside"), QStringLiteral("<div class='lh'><bdi>אורן תרגומים</bdi>") },
        { Path(QStringLiteral("outside")), QStringLiteral("<div class='lh'><bdi>אורן תרגומים</bdi>") },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Build(AddInvoice({ { QStringLiteral("Customer_Template"), c.customerTemplate } })));
        const QString page = Page(DocumentPages::OriginalPath());
        // The "<br />" in front ties the match to the place where the letterhead begins, so the
        // same text elsewhere on the page does not count.
        EXPECT_TRUE(page.contains(QStringLiteral("<br />") + c.letterhead)) << c.customerTemplate.toStdString();
        // Neither the other file's text nor the name stored for the customer may show on the page.
        EXPECT_FALSE(page.contains(QStringLiteral("outside")));
    }
}

// The business letterhead is the office's template filled with the details stored at the build: whatever changed since
// header.htm was written, here or on another PC, shows on the next page, and header.htm follows.
TEST_F(DocumentFrameTest, TheBusinessLetterheadIsMadeFromTheTemplateAndTheDetailsAsTheyAreNow)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        QString letterhead;
    };
    // The cases run in this order and each starts from what the one before left: the number
    // 087654321 stored in the third is still expected in the fourth. Each expected text stops
    // before the date's value, so the same string can be compared with both the page and
    // header.htm.
    const Case cases[] = {
        { "header.htm left as it was", [] {},
            QStringLiteral("<div class='lh'><bdi>אורן תרגומים</bdi> - <bdi>עוסק מורשה</bdi> "
                           "<bdi style='white-space: nowrap'>512345678</bdi><br><img src='logo.png'>") },
        { "header.htm from an earlier version",
            [this] { WriteTemplate(QStringLiteral("header.htm"), QStringLiteral("<p>ישן</p>")); },
            QStringLiteral("<div class='lh'><bdi>אורן תרגומים</bdi> - <bdi>עוסק מורשה</bdi> "
                           "<bdi style='white-space: nowrap'>512345678</bdi><br><img src='logo.png'>") },
        { "details stored since",
            [this] { Exec(QStringLiteral("UPDATE TblSetup SET Setup_BusinessNumber = '087654321', Setup_Logo = ''")); },
            QStringLiteral("<div class='lh'><bdi>אורן תרגומים</bdi> - <bdi>עוסק מורשה</bdi> "
                           "<bdi style='white-space: nowrap'>087654321</bdi><br>תאריך: ") },
        { "the template file edited",
            [this] {
                // Overwrites the template already in use, under the same name, so a change of its
                // content has to be noticed without any change of setting.
                WriteTemplate(
                    QStringLiteral("heb template 1.htm"), QStringLiteral("<div class='new'>[מספר עסק]</div>"));
            },
            QStringLiteral("<div class='new'><bdi style='white-space: nowrap'>087654321</bdi></div>") },
        { "another template chosen",
            [this] {
                WriteTemplate(
                    QStringLiteral("heb template 3.htm"), QStringLiteral("<div class='three'>[שם העסק]</div>"));
                // Deleting first leaves one Template row, whether or not there was one before. The
                // file itself is written above, since a chosen template that is missing fails the
                // build.
                Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'Template'"));
                Exec(QStringLiteral("INSERT INTO TblValue (Value_Desc, Value_StrValue) VALUES ('Template', "
                                    "'heb template 3.htm')"));
            },
            QStringLiteral("<div class='three'><bdi>אורן תרגומים</bdi></div>") },
    };
    // Makes the header.htm that the first case leaves as it was.
    ASSERT_TRUE(Build(AddInvoice()));
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(Build(AddInvoice())) << c.what;
        EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(QStringLiteral("<br />") + c.letterhead)) << c.what;
        // Page also checks the byte-order mark, so header.htm has to be UTF-16LE with its mark,
        // like the pages.
        EXPECT_TRUE(Page(Path(QStringLiteral("templates/header.htm"))).startsWith(c.letterhead)) << c.what;
    }
}

TEST_F(DocumentFrameTest, TheCreditLineNamesTheProgramAndItsPermitWithoutAnAddress)
{
    SetIni(QStringLiteral("IRSPermit"), QStringLiteral("953816"));
    // The language goes by page, not by customer alone: for a customer abroad the original keeps
    // the Hebrew credit, while the copy and the mail page carry the English one.
    const struct {
        int abroad;
        QString path;
        QString credit;
    } cases[] = {
        { 0, DocumentPages::OriginalPath(), QStringLiteral("הופק בתוכנת 'טסל ורוקס', אישור מס הכנסה 953816") },
        { 0, DocumentPages::MailPath(), QStringLiteral("הופק בתוכנת 'טסל ורוקס', אישור מס הכנסה 953816") },
        { 1, DocumentPages::OriginalPath(), QStringLiteral("הופק בתוכנת 'טסל ורוקס', אישור מס הכנסה 953816") },
        { 1, DocumentPages::CopyPath(),
            QStringLiteral("Produced by 'Tessel Varox', Israel Tax Authority Permit #953816") },
        { 1, DocumentPages::MailPath(),
            QStringLiteral("Produced by 'Tessel Varox', Israel Tax Authority Permit #953816") },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Build(AddInvoice({ { QStringLiteral("Customer_IsAbroad"), c.abroad ? -1 : 0 } }), c.abroad));
        const QString page = Page(c.path);
        EXPECT_TRUE(
            page.contains(QStringLiteral("<span style='font-size: 8pt;'>") + c.credit + QStringLiteral("</span>")))
            << c.path.toStdString();
        // Neither a link nor the start of a web address may stand anywhere on the page, not just
        // in the credit line.
        EXPECT_FALSE(page.contains(QStringLiteral("href"))) << c.path.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("://"))) << c.path.toStdString();
    }
}

TEST_F(DocumentFrameTest, ALetterheadTemplateInEveryEditorsEncodingFillsItsPlaceholders)
{
    // A template as editors save it: two lines of Hebrew mark-up around placeholders.
    const QString text = QStringLiteral("<div>[שם העסק] - [סוג עסק]\r\n<br>טלפון: ₪ [מספר עסק]</div>\r\n");
    // The template's line breaks are gone from the expected text without a blank in their place:
    // the break before the <br> tag leaves "</bdi><br>".
    const QString letterhead = QStringLiteral("<div><bdi>אורן תרגומים</bdi> - <bdi>עוסק מורשה</bdi><br>טלפון: ₪ "
                                              "<bdi style='white-space: nowrap'>512345678</bdi></div>");
    QByteArray utf16 = QByteArrayLiteral("\xFF\xFE");
    // Each character goes in low byte first, as the FF FE mark announces: the shekel sign U+20AA
    // becomes AA 20.
    for (const QChar c : text)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const struct {
        const char* encoding;
        QByteArray bytes;
    } cases[] = {
        { "UTF-8", text.toUtf8() },
        { "UTF-8 with its mark", QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8() },
        { "Windows-1255", CUnicodeTextFile::Encode(text) },
        { "UTF-16LE with its mark", utf16 },
    };
    for (const auto& c : cases) {
        QFile::remove(Path(QStringLiteral("templates/header.htm")));
        // Written as raw bytes, because WriteTemplate would turn every case into UTF-16LE. The
        // file is closed before the build so that its content is on disk when the template is
        // read.
        QFile file(Path(QStringLiteral("templates/heb template 1.htm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        ASSERT_TRUE(Build(AddInvoice())) << c.encoding;
        EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(QStringLiteral("<br />") + letterhead)) << c.encoding;
    }
}

// A business detail stored on two lines (by an earlier version, or another program) prints on one line, its words
// apart: from a letterhead filled now, from the business's customer template, and from a header.htm filled before
// with the line break in it.
TEST_F(DocumentFrameTest, ABusinessDetailStoredOnTwoLinesPrintsOnOneLine)
{
    // One detail is broken by a line feed alone and the other by a carriage return and line feed.
    // The pair has to become a single blank, not two: "97\r\nירושלים" prints as "97 ירושלים".
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Name = ?, Setup_Address = ?"),
        { QStringLiteral("אורן\nתרגומים"), QStringLiteral("רחוב יפו 97\r\nירושלים") });
    WriteTemplate(QStringLiteral("heb template 1.htm"), QStringLiteral("<div>[שם העסק]<br>[כתובת]</div>\r\n"));
    const QString letterhead = QStringLiteral("<div><bdi>אורן תרגומים</bdi><br><bdi>רחוב יפו 97 ירושלים</bdi></div>");
    struct Case {
        const char* what;
        QVariantMap customer;
        QString header; // header.htm as an earlier fill left it; none when empty
    };
    // The second case names the same template file as the customer's own and leaves an unrelated
    // header.htm beside it. The third leaves a header.htm whose line breaks are still inside the
    // details. One letterhead is expected of all three.
    const Case cases[] = {
        { "filled now", {}, QString() },
        { "a customer's template", { { QStringLiteral("Customer_Template"), QStringLiteral("heb template 1") } },
            QStringLiteral("<p>ישן</p>") },
        { "filled before", {},
            QStringLiteral("<div><bdi>אורן\r\nתרגומים</bdi><br><bdi>רחוב יפו 97\nירושלים</bdi></div>") },
    };
    for (const Case& c : cases) {
        // Removed in each round, so the first case has no header.htm at all and the others have
        // just the one written for them.
        QFile::remove(Path(QStringLiteral("templates/header.htm")));
        if (!c.header.isEmpty())
            WriteTemplate(QStringLiteral("header.htm"), c.header);
        ASSERT_TRUE(Build(AddInvoice(c.customer))) << c.what;
        EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(letterhead)) << c.what;
    }
}

// A phone, fax or mobile a previous version stored with a direction mark, a blank or a line break around it prints as
// the number alone.
TEST_F(DocumentFrameTest, ABusinessPhoneStoredWithMarksAroundItPrintsAsTheNumber)
{
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Phone = ?, Setup_Fax = ?, Setup_Mobile = ?"),
        { QStringLiteral("\u200F02-6251234\n"), QStringLiteral(" 02-6251235\t"),
            QStringLiteral("\u200E054-7654321 ext. 12345 \r\n") });
    // The bars stand right against the placeholders, so a blank or mark left at either end of a
    // number would break the match below.
    WriteTemplate(QStringLiteral("heb template 1.htm"), QStringLiteral("<div>[טלפון]|[פקס]|[טלפון נייד]</div>"));
    ASSERT_TRUE(Build(AddInvoice()));
    const QString page = Page(DocumentPages::OriginalPath());
    EXPECT_TRUE(page.contains(QStringLiteral("<div><bdi style='white-space: nowrap'>02-6251234</bdi>|"
                                             "<bdi style='white-space: nowrap'>02-6251235</bdi>|"
                                             "<bdi style='white-space: nowrap'>054-7654321 ext. 12345</bdi></div>")))
        << page.toStdString();
}
