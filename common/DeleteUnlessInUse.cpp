/*
 * Runs an optional check query and one or more DELETE statements in a single transaction; on an
 * early return the DbOperation going out of scope undoes what was begun.
 */
#include "common/DeleteUnlessInUse.h"

#include "common/DbOperation.h"

bool DeleteUnlessInUse(const QString& inUseSql, const QString& inUseMessage, const QString& deleteSql)
{
    return DeleteUnlessInUse(inUseSql, inUseMessage, QStringList { deleteSql });
}

bool DeleteUnlessInUse(const QString& inUseSql, const QString& inUseMessage, const QStringList& deleteStatements)
{
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return false;
    if (!inUseSql.isEmpty()) {
        CADORecordset rs;
        if (!db.Query(rs, inUseSql))
            return false;
        if (!rs.IsEOF()) {
            // Other programs may write again before the user has read why nothing was deleted.
            db.Refuse(inUseMessage);
            return false;
        }
    }
    bool deleted = true;
    for (const QString& sql : deleteStatements)
        deleted = deleted && db.Execute(sql);
    // Execute reports nothing itself, so a failed DELETE gets its message here, after the
    // rollback; when Commit has already shown one, ShowRecordError adds no second.
    if (!deleted || !db.Commit()) {
        db.Rollback();
        db.ShowRecordError();
        return false;
    }
    return true;
}
