/*
 * Runs the mail calls against small shell scripts that stand in for the mail programs, then reads
 * back what those scripts recorded. An environment variable names the sendmail to use; when it
 * points at a file that does not exist, the message goes to an xdg-email found on PATH instead.
 * The fixture owns a temporary folder with the scripts, the attachment and the recordings, so a
 * test first sets its environment, then logs on, sends and logs off, and last parses the recorded
 * message. Failures are judged by the result code, the last failure's text and cause, and the
 * absence of a recording.
 */
#include "platform/mail/SimpleMapi.h"
#include "platform/mail/MimeMessage.h"
#include "tests/support/MimeParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as empty, the same as an empty file. Tests that need to know
// that nothing was written therefore ask QFile::exists instead.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed before
// it is made executable, because the content must be on disk and Linux refuses to run a program
// that is still open for writing.
void writeFile(const QString& path, const QByteArray& content, bool executable = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

class SimpleMapiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // folder and the attachment as given.
        ASSERT_TRUE(dir.isValid());
        stubs = dir.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(stubs));
        attachment = dir.filePath(QStringLiteral("m.pdf"));
        // 7 and 256 share no factor, so the first 256 bytes take every value once, among them NUL,
        // CR, LF and those above 127. A step that treats the attachment as text would change some
        // of them.
        for (int i = 0; i < 1000; ++i)
            attachmentBytes += char(i * 7 % 256);
        writeFile(attachment, attachmentBytes);
    }

    // A sendmail that records its arguments and its standard input, then exits with `exitCode`.
    QByteArray RecordingSendmail(int exitCode = 0)
    {
        // The path is the same on each call, and the script's ">" empties both recordings on each
        // run, so they hold the last message only. The shell creates "message" as it starts cat,
        // so a missing "message" shows that the script did not get that far. With a non-zero exit
        // code it still reads the whole message first, then writes one line to standard error.
        const QString path = dir.filePath(QStringLiteral("sendmail"));
        writeFile(path,
            QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > '") + dir.filePath("args").toUtf8() + "'\n/bin/cat > '"
                + dir.filePath("message").toUtf8() + "'\n" + (exitCode ? "echo 'relay refused' >&2\n" : "") + "exit "
                + QByteArray::number(exitCode) + "\n",
            true);
        return path.toUtf8();
    }

    // The recipient's address stands in the name field and the address field is empty, so tests
    // that want a bad recipient change lpszName. The attachment is "m.pdf" on disk but has another
    // name for the recipient, which shows which of the two names ends up in the message.
    MapiMessage OneRecipient(const QString& subject, const QString& text)
    {
        MapiMessage message;
        message.lpszSubject = subject;
        message.lpszNoteText = text;
        message.lpRecips.append({ MAPI_TO, QStringLiteral("dana@example.co.il"), {} });
        message.lpFiles.append({ 0, -1, attachment, QStringLiteral("varox-1005.pdf") });
        return message;
    }

    // A failed logon is returned as the result and nothing is sent. The logoff uses EXPECT, so the
    // send's own result still comes back when the logoff fails. Callers read the last failure's
    // text and cause after this returns, so a successful logoff must leave both in place.
    quint32 LogonAndSend(const MapiMessage& message)
    {
        LHANDLE session = 0;
        const quint32 logon = MAPILogon(0, {}, {}, MAPI_NEW_SESSION, 0, &session);
        if (logon != SUCCESS_SUCCESS)
            return logon;
        const quint32 result = MAPISendMail(session, 0, message, 0, 0);
        EXPECT_EQ(MAPILogoff(session, 0, 0, 0), SUCCESS_SUCCESS);
        return result;
    }

    QTemporaryDir dir;
    QString stubs;
    QString attachment;
    QByteArray attachmentBytes;
};

