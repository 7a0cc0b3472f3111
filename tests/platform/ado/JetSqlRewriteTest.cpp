/*
 * Checks how Jet SQL is turned into SQLite's dialect, first as text and then by running it. The
 * JetSqlRewrite tests call RewriteJetSql and ExpandParametersForTrace directly and compare
 * strings, so they need no database. The JetSqlOnRowsTest tests send Jet statements through
 * CADODatabase and CADORecordset and compare what comes back from rows seeded in SetUp. Those four
 * works and the fixed clock are shared ground: the expected names, sums, keys and dates are worked
 * out from them, so changing a seed changes the results of several tests.
 */
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"
#include "platform/ado/JetSql.h"
#include "platform/afx/Clock.h"

namespace {
// A Jet statement and the exact text it must become, spacing included. Both are UTF-8, since some
// cases carry Hebrew.
struct RewriteCase {
    const char* jet;
    const char* sqlite;
};

// Pairs with equal sides are text the rewrite must leave alone: TRUEX and @@IDENTITYX merely begin
// with a known word, T.True is a column, and quoted text is data. Date literals of either spelling
// come out as one padded form with a time, because stored dates are text and compare character by
// character: '2014-3-7' would sort after '2014-03-31'. A division gets *1.0 because SQLite divides
// two integers as integers, so 17/100 would be 0.
const RewriteCase kRewrites[] = {
    { "WHERE d >= #2014-03-07#", "WHERE d >= '2014-03-07 00:00:00'" },
    { "WHERE d <= #2014-3-7 23:59:59#", "WHERE d <= '2014-03-07 23:59:59'" },
    { "WHERE d <= #03/07/2014 23:59:59#", "WHERE d <= '2014-03-07 23:59:59'" },
    { "WHERE d = #3/7/2014#", "WHERE d = '2014-03-07 00:00:00'" },
    { "WHERE d = #2014-02-30#", "WHERE d = #2014-02-30#" }, // no such day: left to fail
    { "WHERE Work_IsPaid=True AND x=false", "WHERE Work_IsPaid=-1 AND x=0" },
    { "WHERE Work_IsTrue = TRUEX AND T.True = 1", "WHERE Work_IsTrue = TRUEX AND T.True = 1" },
    { "SELECT a & '/' & b", "SELECT a || '/' || b" },
    { "SELECT @@IDENTITY AS Max_Code", "SELECT last_insert_rowid() AS Max_Code" },
    { "SELECT @@IDENTITYX", "SELECT @@IDENTITYX" },
    { "IIf([Customer_Status]=0,'a','b')", "IIf(\"Customer_Status\"=0,'a','b')" },
    { "SELECT a / 100", "SELECT a *1.0/ 100" },
    { "WHERE n = 'it''s #1 & True' AND m = \"#2014-01-01# & False\"",
        "WHERE n = 'it''s #1 & True' AND m = \"#2014-01-01# & False\"" },
    { "SELECT 'ש''''ח' AS Currency_Name", "SELECT 'ש''''ח' AS Currency_Name" },
    { "WHERE x = 'unterminated & True", "WHERE x = 'unterminated & True" },
};

TEST(JetSqlRewrite, RewritesOutsideLiteralsOnly)
{
    // EXPECT rather than ASSERT, so one failing pair does not hide the ones after it.
    for (const RewriteCase& c : kRewrites)
        EXPECT_EQ(RewriteJetSql(QString::fromUtf8(c.jet)), QString::fromUtf8(c.sqlite)) << c.jet;
}

// A date plus or minus a number is day arithmetic in Jet; the rewrite hands it to the Jet functions, whatever
// stands on the right (a number, a parameter, a column, a product, a bracket), and chains go left to right.
TEST(JetSqlRewrite, DatePlusOrMinusANumberBecomesDayArithmetic)
{
    // The right operand runs as far as * and / bind: in Date() - T.x * 2 + ? the product T.x * 2
    // is taken whole, then the finished JetDateMinus call becomes the left side of JetDatePlus.
    // The other rewrites still apply inside the operands, so 1/24 turns into 1*1.0/24. The last
    // case holds what is no date arithmetic: a sign before Date(), a column called Date, and a
    // quoted text.
    const RewriteCase cases[] = {
        { "WHERE d >= Date() - 30", "WHERE d >= JetDateMinus(Date(), 30)" },
        { "SELECT #03/01/2014# + 1", "SELECT JetDatePlus('2014-03-01 00:00:00', 1)" },
        { "WHERE d < now()-1/24", "WHERE d < JetDateMinus(now(), 1*1.0/24)" },
        { "WHERE d > Date() - T.x * 2 + ?", "WHERE d > JetDatePlus(JetDateMinus(Date(), T.x * 2), ?)" },
        { "WHERE d > DateAdd('m', -1, Date()) - [Lead Days]",
            "WHERE d > JetDateMinus(DateAdd('m', -1, Date()), \"Lead Days\")" },
        { "WHERE d = Date() - (a + b) AND e = Date() - -3",
            "WHERE d = JetDateMinus(Date(), (a + b)) AND e = JetDateMinus(Date(), -3)" },
        { "SELECT Date() - #2014-01-01# AS Days", "SELECT JetDateMinus(Date(), '2014-01-01 00:00:00') AS Days" },
        { "WHERE x = -Date() OR T.Date - 1 > 0 OR n = 'Date() - 30'",
            "WHERE x = -Date() OR T.Date - 1 > 0 OR n = 'Date() - 30'" },
    };
    for (const RewriteCase& c : cases) {
        // Filled when a statement is refused. It has to stay empty here, so that a caller does not
        // take a good rewrite for a refusal.
        QString refusal;
        EXPECT_EQ(RewriteJetSql(QString::fromUtf8(c.jet), &refusal).toStdString(), c.sqlite);
        EXPECT_TRUE(refusal.isEmpty()) << c.jet;
    }
}

// Where the rewrite cannot tell what Jet would do, the statement is refused, never answered wrongly.
TEST(JetSqlRewrite, DateArithmeticItCannotReadIsRefused)
{
    // Four ways to be unreadable: a column before the minus, a number before the date, nothing
    // after the operator, and a bracketed column on the left.
    const char* refused[] = {
        "WHERE Work_IssueDate - Date() > 5", // the column on the left might be a date
        "SELECT 30 + #2014-03-01#",
        "WHERE d > Date() -",
        "WHERE (Work_IssueDate) - #2014-01-01# > 5",
    };
    for (const char* jet : refused) {
        QString refusal;
        // A refusal shows in two ways at once, an empty statement and a reason, and both are
        // checked.
        EXPECT_TRUE(RewriteJetSql(QString::fromUtf8(jet), &refusal).isEmpty()) << jet;
        EXPECT_FALSE(refusal.isEmpty()) << jet;
    }
}

TEST(JetSqlRewrite, TraceWritesParametersAsLiterals)
{
    // Eight question marks but seven values: the one in g='?' is quoted text and takes none, so
    // the last value, 0.5, belongs to h.
    const QString sql = QStringLiteral("UPDATE T SET a=?, b=?, c=?, d=?, e=?, f=? WHERE g='?' AND h=?");
    const QVariantList params { QStringLiteral("O'Brien"), 5, 0.17, QDateTime(QDate(2014, 3, 7), QTime(23, 59, 59)),
        QVariant(), true, 0.5f };
    // The literals are written the Jet way: a quote inside a text is doubled, a date stands
    // between # signs, a null value is NULL and a bool is True.
    EXPECT_EQ(ExpandParametersForTrace(sql, params),
        QStringLiteral("UPDATE T SET a='O''Brien', b=5, c=0.17, d=#2014-03-07 23:59:59#, e=NULL, f=True "
                       "WHERE g='?' AND h=0.5"));
    // Fewer values than markers: the rest stay as written.
    EXPECT_EQ(ExpandParametersForTrace(QStringLiteral("a=? AND b=?"), { 1 }), QStringLiteral("a=1 AND b=?"));
}

// The rewrites and Jet functions, on statements run against real rows.
class JetSqlOnRowsTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // A time of day other than midnight, so that Date() and Now() give different values.
        Clock::Set(QDateTime(QDate(2014, 4, 10), QTime(15, 30, 45)));
        // The dates sit on the edges of a range from 7 to 31 March: one second too early, the
        // first moment, the last minute, and the first moment after it. Paid is -1 for yes, as Jet
        // stores it. The costs add up to 77.
        AddWork(QStringLiteral("before"), QStringLiteral("2014-03-06 23:59:59"), 0, 10);
        AddWork(QStringLiteral("first"), QStringLiteral("2014-03-07 00:00:00"), -1, 17);
        AddWork(QStringLiteral("late"), QStringLiteral("2014-03-31 23:59:00"), -1, 20);
        AddWork(QStringLiteral("after"), QStringLiteral("2014-04-01 00:00:00"), 0, 30);
    }
    // The clock is set for the whole process, so without the reset later tests would still run on
    // 10 April 2014.
    void TearDown() override { Clock::Reset(); }

    // The date is bound as text and must be in the yyyy-MM-dd HH:mm:ss form, or comparisons with
    // rewritten literals go wrong. A failed ASSERT leaves this helper but not the test that called
    // it.
    void AddWork(const QString& desc, const QString& issued, int paid, double cost)
    {
        ASSERT_TRUE(db.ExecuteNoRecords(
            QStringLiteral(
                "INSERT INTO TblWork (Work_Desc, Work_IssueDate, Work_IsPaid, Work_FinalCost) VALUES (?, ?, ?, ?)"),
            { desc, issued, paid, cost }))
            << db.GetErrorText().toStdString();
    }

    // The texts of one column over all rows, joined by ",".
    QString Column(const QString& sql, const QString& field)
    {
        CADORecordset rs;
        // EXPECT, because GoogleTest's ASSERT macros need a function returning void. A query
        // without rows gives an empty string, the same as a single row holding an empty text.
        EXPECT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), sql)) << rs.GetErrorText().toStdString();
        QStringList values;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QString value;
            EXPECT_TRUE(rs.ReadTextField(field, value)) << field.toStdString();
            values << value;
        }
        return values.join(QLatin1Char(','));
    }

    // Reads the first row of a query, which must name its column V.
    double Number(const QString& sql)
    {
        CADORecordset rs;
        // A value no test expects, so a read that leaves it untouched fails the comparison as
        // well.
        double value = -12345;
        EXPECT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), sql)) << rs.GetErrorText().toStdString();
        EXPECT_TRUE(rs.ReadDoubleField(QStringLiteral("V"), value)) << sql.toStdString();
        return value;
    }
};

