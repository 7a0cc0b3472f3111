/*
 * Runs the separate HTML to PDF converter as a child process and judges it by its exit code, its
 * error output and the file it leaves. Every test gets a temporary folder with a small
 * right-to-left Hebrew page as input; the success test looks inside the PDF for page size, page
 * count and a font, and the failure test feeds in bad arguments and paths.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Conversion {
    int exitCode = -1;
    QByteArray errors;
};

// Runs the converter that is built beside the test programs, as the mail dialog starts it.
Conversion convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/varox-html2pdf"), arguments);
    // The limit is two minutes. EXPECT is used because ASSERT cannot return from a function that
    // returns a value.
    EXPECT_TRUE(process.waitForFinished(120000)) << "the converter hangs";
    // An exit code means something only after a normal exit, so a crash is reported as -1 and
    // cannot pass for success.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError() };
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Html2PdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        page = dir.filePath(QStringLiteral("m.htm"));
        QFile file(page);
        // The file is local to SetUp and is closed when it ends, so the page is completely written
        // before a converter reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"utf-8\"><title>חשבונית</title></head>"
                                  "<body style=\"font-size:12pt\"><h1>חשבונית מס מספר 1005</h1>"
                                  "<p>לכבוד אורן תרגומים בע\"מ</p><table><tr><td>תרגום</td><td>1,170.00</td></tr>"
                                  "</table></body></html>")
                       .toUtf8());
    }

    QTemporaryDir dir;
    QString page;
};

TEST_F(Html2PdfTest, HebrewPageBecomesAnA4Pdf)
{
    const QString pdf = dir.filePath(QStringLiteral("varox-1005.pdf"));
    const Conversion run = convert({ page, pdf });
    ASSERT_EQ(run.exitCode, 0) << run.errors.constData();
    const QByteArray content = readAll(pdf);
    ASSERT_TRUE(content.startsWith("%PDF-")) << content.left(20).constData();

    // A4 is 595.3 × 841.9 points; the engine writes the box of every page in the clear.
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    int pages = 0;
    // Latin-1 turns each byte into one character, so the binary parts of the PDF do no harm. Text
    // such as "/MediaBox [0 0 595.3 841.9]" yields 595.3 and 841.9, each allowed to be off by one
    // point, and each match counts as a page.
    for (auto match = box.globalMatch(QString::fromLatin1(content)); match.hasNext(); ++pages) {
        const auto found = match.next();
        EXPECT_NEAR(found.captured(1).toDouble(), 595.3, 1.0);
        EXPECT_NEAR(found.captured(2).toDouble(), 841.9, 1.0);
    }
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(content.contains("/Font")) << "the page has text";
}

TEST_F(Html2PdfTest, FailuresExitNonZeroWithAMessage)
{
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        { "no arguments", {} },
        { "one argument", { page } },
        { "no such page", { dir.filePath(QStringLiteral("none.htm")), dir.filePath(QStringLiteral("a.pdf")) } },
        { "no such folder for the output", { page, dir.filePath(QStringLiteral("none/a.pdf")) } },
    };
    for (const auto& c : cases) {
        const Conversion run = convert(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.what;
        EXPECT_FALSE(run.errors.trimmed().isEmpty()) << c.what;
    }
    // Only the missing-page case names this path; a failed conversion must not leave an output
    // file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));
}
}
