#include "platform/ado/ConnectionPool.h"

#include "platform/ado/LockWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace {
// A few idle connections are enough: one per database file the program uses at a time.
constexpr size_t kMaxIdle = 2;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0; // a file made read-only is opened afresh

    bool operator==(const FileIdentity&) const = default;
};

bool identify(const QString& path, FileIdentity* identity)
{
    struct stat info { };
    // An emptied file is no database any more: it is opened afresh, and refused.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        return false;
    *identity = { info.st_dev, info.st_ino, info.st_mode };
    return true;
}

struct Idle {
    QString path;
    int flags;
    FileIdentity identity;
    sqlite3* db;
};

// A connection whose file may have been replaced must not touch the files beside the path on closing
// (its log would be written into the new file's): it closes without the closing checkpoint.
void closeDetached(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

// A connection still on its file closes as any other; one whose file is gone or replaced closes detached.
void close(const Idle& entry)
{
    FileIdentity now;
    if (identify(entry.path, &now) && now == entry.identity)
        sqlite3_close_v2(entry.db);
    else
        closeDetached(entry.db);
}

struct Pool {
    std::vector<Idle> idle; // oldest first

    ~Pool()
    {
        for (const Idle& entry : idle)
            close(entry);
    }
};

Pool& pool()
{
    thread_local Pool instance;
    return instance;
}

// Connections are kept through one piece of work (the operations a click or a dialog's start runs one
// after the other) and closed once the program waits for its user again, so that between the user's
// actions the file is as free for other programs and computers as when each operation closed its own.
void releaseWhenIdle()
{
    thread_local bool scheduled = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (scheduled || !app || QThread::currentThread() != app->thread())
        return;
    scheduled = true;
    QTimer::singleShot(0, app, [] {
        scheduled = false;
        std::vector<Idle> idle;
        idle.swap(pool().idle);
        for (const Idle& entry : idle)
            close(entry);
    });
}
}

sqlite3* ConnectionPool::Take(const QString& path, int flags)
{
    std::vector<Idle>& idle = pool().idle;
    FileIdentity now;
    const bool exists = identify(path, &now);
    sqlite3* taken = nullptr;
    for (auto it = idle.begin(); it != idle.end();) {
        if (it->path != path) {
            ++it;
        } else if (!exists || it->identity != now) {
            // The file is gone or another stands in its place: the old connection lets go before any opens it.
            closeDetached(it->db);
            it = idle.erase(it);
        } else if (!taken && it->flags == flags) {
            taken = it->db;
            it = idle.erase(it);
        } else {
            ++it;
        }
    }
    if (taken)
        sqlite3_set_last_insert_rowid(taken, 0);
    return taken;
}

void ConnectionPool::Keep(const QString& path, int flags, int busyTimeoutMs, sqlite3* db)
{
    FileIdentity identity;
    if (!sqlite3_get_autocommit(db) || sqlite3_next_stmt(db, nullptr) || !identify(path, &identity)) {
        sqlite3_close_v2(db); // an open transaction is rolled back
        return;
    }
    // What this connection wrote goes from the log into the file now, as a closing connection's would, so the
    // file alone holds the data while the program runs, and the log is emptied, so a file put in this one's
    // place (a restored copy) never meets a log of the old one. Where another program keeps the log busy it
    // stays as it is, as it would on closing; nobody waits for that.
    int logged = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK && logged > 0
        && copied == logged) {
        LockWait::Install(db, 0);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        LockWait::Install(db, busyTimeoutMs);
    }
    std::vector<Idle>& idle = pool().idle;
    if (idle.size() >= kMaxIdle) {
        close(idle.front());
        idle.erase(idle.begin());
    }
    idle.push_back({ path, flags, identity, db });
    releaseWhenIdle();
}

void ConnectionPool::CloseIdle(const QString& path)
{
    std::vector<Idle>& idle = pool().idle;
    FileIdentity file;
    const bool exists = identify(path, &file);
    for (auto it = idle.begin(); it != idle.end();) {
        if (it->path == path || (exists && it->identity == file)) {
            close(*it);
            it = idle.erase(it);
        } else {
            ++it;
        }
    }
}
