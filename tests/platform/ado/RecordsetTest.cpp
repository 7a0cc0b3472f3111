/*
 * Pins down how CADORecordset behaves on a small database of customers, values and works. A set is
 * opened on a SELECT, walked until IsEOF and read by field name into typed variables; it is
 * changed by BeginAddNew or BeginEdit, then typed writes, then SaveRecord. The inherited db
 * supplies the connection, while file.Scalar asks the tables themselves, so a value that sits only
 * in the set does not pass. Walks and typed reads are also run on forward-only sets, a mode chosen
 * before OpenQuery.
 */
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"

namespace {
class RecordsetTest : public AdoTest {
protected:
    // The add-or-edit pattern the program uses: open the row by its key (0: none), add when the key is 0,
    // edit the current row, write, save, read the key back.
    long SaveCustomer(long code, const QString& name, double balance)
    {
        CADORecordset rs;
        // The key column is part of the SELECT because it is read back after the save. Code 0
        // matches no row, so the set opens empty and ready for an add.
        EXPECT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
            QStringLiteral("SELECT Customer_Code, Customer_Name, Customer_Balance, Customer_Status FROM TblCustomer "
                           "WHERE Customer_Code = %1")
                .arg(code)));
        // BeginAddNew makes the new row the current one, so IsEOF turns false and the block below
        // serves both adding and editing.
        if (code == 0) {
            EXPECT_TRUE(rs.BeginAddNew());
        }
        // A nonzero key that no row has leaves the set at its end: the block is skipped and the
        // caller gets its own code back, as with 999 in EditStoresTheRowAndReturnsItsKey.
        if (!rs.IsEOF()) {
            // Also called after BeginAddNew, where it must keep the row being added instead of
            // looking for a stored one.
            EXPECT_TRUE(rs.BeginEdit());
            EXPECT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Name"), name));
            EXPECT_TRUE(rs.WriteDoubleField(QStringLiteral("Customer_Balance"), balance));
            EXPECT_TRUE(rs.SaveRecord()) << rs.GetErrorText().toStdString();
            // For an added row this replaces 0 with the key the database gave; for an edited one
            // it reads the same key again. It has to follow SaveRecord, since the new key does not
            // exist before.
            EXPECT_TRUE(rs.ReadLongField(QStringLiteral("Customer_Code"), code));
        }
        rs.CloseRecordset();
        return code;
    }
};

TEST_F(RecordsetTest, OpensOnlySelectStatements)
{
    CADORecordset rs;
    EXPECT_FALSE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("UPDATE TblValue SET Value_LngValue = 0")));
    // Starts with the letters of select but goes on as another word, so comparing only the first
    // six letters would let it through.
    EXPECT_FALSE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("selectX * FROM TblValue")));
    // The word select followed by a blank stands inside a literal here, so a search through the
    // whole text would accept this DELETE. The check has to look at how the statement begins.
    EXPECT_FALSE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("DELETE FROM TblValue WHERE 'select ' = ''")));
    EXPECT_FALSE(rs.IsOpen());
    // A set that is not open counts as standing at its end, so a loop on IsEOF does not run after
    // a failed open.
    EXPECT_TRUE(rs.IsEOF());
    // The error text quotes the latest refused statement, not the two before it.
    EXPECT_TRUE(rs.GetErrorText().startsWith(QStringLiteral("Query = DELETE FROM TblValue")));
    EXPECT_TRUE(rs.GetErrorText().contains(QLatin1String("\nCADORecordset Error")));
    // The row holding 1000 shows that the refused UPDATE did not reach the table; had it run, the
    // value would be 0.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_LngValue = 1000")).toInt(), 1);

    // Blanks, tabs and line breaks before the keyword and any mix of case are accepted, and the
    // object is usable again after its failed opens.
    EXPECT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral(" \t\n SeLeCt Value_Desc FROM TblValue")));
    EXPECT_EQ(rs.CountRecords(), 2);
    // This passes the check for SELECT and fails in the database instead. The set was open on two
    // rows until now, and the failed open leaves it closed rather than on its old rows.
    EXPECT_FALSE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT x FROM NoSuchTable")));
    EXPECT_TRUE(rs.GetErrorText().contains(QLatin1String("no such table"))) << rs.GetErrorText().toStdString();
    EXPECT_FALSE(rs.IsOpen());

    // A database object on which no connection was opened is refused just like a null pointer.
    CADODatabase closed;
    EXPECT_FALSE(rs.OpenQuery(closed.GetConnectionPtr(), QStringLiteral("SELECT 1 AS A")));
    EXPECT_FALSE(rs.OpenQuery(nullptr, QStringLiteral("SELECT 1 AS A")));
}