TEST_F(JetSqlOnRowsTest, DateRangeEndingOnADayIncludesThatWholeDay)
{
    // One range in two spellings, which must choose the same rows. The 23:59:59 in the upper bound
    // is what lets in "late", stamped 23:59:00 on the last day; a bare #2014-03-31# means midnight
    // and would leave it out.
    const QString byIso = QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_IssueDate >= #2014-03-07# "
                                         "AND Work_IssueDate <= #2014-03-31 23:59:59# ORDER BY Work_Code");
    const QString byMonthFirst = QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_IssueDate >= #03/07/2014# "
                                                "AND Work_IssueDate <= #03/31/2014 23:59:59# ORDER BY Work_Code");
    EXPECT_EQ(Column(byIso, QStringLiteral("Work_Desc")), QStringLiteral("first,late"));
    EXPECT_EQ(Column(byMonthFirst, QStringLiteral("Work_Desc")), QStringLiteral("first,late"));
}

TEST_F(JetSqlOnRowsTest, TrueAndFalseMatchStoredYesNo)
{
    // True has to become -1: SQLite's own TRUE is 1 and would match none of the rows stored with
    // -1.
    EXPECT_EQ(Column(QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_IsPaid=True ORDER BY Work_Code"),
                  QStringLiteral("Work_Desc")),
        QStringLiteral("first,late"));
    EXPECT_EQ(Column(QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_IsPaid = false ORDER BY Work_Code"),
                  QStringLiteral("Work_Desc")),
        QStringLiteral("before,after"));
}

