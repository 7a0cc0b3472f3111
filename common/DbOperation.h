#pragma once

#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"

#include <QVariantList>

// One self-contained database operation: it opens its own connection from the settings, traces
// every statement, shows the database messages on failure, and closes everything when it goes out of
// scope. A failed open shows 61447 once; a record set that does not open shows 61446.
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
    // A statement without rows; false when it failed (nothing shown).
    bool Execute(const QString& sql, const QVariantList& params = {});
    // A statement without rows whose failure matters: shows 61446 and returns false.
    bool ExecuteOrWarn(const QString& sql, const QVariantList& params = {});

    // The AutoNumber key of the row the last INSERT made ("SELECT @@IDENTITY AS Max_Code"); 0 when none.
    qint64 LastIdentity();

    // Adding or editing one row through a record set: selects the row by its key (0: a new row) and
    // puts the record set in adding or editing mode. A key that no row has any more (another program
    // deleted it) shows 61446 and returns false.
    bool OpenForSave(CADORecordset& rs, const QString& table, const QString& keyColumn, qint64 key);
    // Saves the row begun by OpenForSave and returns its key (a new row's AutoNumber); 0 and 61446 on failure.
    qint64 FinishSave(CADORecordset& rs, const QString& keyColumn);

    // Statements that belong together run in one transaction.
    bool BeginTransaction();
    bool Commit();
    void Rollback();

    // A single value of the first row's first column; def when there is no row or on failure (no message).
    QVariant Scalar(const QString& sql, const QVariantList& params = {}, const QVariant& def = {});

private:
    void trace(const QString& sql, const QVariantList& params) const;

    CADODatabase m_db;
    bool m_traced = true;
};
