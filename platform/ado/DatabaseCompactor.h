#pragma once

#include <QString>

// Compacts a database file in place, under an exclusive lock, with SQLite's own journal: the file is never
// replaced by another, so nothing another connection writes before or after is lost, and a compaction cut
// short (a crash, a kill) is rolled back by the next connection. It runs only while no other connection can be
// working on the file: one in WAL mode on this computer, or one reading or writing at that moment (from any
// computer), makes it refuse. A database that fails its integrity check is left exactly as it was.
class DatabaseCompactor {
public:
    enum class Result {
        Compacted,
        InUse, // another connection is open on the file; nothing was changed
        Damaged, // the file failed its integrity check (or lost its header); nothing was changed
        NotDatabase, // the file is no database (CADODatabase::IsForeignFile); nothing was changed
        Failed, // missing, or the compaction failed; nothing was changed
    };

    // The name a compacted copy had beside the database ("_comp" before the extension): a copy left by an
    // interrupted repair of an earlier version is removed, never used.
    static QString CopyPath(const QString& databasePath);

    // Works on the real file the path leads to, through any symbolic links. error (when given) holds the reason
    // of a result other than Compacted.
    static Result Compact(const QString& databasePath, QString* error = nullptr);
};
