/*
 * Runs the send-mail dialog, alone and from the print dialog, and checks the message that leaves
 * the program. A shell script named by VAROX_SENDMAIL takes the place of the submission program
 * and keeps its input in the file "message", which Sent() parses into headers, text and
 * attachment. SetUp writes the pages and keeps the bytes of m.htm as the attachment to expect. In
 * several tests a shell recorder plays the PDF converter, while others run the real one. The file
 * "message" stays until it is overwritten or removed, so a test that must tell one mail from the
 * next deletes it in between.
 */
#include "documents/InvoiceDocuments.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/Paths.h"
#include "platform/mail/SimpleMapi.h"
#include "platform/shell/Shell.h"
#include "printing/InvoicePrintDlg.h"
#include "printing/MailerMessage.h"
#include "printing/MapiMailer.h"
#include "printing/SendMailDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/MimeParts.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace {
const QString kTo = QStringLiteral("dana@example.co.il");
// Serves both as the subject and as the attachment's shown name. Being Hebrew, it has to be
// encoded in the header, so tests decode the header before they compare.
const QString kSubject = QStringLiteral("חשבונית מס 1005");

class SendMailTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        WritePages(QStringLiteral("חשבונית מס 1005 ל-A&amp;B"));
        // Taken after WritePages, so it holds exactly what a page or Word attachment must carry.
        m_page = FileBytes(QStringLiteral("m.htm"));
        // The script overwrites "message" on each run, so the file holds the last mail only. cat
        // is called by its full path because some tests replace PATH.
        m_sendmail = std::make_unique<ScopedEnv>("VAROX_SENDMAIL",
            WriteScript(QStringLiteral("sendmail"), "/bin/cat > '" + Path(QStringLiteral("message")).toUtf8() + "'\n")
                .toUtf8());
    }
    void TearDown() override
    {
        // Ends the override before the base fixture tears down, the reverse of the order in SetUp.
        m_sendmail.reset();
        PrintingTest::TearDown();
    }

    // Writes an executable shell script into the program folder and returns its full path. A name
    // with a folder in it, such as "bin/xdg-email", needs that folder to exist already, since
    // opening a file creates none.
    QString WriteScript(const QString& name, const QByteArray& body)
    {
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        // Closed before anyone runs it: the text must be on disk, and Linux refuses to execute a
        // file that is still open for writing.
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }

    // "HTML2PDF" names a converter that the shell recorder stands in for: it writes `pdf` where it is
    // asked to. Returns the converter's path.
    QString StubConverter(ShellRecorder& recorder, const QByteArray& pdf)
    {
        // The script itself does nothing, but the file has to exist: the dialog hides the PDF
        // choice when the converter is missing.
        const QString converter = WriteScript(QStringLiteral("convert"), "exit 0\n");
        SetIni(QStringLiteral("HTML2PDF"), converter);
        // The handler runs long after this method has returned, so it holds its own copy of the
        // bytes. Argument 0 is the page to convert and argument 1 the PDF to write; the 0 it
        // returns is the converter's exit code for success.
        recorder.onRun = [pdf](const ShellRequest& request) {
            QFile out(request.arguments.value(1));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(pdf);
            return 0;
        };
        return converter;
    }

    // Runs the dialog as the print dialog does, with a script that acts and ends it.
    int RunMail(std::function<int(CSendMailDlg&)> script)
    {
        // Queued first, because DoModal blocks until the script has ended the dialog.
        driver.Answer<CSendMailDlg>(std::move(script));
        CSendMailDlg dlg;
        dlg.m_strTo = kTo;
        dlg.m_strSubject = kSubject;
        dlg.m_strAttachment = kSubject;
        // The number gives the PDF its name: 1005 becomes varox-1005.pdf.
        dlg.m_strDocNumber = QStringLiteral("1005");
        return dlg.DoModal();
    }

    // The message the submission program received: headers, text part, attachment part.
    QList<MimePart> Sent() { return ParseMimeMessage(FileBytes(QStringLiteral("message"))); }

    // Returns the id of the checked format button, or 0 when none is checked, which matches no
    // expected id.
    static int CheckedKind(CSendMailDlg& d)
    {
        for (int id : { IDC_MAIL_AS_PAGE, IDC_MAIL_AS_WORD, IDC_MAIL_AS_PDF })
            if (d.IsChecked(id))
                return id;
        return 0;
    }

    QByteArray m_page;
    std::unique_ptr<ScopedEnv> m_sendmail;
};

