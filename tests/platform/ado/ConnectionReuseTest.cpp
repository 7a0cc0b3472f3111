// A closed connection is kept and taken back by the next open of the same file: a taken-back connection must
// behave as a new one would, and must never stand in for a file that is gone or was replaced.
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"
#include "platform/ado/DatabaseCompactor.h"

#include <QFile>
#include <cstdio>

namespace {
class ConnectionReuseTest : public AdoTest {
protected:
    void SetUp() override
    {
        db.SetKeepWhenClosed(true); // as the program's own operations open it
        AdoTest::SetUp();
    }

    // Opens the file afresh (perhaps on the connection the last close kept), as each operation does.
    void Reopen()
    {
        db.CloseConnection();
        ASSERT_TRUE(db.OpenConnection(file.ConnectionString())) << db.GetErrorText().toStdString();
    }

    int Customers()
    {
        CADORecordset rs;
        long count = -1;
        if (!rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT count(*) AS N FROM TblCustomer")))
            ADD_FAILURE() << rs.GetErrorText().toStdString();
        rs.ReadLongField(QStringLiteral("N"), count);
        return int(count);
    }

    // Another database file put in place of the first in one step, as a restore or a compaction does.
    void ReplaceFile(int customers)
    {
        const QString other = file.Folder() + QStringLiteral("/other.sqlite");
        QString error;
        ASSERT_TRUE(CADODatabase::CreateDatabaseFile(other,
            QStringLiteral("CREATE TABLE TblCustomer (Customer_Code INTEGER PRIMARY KEY, Customer_Name TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO TblCustomer (Customer_Code) SELECT i FROM n;")
                .arg(customers),
            &error))
            << error.toStdString();
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(file.Path()).constData()), 0);
    }
};

TEST_F(ConnectionReuseTest, ATakenBackConnectionHasNoTransactionAndNoLastKey)
{
    // An operation that ends inside its transaction leaves nothing behind.
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('half')")));
    Reopen();
    EXPECT_EQ(Customers(), 0);
    ASSERT_TRUE(db.BeginTransaction()); // none is open any more
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('whole')")));
    ASSERT_TRUE(db.CommitTransaction());
    EXPECT_GT(db.GetLastInsertId(), 0);

    // The key of the last operation's insert is not this operation's.
    Reopen();
    EXPECT_EQ(db.GetLastInsertId(), 0);
    EXPECT_EQ(Customers(), 1);
}

TEST_F(ConnectionReuseTest, AReplacedOrMissingFileIsNeverServedByAKeptConnection)
{
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('a')")));
    Reopen();
    EXPECT_EQ(Customers(), 1);

    db.CloseConnection(); // kept
    ReplaceFile(3);
    ASSERT_TRUE(db.OpenConnection(file.ConnectionString())) << db.GetErrorText().toStdString();
    EXPECT_EQ(Customers(), 3);

    db.CloseConnection(); // kept
    ASSERT_TRUE(QFile::remove(file.Path()));
    EXPECT_FALSE(db.OpenConnection(file.ConnectionString()));
}

TEST_F(ConnectionReuseTest, WhatAnOperationWroteIsInTheFileItselfOnceItEnds)
{
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('kept')")));
    db.CloseConnection(); // kept open, idle
    // A copy of the database file alone, as a user takes it to another computer.
    const QString copy = file.Folder() + QStringLiteral("/copy.sqlite");
    ASSERT_TRUE(QFile::copy(file.Path(), copy));
    EXPECT_EQ(AdoTestDatabase::ScalarOf(copy, QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 1);
}

TEST_F(ConnectionReuseTest, CompactionReplacesTheFileUnderAKeptConnection)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('x')")));
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer WHERE Customer_Code > 10")));
    db.CloseConnection(); // kept
    QString error;
    ASSERT_EQ(DatabaseCompactor::Compact(file.Path(), &error), DatabaseCompactor::Result::Compacted)
        << error.toStdString();
    ASSERT_TRUE(db.OpenConnection(file.ConnectionString())) << db.GetErrorText().toStdString();
    EXPECT_EQ(Customers(), 10);
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('after')")));
    Reopen();
    EXPECT_EQ(Customers(), 11);
}
}
