#include "common/WholeFile.h"

#include "platform/afx/IsolatedText.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Whatever stops a file half-way (the disk full at a write, at the flush or before the first byte; a file given
// up without Commit), the file keeps its earlier bytes, the cause is told, and nothing is left beside it; a file
// written whole replaces the earlier one.
TEST(WholeFileTest, AFileIsReplacedOnlyWhenWrittenWhole)
{
    SmallFileSystem disk(1);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    const QString path = disk.Path(QStringLiteral("out.txt"));
    ASSERT_TRUE(WholeFile::Write(path, "earlier"));
    const QByteArray big(64 * 1024, 'x'); // beyond the device's buffer: the write itself meets the full disk

    ASSERT_TRUE(disk.Fill());
    for (const QByteArray& bytes : { big, QByteArray("small"), QByteArray() }) {
        SCOPED_TRACE(bytes.size());
        WholeFile::Cause cause = WholeFile::Cause::None;
        EXPECT_FALSE(WholeFile::Write(path, bytes + "!", &cause));
        EXPECT_EQ(cause, WholeFile::Cause::DiskFull);
        EXPECT_EQ(readAll(path), QByteArray("earlier"));
        EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files), (QStringList { "filler", "out.txt" }));
    }
    disk.Free();

    {
        WholeFile abandoned(path);
        ASSERT_TRUE(abandoned.Open());
        EXPECT_TRUE(abandoned.Write(big));
    }
    EXPECT_EQ(readAll(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files), QStringList { "out.txt" });

    EXPECT_TRUE(WholeFile::Write(path, big));
    EXPECT_EQ(readAll(path), big);
}

TEST(WholeFileTest, AFolderThatIsNotThereIsAFailureWithItsMessage)
{
    const QString path = QDir::temp().filePath(QStringLiteral("no-such-folder-of-varox/out.txt"));
    WholeFile::Cause cause = WholeFile::Cause::None;
    EXPECT_FALSE(WholeFile::Write(path, "x", &cause));
    EXPECT_EQ(cause, WholeFile::Cause::Missing);
    EXPECT_FALSE(QFile::exists(path));
    // The folder is named as missing, not as a write that failed.
    const QString missing = IsolatedText::Stripped(WholeFile::FailureMessage(path, cause));
    EXPECT_TRUE(missing.contains(QStringLiteral("התיקייה ") + QDir::toNativeSeparators(QFileInfo(path).absolutePath())
        + QStringLiteral(" אינה קיימת")))
        << missing.toStdString();
    EXPECT_FALSE(missing.contains(QStringLiteral("שגיאה בכתיבת הקובץ")));
    const QString message = IsolatedText::Stripped(WholeFile::FailureMessage(path, WholeFile::Cause::DiskFull));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(message.contains(QStringLiteral("אין מקום פנוי בדיסק")));
}