// The size in points of the first text a PDF draws: its font size times the scales of the
// transformations before it (the engine draws in pixels on a scaled page).
double firstTextSize(const QByteArray& pdf)
{
    // Matches matrices without rotation or skew, "a 0 0 d e f cm"; the first capture is the
    // horizontal scale.
    static const QRegularExpression scale(QStringLiteral("([-0-9.]+) 0 0 ([-0-9.]+) [-0-9.]+ [-0-9.]+ cm"));
    static const QRegularExpression font(QStringLiteral("/F\\w+ ([0-9.]+) Tf"));
    // The search also stops at the "stream" inside "endstream". What follows there does not
    // inflate, so it gives no text and the loop moves on.
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        const qsizetype start = pdf.indexOf('\n', at) + 1;
        const qsizetype end = pdf.indexOf("endstream", start);
        // Without a line end after the keyword, start is 0; without a closing keyword, end is -1.
        // Either way nothing more can be read.
        if (start <= 0 || end < 0)
            break;
        // A zlib stream: Qt reads it after a four-byte size hint.
        const QString content
            = QString::fromLatin1(qUncompress(QByteArray("\0\1\0\0", 4) + pdf.mid(start, end - start)));
        // A stream that selects no font, such as an image or one that did not inflate, is skipped.
        const auto size = font.match(content);
        if (!size.hasMatch())
            continue;
        // Nested transformations multiply: a font of 16 under a single scale of 0.75 gives 16 *
        // 0.75 = 12 points. The sign is dropped because a negative scale only mirrors.
        double factor = 1.0;
        for (auto m = scale.globalMatch(content.left(size.capturedStart())); m.hasNext();)
            factor *= std::abs(m.next().captured(1).toDouble());
        return size.captured(1).toDouble() * factor;
    }
    // No text found gives 0, which fails a comparison with any real size.
    return 0;
}
}

TEST_F(SendMailTest, PageOrWordFileGoesToOneRecipientWithTheSubjectAndText)
{
    // mailDoc is the stored choice of format, and radio the button it must check when the dialog
    // opens: 0 for the page, 1 for the Word file. The value 2, for PDF, is covered by the
    // converter tests.
    const struct {
        const char* kind;
        int mailDoc;
        int radio;
        QString attachment;
    } cases[] = {
        { "page", 0, IDC_MAIL_AS_PAGE, QStringLiteral("m.htm") },
        { "Word file", 1, IDC_MAIL_AS_WORD, QStringLiteral("m.doc") },
    };
    const QString text = QStringLiteral("שלום רב,\nמצורפת החשבונית.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        WritePages(QStringLiteral("חשבונית מס 1005 ל-A&amp;B"));
        SetIni(QStringLiteral("MailDoc"), c.mailDoc);
        EXPECT_EQ(RunMail([&](CSendMailDlg& d) {
            EXPECT_EQ(CheckedKind(d), c.radio);
            EXPECT_EQ(d.Text(IDC_MAIL_TO), kTo);
            // The attachment field may carry direction marks around the name, so they are stripped
            // before comparing.
            EXPECT_EQ(IsolatedText::Stripped(d.Text(IDC_MAIL_ATTACHMENT)), kSubject);
            d.Type(IDC_MAIL_BODY, text);
            return d.Click(IDOK);
        }),
            IDOK);
        const QList<MimePart> parts = Sent();
        // Part 0 carries the headers of the whole message, part 1 the typed text and part 2 the
        // attachment. The assertion has to stop the test here, as the indexes below rely on all
        // three.
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0].headers.value("to"), kTo.toUtf8());
        EXPECT_FALSE(parts[0].headers.contains("cc"));
        EXPECT_EQ(DecodeMimeHeader(parts[0].headers.value("subject")), kSubject);
        EXPECT_EQ(parts[1].headers.value("content-type"), "text/plain; charset=UTF-8");
        // Mail text travels with CRLF line ends, so they are brought back to the single newline
        // that was typed.
        EXPECT_EQ(QString::fromUtf8(parts[1].Decoded()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), text);
        EXPECT_TRUE(parts[2].headers.value("content-disposition").contains(c.attachment.toUtf8()));
        // The Word file holds the same bytes as the page; only its name differs.
        EXPECT_EQ(parts[2].Decoded(), m_page);
        // With -1 as the fallback, a missing entry cannot pass for the stored 0 of the page.
        EXPECT_EQ(IniInt(QStringLiteral("MailDoc"), -1), c.mailDoc);
        EXPECT_EQ(FileBytes(QStringLiteral("m.htm")), m_page) << "the page stays for the next mail";
    }
}