TEST_F(RecordsetTest, WalksRowsToEndOfFile)
{
    CADORecordset rs;
    // The ORDER BY fixes the row order that the comparison with the seen list relies on.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Value_Desc, Value_LngValue AS Amount FROM TblValue ORDER BY Value_Desc")));
    // Counting must not move the current row: the loop below still starts at MinInvoice.
    EXPECT_EQ(rs.CountRecords(), 2);
    ASSERT_EQ(rs.GetFieldCount(), 2);
    // Field indexes start at 0, and a column goes by its alias.
    EXPECT_EQ(rs.GetFieldName(1), QStringLiteral("Amount"));
    QStringList seen;
    while (!rs.IsEOF()) {
        QString desc;
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("value_desc"), desc)); // any case
        seen << desc;
        rs.MoveNext();
    }
    EXPECT_EQ(seen, QStringList({ QStringLiteral("MinInvoice"), QStringLiteral("VAT") }));
    // Moving on from the end fails and stays there, so repeating the call does no harm.
    EXPECT_FALSE(rs.MoveNext());
    QString untouched = QStringLiteral("kept");
    // Without a current row a read returns false and does not touch the variable, so a default set
    // by the caller survives.
    EXPECT_FALSE(rs.ReadTextField(QStringLiteral("Value_Desc"), untouched));
    EXPECT_EQ(untouched, QStringLiteral("kept"));
    // A whole set can be walked again after it reached its end; a forward-only one refuses this
    // call.
    EXPECT_TRUE(rs.MoveFirst());
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_FALSE(rs.ReadTextField(QStringLiteral("NoSuchField"), untouched));
    EXPECT_EQ(untouched, QStringLiteral("kept"));
}

// The same reads on a whole set and on a forward-only one, which reads its values from the statement.
TEST_F(RecordsetTest, TypedReadsFollowTheStoredType)
{
    // One row covers the cases: an empty text, a NULL, a negative flag, a date with a time, and a
    // real.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Phone, "
                                                   "Customer_IsAbroad, Customer_Since, Customer_Balance) VALUES "
                                                   "('', NULL, -1, '2014-03-07 23:59:00', 17.5)")));
    for (bool forwardOnly : { false, true }) {
        SCOPED_TRACE(forwardOnly ? "forward-only" : "whole");
        CADORecordset rs;
        rs.SetForwardOnly(forwardOnly);
        // Adds values the table lacks: a real with a fraction, a real without one, and 9999999999,
        // which is above the int limit of 2147483647.
        ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
            QStringLiteral("SELECT TblCustomer.*, 1.5 AS Fraction, 3.0 AS WholeReal, 9999999999 AS Big FROM TblCustomer")));

        // Starts as x so that the read of a NULL is seen to empty it. The comparison with
        // QString() does not tell a null string from an empty one.
        QString text = QStringLiteral("x");
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Phone"), text)); // NULL
        EXPECT_EQ(text, QString());
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Code"), text));
        EXPECT_EQ(text, QStringLiteral("1"));
        // A name may carry its table in front, even though the statement selects the columns with
        // a star.
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("TblCustomer.Customer_Since"), text));
        EXPECT_EQ(text, QStringLiteral("2014-03-07 23:59:00"));
        // A value of the wrong type fails and also empties the variable, which held the date text
        // until now. An unknown name, in contrast, leaves it alone.
        EXPECT_FALSE(rs.ReadTextField(QStringLiteral("Customer_Balance"), text)); // a real is not text
        EXPECT_EQ(text, QString());

        int flag = 5;
        EXPECT_TRUE(rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), flag));
        EXPECT_EQ(flag, -1);
        // NULL reads as 0 and counts as success, so the caller cannot tell it from a stored 0.
        EXPECT_TRUE(rs.ReadIntField(QStringLiteral("Customer_Phone"), flag));
        EXPECT_EQ(flag, 0);
        flag = 5;
        // The variable ends as 0, not as the low bits of the number. It is set to 5 before each
        // read so that a reset to 0 can be told from a variable left alone.
        EXPECT_FALSE(rs.ReadIntField(QStringLiteral("Big"), flag)); // too big for an int
        EXPECT_EQ(flag, 0);
        flag = 5;
        EXPECT_FALSE(rs.ReadIntField(QStringLiteral("NoSuchField"), flag));
        EXPECT_EQ(flag, 5);
        long whole = 5;
        // What counts is whether the value is whole, not how it is stored: 3.0 gives 3, while 1.5
        // is refused and gives 0 rather than being cut to 1.
        EXPECT_TRUE(rs.ReadLongField(QStringLiteral("WholeReal"), whole));
        EXPECT_EQ(whole, 3);
        EXPECT_FALSE(rs.ReadLongField(QStringLiteral("Fraction"), whole));
        EXPECT_EQ(whole, 0);
        EXPECT_FALSE(rs.ReadLongField(QStringLiteral("Customer_Since"), whole));

        double amount = 0;
        EXPECT_TRUE(rs.ReadDoubleField(QStringLiteral("Customer_Balance"), amount));
        EXPECT_EQ(amount, 17.5);
        float single = 1;
        EXPECT_TRUE(rs.ReadFloatField(QStringLiteral("Customer_Phone"), single));
        EXPECT_EQ(single, 0.0f);
        // An empty text is not taken as the number 0.
        EXPECT_FALSE(rs.ReadDoubleField(QStringLiteral("Customer_Name"), amount));

        const QDateTime before(QDate(2000, 1, 1), QTime(1, 2, 3));
        QDateTime when = before;
        // Dates differ from numbers here: NULL succeeds but keeps the earlier value, so callers
        // must set their own default first.
        EXPECT_TRUE(rs.ReadDateField(QStringLiteral("Customer_Phone"), when)); // NULL leaves it
        EXPECT_EQ(when, before);
        EXPECT_TRUE(rs.ReadDateField(QStringLiteral("Customer_Since"), when));
        EXPECT_EQ(when, QDateTime(QDate(2014, 3, 7), QTime(23, 59)));
        // Both refused reads leave the date read before in place, unlike the number and text
        // reads, which reset their variable on a wrong type.
        EXPECT_FALSE(rs.ReadDateField(QStringLiteral("Customer_Balance"), when));
        EXPECT_FALSE(rs.ReadDateField(QStringLiteral("Customer_Name"), when)); // empty text is no date
        EXPECT_EQ(when, QDateTime(QDate(2014, 3, 7), QTime(23, 59)));
    }
}

