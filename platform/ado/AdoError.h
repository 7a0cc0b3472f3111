#pragma once

#include <QString>

struct sqlite3;

// One failure of the database layer, kept by a connection or a record set until the next one.
// Code is SQLite's (extended) result code; the layer's own refusals use SQLITE_ERROR or SQLITE_MISUSE.
struct AdoError {
    // What the failure says about the database file, where it says anything: another connection holds it
    // (busy), no room is left to write it, it may only be read, its content is damaged, it is not there, it is
    // no database at all (empty, a file without SQLite's header, a folder or a pipe: CADODatabase::IsForeignFile), or
    // another computer works on it in write-ahead-log mode while this one must use the rollback journal.
    enum class Cause { Unknown, Busy, DiskFull, ReadOnly, Damaged, Missing, NotDatabase, MixedJournal };

    int code = 0;
    QString source;
    QString description;
    Cause cause = Cause::Unknown;

    static AdoError FromConnection(sqlite3* db, int fallbackCode);
    static AdoError Refusal(const QString& description);
    // The cause of an SQLite result code, with the system's error number of a failed read or write. path (when
    // known) is the database file: a side file (its log, its lock index) that cannot be opened while the file
    // itself is there is no missing database, but one whose folder or file system may not be written.
    static Cause CauseOf(int code, int systemError, const QString& path = QString());

    // Called with the database file's path whenever a failure of any connection finds the file damaged, on the
    // thread of that connection (nullptr: none).
    static void SetDamageObserver(void (*observer)(const QString& path));

    // "<kitName> Error", then the code (eight hex digits), its meaning, the source and the description.
    QString Describe(const QString& kitName) const;
};