TEST_F(JetSqlOnRowsTest, AmpersandConcatenatesWithMonthAndYear)
{
    // Three works fall in March and one in April, hence two groups. Left as it is, & would be
    // SQLite's bitwise AND and give a number, not a text. The quoted '/' must not be taken for a
    // division.
    EXPECT_EQ(Column(QStringLiteral("SELECT month(Work_IssueDate) & '/' & year(Work_IssueDate) AS Invoice_Month "
                                    "FROM TblWork GROUP BY month(Work_IssueDate), year(Work_IssueDate) "
                                    "ORDER BY year(Work_IssueDate), month(Work_IssueDate)"),
                  QStringLiteral("Invoice_Month")),
        QStringLiteral("3/2014,4/2014"));
}

TEST_F(JetSqlOnRowsTest, IdentityReadsTheKeyOfTheLastInsert)
{
    AddWork(QStringLiteral("new"), QStringLiteral("2014-04-10 00:00:00"), 0, 1);
    CADORecordset rs;
    // Must run on the connection that did the insert, as last_insert_rowid() is kept per
    // connection.
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT @@IDENTITY AS Max_Code")));
    long key = 0;
    ASSERT_TRUE(rs.ReadLongField(QStringLiteral("Max_Code"), key));
    // Four seeded works come first, so the new one has key 5.
    EXPECT_EQ(key, 5);
    EXPECT_EQ(key, db.GetLastInsertId());
}