// Sending one document to several people is routine: every mail from one print dialog goes out with its
// attachment, whatever kinds came before it, and a Word file made by an earlier mail is made again.
TEST_F(SendMailTest, EveryMailFromOnePrintDialogGoesOutWithItsAttachment)
{
    // These bytes are only compared, never read as a PDF, so they need not form a real one.
    const QByteArray pdf = "%PDF-1.4 varox";
    ShellRecorder recorder;
    StubConverter(recorder, pdf);
    struct Mail {
        int radio;
        const char* attachment;
    };
    const Mail word { IDC_MAIL_AS_WORD, "m.doc" }, page { IDC_MAIL_AS_PAGE, "m.htm" },
        asPdf { IDC_MAIL_AS_PDF, "varox-1005.pdf" };
    // The orders repeat Word directly, and again after a PDF or a page, so a file left by an
    // earlier mail is in place when the next one is made.
    const struct {
        const char* order;
        QList<Mail> mails;
    } cases[] = {
        { "Word, Word, page", { word, word, page } },
        { "Word, PDF, Word, page, Word", { word, asPdf, word, page, word } },
        { "page, PDF, Word, PDF", { page, asPdf, word, asPdf } },
    };
    const QStringList emails { kTo, QStringLiteral("gil@example.com") };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // The print dialog deletes its pages when it closes, so each case needs them written
        // again.
        WritePages(QStringLiteral("חשבונית מס 1005 ל-A&amp;B"));
        // One answer is queued per mail, in the order the print dialog's script will open them.
        // The scripts refer to elements of cases, which outlives the DoModal call that runs them.
        for (const Mail& mail : c.mails)
            driver.Answer<CSendMailDlg>([&mail](CSendMailDlg& d) {
                d.Click(mail.radio);
                return d.Click(IDOK);
            });
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_TRUE(WaitShown());
            for (qsizetype i = 0; i < c.mails.size(); ++i) {
                SCOPED_TRACE(i + 1);
                const Mail& mail = c.mails[i];
                d.m_btnMail.SetCurSel(int(i % 2)); // the contacts in turn
                // Opens the mail dialog, which takes the next queued answer; when the click
                // returns, that mail has been handled and can be read.
                d.Click(IDC_PRINT_MAIL);
                const QList<MimePart> parts = Sent();
                // Removed after each mail, so one that fails to go out leaves no parts instead of
                // showing the previous mail again.
                QFile::remove(Path(QStringLiteral("message")));
                // An ASSERT would not compile here, as it returns without a value from a lambda
                // that returns int. Recording the failure and going on also lets the later mails
                // run.
                if (parts.size() != 3) {
                    ADD_FAILURE() << "the mail did not go out";
                    continue;
                }
                EXPECT_EQ(parts[0].headers.value("to"), emails[i % 2].toUtf8());
                EXPECT_EQ(parts[2].headers.value("content-disposition"),
                    QByteArray("attachment; filename=\"") + mail.attachment + '"');
                // The stub's bytes come back for a PDF; a page and a Word file both carry the mail
                // page.
                EXPECT_EQ(parts[2].Decoded(), mail.radio == IDC_MAIL_AS_PDF ? pdf : m_page);
            }
            return d.Click(IDOK);
        });
        CInvoicePrintDlg dlg;
        dlg.m_strTitle = QStringLiteral("חשבונית מס");
        dlg.m_nPrintMode = 2;
        dlg.m_nDocNumber = 1005;
        dlg.m_arrContactNames = QStringList { QStringLiteral("דנה"), QStringLiteral("גיל") };
        dlg.m_arrContactEmails = emails;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        // Closing the print dialog removes the mail page as well as the files that mails made from
        // it.
        for (const char* name : { "m.htm", "m.doc", "varox-1005.pdf" })
            EXPECT_FALSE(QFile::exists(Path(QLatin1String(name)))) << name << " is left behind";
    }
}

