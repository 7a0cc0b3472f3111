/*
 * Writes office settings as TblValue rows found by their name.
 */
#include "common/OfficeSetting.h"

#include "common/DbOperation.h"

bool OfficeSetting::AddIfMissing(DbOperation& op, const QString& name, const QString& column, const QVariant& value)
{
    // The column name goes into the SQL text because a placeholder cannot stand for an identifier.
    return op.Execute(QStringLiteral("INSERT INTO TblValue (Value_Desc, %1) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 "
                                     "FROM TblValue WHERE Value_Desc = ?)")
                          .arg(column),
        { name, value, name });
}

bool OfficeSetting::Store(DbOperation& op, const QString& name, const QString& column, const QVariant& value)
{
    // After an update that matched a row, the insert adds nothing.
    return op.Execute(QStringLiteral("UPDATE TblValue SET %1 = ? WHERE Value_Desc = ?").arg(column), { value, name })
        && AddIfMissing(op, name, column, value);
}
