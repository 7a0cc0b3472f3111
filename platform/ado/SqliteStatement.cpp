/*
 * Wraps one SQLite statement from its text to its column values. Prepare compiles the text, Bind
 * fills the parameters, and Step or Run executes it; after a Step that reports a row, the column
 * methods read that row. A method that returns false leaves the reason in m_error, which a later
 * success does not clear, so it means something only right after a failure. Text read through
 * ColumnValue passes through a small cache for each column, which Prepare empties.
 */
#include "platform/ado/SqliteStatement.h"

#include "platform/ado/JetSql.h"

#include <QDateTime>
#include <cstring>
#include <sqlite3.h>

namespace {
QString fromUtf8(const unsigned char* text, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

// SQLite gives a null name where there is none, such as the table of a computed column; that
// becomes a null string.
QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool onlyBlanksAndSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !QChar::isSpace(uchar(*tail)))
            return false;
    }
    return true;
}
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

// Reads the connection's latest error, so it must be called before anything else uses the
// connection. It returns false so that callers can return its result directly.
bool SqliteStatement::Fail(int fallbackCode)
{
    m_error = AdoError::FromConnection(m_db, fallbackCode);
    return false;
}

bool SqliteStatement::Prepare(sqlite3* db, const QString& sql)
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    // The cache is laid out by the old statement's columns and sized anew at the next text.
    m_lastTexts.clear();
    m_db = db;
    if (!db) {
        m_error = AdoError::Refusal(QStringLiteral("The connection is not open."));
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()) + 1, &m_statement, &tail) != SQLITE_OK)
        return Fail(SQLITE_ERROR);
    // Text that holds only blanks or comments compiles without error but yields no statement.
    if (!m_statement) {
        m_error = AdoError::Refusal(QStringLiteral("The statement is empty."));
        return false;
    }
    // "SELECT 1; ;" passes, while "SELECT 1; SELECT 2" is refused. So is a comment after the
    // semicolon.
    if (!onlyBlanksAndSemicolons(tail)) {
        // Dropped, so that a later Step refuses instead of running the first statement alone.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        m_error = AdoError::Refusal(QStringLiteral("Characters found after the end of the SQL statement."));
        return false;
    }
    return true;
}

// Belongs between Prepare and the first Step: SQLite refuses to bind to a statement that has been
// stepped and not reset, and nothing here resets one.
bool SqliteStatement::Bind(const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(m_statement);
    if (expected != params.size()) {
        m_error = AdoError::Refusal(
            QStringLiteral("The statement has %1 parameters, %2 values were given.").arg(expected).arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, the list from 0.
        if (BindValue(m_statement, i + 1, params[i]) != SQLITE_OK)
            return Fail(SQLITE_RANGE);
    }
    return true;
}

int SqliteStatement::BindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return sqlite3_bind_null(statement, index);
    case QMetaType::Bool:
        // True is stored as -1, as Jet does, so SQL that compares with 1 does not find it.
        return sqlite3_bind_int(statement, index, value.toBool() ? -1 : 0); // Yes/No
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Float:
        // Widened directly, 0.1f would be stored as 0.10000000149011612.
        return sqlite3_bind_double(statement, index, FloatAsWritten(value.toFloat()));
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            return sqlite3_bind_null(statement, index);
        const QByteArray text = DateTimeToSqlText(when).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, as these bytes are gone when the block
        // ends.
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // A null QString also arrives here and is stored as empty text, not as NULL; only an
        // invalid or nullptr variant or an invalid date gives NULL.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

bool SqliteStatement::Step(bool* hasRow)
{
    *hasRow = false;
    if (!m_statement) {
        m_error = AdoError::Refusal(QStringLiteral("No statement is prepared."));
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        *hasRow = true;
        return true;
    }
    if (rc == SQLITE_DONE)
        return true;
    return Fail(rc);
}

bool SqliteStatement::Run()
{
    bool hasRow = true;
    // Starts as true to enter the loop; Step sets it to false once the statement is done.
    while (hasRow) {
        if (!Step(&hasRow))
            return false;
    }
    return true;
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

QVariant SqliteStatement::ColumnValue(int column) const
{
    // The type is asked for before any value is fetched, since a fetch may convert the value.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT: {
        // Fetched in a statement of its own: the byte count must be asked for after the text, and
        // the order in which arguments are evaluated is not fixed.
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        return QVariant(ColumnText(column, text, sqlite3_column_bytes(m_statement, column)));
    }
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(m_statement, column);
        return QVariant(QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return QVariant();
    }
}

QUtf8StringView SqliteStatement::ColumnUtf8(int column, bool* isText, bool* isNull) const
{
    const int type = sqlite3_column_type(m_statement, column);
    *isText = type == SQLITE_TEXT;
    *isNull = type == SQLITE_NULL;
    if (!*isText)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QUtf8StringView(text, sqlite3_column_bytes(m_statement, column));
}

int SqliteStatement::ColumnType(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

// SQLite converts a value of another kind, and NULL reads as 0, so ColumnType must be asked first
// where that matters.
double SqliteStatement::ColumnDouble(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

qint64 SqliteStatement::ColumnInt64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

// For rows holding Open, Open, Closed the text is decoded for the first and the third; the second
// shares the first one's string. The cache changes within a const method, so even reading one
// statement from two threads needs a lock.
QString SqliteStatement::ColumnText(int column, const unsigned char* text, int bytes) const
{
    if (column < 0 || column >= ColumnCount())
        return fromUtf8(text, bytes);
    if (m_lastTexts.empty())
        m_lastTexts.resize(size_t(ColumnCount()));
    LastText& last = m_lastTexts[size_t(column)];
    // The known flag tells a slot not yet filled from one that remembers an empty text, as both
    // have 0 bytes.
    if (last.known && last.bytes.size() == bytes && std::memcmp(last.bytes.constData(), text, size_t(bytes)) == 0)
        return last.text;
    last.text = fromUtf8(text, bytes);
    last.bytes.resize(bytes);
    if (bytes > 0)
        std::memcpy(last.bytes.data(), text, size_t(bytes));
    last.known = true;
    return last.text;
}

QString SqliteStatement::ColumnName(int column) const
{
    return fromUtf8(sqlite3_column_name(m_statement, column));
}

QString SqliteStatement::ColumnDatabase(int column) const
{
    return fromUtf8(sqlite3_column_database_name(m_statement, column));
}

QString SqliteStatement::ColumnTable(int column) const
{
    return fromUtf8(sqlite3_column_table_name(m_statement, column));
}

// The column's name in its table, whatever the query calls it: for SELECT Price AS P FROM Items
// this is Price, while ColumnName gives P and ColumnTable gives Items.
QString SqliteStatement::ColumnOrigin(int column) const
{
    return fromUtf8(sqlite3_column_origin_name(m_statement, column));
}
