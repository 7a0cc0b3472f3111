/*
 * Runs a SELECT on SQLite and serves its rows by position and column name, from one flat in-memory
 * block or, for a forward-only set, from the live statement. OpenQuery closes the old set, lets
 * LoadRows fetch, and then stands on the first row; the typed reads share one cached name lookup.
 * Writes change the in-memory row first: BeginAddNew or BeginEdit sets the mode, each write notes
 * its column, and SaveRecord has StoreRow send one INSERT or UPDATE. Moving, closing or a failed
 * save goes through CancelPending, which drops the unsaved changes.
 */
#include "platform/ado/ADORecordset.h"

#include "platform/ado/ADODatabase.h"
#include "platform/ado/JetSql.h"
#include "platform/ado/SqliteStatement.h"

#include <QMap>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace {
// Doubling the inner quotes keeps a name with a quote in it one SQL identifier: a"b becomes
// "a""b".
QString quotedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An INTEGER PRIMARY KEY, the table's own row number: the table's only key column, declared INTEGER.
bool isRowidAlias(sqlite3* db, const QString& database, const QString& table, const QString& column)
{
    // The declared type must be INTEGER itself, in any case: SQLite gives a key declared INT its
    // own column beside the rowid, so its value could not stand in for the rowid.
    const char* type = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(db, database.toUtf8().constData(), table.toUtf8().constData(),
            column.toUtf8().constData(), &type, nullptr, nullptr, &primaryKey, nullptr)
            != SQLITE_OK
        || !primaryKey || !type || qstricmp(type, "INTEGER") != 0)
        return false;
    // Each column of a composite key also reports a nonzero primaryKey, so the key columns are
    // counted: a key over two columns gives 2 here and is no alias.
    SqliteStatement keys;
    bool hasRow = false;
    return keys.Prepare(db, QStringLiteral("SELECT count(*) FROM pragma_table_info(?, ?) WHERE pk > 0"))
        && keys.Bind({ table, database }) && keys.Step(&hasRow) && hasRow && keys.ColumnValue(0).toLongLong() == 1;
}

// A whole number read into [low, high]: NULL gives 0; a real counts only when it has no fraction.
bool readWhole(const QVariant& value, qint64 low, qint64 high, qint64& out)
{
    // Set before any check, so each false return leaves 0 and not the caller's old number.
    out = 0;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::LongLong: {
        const qint64 whole = value.toLongLong();
        if (whole < low || whole > high)
            return false;
        out = whole;
        return true;
    }
    case QMetaType::Double: {
        const double real = value.toDouble();
        // 3.0 passes and gives 3, while 3.5 differs from its truncated value and is refused.
        if (real != std::trunc(real) || real < double(low) || real > double(high))
            return false;
        out = qint64(real);
        return true;
    }
    default:
        return false;
    }
}

// A number: NULL gives 0; text and binary values give 0 and false.
bool readNumber(const QVariant& value, double& out)
{
    out = 0;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::LongLong:
    case QMetaType::Double:
        out = value.toDouble();
        return true;
    default:
        return false;
    }
}
}

CADORecordset::CADORecordset() = default;

CADORecordset::~CADORecordset()
{
    CloseRecordset();
}

bool CADORecordset::Fail(const AdoError& error)
{
    // The error stays until the next failure replaces it: a later success clears neither it nor
    // m_bFailed, so callers go by the return value to know whether a call failed.
    m_lastError = error;
    m_bFailed = true;
    return false;
}

bool CADORecordset::Refuse(const QString& description)
{
    return Fail(AdoError::Refusal(description));
}

QString CADORecordset::GetErrorText() const
{
    if (!m_bFailed)
        return QString();
    return QStringLiteral("Query = ") + m_strQuery + QLatin1Char('\n')
        + m_lastError.Describe(QStringLiteral("CADORecordset"));
}