TEST_F(SimpleMapiTest, SendmailGetsOneMimeMessageWithTheAttachmentIntact)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
    const QString subject = QStringLiteral("חשבונית מס 1005");
    ASSERT_EQ(LogonAndSend(OneRecipient(subject, QStringLiteral("שלום רב,\nמצורפת החשבונית."))), SUCCESS_SUCCESS);
    EXPECT_TRUE(MapiLastFailureText().isEmpty());

    // "-t" makes sendmail take the recipients from the headers, and "-oi" keeps a line with a
    // single dot from ending the message. The exact comparison also shows that no address is
    // passed on the command line.
    EXPECT_EQ(readAll(dir.filePath("args")), "-t\n-oi\n");
    const QByteArray recorded = readAll(dir.filePath("message"));
    const QList<MimePart> parts = ParseMimeMessage(recorded);
    // The three parts are the multipart container with the message's own headers, then the text,
    // then the attachment.
    ASSERT_EQ(parts.size(), 3);
    const MimePart& top = parts[0];
    EXPECT_EQ(top.headers.value("to"), "dana@example.co.il");
    EXPECT_FALSE(top.headers.contains("cc"));
    EXPECT_FALSE(top.headers.contains("bcc"));
    EXPECT_TRUE(top.headers.value("subject").startsWith("=?UTF-8?B?"));
    EXPECT_EQ(DecodeMimeHeader(top.headers.value("subject")), subject);
    EXPECT_EQ(top.headers.value("mime-version"), "1.0");
    // The header block ends at the first empty line. The message is handed over with bare LF line
    // ends, so that is "\n\n" here, and the limit of 78 does not count the line end.
    for (const QByteArray& line : recorded.left(recorded.indexOf("\n\n")).split('\n'))
        EXPECT_LE(line.size(), 78) << line.constData();

    EXPECT_EQ(parts[1].headers.value("content-type"), "text/plain; charset=UTF-8");
    // The text went in with a bare LF and comes out with CR LF, the line end of mail text.
    EXPECT_EQ(QString::fromUtf8(parts[1].Decoded()), QStringLiteral("שלום רב,\r\nמצורפת החשבונית."));

    EXPECT_EQ(parts[2].headers.value("content-type"), "application/pdf; name=\"varox-1005.pdf\"");
    EXPECT_EQ(parts[2].headers.value("content-disposition"), "attachment; filename=\"varox-1005.pdf\"");
    EXPECT_EQ(parts[2].Decoded(), attachmentBytes);
    EXPECT_EQ(readAll(attachment), attachmentBytes) << "the caller's file stays";
}

TEST_F(SimpleMapiTest, MessageWithoutAttachmentIsOneTextPart)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
    MapiMessage message = OneRecipient(QStringLiteral("Invoice 17"), QStringLiteral("Thanks"));
    // With no file there is no container: the single part carries both the message's headers and
    // the text.
    message.lpFiles.clear();
    // When both fields are filled, the address field wins over the name and its "SMTP:" prefix is
    // dropped. The next recipient has a name only, so that name is taken as the address. Bcc has
    // to appear in the headers because "-t" finds the recipients there.
    message.lpRecips.append({ MAPI_CC, QStringLiteral("office"), QStringLiteral("SMTP:office@example.com") });
    message.lpRecips.append({ MAPI_BCC, QStringLiteral("archive@example.com"), {} });
    ASSERT_EQ(LogonAndSend(message), SUCCESS_SUCCESS);

    const QList<MimePart> parts = ParseMimeMessage(readAll(dir.filePath("message")));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].headers.value("subject"), "Invoice 17");
    EXPECT_EQ(parts[0].headers.value("cc"), "office@example.com");
    EXPECT_EQ(parts[0].headers.value("bcc"), "archive@example.com");
    EXPECT_EQ(parts[0].headers.value("content-type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(parts[0].Decoded(), "Thanks");
}

TEST_F(SimpleMapiTest, HebrewAttachmentNameTravelsEncoded)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
    MapiMessage message = OneRecipient(QStringLiteral("x"), QStringLiteral("y"));
    message.lpFiles[0].lpszFileName = QStringLiteral("קבלה 12.pdf");
    ASSERT_EQ(LogonAndSend(message), SUCCESS_SUCCESS);
    const QList<MimePart> parts = ParseMimeMessage(readAll(dir.filePath("message")));
    ASSERT_EQ(parts.size(), 3);
    const QByteArray disposition = parts[2].headers.value("content-disposition");
    // A name outside ASCII uses the "filename*" form, with the charset, an empty language between
    // the two quotes, and the percent-encoded bytes.
    ASSERT_TRUE(disposition.startsWith("attachment; filename*=UTF-8''")) << disposition.constData();
    // The prefix checked above is 29 characters long: 12 for "attachment; ", 10 for "filename*="
    // and 7 for "UTF-8''".
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(disposition.mid(29))), QStringLiteral("קבלה 12.pdf"));
    EXPECT_EQ(parts[2].Decoded(), attachmentBytes);
}

