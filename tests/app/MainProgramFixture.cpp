/*
 * Builds the program folder that the main-program tests run in, and opens the frame with recording
 * classes for tests that want them. SetUp fills the folder and points the profile at a local home
 * page; OpenMainWindow must then be called before Doc, View, Frame or WaitForPage, which all go
 * through m_template.
 */
#include "tests/app/MainProgramFixture.h"

#include "tests/support/WaitUntil.h"

#include "app/MainFrame.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Paths.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

void MainProgramTest::SetUp()
{
    VaroxTest::SetUp();
    // The program's companions are looked for here, not among the programs that were built.
    AfxSetExecutableFolder(m_dir.path());
    RegisterMainResources();
    CopyShippedFiles();
    WritePage(QStringLiteral("home.htm"), QStringLiteral("דף הבית"));
    // The address ends in an open "?v=" query, to which the version is added.
    SetIni(QStringLiteral("HomePage"), QUrl::fromLocalFile(HomePagePath()).toString() + QStringLiteral("?v="));
}

void MainProgramTest::TearDown()
{
    // Frame, document and view go first, while the folder they use is still in place.
    m_template.reset();
    AfxSetExecutableFolder(QString());
    VaroxTest::TearDown();
}

QString MainProgramTest::SourcePath(const QString& relative)
{
    return QDir(QStringLiteral(VAROX_SOURCE_DIR)).absoluteFilePath(relative);
}

// What a new program folder gets besides its database: the letterhead templates, the start page and the
// page of a report without results.
void MainProgramTest::CopyShippedFiles()
{
    const QDir templates(SourcePath(QStringLiteral("resources/templates")));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("templates"))));
    // QFile::copy does not overwrite, so the target folder must not hold these files yet.
    for (const QString& file : templates.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(templates.filePath(file), Path(QStringLiteral("templates/") + file)));
    ASSERT_TRUE(
        QFile::copy(SourcePath(QStringLiteral("resources/main/default.htm")), Path(QStringLiteral("default.htm"))));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("resources/main/na.htm")), Path(QStringLiteral("na.htm"))));
}

QString MainProgramTest::WritePage(const QString& name, const QString& title, const QString& body)
{
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Both texts are filled in by one arg call, so a "%1" inside the title or body is not replaced
    // again.
    file.write(QStringLiteral("<!DOCTYPE html><html dir=\"rtl\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                              "<body>%2</body></html>")
                   .arg(title, body)
                   .toUtf8());
    return path;
}

void MainProgramTest::OpenMainWindow()
{
    m_template = CSingleDocTemplate::Make<RecordingDoc, CMainFrame, ProbeView>(IDR_MAINFRAME);
    ASSERT_NE(m_template->OpenDocumentFile(QString()), nullptr);
}

RecordingDoc* MainProgramTest::Doc() const
{
    // The cast holds because OpenMainWindow makes the template with RecordingDoc; the same goes
    // for ProbeView below.
    return static_cast<RecordingDoc*>(m_template->GetDocument());
}

ProbeView* MainProgramTest::View() const
{
    return static_cast<ProbeView*>(Doc()->GetFirstView());
}

CFrameWnd* MainProgramTest::Frame() const
{
    return m_template->GetFrame();
}

bool MainProgramTest::WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    // The leading :: selects the free function; without it the method would call itself.
    return ::WaitUntil(done, timeoutMs);
}

bool MainProgramTest::WaitForPage(const QString& path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    return WaitUntil([&] {
        // The list is read anew on each poll. If the wanted page was already the last to finish,
        // the wait ends at once.
        const QList<QUrl>& finished = View()->finished;
        return !finished.isEmpty() && finished.last().isLocalFile()
            && QFileInfo(finished.last().toLocalFile()).absoluteFilePath() == wanted;
    });
}
