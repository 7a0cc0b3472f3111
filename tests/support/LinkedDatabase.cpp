/*
 * Makes two symbolic links, one to the database file and one to its folder, and returns a path
 * through each.
 */
#include "tests/support/LinkedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

QStringList LinkedDatabasePaths(const QString& database, const QString& linksFolder)
{
    const QFileInfo file(database);
    const QString toFile = QDir(linksFolder).filePath(QStringLiteral("link to ") + file.fileName());
    const QString linkedFolder = QDir(linksFolder).filePath(QStringLiteral("linked folder"));
    // QFile::link fails on a name already taken, so a link from an earlier call is kept.
    if (!QFileInfo(toFile).isSymLink()) {
        EXPECT_TRUE(QFile::link(file.absoluteFilePath(), toFile));
    }
    if (!QFileInfo(linkedFolder).isSymLink()) {
        EXPECT_TRUE(QFile::link(file.absolutePath(), linkedFolder));
    }
    return { toFile, QDir(linkedFolder).filePath(file.fileName()) };
}
