#include "tests/support/ForeignDatabaseFile.h"

#include "tests/support/FolderContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QDateTime kLongAgo(QDate(2020, 3, 1), QTime(9, 30), Qt::UTC);
}

bool ForeignDatabaseFile::Unchanged() const
{
    return FolderContents(QFileInfo(path).path()) == contents
        && QFileInfo(path).fileTime(QFileDevice::FileModificationTime) == modified;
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
    };
    QList<ForeignDatabaseFile> made;
    for (const auto& file : files) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(file.name));
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size()
            || !out.setFileTime(kLongAgo, QFileDevice::FileModificationTime))
            return {};
        out.close();
        made.append({ file.kind, path, FolderContents(QFileInfo(path).path()),
            QFileInfo(path).fileTime(QFileDevice::FileModificationTime) });
    }
    return made;
}