// Every subject comes out as one header of short ASCII lines that reads back as the subject on one
// line, with no encoded word splitting a character.
TEST(MimeMessageTest, SubjectsEncodeToShortAsciiLinesThatReadBack)
{
    // `plain` tells whether the subject may go out without encoded words. The 80 letters "a" are
    // ASCII but have no space to fold at, and 9 + 80 is more than 78, so they are encoded too. The
    // long Hebrew subject needs several words, and its emoji is a surrogate pair that must not be
    // divided between two of them.
    const struct {
        QString subject;
        bool plain;
    } cases[] = {
        { QStringLiteral("Invoice 17"), true },
        { QStringLiteral("חשבונית מס 1005"), false },
        { QString(120, QChar(0x05D0)) + QStringLiteral(" 😀 ") + QString(30, QChar(0x05D1)), false },
        { QString(80, QLatin1Char('a')), false },
        { QStringLiteral("Hi\r\nBcc: someone@example.com"), true },
        { QString(), true },
    };
    for (const auto& c : cases) {
        // 7 is the length of "Subject". The length check below adds 9 to the first line, for the
        // name with its colon and space.
        const QByteArray value = MimeMessage::EncodeHeaderValue(c.subject, 7);
        QString expected = c.subject;
        // A line break in the subject becomes one space, so the text after it stays part of the
        // subject and cannot start a header.
        expected.replace(QLatin1String("\r\n"), QLatin1String(" "));
        EXPECT_EQ(!value.startsWith("=?"), c.plain) << value.constData();
        EXPECT_EQ(DecodeMimeHeader(value), expected);
        const QList<QByteArray> lines = value.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size() + (i == 0 ? 9 : 0), 78) << lines[i].constData();
            EXPECT_TRUE(i == 0 || lines[i].startsWith(' ')) << "a continuation line is folded";
            for (const char ch : lines[i])
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << lines[i].constData();
            if (!c.plain) {
                // Each line holds one encoded word: "=?UTF-8?B?" takes 10 characters in front and
                // "?=" takes 2 at the end. Each word is decoded alone, because a character divided
                // between two words would look whole once they were joined; alone, its half
                // becomes a replacement character.
                const QByteArray word = QByteArray::fromBase64(lines[i].trimmed().mid(10).chopped(2));
                EXPECT_FALSE(QString::fromUtf8(word).contains(QChar::ReplacementCharacter)) << "split character";
            }
        }
    }
}

