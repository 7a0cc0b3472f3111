// The rows this program writes while a recording runs, and how undoing them tells them from another program's:
// the other program is a plain SQLite connection, which no recording hears.
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"
#include "platform/ado/OwnWriteRecording.h"

namespace {
// Own and Other write to the same file over two connections. Undone tries the undoing on a third
// one, inside a transaction it rolls back, and Customers turns the table into one line of text to
// compare.
class OwnWriteRecordingTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral(
            "INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Phone, Customer_Balance) VALUES "
            "(1, 'אורן', '03-1', 10.5), (2, 'דנה', NULL, 0)")));
        ASSERT_EQ(sqlite3_open_v2(file.Path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Waits up to five seconds for a lock held by another connection, where SQLite would
        // otherwise fail at once as busy.
        sqlite3_busy_timeout(other, 5000);
    }
    // Closing a null handle does nothing, so this also holds when SetUp stopped before the open.
    void TearDown() override { sqlite3_close_v2(other); }

    void Own(const char* sql) { ASSERT_TRUE(db.ExecuteNoRecords(QString::fromUtf8(sql))) << sql; }
    void Other(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    }

    // The customers as they read with the recording's writes undone (rolled back afterwards), and as they read.
    QString Undone(const OwnWriteRecording& recording)
    {
        CADODatabase check;
        EXPECT_TRUE(check.OpenConnection(file.ConnectionString()) && check.BeginTransaction());
        EXPECT_TRUE(recording.UndoOn(check));
        const QString rows = Customers(check);
        EXPECT_TRUE(check.RollbackTransaction());
        return rows;
    }
    // Reads over the connection it is given, since an undo not yet committed can be seen on that
    // connection alone.
    QString Customers(CADODatabase& on)
    {
        CADORecordset rs;
        // A NULL phone is shown as '-': joined with || it would make the whole row NULL, and
        // group_concat would skip that customer.
        EXPECT_TRUE(rs.OpenQuery(on.GetConnectionPtr(),
            QStringLiteral("SELECT group_concat(Customer_Code || ':' || Customer_Name || ':' || "
                           "ifnull(Customer_Phone, '-') || ':' || Customer_Balance, ' ') FROM "
                           "(SELECT * FROM TblCustomer ORDER BY Customer_Code)")));
        return rs.GetFieldValue(0).toString();
    }

    sqlite3* other = nullptr;
    static constexpr const char* kAsBefore = "1:אורן:03-1:10.5 2:דנה:-:0.0";
};
}

