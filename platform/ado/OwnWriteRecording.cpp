/*
 * SQLite's hooks feed a log of row writes, from which a recording can later be undone. Each write
 * is held under its connection in uncommitted until the commit hook moves it to the shared log
 * committed, or a rollback drops it. A recording remembers where the log stood when it started,
 * and Stop copies the part from there on. UndoOn walks that copy backwards with one statement or
 * more for each write, each guarded so that it touches a row only where the written values still
 * stand. The mutex guards the log and the pending writes, as connections may work on several
 * threads.
 */
#include "platform/ado/OwnWriteRecording.h"

#include "platform/ado/ADODatabase.h"

#define SQLITE_ENABLE_PREUPDATE_HOOK // the library is built with it; its header hides the calls without it
#include <QHash>
#include <QScopeGuard>
#include <atomic>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>
#include <variant>
#include <vector>

using Value = std::shared_ptr<sqlite3_value>;

// One row's write as the hook saw it. It is filled before it enters the log and constant
// afterwards, so nested recordings can share the same object.
struct OwnWriteRecording::Write {
    int op = 0; // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
    QString table;
    // An insert is undone by newRowid and a delete by oldRowid; they differ in an update that
    // moved the row to another row id.
    qint64 oldRowid = 0;
    qint64 newRowid = 0;
    std::vector<Value> oldValues; // an update's and a delete's
    std::vector<Value> newValues; // an insert's and an update's
};

namespace {
using WritePtr = std::shared_ptr<const OwnWriteRecording::Write>;

// The connections' hooks run on whichever thread works the connection; everything below is shared.
std::mutex lock;
// Changed under the mutex, but atomic so that noteWrite can turn back without taking it while
// nothing records.
std::atomic<int> recordings = 0;
QList<WritePtr> committed; // kept while any recording runs
std::unordered_map<sqlite3*, std::vector<WritePtr>> uncommitted; // by connection

// The values SQLite hands to the hook live only as long as the call, so each is duplicated, and
// the shared pointer frees the duplicate. A value that could not be read stays a null pointer.
Value copied(sqlite3_value* value)
{
    return Value(value ? sqlite3_value_dup(value) : nullptr, sqlite3_value_free);
}

// The values of the row being written, before (old) or after it.
std::vector<Value> rowValues(sqlite3* db, bool old)
{
    std::vector<Value> values;
    const int count = sqlite3_preupdate_count(db);
    values.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        sqlite3_value* value = nullptr;
        if ((old ? sqlite3_preupdate_old(db, i, &value) : sqlite3_preupdate_new(db, i, &value)) != SQLITE_OK)
            value = nullptr;
        values.push_back(copied(value));
    }
    return values;
}

// SQLite calls this before it changes the row, while the old and the new values can both be asked
// for.
void noteWrite(
    void*, sqlite3* db, int op, const char* schema, const char* table, sqlite3_int64 oldRowid, sqlite3_int64 newRowid)
{
    // SQLite's own tables (the AutoNumber counters) follow the rows; the temporary database is no one else's.
    if (recordings == 0 || std::strcmp(schema, "main") != 0 || std::strncmp(table, "sqlite_", 7) == 0)
        return;
    auto write = std::make_shared<OwnWriteRecording::Write>();
    write->op = op;
    write->table = QString::fromUtf8(table);
    write->oldRowid = oldRowid;
    write->newRowid = newRowid;
    if (op != SQLITE_INSERT)
        write->oldValues = rowValues(db, true);
    if (op != SQLITE_DELETE)
        write->newValues = rowValues(db, false);
    // The values are copied before the mutex is taken, so other connections do not wait for that
    // work.
    const std::lock_guard guard(lock);
    uncommitted[db].push_back(std::move(write));
}

// Moves the connection's pending writes to the log as one block, so the log follows the order of
// commits, and the order of writes within each transaction.
int noteCommit(void* db)
{
    const std::lock_guard guard(lock);
    const auto it = uncommitted.find(static_cast<sqlite3*>(db));
    if (it == uncommitted.end())
        return 0;
    // A write can slip in just after the last recording stopped, when noteWrite had already passed
    // its own check; such writes are dropped here.
    if (recordings > 0)
        for (WritePtr& write : it->second)
            committed.append(std::move(write));
    uncommitted.erase(it);
    return 0; // the commit goes on
}

void noteRollback(void* db)
{
    const std::lock_guard guard(lock);
    uncommitted.erase(static_cast<sqlite3*>(db));
}