// A Word file that cannot be made says why; the dialog stays open with what was typed and nothing is sent.
TEST_F(SendMailTest, WordFileThatCannotBeMadeSaysWhyAndStaysOpen)
{
    SetIni(QStringLiteral("MailDoc"), 1);
    // The Word file is made from this page, so removing it makes the conversion fail.
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("m.htm"))));
    AnswerMessage(QStringLiteral("לא ניתן ליצור את קובץ הוורד"));
    EXPECT_EQ(RunMail([](CSendMailDlg& d) {
        d.Type(IDC_MAIL_BODY, QStringLiteral("שלום"));
        // Click gives 0 when the dialog did not end, so the typed text can still be read and
        // Cancel is needed to leave.
        EXPECT_EQ(d.Click(IDOK), 0);
        EXPECT_EQ(d.Text(IDC_MAIL_BODY), QStringLiteral("שלום"));
        return d.Click(IDCANCEL);
    }),
        IDCANCEL);
    ASSERT_FALSE(Messages().isEmpty());
    // The reason must name the file that could not be read.
    EXPECT_TRUE(Messages().last().contains(QStringLiteral("m.htm")));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("message")))) << "nothing sent";
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("m.doc"))));
}

// The converter's path stored with a blank or a direction mark after it (as a previous version stored what was
// typed) names the converter.
TEST_F(SendMailTest, PdfIsMadeFromTheMailPageSentAndThenRemoved)
{
    const QByteArray pdf = "%PDF-1.4 varox";
    ShellRecorder recorder;
    const QString converter = StubConverter(recorder, pdf);
    // The second value adds a right-to-left mark and a blank, which have to be dropped before the
    // path can be run.
    for (const QString& stored : { converter, converter + QStringLiteral("\u200F ") }) {
        SCOPED_TRACE(stored.toStdString());
        SetIni(QStringLiteral("HTML2PDF"), stored);
        // Forgets the previous round's run, so exactly one request is expected in each round.
        recorder.Clear();
        EXPECT_EQ(RunMail([](CSendMailDlg& d) {
            EXPECT_TRUE(d.IsVisible(IDC_MAIL_AS_PDF));
            d.Click(IDC_MAIL_AS_PDF);
            return d.Click(IDOK);
        }),
            IDOK);
        ASSERT_EQ(recorder.Requests().size(), 1);
        const ShellRequest& run = recorder.Requests().first();
        EXPECT_EQ(run.kind, ShellRequest::RunAndWait);
        // Compared with the plain path in both rounds, which is what proves the cleaning.
        EXPECT_EQ(run.target, converter);
        // The page to read comes first and the PDF to write second, both as full paths.
        EXPECT_EQ(
            run.arguments, QStringList({ Path(QStringLiteral("m.htm")), Path(QStringLiteral("varox-1005.pdf")) }));
        // Compared as QDir, so a closing slash in one of the paths makes no difference.
        EXPECT_EQ(QDir(run.workingDirectory), QDir(AfxProgramFolder()));

        const QList<MimePart> parts = Sent();
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[2].headers.value("content-disposition"), "attachment; filename=\"varox-1005.pdf\"");
        EXPECT_EQ(parts[2].Decoded(), pdf);
        // The PDF is made for one mail and goes with it, while the page must stay for the next.
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("varox-1005.pdf"))));
        EXPECT_EQ(FileBytes(QStringLiteral("m.htm")), m_page);
        // OK stores the format picked by the click, so the second round already opens with PDF
        // remembered.
        EXPECT_EQ(IniInt(QStringLiteral("MailDoc")), 2);
    }
}

