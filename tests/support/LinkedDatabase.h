#pragma once

#include <QStringList>

// Paths that reach a database file through symbolic links, as an office reaches one on a mounted share: a link to
// the file, and the file in a linked folder. The links are made in the folder given (once; a second call finds them).
QStringList LinkedDatabasePaths(const QString& database, const QString& linksFolder);
