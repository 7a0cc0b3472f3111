#include "common/RecordVersion.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/ado/OwnWriteRecording.h"

void RecordVersion::AddRow(const QString& table, const QString& keyColumn, qint64 key, const QStringList& ignored)
{
    m_parts.append({ QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
            + QStringLiteral(" = ") + LongToText(key),
        ignored, true, {}, {} });
}

void RecordVersion::AddRows(const QString& sql)
{
    m_parts.append({ sql, {}, false, {}, {} });
}

bool RecordVersion::readRows(
    DbOperation& db, const Part& part, QList<QVariantList>& rows, bool quiet, QStringList* names)
{
    CADORecordset rs;
    if (!(quiet ? db.QueryQuiet(rs, part.sql) : db.Query(rs, part.sql)))
        return false;
    QList<int> columns;
    if (names)
        names->clear();
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        if (!part.ignored.contains(rs.GetFieldName(i), Qt::CaseInsensitive)) {
            columns.append(i);
            if (names)
                names->append(rs.GetFieldName(i));
        }
    rows.clear();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i : columns)
            values.append(rs.GetFieldValue(i));
        rows.append(values);
    }
    return true;
}

bool RecordVersion::Read(DbOperation& db)
{
    for (Part& part : m_parts)
        if (!readRows(db, part, part.rows, false, &part.columns))
            return false;
    m_read = true;
    return true;
}

bool RecordVersion::readAll(DbOperation& db, PartRows& now, QList<QStringList>& columns, bool quiet) const
{
    now.clear();
    columns.clear();
    for (const Part& part : m_parts) {
        QList<QVariantList> rows;
        QStringList names;
        if (!readRows(db, part, rows, quiet, &names))
            return false;
        now.append(rows);
        columns.append(names);
    }
    return true;
}

bool RecordVersion::readNow(PartRows& now, QList<QStringList>& columns) const
{
    DbOperation db;
    db.SetTraced(false); // the dialog's own bookkeeping stays out of the SQL trace
    return db.Open() && readAll(db, now, columns, false);
}

bool RecordVersion::isVersion(const PartRows& rows) const
{
    if (rows.size() != m_parts.size())
        return false;
    for (qsizetype i = 0; i < m_parts.size(); ++i)
        if (rows[i] != m_parts[i].rows)
            return false;
    return true;
}

bool RecordVersion::ownWritesExplain(const OwnWriteRecording& own, PartRows& after, QList<QStringList>& columns) const
{
    if (own.IsEmpty())
        return false;
    // The write lock holds the rows still while they are read, put back and read again; the rollback lets
    // it go whatever happened. A busy database, or any failure, leaves the question open: not explained.
    DbOperation db;
    db.SetTraced(false);
    if (!db.Open(true) || !db.BeginTransaction())
        return false;
    PartRows undone;
    QList<QStringList> names;
    const bool explained = readAll(db, after, columns, true) && own.UndoOn(db.Database())
        && readAll(db, undone, names, true) && isVersion(undone);
    db.Rollback();
    return explained;
}

RecordVersion::Changes RecordVersion::changedColumns(const PartRows& after, const QList<QStringList>& columns) const
{
    Changes changed;
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        if (!part.isRecordRow || part.rows.size() != 1 || after[i].size() != 1)
            continue;
        const QVariantList& was = part.rows.first();
        const QVariantList& now = after[i].first();
        for (qsizetype c = 0; c < now.size() && c < was.size() && c < columns[i].size(); ++c)
            if (now[c] != was[c])
                changed.insert(columns[i][c], { was[c], now[c] });
    }
    return changed;
}

void RecordVersion::RunOwnStep(const std::function<void()>& step, const OwnWrites& take)
{
    if (!m_read) {
        step();
        return;
    }
    // Another program's change before the step stays another program's, whatever the step writes.
    PartRows before, after;
    QList<QStringList> columns;
    const bool unchanged = readNow(before, columns) && isVersion(before);
    OwnWriteRecording own;
    step();
    own.Stop();
    if (!unchanged || !readNow(after, columns) || isVersion(after) || !ownWritesExplain(own, after, columns)
        || isVersion(after))
        return;
    const Changes changed = changedColumns(after, columns);
    if (take ? !take(changed) : !changed.isEmpty()) {
        m_changedHere = true;
        return;
    }
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        m_parts[i].rows = after[i];
        m_parts[i].columns = columns[i];
    }
}

bool RecordVersion::StillAsRead(DbOperation& db) const
{
    if (!m_read)
        return true;
    for (const Part& part : m_parts) {
        QList<QVariantList> now;
        if (!readRows(db, part, now, true)) {
            db.Rollback();
            db.ShowRecordError();
            return false;
        }
        if (part.isRecordRow && now.isEmpty())
            return true;
        if (now != part.rows) {
            // The write lock goes before the user reads why: other programs go on meanwhile.
            db.Rollback();
            ShowMessage(m_changedHere ? ChangedHereText() : ChangedText());
            return false;
        }
    }
    return true;
}

QString RecordVersion::ChangedText()
{
    return QStringLiteral("הרשומה שונתה במחשב אחר מאז שנפתחה, ולכן השינויים לא נשמרו. יש לפתוח אותה מחדש.");
}

QString RecordVersion::ChangedHereText()
{
    return QStringLiteral("הרשומה שונתה בחלון אחר של התוכנה מאז שנפתחה, ולכן השינויים לא נשמרו. יש לפתוח אותה מחדש.");
}