TEST_F(SimpleMapiTest, FailuresAreReportedAndNothingHalfSent)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
    const struct {
        const char* what;
        // Each change spoils one thing in a message that would otherwise be sent, so the result
        // can be traced to that change.
        std::function<void(MapiMessage&)> change;
        quint32 result;
    } cases[] = {
        { "missing attachment", [&](MapiMessage& m) { m.lpFiles[0].lpszPathName = dir.filePath("gone.pdf"); },
            MAPI_E_ATTACHMENT_NOT_FOUND },
        { "no recipient", [](MapiMessage& m) { m.lpRecips.clear(); }, MAPI_E_INVALID_RECIPS },
        { "a name, not an address", [](MapiMessage& m) { m.lpRecips[0].lpszName = QStringLiteral("דנה כהן"); },
            MAPI_E_UNKNOWN_RECIPIENT },
        { "a header smuggled into the address",
            [](MapiMessage& m) { m.lpRecips[0].lpszName = QStringLiteral("a@b.com\nBcc: c@d.com"); },
            MAPI_E_UNKNOWN_RECIPIENT },
        { "an address that reads as an option",
            [](MapiMessage& m) { m.lpRecips[0].lpszName = QStringLiteral("-oQ@x.com"); }, MAPI_E_UNKNOWN_RECIPIENT },
        { "recipient class", [](MapiMessage& m) { m.lpRecips[0].ulRecipClass = MAPI_ORIG; }, MAPI_E_BAD_RECIPTYPE },
    };
    for (const auto& c : cases) {
        MapiMessage message = OneRecipient(QStringLiteral("s"), QStringLiteral("t"));
        c.change(message);
        EXPECT_EQ(LogonAndSend(message), c.result) << c.what;
        EXPECT_FALSE(MapiLastFailureText().isEmpty()) << c.what;
        // Only the missing file counts as an attachment failure; the other cases all blame the
        // recipient.
        EXPECT_EQ(MapiLastFailureCause(),
            c.result == MAPI_E_ATTACHMENT_NOT_FOUND ? MapiFailure::Attachment : MapiFailure::Recipient)
            << c.what;
        // No case here reaches the script, so a recording left by any of them would still be found
        // in the later rounds.
        EXPECT_FALSE(QFile::exists(dir.filePath("message"))) << c.what << ": nothing handed off";
    }
    // No logon here gave out this handle. The message itself has a good recipient and attachment,
    // so the session is what gets refused.
    EXPECT_EQ(MAPISendMail(987654, 0, OneRecipient({}, {}), 0, 0), MAPI_E_INVALID_SESSION);
}

TEST_F(SimpleMapiTest, RefusingSendmailIsAFailureWithItsWordsAndTheAttachmentKept)
{
    // The script reads the whole message before it exits with 75, so the failure comes from the
    // exit code and not from a broken pipe.
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail(75));
    EXPECT_EQ(LogonAndSend(OneRecipient(QStringLiteral("s"), QStringLiteral("t"))), MAPI_E_FAILURE);
    // What the program wrote to standard error becomes part of the failure text.
    EXPECT_TRUE(MapiLastFailureText().contains(QLatin1String("relay refused"))) << MapiLastFailureText().toStdString();
    EXPECT_EQ(MapiLastFailureCause(), MapiFailure::SubmissionFailed);
    EXPECT_TRUE(QFile::exists(attachment));
}

TEST_F(SimpleMapiTest, WithoutSendmailTheDesktopMailClientGetsTheMessageWithACopyOfItsOwn)
{
    // The stub records its arguments and copies the attachment at the moment it runs.
    writeFile(stubs + QStringLiteral("/xdg-email"),
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + dir.filePath("args").toUtf8()
            + "'\nprev=\nfor a in \"$@\"; do [ \"$prev\" = --attach ] && /bin/cp \"$a\" '"
            + dir.filePath("attached").toUtf8() + "'; prev=$a; done\nexit 0\n",
        true);
    // No file has this name, so sendmail is ruled out and the message takes the desktop route.
    // PATH then holds the stub folder alone, which keeps the machine's own programs out of the
    // test and is why the stub calls cp by its full path.
    ScopedEnv sendmail("VAROX_SENDMAIL", dir.filePath("no-sendmail").toUtf8());
    ScopedEnv path("PATH", stubs.toUtf8());
    ScopedEnv browser("BROWSER", (stubs + QStringLiteral("/xdg-email")).toUtf8());

    const QString subject = QStringLiteral("חשבונית מס 1005");
    const QString text = QStringLiteral("שלום,\nמצורף.");
    ASSERT_EQ(LogonAndSend(OneRecipient(subject, text)), SUCCESS_SUCCESS);
    // The stub ends each argument with NUL, because the body contains a line break and lines could
    // not tell the arguments apart. The split leaves one empty piece after the last NUL, which is
    // taken off before counting.
    QList<QByteArray> arguments = readAll(dir.filePath("args")).split('\0');
    ASSERT_EQ(arguments.takeLast(), QByteArray());
    ASSERT_EQ(arguments.size(), 8);
    const QString copy = QString::fromUtf8(arguments[6]);
    // The copy's folder has a name the test cannot know beforehand, so the path is set aside for
    // the checks below and a fixed word takes its place in the comparison.
    arguments[6] = "copy";
    const QList<QByteArray> expected { "--utf8", "--subject", subject.toUtf8(), "--body", text.toUtf8(), "--attach",
        "copy", "dana@example.co.il" };
    EXPECT_EQ(arguments, expected);
    // The stub copied the file while it ran, so this shows that the copy was already complete when
    // the client was started.
    EXPECT_EQ(readAll(dir.filePath("attached")), attachmentBytes);

    // The client's copy bears the name the recipient sees, in a folder of its own beside the attachment,
    // and stays when the caller deletes its file.
    const QFileInfo copied(copy);
    EXPECT_EQ(copied.fileName(), QStringLiteral("varox-1005.pdf"));
    EXPECT_EQ(
        copied.dir().absolutePath(), QDir(dir.filePath("mail-attachments")).absoluteFilePath(copied.dir().dirName()));
    ASSERT_TRUE(QFile::remove(attachment));
    EXPECT_EQ(readAll(copy), attachmentBytes);
}

