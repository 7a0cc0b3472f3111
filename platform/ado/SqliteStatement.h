#pragma once

#include "platform/ado/AdoError.h"

#include <QString>
#include <QUtf8StringView>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement, finalised when it goes out of scope.
// Prepares exactly one statement: a second one after it in the text is refused, as the Jet engine did.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Prepare(sqlite3* db, const QString& sql);
    // Binds the values to the statement's "?" in order; their number must match.
    bool Bind(const QVariantList& params);
    // One step: true while a row stands ready (*hasRow) or the statement is done; false on an error.
    bool Step(bool* hasRow);
    // Steps to the end, ignoring rows.
    bool Run();

    int ColumnCount() const;
    QVariant ColumnValue(int column) const;
    // The column's value as stored text, in UTF-8, without a copy: valid until the next step. A null
    // view with *isText false when the value is not text (then *isNull tells a NULL).
    QUtf8StringView ColumnUtf8(int column, bool* isText, bool* isNull) const;
    // The kind of the column's value (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL),
    // and a number read as it stands, for a reader that walks thousands of rows.
    int ColumnType(int column) const;
    qint64 ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    QString ColumnName(int column) const;
    QString ColumnDatabase(int column) const;
    QString ColumnTable(int column) const;
    QString ColumnOrigin(int column) const;

    const AdoError& Error() const { return m_error; }

    // Binds one value: text, integer, real, date/time as "yyyy-MM-dd HH:mm:ss" text, invalid as NULL.
    static int BindValue(sqlite3_stmt* statement, int index, const QVariant& value);

private:
    bool Fail(int fallbackCode);
    // The column's text: the previous row's own string when the stored bytes are the same (a status or a
    // customer repeated row after row is decoded and kept once), decoded otherwise.
    QString ColumnText(int column, const unsigned char* text, int bytes) const;

    struct LastText {
        QByteArray bytes;
        QString text;
        bool known = false;
    };

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    AdoError m_error;
    mutable std::vector<LastText> m_lastTexts; // by column
};
