/*
 * Passes the program's schema script on to create a database file, but only when nothing exists at
 * the path yet.
 */
#include "common/NewDatabase.h"

#include "platform/ado/ADODatabase.h"
#include "resources/db/Schema.h"

#include <QFileInfo>

bool CreateNewDatabase(const QString& path, QString* error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    return CADODatabase::CreateDatabaseFile(path, DatabaseSchemaScript(), error);
}