TEST_F(SimpleMapiTest, DesktopMailCopiesAreRemovedByALaterHandOffOnceTheyAreAWeekOld)
{
    writeFile(stubs + QStringLiteral("/xdg-email"), "#!/bin/sh\nexit 0\n", true);
    ScopedEnv sendmail("VAROX_SENDMAIL", dir.filePath("no-sendmail").toUtf8());
    ScopedEnv path("PATH", stubs.toUtf8());
    const QDir copies(dir.filePath("mail-attachments"));
    // The folder's time is set last, because creating a file in it would make the folder new
    // again. The file inside keeps today's time, so the age that counts is the folder's. The extra
    // hour keeps both ages off a whole number of days: one folder lies past the limit and the
    // other about a day short of it.
    const auto age = [&](const char* folder, int days) {
        ASSERT_TRUE(copies.mkpath(QLatin1String(folder)));
        writeFile(copies.filePath(QLatin1String(folder) + QStringLiteral("/old.pdf")), "x");
        std::filesystem::last_write_time(copies.filePath(QLatin1String(folder)).toStdString(),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days + 1));
    };
    age("old", kDesktopMailCopyDays + 1);
    age("recent", kDesktopMailCopyDays - 1);
    ASSERT_EQ(LogonAndSend(OneRecipient(QStringLiteral("s"), QStringLiteral("t"))), SUCCESS_SUCCESS);
    // The new copy's folder has no predictable name, so it is found by elimination: "old" must be
    // gone, "recent" is taken out, and one folder must remain.
    QStringList left = copies.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(left.contains(QStringLiteral("old")));
    EXPECT_TRUE(left.removeOne(QStringLiteral("recent")));
    ASSERT_EQ(left.size(), 1) << "the new copy";
    EXPECT_EQ(readAll(copies.filePath(left.first() + QStringLiteral("/varox-1005.pdf"))), attachmentBytes);
}