TEST_F(RecordsetTest, AddNewReturnsItsNewKeyAndStoredDefaults)
{
    const long first = SaveCustomer(0, QStringLiteral("first"), 1);
    const long second = SaveCustomer(0, QStringLiteral("second"), 2);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer WHERE Customer_Code = %1").arg(second))
                  .toString(),
        QStringLiteral("second"));

    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code, Customer_Name, Customer_Status, Customer_Phone FROM TblCustomer WHERE "
                       "Customer_Code = 0")));
    ASSERT_TRUE(rs.BeginAddNew());
    // Follows BeginAddNew as in SaveCustomer: the row stays a new one, as the key after the save
    // shows.
    ASSERT_TRUE(rs.BeginEdit());
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Name"), QStringLiteral("third")));
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Phone"), QString()));
    ASSERT_TRUE(rs.SaveRecord()) << rs.GetErrorText().toStdString();
    // Starts at 7 so that the 0 below can only come from the read. The status was not written, so
    // the save must have fetched the stored row again.
    int status = 7;
    EXPECT_TRUE(rs.ReadIntField(QStringLiteral("Customer_Status"), status)); // the column's default, read back
    EXPECT_EQ(status, 0);
    // An int here where SaveCustomer passes a long: ReadLongField accepts both.
    int key = 0;
    EXPECT_TRUE(rs.ReadLongField(QStringLiteral("Customer_Code"), key));
    EXPECT_EQ(key, second + 1);
    // The set opened with no rows; the saved row has joined it and is its only one.
    EXPECT_EQ(rs.CountRecords(), 1);
    // An empty text is stored as an empty text, not NULL.
    EXPECT_EQ(
        file.Scalar(QStringLiteral("SELECT typeof(Customer_Phone) FROM TblCustomer WHERE Customer_Code = %1").arg(key))
            .toString(),
        QStringLiteral("text"));
}

// Giving out the largest existing key plus one would fail here. With a and b stored as 1 and 2,
// deleting 2 leaves 1 as the largest, and the next row would get 2 again instead of 3. A reused
// key could tie old references to the wrong customer.
TEST_F(RecordsetTest, DeletedTopKeyIsNeverGivenAgain)
{
    SaveCustomer(0, QStringLiteral("a"), 0);
    const long top = SaveCustomer(0, QStringLiteral("b"), 0);
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer WHERE Customer_Code = %1").arg(top)));
    EXPECT_EQ(SaveCustomer(0, QStringLiteral("c"), 0), top + 1);
}

