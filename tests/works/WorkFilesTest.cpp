/*
 * Attaches files to a work, opens them and takes them off the list, all through the files dialog
 * behind the work's form. WithFiles goes the user's way: the works list opens the work, the form's
 * button opens the files dialog, and the test's script runs there. The file picker is replaced by
 * a prepared answer and the shell by a recorder, so no real window or program starts. Files are
 * created on disk by MakeFile, while the table keeps just their paths.
 */
#include "tests/works/WorksFixture.h"

#include "platform/shell/OpenFilePicker.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkFilesDlg.h"
#include "works/WorkListDlg.h"

#include <QDir>
#include <QFile>

// The files attached to a work, opened from the work's form.
class WorkFilesTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_work = AddWork(AddCustomer(QStringLiteral("לקוח")), 1);
    }
    void TearDown() override
    {
        // The picker's answer is set for the whole program, so it is taken back here and the next
        // test does not inherit it.
        AfxSetOpenFileAnswer({});
        WorksTest::TearDown();
    }
    // The dialogs are nested: the click on the files button runs the whole files dialog, with the
    // script inside it, before the form is cancelled. Both answers must be queued before
    // list.DoModal().
    void WithFiles(std::function<int(CWorkFilesDlg&)> script)
    {
        driver.Answer<CWorkFilesDlg>(std::move(script));
        driver.Answer<CWorkDlg>([](CWorkDlg& d) {
            d.Click(IDC_WORK_FILES);
            return d.Click(IDCANCEL);
        });
        CWorkListDlg list;
        list.m_nWorkCode = m_work;
        list.DoModal();
    }
    QString MakeFile(const QString& relative)
    {
        const QString path = Path(relative);
        // Opening a QFile for writing creates the file but not its folders, so these are made
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    long m_work = 0;
};

TEST_F(WorkFilesTest, AFileWithSpacesAndHebrewIsAttachedAndOpenedByItsWholePath)
{
    const QString path = MakeFile(QStringLiteral("מסמכי לקוח/חוזה שכירות 2026.docx"));
    AfxSetOpenFileAnswer([path](const OpenFileRequest& request) {
        EXPECT_TRUE(request.filter.startsWith(QStringLiteral("Word Files")));
        return path;
    });
    ShellRecorder shell;
    WithFiles([&](CWorkFilesDlg& d) {
        // The placeholder row has code 0 and is no file, so opening and deleting are off until a
        // real one is added.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS), (QList<QStringList> { { "0", "", "אין תוצאות" } }));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_EDIT));
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
        d.Click(IDC_LIST_ADD);
        const QList<QStringList> rows = Rows(d, IDC_LIST_ROWS);
        EXPECT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.value(0).mid(1), (QStringList { Path(QStringLiteral("מסמכי לקוח")), "חוזה שכירות 2026.docx" }));
        EXPECT_TRUE(d.IsEnabled(IDC_LIST_EDIT));
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    ASSERT_EQ(shell.RequestsOf(ShellRequest::Open).size(), 1);
    // The path reaches the shell as one target, not cut at its spaces.
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Open)[0].target, path);
    EXPECT_EQ(Scalar("SELECT WorkFile_WorkCode || '|' || WorkFile_FileName FROM TblWorkFile").toString(),
        QStringLiteral("%1|%2").arg(m_work).arg(path));
}

// A path longer than 255 characters (folders deep in a customer's project) is stored whole: the list shows it whole
// when it is opened again, and "פתח קובץ" opens that very file.
TEST_F(WorkFilesTest, ALongPathIsStoredWholeAndOpensTheFile)
{
    // The length is spread over several folders because a single name is limited too, commonly to
    // 255 bytes: 120 Hebrew letters already take 240 bytes in UTF-8.
    const QString path = MakeFile(QStringLiteral("פרויקטים/") + QString(120, u'ת') + u'/' + QString(150, u'f')
        + QStringLiteral("/תרגום סופי.docx"));
    // The part built above has 296 characters and the test's own folder adds the rest. A shorter
    // path would prove little, so the test stops here.
    ASSERT_GE(path.size(), 300);
    AfxSetOpenFileAnswer([path](const OpenFileRequest&) { return path; });
    const QString folder = QFileInfo(path).path();
    const QStringList shown { folder, QStringLiteral("תרגום סופי.docx") };
    WithFiles([&](CWorkFilesDlg& d) {
        d.Click(IDC_LIST_ADD);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).mid(1), shown);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT WorkFile_FileName FROM TblWorkFile").toString(), path);
    ShellRecorder shell;
    // Opened a second time, the dialog has to read the path from the table, where a shortened one
    // would show.
    WithFiles([&](CWorkFilesDlg& d) {
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).mid(1), shown);
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    ASSERT_EQ(shell.RequestsOf(ShellRequest::Open).size(), 1);
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Open)[0].target, path);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(WorkFilesTest, FilesAreListedByPathAndRemovedFromTheListOnly)
{
    const QString b = MakeFile(QStringLiteral("docs/b.doc"));
    const QString a = MakeFile(QStringLiteral("docs/a.rtf"));
    const QString c = MakeFile(QStringLiteral("other/c.ppt"));
    // Inserted as b, c, a, so the order a, b, c in the list can come only from sorting.
    for (const QString& path : { b, c, a })
        Exec("INSERT INTO TblWorkFile (WorkFile_WorkCode, WorkFile_FileName) VALUES (?, ?)", { qint64(m_work), path });
    // A file of another work: it must not be listed, yet it counts in the total at the end.
    Exec("INSERT INTO TblWorkFile (WorkFile_WorkCode, WorkFile_FileName) VALUES (999, 'x/y.doc')");
    // The answers are used in turn: the first refuses the deletion, the second accepts it.
    AnswerMessage(QStringLiteral("האם למחוק את הקובץ מהרשימה?"), IDCANCEL);
    AnswerMessage(QStringLiteral("האם למחוק את הקובץ מהרשימה?"));
    WithFiles([](CWorkFilesDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "a.rtf", "b.doc", "c.ppt" }));
        d.SelectRow(IDC_LIST_ROWS, 1);
        d.Click(IDC_LIST_DELETE); // No
        d.Click(IDC_LIST_DELETE); // Yes
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 2), (QStringList { "a.rtf", "c.ppt" }));
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 2);
        return d.Click(IDCANCEL);
    });
    // Four rows went in and one was deleted: a.rtf, c.ppt and the other work's file remain.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWorkFile").toInt(), 3);
    EXPECT_TRUE(QFile::exists(b));
}

// Both kinds of slash separate, whatever the platform. A path without any gives an empty folder
// and an empty name, not the text as its name.
TEST_F(WorkFilesTest, PathsAreSplitAtTheirLastSeparator)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        { "/home/office/a.doc", "/home/office", "a.doc" },
        { "c:\\docs\\a.doc", "c:\\docs", "a.doc" },
        { "a.doc", "", "" },
    };
    for (const auto& c : cases) {
        const auto [folder, name] = CWorkFilesDlg::SplitPath(QString::fromUtf8(c.path));
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.path;
    }
}
