#include "common/RecordVersion.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

void RecordVersion::AddRow(const QString& table, const QString& keyColumn, qint64 key, const QStringList& ignored)
{
    m_parts.append({ QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
            + QStringLiteral(" = ") + LongToText(key),
        ignored, true, {} });
}

void RecordVersion::AddRows(const QString& sql)
{
    m_parts.append({ sql, {}, false, {} });
}

bool RecordVersion::readRows(DbOperation& db, const Part& part, QList<QVariantList>& rows, bool quiet)
{
    CADORecordset rs;
    if (!(quiet ? db.QueryQuiet(rs, part.sql) : db.Query(rs, part.sql)))
        return false;
    QList<int> columns;
    for (int i = 0; i < rs.GetFieldCount(); ++i)
        if (!part.ignored.contains(rs.GetFieldName(i), Qt::CaseInsensitive))
            columns.append(i);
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
        if (!readRows(db, part, part.rows, false))
            return false;
    m_read = true;
    return true;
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
