/*
 * Reads and writes named settings in TblValue through the caller's open operation. Load fetches
 * rows into m_values, and Has and Get answer from there without touching the database. The four
 * setters format their value and meet in update, which writes to the table alone, so after a Set
 * the cached value stays as loaded until Load runs again.
 */
#include "app/ValueTable.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"

bool CValueTable::Load(const QStringList& names)
{
    QStringList marks;
    QVariantList params;
    for (const QString& name : names) {
        // One mark per name keeps the marks and the bound values in step: three names give "?, ?,
        // ?".
        marks << QStringLiteral("?");
        params << name;
    }
    const QString sql
        = QStringLiteral("SELECT TblValue.Value_IntValue, TblValue.Value_SngValue, TblValue.Value_StrValue, "
                         "TblValue.Value_LngValue, TblValue.Value_Desc FROM TblValue "
                         "WHERE TblValue.Value_Desc in (%1)")
              .arg(marks.join(QStringLiteral(", ")));
    CADORecordset rs;
    if (!m_op.QueryQuiet(rs, sql, params)) {
        m_error = rs.GetErrorText();
        m_op.ShowRecordError();
        return false;
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString desc;
        rs.ReadTextField(QStringLiteral("Value_Desc"), desc);
        // The row belongs to the setting only when its name matches exactly.
        if (!names.contains(desc))
            continue;
        Value value;
        long lng = 0;
        rs.ReadIntField(QStringLiteral("Value_IntValue"), value.intValue);
        rs.ReadLongField(QStringLiteral("Value_LngValue"), lng);
        rs.ReadDoubleField(QStringLiteral("Value_SngValue"), value.sngValue);
        rs.ReadTextField(QStringLiteral("Value_StrValue"), value.strValue);
        value.lngValue = lng;
        // Replaces an earlier entry of the same name; entries of other names from a former Load
        // stay.
        m_values.insert(desc, value);
    }
    return true;
}

bool CValueTable::SetInt(const QString& name, int value)
{
    return update(QStringLiteral("Value_IntValue"), IntToText(value), name);
}

bool CValueTable::SetLong(const QString& name, qint64 value)
{
    return update(QStringLiteral("Value_LngValue"), LongToText(value), name);
}

bool CValueTable::SetSingle(const QString& name, double value, int decimals)
{
    return update(QStringLiteral("Value_SngValue"), FloatToText(value, decimals), name);
}

bool CValueTable::SetText(const QString& name, const QString& value)
{
    // The text is bound as a parameter, so quotes in it need no escaping.
    return update(QStringLiteral("Value_StrValue"), QStringLiteral("?"), name, { value });
}

bool CValueTable::update(
    const QString& column, const QString& valueSql, const QString& name, const QVariantList& params)
{
    // The settings updates stay out of the SQL trace.
    const QString sql = QStringLiteral("UPDATE TblValue SET %1=%2 WHERE Value_Desc=?").arg(column, valueSql);
    // Parameters bind by position: the value's mark, if there is one, stands in SET before the
    // name's mark in WHERE, so the name goes last.
    QVariantList all = params;
    all << name;
    return m_op.Database().ExecuteNoRecords(sql, all);
}