TEST_F(SimpleMapiTest, TheSenderIsTheFromOfTheMessage)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
    // A name with a comma or angle brackets is encoded although it is ASCII, since those
    // characters have a meaning in an address header. The 70 Hebrew letters are 140 bytes, or 188
    // characters of Base64, so they need more than one encoded word. The addresses also come with
    // an "SMTP:" prefix or with spaces around them, and both must be gone from the header.
    const struct {
        QString name;
        QString address;
        QString shownName; // what a reader shows; empty: the address alone
        bool encoded;
    } cases[] = {
        { QString(), QStringLiteral("office@oren.co.il"), QString(), false },
        { QStringLiteral("Oren Translations"), QStringLiteral("office@oren.co.il"), QStringLiteral("Oren Translations"),
            false },
        { QStringLiteral("אורן תרגומים בע\"מ"), QStringLiteral("SMTP:office@oren.co.il"),
            QStringLiteral("אורן תרגומים בע\"מ"), true },
        { QStringLiteral("Oren, Cohen <and> Co."), QStringLiteral(" office@oren.co.il "),
            QStringLiteral("Oren, Cohen <and> Co."), true },
        { QString(70, QChar(0x05D0)), QStringLiteral("office@oren.co.il"), QString(70, QChar(0x05D0)), true },
    };
    for (const auto& c : cases) {
        MapiMessage message = OneRecipient(QStringLiteral("s"), QStringLiteral("t"));
        message.lpOriginator = { MAPI_ORIG, c.name, c.address };
        ASSERT_EQ(LogonAndSend(message), SUCCESS_SUCCESS) << c.address.toStdString();
        const QByteArray recorded = readAll(dir.filePath("message"));
        for (const QByteArray& line : recorded.left(recorded.indexOf("\n\n")).split('\n'))
            EXPECT_LE(line.size(), 78) << line.constData();
        // value(0) gives an empty part when nothing could be parsed, so a missing message fails
        // the checks below instead of indexing past the end.
        const QByteArray from = ParseMimeMessage(recorded).value(0).headers.value("from");
        if (c.shownName.isEmpty()) {
            EXPECT_EQ(from, "office@oren.co.il");
            continue;
        }
        ASSERT_TRUE(from.endsWith(" <office@oren.co.il>")) << from.constData();
        // The tail checked above is 20 characters long: the address has 17, plus a space and two
        // angle brackets. What remains is the name as it was written.
        const QByteArray shown = from.chopped(20);
        EXPECT_EQ(shown.startsWith("=?UTF-8?B?"), c.encoded) << shown.constData();
        EXPECT_EQ(DecodeMimeHeader(shown), c.shownName);
    }

    // No address: no From, the submission program names the local account.
    MapiMessage message = OneRecipient(QStringLiteral("s"), QStringLiteral("t"));
    message.lpOriginator.lpszName = QStringLiteral("Oren");
    ASSERT_EQ(LogonAndSend(message), SUCCESS_SUCCESS);
    EXPECT_FALSE(ParseMimeMessage(readAll(dir.filePath("message"))).value(0).headers.contains("from"));

    // An address that is no bare address is refused, never written into the header.
    QFile::remove(dir.filePath("message"));
    message.lpOriginator.lpszAddress = QStringLiteral("office@oren.co.il\nBcc: c@d.com");
    EXPECT_EQ(LogonAndSend(message), MAPI_E_FAILURE);
    EXPECT_EQ(MapiLastFailureCause(), MapiFailure::Sender); // the sender's, not the recipient's
    // The earlier sends left a recording, which is why it was removed before this send; otherwise
    // this check would find the old one.
    EXPECT_FALSE(QFile::exists(dir.filePath("message")));
}

TEST_F(SimpleMapiTest, WithNeitherProgramThereIsNoMailSystem)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", dir.filePath("no-sendmail").toUtf8());
    // The stub folder exists but has no xdg-email in it here, so the desktop route is closed as
    // well.
    ScopedEnv path("PATH", stubs.toUtf8());
    LHANDLE session = 77;
    EXPECT_EQ(MAPILogon(0, {}, {}, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session), MAPI_E_LOGIN_FAILURE);
    // Session 0 stands for no session, so the send fails as the logon does, and not with
    // MAPI_E_INVALID_SESSION as an unknown handle would.
    EXPECT_EQ(MAPISendMail(0, 0, OneRecipient({}, {}), 0, 0), MAPI_E_LOGIN_FAILURE);
}

