/*
 * Reads a folder tree into one map, so that two snapshots compare with a single ==.
 */
#include "tests/support/FolderContents.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QMap<QString, QByteArray> FolderContents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened still gets an entry, "?".
        files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}
