#include "platform/ado/ADODatabase.h"

#include "platform/ado/ConnectionPool.h"
#include "platform/ado/JetFunctions.h"
#include "platform/ado/JetSql.h"
#include "platform/ado/LockWait.h"
#include "platform/ado/OwnWriteRecording.h"
#include "platform/ado/SqliteStatement.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// SQLite's header, with its closing zero byte.
const QByteArray kHeader("SQLite format 3", 16);
// Read by the connections of any thread (a check of the file runs beside the program's own).
std::atomic<int> busyTimeoutMs = CADODatabase::kDefaultBusyTimeoutMs;

struct ConnectionItems {
    QString dataSource;
    bool readOnly = false; // "Mode=Read"
    QString shown; // the string as given, with every password value left out
};

bool isPasswordKey(const QString& key)
{
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("password")) || lower == QLatin1String("pwd");
}

QString unquoted(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() < 2)
        return trimmed;
    const QChar quote = trimmed.front();
    if ((quote != QLatin1Char('"') && quote != QLatin1Char('\'')) || trimmed.back() != quote)
        return trimmed;
    QString inner = trimmed.mid(1, trimmed.size() - 2);
    return inner.replace(QString(2, quote), QString(quote));
}

// Index of the ";" that ends the value starting at from (or the end of the text); a quoted value may hold ";".
qsizetype endOfValue(const QString& text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
        const QChar quote = text[i];
        for (++i; i < text.size(); ++i) {
            if (text[i] != quote)
                continue;
            if (i + 1 < text.size() && text[i + 1] == quote)
                ++i;
            else
                break;
        }
    }
    const qsizetype end = text.indexOf(QLatin1Char(';'), qMin(i, text.size()));
    return end < 0 ? text.size() : end;
}

ConnectionItems parseConnectionString(const QString& text)
{
    ConnectionItems items;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), start);
        const qsizetype equals = text.indexOf(QLatin1Char('='), start);
        qsizetype end = semicolon < 0 ? text.size() : semicolon;
        if (equals >= 0 && equals < end) {
            end = endOfValue(text, equals + 1);
            const QString key = text.mid(start, equals - start).trimmed();
            const QString value = text.mid(equals + 1, end - equals - 1);
            if (key.compare(QLatin1String("DATA SOURCE"), Qt::CaseInsensitive) == 0)
                items.dataSource = unquoted(value);
            else if (key.compare(QLatin1String("Mode"), Qt::CaseInsensitive) == 0)
                items.readOnly = unquoted(value).compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0;
            items.shown += isPasswordKey(key) ? text.mid(start, equals + 1 - start) : text.mid(start, end - start);
        }
        // Text without "=" is no item: perhaps the rest of a password that held a ";". It is never shown.
        if (end < text.size())
            items.shown += QLatin1Char(';');
        start = end + 1;
    }
    return items;
}

// The text of the first column of a statement's first row.
bool pragmaText(sqlite3* db, const char* sql, QString* text)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return false;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return false;
    *text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    return true;
}

// The tables SetOwnTables named.
QStringList& ownTables()
{
    static QStringList tables;
    return tables;
}

