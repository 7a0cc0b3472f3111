#include "common/DatabaseSalvage.h"

#include "common/ConnectionString.h"
#include "common/NewDatabase.h"
#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"
#include "platform/afx/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace {
using Result = DatabaseSalvage::Result;

// Long enough for another program's single statement to end; one that keeps the file longer is using it.
constexpr int kBusyTimeoutMs = 1000;
constexpr qint64 kFirstKey = std::numeric_limits<qint64>::min();
constexpr qint64 kLastKey = std::numeric_limits<qint64>::max();

Result fail(QString* error, Result result, const QString& text)
{
    if (error)
        *error = text;
    return result;
}

QString connectionTo(const QString& path)
{
    return QStringLiteral("DATA SOURCE=") + DataSourceItem(path + u';');
}

QString bracketed(const QString& name)
{
    return u'[' + name + u']';
}

// The texts of the first column of a statement's rows.
std::optional<QStringList> readTexts(CADODatabase& db, const QString& sql, const QVariantList& params = {})
{
    CADORecordset rs;
    rs.SetForwardOnly(true);
    if (!rs.OpenQuery(db.GetConnectionPtr(), sql, params))
        return std::nullopt;
    QStringList texts;
    while (!rs.IsEOF()) {
        texts << rs.GetFieldValue(0).toString();
        if (!rs.MoveNext())
            return std::nullopt;
    }
    return texts;
}

struct Columns {
    QStringList names;
    bool keyIsRowid = false; // the table's INTEGER PRIMARY KEY: its key column holds the rowid
};

