#pragma once

#include "platform/ado/AdoError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

struct sqlite3;

// One connection to the program's database file (SQLite), with the operations of the ADO wrapper kit the
// program was written against. The connection string keeps its Jet shape: items "key=value" separated by ";",
// keys in any case; "DATA SOURCE" names the database file; a password item ("Jet OLEDB:Database Password",
// "Password", "PWD") is accepted and ignored (the embedded database has none) and never shown in an error text.
// Statements are Jet SQL (see RewriteJetSql) and may carry "?" parameters. Nothing throws: a failure returns
// false and keeps its text for GetErrorText.
class CADODatabase {
public:
    CADODatabase();
    ~CADODatabase();
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;

    // Closes an open connection, then opens the file named by the connection string. Never creates a file:
    // a missing, empty or foreign file is a failed open. Each open sets a busy timeout, so the companion programs
    // can work on the same file, and registers the Jet functions. "Mode=Read" opens the file for reading only
    // (a file the user may not write opens so as well). A file that other computers may open (one on a network
    // file system, or one the caller says is shared) is worked on with the rollback journal, never in WAL mode;
    // while another program keeps it in WAL mode, the open fails with the cause MixedJournal. A write past the
    // process's file-size limit fails (as a full disk) instead of ending the program. Every connection tells
    // the rows it writes to a running OwnWriteRecording.
    // With SetKeepWhenClosed, a closed connection to a file of this computer is kept idle and taken back by
    // the next such open of the same file (see ConnectionPool).
    bool OpenConnection(const QString& connectionString);
    // Opens the file for this connection alone, to read it while nothing else may: fails as busy while another
    // connection has it open in WAL mode or is reading or writing it, and keeps every other out until closed.
    // Nothing is written to the file or its log, also when the connection closes (the log is not folded back).
    // Meant for a file that may be damaged: it is opened as it stands, in whatever journal mode it has.
    bool OpenExclusive(const QString& connectionString, int busyTimeoutMs);
    // Whether closing keeps the connection for the next open (an operation of the program's own, which
    // opens and closes a connection for each piece of work).
    void SetKeepWhenClosed(bool keep) { m_bKeepWhenClosed = keep; }
    // Whether the next opens treat the file as shared with other computers, wherever it is.
    void SetSharedAcrossHosts(bool shared) { m_bSharedAcrossHosts = shared; }
    bool IsOpen() const { return m_db != nullptr; }
    // Makes the statement running on this connection fail soon (as interrupted); safe from another thread while
    // the connection stays open.
    void Interrupt();
    bool CloseConnection();
    // The connection, for CADORecordset::OpenQuery.
    CADODatabase* GetConnectionPtr() { return this; }

    // Runs one statement that returns no rows (INSERT, UPDATE, DELETE…).
    bool ExecuteNoRecords(const QString& sql, const QVariantList& params = {});

    // One transaction around statements that belong together; closing the connection rolls an open one back.
    // Inside it, the first statement that fails spoils the transaction: every later statement is refused and
    // CommitTransaction rolls everything back and returns false, so a half-done write is never committed.
    // A failed COMMIT rolls back as well: after CommitTransaction no transaction is open, whatever it returned.
    bool BeginTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();
    bool InTransaction() const { return m_bInTransaction; }
    // True once a statement inside the open transaction has failed (or SQLite rolled the transaction back).
    bool TransactionSpoiled() const;
    // For statements run on this connection by a record set: reports one that failed inside the transaction.
    void SpoilTransaction();
    // Undoes the open transaction at once and lets its locks go, while it stays open as spoiled: its later
    // statements are refused and CommitTransaction returns false, as after a failed statement.
    void AbandonTransaction();
    // The key the connection's last INSERT gave (what "SELECT @@IDENTITY" reads).
    qint64 GetLastInsertId() const;

    // "Connection String = " + the connection string without its password value + "\n" + "CADODataBase Error",
    // the code (eight hex digits), its meaning, the source and the description. Empty before any failure.
    QString GetErrorText() const;
    // The last failure (code 0 and no cause before any): a refused commit keeps the cause of the statement that
    // spoiled its transaction; a missing file is a failed open with the cause Missing.
    const AdoError& LastError() const { return m_lastError; }