bool CADORecordset::OpenQuery(CADODatabase* connection, const QString& sql, const QVariantList& params, int /*option*/)
{
    // Closing first drops any unsaved row and empties the columns and values, which LoadRows
    // relies on because it only appends to them.
    CloseRecordset();
    // Kept before the first check, so the error text names the query even when it is refused
    // without being run.
    m_strQuery = sql;
    qsizetype first = 0;
    while (first < sql.size() && sql[first].isSpace())
        ++first;
    const QString statement = sql.mid(first);
    if (!statement.startsWith(QLatin1String("select "), Qt::CaseInsensitive))
        return Refuse(QStringLiteral("Only a statement that begins with \"select \" opens a record set."));
    // The locked pointer keeps the connection alive while the rows are loaded, even if its owner
    // lets go of it meanwhile.
    const std::shared_ptr<sqlite3> db = connection ? connection->SharedConnection().lock() : nullptr;
    if (!db)
        return Refuse(QStringLiteral("The connection is not open."));
    if (!LoadRows(db.get(), statement, params))
        return false;
    // Only a live statement needs the connection to stay open. A set held in memory keeps just the
    // weak pointer below, so it does not hold the connection open and stays readable after it
    // closes; SaveRecord then refuses.
    if (m_stream)
        m_streamConnection = db;
    m_connection = db;
    m_bOpen = true;
    m_nPosition = 0;
    return true;
}

bool CADORecordset::LoadRows(sqlite3* db, const QString& sql, const QVariantList& params)
{
    QString refusal;
    const QString rewritten = RewriteJetSql(sql, &refusal);
    if (!refusal.isEmpty())
        return Refuse(refusal);
    auto statement = std::make_unique<SqliteStatement>();
    if (!statement->Prepare(db, rewritten) || !statement->Bind(params))
        return Fail(statement->Error());
    // The origin of each column is noted along with its name, since the "Table.Column" lookup and
    // the building of INSERT and UPDATE depend on it.
    const int count = statement->ColumnCount();
    for (int i = 0; i < count; ++i) {
        m_columns.push_back({ statement->ColumnName(i), statement->ColumnDatabase(i), statement->ColumnTable(i),
            statement->ColumnOrigin(i) });
    }
    bool hasRow = false;
    bool ok = true;
    // The flag matters only here. From now on the other methods test m_stream, so changing the
    // flag on an open set takes effect at the next OpenQuery.
    if (m_bForwardOnly) {
        if (!statement->Step(&hasRow)) {
            m_columns.clear();
            return Fail(statement->Error());
        }
        // A forward-only set counts just the row it stands on: m_nRows is 1 or 0 and m_nPosition
        // stays 0, so the test in IsEOF works for both kinds of set.
        m_nRows = hasRow ? 1 : 0;
        m_stream = std::move(statement);
        return true;
    }
    // The loop ends either at the last row, with ok still true, or on a failed step, with ok
    // false; the check after it tells the two apart.
    while ((ok = statement->Step(&hasRow)) && hasRow) {
        for (int i = 0; i < count; ++i)
            m_values.append(statement->ColumnValue(i));
        ++m_nRows;
    }
    if (!ok) {
        // Rows read before the failure are thrown away, so a partly read result is not offered as
        // a whole one.
        m_columns.clear();
        ClearRows();
        return Fail(statement->Error());
    }
    return true;
}

void CADORecordset::ClearRows()
{
    m_values.clear();
    m_nRows = 0;
    m_savedKeys.clear();
}

CADORecordset::Row CADORecordset::CopyOfRow(int row)
{
    // The copy takes the saved key along with the values, because undoing an edit must restore
    // both.
    const QVariant* first = ValuesOf(row);
    return { QVariantList(first, first + m_columns.size()), m_savedKeys.value(row) };
}

void CADORecordset::RestoreRow(int row, const Row& copy)
{
    std::copy(copy.values.cbegin(), copy.values.cend(), ValuesOf(row));
    // Rowid 0 stands for "no key known" in a SavedKey, so restoring such a copy removes the entry
    // instead of storing a zero key.
    if (copy.key.rowid != 0)
        m_savedKeys.insert(row, copy.key);
    else
        m_savedKeys.remove(row);
}