TEST_F(SendMailTest, ConverterBesideTheProgramWritesAnA4Pdf)
{
    // No recorder and no stored converter path here: the real converter has to stand at its
    // default place, or the test stops at once.
    ASSERT_TRUE(QFile::exists(CSendMailDlg::DefaultConverter()));
    SetIni(QStringLiteral("MailDoc"), 2);
    EXPECT_EQ(RunMail([](CSendMailDlg& d) { return d.Click(IDOK); }), IDOK);
    const QList<MimePart> parts = Sent();
    ASSERT_EQ(parts.size(), 3);
    const QByteArray pdf = parts[2].Decoded();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // Reads width and height from a page box that starts at 0 0.
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const auto match = box.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(match.hasMatch());
    // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.3 by 841.9 points. The tolerance of
    // one point lets a writer round to 595 by 842.
    EXPECT_NEAR(match.captured(1).toDouble(), 595.3, 1.0);
    EXPECT_NEAR(match.captured(2).toDouble(), 841.9, 1.0);
    // The page's text is 16 pixels, 12 points: on paper as on screen.
    EXPECT_NEAR(firstTextSize(pdf), 12.0, 0.1);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("varox-1005.pdf"))));
}

TEST_F(SendMailTest, ALongInvoiceMailsAsPdfPagesWithMarginsWholeRowsAndTheTableHeadOnEachPage)
{
    const long invoice = AddLongInvoice();
    CInvoiceDocuments documents(DocumentKind::Tax);
    // Replaces the pages SetUp wrote, so the mail below carries the long invoice.
    ASSERT_TRUE(documents.BuildDocument(invoice, 0, 1));

    SetIni(QStringLiteral("MailDoc"), 2);
    EXPECT_EQ(RunMail([](CSendMailDlg& d) { return d.Click(IDOK); }), IDOK);
    const QList<MimePart> parts = Sent();
    ASSERT_EQ(parts.size(), 3);
    // The page checks read a file, so the attachment is written out first, and closed so that all
    // of it is on disk.
    QFile mailed(Path(QStringLiteral("mailed.pdf")));
    ASSERT_TRUE(mailed.open(QIODevice::WriteOnly));
    mailed.write(parts[2].Decoded());
    mailed.close();
    ExpectLongInvoicePages(mailed.fileName());
}

TEST_F(SendMailTest, ConverterThatIsMissingOrFailsIsShownAndNothingIsSent)
{
    // The missing converter hides the PDF button, while the failing one exists and is offered.
    // What the failing script writes to its error output has to appear in the message shown.
    const struct {
        const char* what;
        QString converter;
        bool visible;
        QString reason;
    } cases[] = {
        { "missing", Path(QStringLiteral("no-converter")), false, QString() },
        { "failing", WriteScript(QStringLiteral("bad"), "echo 'page has no body' >&2\nexit 1\n"), true,
            QStringLiteral("page has no body") },
    };
    SetIni(QStringLiteral("MailDoc"), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetIni(QStringLiteral("HTML2PDF"), c.converter);
        AnswerMessage(QStringLiteral("לא ניתן ליצור את קובץ ה-PDF"));
        // Unlike a Word file that cannot be made, a failed PDF ends the dialog: the result is IDOK
        // although no mail went out.
        EXPECT_EQ(RunMail([&](CSendMailDlg& d) {
            EXPECT_EQ(d.IsVisible(IDC_MAIL_AS_PDF), c.visible);
            EXPECT_TRUE(d.IsChecked(IDC_MAIL_AS_PDF)) << "a remembered choice stays";
            return d.Click(IDOK);
        }),
            IDOK);
        EXPECT_TRUE(Messages().last().contains(c.reason));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("message"))));
    }
}

