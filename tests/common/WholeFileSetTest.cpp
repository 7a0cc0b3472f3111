#include "common/WholeFileSet.h"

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

// Writes a new set of the three files, each "new " + its name.
bool writeSet(const QString& folder, WholeFile::Cause* cause = nullptr)
{
    WholeFileSet set(folder);
    bool ok = set.Open();
    for (const QString& name : kNames)
        if (ok) {
            WholeFile& file = set.Add(name);
            ok = file.Open() && file.Write("new " + name.toUtf8());
        }
    ok = ok && set.Commit();
    if (cause)
        *cause = set.LastCause();
    return ok;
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
    };
    const Case cases[] = {
        { "/data.txt", "earlier/data.txt" }, // the first file's earlier version moved aside
        { "new/data.txt", "/data.txt" }, // the first file moved in
        { "/data.zip", "earlier/data.zip" }, { "new/data.zip", "/data.zip" }, // after the first file took its name
        { "new/count.txt", "/count.txt" }, // the last file, new to the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        FailRename(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        WholeFile::Cause cause = WholeFile::Cause::None;
        EXPECT_FALSE(writeSet(folder, &cause));
        EXPECT_EQ(cause, WholeFile::Cause::Other);
        EXPECT_EQ(FolderContents(folder), earlier);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList { "data.txt", "data.zip" }));
    }

    WholeFileSet::SetRenameHook({});
    ASSERT_TRUE(writeSet(folder));
    EXPECT_EQ(FolderContents(folder),
        (QMap<QString, QByteArray> {
            { "count.txt", "new count.txt" }, { "data.txt", "new data.txt" }, { "data.zip", "new data.zip" } }));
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
