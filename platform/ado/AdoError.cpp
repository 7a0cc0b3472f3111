#include "platform/ado/AdoError.h"

#include "platform/ado/ADODatabase.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
std::atomic<void (*)(const QString&)> damageObserver = nullptr;

// Whether nothing new may be made beside the file: its folder, or the whole file system, is read-only to us. The
// folder is the one the file itself stands in, where SQLite makes its side files, also when the path is a link.
bool folderIsReadOnly(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(CADODatabase::RealFilePath(path)).absolutePath());
    struct statvfs info { };
    if (::statvfs(folder.constData(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0)
        return true;
    return ::access(folder.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

// Whether the process may not grow a file past a size (RLIMIT_FSIZE): a write or a resize that fails then has met
// that limit, even where the system's error number was overwritten before SQLite kept it.
bool fileSizeLimited()
{
    rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

bool isReadOnlyError(int systemError)
{
    return systemError == EROFS || systemError == EACCES || systemError == EPERM;
}
}

AdoError AdoError::FromConnection(sqlite3* db, int fallbackCode)
{
    AdoError error;
    error.source = QStringLiteral("SQLite");
    int systemError = 0;
    QString path;
    if (db) {
        error.code = sqlite3_extended_errcode(db);
        error.description = QString::fromUtf8(sqlite3_errmsg(db));
        systemError = sqlite3_system_errno(db);
        if (const char* file = sqlite3_db_filename(db, "main"))
            path = QString::fromUtf8(file);
    }
    if (error.code == SQLITE_OK) {
        error.code = fallbackCode;
        error.description = QString::fromUtf8(sqlite3_errstr(fallbackCode));
    }
    error.cause = CauseOf(error.code, systemError, path);
    if (error.cause == Cause::Damaged && !path.isEmpty()) {
        if (const auto observer = damageObserver.load())
            observer(path);
    }
    return error;
}

void AdoError::SetDamageObserver(void (*observer)(const QString& path))
{
    damageObserver = observer;
}

AdoError AdoError::Refusal(const QString& description)
{
    return { SQLITE_MISUSE, QStringLiteral("SQLite database layer"), description };
}

AdoError::Cause AdoError::CauseOf(int code, int systemError, const QString& path)
{
    // SQLite makes a log and a lock index beside the file; where it may not, it reports one of them as not
    // found or not openable, while the database itself is there and only the place it stands is read-only.
    const auto fileThere = [&path] { return !path.isEmpty() && QFileInfo(path).isFile(); };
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
        if (isReadOnlyError(systemError) || (fileThere() && folderIsReadOnly(path)))
            return Cause::ReadOnly;
        return systemError == ENOENT && !fileThere() ? Cause::Missing : Cause::Unknown;
    case SQLITE_IOERR:
        if (isReadOnlyError(systemError) || (fileThere() && folderIsReadOnly(path)))
            return Cause::ReadOnly;
        // A write the file system refused for want of room (a quota, or a file grown past what it may hold)
        // is reported as an I/O error.
        if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
            return Cause::DiskFull;
        return (code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_TRUNCATE) && fileSizeLimited() ? Cause::DiskFull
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
