#include "common/RecordVersion.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/ado/LockWait.h"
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
    return db.Open(true) && readAll(db, now, columns, true);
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

bool RecordVersion::readStepByStep(
    DbOperation& db, QList<PartRows>& rows, QList<QStringList>& columns, bool* explained) const
{
    rows.resize(m_openSteps.size() + 1);
    if (!readAll(db, rows.last(), columns, true))
        return false;
    *explained = true;
    QList<QStringList> names;
    for (qsizetype i = m_openSteps.size(); i-- > 0;) {
        if (!m_openSteps[i].writes->UndoOn(db.Database())) {
            *explained = false;
            return true;
        }
        if (!readAll(db, rows[i], names, true))
            return false;
    }
    return true;
}

bool RecordVersion::checkOpenSteps(bool atSave)
{
    // The write lock holds the rows still while they are read, put back and read again; the rollback lets it go
    // whatever happened.
    DbOperation db;
    db.SetTraced(false);
    if (!db.Open(!atSave))
        return false;
    if (!atSave)
        db.Database().SetConnectionBusyTimeout(LockWait::kNoticeMs); // the Save waits, if it must
    QList<PartRows> rows;
    QList<QStringList> columns;
    bool explained = false;
    if (!db.BeginTransaction())
        return false;
    if (!readStepByStep(db, rows, columns, &explained)) {
        db.Rollback();
        if (atSave)
            db.ShowRecordError();
        return false;
    }
    db.Rollback();
    // Whatever differs from the version once this program's own writes are undone was written by another
    // program: the version stays, and the save is refused.
    if (explained && isVersion(rows.first()))
        takeStepByStep(rows, columns);
    m_openSteps.clear();
    return true;
}

void RecordVersion::takeStepByStep(const QList<PartRows>& rows, const QList<QStringList>& columns)
{
    for (qsizetype step = 0; step < m_openSteps.size(); ++step) {
        const PartRows& after = rows[step + 1];
        if (isVersion(after))
            continue; // the step changed nothing the version covers
        const Changes changed = changedColumns(after, columns);
        const OwnWrites& take = m_openSteps[step].take;
        if (take ? !take(changed) : !changed.isEmpty()) {
            m_changedHere = true;
            return;
        }
        for (qsizetype i = 0; i < m_parts.size(); ++i) {
            m_parts[i].rows = after[i];
            m_parts[i].columns = columns[i];
        }
    }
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
    // Another program's change before the step stays another program's, whatever the step writes. A read that
    // fails says nothing: the check after the step finds such a change as well. With a check left open, the record
    // differs already by this program's own writes; that check covers this step too.
    PartRows before;
    QList<QStringList> columns;
    const bool changedBefore = m_openSteps.isEmpty() && readNow(before, columns) && !isVersion(before);
    auto own = std::make_shared<OwnWriteRecording>();
    step();
    own->Stop();
    // After a change the dialog could not take, or another program's, the version stays as it is.
    if (changedBefore || m_changedHere)
        return;
    // A record that reads as the version has nothing to take, whatever the steps wrote meanwhile.
    PartRows after;
    if (readNow(after, columns) && isVersion(after)) {
        m_openSteps.clear();
        return;
    }
    m_openSteps.append({ own, take });
    checkOpenSteps(false);
}

bool RecordVersion::SettleOwnSteps()
{
    return m_openSteps.isEmpty() || checkOpenSteps(true);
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
