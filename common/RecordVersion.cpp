#include "common/RecordVersion.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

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

bool RecordVersion::readNow(QList<QList<QVariantList>>& now, QList<QStringList>& columns) const
{
    DbOperation db;
    db.SetTraced(false); // the dialog's own bookkeeping stays out of the SQL trace
    if (!db.Open())
        return false;
    now.clear();
    columns.clear();
    for (const Part& part : m_parts) {
        QList<QVariantList> rows;
        QStringList names;
        if (!readRows(db, part, rows, false, &names))
            return false;
        now.append(rows);
        columns.append(names);
    }
    return true;
}

void RecordVersion::RunOwnStep(const std::function<void()>& step, const OwnWrites& take)
{
    if (!m_read) {
        step();
        return;
    }
    QList<QList<QVariantList>> before, after;
    QList<QStringList> columns;
    bool unchanged = readNow(before, columns);
    for (qsizetype i = 0; unchanged && i < m_parts.size(); ++i)
        unchanged = before[i] == m_parts[i].rows;
    step();
    if (!unchanged || !readNow(after, columns))
        return;
    QVariantHash changed;
    bool anyChanged = false;
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        anyChanged = anyChanged || after[i] != part.rows;
        if (part.isRecordRow && part.rows.size() == 1 && after[i].size() == 1) {
            const QVariantList& was = part.rows.first();
            const QVariantList& now = after[i].first();
            for (qsizetype c = 0; c < now.size() && c < was.size() && c < columns[i].size(); ++c)
                if (now[c] != was[c])
                    changed.insert(columns[i][c], now[c]);
        }
    }
    if (!anyChanged || (take ? !take(changed) : !changed.isEmpty()))
        return;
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
            ShowMessage(ChangedText());
            return false;
        }
    }
    return true;
}

QString RecordVersion::ChangedText()
{
    return QStringLiteral("הרשומה שונתה במחשב אחר מאז שנפתחה, ולכן השינויים לא נשמרו. יש לפתוח אותה מחדש.");
}