// A hand-off that fails says so in Hebrew and names its cause; the mail system's own English report stays
// out of the message.
TEST_F(SendMailTest, AFailedHandOffSaysWhyInHebrew)
{
    // This folder holds only the failing xdg-email, so with PATH set to it no other mail program
    // can be found. The folder "empty" is never created, so that PATH finds nothing.
    const QString stubs = Path(QStringLiteral("stubs"));
    ASSERT_TRUE(QDir().mkpath(stubs));
    const QString failingXdgEmail = stubs + QStringLiteral("/xdg-email");
    // QFile::copy carries the permissions over, so the copy can be executed as well.
    QFile::copy(WriteScript(QStringLiteral("xdg-email"),
                    "echo \"xdg-email: no method available for opening 'mailto:dana@example.co.il'\" >&2\nexit 3\n"),
        failingXdgEmail);
    const struct {
        const char* what;
        // The script that refuses the mail reads all its input first, so the program meets the
        // exit code and not a broken pipe.
        QString sendmail;
        QString path;
        QString shown; // the failure and its cause
    } cases[] = {
        { "no mail system", Path(QStringLiteral("no-sendmail")), Path(QStringLiteral("empty")),
            QStringLiteral("לא נמצאה מערכת דואר לשליחת המייל, המייל לא נשלח.\nלא מותקנת במחשב תוכנת דואר, וגם לא "
                           "הוגדרה תוכנה לשליחת דואר (sendmail).") },
        { "no desktop mail program", Path(QStringLiteral("no-sendmail")), stubs,
            QStringLiteral("שליחת המייל נכשלה, המייל לא נשלח.\nלא הוגדרה במחשב תוכנת דואר שתקבל את המייל. יש להגדיר "
                           "תוכנת דואר ולנסות שוב.") },
        { "sendmail not set up",
            WriteScript(QStringLiteral("unconfigured-sendmail"),
                "/bin/cat > /dev/null\necho 'sendmail: account default not found: no configuration file available' "
                ">&2\n"
                "exit 78\n"),
            Path(QStringLiteral("empty")),
            QStringLiteral("שליחת המייל נכשלה, המייל לא נשלח.\nתוכנת שליחת הדואר (sendmail) לא הוגדרה לשליחה או "
                           "סירבה לשלוח את המייל.") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These overrides last for one round and hide the fixture's own VAROX_SENDMAIL meanwhile.
        ScopedEnv sendmail("VAROX_SENDMAIL", c.sendmail.toUtf8());
        ScopedEnv path("PATH", c.path.toUtf8());
        // Points to the failing script as well, so a fallback to the browser setting cannot start
        // a real program.
        ScopedEnv browser("BROWSER", failingXdgEmail.toUtf8());
        // The opening characters are enough to answer the message; its full text is compared
        // below.
        AnswerMessage(c.shown.left(10));
        EXPECT_EQ(RunMail([](CSendMailDlg& d) { return d.Click(IDOK); }), IDOK);
        ASSERT_FALSE(Messages().isEmpty());
        // Comparing the whole text proves that the English lines the scripts print are not passed
        // on.
        EXPECT_EQ(Messages().last(), c.shown);
    }

    // The same lack of a mail system seen from the mailer itself: it reports itself loaded, and
    // only Logon fails and sets the error code.
    ScopedEnv sendmail("VAROX_SENDMAIL", Path(QStringLiteral("no-sendmail")).toUtf8());
    ScopedEnv path("PATH", Path(QStringLiteral("empty")).toUtf8());
    CMapiMailer mailer;
    EXPECT_TRUE(mailer.IsLoaded());
    EXPECT_FALSE(mailer.Logon(QString(), QString(), nullptr));
    EXPECT_EQ(mailer.m_nLastError, MAPI_E_LOGIN_FAILURE);
}

TEST_F(SendMailTest, CancelPreparesAndSendsNothing)
{
    // Word is the remembered format and the script picks the page, so a choice stored on Cancel
    // would show as 0 instead of 1.
    SetIni(QStringLiteral("MailDoc"), 1);
    EXPECT_EQ(RunMail([](CSendMailDlg& d) {
        d.Click(IDC_MAIL_AS_PAGE);
        return d.Click(IDCANCEL);
    }),
        IDCANCEL);
    EXPECT_EQ(IniInt(QStringLiteral("MailDoc")), 1);
    EXPECT_EQ(FileBytes(QStringLiteral("m.htm")), m_page);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("m.doc"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("message"))));
}

