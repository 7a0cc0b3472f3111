#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class DbOperation;

// The settings table TblValue: one row per named setting, its value in one of four columns. Rows are
// only read and updated; an update of a missing row changes nothing. Works on an open operation.
class CValueTable {
public:
    struct Value {
        int intValue = 0;
        qint64 lngValue = 0;
        double sngValue = 0;
        QString strValue;
    };

    // The widest values the 16-bit and 32-bit columns keep.
    static constexpr qint64 kIntMax = 32767;
    static constexpr qint64 kIntMin = -32768;
    static constexpr qint64 kLongMax = 2147483647;
    static constexpr qint64 kLongMin = -2147483647 - 1;

    explicit CValueTable(DbOperation& op)
        : m_op(op)
    {
    }

    // Reads the named rows with one statement; false (61446 shown) when it failed.
    bool Load(const QStringList& names);
    // The record set's error text of a failed Load.
    QString ErrorText() const { return m_error; }
    bool Has(const QString& name) const { return m_values.contains(name); }
    // The row's values; zeros and an empty text for a row that was not read.
    Value Get(const QString& name) const { return m_values.value(name); }

    // Each sets one column of the named row; false when the statement failed.
    bool SetInt(const QString& name, int value);
    bool SetLong(const QString& name, qint64 value);
    bool SetSingle(const QString& name, double value, int decimals);
    bool SetText(const QString& name, const QString& value);

    static bool FitsInt(qint64 value) { return value >= kIntMin && value <= kIntMax; }
    static bool FitsLong(qint64 value) { return value >= kLongMin && value <= kLongMax; }

private:
    bool update(const QString& column, const QString& valueSql, const QString& name, const QVariantList& params = {});

    DbOperation& m_op;
    QHash<QString, Value> m_values;
    QString m_error;
};
