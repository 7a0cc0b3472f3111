#pragma once

#include "platform/ado/AdoError.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUtf8StringView>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class CADODatabase;
class SqliteStatement;
struct sqlite3;

// The rows of one SELECT, read whole into memory (a static, client-side cursor), with the ADO wrapper kit's
// operations: EOF/MoveNext, typed reads by column name, and add-new/edit of one row written back to the table
// the columns come from, with the row's key read back. Nothing throws: a failure returns false and keeps its
// text for GetErrorText; a read at EOF or of an unknown column returns false and leaves the out-argument.
//
// Values as stored: dates are text "yyyy-MM-dd HH:mm:ss", Yes/No -1/0, amounts REAL.
class CADORecordset {
public:
    CADORecordset();
    ~CADORecordset();
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;

    // Closes an open set, removes leading blanks and runs the statement only when its first seven characters
    // are "select " in any case; the set then stands on its first row. option is the kit's and not used.
    bool OpenQuery(CADODatabase* connection, const QString& sql, const QVariantList& params = {}, int option = 0);
    bool IsOpen() const { return m_bOpen; }
    bool CloseRecordset();

    // Forward-only reading, chosen before OpenQuery: the set keeps no rows of its own and reads each value
    // from the statement's current row, for a caller that walks the rows once (a list of thousands of
    // rows). MoveFirst and the writes are refused and CountRecords gives -1. A failure while stepping to the
    // next row ends the set (EOF) and MoveNext returns false, with the error kept.
    void SetForwardOnly(bool forwardOnly) { m_bForwardOnly = forwardOnly; }

    bool IsEOF() const;
    bool MoveNext();
    bool MoveFirst();
    int CountRecords() const; // -1 for a forward-only set
    int GetFieldCount() const { return int(m_columns.size()); }
    QString GetFieldName(int index) const;
    // The current row's value as stored: qint64, double, QString, QByteArray, or invalid for NULL, EOF or no field.
    QVariant GetFieldValue(int index) const;

    // Reads of the current row; a column is named as in the SELECT (its alias), in any case, or as "Table.Column".
    // Text: NULL gives "", an integer its decimal text; a real or binary value gives "" and false.
    bool ReadTextField(const QString& name, QString& value);
    // The same text as stored, in UTF-8, for a caller that only passes it on (a list fill keeps it so): a
    // forward-only set neither converts nor copies it. The view stays valid until the set moves or the
    // same field is read this way again. NULL gives a null view.
    bool ReadTextField(const QString& name, QUtf8StringView& value);
    // Whole numbers: NULL gives 0; a real with a fraction, text or binary gives 0 and false.
    bool ReadIntField(const QString& name, int& value);
    bool ReadLongField(const QString& name, long& value);
    bool ReadLongField(const QString& name, int& value);
    // Numbers: NULL gives 0; text or binary gives 0 and false.
    bool ReadFloatField(const QString& name, float& value);
    bool ReadDoubleField(const QString& name, double& value);
    // NULL leaves the value unchanged; text "yyyy-MM-dd[ HH:mm[:ss]]" is read, anything else gives false.
    bool ReadDateField(const QString& name, QDateTime& value);

    // A new row at the end of the set becomes current; SaveRecord inserts it.
    bool BeginAddNew();
    // Editing mode for the current row (after BeginAddNew the new row stays in adding mode).
    bool BeginEdit();

    // Writes into the current row being added or edited; every written column must come from one table.
    bool WriteTextField(const QString& name, const QString& value); // "" is stored as "", not NULL
    bool WriteIntField(const QString& name, int value);
    bool WriteLongField(const QString& name, long value);
    bool WriteFloatField(const QString& name, float value); // stored as its shortest decimal (0.17f as 0.17)
    bool WriteDoubleField(const QString& name, double value);
    bool WriteDateField(const QString& name, const QDateTime& value); // an invalid date is stored as NULL

    // Inserts the new row or updates the edited one, then reads the stored row back into the set, so its
    // key column holds the key the database gave. False, with the changes undone in the set, when the
    // statement fails, the edited row no longer exists, or a write to the row was refused (the row would
    // be stored without that value).
    bool SaveRecord();