TEST_F(SendMailTest, TheMailComesFromTheBusinessEmailWhenOneIsSet)
{
    const struct {
        const char* what;
        QString email; // null: no business details at all
        // Only whether this is empty matters: it selects between expecting no From header and
        // checking the address and name below.
        QByteArray from; // empty: no From header
    } cases[] = {
        { "e-mail set", QStringLiteral(" office@oren.co.il "), "=?UTF-8?B?" },
        { "no e-mail", QString(""), QByteArray() },
        { "no business details", QString(), QByteArray() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets up its own business row, so the one from the case before has to go first.
        Exec(QStringLiteral("DELETE FROM TblSetup"));
        // A null address leaves the table without a row, while an empty one still inserts a
        // business that has a name but no e-mail.
        if (!c.email.isNull())
            Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_Email) VALUES (?, ?)"),
                { QStringLiteral("אורן תרגומים"), c.email });
        EXPECT_EQ(RunMail([](CSendMailDlg& d) { return d.Click(IDOK); }), IDOK);
        const QList<MimePart> parts = Sent();
        ASSERT_EQ(parts.size(), 3);
        const QByteArray from = parts[0].headers.value("from");
        if (c.from.isEmpty()) {
            EXPECT_FALSE(parts[0].headers.contains("from")) << from.constData();
            continue;
        }
        // The stored address has a blank on both sides, and the header must hold it without them.
        ASSERT_TRUE(from.endsWith(" <office@oren.co.il>")) << from.constData();
        // The 20 characters cut off are the blank, the two angle brackets and the 17 of the
        // address; what remains is the encoded name.
        EXPECT_EQ(DecodeMimeHeader(from.chopped(20)), QStringLiteral("אורן תרגומים"));
    }
}

// The business's address and a contact's, stored as they were pasted (a direction mark before the one, an invisible
// mark after the other), are read as addresses: the mail goes out from the business to the contact. A sender address
// that is no address says it is the business's, and where to mend it; nothing is sent.
TEST_F(SendMailTest, AddressesStoredWithMarksAroundThemAreReadAsAddresses)
{
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_Email) VALUES (?, ?)"),
        { QStringLiteral("אורן תרגומים"), QStringLiteral("\u200Foffice@oren.co.il") });
    const long customer = AddCustomer(QStringLiteral("משרד כהן"));
    // The mark at the end is a zero-width space, which ordinary trimming of blanks does not
    // remove.
    AddContact(customer, QStringLiteral("אבי"), QStringLiteral("avi@example.com\u200B"));
    const long invoice = AddTaxInvoice(customer);
    WriteLetterhead();
    // Answers are matched by dialog type, so this one can be queued first although the mail dialog
    // opens from within the print dialog.
    driver.Answer<CSendMailDlg>([](CSendMailDlg& d) { return d.Click(IDOK); });
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_TRUE(WaitUntil([this] { return Printed(); })); // the copy prints as the dialog opens
        // The mark is already gone when the contacts reach the print dialog, before any mail is
        // made.
        EXPECT_EQ(d.m_arrContactEmails, QStringList { QStringLiteral("avi@example.com") });
        d.m_btnMail.SetCurSel(0);
        d.Click(IDC_PRINT_MAIL);
        return d.Click(IDOK);
    });
    PrintTaxInvoice(invoice, customer, 0, 2);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    const QList<MimePart> parts = Sent();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].headers.value("to"), "avi@example.com");
    EXPECT_TRUE(parts[0].headers.value("from").endsWith(" <office@oren.co.il>"))
        << parts[0].headers.value("from").constData();

    // The first mail's file must go, or the check below would find it and take it for a second
    // mail.
    QFile::remove(Path(QStringLiteral("message")));
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Email = ?"), { QStringLiteral("office at oren.co.il") });
    AnswerMessage(QStringLiteral("שליחת המייל נכשלה"));
    EXPECT_EQ(RunMail([](CSendMailDlg& d) { return d.Click(IDOK); }), IDOK);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("message"))));
    // The whole list is compared: the first mail showed no message, so this one must be the only
    // one.
    EXPECT_EQ(Messages(),
        QStringList { QStringLiteral("שליחת המייל נכשלה, המייל לא נשלח.\nכתובת הדואר האלקטרוני של העסק, שממנה נשלח "
                                     "המייל, אינה כתובת דואר תקינה. יש לתקן אותה בפרטי העסק (תפריט הגדרות).") });
}