TEST_F(RecordsetTest, EditStoresTheRowAndReturnsItsKey)
{
    // This stays the only customer in the table, so the checks below can select without a WHERE.
    const long code = SaveCustomer(0, QStringLiteral("before"), 1);
    EXPECT_EQ(SaveCustomer(code, QStringLiteral("after"), 0.17), code);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(), QStringLiteral("after"));
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Balance FROM TblCustomer")).toDouble(), 0.17);
    // A row another program changed since it was read is still found by its key.
    CADORecordset rs;
    // Reads the row while its status still has its default, before the second connection changes
    // it.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code, Customer_Name, Customer_Status FROM TblCustomer WHERE Customer_Code = %1")
            .arg(code)));
    // A second connection to the same database plays the other program.
    CADODatabase companion;
    ASSERT_TRUE(companion.OpenConnection(file.ConnectionString()));
    ASSERT_TRUE(companion.ExecuteNoRecords(QStringLiteral("UPDATE TblCustomer SET Customer_Status = 2")));
    ASSERT_TRUE(rs.BeginEdit());
    // Only the name is written. If the save stored every column it had read, the old status would
    // overwrite the 2 set by the other connection.
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Name"), QStringLiteral("again")));
    ASSERT_TRUE(rs.SaveRecord()) << rs.GetErrorText().toStdString();
    int status = 0;
    EXPECT_TRUE(rs.ReadIntField(QStringLiteral("Customer_Status"), status)); // read back from the table
    EXPECT_EQ(status, 2);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(), QStringLiteral("again"));
    rs.CloseRecordset();

    // A key no row has writes nothing and comes back unchanged.
    EXPECT_EQ(SaveCustomer(999, QStringLiteral("ghost"), 0), 999);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 1);
}

// The key is not among the selected columns, so the save has to identify the row by other means
// and must still not touch the other row of TblValue.
TEST_F(RecordsetTest, EditWithoutTheKeyInTheSetChangesOnlyThatRow)
{
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Value_Desc, Value_StrValue, Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'")));
    ASSERT_TRUE(rs.BeginEdit());
    // Widening 0.17f to a double gives about 0.1700000018. The check below compares with the
    // double 0.17, so the write has to store the short decimal value instead of the widened one.
    ASSERT_TRUE(rs.WriteFloatField(QStringLiteral("Value_SngValue"), 0.17f));
    // The apostrophe would end a quoted literal if the value were pasted into the statement; it
    // has to arrive as it is.
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Value_StrValue"), QStringLiteral("it's")));
    ASSERT_TRUE(rs.SaveRecord()) << rs.GetErrorText().toStdString();
    // Saved again through the same set: it now knows the row.
    ASSERT_TRUE(rs.BeginEdit());
    // Changes the very column the query filters on. Afterwards no row matches 'VAT', so the save
    // cannot depend on the WHERE clause of the statement.
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Value_Desc"), QStringLiteral("VAT2")));
    ASSERT_TRUE(rs.SaveRecord()) << rs.GetErrorText().toStdString();

    EXPECT_EQ(
        file.Scalar(QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT2'")).toDouble(), 0.17);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Value_StrValue FROM TblValue WHERE Value_Desc = 'VAT2'")).toString(),
        QStringLiteral("it's"));
    // TblValue has two rows; the one not edited still has its NULL, so the text went to one row
    // only.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_StrValue IS NULL")).toInt(), 1);
}

TEST_F(RecordsetTest, EditOfAVanishedRowFails)
{
    const long code = SaveCustomer(0, QStringLiteral("gone"), 0);
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer WHERE Customer_Code = %1").arg(code)));
    // Removes the row after the set has read it, so the set is now out of date.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer")));
    // Starting the edit and writing work on the set's own copy and succeed; the loss shows only in
    // SaveRecord. An update that finds no row must count as a failure, or the user's change would
    // vanish silently.
    ASSERT_TRUE(rs.BeginEdit());
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Name"), QStringLiteral("back")));
    EXPECT_FALSE(rs.SaveRecord());
    EXPECT_TRUE(rs.GetErrorText().contains(QLatin1String("no longer exists"))) << rs.GetErrorText().toStdString();
    QString name;
    EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Name"), name));
    EXPECT_EQ(name, QStringLiteral("gone")); // the set keeps what it read
    // The failed save must not bring the row back by inserting it.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);
}

TEST_F(RecordsetTest, AmountsAndDatesAreStoredExactly)
{
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Work_Code, Work_FinalCost, Work_Words, Work_IssueDate, Work_DueDate, Work_IsPaid "
                       "FROM TblWork WHERE Work_Code = 0")));
    ASSERT_TRUE(rs.BeginAddNew());
    ASSERT_TRUE(rs.WriteDoubleField(QStringLiteral("Work_FinalCost"), 17));
    ASSERT_TRUE(rs.WriteLongField(QStringLiteral("Work_Words"), 100));
    ASSERT_TRUE(rs.WriteIntField(QStringLiteral("Work_IsPaid"), -1));
    ASSERT_TRUE(rs.WriteDateField(QStringLiteral("Work_IssueDate"), QDateTime(QDate(2014, 3, 7), QTime(9, 5, 1))));
    // An invalid date is stored as NULL, which the check on Work_DueDate below sees as an invalid
    // QVariant.
    ASSERT_TRUE(rs.WriteDateField(QStringLiteral("Work_DueDate"), QDateTime()));
    ASSERT_TRUE(rs.SaveRecord()) << rs.GetErrorText().toStdString();

    // Shows that 17 was stored as a real: with an integer the division by 100 would drop the
    // fraction and give 0 instead of 0.17.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Work_FinalCost / 100 FROM TblWork")).toDouble(), 0.17);
    // Dates are stored as text with padded parts, 9:05:01 as 09:05:01, so sorting them as text
    // also sorts them by time.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Work_IssueDate FROM TblWork")).toString(),
        QStringLiteral("2014-03-07 09:05:01"));
    EXPECT_FALSE(file.Scalar(QStringLiteral("SELECT Work_DueDate FROM TblWork")).isValid());
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Work_IsPaid FROM TblWork")).toInt(), -1);
    QDateTime issued;
    EXPECT_TRUE(rs.ReadDateField(QStringLiteral("Work_IssueDate"), issued));
    EXPECT_EQ(issued, QDateTime(QDate(2014, 3, 7), QTime(9, 5, 1)));
}