// Whatever this program inserted, updated (a text changed in its case alone too) or deleted is put back;
// what the other program changed stays, also where it wrote over this program's write.
TEST_F(OwnWriteRecordingTest, UndoPutsBackThisProgramsWritesAndLeavesTheOthers)
{
    // Undoing goes column by column and needs the value this program left. Phone 03-1 became 03-2
    // and then, by the other, 03-3: it stays 03-3. When the other changed the balance instead, the
    // phone goes back to 03-1 and the balance stays 20. An inserted row the other has changed
    // stays whole, and a deleted row is not put back over a new one with its key.
    const struct {
        const char* name;
        std::vector<const char*> own;
        std::vector<const char*> other; // after the own writes
        const char* undone;
    } cases[] = {
        { "own only",
            { "INSERT INTO TblCustomer (Customer_Name) VALUES ('חדש')",
                "UPDATE TblCustomer SET Customer_Name = 'ORen', Customer_Balance = 11 WHERE Customer_Code = 1",
                "UPDATE TblCustomer SET Customer_Name = 'oren' WHERE Customer_Code = 1",
                "DELETE FROM TblCustomer WHERE Customer_Code = 2" },
            {}, kAsBefore },
        { "the other wrote over the same column",
            { "UPDATE TblCustomer SET Customer_Phone = '03-2' WHERE Customer_Code = 1" },
            { "UPDATE TblCustomer SET Customer_Phone = '03-3' WHERE Customer_Code = 1" },
            "1:אורן:03-3:10.5 2:דנה:-:0.0" },
        { "the other changed another column of the row",
            { "UPDATE TblCustomer SET Customer_Phone = '03-2' WHERE Customer_Code = 1" },
            { "UPDATE TblCustomer SET Customer_Balance = 20 WHERE Customer_Code = 1" },
            "1:אורן:03-1:20.0 2:דנה:-:0.0" },
        { "the other changed a row this program inserted",
            { "INSERT INTO TblCustomer (Customer_Code, Customer_Name) VALUES (3, 'חדש')" },
            { "UPDATE TblCustomer SET Customer_Name = 'אחר' WHERE Customer_Code = 3" },
            "1:אורן:03-1:10.5 2:דנה:-:0.0 3:אחר:-:0.0" },
        { "the other put a row where this program deleted one", { "DELETE FROM TblCustomer WHERE Customer_Code = 2" },
            { "INSERT INTO TblCustomer (Customer_Code, Customer_Name) VALUES (2, 'אחר')" },
            "1:אורן:03-1:10.5 2:אחר:-:0.0" },
        { "only the other wrote", {}, { "UPDATE TblCustomer SET Customer_Name = 'אחר' WHERE Customer_Code = 2" },
            "1:אורן:03-1:10.5 2:אחר:-:0.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the table back to the seeded rows before the recording starts, so that each case
        // begins alike and the reset is not part of what is undone.
        Other("DELETE FROM TblCustomer WHERE Customer_Code > 2");
        Other("UPDATE TblCustomer SET Customer_Name = 'אורן', Customer_Phone = '03-1', Customer_Balance = 10.5 "
              "WHERE Customer_Code = 1");
        Other("INSERT OR REPLACE INTO TblCustomer (Customer_Code, Customer_Name, Customer_Phone, Customer_Balance) "
              "VALUES (2, 'דנה', NULL, 0)");
        OwnWriteRecording recording;
        // Own writes first: the cases are about the other program writing over them.
        for (const char* sql : c.own)
            Own(sql);
        for (const char* sql : c.other)
            Other(sql);
        recording.Stop();
        // Empty just when the case has no own writes; the last case shows that the other's write
        // is not taken in.
        EXPECT_EQ(recording.IsEmpty(), c.own.empty());
        // Taken before Undone and compared after it, to show that the trial undo was rolled back.
        const QString now = Customers(db);
        EXPECT_EQ(Undone(recording), QString::fromUtf8(c.undone));
        EXPECT_EQ(Customers(db), now) << "the check left its undoing behind";
    }
}

// Only what committed while the recording ran counts: a write before it, a rolled-back one, one after it stopped.
// A recording inside another keeps its own writes; the outer one keeps both.
TEST_F(OwnWriteRecordingTest, OnlyCommittedWritesWhileItRunsCount)
{
    // Made before any recording, so phone 03-9 remains in all the results below.
    Own("UPDATE TblCustomer SET Customer_Phone = '03-9' WHERE Customer_Code = 1");
    {
        OwnWriteRecording recording;
        ASSERT_TRUE(db.BeginTransaction());
        Own("UPDATE TblCustomer SET Customer_Name = 'x'");
        ASSERT_TRUE(db.RollbackTransaction());
        recording.Stop();
        EXPECT_TRUE(recording.IsEmpty());
    }

    OwnWriteRecording outer;
    // Heard by the outer recording alone; the balance change further down is heard by both.
    Own("UPDATE TblCustomer SET Customer_Name = 'אורן כהן' WHERE Customer_Code = 1");
    OwnWriteRecording inner;
    ASSERT_TRUE(db.BeginTransaction());
    Own("UPDATE TblCustomer SET Customer_Balance = 5 WHERE Customer_Code = 2");
    ASSERT_TRUE(db.CommitTransaction());
    inner.Stop();
    outer.Stop();
    // Comes after both have stopped, so neither undo brings customer 2 back.
    Own("DELETE FROM TblCustomer WHERE Customer_Code = 2");
    // The inner recording's one write was to the row now gone, so there is nothing to put back,
    // and the name, changed before it began, stays.
    EXPECT_EQ(Undone(inner), QStringLiteral("1:אורן כהן:03-9:10.5"));
    // The row returns with balance 5, the value the recorded write left, so undoing it gives 0
    // again.
    Own("INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Balance) VALUES (2, 'דנה', 5)");
    EXPECT_EQ(Undone(inner), QStringLiteral("1:אורן כהן:03-9:10.5 2:דנה:-:0.0"));
    // The outer one undoes both writes, the name as well as the balance.
    EXPECT_EQ(Undone(outer), QStringLiteral("1:אורן:03-9:10.5 2:דנה:-:0.0"));
}