std::optional<Columns> columnsOf(CADODatabase& db, const QString& table)
{
    CADORecordset rs;
    rs.SetForwardOnly(true);
    if (!rs.OpenQuery(
            db.GetConnectionPtr(), QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), { table }))
        return std::nullopt;
    Columns columns;
    int keys = 0;
    bool integerKey = false;
    while (!rs.IsEOF()) {
        columns.names << rs.GetFieldValue(0).toString();
        if (rs.GetFieldValue(2).toInt() > 0) {
            ++keys;
            integerKey = rs.GetFieldValue(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
        if (!rs.MoveNext())
            return std::nullopt;
    }
    columns.keyIsRowid = keys == 1 && integerKey;
    return columns;
}

// Copies one table's readable rows from the damaged file to the new one.
class TableCopy {
public:
    TableCopy(CADODatabase& from, CADODatabase& to, const QString& table, const QStringList& columns, bool withRowid)
        : m_from(from)
        , m_to(to)
    {
        QStringList named;
        for (const QString& column : columns)
            named << bracketed(column);
        if (withRowid)
            named.prepend(QStringLiteral("rowid"));
        const QString list = named.join(QStringLiteral(", "));
        m_read = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid").arg(list, bracketed(table));
        m_probe = QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1").arg(bracketed(table));
        // A row the new file's rules refuse (a damaged value) is left out rather than spoiling the whole copy.
        m_insert = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                       .arg(bracketed(table), list, QStringList(named.size(), QStringLiteral("?")).join(u','));
        m_nValues = int(named.size());
        m_highestKey = highestKey(table);
    }

    // Reads on from the first key until the end; false when a statement on the new file failed.
    bool Run()
    {
        qint64 from = kFirstKey;
        for (;;) {
            const Stretch stretch = readFrom(from);
            if (!stretch.written)
                return false;
            if (stretch.complete)
                return true;
            m_bPartial = true;
            // Reading goes on past the last row read, or past the key it could not start from.
            const qint64 failedAfter = stretch.any ? stretch.lastKey : from;
            if (failedAfter == kLastKey)
                return true;
            const std::optional<qint64> next = firstReadableFrom(failedAfter + 1);
            if (!next)
                return true;
            from = *next;
        }
    }

    qint64 Read() const { return m_nRead; }
    bool Partial() const { return m_bPartial; }

private:
    struct Stretch {
        bool complete = false; // read to the table's end
        bool written = true;
        bool any = false;
        qint64 lastKey = 0;
    };

    // The rows from key on, in key order, until the end or the first one that cannot be read.
    Stretch readFrom(qint64 key)
    {
        Stretch stretch;
        CADORecordset rs;
        rs.SetForwardOnly(true);
        if (!rs.OpenQuery(m_from.GetConnectionPtr(), m_read, { key }))
            return stretch;
        QVariantList values;
        while (!rs.IsEOF()) {
            values.clear();
            for (int i = 1; i <= m_nValues; ++i)
                values << rs.GetFieldValue(i);
            if (!m_to.ExecuteNoRecords(m_insert, values)) {
                stretch.written = false;
                return stretch;
            }
            ++m_nRead;
            stretch.any = true;
            stretch.lastKey = rs.GetFieldValue(0).toLongLong();
            if (!rs.MoveNext())
                return stretch;
        }
        stretch.complete = true;
        return stretch;
    }

    // Whether a read starting at key gets past the first step: a row or the end.
    bool readable(qint64 key)
    {
        CADORecordset rs;
        rs.SetForwardOnly(true);
        return rs.OpenQuery(m_from.GetConnectionPtr(), m_probe, { key });
    }

    // The smallest key from start on from which reading works, when there is one. Keys are AutoNumbers, from 1 to
    // the highest the table has given (its counter, or its highest key that still reads): within that span every
    // key is tried in turn, so no whole page between two damaged ones is passed over. Beyond it (where the counter
    // could not be read) the search widens its step until it lands past the damage, then halves the gap.
    std::optional<qint64> firstReadableFrom(qint64 start)
    {
        qint64 key = std::max(start, qint64(1));
        for (; key <= m_highestKey; ++key) {
            if (readable(key))
                return key;
        }
        qint64 failing = key - 1;
        qint64 step = 1;
        qint64 working = 0;
        for (;;) {
            const qint64 probe = kLastKey - failing <= step ? kLastKey : failing + step;
            if (readable(probe)) {
                working = probe;
                break;
            }
            if (probe == kLastKey)
                return std::nullopt;
            failing = probe;
            step = step > kLastKey / 2 ? kLastKey : step * 2;
        }
        while (working - failing > 1) {
            const qint64 middle = failing + (working - failing) / 2;
            (readable(middle) ? working : failing) = middle;
        }
        return working;
    }

    // The highest key the table has given, as far as the damaged file still tells it.
    qint64 highestKey(const QString& table)
    {
        qint64 highest = 0;
        for (const QString& sql : { QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"),
                 QStringLiteral("SELECT max(rowid) FROM %1").arg(bracketed(table)) }) {
            CADORecordset rs;
            rs.SetForwardOnly(true);
            if (rs.OpenQuery(
                    m_from.GetConnectionPtr(), sql, sql.contains(u'?') ? QVariantList { table } : QVariantList {})
                && !rs.IsEOF())
                highest = std::max(highest, rs.GetFieldValue(0).toLongLong());
        }
        return highest;
    }

    CADODatabase& m_from;
    CADODatabase& m_to;
    QString m_read;
    QString m_probe;
    QString m_insert;
    int m_nValues = 0;
    qint64 m_highestKey = 0;
    qint64 m_nRead = 0;
    bool m_bPartial = false;
};

// AutoNumbers are never given twice: each counter goes on from where the damaged file's stood, where that can
// still be read, and from the highest key brought back otherwise.
void carryCounters(CADODatabase& from, CADODatabase& to)
{
    CADORecordset rs;
    rs.SetForwardOnly(true);
    if (!rs.OpenQuery(from.GetConnectionPtr(), QStringLiteral("SELECT name, seq FROM sqlite_sequence")))
        return;
    while (!rs.IsEOF()) {
        const QVariant name = rs.GetFieldValue(0);
        const QVariant seq = rs.GetFieldValue(1);
        to.ExecuteNoRecords(
            QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), { seq, name });
        to.ExecuteNoRecords(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? WHERE NOT EXISTS "
                                           "(SELECT 1 FROM sqlite_sequence WHERE name = ?)"),
            { name, seq, name });
        if (!rs.MoveNext())
            return;
    }
}

bool isSound(const QString& path, QString* verdict)
{
    CADODatabase db;
    if (!db.OpenConnection(connectionTo(path))) {
        *verdict = db.LastError().description;
        return false;
    }
    const std::optional<QStringList> check = readTexts(db, QStringLiteral("SELECT * FROM pragma_integrity_check"));
    *verdict = check ? check->join(u'\n') : QStringLiteral("the check did not run");
    return check && *check == QStringList { QStringLiteral("ok") };
}

bool moveWithLog(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to))
        return false;
    if (QFile::exists(from + QStringLiteral("-wal")))
        QFile::rename(from + QStringLiteral("-wal"), to + QStringLiteral("-wal"));
    QFile::remove(from + QStringLiteral("-shm"));
    return true;
}
}

DatabaseSalvage::DatabaseSalvage(const QString& databasePath)
    : m_strPath(CADODatabase::RealFilePath(databasePath))
{
}