bool CADORecordset::RefuseForwardOnly()
{
    return Refuse(QStringLiteral("A forward-only record set only reads its rows in order."));
}

bool CADORecordset::CloseRecordset()
{
    // This must run while the columns and values are still there: taking back an added row
    // shortens m_values by the number of columns.
    CancelPending();
    m_stream.reset(); // the statement ends before its connection is let go
    m_streamConnection.reset();
    m_streamValue.clear();
    m_utf8.clear();
    m_columns.clear();
    // The cached names hold column indexes of this set and would point at wrong columns in the
    // next one.
    m_resolved.clear();
    m_nNextResolved = 0;
    ClearRows();
    m_nPosition = 0;
    m_bOpen = false;
    m_connection.reset();
    return true;
}

bool CADORecordset::IsEOF() const
{
    return !m_bOpen || m_nPosition >= m_nRows;
}

bool CADORecordset::MoveNext()
{
    // Runs before the end test because it may change the position: with an unsaved new row, the
    // set first returns to the row it stood on before BeginAddNew and then moves on from there.
    CancelPending();
    if (IsEOF())
        return Refuse(QStringLiteral("The record set is at its end."));
    if (m_stream) {
        bool hasRow = false;
        if (!m_stream->Step(&hasRow)) {
            // No rows makes IsEOF true, so a loop that only tests for the end also stops after a
            // failed step.
            m_nRows = 0;
            return Fail(m_stream->Error());
        }
        m_nRows = hasRow ? 1 : 0;
        return true;
    }
    // Stepping off the last row succeeds and leaves the set at its end; only a further call is
    // refused.
    ++m_nPosition;
    return true;
}

bool CADORecordset::MoveFirst()
{
    CancelPending();
    if (!m_bOpen)
        return Refuse(QStringLiteral("The record set is not open."));
    if (m_stream)
        return RefuseForwardOnly();
    m_nPosition = 0;
    return true;
}

int CADORecordset::CountRecords() const
{
    if (m_stream)
        return -1;
    // A row begun with BeginAddNew is counted before it is saved, and no longer once it is
    // cancelled.
    return m_bOpen ? m_nRows : 0;
}

QString CADORecordset::GetFieldName(int index) const
{
    return index >= 0 && index < int(m_columns.size()) ? m_columns[index].name : QString();
}

QVariant CADORecordset::GetFieldValue(int index) const
{
    if (IsEOF() || index < 0 || index >= int(m_columns.size()))
        return QVariant();
    if (m_stream)
        return m_stream->ColumnValue(index);
    // Rows lie one after another: with 3 columns, field 1 of the row at position 2 is value 2 * 3
    // + 1 = 7.
    return m_values[qsizetype(m_nPosition) * qsizetype(m_columns.size()) + index];
}

int CADORecordset::FindColumn(const QString& name) const
{
    // Result names go first, so an alias that itself contains a dot is found before the name is
    // split. When two columns share a name, the first one wins.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (sameName(m_columns[i].name, name))
            return int(i);
    }
    // Splitting at the last dot turns "Items.Id" into table "Items" and origin "Id", which finds
    // the column even under another alias.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return -1;
    const QString table = name.left(dot);
    const QString origin = name.mid(dot + 1);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (sameName(m_columns[i].table, table) && sameName(m_columns[i].origin, origin))
            return int(i);
    }
    return -1;
}

