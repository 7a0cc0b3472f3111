/*
 * Loads small local pages into a real web view and checks what the view reports, how it prints and
 * how it reads addresses. RecordingView overrides the notification hooks and collects what they
 * are told; loading is asynchronous, so each test starts a navigation and then waits until the
 * lists show its outcome. Printing is tried to a file, through a QPrinter, and through a script
 * that takes the place of the lp command. A page has to be reported complete before it is printed.
 */
#include "platform/web/HtmlView.h"

#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A view that refuses every "open:" address and records what it is told.
class RecordingView : public CHtmlView {
public:
    QList<QUrl> asked;
    QList<QUrl> completed;
    QList<QUrl> failed;
    QStringList titles;
    std::function<void()> whenComplete; // runs as the load is reported

protected:
    // Asked before a navigation goes ahead, both for pages the test opens and for links clicked in
    // a page. Setting *pbCancel stops it.
    void OnBeforeNavigate2(const QUrl& url, bool* pbCancel) override
    {
        asked << url;
        *pbCancel = url.scheme() == QLatin1String("open");
    }
    // The address is recorded before the callback runs, so the callback already finds its page in
    // the list.
    void OnDocumentComplete(const QUrl& url) override
    {
        completed << url;
        if (whenComplete)
            whenComplete();
    }
    void OnNavigateError(const QUrl& url, int) override { failed << url; }
    void OnTitleChange(const QString& title) override { titles << title; }
};

class HtmlViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_parent.resize(600, 400);
        ASSERT_TRUE(m_view.Create(&m_parent));
        m_view.GetSafeWidget()->resize(600, 400);
        m_parent.show();
    }

    // The file is closed, and so written out, when `file` goes out of scope; the page is complete
    // on disk before the caller navigates to it.
    QString Page(const QString& name, const QString& html)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(html.toUtf8());
        return path;
    }

    // Members are destroyed in reverse order: the view goes before the widget it was created in,
    // and the folder with the pages goes last.
    QTemporaryDir m_dir;
    QWidget m_parent;
    RecordingView m_view;
};
}

TEST_F(HtmlViewTest, HookSeesUnknownSchemesLowerCasedAndCanRefuseThem)
{
    const QString page = Page(QStringLiteral("p.htm"),
        QStringLiteral("<html><head><title>P</title></head><body><a id=l href='OPEN:Receipt=9'>x</a></body></html>"));
    m_view.Navigate2(page);
    ASSERT_TRUE(WaitUntil([&] { return m_view.completed.size() == 1; }));
    EXPECT_EQ(m_view.titles.last(), QStringLiteral("P"));

    m_view.GetBrowser()->page()->runJavaScript(QStringLiteral("document.getElementById('l').click();"));
    // The first entry is the page itself, the second the clicked link. Its scheme comes back in
    // lower case while "Receipt=9" keeps its capital.
    ASSERT_TRUE(WaitUntil([&] { return m_view.asked.size() == 2; }));
    EXPECT_EQ(m_view.asked[1].scheme(), QStringLiteral("open"));
    EXPECT_EQ(m_view.asked[1].path(), QStringLiteral("Receipt=9"));
    // The refused navigation has to settle before the next one starts, so that its end is not
    // mixed up with the new page's load.
    ASSERT_TRUE(WaitUntil([&] { return !m_view.GetBrowser()->page()->isLoading(); }));

    // A refused navigation is neither a page shown nor a page that failed; the page stays.
    const QString next = Page(QStringLiteral("n.htm"), QStringLiteral("<title>N</title>"));
    m_view.Navigate2(next);
    // A count of 2 means the two pages alone: had the refused link been reported as shown, the
    // second entry would not be the new page.
    ASSERT_TRUE(WaitUntil([&] { return m_view.completed.size() == 2; }));
    EXPECT_TRUE(m_view.failed.isEmpty());
    EXPECT_EQ(m_view.completed[1], QUrl::fromLocalFile(next));
}

TEST_F(HtmlViewTest, PageThatCannotBeLoadedReportsAnError)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.htm"));
    m_view.Navigate2(missing);
    ASSERT_TRUE(WaitUntil([&] { return !m_view.failed.isEmpty(); }));
    EXPECT_EQ(m_view.failed[0], QUrl::fromLocalFile(missing));
    EXPECT_TRUE(m_view.completed.isEmpty());
}

