#pragma once

#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"

#include <QStringList>
#include <QVariantList>

// One self-contained database operation: it opens its own connection from the settings, traces
// every statement, shows the database messages on failure, and closes everything when it goes out of
// scope. A failed open shows 61447; a record set that does not open shows 61446. One operation shows
// at most one message, however many of its steps fail. Where the first failure names its cause (the
// database busy, the disk full, the file read-only, damaged or missing), the message is that cause's
// own text instead of 61447 or 61446. A message of a failure inside a transaction shows once the transaction is
// undone. That another program holds the database is said once per user action: after
// it, the action's further operations wait for no lock (LockWaitCursor) and say nothing more.
//
// A database found damaged (DatabaseCheck) is opened for reading only: reads work, every write fails
// and says that the database is damaged. Reads do not wait for the check of the file when the program starts;
// a write does (and is refused when the verdict, or any statement meanwhile, found the file damaged).
//
// Statements that belong together run between BeginTransaction and Commit. Inside the transaction every
// statement's result counts, also where the caller does not look at it: once one has failed, later
// statements are refused and Commit rolls the whole operation back and shows 61446 (or the text of the failed
// statement's cause). An operation that ends (goes out of scope) without Commit is rolled back.
class DbOperation {
public:
    DbOperation() = default;
    ~DbOperation();
    DbOperation(const DbOperation&) = delete;
    DbOperation& operator=(const DbOperation&) = delete;

    // Opens the connection; on failure shows 61447 and returns false. quiet: the caller shows the messages of
    // this operation itself (FailureText gives the one to show), and the operation shows none, here or later.
    bool Open(bool quiet = false);
    bool IsOpen() const { return m_db.IsOpen(); }
    // A few statements are kept out of the SQL trace ("LastQuery"); every other one is traced.
    void SetTraced(bool traced) { m_traced = traced; }
    CADODatabase& Database() { return m_db; }
    QString ErrorText() const { return m_db.GetErrorText(); }

    // A statement that returns rows; on failure shows 61446 and returns false.
    bool Query(CADORecordset& rs, const QString& sql, const QVariantList& params = {});
    // The same without a message: for callers that handle the failure themselves.
    bool QueryQuiet(CADORecordset& rs, const QString& sql, const QVariantList& params = {});
    // A statement without rows; false when it failed (nothing shown; inside a transaction Commit refuses).
    bool Execute(const QString& sql, const QVariantList& params = {});
    // A statement without rows whose failure matters at once: shows 61446 and returns false.
    bool ExecuteOrWarn(const QString& sql, const QVariantList& params = {});

    // The AutoNumber key of the row the last INSERT made ("SELECT @@IDENTITY AS Max_Code"); 0 when none.
    qint64 LastIdentity();

    // Adding or editing one row through a record set: selects the row by its key (0: a new row) and
    // puts the record set in adding or editing mode. A key that no row has any more (another program
    // deleted it) shows 61446 and returns false.
    bool OpenForSave(CADORecordset& rs, const QString& table, const QString& keyColumn, qint64 key);
    // Saves the row begun by OpenForSave and returns its key (a new row's AutoNumber); 0 and 61446 on failure,
    // also when one of the fields written to it was refused.
    qint64 FinishSave(CADORecordset& rs, const QString& keyColumn);

    // Begins the transaction; on failure (the database busy after the wait for it, or read-only) says why and
    // returns false.
    bool BeginTransaction();
    // Commits when every statement since BeginTransaction succeeded. Otherwise, or when the commit itself
    // fails, rolls everything back, shows 61446 and returns false.
    bool Commit();
    // Undoes the open transaction (nothing shown).
    void Rollback();

    // No message waits for the user while the transaction holds the database: other programs would wait for
    // it as long. A check made inside the transaction that refuses the write: the transaction is undone at
    // once, then text shows. Its later statements are refused, and Commit returns false and says nothing more.
    void Refuse(const QString& text);
    // A word to the user on what the transaction writes: shown once it is committed, dropped when it is
    // undone. Outside a transaction it shows at once.
    void TellAfterCommit(const QString& text);

    // A single value of the first row's first column; def when there is no row or on failure (no message).
    QVariant Scalar(const QString& sql, const QVariantList& params = {}, const QVariant& def = {});

    // Shows 61446 (or the text of the failure's cause), unless this operation has already shown a message.
    void ShowRecordError();
    // A failure of a step the caller ran itself on the operation's connection (a record set's own save): its
    // cause counts as one of the operation's.
    void NoteFailure(const AdoError& error) { note(error); }

    // What the operation's first failure said about the database; Unknown when nothing failed or it said
    // nothing. A write refused because the database was found damaged gives Damaged; a failure of no other cause on
    // a file the check finds to be no database of the program (another program's, whose tables are not ours) gives
    // NotDatabase, once the check of the file has its verdict.
    AdoError::Cause FailureCause() const;
    // The message for the operation's failure: its cause's text, or unknownCause when the cause is unknown.
    QString FailureText(const QString& unknownCause) const;
    // The text of a cause; empty for Unknown. NotDatabase names the file the settings name (NotDatabaseText).
    static QString CauseText(AdoError::Cause cause);
    // That the file is no database of the program (empty, a file of another kind, another program's database),
    // naming it and the setting that names it, and that the repair cannot help.
    static QString NotDatabaseText(const QString& path);

private:
    void trace(const QString& sql, const QVariantList& params) const;
    bool failed(const AdoError& error);
    bool mayWrite();
    bool damagedSinceOpen() const;
    void note(const AdoError& error);
    void showOnce(int stringId);

    CADODatabase m_db;
    QString m_strConnection; // as opened: the settings' connection string
    bool m_traced = true;
    bool m_messageShown = false;
    bool m_quiet = false;
    bool m_readOnlyForDamage = false; // opened for reading only because the file was found damaged
    bool m_damagedAtOpen = false;
    bool m_anyFailure = false;
    QStringList m_afterCommit; // what TellAfterCommit keeps for the commit
    AdoError::Cause m_cause = AdoError::Cause::Unknown;
};