int CADORecordset::ColumnOf(const QString& name)
{
    const size_t count = m_resolved.size();
    // A fill names its columns with the same literals on every row: the very text of the name expected next
    // is found without comparing a character.
    if (count != 0) {
        const size_t expected = m_nNextResolved < count ? m_nNextResolved : 0; // the next row starts again
        const ResolvedName& next = m_resolved[expected];
        // The cached QString shares its data with the caller's and keeps it alive, so the same
        // address and length mean the same text. Equal text at another address is left to the
        // searches below.
        if (next.name.constData() == name.constData() && next.name.size() == name.size()) {
            m_nNextResolved = expected + 1;
            return next.column;
        }
    }
    // The search runs from the expected name to the end and then wraps round to the start, so a
    // caller that skips a few names is still served early.
    for (size_t i = m_nNextResolved; i < count; ++i) {
        if (m_resolved[i].name == name) {
            m_nNextResolved = i + 1;
            return m_resolved[i].column;
        }
    }
    for (size_t i = 0; i < m_nNextResolved && i < count; ++i) {
        if (m_resolved[i].name == name) {
            m_nNextResolved = i + 1;
            return m_resolved[i].column;
        }
    }
    const int column = FindColumn(name);
    // A name that was not found is cached too, with -1, so asking for it on every row costs no new
    // search of the columns.
    m_resolved.push_back({ name, column });
    // This equals the new size of the list, so the next lookup starts again at its first name.
    m_nNextResolved = count + 1;
    return column;
}

int CADORecordset::CurrentColumnLookedUp(const QString& name)
{
    // CurrentColumn comes here whenever its quick check fails, so this is where a missing row or
    // an unknown name is turned into an error.
    if (IsEOF()) {
        Refuse(QStringLiteral("There is no current row (reading %1).").arg(name));
        return -1;
    }
    const int column = ColumnOf(name);
    if (column < 0)
        Refuse(QStringLiteral("The record set has no field %1.").arg(name));
    return column;
}

const QVariant* CADORecordset::CurrentValue(const QString& name)
{
    const int column = CurrentColumn(name);
    if (column < 0)
        return nullptr;
    if (m_stream) {
        // A forward-only set has no stored values to point into, so the value is parked in a
        // member. The next read through this method overwrites it, so use the pointer before
        // reading again.
        m_streamValue = m_stream->ColumnValue(column);
        return &m_streamValue;
    }
    return ValuesOf(m_nPosition) + column;
}

namespace {
// A stored value as text: NULL gives "", an integer its decimal text; false for a real or binary value.
bool storedText(const QVariant& stored, QString& value)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        value.clear();
        return true;
    case QMetaType::QString:
        value = *static_cast<const QString*>(stored.constData()); // shared, not converted
        return true;
    case QMetaType::LongLong:
        value = QString::number(stored.toLongLong());
        return true;
    default:
        value.clear();
        return false;
    }
}
}

bool CADORecordset::ReadTextField(const QString& name, QString& value)
{
    const QVariant* stored = CurrentValue(name);
    return stored && storedText(*stored, value);
}

bool CADORecordset::ReadTextField(const QString& name, QUtf8StringView& value)
{
    const int column = CurrentColumn(name);
    if (column < 0)
        return false;
    // Sized once for all columns of the set, so reading another field does not move or overwrite
    // the text behind a view given out earlier.
    if (m_utf8.size() < m_columns.size())
        m_utf8.resize(m_columns.size());
    QByteArray& own = m_utf8[size_t(column)];
    if (m_stream) {
        bool isText = false, isNull = false;
        value = m_stream->ColumnUtf8(column, &isText, &isNull);
        if (isText || isNull)
            return true;
        if (m_stream->ColumnType(column) != SQLITE_INTEGER)
            return false;
        // An integer has no text in the statement; its digits are put in the column's own buffer
        // so the view has something to point to.
        own = QByteArray::number(m_stream->ColumnInt64(column));
        value = QUtf8StringView(own);
        return true;
    }
    const QVariant& stored = ValuesOf(m_nPosition)[column];
    if (stored.isNull()) {
        value = {};
        return true;
    }
    QString text;
    const bool ok = storedText(stored, text);
    own = text.toUtf8();
    value = ok ? QUtf8StringView(own) : QUtf8StringView();
    return ok;
}

bool CADORecordset::ReadWhole(const QString& name, qint64 low, qint64 high, qint64& value, bool* found)
{
    *found = false;
    if (m_stream) {
        const int column = CurrentColumn(name);
        if (column < 0)
            return false;
        *found = true;
        // The common integer is taken straight from the statement. Other types go through
        // readWhole, so NULL and reals follow the same rules as in a set held in memory.
        if (m_stream->ColumnType(column) == SQLITE_INTEGER) {
            const qint64 whole = m_stream->ColumnInt64(column);
            const bool inRange = whole >= low && whole <= high;
            value = inRange ? whole : 0;
            return inRange;
        }
        return readWhole(m_stream->ColumnValue(column), low, high, value);
    }
    const QVariant* stored = CurrentValue(name);
    if (!stored)
        return false;
    *found = true;
    return readWhole(*stored, low, high, value);
}

