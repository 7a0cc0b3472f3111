#include "platform/ado/DatabaseCompactor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {
constexpr int kBusyTimeoutMs = 5000;

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

Connection openExisting(const QString& path, QString* error)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        fail(error, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        return {};
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Moves everything of the write-ahead log into the file; refuses while another connection keeps the log
// busy, since replacing the file under it would lose its work.
bool checkpoint(sqlite3* db, QString* error)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &raw, nullptr) != SQLITE_OK)
        return fail(error, lastError(db));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return fail(error, lastError(db));
    if (sqlite3_column_int(raw, 0) != 0)
        return fail(error, QStringLiteral("The database is in use by another program."));
    return true;
}

bool vacuumInto(sqlite3* db, const QString& copyPath, QString* error)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &raw, nullptr) != SQLITE_OK)
        return fail(error, lastError(db));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    const QByteArray name = QFile::encodeName(copyPath);
    sqlite3_bind_text(raw, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE)
        return fail(error, lastError(db));
    return true;
}

bool integrityOk(const QString& copyPath, QString* error)
{
    Connection db = openExisting(copyPath, error);
    if (!db)
        return false;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
        return fail(error, lastError(db.get()));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return fail(error, lastError(db.get()));
    const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    if (verdict != QLatin1String("ok"))
        return fail(error, QStringLiteral("The compacted copy failed its integrity check: ") + verdict);
    return true;
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void removeWithCompanions(const QString& path)
{
    for (const char* suffix : { "", "-wal", "-shm", "-journal" })
        QFile::remove(path + QLatin1String(suffix));
}

// The copy takes the original's name in one step; the log files of the original are empty after the
// checkpoint and must not be paired with the new file.
bool replaceOriginal(const QString& copyPath, const QString& databasePath, QString* error)
{
    QFile::setPermissions(copyPath, QFile::permissions(databasePath));
    if (!syncPath(copyPath, O_RDONLY))
        return fail(error, QStringLiteral("The compacted copy cannot be written to disk."));
    for (const char* suffix : { "-wal", "-shm" })
        QFile::remove(databasePath + QLatin1String(suffix));
    if (std::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(databasePath).constData()) != 0)
        return fail(error, QStringLiteral("The compacted copy cannot replace the database."));
    syncPath(QFileInfo(databasePath).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}
}

QString DatabaseCompactor::CopyPath(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    const QString suffix = info.suffix();
    const QString name
        = info.completeBaseName() + QLatin1String("_comp") + (suffix.isEmpty() ? QString() : u'.' + suffix);
    return info.dir().filePath(name);
}

bool DatabaseCompactor::Compact(const QString& databasePath, QString* error)
{
    if (!QFileInfo(databasePath).isFile())
        return fail(error, QStringLiteral("The database file does not exist."));
    const QString copyPath = CopyPath(databasePath);
    removeWithCompanions(copyPath); // a copy left by an earlier attempt
    {
        Connection db = openExisting(databasePath, error);
        if (!db || !checkpoint(db.get(), error) || !vacuumInto(db.get(), copyPath, error)) {
            removeWithCompanions(copyPath);
            return false;
        }
    }
    if (!integrityOk(copyPath, error)) {
        removeWithCompanions(copyPath);
        return false;
    }
    if (!replaceOriginal(copyPath, databasePath, error)) {
        removeWithCompanions(copyPath);
        return false;
    }
    return true;
}