// Whether the file holds any of the tables SetOwnTables named (true when none were named); nothing when the list
// of its tables cannot be read.
std::optional<bool> holdsOwnTables(sqlite3* db)
{
    const QStringList& tables = ownTables();
    if (tables.isEmpty())
        return true;
    QStringList marks;
    for (qsizetype i = 0; i < tables.size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name COLLATE "
                                          "NOCASE IN (%1)")
                               .arg(marks.join(u','))
                               .toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QByteArray name = tables[i].toUtf8();
        sqlite3_bind_text(raw, int(i + 1), name.constData(), int(name.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(raw) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(raw, 0) > 0;
}

bool execScript(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A write past the file-size limit (RLIMIT_FSIZE) would end the program through the system's signal, with the
// user's work half-done and unsaid; without the signal the write fails, and SQLite reports it as a full disk.
// A handler the program installed itself is left alone. Asked at every open: a system call, far cheaper than one.
void ignoreFileSizeSignal()
{
    struct sigaction current { };
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

bool createOwnerOnlyFile(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return true;
}

// Closing any descriptor of a file lets go of every lock this process holds on it, those of the connections
// open on it included: another program could then write under a save, or turn the journal under a connection.
// The header is therefore read through SQLite's own file layer, which knows the locks of all its connections on
// the same file and keeps the descriptor open until they are let go. It reads the header alone, takes no lock
// and touches no journal, so a foreign file stays as it was. The path is made whole first as SQLite makes it for a
// connection, symbolic links followed (the file layer opens no link itself); the result is SQLite's: SQLITE_OK
// with the bytes read, SQLITE_IOERR_SHORT_READ for a file shorter than the header, else the failure of the open.
int readFileHeader(const QString& path, QByteArray& start)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return SQLITE_ERROR;
    QByteArray fullPath(vfs->mxPathname + 1, '\0');
    int rc = vfs->xFullPathname(vfs, QFile::encodeName(path).constData(), int(fullPath.size()), fullPath.data());
    // A path through a symbolic link comes back as the real file's with SQLITE_OK_SYMLINK: made whole all the same.
    if ((rc & 0xFF) != SQLITE_OK)
        return rc;
    const auto name = sqlite3_create_filename(fullPath.constData(), "", "", 0, nullptr);
    const auto freeName = qScopeGuard([name] { sqlite3_free_filename(name); });
    const std::unique_ptr<sqlite3_file, void (*)(void*)> file(
        static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile)), sqlite3_free);
    if (!name || !file)
        return SQLITE_NOMEM;
    std::memset(file.get(), 0, size_t(vfs->szOsFile));
    rc = vfs->xOpen(vfs, name, file.get(), SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, nullptr);
    const auto close = qScopeGuard([&file] {
        if (file->pMethods) // set by an open, even a failed one, when it must be closed
            file->pMethods->xClose(file.get());
    });
    if (rc != SQLITE_OK)
        return rc;
    return file->pMethods->xRead(file.get(), start.data(), int(start.size()), 0);
}
}

bool (*CADODatabase::s_remoteCheck)(const QString& path) = &CADODatabase::IsOnRemoteFileSystem;

CADODatabase::CADODatabase() = default;

CADODatabase::~CADODatabase()
{
    CloseConnection();
}

bool CADODatabase::Fail(const AdoError& error)
{
    m_lastError = error;
    m_bFailed = true;
    return false;
}

bool CADODatabase::Exec(const char* sql)
{
    if (!m_db)
        return Fail(AdoError::Refusal(QStringLiteral("The connection is not open.")));
    if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(AdoError::FromConnection(m_db.get(), SQLITE_ERROR));
    return true;
}

bool CADODatabase::CheckDatabaseFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Fail({ SQLITE_CANTOPEN, QStringLiteral("SQLite"), QStringLiteral("the database file does not exist"),
            AdoError::Cause::Missing });
    // A folder, a pipe or a device in its place is no database at all, and is never opened: reading a pipe waits for
    // a writer that may never come.
    if (!QFileInfo(path).isFile())
        return Fail({ SQLITE_NOTADB, QStringLiteral("SQLite"), QStringLiteral("file is not a database"),
            AdoError::Cause::NotDatabase });
    // A file too short to hold the header, but starting with a part of it, is a database cut short: damaged. A file
    // without the header is no database at all. A file that cannot be read is neither: the open below tells why it
    // cannot be read.
    QByteArray start(kHeader.size(), '\0');
    const int rc = readFileHeader(path, start);
    if ((rc == SQLITE_OK && start != kHeader) || rc == SQLITE_IOERR_SHORT_READ)
        return Fail({ SQLITE_NOTADB, QStringLiteral("SQLite"), QStringLiteral("file is not a database"),
            IsForeignFile(path) ? AdoError::Cause::NotDatabase : AdoError::Cause::Damaged });
    return true;
}