bool CADORecordset::ReadNumber(const QString& name, double& value, bool* found)
{
    *found = false;
    if (m_stream) {
        const int column = CurrentColumn(name);
        if (column < 0)
            return false;
        *found = true;
        if (m_stream->ColumnType(column) == SQLITE_FLOAT) {
            value = m_stream->ColumnDouble(column);
            return true;
        }
        return readNumber(m_stream->ColumnValue(column), value);
    }
    const QVariant* stored = CurrentValue(name);
    if (!stored)
        return false;
    *found = true;
    return readNumber(*stored, value);
}

bool CADORecordset::ReadIntField(const QString& name, int& value)
{
    qint64 whole = 0;
    bool found = false;
    const bool ok = ReadWhole(name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole, &found);
    // A refused lookup leaves the caller's variable alone, but a value that was found and does not
    // fit sets it to 0: with a 32-bit int, 3000000000 gives 0 and false.
    if (found)
        value = int(whole);
    return ok;
}

bool CADORecordset::ReadLongField(const QString& name, long& value)
{
    qint64 whole = 0;
    bool found = false;
    const bool ok
        = ReadWhole(name, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), whole, &found);
    if (found)
        value = long(whole);
    return ok;
}

bool CADORecordset::ReadLongField(const QString& name, int& value)
{
    return ReadIntField(name, value);
}

bool CADORecordset::ReadFloatField(const QString& name, float& value)
{
    double number = 0;
    bool found = false;
    const bool ok = ReadNumber(name, number, &found);
    if (found)
        value = float(number);
    return ok;
}

bool CADORecordset::ReadDoubleField(const QString& name, double& value)
{
    bool found = false;
    return ReadNumber(name, value, &found);
}

bool CADORecordset::ReadDateField(const QString& name, QDateTime& value)
{
    const QVariant* stored = CurrentValue(name);
    if (!stored)
        return false;
    // NULL counts as a successful read that changes nothing, so a caller that must notice it
    // should set the variable beforehand.
    if (stored->typeId() == QMetaType::UnknownType)
        return true;
    if (stored->typeId() != QMetaType::QString)
        return false;
    const QDateTime when = SqlTextToDateTime(stored->toString());
    if (!when.isValid())
        return false;
    value = when;
    return true;
}

bool CADORecordset::BeginAddNew()
{
    if (!m_bOpen)
        return Refuse(QStringLiteral("The record set is not open."));
    if (m_stream)
        return RefuseForwardOnly();
    CancelPending();
    m_nPositionBeforeAdd = m_nPosition;
    // The added values are invalid QVariants, which read as NULL until they are written or
    // SaveRecord reads the stored row back.
    m_values.resize(m_values.size() + qsizetype(m_columns.size()));
    m_nPosition = m_nRows++;
    m_mode = Mode::Adding;
    return true;
}

bool CADORecordset::BeginEdit()
{
    // Calling this again during an edit must not take a new copy, or the values already written
    // would count as the original ones.
    if (m_mode != Mode::None)
        return true; // a new row stays in adding mode
    if (m_stream)
        return RefuseForwardOnly();
    if (IsEOF())
        return Refuse(QStringLiteral("There is no current row to edit."));
    // The copy serves twice: CancelPending restores it, and WhereRowIs looks for the row by these
    // old values.
    m_original = CopyOfRow(m_nPosition);
    m_mode = Mode::Editing;
    return true;
}

