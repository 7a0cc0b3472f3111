#pragma once

#include "platform/ado/ADODatabase.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A real database file in a temporary folder, made with CADODatabase::CreateDatabaseFile from a small schema
// shaped like the program's (AutoNumber keys, text dates, Yes/No as -1/0, REAL amounts).
class AdoTestDatabase {
public:
    static constexpr const char* kPassword = "Pa55-Secret";

    AdoTestDatabase()
    {
        QString error;
        created = dir.isValid() && CADODatabase::CreateDatabaseFile(Path(), QString::fromUtf8(kSchema), &error);
        if (!created)
            ADD_FAILURE() << "database not created: " << error.toStdString();
    }

    QString Folder() const { return dir.path(); }
    QString Path() const { return dir.filePath(QStringLiteral("vc_db.sqlite")); }

    // The connection string in the program's shape, password included.
    static QString ConnectionStringFor(const QString& path)
    {
        return QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=%1;DATA SOURCE=%2;")
            .arg(QLatin1String(kPassword), path);
    }
    QString ConnectionString() const { return ConnectionStringFor(Path()); }

    // The first column of the first row, read straight from the file with SQLite (not through the layer).
    QVariant Scalar(const QString& sql) const { return ScalarOf(Path(), sql); }
    // The same from the database file at path.
    static QVariant ScalarOf(const QString& path, const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        QVariant value;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                value = qint64(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(statement, 0);
                break;
            case SQLITE_NULL:
                break;
            default:
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        } else {
            ADD_FAILURE() << "scalar failed: " << sql.toStdString() << ": " << sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    bool created = false;

private:
    static constexpr const char* kSchema = R"sql(
CREATE TABLE TblCustomer (
    Customer_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Name TEXT COLLATE NOCASE DEFAULT '',
    Customer_Phone TEXT COLLATE NOCASE,
    Customer_Status INTEGER DEFAULT 0,
    Customer_IsAbroad INTEGER DEFAULT 0,
    Customer_Since TEXT,
    Customer_Balance REAL DEFAULT 0
);
CREATE TABLE TblWork (
    Work_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Work_CustomerCode INTEGER DEFAULT 0,
    Work_Desc TEXT COLLATE NOCASE DEFAULT '',
    Work_IssueDate TEXT,
    Work_DueDate TEXT,
    Work_IsPaid INTEGER DEFAULT 0,
    Work_FinalCost REAL DEFAULT 0,
    Work_Words INTEGER DEFAULT 0
);
CREATE TABLE TblValue (
    Value_Desc TEXT COLLATE NOCASE,
    Value_LngValue INTEGER DEFAULT 0,
    Value_SngValue REAL DEFAULT 0,
    Value_StrValue TEXT
);
INSERT INTO TblValue (Value_Desc, Value_LngValue, Value_SngValue) VALUES ('VAT', 0, 17), ('MinInvoice', 1000, 0);
)sql";

    QTemporaryDir dir;
};

// A fixture with the database above and one open connection on it.
class AdoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(file.created);
        ASSERT_TRUE(db.OpenConnection(file.ConnectionString())) << db.GetErrorText().toStdString();
    }

    AdoTestDatabase file;
    CADODatabase db;
};