    // "Query = " + the statement + "\n" + "CADORecordset Error", the code (eight hex digits), its meaning,
    // the source and the description. Empty before any failure.
    QString GetErrorText() const;
    // The last failure (code 0 and no cause before any).
    const AdoError& LastError() const { return m_lastError; }

private:
    enum class Mode { None, Adding, Editing };
    struct Column {
        QString name;
        QString database; // where the value comes from; empty for an expression
        QString table;
        QString origin;
    };
    struct SavedKey {
        qint64 rowid = 0; // known once the row was saved through this set
        QString table;
    };
    struct Row {
        QVariantList values;
        SavedKey key;
    };

    bool Fail(const AdoError& error);
    bool Refuse(const QString& description);
    bool LoadRows(sqlite3* db, const QString& sql, const QVariantList& params);
    bool RefuseForwardOnly();
    QVariant* ValuesOf(int row) { return m_values.data() + qsizetype(row) * qsizetype(m_columns.size()); }
    Row CopyOfRow(int row);
    void RestoreRow(int row, const Row& copy);
    void ClearRows();
    int FindColumn(const QString& name) const;
    int ColumnOf(const QString& name);
    // The current row's column of that name; -1, refused, at EOF or for an unknown name. The common case of a
    // fill, the very name expected next on a current row, is decided here without a call.
    int CurrentColumn(const QString& name);
    int CurrentColumnLookedUp(const QString& name);
    const QVariant* CurrentValue(const QString& name);
    // A whole number or a number of the current row, read from a forward-only set's statement as it
    // stands when it holds one (no QVariant in between). *found is false, and value untouched, when the
    // read was refused (no current row, no such field).
    bool ReadWhole(const QString& name, qint64 low, qint64 high, qint64& value, bool* found);
    bool ReadNumber(const QString& name, double& value, bool* found);
    bool Write(const QString& name, const QVariant& value);
    void CancelPending();
    std::optional<QString> TargetTable();
    bool StoreRow(sqlite3* db, const QString& table);
    QString WhereRowIs(sqlite3* db, const QString& table, const QString& qualified, QVariantList* values) const;

    std::weak_ptr<sqlite3> m_connection;
    bool m_bForwardOnly = false;
    // A forward-only set's statement, standing on the current row, and the connection it needs while it lives.
    std::unique_ptr<SqliteStatement> m_stream;
    std::shared_ptr<sqlite3> m_streamConnection;
    QVariant m_streamValue; // the value a read of a forward-only set takes from the statement
    std::vector<QByteArray> m_utf8; // by column: the UTF-8 text a read gave that the statement did not hold
    std::vector<Column> m_columns;
    // Names already looked up in this set, as the caller spelled them, with the column each found (-1:
    // none): a fill reads the same few names on every row, mostly in the same order, so the name after
    // the last one found is tried first and a column is searched for by name only once per set.
    struct ResolvedName {
        QString name;
        int column;
    };
    std::vector<ResolvedName> m_resolved;
    size_t m_nNextResolved = 0;
    // The values of every row, row after row, GetFieldCount of them each: one block for the whole set.
    QVariantList m_values;
    int m_nRows = 0;
    QHash<int, SavedKey> m_savedKeys; // by row, for the rows saved through this set
    int m_nPosition = 0;
    bool m_bOpen = false;
    Mode m_mode = Mode::None;
    Row m_original; // the row being edited, as it was
    int m_nPositionBeforeAdd = 0;
    QList<int> m_written; // columns written since BeginAddNew/BeginEdit, in order
    bool m_bWriteRefused = false; // a write since BeginAddNew/BeginEdit failed
    QString m_strQuery;
    AdoError m_lastError;
    bool m_bFailed = false;
};

inline int CADORecordset::CurrentColumn(const QString& name)
{
    if (m_bOpen && m_nPosition < m_nRows && !m_resolved.empty()) {
        const size_t expected = m_nNextResolved < m_resolved.size() ? m_nNextResolved : 0;
        const ResolvedName& next = m_resolved[expected];
        if (next.column >= 0 && next.name.constData() == name.constData() && next.name.size() == name.size()) {
            m_nNextResolved = expected + 1;
            return next.column;
        }
    }
    return CurrentColumnLookedUp(name);
}