// Whether an update left a column as it was. The types must match too: the integer 1 and the real
// 1.0 count as different.
bool sameValue(sqlite3_value* a, sqlite3_value* b)
{
    if (!a || !b)
        return a == b;
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: {
        const double x = sqlite3_value_double(a);
        const double y = sqlite3_value_double(b);
        // Compared by bits, so 0.0 and -0.0 differ.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: {
        const void* x = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
        const void* y = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
        // The byte count is asked for after the text, since fetching the text may convert it to
        // UTF-8 and change its length.
        const int bytes = sqlite3_value_bytes(a);
        return bytes == sqlite3_value_bytes(b) && (bytes == 0 || std::memcmp(x, y, size_t(bytes)) == 0);
    }
    }
}

QString quotedName(const QString& name)
{
    // A quote inside the name is doubled: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A table's columns in their order, and which of them (if any) is the row id under another name.
struct Columns {
    QStringList names;
    int rowidColumn = -1;
};

bool readColumns(sqlite3* db, const QString& table, Columns& columns)
{
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = (QStringLiteral("PRAGMA main.table_info(") + quotedName(table) + u')').toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    int keyColumns = 0;
    int key = -1;
    QString keyType;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        columns.names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1))));
        // Field 5 is the column's place in the primary key, 0 when it is not part of it. A key of
        // two columns counts 2, and rowidColumn then stays -1.
        if (sqlite3_column_int(raw, 5) > 0) {
            ++keyColumns;
            key = int(columns.names.size()) - 1;
            keyType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 2)));
        }
    }
    // A table that does not exist gives no rows rather than an error, hence the test for empty
    // names.
    if (rc != SQLITE_DONE || columns.names.isEmpty())
        return false;
    // SQLite's own rule: a single key column declared exactly INTEGER is the row id itself.
    if (keyColumns == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        columns.rowidColumn = key;
    return true;
}

// One statement with its values bound in order: an integer or a copied value.
using Param = std::variant<qint64, sqlite3_value*>;

// Values are borrowed, so they must outlive the call; a null pointer is bound as NULL. True means
// that the statement ran to its end, even if its WHERE matched no row: this is how a row changed
// by another program is passed over without failing the undo.
bool run(sqlite3* db, const QString& sql, const std::vector<Param>& params)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = int(i) + 1;
        const int rc = std::holds_alternative<qint64>(params[i])
            ? sqlite3_bind_int64(raw, index, std::get<qint64>(params[i]))
            : std::get<sqlite3_value*>(params[i]) ? sqlite3_bind_value(raw, index, std::get<sqlite3_value*>(params[i]))
                                                  : sqlite3_bind_null(raw, index);
        if (rc != SQLITE_OK)
            return false;
    }
    return sqlite3_step(raw) == SQLITE_DONE;
}

// "column IS ?" compared byte for byte, whatever the column's own collation: a text changed only in its case
// is a change.
QString holds(const QString& column)
{
    // IS rather than =, because = is not true for two NULLs and a column written as NULL would
    // never match.
    return quotedName(column) + QStringLiteral(" IS ? COLLATE BINARY");
}

// For a table with the key Id INTEGER and a column Name this builds DELETE ... WHERE rowid = ? AND
// "Name" IS ? COLLATE BINARY. Id is left out because the row id already tests it.
bool undoInsert(sqlite3* db, const OwnWriteRecording::Write& write, const Columns& columns)
{
    QString sql = QStringLiteral("DELETE FROM main.") + quotedName(write.table) + QStringLiteral(" WHERE rowid = ?");
    std::vector<Param> params { write.newRowid };
    for (int i = 0; i < columns.names.size(); ++i)
        if (i != columns.rowidColumn) {
            sql += QStringLiteral(" AND ") + holds(columns.names[i]);
            params.emplace_back(write.newValues[size_t(i)].get());
        }
    return run(db, sql, params);
}

// Each changed column gets a statement of its own, so one that another program has since altered
// does not keep the others from going back. Columns this update did not change are not touched.
bool undoUpdate(sqlite3* db, const OwnWriteRecording::Write& write, const Columns& columns)
{
    const QString table = QStringLiteral("main.") + quotedName(write.table);
    for (int i = 0; i < columns.names.size(); ++i) {
        sqlite3_value* was = write.oldValues[size_t(i)].get();
        sqlite3_value* written = write.newValues[size_t(i)].get();
        if (i == columns.rowidColumn || sameValue(was, written))
            continue;
        const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + quotedName(columns.names[i])
            + QStringLiteral(" = ? WHERE rowid = ? AND ") + holds(columns.names[i]);
        if (!run(db, sql, { was, write.newRowid, written }))
            return false;
    }
    // The row id goes back last, because the statements above find the row under newRowid. If
    // another row holds the old id by now, OR IGNORE leaves this one where it is.
    if (write.oldRowid == write.newRowid)
        return true;
    return run(db, QStringLiteral("UPDATE OR IGNORE ") + table + QStringLiteral(" SET rowid = ? WHERE rowid = ?"),
        { write.oldRowid, write.newRowid });
}