void CADORecordset::CancelPending()
{
    if (m_mode == Mode::Adding) {
        // The new row is the last one, so cutting one row off the end removes it. Its key goes as
        // well, since StoreRow may have noted one before failing.
        m_values.resize(m_values.size() - qsizetype(m_columns.size()));
        m_savedKeys.remove(--m_nRows);
        m_nPosition = m_nPositionBeforeAdd;
    } else if (m_mode == Mode::Editing) {
        RestoreRow(m_nPosition, m_original);
    }
    m_mode = Mode::None;
    m_written.clear();
    m_bWriteRefused = false;
}

bool CADORecordset::Write(const QString& name, const QVariant& value)
{
    if (m_mode == Mode::None || IsEOF())
        return Refuse(QStringLiteral("No row is being added or edited (writing %1).").arg(name));
    const int column = ColumnOf(name);
    QString refusal;
    if (column < 0)
        refusal = QStringLiteral("The record set has no field %1.").arg(name);
    else if (m_columns[column].table.isEmpty())
        refusal = QStringLiteral("The field %1 is not a column of a table.").arg(name);
    else if (!m_written.isEmpty() && !sameName(m_columns[m_written.first()].table, m_columns[column].table))
        refusal = QStringLiteral("The fields written to one row must come from one table (%1).").arg(name);
    if (!refusal.isEmpty()) {
        // The refusal is remembered, so SaveRecord fails even when the caller ignored the result
        // of this write.
        m_bWriteRefused = true;
        return Refuse(refusal);
    }
    ValuesOf(m_nPosition)[column] = value;
    if (!m_written.contains(column))
        m_written.append(column);
    return true;
}

bool CADORecordset::WriteTextField(const QString& name, const QString& value)
{
    // A null QString is replaced by an empty one that is not null, so both reach the row as the
    // same empty text.
    return Write(name, QVariant(value.isNull() ? QString(QLatin1String("")) : value));
}

bool CADORecordset::WriteIntField(const QString& name, int value)
{
    return Write(name, QVariant(qint64(value)));
}

bool CADORecordset::WriteLongField(const QString& name, long value)
{
    return Write(name, QVariant(qint64(value)));
}

bool CADORecordset::WriteFloatField(const QString& name, float value)
{
    return Write(name, QVariant(FloatAsWritten(value)));
}

bool CADORecordset::WriteDoubleField(const QString& name, double value)
{
    return Write(name, QVariant(value));
}

bool CADORecordset::WriteDateField(const QString& name, const QDateTime& value)
{
    return Write(name, value.isValid() ? QVariant(DateTimeToSqlText(value)) : QVariant());
}

std::optional<QString> CADORecordset::TargetTable()
{
    // Written columns decide the table, which lets a row of a join be saved. With none written,
    // the columns must all agree on one table, and expressions are passed over.
    if (!m_written.isEmpty())
        return m_columns[m_written.first()].table;
    std::optional<QString> table;
    for (const Column& column : m_columns) {
        if (column.table.isEmpty())
            continue;
        if (table && !sameName(*table, column.table))
            return std::nullopt;
        table = column.table;
    }
    return table;
}

bool CADORecordset::SaveRecord()
{
    if (m_mode == Mode::None)
        return Refuse(QStringLiteral("No row is being added or edited."));
    const std::shared_ptr<sqlite3> db = m_connection.lock();
    const std::optional<QString> table = TargetTable();
    bool stored = false;
    if (m_bWriteRefused)
        Refuse(QStringLiteral("A field written to the row was refused: the row is not saved."));
    else if (!db)
        Refuse(QStringLiteral("The connection is closed."));
    else if (!table)
        Refuse(QStringLiteral("The fields of the record set come from no single table."));
    else
        stored = (m_mode == Mode::Editing && m_written.isEmpty()) || StoreRow(db.get(), *table);
    if (!stored) {
        // Undoes the changes but leaves the error, so GetErrorText can still tell why the save
        // failed.
        CancelPending();
        return false;
    }
    m_mode = Mode::None;
    m_written.clear();
    return true;
}