TEST_F(SimpleMapiTest, SessionsAndResolvedNames)
{
    ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
    LHANDLE first = 0, second = 0;
    ASSERT_EQ(
        MAPILogon(0, QStringLiteral("Office"), QStringLiteral("pw"), MAPI_NEW_SESSION, 0, &first), SUCCESS_SUCCESS);
    ASSERT_EQ(MAPILogon(0, {}, {}, MAPI_NEW_SESSION, 0, &second), SUCCESS_SUCCESS);
    EXPECT_NE(first, second);

    // On success the record belongs to the caller, who gives it back with MAPIFreeBuffer.
    MapiRecipDesc* record = nullptr;
    ASSERT_EQ(MAPIResolveName(first, 0, QStringLiteral(" dana@example.co.il "), 0, 0, &record), SUCCESS_SUCCESS);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->lpszName, QStringLiteral("dana@example.co.il"));
    EXPECT_EQ(record->lpszAddress, QStringLiteral("SMTP:dana@example.co.il"));
    EXPECT_EQ(MAPIFreeBuffer(record), SUCCESS_SUCCESS);
    EXPECT_EQ(MAPIResolveName(first, 0, QStringLiteral("דנה כהן"), 0, 0, &record), MAPI_E_UNKNOWN_RECIPIENT);
    // The pointer still held the freed record before this call, so a failed lookup has to reset it
    // to null.
    EXPECT_EQ(record, nullptr);

    EXPECT_EQ(MAPILogoff(first, 0, 0, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(MAPILogoff(first, 0, 0, 0), MAPI_E_INVALID_SESSION);
    // The same address resolved above, so only the closed session can be the reason for this
    // failure.
    EXPECT_EQ(MAPIResolveName(first, 0, QStringLiteral("dana@example.co.il"), 0, 0, &record), MAPI_E_INVALID_SESSION);
    EXPECT_EQ(MAPISendMail(first, 0, OneRecipient({}, {}), 0, 0), MAPI_E_INVALID_SESSION);
    // Logging off the first session leaves the second one usable. An empty subject and text do not
    // stop a send.
    EXPECT_EQ(MAPISendMail(second, 0, OneRecipient({}, {}), 0, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(MAPILogoff(second, 0, 0, 0), SUCCESS_SUCCESS);
}
}

// The edit control hands the text over with CR LF line ends; the desktop launcher itself turns every LF
// into the mail's line end. Whichever way the mail goes, each line end arrives once.
TEST_F(SimpleMapiTest, EachLineEndOfTheTextArrivesOnceWhicheverWayTheMailGoes)
{
    // The real launcher is looked up while PATH is still the machine's own.
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (launcher.isEmpty())
        GTEST_SKIP() << "xdg-utils is not installed";
    // The launcher hands its mailto address to this hook before it looks for a desktop.
    writeFile(stubs + QStringLiteral("/xdg-email-hook.sh"),
        "#!/bin/sh\nprintf '%s' \"$1\" > '" + dir.filePath("mailto").toUtf8() + "'\n", true);
    const QString expected = QStringLiteral("שלום,\r\nמצורף.\r\n\r\nתודה");
    for (const QString& typed : { QStringLiteral("שלום,\r\nמצורף.\r\n\r\nתודה"),
             QStringLiteral("שלום,\nמצורף.\n\nתודה"), QStringLiteral("שלום,\rמצורף.\r\rתודה") }) {
        SCOPED_TRACE(
            QString(typed).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")).toStdString());
        {
            ScopedEnv sendmail("VAROX_SENDMAIL", RecordingSendmail());
            ASSERT_EQ(LogonAndSend(OneRecipient(QStringLiteral("s"), typed)), SUCCESS_SUCCESS);
            const QList<MimePart> parts = ParseMimeMessage(readAll(dir.filePath("message")));
            ASSERT_EQ(parts.size(), 3);
            EXPECT_EQ(QString::fromUtf8(parts[1].Decoded()), expected);
        }
        ScopedEnv sendmail("VAROX_SENDMAIL", dir.filePath("no-sendmail").toUtf8());
        // The stub folder comes first so that the launcher finds the hook there. It holds no
        // xdg-email in this test, so the real one in the next folder is run, and /bin supplies the
        // tools that script calls.
        ScopedEnv path(
            "PATH", (stubs + QStringLiteral(":") + QFileInfo(launcher).path() + QStringLiteral(":/bin")).toUtf8());
        ASSERT_EQ(LogonAndSend(OneRecipient(QStringLiteral("s"), typed)), SUCCESS_SUCCESS)
            << MapiLastFailureText().toStdString();
        const QUrlQuery query(QUrl(QString::fromUtf8(readAll(dir.filePath("mailto")))));
        // The launcher adds the CR itself, so the text has to reach it with bare LF ends: a CR LF
        // passed on unchanged would arrive as CR CR LF.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expected);
    }
}