TEST_F(RecordsetTest, MisuseFailsWithoutHarm)
{
    CADORecordset rs;
    EXPECT_FALSE(rs.BeginAddNew()); // not open
    EXPECT_FALSE(rs.SaveRecord());
    // The customer table is empty at this point, and Shout is computed from a column, so there is
    // nothing to write it to.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code, Customer_Name, Customer_Name & '!' AS Shout FROM TblCustomer")));
    EXPECT_FALSE(rs.BeginEdit()); // empty set: no current row
    EXPECT_FALSE(rs.WriteTextField(QStringLiteral("Customer_Name"), QStringLiteral("x"))); // not adding
    ASSERT_TRUE(rs.BeginAddNew());
    EXPECT_FALSE(rs.WriteTextField(QStringLiteral("Shout"), QStringLiteral("x"))); // an expression
    EXPECT_FALSE(rs.WriteTextField(QStringLiteral("Nope"), QStringLiteral("x")));
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Name"), QStringLiteral("x")));
    // Succeeds although the set is empty; the result tells that the move was allowed, not that
    // there is a row. IsEOF has to be asked for that.
    ASSERT_TRUE(rs.MoveFirst()); // moving away drops the unsaved row
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.CountRecords(), 0);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);

    // A failed insert leaves the set as it was.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT Customer_Code FROM TblCustomer")));
    ASSERT_TRUE(rs.BeginAddNew());
    // A key may also be given explicitly instead of being left to the database.
    ASSERT_TRUE(rs.WriteLongField(QStringLiteral("Customer_Code"), 5));
    ASSERT_TRUE(rs.SaveRecord());
    ASSERT_TRUE(rs.BeginAddNew());
    ASSERT_TRUE(rs.WriteLongField(QStringLiteral("Customer_Code"), 5)); // the same key again
    EXPECT_FALSE(rs.SaveRecord());
    EXPECT_TRUE(rs.GetErrorText().contains(QLatin1String("UNIQUE"))) << rs.GetErrorText().toStdString();
    // Only the first row with key 5 is counted; the refused one has left the set.
    EXPECT_EQ(rs.CountRecords(), 1);

    // The set outlives its connection: reads still work, saving fails.
    long code = 0;
    // A whole set holds its rows itself, so closing the connection does not take them away. It is
    // also back on the stored row after the failed insert.
    db.CloseConnection();
    EXPECT_TRUE(rs.ReadLongField(QStringLiteral("Customer_Code"), code));
    EXPECT_EQ(code, 5);
    // The edit and the write need no connection, only SaveRecord does. Once it fails the pending 6
    // is dropped and the field reads 5 again.
    ASSERT_TRUE(rs.BeginEdit());
    ASSERT_TRUE(rs.WriteLongField(QStringLiteral("Customer_Code"), 6));
    EXPECT_FALSE(rs.SaveRecord());
    EXPECT_TRUE(rs.ReadLongField(QStringLiteral("Customer_Code"), code));
    EXPECT_EQ(code, 5);
}

