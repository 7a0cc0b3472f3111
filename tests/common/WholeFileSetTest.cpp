#include "common/WholeFileSet.h"

#include "tests/support/DbClientProcess.h"
#include "tests/support/FolderContents.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cerrno>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QStringList kNames { QStringLiteral("data.txt"), QStringLiteral("data.zip"), QStringLiteral("count.txt") };

// Writes a new set of the three files, each prefix + its name.
bool writeSet(const QString& folder, WholeFile::Cause* cause = nullptr, QString* failed = nullptr,
    const QByteArray& prefix = "new ")
{
    WholeFileSet set(folder);
    bool ok = set.Open();
    for (const QString& name : kNames)
        if (ok) {
            WholeFile& file = set.Add(name);
            ok = file.Open() && file.Write(prefix + name.toUtf8());
        }
    ok = ok && set.Commit();
    if (cause)
        *cause = set.LastCause();
    if (failed)
        *failed = set.FailedPath();
    return ok;
}

// The set as writeSet writes it.
QMap<QString, QByteArray> setOf(const QByteArray& prefix)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : kNames)
        files.insert(name, prefix + name.toUtf8());
    return files;
}

// Everything in the folder, hidden entries too.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class WholeFileSetTest : public ::testing::Test {
protected:
    void TearDown() override { WholeFileSet::SetRenameHook({}); }

    // Makes the rename that matches fail as a file system would.
    static void FailRename(const QString& from, const QString& to)
    {
        WholeFileSet::SetRenameHook(
            [from, to](const QString& f, const QString& t) { return f.endsWith(from) && t.endsWith(to) ? EIO : 0; });
    }
};

} // namespace

// Whichever rename fails (the earlier file moved aside, or the new one moved in; the first file, a middle one or
// a file that had no earlier version), the folder holds the earlier set byte for byte, and nothing else.
TEST_F(WholeFileSetTest, AFailedRenameLeavesTheEarlierSet)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    writeFile(folder + QStringLiteral("/data.txt"), "earlier data");
    writeFile(folder + QStringLiteral("/data.zip"), "earlier zip");
    const QMap<QString, QByteArray> earlier = FolderContents(folder); // count.txt was never written

    struct Case {
        const char* from;
        const char* to;
        const char* named; // the file the failure names: always the one in the folder
    };
    const Case cases[] = {
        { "/data.txt", "earlier/data.txt", "data.txt" }, // the first file's earlier version moved aside
        { "new/data.txt", "/data.txt", "data.txt" }, // the first file moved in
        { "/data.zip", "earlier/data.zip", "data.zip" }, // after the first file took its name
        { "new/data.zip", "/data.zip", "data.zip" },
        { "new/count.txt", "/count.txt", "count.txt" }, // the last file, new to the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        FailRename(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        WholeFile::Cause cause = WholeFile::Cause::None;
        QString failed;
        EXPECT_FALSE(writeSet(folder, &cause, &failed));
        EXPECT_EQ(cause, WholeFile::Cause::Other);
        EXPECT_EQ(failed, QDir(folder).filePath(QString::fromLatin1(c.named)));
        EXPECT_EQ(FolderContents(folder), earlier);
        EXPECT_EQ(entries(folder), (QStringList { "data.txt", "data.zip" }));
    }

    WholeFileSet::SetRenameHook({});
    ASSERT_TRUE(writeSet(folder));
    EXPECT_EQ(FolderContents(folder), setOf("new "));
    EXPECT_EQ(entries(folder), (QStringList { "count.txt", "data.txt", "data.zip" }));
}

// A set killed (SIGKILL, a real second process) between any two steps of its swap: the next start
// (FinishInterrupted) puts the earlier set back, or, once the set had passed its point of no return, finishes the
// new one; a new set written instead settles it first and stands whole. Either way no staging folder remains.
TEST_F(WholeFileSetTest, ASetKilledAtAnyStepIsPutBackOrFinishedNext)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const auto arrangeEarlier = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("/data.txt"), "earlier data");
        writeFile(folder + QStringLiteral("/data.zip"), "earlier zip"); // count.txt is new to the folder
    };
    arrangeEarlier();
    const QMap<QString, QByteArray> earlier = FolderContents(folder);

    // How many steps a whole set takes: every step between two of them is a place to be killed.
    DbClientProcess counter(QStringLiteral("varox-test-fileset"));
    const QStringList done = counter.Send(QStringLiteral("1000 ") + folder).split(u' ');
    ASSERT_EQ(done.size(), 3);
    ASSERT_EQ(done[2], QStringLiteral("ok"));
    const int steps = done[1].toInt();
    ASSERT_GE(steps, 9); // three files in, a journal, five renames

    for (int step = 0; step < steps; ++step)
        for (const bool newSet : { false, true }) {
            SCOPED_TRACE(QStringLiteral("killed before step %1, then %2")
                             .arg(step)
                             .arg(newSet ? QStringLiteral("a new set") : QStringLiteral("a start"))
                             .toStdString());
            arrangeEarlier();
            DbClientProcess child(QStringLiteral("varox-test-fileset"));
            ASSERT_EQ(child.Send(QStringLiteral("%1 %2").arg(step).arg(folder)), QStringLiteral("stopped"));
            child.Kill();
            EXPECT_GT(entries(folder).filter(QStringLiteral(".set-")).size(), 0); // left behind by the kill
            if (newSet) {
                EXPECT_TRUE(writeSet(folder, nullptr, nullptr, "newer "));
                EXPECT_EQ(FolderContents(folder), setOf("newer "));
            } else {
                bool undone = false;
                EXPECT_TRUE(WholeFileSet::FinishInterrupted(folder, &undone));
                // Only the last step, the staging folder's removal, comes after the journal went.
                const bool finished = step == steps - 1;
                EXPECT_EQ(undone, !finished && step >= 4); // the journal is written at step 3
                EXPECT_EQ(FolderContents(folder), finished ? setOf("new ") : earlier);
            }
            EXPECT_EQ(entries(folder).filter(QStringLiteral(".set-")), QStringList());
        }
}

