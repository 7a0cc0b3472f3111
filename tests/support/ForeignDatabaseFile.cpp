#include "tests/support/ForeignDatabaseFile.h"

#include "tests/support/FolderContents.h"

#include "platform/ado/ADODatabase.h"
#include "platform/ado/ConnectionPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
const QDateTime kLongAgo(QDate(2020, 3, 1), QTime(9, 30), Qt::UTC);
}

bool ForeignDatabaseFile::Unchanged() const
{
    ConnectionPool::CloseIdle(CADODatabase::RealFilePath(path));
    return FolderContents(QFileInfo(path).path()) == contents
        && QFileInfo(path).fileTime(QFileDevice::FileModificationTime) == modified;
}

bool ForeignDatabaseFile::IsSqlite() const
{
    return CADODatabase::IsDatabaseFile(path);
}

namespace {
bool makeOtherProgramsDatabase(const QString& path)
{
    if (!CADODatabase::CreateDatabaseFile(
            path, QStringLiteral("CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('call back');"), nullptr))
        return false;
    CADODatabase db;
    return db.OpenConnection(QStringLiteral("DATA SOURCE=") + path)
        && db.ExecuteNoRecords(QStringLiteral("PRAGMA journal_mode=DELETE")) && db.CloseConnection();
}
}

QList<ForeignDatabaseFile> MakeForeignDatabaseFiles(const QString& folder)
{
    const struct {
        const char* kind;
        const char* name;
        QByteArray bytes;
    } files[] = {
        { "a text file", "notes/vc_db.sqlite", QByteArray("customers to call back:\r\nאורן תרגומים 04-8123456\r\n") },
        { "an empty file", "empty/vc_db.sqlite", QByteArray("") },
        { "another program's database", "other/vc_db.sqlite", QByteArray() }, // made by SQLite
    };
    QList<ForeignDatabaseFile> made;
    for (const auto& file : files) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(file.name));
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if ((file.bytes.isNull() && !makeOtherProgramsDatabase(path))
            || !out.open(file.bytes.isNull() ? QIODevice::ReadWrite : QIODevice::WriteOnly)
            || out.write(file.bytes) != file.bytes.size()
            || !out.setFileTime(kLongAgo, QFileDevice::FileModificationTime)) {
            ADD_FAILURE() << "could not make " << file.kind;
            return {};
        }
        out.close();
        made.append({ file.kind, path, FolderContents(QFileInfo(path).path()),
            QFileInfo(path).fileTime(QFileDevice::FileModificationTime) });
    }
    return made;
}