// Names are looked up once per set and kept: every spelling must keep finding its own column on every row,
// in any order, and a set opened again on another statement must find the new statement's columns.
TEST_F(RecordsetTest, NamesKeepFindingTheirColumnsRowAfterRowAndAfterReopening)
{
    // The three rows get the keys 1, 2 and 3, which the expected values below rely on.
    for (const char* name : { "Alef", "Bet", "Gimel" })
        ASSERT_TRUE(db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Status) VALUES (?, 7)"),
            { QString::fromLatin1(name) }));
    CADORecordset rs;
    // Two columns are renamed and one is not, so that aliases, plain names and names with their
    // table can be tried side by side.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code AS A, Customer_Name AS B, Customer_Status FROM TblCustomer "
                       "ORDER BY Customer_Code")));
    struct Read {
        const char* name;
        const char* expected[3]; // per row; nullptr: the read fails
    };
    // The same column appears in both cases, as B and b, A and a, to show that each spelling is
    // resolved by itself. An aliased column is hidden under its plain name but still found when
    // the table stands in front.
    const Read reads[] = {
        { "B", { "Alef", "Bet", "Gimel" } },
        { "a", { "1", "2", "3" } },
        { "NoSuchField", { nullptr, nullptr, nullptr } },
        { "TblCustomer.Customer_Status", { "7", "7", "7" } },
        { "b", { "Alef", "Bet", "Gimel" } },
        { "A", { "1", "2", "3" } },
        { "Customer_Name", { nullptr, nullptr, nullptr } }, // the column goes by its alias
        { "TblCustomer.Customer_Name", { "Alef", "Bet", "Gimel" } },
    };
    for (int row = 0; row < 3; ++row, rs.MoveNext()) {
        // Every row reads in another order (strides prime to the count), so no read is found by the place
        // of the one before.
        const int stride[] = { 1, 7, 3 };
        // With eight reads, stride 3 gives the order 0, 3, 6, 1, 4, 7, 2, 5: each read comes up
        // once per row. A stride of 2 would only reach four of them.
        for (int k = 0; k < int(std::size(reads)); ++k) {
            const Read& read = reads[(k * stride[row]) % std::size(reads)];
            // Set anew for each read, so that a failing one is seen to leave the variable alone.
            QString value = QStringLiteral("kept");
            const bool ok = rs.ReadTextField(QString::fromLatin1(read.name), value);
            EXPECT_EQ(ok, read.expected[row] != nullptr) << read.name << " row " << row;
            EXPECT_EQ(value, read.expected[row] ? QString::fromLatin1(read.expected[row]) : QStringLiteral("kept"))
                << read.name << " row " << row;
        }
    }
    EXPECT_TRUE(rs.IsEOF());

    // The names now mean other columns: A was the key and is the name, and Customer_Name is the
    // key. A lookup kept from the first statement would return the wrong column here.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Name AS A, Customer_Code AS Customer_Name FROM TblCustomer "
                       "WHERE Customer_Code = 3")));
    QString value;
    EXPECT_TRUE(rs.ReadTextField(QStringLiteral("A"), value));
    EXPECT_EQ(value, QStringLiteral("Gimel"));
    EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Name"), value));
    EXPECT_EQ(value, QStringLiteral("3"));
    // B existed only in the first statement and must be forgotten with it.
    EXPECT_FALSE(rs.ReadTextField(QStringLiteral("B"), value));
}

// A row whose write was refused (a misspelt column) would be stored without that value: it is not stored at all.
TEST_F(RecordsetTest, RowWithARefusedWriteIsNotSaved)
{
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT * FROM TblCustomer")));
    ASSERT_TRUE(rs.BeginAddNew());
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Name"), QStringLiteral("x")));
    // The caller may overlook this result, so the set remembers the refusal and SaveRecord fails
    // too, although the name before it was accepted.
    EXPECT_FALSE(rs.WriteTextField(QStringLiteral("Customer_Phnoe"), QStringLiteral("03-1234567")));
    EXPECT_FALSE(rs.SaveRecord());
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);

    // The next row starts clean.
    ASSERT_TRUE(rs.BeginAddNew());
    ASSERT_TRUE(rs.WriteTextField(QStringLiteral("Customer_Phone"), QStringLiteral("03-1234567")));
    EXPECT_TRUE(rs.SaveRecord());
    EXPECT_EQ(
        file.Scalar(QStringLiteral("SELECT Customer_Phone FROM TblCustomer")).toString(), QStringLiteral("03-1234567"));
}
}