// A set under way in another program (or another set of this one) is never taken for an interrupted one.
TEST_F(WholeFileSetTest, ASetUnderWayIsLeftAlone)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    WholeFileSet first(folder);
    ASSERT_TRUE(first.Open());
    WholeFile& data = first.Add(QStringLiteral("data.txt"));
    ASSERT_TRUE(data.Open() && data.Write("first"));
    EXPECT_TRUE(WholeFileSet::FinishInterrupted(folder));
    ASSERT_TRUE(writeSet(folder)); // a second set in the same folder meanwhile
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(FolderContents(folder).value(QStringLiteral("data.txt")), QByteArray("first"));
    EXPECT_EQ(entries(folder), (QStringList { "count.txt", "data.txt", "data.zip" }));
}

// Where even the way back fails, the earlier file is kept where the set moved it, never lost; the failure that
// stopped the set is the one told.
TEST_F(WholeFileSetTest, AnEarlierFileThatCannotBePutBackIsKept)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    writeFile(folder + QStringLiteral("/data.txt"), "earlier data");
    WholeFileSet::SetRenameHook([](const QString& from, const QString& to) {
        if (from.endsWith(QStringLiteral("new/data.zip")))
            return ENOSPC;
        return from.endsWith(QStringLiteral("earlier/data.txt")) && to.endsWith(QStringLiteral("/data.txt")) ? EIO : 0;
    });
    WholeFile::Cause cause = WholeFile::Cause::None;
    EXPECT_FALSE(writeSet(folder, &cause));
    EXPECT_EQ(cause, WholeFile::Cause::DiskFull);
    bool kept = false;
    for (const QByteArray& bytes : FolderContents(folder))
        kept = kept || bytes == "earlier data";
    EXPECT_TRUE(kept);

    // The next set in the folder tries again first: while the way back still fails it refuses, naming the file in
    // the folder; once it works the earlier file is in its place and nothing is left hidden.
    QString failed;
    EXPECT_FALSE(writeSet(folder, &cause, &failed));
    EXPECT_EQ(failed, QDir(folder).filePath(QStringLiteral("data.txt")));
    WholeFileSet::SetRenameHook({});
    EXPECT_TRUE(WholeFileSet::FinishInterrupted(folder));
    EXPECT_EQ(FolderContents(folder), (QMap<QString, QByteArray> { { "data.txt", "earlier data" } }));
}

// A folder that cannot be written to, or that is not there, gets nothing: the set fails before its first file,
// and says why.
TEST_F(WholeFileSetTest, AFolderThatCannotTakeTheSetIsLeftAlone)
{
    WholeFile::Cause cause = WholeFile::Cause::None;
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("run"));
    EXPECT_FALSE(writeSet(gone, &cause));
    EXPECT_EQ(cause, WholeFile::Cause::Missing);
    EXPECT_FALSE(QFileInfo::exists(gone));

    SmallFileSystem disk(1);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    ASSERT_TRUE(writeSet(disk.Path(QString())));
    const QMap<QString, QByteArray> earlier = FolderContents(disk.Path(QString()));
    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_FALSE(writeSet(disk.Path(QString()), &cause));
    EXPECT_EQ(cause, WholeFile::Cause::NoAccess);
    EXPECT_EQ(FolderContents(disk.Path(QString())), earlier);
}

// Staging folders of an earlier version of the program (no lock, no journal): an earlier copy whose file is
// missing goes back, one whose name a new file took stays where it is (never lost), and one that holds no earlier
// copy goes.
TEST_F(WholeFileSetTest, EarlierCopiesLeftByAnEarlierVersionAreNeverLost)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const char* sub : { "/.set-aaaaaa/earlier", "/.set-aaaaaa/new", "/.set-bbbbbb/new" })
        ASSERT_TRUE(QDir().mkpath(folder + QLatin1String(sub)));
    writeFile(folder + QStringLiteral("/.set-aaaaaa/earlier/data.txt"), "earlier data");
    writeFile(folder + QStringLiteral("/.set-aaaaaa/earlier/data.zip"), "earlier zip");
    writeFile(folder + QStringLiteral("/data.zip"), "new zip");
    writeFile(folder + QStringLiteral("/.set-bbbbbb/new/data.txt"), "new data");
    EXPECT_TRUE(WholeFileSet::FinishInterrupted(folder));
    EXPECT_EQ(FolderContents(folder),
        (QMap<QString, QByteArray> { { "data.txt", "earlier data" }, { "data.zip", "new zip" },
            { ".set-aaaaaa/earlier/data.zip", "earlier zip" } }));
}