TEST_F(JetSqlOnRowsTest, NestedIIfAndBracketedNames)
{
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Status) VALUES "
                                                   "('a', 0), ('b', 1), ('c', 2)")));
    // Statuses 0, 1 and 2 take the three ways through the nested IIf: the outer match, the inner
    // match and the inner else. Brackets are tried on a column and on a table before a dot.
    EXPECT_EQ(
        Column(QStringLiteral("SELECT IIf([Customer_Status]=0,'פעיל',IIf([Customer_Status]=1,'לא פעיל',"
                              "'פוטנציאלי')) AS Status_Name FROM TblCustomer ORDER BY [TblCustomer].Customer_Name"),
            QStringLiteral("Status_Name")),
        QStringLiteral("פעיל,לא פעיל,פוטנציאלי"));
}

TEST_F(JetSqlOnRowsTest, LiteralWithHashAmpersandAndTrueIsStoredAsWritten)
{
    ASSERT_TRUE(db.ExecuteNoRecords(
        QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('R&D #2014-01-01# True ''quoted'' / [x]')")));
    // This query carries no literal, so it shows what the insert stored: the doubled quotes have
    // become single ones and nothing else has changed.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(),
        QStringLiteral("R&D #2014-01-01# True 'quoted' / [x]"));
    // The same text as a condition: it finds the row if the literal comes through here just as it
    // did in the insert.
    EXPECT_EQ(Column(QStringLiteral("SELECT Customer_Name FROM TblCustomer WHERE Customer_Name = "
                                    "'R&D #2014-01-01# True ''quoted'' / [x]'"),
                  QStringLiteral("Customer_Name")),
        QStringLiteral("R&D #2014-01-01# True 'quoted' / [x]"));
}

TEST_F(JetSqlOnRowsTest, DivisionIsRealAndAmountsStayExact)
{
    // Two integers, which SQLite alone would divide to 0.
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT 17/100 AS V")), 0.17);
    EXPECT_DOUBLE_EQ(
        Number(QStringLiteral("SELECT Work_FinalCost/100 AS V FROM TblWork WHERE Work_Desc='first'")), 0.17);
    // 77 * 17 / 100 = 13.09 over the four works.
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT sum(Work_FinalCost * 17 / 100) AS V FROM TblWork")), 13.09);
}

TEST_F(JetSqlOnRowsTest, DateFunctionsFollowTheProgramClock)
{
    // Date() gives midnight of the clock's day with the time written out, the form in which the
    // works' dates are stored.
    EXPECT_EQ(Column(QStringLiteral("SELECT Date() AS D, Now() AS N"), QStringLiteral("D")),
        QStringLiteral("2014-04-10 00:00:00"));
    EXPECT_EQ(Column(QStringLiteral("SELECT Now() AS N"), QStringLiteral("N")), QStringLiteral("2014-04-10 15:30:45"));
    // Works stamped from 30 days before today on.
    EXPECT_EQ(Column(QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_IssueDate >= dateadd('d', -30, Date()) "
                                    "ORDER BY Work_Code"),
                  QStringLiteral("Work_Desc")),
        QStringLiteral("late,after"));
}

// Without the day arithmetic SQLite reads Date() - 30 as 2014 - 30 and every text date compares larger: all four
// works would come back.
TEST_F(JetSqlOnRowsTest, DatePlusOrMinusDaysCountsDays)
{
    // 30 days before 10 April is 11 March, so "first", of 7 March, stays out.
    EXPECT_EQ(Column(QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_IssueDate >= Date() - 30 "
                                    "ORDER BY Work_Code"),
                  QStringLiteral("Work_Desc")),
        QStringLiteral("late,after"));
    // Month first: 1 March and a day. Read day first it would give 4 January.
    EXPECT_EQ(Column(QStringLiteral("SELECT #03/01/2014# + 1 AS D"), QStringLiteral("D")),
        QStringLiteral("2014-03-02 00:00:00"));
    // Fractions count as parts of a day: 0.5 is 12 hours, from 15:30:45 back to 03:30:45.
    EXPECT_EQ(
        Column(QStringLiteral("SELECT Now() - 0.5 AS D"), QStringLiteral("D")), QStringLiteral("2014-04-10 03:30:45"));
    // A date minus a date is a number of days, not a date: from 1 to 10 April is 9.
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT Date() - #2014-04-01# AS V")), 9);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT Now() - #2014-04-10 03:30:45# AS V")), 0.5);

    // Refused: the statement fails with the reason, and changes nothing.
    EXPECT_FALSE(
        db.ExecuteNoRecords(QStringLiteral("UPDATE TblWork SET Work_Words = 1 WHERE Work_IssueDate - Date() > 5")));
    EXPECT_TRUE(db.GetErrorText().contains(QLatin1String("DateAdd"))) << db.GetErrorText().toStdString();
    CADORecordset rs;
    // Opening a recordset refuses as well, here for a number standing left of the date.
    EXPECT_FALSE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT 1 + Date() AS D")));
    // With no Work_Words set the sum is 0 or NULL, and toInt() reads both as 0.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT sum(Work_Words) FROM TblWork")).toInt(), 0);
}

