#include "platform/ado/AdoError.h"

#include <cerrno>
#include <sqlite3.h>

AdoError AdoError::FromConnection(sqlite3* db, int fallbackCode)
{
    AdoError error;
    error.source = QStringLiteral("SQLite");
    int systemError = 0;
    if (db) {
        error.code = sqlite3_extended_errcode(db);
        error.description = QString::fromUtf8(sqlite3_errmsg(db));
        systemError = sqlite3_system_errno(db);
    }
    if (error.code == SQLITE_OK) {
        error.code = fallbackCode;
        error.description = QString::fromUtf8(sqlite3_errstr(fallbackCode));
    }
    error.cause = CauseOf(error.code, systemError);
    return error;
}

AdoError AdoError::Refusal(const QString& description)
{
    return { SQLITE_MISUSE, QStringLiteral("SQLite database layer"), description };
}

AdoError::Cause AdoError::CauseOf(int code, int systemError)
{
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Busy;
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_READONLY:
        return Cause::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_CANTOPEN:
        return systemError == ENOENT ? Cause::Missing : Cause::Unknown;
    case SQLITE_IOERR:
        // A write the file system refused for want of room (a quota, or a file grown past what it may hold)
        // is reported as an I/O error.
        return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ? Cause::DiskFull
                                                                                      : Cause::Unknown;
    default:
        return Cause::Unknown;
    }
}

QString AdoError::Describe(const QString& kitName) const
{
    return kitName + QStringLiteral(" Error\n\tCode = ") + QStringLiteral("%1").arg(uint(code), 8, 16, QLatin1Char('0'))
        + QStringLiteral("\n\tCode meaning = ") + QString::fromUtf8(sqlite3_errstr(code))
        + QStringLiteral("\n\tSource = ") + source + QStringLiteral("\n\tDescription = ") + description
        + QLatin1Char('\n');
}