TEST_F(HtmlViewTest, PrintsThePageToPdf)
{
    m_view.Navigate2(Page(QStringLiteral("r.htm"), QStringLiteral("<html dir=rtl><body><p>דו\"ח</p></body></html>")));
    ASSERT_TRUE(WaitUntil([&] { return m_view.completed.size() == 1; }));
    const QString pdf = m_dir.filePath(QStringLiteral("r.pdf"));
    // PrintToPdf returns when the file is finished, so it can be opened on the next line without
    // polling.
    ASSERT_TRUE(m_view.PrintToPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// A print started as the load is reported (as the print dialog prints its page) is done while the caller
// still waits: its own wait gets the engine's work. The view is never shown, so nothing else (a repaint)
// wakes the event loop for it.
TEST(HtmlViewLoadTest, PagePrintedAsItsLoadIsReportedPrintsWhileTheCallerWaits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("l.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>loaded</p></body></html>");
    page.close();
    QWidget parent;
    RecordingView view;
    ASSERT_TRUE(view.Create(&parent));
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    bool printed = false;
    // This print starts inside the load notification, while the outer WaitUntil is still running
    // its events, so PrintToPdf has to wait within that wait.
    view.whenComplete = [&] { printed = view.PrintToPdf(pdf); };
    view.Navigate2(page.fileName());
    EXPECT_TRUE(WaitUntil([&] { return printed; }));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// A print leaves nothing of the printer in use: a print that failed is followed by one that works.
TEST_F(HtmlViewTest, PrintToAPdfPrinterWritesTheFileWholeOrNotAtAll)
{
    m_view.Navigate2(Page(QStringLiteral("r.htm"), QStringLiteral("<html dir=rtl><body><p>דו\"ח</p></body></html>")));
    ASSERT_TRUE(WaitUntil([&] { return m_view.completed.size() == 1; }));
    // One printer serves all the cases, so a failed print that left it busy would make the later
    // ones fail. The last case also prints over a file that already exists.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const struct {
        const char* name;
        QString file;
        CHtmlView::PrintResult expected;
    } cases[] = {
        { "no file named: no printer", QString(), CHtmlView::PrintResult::NoPrinter },
        { "a folder that is not there", m_dir.filePath(QStringLiteral("gone/r.pdf")),
            CHtmlView::PrintResult::FileNotWritten },
        { "a file in a folder that is there", m_dir.filePath(QStringLiteral("r.pdf")),
            CHtmlView::PrintResult::Printed },
        { "the same again", m_dir.filePath(QStringLiteral("r.pdf")), CHtmlView::PrintResult::Printed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printer.setOutputFileName(c.file);
        EXPECT_EQ(m_view.Print(printer), c.expected);
    }
    QFile file(m_dir.filePath(QStringLiteral("r.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // The failed print must not create the missing folder.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("gone"))));
}

// A paper printer gets the laid-out file through the print system's own command, started without a
// shell; a missing or refusing command is a failed print.
TEST_F(HtmlViewTest, PrintSystemGetsTheFileForTheChosenPrinter)
{
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString recorded = m_dir.filePath(QStringLiteral("lp-arguments"));
    // Replaces the lp script, so each step below can choose how the print system answers.
    auto writeLp = [&](const QByteArray& body) {
        QFile lp(bin + QStringLiteral("/lp"));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\n" + body);
        lp.close();
        lp.setPermissions(lp.permissions() | QFile::ExeOwner);
    };
    const QByteArray path = qgetenv("PATH");
    // PATH now holds only the test's folder, which is still empty, so no lp is found even on a
    // machine that has one. The old value is put back at the end because the environment is shared
    // by all tests in the process.
    qputenv("PATH", bin.toUtf8());
    EXPECT_EQ(CHtmlView::SubmitToPrintSystem(QStringLiteral("/tmp/x.pdf"), QStringLiteral("Office"), 1, QString()),
        CHtmlView::PrintResult::NoPrintSystem);

    writeLp("printf '%s\\n' \"$@\" > '" + recorded.toUtf8() + "'\n");
    EXPECT_EQ(CHtmlView::SubmitToPrintSystem(
                  QStringLiteral("/tmp/x y.pdf"), QStringLiteral("Office"), 2, QStringLiteral("חשבונית מס 1005")),
        CHtmlView::PrintResult::Printed);
    QFile arguments(recorded);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // Each option and its value are separate arguments, and the path with a space stays in one
    // piece. "--" ends the options, so a file name that begins with a dash would still be taken as
    // a file. Skipping empty parts drops the piece after the last line end.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split(u'\n', Qt::SkipEmptyParts),
        QStringList({ "-d", "Office", "-n", "2", "-t", QStringLiteral("חשבונית מס 1005"), "--", "/tmp/x y.pdf" }));

    writeLp("echo 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    // Here the command was found but exited with 1, which is told apart from a command that could
    // not be started.
    EXPECT_EQ(CHtmlView::SubmitToPrintSystem(QStringLiteral("/tmp/x.pdf"), QStringLiteral("Gone"), 1, QString()),
        CHtmlView::PrintResult::NotAccepted);
    qputenv("PATH", path);
}

TEST(HtmlViewAddressTest, TextsWithASchemeAreAddressesOthersArePaths)
{
    EXPECT_EQ(CHtmlView::AddressToUrl(QStringLiteral("https://example.org/a?v=1")),
        QUrl(QStringLiteral("https://example.org/a?v=1")));
    EXPECT_EQ(CHtmlView::AddressToUrl(QStringLiteral("open:receipt=9")).scheme(), QStringLiteral("open"));
    EXPECT_EQ(CHtmlView::AddressToUrl(QStringLiteral("/tmp/report1.htm")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/report1.htm")));
    // A bare file name has no scheme, so it too becomes a file address.
    EXPECT_TRUE(CHtmlView::AddressToUrl(QStringLiteral("report1.htm")).isLocalFile());
}
