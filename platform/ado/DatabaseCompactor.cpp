#include "platform/ado/DatabaseCompactor.h"

#include "platform/ado/ADODatabase.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/ConnectionPool.h"
#include "platform/ado/LockWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

namespace {
// Long enough for another program's single statement to end; a program that keeps the file busy longer is
// reported as using it.
constexpr int kBusyTimeoutMs = 1000;

using Result = DatabaseCompactor::Result;

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

Result fail(QString* error, Result result, const QString& text)
{
    if (error)
        *error = text;
    return result;
}

Connection openExisting(const QString& path, QString* error)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        fail(error, Result::Failed, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        return {};
    }
    sqlite3_extended_result_codes(raw, 1);
    LockWait::Install(raw, kBusyTimeoutMs);
    return db;
}

bool isBusy(sqlite3* db)
{
    const int code = sqlite3_errcode(db);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Runs one statement; *text gets the first column of its first row when it has one. The SQLite result code.
int run(sqlite3* db, const char* sql, QString* text = nullptr)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW && text)
        *text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    return rc == SQLITE_ROW ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_OK : rc);
}

Result inUse(QString* error)
{
    return fail(error, Result::InUse, QStringLiteral("The database is in use by another connection."));
}

// A read of the file that failed: the file is damaged where SQLite's code says so, as for any other connection.
Result readFailed(sqlite3* db, int rc, QString* error)
{
    return fail(error, AdoError::CauseOf(rc, 0) == AdoError::Cause::Damaged ? Result::Damaged : Result::Failed,
        QString::fromUtf8(sqlite3_errmsg(db)));
}

Result checkIntegrity(sqlite3* db, QString* error)
{
    QString verdict;
    const int rc = run(db, "PRAGMA integrity_check", &verdict);
    if (rc != SQLITE_OK && isBusy(db))
        return inUse(error);
    if (rc != SQLITE_OK)
        return readFailed(db, rc, error);
    if (verdict != QLatin1String("ok"))
        return fail(error, Result::Damaged, QStringLiteral("The database failed its integrity check: ") + verdict);
    return Result::Compacted;
}

// WAL mode cannot be left while another connection of this computer has the file open in it: the switch to the
// rollback journal is the test for such a connection. Then the exclusive lock, kept to the end (exclusive
// locking mode), is the test for one reading or writing from anywhere, and keeps every other out meanwhile.
Result lockOut(sqlite3* db, QString* error)
{
    QString mode;
    if (run(db, "PRAGMA journal_mode=DELETE", &mode) != SQLITE_OK
        || mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return isBusy(db) || mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
            ? inUse(error)
            : fail(error, Result::Failed, QString::fromUtf8(sqlite3_errmsg(db)));
    if (run(db, "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK || run(db, "BEGIN EXCLUSIVE") != SQLITE_OK)
        return isBusy(db) ? inUse(error) : fail(error, Result::Failed, QString::fromUtf8(sqlite3_errmsg(db)));
    if (run(db, "COMMIT") != SQLITE_OK)
        return fail(error, Result::Failed, QString::fromUtf8(sqlite3_errmsg(db)));
    return Result::Compacted;
}

// Back to WAL mode, when the file was in it, on a connection of the ordinary locking mode. Should another
// connection come in between, the file keeps the rollback journal, with which every program works as well.
void restoreWal(const QString& path)
{
    if (Connection db = openExisting(path, nullptr))
        run(db.get(), "PRAGMA journal_mode=WAL");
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

DatabaseCompactor::Result DatabaseCompactor::Compact(const QString& givenPath, QString* error)
{
    // Reached through a link, the real file is the one compacted and checked: the link stays as it is.
    const QString databasePath = CADODatabase::RealFilePath(givenPath);
    if (!QFileInfo::exists(databasePath))
        return fail(error, Result::Failed, QStringLiteral("The database file does not exist."));
    // A file is damaged only where its own bytes say so: one this program may not read is not, nor one that never was a
    // database (empty, or without SQLite's header), which no repair can help.
    if (!CADODatabase::IsDatabaseFile(databasePath)) {
        if (!QFileInfo(databasePath).isReadable())
            return fail(error, Result::Failed, QStringLiteral("The database file cannot be read."));
        return CADODatabase::IsForeignFile(databasePath)
            ? fail(error, Result::NotDatabase, QStringLiteral("The file is no database at all."))
            : fail(error, Result::Damaged, QStringLiteral("The file is not a database."));
    }
    // The program's own idle connections let go of the file first: the file is replaced under them.
    ConnectionPool::CloseIdle(databasePath);
    CADODatabase::RemoveDatabaseFiles(CopyPath(databasePath));

    bool wasWal = false;
    {
        Connection db = openExisting(databasePath, error);
        if (!db)
            return Result::Failed;
        // Read before anything is written: a damaged file stays byte for byte as it was.
        QString mode;
        if (const int rc = run(db.get(), "PRAGMA journal_mode", &mode); rc != SQLITE_OK)
            return readFailed(db.get(), rc, error);
        wasWal = mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (const Result checked = checkIntegrity(db.get(), error); checked != Result::Compacted)
            return checked;
        Result result = lockOut(db.get(), error);
        if (result == Result::Compacted && run(db.get(), "VACUUM") != SQLITE_OK)
            result = fail(error, Result::Failed, QString::fromUtf8(sqlite3_errmsg(db.get())));
        db.reset(); // releases the exclusive lock
        if (wasWal)
            restoreWal(databasePath);
        return result;
    }
}