bool CADODatabase::OpenConnection(const QString& connectionString)
{
    CloseConnection();
    const ConnectionItems items = parseConnectionString(connectionString);
    m_strShownConnection = items.shown;
    if (items.dataSource.isEmpty())
        return Fail(AdoError::Refusal(QStringLiteral("The connection string names no DATA SOURCE.")));
    ignoreFileSizeSignal();

    // A connection serves one thread (its operations, and the pool it returns to, are that thread's), so SQLite
    // need not lock it against others on every call.
    const int flags = (items.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;

    // For the program's own operations, a connection that an earlier one closed on the same file, opened the
    // same way, is as good as a new one and far cheaper; closing this one keeps it in turn. A file shared with
    // other computers is opened afresh every time, as it always was, and no kept connection holds it in WAL mode.
    // A kept connection holds the very file it was opened on, found to be a database on a local disk then: the
    // checks of a first open below would find the same again.
    const QString path = items.dataSource;
    if (m_bSharedAcrossHosts)
        ConnectionPool::CloseIdle(path);
    const auto keep = [path, flags](sqlite3* db) { ConnectionPool::Keep(path, flags, busyTimeoutMs, db); };
    if (m_bKeepWhenClosed && !m_bSharedAcrossHosts) {
        if (sqlite3* idle = ConnectionPool::Take(path, flags)) {
            LockWait::Install(idle, busyTimeoutMs);
            m_db = std::shared_ptr<sqlite3>(idle, keep);
            return true;
        }
    }
    // Read-write without create: a missing, empty or foreign file must fail, not become an empty database.
    if (!CheckDatabaseFile(items.dataSource))
        return false;
    const bool kept = m_bKeepWhenClosed && !m_bSharedAcrossHosts && !s_remoteCheck(path);

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(items.dataSource.toUtf8().constData(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return Fail(AdoError::FromConnection(raw, rc));
    sqlite3_extended_result_codes(raw, 1);
    LockWait::Install(raw, busyTimeoutMs);
    if (!ChooseJournalMode(raw, items.dataSource))
        return false;
    if (!execScript(raw, QStringLiteral("PRAGMA foreign_keys=OFF;")) || !RegisterJetFunctions(raw))
        return Fail(AdoError::FromConnection(raw, SQLITE_ERROR));
    OwnWriteRecording::Attach(raw); // a kept connection stays attached
    if (kept)
        m_db = std::shared_ptr<sqlite3>(db.release(), keep);
    else
        m_db = std::shared_ptr<sqlite3>(db.release(), sqlite3_close_v2);
    return true;
}

// A new database is made in WAL mode, where readers and a writer of this computer never wait for each other.
// WAL keeps its index in memory that only one computer shares, so a database that other computers may open (on
// a shared folder, or with the setting that says so) is turned to the rollback journal, which works through the
// file's own locks; it stays so, since turning it back while another computer keeps a connection would corrupt
// it. A read-only file keeps its mode: the query only reads the header, so a damaged one fails here.
bool CADODatabase::ChooseJournalMode(sqlite3* db, const QString& path)
{
    QString mode;
    if (!pragmaText(db, "PRAGMA journal_mode", &mode))
        return Fail(AdoError::FromConnection(db, SQLITE_ERROR));
    const bool shared = m_bSharedAcrossHosts || s_remoteCheck(path);
    if (sqlite3_db_readonly(db, "main") == 1 || !shared || mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return true;
    // Another program's database is not turned: its header stays as it is, and the first statement finds none of
    // the tables it asks for.
    const std::optional<bool> own = holdsOwnTables(db);
    if (!own)
        return Fail(AdoError::FromConnection(db, SQLITE_ERROR));
    if (!*own)
        return true;
    // The switch fails (as busy, at once) only while another connection keeps the file in WAL mode: a program
    // that does not treat the file as shared. Waiting would not help; the failure says what it is.
    const bool switched = pragmaText(db, "PRAGMA journal_mode=DELETE", &mode);
    if (switched && mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0)
        return true;
    AdoError error = switched ? AdoError::Refusal(QStringLiteral(
                         "The database is open in write-ahead-log mode elsewhere and cannot be shared now."))
                              : AdoError::FromConnection(db, SQLITE_ERROR);
    if (!switched && error.cause != AdoError::Cause::Busy)
        return Fail(error);
    error.cause = AdoError::Cause::MixedJournal;
    return Fail(error);
}

bool CADODatabase::OpenExclusive(const QString& connectionString, int busyTimeoutMs)
{
    CloseConnection();
    const ConnectionItems items = parseConnectionString(connectionString);
    m_strShownConnection = items.shown;
    const QString path = items.dataSource;
    if (path.isEmpty())
        return Fail(AdoError::Refusal(QStringLiteral("The connection string names no DATA SOURCE.")));
    if (!CheckDatabaseFile(path))
        return false;
    ignoreFileSizeSignal();
    ConnectionPool::CloseIdle(path);
    sqlite3* raw = nullptr;
    const int rc
        = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return Fail(AdoError::FromConnection(raw, rc));
    sqlite3_extended_result_codes(raw, 1);
    LockWait::Install(raw, busyTimeoutMs);
    // Set before the file is first read: in WAL mode the lock index is then kept in this connection's memory
    // and the file itself is locked, which fails while any other connection has it open. The log is never
    // folded back on close.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!execScript(raw, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"))
        || !execScript(raw, QStringLiteral("SELECT count(*) FROM sqlite_schema")) || !RegisterJetFunctions(raw))
        return Fail(AdoError::FromConnection(raw, SQLITE_ERROR));
    OwnWriteRecording::Attach(raw);
    m_db = std::shared_ptr<sqlite3>(db.release(), sqlite3_close_v2);
    return true;
}

bool CADODatabase::IsOnRemoteFileSystem(const QString& path)
{
    struct statfs info { };
    const QString existing = QFileInfo::exists(path) ? path : QFileInfo(path).absolutePath();
    if (::statfs(QFile::encodeName(existing).constData(), &info) != 0)
        return false;
    // Network and cluster file systems, and FUSE, behind which many of them (and other computers) stand.
    static const unsigned long remote[] = {
        0x6969, // NFS
        0x517B, // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x564C, // NCP
        0x73757245, // Coda
        0x5346414F, // AFS
        0x00C36400, // Ceph
        0x01021997, // 9P
        0x01161970, // GFS2
        0x7461636F, // OCFS2
        0x0BD00BD0, // Lustre
        0x65735546, // FUSE
    };
    const auto type = static_cast<unsigned long>(static_cast<unsigned int>(info.f_type));
    return std::find(std::begin(remote), std::end(remote), type) != std::end(remote);
}

void CADODatabase::SetOwnTables(const QStringList& tables)
{
    ownTables() = tables;
}

std::optional<bool> CADODatabase::HoldsOwnTables()
{
    if (!m_db)
        return std::nullopt;
    return holdsOwnTables(m_db.get());
}

void CADODatabase::SetBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
}

int CADODatabase::BusyTimeout()
{
    return busyTimeoutMs;
}

void CADODatabase::SetConnectionBusyTimeout(int milliseconds)
{
    if (m_db)
        LockWait::Install(m_db.get(), milliseconds);
}

void CADODatabase::SetRemoteFileSystemCheck(bool (*check)(const QString& path))
{
    s_remoteCheck = check ? check : &IsOnRemoteFileSystem;
}

QString CADODatabase::RealFilePath(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

bool CADODatabase::IsDatabaseFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QByteArray start(kHeader.size(), '\0');
    return readFileHeader(path, start) == SQLITE_OK && start == kHeader;
}

bool CADODatabase::IsForeignFile(const QString& path)
{
    const QFileInfo info(path);
    // Anything else than a file there (a folder, a pipe, a device) is none either; it is never read.
    if (!info.isFile())
        return info.exists();
    QByteArray start(int(std::min<qint64>(info.size(), kHeader.size())), '\0');
    if (!start.isEmpty() && readFileHeader(path, start) != SQLITE_OK)
        return false;
    // A database cut short, even to a few bytes, still starts with SQLite's header or a part of it: damaged. Any
    // other file is none, whatever its length (an archive or a document of whole 512-byte blocks, zeros, noise).
    return start.isEmpty() || !(start.startsWith(kHeader) || kHeader.startsWith(start));
}

QString CADODatabase::DataSourceOf(const QString& connectionString)
{
    return parseConnectionString(connectionString).dataSource;
}

void CADODatabase::Interrupt()
{
    if (sqlite3* db = m_db.get())
        sqlite3_interrupt(db);
}

bool CADODatabase::CloseConnection()
{
    m_db.reset();
    m_bInTransaction = false;
    m_bSpoiled = false;
    return true;
}

bool CADODatabase::ExecuteNoRecords(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        return Fail(AdoError::Refusal(QStringLiteral("The connection is not open.")));
    if (TransactionSpoiled())
        return Fail(AdoError::Refusal(QStringLiteral("An earlier statement of the transaction failed.")));
    QString refusal;
    const QString rewritten = RewriteJetSql(sql, &refusal);
    SqliteStatement statement;
    if (!refusal.isEmpty()) {
        Fail(AdoError::Refusal(refusal));
        SpoilTransaction();
        return false;
    }
    if (!statement.Prepare(m_db.get(), rewritten) || !statement.Bind(params) || !statement.Run()) {
        Fail(statement.Error());
        SpoilTransaction();
        return false;
    }
    return true;
}

bool CADODatabase::BeginTransaction()
{
    // Take the write lock at once, so a statement inside never fails to upgrade a read lock.
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    m_bInTransaction = true;
    m_bSpoiled = false;
    return true;
}

bool CADODatabase::TransactionSpoiled() const
{
    // Some errors (a full disk, an I/O error) make SQLite roll the transaction back by itself; later
    // statements would then each commit on their own.
    return m_bInTransaction && (m_bSpoiled || (m_db && sqlite3_get_autocommit(m_db.get())));
}

void CADODatabase::SpoilTransaction()
{
    if (!m_bInTransaction || m_bSpoiled)
        return;
    m_bSpoiled = true;
    m_strSpoiledBy = m_bFailed ? m_lastError.description : QString();
    m_spoiledCause = m_bFailed ? m_lastError.cause : AdoError::Cause::Unknown;
}

void CADODatabase::AbandonTransaction()
{
    if (!m_bInTransaction)
        return;
    if (!TransactionSpoiled()) {
        m_bSpoiled = true;
        m_strSpoiledBy = QStringLiteral("The transaction was abandoned.");
        m_spoiledCause = AdoError::Cause::Unknown;
    }
    if (m_db && !sqlite3_get_autocommit(m_db.get()))
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool CADODatabase::CommitTransaction()
{
    if (TransactionSpoiled()) {
        const QString spoiledBy = m_bSpoiled ? m_strSpoiledBy : QStringLiteral("SQLite rolled the transaction back.");
        // SQLite rolls back by itself after a full disk or an I/O error: the last failure says which.
        const AdoError::Cause cause = m_bSpoiled ? m_spoiledCause : m_lastError.cause;
        RollbackTransaction();
        AdoError refusal = AdoError::Refusal(
            QStringLiteral("The transaction was rolled back because one of its statements failed: ") + spoiledBy);
        refusal.cause = cause;
        return Fail(refusal);
    }
    if (!Exec("COMMIT")) {
        const AdoError error = m_lastError;
        RollbackTransaction();
        return Fail(error);
    }
    m_bInTransaction = false;
    return true;
}

bool CADODatabase::RollbackTransaction()
{
    m_bInTransaction = false;
    m_bSpoiled = false;
    // SQLite may have rolled back already, or the transaction ended before: nothing is left to undo.
    if (m_db && sqlite3_get_autocommit(m_db.get()))
        return true;
    return Exec("ROLLBACK");
}

qint64 CADODatabase::GetLastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db.get()) : 0;
}

QString CADODatabase::GetErrorText() const
{
    if (!m_bFailed)
        return QString();
    return QStringLiteral("Connection String = ") + m_strShownConnection + QLatin1Char('\n')
        + m_lastError.Describe(QStringLiteral("CADODataBase"));
}

void CADODatabase::RemoveDatabaseFiles(const QString& path)
{
    for (const char* suffix : { "", "-wal", "-shm", "-journal" })
        QFile::remove(path + QLatin1String(suffix));
}

bool CADODatabase::CreateDatabaseFile(const QString& path, const QString& scriptSql, QString* error)
{
    QString ignored;
    QString& message = error ? *error : ignored;
    if (QFileInfo::exists(path)) {
        message = QStringLiteral("%1 already exists.").arg(path);
        return false;
    }
    ignoreFileSizeSignal();
    if (!createOwnerOnlyFile(path, &message))
        return false;

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    bool ok = rc == SQLITE_OK && execScript(raw, QStringLiteral("PRAGMA journal_mode=WAL"))
        && execScript(raw, QStringLiteral("BEGIN"));
    ok = ok && execScript(raw, scriptSql);
    if (ok && !execScript(raw, QStringLiteral("COMMIT")))
        ok = false;
    if (!ok)
        message = QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_close_v2(raw); // an open transaction is rolled back
    if (!ok)
        RemoveDatabaseFiles(path);
    return ok;
}