// A forward-only set reads the same rows and values as a whole one, row by row, and refuses what needs the
// rows kept: going back, counting, writing.
TEST_F(RecordsetTest, ForwardOnlySetReadsItsRowsOnceInOrder)
{
    const QString sql = QStringLiteral("SELECT Value_Desc, Value_LngValue AS Amount FROM TblValue ORDER BY Value_Desc");
    CADORecordset rs;
    // Set before OpenQuery, as in the other forward-only tests.
    rs.SetForwardOnly(true);
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), sql));
    // The number of rows is not known without reading them, so -1 stands for it; callers must not
    // use it as a size.
    EXPECT_EQ(rs.CountRecords(), -1);
    EXPECT_EQ(rs.GetFieldName(1), QStringLiteral("Amount"));
    QStringList seen;
    long firstAmount = -1;
    // Looks at the result of MoveNext as well as IsEOF, so the loop also stops at a row that
    // cannot be fetched.
    for (bool read = true; read && !rs.IsEOF(); read = rs.MoveNext()) {
        QString desc;
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("value_desc"), desc));
        // Reading the same field twice, by name and by index, must give the same value.
        EXPECT_EQ(rs.GetFieldValue(0).toString(), desc);
        // Tried on the first row only: the refused calls must not disturb the walk, which still
        // has to reach VAT.
        if (seen.isEmpty()) {
            EXPECT_TRUE(rs.ReadLongField(QStringLiteral("Amount"), firstAmount));
            EXPECT_FALSE(rs.MoveFirst());
            EXPECT_FALSE(rs.BeginEdit());
            EXPECT_FALSE(rs.BeginAddNew());
        }
        seen << desc;
    }
    EXPECT_EQ(seen, QStringList({ QStringLiteral("MinInvoice"), QStringLiteral("VAT") }));
    EXPECT_EQ(firstAmount,
        file.Scalar(QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = "
                                   "'MinInvoice'"))
            .toLongLong());
    EXPECT_FALSE(rs.MoveNext()); // past the end
    QString desc;
    EXPECT_FALSE(rs.ReadTextField(QStringLiteral("Value_Desc"), desc));

    // The same set opened again on a statement with no rows stands at its end at once.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT Customer_Code FROM TblCustomer")));
    // The end reached on the first statement must not be what is seen here; the set was opened
    // again and has no rows of its own.
    EXPECT_TRUE(rs.IsEOF());
}

// A statement that fails on a later row: the whole set does not open, the forward-only one ends at that row
// with MoveNext false and the database's error kept.
TEST_F(RecordsetTest, ForwardOnlySetStopsAtARowThatFails)
{
    // The second row asks for abs of the smallest 64-bit integer, -9223372036854775808, whose
    // positive value does not fit in 64 bits. The first row has no such problem, so the error
    // comes only when the second is computed.
    const QString sql = QStringLiteral(
        "SELECT 'MinInvoice' AS Value_Desc, 1 AS Broken UNION ALL SELECT 'VAT', abs(-9223372036854775807 - 1)");
    CADORecordset whole;
    // A whole set fetches its rows while opening, so the failure on the second row already shows
    // in OpenQuery.
    EXPECT_FALSE(whole.OpenQuery(db.GetConnectionPtr(), sql));

    CADORecordset rs;
    rs.SetForwardOnly(true);
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), sql)) << rs.GetErrorText().toStdString();
    QString desc;
    EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Value_Desc"), desc));
    EXPECT_EQ(desc, QStringLiteral("MinInvoice"));
    EXPECT_FALSE(rs.MoveNext());
    // IsEOF looks the same after a failure as after the last row. A caller who must know whether
    // the rows were complete has to look at the error text.
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.GetErrorText().contains(QLatin1String("overflow"))) << rs.GetErrorText().toStdString();
}

