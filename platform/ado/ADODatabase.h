#pragma once

#include "platform/ado/AdoError.h"

#include <QString>
#include <QVariant>
#include <memory>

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
    // a missing file is a failed open. Each open sets a busy timeout and WAL mode, so the companion programs
    // can work on the same file, and registers the Jet functions.
    bool OpenConnection(const QString& connectionString);
    bool IsOpen() const { return m_db != nullptr; }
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
    // The key the connection's last INSERT gave (what "SELECT @@IDENTITY" reads).
    qint64 GetLastInsertId() const;

    // "Connection String = " + the connection string without its password value + "\n" + "CADODataBase Error",
    // the code (eight hex digits), its meaning, the source and the description. Empty before any failure.
    QString GetErrorText() const;

    // Makes a new database file (owner-only) from an SQLite script run in one transaction. Refuses an existing
    // file; on failure no file is left behind.
    static bool CreateDatabaseFile(const QString& path, const QString& scriptSql, QString* error);

    // The open connection shared with record sets, which lose it (and fail) once it is closed.
    std::weak_ptr<sqlite3> SharedConnection() const { return m_db; }

private:
    bool Fail(const AdoError& error);
    bool Exec(const char* sql);

    std::shared_ptr<sqlite3> m_db;
    QString m_strShownConnection; // the connection string with the password value removed
    AdoError m_lastError;
    bool m_bFailed = false;
    bool m_bInTransaction = false;
    bool m_bSpoiled = false;
    QString m_strSpoiledBy; // the description of the statement that spoiled the transaction
};