    // True when the file starts with SQLite's header: an empty or foreign file is never opened, since SQLite
    // would take it for an empty database and write one over it. Safe while connections are open on the file:
    // it keeps their locks.
    static bool IsDatabaseFile(const QString& path);
    // True when the file is no SQLite database, damaged or not: it is empty, or it does not start with SQLite's
    // header (text, an archive, a document, zeros, noise, whatever its length). A file that starts with the header
    // (or, cut short, with a part of it) never is, nor one that cannot be read. Anything else than a regular file
    // there (a folder, a pipe, a device) is none either, and is not read. Reads as IsDatabaseFile does: safe while
    // connections are open on the file.
    static bool IsForeignFile(const QString& path);
    // The file a path names, absolute, with every symbolic link on the way followed (the file's own and its
    // folders'), as SQLite itself opens it: what renames, replaces or checks the file must work on this one, so
    // that a link stays a link to it. A path that names nothing is only made absolute.
    static QString RealFilePath(const QString& path);
    // The path the connection string's "DATA SOURCE" item names (its quotes removed); empty when none.
    static QString DataSourceOf(const QString& connectionString);

    // The tables that make a file the program's own (none named: any database file is): a file shared with other
    // computers is turned to the rollback journal only when it holds any of them, so that another program's
    // database is left in its own mode. Named once, before the first connection opens.
    static void SetOwnTables(const QStringList& tables);
    // Whether the open connection's file holds any of those tables (true when none were named); nothing when the
    // list of its tables cannot be read (busy, damaged) or no connection is open.
    std::optional<bool> HoldsOwnTables();

    // True when the file (or, for a missing file, its folder) is on a network or cluster file system.
    static bool IsOnRemoteFileSystem(const QString& path);
    // Replaces the test above (nullptr restores it): how a test shows a path as remote.
    static void SetRemoteFileSystemCheck(bool (*check)(const QString& path));

    // How long a statement waits for the lock another connection holds before it fails as busy (LockWait), for
    // the connections opened (or taken back) from then on. Ten seconds: a user who waits longer takes the
    // program for hung; the failure says that the database is busy, and the user tries again. The longest write
    // of the system's own, the import wizard's import of 60,000 customers with their contacts, holds the database
    // for 8.5 s (9.5 s with the rollback journal) on the development machine (bench_import_hold).
    static constexpr int kDefaultBusyTimeoutMs = 10000;
    static void SetBusyTimeout(int milliseconds);
    static int BusyTimeout();
    // How long the open connection waits for another's lock, in place of BusyTimeout, until it closes: for a piece
    // of work that may as well be done later than wait now.
    void SetConnectionBusyTimeout(int milliseconds);

    // Makes a new database file (owner-only) from an SQLite script run in one transaction. Refuses an existing
    // file; on failure no file is left behind.
    static bool CreateDatabaseFile(const QString& path, const QString& scriptSql, QString* error);
    // Removes a database file with its log, lock index and rollback journal (those that are there). Only for a
    // file no connection has open.
    static void RemoveDatabaseFiles(const QString& path);

    // The open connection shared with record sets, which lose it (and fail) once it is closed.
    std::weak_ptr<sqlite3> SharedConnection() const { return m_db; }

private:
    bool Fail(const AdoError& error);
    // Whether path is a database file to open; a failure (missing, or no database) otherwise.
    bool CheckDatabaseFile(const QString& path);
    bool ChooseJournalMode(sqlite3* db, const QString& path);
    bool Exec(const char* sql);

    std::shared_ptr<sqlite3> m_db;
    QString m_strShownConnection; // the connection string with the password value removed
    AdoError m_lastError;
    bool m_bFailed = false;
    bool m_bSharedAcrossHosts = false;
    bool m_bKeepWhenClosed = false;
    bool m_bInTransaction = false;
    bool m_bSpoiled = false;
    QString m_strSpoiledBy; // the description of the statement that spoiled the transaction
    AdoError::Cause m_spoiledCause = AdoError::Cause::Unknown; // and its cause

    static bool (*s_remoteCheck)(const QString& path);
};