// The row id is given explicitly so that the row returns under its old one; a column that is the
// row id is skipped, as it would be set twice.
bool undoDelete(sqlite3* db, const OwnWriteRecording::Write& write, const Columns& columns)
{
    QString names = QStringLiteral("rowid");
    QString marks = QStringLiteral("?");
    std::vector<Param> params { write.oldRowid };
    for (int i = 0; i < columns.names.size(); ++i)
        if (i != columns.rowidColumn) {
            names += u',' + quotedName(columns.names[i]);
            marks += QStringLiteral(",?");
            params.emplace_back(write.oldValues[size_t(i)].get());
        }
    // A row that stands in its place now (another program's) stays.
    return run(db,
        QStringLiteral("INSERT OR IGNORE INTO main.") + quotedName(write.table) + u'(' + names
            + QStringLiteral(") VALUES (") + marks + u')',
        params);
}
}

OwnWriteRecording::OwnWriteRecording()
{
    const std::lock_guard guard(lock);
    // With 3 writes in the log, a nested recording starts at 3; after two more it keeps those two,
    // and the outer one, started at 0, keeps all five. The index holds because the log is cleared
    // only when the last recording stops.
    m_start = committed.size();
    ++recordings;
}

OwnWriteRecording::~OwnWriteRecording()
{
    Stop();
}

void OwnWriteRecording::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    const std::lock_guard guard(lock);
    m_writes = committed.mid(m_start);
    // The last recording to stop empties both stores, so no values are held while nothing records.
    if (--recordings == 0) {
        committed.clear();
        uncommitted.clear();
    }
}

bool OwnWriteRecording::IsEmpty() const
{
    // Before Stop this is true whatever has been committed, as m_writes is filled only there.
    return m_writes.isEmpty();
}

bool OwnWriteRecording::UndoOn(CADODatabase& database) const
{
    const std::shared_ptr<sqlite3> connection = database.SharedConnection().lock();
    sqlite3* db = connection.get();
    // Autocommit is on when no transaction is open, and the undo could then not be rolled back.
    if (!db || sqlite3_get_autocommit(db))
        return false;
    int triggers = 1;
    // -1 only reads the setting, so that the guard below puts back what was there on every way
    // out.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &triggers);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    const auto restore = qScopeGuard([&] { sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, triggers, nullptr); });
    QHash<QString, Columns> tables;
    // Newest first matters: after A to B and then B to C, the column holds C, so C goes back to B
    // and then B to A. In the other order the first undo would find no B, and the column would end
    // at B.
    for (auto it = m_writes.crbegin(); it != m_writes.crend(); ++it) {
        const Write& write = **it;
        auto table = tables.find(write.table);
        if (table == tables.end()) {
            Columns columns;
            if (!readColumns(db, write.table, columns))
                return false;
            table = tables.insert(write.table, columns);
        }
        const Columns& columns = *table;
        // The undo functions index the values by column position, so the lists must be as long as
        // the table has columns.
        const size_t count = size_t(columns.names.size());
        if ((write.op != SQLITE_INSERT && write.oldValues.size() != count)
            || (write.op != SQLITE_DELETE && write.newValues.size() != count))
            return false; // the table changed its shape meanwhile
        const bool undone = write.op == SQLITE_INSERT ? undoInsert(db, write, columns)
            : write.op == SQLITE_UPDATE               ? undoUpdate(db, write, columns)
                                                      : undoDelete(db, write, columns);
        // Undos already made stay in the transaction; the caller's rollback removes them.
        if (!undone)
            return false;
    }
    return true;
}

void OwnWriteRecording::Attach(sqlite3* db)
{
    {
        // A connection closed inside its transaction said nothing; a new one may stand at its address.
        const std::lock_guard guard(lock);
        uncommitted.erase(db);
    }
    // The first hook is handed the connection by SQLite; the other two get only the pointer
    // registered here, so db is passed as that argument.
    sqlite3_preupdate_hook(db, noteWrite, nullptr);
    sqlite3_commit_hook(db, noteCommit, db);
    sqlite3_rollback_hook(db, noteRollback, db);
}