TEST_F(SendMailTest, TheDesktopMailProgramFindsTheAttachmentWhenItReadsItLater)
{
    // A desktop mail program that returns at once and reads its attachment a second later, as a compose
    // window does, after the print dialog has closed and deleted its pages.
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("bin")));
    const QString readLater = Path(QStringLiteral("read-later"));
    // The script picks the argument after --attach and leaves the reading to a background process.
    // That process sends its output to /dev/null so that it does not hold the caller's pipes open.
    // It copies to a ".part" name and then renames, so the file the test waits for is complete as
    // soon as it appears.
    const QString xdgEmail = WriteScript(QStringLiteral("bin/xdg-email"),
        "prev=\nfor a in \"$@\"; do [ \"$prev\" = --attach ] && file=$a; prev=$a; done\n"
        "( /bin/sleep 1; /bin/cp \"$file\" '"
            + readLater.toUtf8() + ".part' && /bin/mv '" + readLater.toUtf8() + ".part' '" + readLater.toUtf8()
            + "' ) >/dev/null 2>&1 &\nexit 0\n");
    ScopedEnv sendmail("VAROX_SENDMAIL", Path(QStringLiteral("no-sendmail")).toUtf8());
    // Only the script's folder is searched, which is why the script calls sleep, cp and mv by full
    // path.
    ScopedEnv path("PATH", Path(QStringLiteral("bin")).toUtf8());
    ScopedEnv browser("BROWSER", xdgEmail.toUtf8());
    const QByteArray pdf = "%PDF-1.4 varox";
    ShellRecorder recorder;
    StubConverter(recorder, pdf);

    const struct {
        const char* kind;
        int mailDoc;
        QByteArray content; // empty: the mail page
    } cases[] = { { "page", 0, {} }, { "Word file", 1, {} }, { "PDF", 2, pdf } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A copy from the round before would end the wait below at once.
        QFile::remove(readLater);
        WritePages(QStringLiteral("1005"));
        // Read before the dialog runs, because closing it deletes the page. A Word file is
        // expected to hold these same bytes.
        const QByteArray expected = c.content.isEmpty() ? FileBytes(QStringLiteral("m.htm")) : c.content;
        SetIni(QStringLiteral("MailDoc"), c.mailDoc);
        driver.Answer<CSendMailDlg>([](CSendMailDlg& d) { return d.Click(IDOK); });
        driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
            EXPECT_TRUE(WaitShown());
            d.Click(IDC_PRINT_MAIL);
            return d.Click(IDOK);
        });
        CInvoicePrintDlg dlg;
        dlg.m_strTitle = QStringLiteral("חשבונית מס");
        dlg.m_nPrintMode = 2;
        dlg.m_nDocNumber = 1005;
        dlg.m_arrContactNames = QStringList { QStringLiteral("דנה") };
        dlg.m_arrContactEmails = QStringList { kTo };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        // The program's own files are gone by now, so the late reader can only succeed if it was
        // given a copy that outlives the dialog.
        for (const char* name : { "m.htm", "m.doc", "varox-1005.pdf" })
            EXPECT_FALSE(QFile::exists(Path(QLatin1String(name)))) << name;
        // The script reads about a second after it was started, so the copy has to be waited for.
        ASSERT_TRUE(WaitUntil([&] { return QFile::exists(readLater); })) << "the mail program found nothing";
        EXPECT_EQ(FileBytes(QStringLiteral("read-later")), expected);
    }
}

TEST_F(SendMailTest, MailerSendsEveryRecipientClassAndKeepsResolvedNames)
{
    CMailerMessage message;
    message.m_arrTo = QStringList { kTo };
    message.m_arrCc = QStringList { QStringLiteral("office@example.com") };
    message.m_strSubject = QStringLiteral("Invoice 17");
    message.m_strNoteText = QStringLiteral("Thanks");
    CMapiMailer mailer;
    // A session must be open before Send, and the first Logoff below ends it.
    ASSERT_TRUE(mailer.Logon(QStringLiteral("office"), QString(), nullptr));
    ASSERT_TRUE(mailer.Send(message));
    // Sending leaves the caller's list of recipients as it was.
    EXPECT_EQ(message.m_arrTo, QStringList({ kTo }));
    const QList<MimePart> parts = Sent();
    ASSERT_EQ(parts.size(), 1) << "no attachment: one text part";
    EXPECT_EQ(parts[0].headers.value("cc"), "office@example.com");
    EXPECT_EQ(parts[0].Decoded(), "Thanks");
    EXPECT_TRUE(mailer.Logoff());
    // The session has already ended, so a second Logoff reports failure.
    EXPECT_FALSE(mailer.Logoff());
}