// Stored text reads back as Qt decodes its UTF-8, whatever the bytes: Hebrew and ASCII, longer sequences,
// and malformed ones (a lone lead byte, an overlong form, a cut-off letter at the end).
TEST_F(RecordsetTest, StoredTextDecodesAsUtf8)
{
    // The expected result for each is what QString::fromUtf8 makes of the same bytes, including a
    // stray continuation byte (80) and a leading byte order mark (EF BB BF).
    const QByteArray cases[] = { QByteArray(), QByteArray("plain"), QStringLiteral("שלום עולם 12").toUtf8(),
        QStringLiteral("€ 5 ₪").toUtf8(), QStringLiteral("🙂 x").toUtf8(), QByteArray("a\xD7 b"),
        QByteArray("\xC0\xAF"), QByteArray("\xD7\x90\xD7"), QByteArray("\x80x"), QByteArray("\xEF\xBB\xBFz") };
    for (const QByteArray& bytes : cases) {
        // The bytes go in as a hex literal cast to text, which keeps the statement plain ASCII and
        // lets malformed sequences reach the database unchanged. For an empty array it becomes
        // X''.
        const QString sql = QStringLiteral("SELECT CAST(X'%1' AS TEXT) AS T").arg(QString::fromLatin1(bytes.toHex()));
        for (bool forwardOnly : { false, true }) {
            CADORecordset rs;
            rs.SetForwardOnly(forwardOnly);
            ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), sql)) << rs.GetErrorText().toStdString();
            QString text;
            EXPECT_TRUE(rs.ReadTextField(QStringLiteral("T"), text));
            EXPECT_EQ(text, QString::fromUtf8(bytes)) << bytes.toHex().constData();
        }
    }

    // Texts repeated row after row, and changing back and forth, each read as stored.
    const QStringList texts = { QStringLiteral("א"), QStringLiteral("א"), QStringLiteral("אב"), QString(), QString(),
        QStringLiteral("א"), QStringLiteral("ב") };
    QStringList selects;
    // K numbers the rows so that the ORDER BY below returns them in the order of the list; UNION
    // ALL also keeps the repeated texts, which UNION would not need to do for equal rows.
    for (int i = 0; i < texts.size(); ++i)
        selects << QStringLiteral("SELECT %1 AS K, '%2' AS T").arg(i).arg(texts[i]);
    for (bool forwardOnly : { false, true }) {
        CADORecordset rs;
        rs.SetForwardOnly(forwardOnly);
        ASSERT_TRUE(rs.OpenQuery(
            db.GetConnectionPtr(), selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY K")))
            << rs.GetErrorText().toStdString();
        QStringList read;
        for (bool more = true; more && !rs.IsEOF(); more = rs.MoveNext()) {
            QString text;
            EXPECT_TRUE(rs.ReadTextField(QStringLiteral("T"), text));
            read << text;
        }
        // Repeated and alternating texts would show up here if a decoded text were carried over to
        // a row with another one. The two null strings in the list compare equal to the empty
        // texts read.
        EXPECT_EQ(read, texts);
    }
}

// A list fill takes the stored text as its UTF-8 bytes: the same texts as the QString reads, NULL as a null
// view, an integer as its digits, a real refused; the views of one row's fields stand side by side.
TEST_F(RecordsetTest, Utf8ReadsGiveTheStoredBytes)
{
    // An address is put into Customer_Since just to have a second Hebrew text in the same row.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Phone, "
                                                   "Customer_Since, Customer_Balance) VALUES "
                                                   "('שלום עולם', NULL, 'רחוב 5 €', 17.5)")));
    for (bool forwardOnly : { false, true }) {
        SCOPED_TRACE(forwardOnly ? "forward-only" : "whole");
        CADORecordset rs;
        rs.SetForwardOnly(forwardOnly);
        ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT * FROM TblCustomer")));
        // The balance starts as a non-null view, so that the refused read of a real is seen to
        // reset it to null.
        QUtf8StringView name, phone, address, code, balance = "x";
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Name"), name));
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Phone"), phone));
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Since"), address));
        EXPECT_TRUE(rs.ReadTextField(QStringLiteral("Customer_Code"), code));
        EXPECT_FALSE(rs.ReadTextField(QStringLiteral("Customer_Balance"), balance));
        // The views are checked only after the later reads of the same row, so each must stay
        // valid while other fields are read, including the digits made from the integer key. They
        // are compared by data and size, without relying on a closing zero byte.
        EXPECT_EQ(QByteArray(name.data(), name.size()), QStringLiteral("שלום עולם").toUtf8());
        EXPECT_TRUE(phone.isNull());
        EXPECT_EQ(QByteArray(address.data(), address.size()), QStringLiteral("רחוב 5 €").toUtf8());
        EXPECT_EQ(QByteArray(code.data(), code.size()), QByteArray("1"));
        EXPECT_TRUE(balance.isNull());
        EXPECT_FALSE(rs.ReadTextField(QStringLiteral("NoSuchField"), name));
        // The table has one row, so this reaches the end. The views taken above are not looked at
        // after the move.
        rs.MoveNext();
        EXPECT_FALSE(rs.ReadTextField(QStringLiteral("Customer_Name"), name)); // at the end
    }
}
