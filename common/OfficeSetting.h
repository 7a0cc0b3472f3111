#pragma once

#include <QString>
#include <QVariant>

class DbOperation;

// A setting of the office that a database made before it lacks: one TblValue row, named by Value_Desc, whose value
// stands in one column ("Value_IntValue", "Value_StrValue"). The row is added by a single insert that adds nothing
// when it is there already, so two PCs that add it at once leave one row.
class OfficeSetting {
public:
    // Adds the row with the value unless the database holds it; false when the statement failed.
    static bool AddIfMissing(DbOperation& op, const QString& name, const QString& column, const QVariant& value);
    // Sets the row's value, adding the row where it is missing; false when a statement failed (the operation's
    // transaction then refuses to commit).
    static bool Store(DbOperation& op, const QString& name, const QString& column, const QVariant& value);
};