// The condition that finds the edited row: its rowid when known, else its INTEGER PRIMARY KEY when the set
// holds it, else the first row whose columns all hold the values the set read.
QString CADORecordset::WhereRowIs(
    sqlite3* db, const QString& table, const QString& qualified, QVariantList* values) const
{
    // The rowid counts only for the table it was saved in: in a join, a later edit may write to
    // another table.
    if (m_original.key.rowid != 0 && sameName(m_original.key.table, table)) {
        values->append(m_original.key.rowid);
        return QStringLiteral("rowid = ?");
    }
    for (const Column& column : m_columns) {
        if (!sameName(column.table, table))
            continue;
        // The old value is used, not the one in the row, so the row is found even when the edit
        // changes its key.
        const QVariant& key = m_original.values[&column - m_columns.data()];
        if (key.typeId() == QMetaType::LongLong && isRowidAlias(db, column.database, column.table, column.origin)) {
            values->append(key);
            return QStringLiteral("rowid = ?");
        }
    }
    QStringList terms;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!sameName(m_columns[i].table, table))
            continue;
        // IS also matches NULL with NULL, where = would not and a row with an empty column would
        // not be found.
        terms << quotedName(m_columns[i].origin) + QStringLiteral(" IS ?");
        values->append(m_original.values[int(i)]);
    }
    return QStringLiteral("rowid = (SELECT rowid FROM ") + qualified + QStringLiteral(" WHERE ")
        + terms.join(QLatin1String(" AND ")) + QStringLiteral(" LIMIT 1)");
}

// Inserts or updates the current row and reads the stored values back (RETURNING), key included.
bool CADORecordset::StoreRow(sqlite3* db, const QString& table)
{
    QVariant* row = ValuesOf(m_nPosition);
    QString database = QStringLiteral("main");
    // The rowid takes position 0, so the columns start at 1. For Id, Name and Id under an alias
    // the list is rowid, "Id", "Name", and both Id columns read position 1.
    QStringList returning { QStringLiteral("rowid") };
    QMap<QString, int> returned; // origin column (lower case) -> position in RETURNING
    for (const Column& column : m_columns) {
        if (!sameName(column.table, table))
            continue;
        database = column.database;
        if (!returned.contains(column.origin.toLower())) {
            returned.insert(column.origin.toLower(), int(returning.size()));
            returning << quotedName(column.origin);
        }
    }
    const QString qualified = quotedName(database) + QLatin1Char('.') + quotedName(table);
    QStringList names;
    QVariantList values;
    for (int column : m_written) {
        names << quotedName(m_columns[column].origin);
        values << row[column];
    }
    QString sql;
    if (m_mode == Mode::Adding) {
        // The arguments are filled in together, so a percent sign in a table or column name is not
        // taken for a placeholder.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qualified)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(qualified, names.join(QLatin1String(", ")),
                                        QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    } else {
        // The join puts " = ?, " between the names and the pattern adds the last " = ?": A and B
        // give "A" = ?, "B" = ?.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(qualified, names.join(QLatin1String(" = ?, ")));
        // Its values are appended after the written ones, matching the order of the question marks
        // in the statement.
        sql += WhereRowIs(db, table, qualified, &values);
    }
    sql += QStringLiteral(" RETURNING ") + returning.join(QLatin1String(", "));

    SqliteStatement statement;
    bool hasRow = false;
    if (!statement.Prepare(db, sql) || !statement.Bind(values) || !statement.Step(&hasRow))
        return Fail(statement.Error());
    // An UPDATE that matches nothing is no error for SQLite; the missing RETURNING row is what
    // shows that the row is gone.
    if (!hasRow)
        return Refuse(QStringLiteral("The row to update no longer exists in %1.").arg(table));
    m_savedKeys.insert(m_nPosition, { statement.ColumnValue(0).toLongLong(), table });
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // Only columns of the saved table are refreshed; in a join the others keep the values they
        // had.
        if (sameName(m_columns[i].table, table))
            row[i] = statement.ColumnValue(returned.value(m_columns[i].origin.toLower()));
    }
    // The statement is run to its end before success is reported. If that fails, SaveRecord's call
    // to CancelPending takes back the key and the values stored above.
    if (!statement.Run())
        return Fail(statement.Error());
    return true;
}
