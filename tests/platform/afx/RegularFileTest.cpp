#include "platform/afx/RegularFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Only a regular file is read, also through a link; a folder, a pipe (which no one writes to: reading it would wait
// for good), a link to a pipe and a missing file fail at once, as a file that cannot be read does.
TEST(RegularFileTest, OnlyARegularFileIsOpenedForReading)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QFile written(path("notes.txt"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    ASSERT_EQ(written.write("call back\n"), 10);
    written.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("notes.txt"), path("notes link")));
    ASSERT_TRUE(QFile::link(path("pipe"), path("pipe link")));

    const struct {
        const char* name;
        bool read;
    } cases[] = {
        { "notes.txt", true },
        { "notes link", true },
        { "folder", false },
        { "pipe", false },
        { "pipe link", false },
        { "missing.txt", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path(c.name));
        EXPECT_EQ(AfxOpenRegularFile(file, QIODevice::ReadOnly | QIODevice::Text), c.read);
        EXPECT_EQ(file.isOpen(), c.read);
        if (c.read) {
            EXPECT_EQ(file.readAll(), QByteArray("call back\n"));
            EXPECT_EQ(file.size(), 10);
        }
    }
    // It never opens a file for writing.
    QFile file(path("notes.txt"));
    EXPECT_FALSE(AfxOpenRegularFile(file, QIODevice::ReadWrite));
}
