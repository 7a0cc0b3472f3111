#pragma once

#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"

#include <QVariantList>

// One self-contained database operation: it opens its own connection from the settings, traces
// every statement, shows the database messages on failure, and closes everything when it goes out of
// scope. A failed open shows 61447; a record set that does not open shows 61446. One operation shows
// at most one message, however many of its steps fail.
//
// Statements that belong together run between BeginTransaction and Commit. Inside the transaction every
// statement's result counts, also where the caller does not look at it: once one has failed, later
// statements are refused and Commit rolls the whole operation back and shows 61446. An operation that
// ends (goes out of scope) without Commit is rolled back.
class DbOperation {
public:
    DbOperation() = default;
    ~DbOperation();
    DbOperation(const DbOperation&) = delete;
    DbOperation& operator=(const DbOperation&) = delete;

    // Opens the connection; on failure shows 61447 and returns false. quiet: shows nothing.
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

    // Begins the transaction; on failure (the database locked or read-only) shows 61446 and returns false.
    bool BeginTransaction();
    // Commits when every statement since BeginTransaction succeeded. Otherwise, or when the commit itself
    // fails, rolls everything back, shows 61446 and returns false.
    bool Commit();
    // Undoes the open transaction (nothing shown).
    void Rollback();

    // A single value of the first row's first column; def when there is no row or on failure (no message).
    QVariant Scalar(const QString& sql, const QVariantList& params = {}, const QVariant& def = {});

    // Shows 61446, unless this operation has already shown a message.
    void ShowRecordError();

private:
    void trace(const QString& sql, const QVariantList& params) const;
    bool failed();
    void showOnce(int stringId);

    CADODatabase m_db;
    bool m_traced = true;
    bool m_messageShown = false;
};