TEST_F(JetSqlOnRowsTest, DueDateKeepsTheQuotesLeadTime)
{
    // Issued 1 March, due 15 March, turned into a work on 10 April: due 24 April. No dates: no due date.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral(
        "UPDATE TblWork SET Work_DueDate = DateAdd('d', DateDiff('d', #2014-03-01#, #2014-03-15 18:00:00#), Date()) "
        "WHERE Work_Desc='first'")));
    // AddWork sets no Work_DueDate, so DateDiff gets a NULL, and that NULL must pass through
    // DateAdd instead of becoming today's date.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral(
        "UPDATE TblWork SET Work_DueDate = DateAdd('d', DateDiff('d', Work_DueDate, Work_IssueDate), Date()) "
        "WHERE Work_Desc='late'")));
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Work_DueDate FROM TblWork WHERE Work_Desc='first'")).toString(),
        QStringLiteral("2014-04-24 00:00:00"));
    EXPECT_FALSE(file.Scalar(QStringLiteral("SELECT Work_DueDate FROM TblWork WHERE Work_Desc='late'")).isValid());
}

// An expression and its value read as text, so numbers are compared in their written form.
struct FunctionCase {
    const char* expression;
    const char* text;
};

const FunctionCase kFunctions[] = {
    { "Nz(NULL, 5)", "5" },
    { "Nz(NULL)", "" },
    { "Nz(7, 5)", "7" },
    { "Switch(1=0, 'a', 2=2, 'b', 3=3, 'c')", "b" },
    { "Switch(1=0, 'a') IS NULL", "1" },
    { "Year(#2014-03-07#) & '-' & Month(#2014-03-07#) & '-' & Day(#2014-03-07#)", "2014-3-7" },
    { "DatePart('m', '2014-11-02 10:00:00') & DatePart('yyyy', '2014-11-02 10:00:00')", "112014" },
    { "Year(NULL) IS NULL", "1" },
    { "DateAdd('m', 1, #2014-01-31#)", "2014-02-28 00:00:00" },
    { "DateAdd('yyyy', -1, #02/29/2016 08:15:00#)", "2015-02-28 08:15:00" },
    { "DateDiff('d', #2014-03-07 23:59:59#, #2014-03-08#)", "1" },
    { "DateDiff('m', #2013-12-31#, #2014-01-01#)", "1" },
    { "Int(-8.4) & ',' & Int(8.9) & ',' & Int(3)", "-9,8,3" },
    { "Format(2.675, '0.00')", "2.68" },
    { "Format(-0.004, '0.00')", "0.00" },
    { "Format(9.995, '0.00')", "10.00" },
    { "Format(1234.5, '0')", "1235" },
    { "Format(#2014-03-07 09:05:00#, 'dd/mm/yyyy hh:nn')", "07/03/2014 09:05" },
    { "Format('abc', 'dd/mm/yyyy')", "abc" },
    { "Abs(-3)", "3" },
};

TEST_F(JetSqlOnRowsTest, JetFunctions)
{
    for (const FunctionCase& c : kFunctions) {
        // Each expression goes through the rewrite as part of a whole SELECT, so its # dates and &
        // signs are translated before the functions run.
        EXPECT_EQ(Column(QStringLiteral("SELECT %1 AS V").arg(QString::fromUtf8(c.expression)), QStringLiteral("V")),
            QString::fromUtf8(c.text))
            << c.expression;
    }
}

TEST_F(JetSqlOnRowsTest, JetNestedJoinsRun)
{
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('acme')")));
    // Code 1 is acme's, as the first customer inserted.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblWork SET Work_CustomerCode = 1 WHERE Work_Desc='late'")));
    // The inner join keeps the one work with a customer; the left join keeps it even where
    // TblValue has no match.
    EXPECT_EQ(Column(QStringLiteral("SELECT TblCustomer.Customer_Name & ':' & TblWork.Work_Desc AS X FROM ((TblWork "
                                    "INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = TblCustomer.Customer_Code) "
                                    "LEFT JOIN TblValue ON TblValue.Value_LngValue = TblWork.Work_Code) WHERE 1=1 "),
                  QStringLiteral("X")),
        QStringLiteral("acme:late"));
}
}