QString DatabaseSalvage::KeptPathFor(const QString& databasePath, const QDateTime& when)
{
    const QFileInfo info(databasePath);
    const QString suffix = info.suffix();
    const QString name = info.completeBaseName() + QStringLiteral("_damaged_")
        + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + (suffix.isEmpty() ? QString() : u'.' + suffix);
    return info.dir().filePath(name);
}

DatabaseSalvage::Result DatabaseSalvage::Run(QString* error)
{
    m_tables.clear();
    m_strKeptPath.clear();
    // Kept open, and the file locked, until the new file has taken its place.
    CADODatabase damaged;
    if (!damaged.OpenExclusive(connectionTo(m_strPath), kBusyTimeoutMs)) {
        const AdoError::Cause cause = damaged.LastError().cause;
        const Result result = cause == AdoError::Cause::Busy ? Result::InUse
            : cause == AdoError::Cause::NotDatabase          ? Result::NotDatabase
                                                             : Result::Failed;
        return fail(error, result, damaged.LastError().description);
    }
    const std::optional<QStringList> mode
        = readTexts(damaged, QStringLiteral("SELECT journal_mode FROM pragma_journal_mode"));
    const bool wal = mode && mode->value(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;

    const QFileInfo info(m_strPath);
    const QString fresh = info.dir().filePath(info.completeBaseName() + QStringLiteral("_salvage")
        + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix()));
    CADODatabase::RemoveDatabaseFiles(fresh);
    QString reason;
    if (!CreateNewDatabase(fresh, &reason))
        return fail(error, Result::Failed, reason);
    const auto dropFresh = [&](const QString& why) {
        CADODatabase::RemoveDatabaseFiles(fresh);
        m_tables.clear();
        return fail(error, Result::Failed, why);
    };
    {
        CADODatabase to;
        if (!to.OpenConnection(connectionTo(fresh)) || !to.BeginTransaction())
            return dropFresh(to.LastError().description);
        const std::optional<QStringList> tables = readTexts(to,
            QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite~_%' "
                           "ESCAPE '~' ORDER BY rowid"));
        if (!tables)
            return dropFresh(to.LastError().description);
        bool anyRead = false;
        for (const QString& table : *tables) {
            // The rows the schema ships with give way to the office's own.
            if (!to.ExecuteNoRecords(QStringLiteral("DELETE FROM ") + bracketed(table)))
                return dropFresh(to.LastError().description);
            Table salvaged { table };
            const std::optional<Columns> target = columnsOf(to, table);
            const std::optional<Columns> source = columnsOf(damaged, table);
            if (target && source && !source->names.isEmpty()) {
                QStringList shared;
                for (const QString& column : target->names) {
                    if (source->names.contains(column, Qt::CaseInsensitive))
                        shared << column;
                }
                TableCopy copy(damaged, to, table, shared, !target->keyIsRowid);
                if (!copy.Run())
                    return dropFresh(to.LastError().description);
                salvaged.rows = copy.Read();
                salvaged.partial = copy.Partial();
                anyRead = true;
            }
            m_tables << salvaged;
        }
        if (!anyRead)
            return dropFresh(QStringLiteral("No table of the damaged file could be read."));
        // A row left out by the new file's rules counts as lost.
        for (Table& table : m_tables) {
            const std::optional<QStringList> count
                = readTexts(to, QStringLiteral("SELECT count(*) FROM ") + bracketed(table.name));
            const qint64 stored = count ? count->value(0).toLongLong() : 0;
            table.partial = table.partial || stored != table.rows;
            table.rows = stored;
        }
        carryCounters(damaged, to);
        if (!to.CommitTransaction())
            return dropFresh(to.LastError().description);
        // A file that other computers open keeps the rollback journal.
        if (!wal && !to.ExecuteNoRecords(QStringLiteral("PRAGMA journal_mode=DELETE")))
            return dropFresh(to.LastError().description);
    }
    if (!isSound(fresh, &reason))
        return dropFresh(QStringLiteral("The salvaged file failed its integrity check: ") + reason);

    QString kept = KeptPathFor(m_strPath, Clock::Now());
    for (int n = 2; QFile::exists(kept); ++n)
        kept = KeptPathFor(m_strPath, Clock::Now()) + QStringLiteral("_%1").arg(n);
    if (!moveWithLog(m_strPath, kept))
        return dropFresh(QStringLiteral("The damaged file could not be renamed."));
    QFile::remove(m_strPath + QStringLiteral("-journal"));
    if (!moveWithLog(fresh, m_strPath)) {
        moveWithLog(kept, m_strPath);
        return dropFresh(QStringLiteral("The salvaged file could not be put in place."));
    }
    m_strKeptPath = kept;
    return Result::Salvaged;
}
