// The database convention: connection settings, the SQL trace, the messages on failure.
#include "common/DbOperation.h"
#include "common/ConnectionString.h"
#include "common/DatabaseCheck.h"
#include "common/SqlTrace.h"
#include "platform/ado/ConnectionPool.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/VaroxFixture.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
class DbOperationTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE TblProbe (Probe_Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Probe_Name TEXT COLLATE NOCASE DEFAULT '', Probe_Date TEXT, Probe_Sum REAL DEFAULT 0)"));
    }

    qint64 addProbe(const QString& name, qint64 key = 0)
    {
        DbOperation op;
        CADORecordset rs;
        if (!op.Open() || !op.OpenForSave(rs, QStringLiteral("TblProbe"), QStringLiteral("Probe_Code"), key))
            return 0;
        rs.WriteTextField(QStringLiteral("Probe_Name"), name);
        return op.FinishSave(rs, QStringLiteral("Probe_Code"));
    }
};

TEST_F(DbOperationTest, TraceIsWrittenOnlyWhileDebugIsSet)
{
    DbOperation op;
    ASSERT_TRUE(op.Open());
    op.Execute(QStringLiteral("DELETE FROM TblProbe WHERE Probe_Code = 1"));
    EXPECT_EQ(Ini(QStringLiteral("LastQuery"), QStringLiteral("<none>")), QStringLiteral("<none>"));

    SetIni(QStringLiteral("Debug"), 1);
    op.Execute(QStringLiteral("DELETE FROM TblProbe WHERE Probe_Name = ?"), { QStringLiteral("O'Brien") });
    EXPECT_EQ(Ini(QStringLiteral("LastQuery")), QStringLiteral("DELETE FROM TblProbe WHERE Probe_Name = 'O''Brien'"));
}

TEST_F(DbOperationTest, ConnStrReplacesTheDatabasePath)
{
    SetIni(QStringLiteral("MDBFile"), Path(QStringLiteral("elsewhere.sqlite;")));
    SetIni(QStringLiteral("ConnStr"), QStringLiteral("DATA SOURCE=") + DatabasePath());
    DbOperation op;
    EXPECT_TRUE(op.Open());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("elsewhere.sqlite"))));
}

TEST_F(DbOperationTest, MissingDatabaseShowsOneMessageAndCreatesNothing)
{
    const QString missing = Path(QStringLiteral("gone/vc_db.sqlite"));
    SetIni(QStringLiteral("MDBFile"), missing + u';');
    AnswerMessage(QStringLiteral("קובץ בסיס הנתונים לא נמצא"));
    EXPECT_EQ(addProbe(QStringLiteral("x")), 0);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral("-wal")));
}

TEST_F(DbOperationTest, AddNewReturnsNewKeysAndNeverReusesADeletedOne)
{
    const qint64 first = addProbe(QStringLiteral("א"));
    const qint64 second = addProbe(QStringLiteral("ב"));
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    Exec(QStringLiteral("DELETE FROM TblProbe WHERE Probe_Code = ?"), { second });
    EXPECT_EQ(addProbe(QStringLiteral("ג")), second + 1);
}

TEST_F(DbOperationTest, EditOfAVanishedRowShowsTheRecordMessage)
{
    const qint64 key = addProbe(QStringLiteral("א"));
    Exec(QStringLiteral("DELETE FROM TblProbe"));
    AnswerMessage(QStringLiteral("רשומה"));
    EXPECT_EQ(addProbe(QStringLiteral("ב"), key), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe")).toInt(), 0);
}

TEST_F(DbOperationTest, QuotedTextIsStoredAndFoundAgain)
{
    addProbe(QStringLiteral("ד'אמיקו O'Hara"));
    DbOperation op;
    ASSERT_TRUE(op.Open());
    CADORecordset rs;
    ASSERT_TRUE(op.Query(rs, QStringLiteral("SELECT Probe_Name FROM TblProbe WHERE Probe_Name = ?"),
        { QStringLiteral("ד'אמיקו o'hara") }));
    ASSERT_FALSE(rs.IsEOF());
    QString name;
    rs.ReadTextField(QStringLiteral("Probe_Name"), name);
    EXPECT_EQ(name, QStringLiteral("ד'אמיקו O'Hara"));
}

TEST_F(DbOperationTest, RangeEndingOnADayIncludesItsLastMinute)
{
    Exec(QStringLiteral("INSERT INTO TblProbe (Probe_Name, Probe_Date) VALUES ('late', '2026-12-15 23:59:00')"));
    Exec(QStringLiteral("INSERT INTO TblProbe (Probe_Name, Probe_Date) VALUES ('next', '2026-12-16 00:00:00')"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe WHERE Probe_Date >= #2026-12-01# AND "
                                    "Probe_Date <= #2026-12-15 23:59:59#"))
                  .toInt(),
        1);
}

// Inside a transaction a failed statement counts even where the caller does not look at its result: what
// follows is refused, Commit rolls the whole operation back, and the operation shows 61446 once, with the
// transaction already undone (another program writes meanwhile), and nothing after it commits on its own.
TEST_F(DbOperationTest, FailedStatementInsideATransactionRollsTheOperationBack)
{
    addProbe(QStringLiteral("kept"));
    Exec(QStringLiteral("CREATE TRIGGER RefuseRenames BEFORE UPDATE OF Probe_Name ON TblProbe "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    AnswerMessageWithDatabaseFree(QStringLiteral("רשומה"));
    {
        DbOperation op;
        ASSERT_TRUE(op.Open());
        ASSERT_TRUE(op.BeginTransaction());
        EXPECT_TRUE(op.Execute(QStringLiteral("INSERT INTO TblProbe (Probe_Name) VALUES ('new')")));
        op.Execute(QStringLiteral("UPDATE TblProbe SET Probe_Name = 'renamed'"));
        CADORecordset rs;
        EXPECT_FALSE(op.OpenForSave(rs, QStringLiteral("TblProbe"), QStringLiteral("Probe_Code"), 0));
        EXPECT_FALSE(op.Execute(QStringLiteral("INSERT INTO TblProbe (Probe_Name) VALUES ('after')")));
        EXPECT_FALSE(op.Commit());
    }
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT group_concat(Probe_Name) FROM TblProbe")).toString(), QStringLiteral("kept"));

    // An operation that ends without Commit leaves nothing either.
    {
        DbOperation op;
        ASSERT_TRUE(op.Open());
        ASSERT_TRUE(op.BeginTransaction());
        EXPECT_TRUE(op.Execute(QStringLiteral("DELETE FROM TblProbe")));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe")).toInt(), 1);
}

// No message waits for the user while a transaction holds the database. A refusal found inside the transaction
// undoes it first: what it wrote goes, nothing after it is written, and the commit says nothing more. A word on
// what the transaction wrote shows once it is committed, and never when it is undone.
TEST_F(DbOperationTest, MessagesOfATransactionShowOnlyOnceItHasEnded)
{
    AnswerMessageWithDatabaseFree(QStringLiteral("סירוב"));
    {
        DbOperation op;
        ASSERT_TRUE(op.Open());
        ASSERT_TRUE(op.BeginTransaction());
        EXPECT_TRUE(op.Execute(QStringLiteral("INSERT INTO TblProbe (Probe_Name) VALUES ('refused')")));
        op.Refuse(QStringLiteral("סירוב"));
        EXPECT_FALSE(op.Execute(QStringLiteral("INSERT INTO TblProbe (Probe_Name) VALUES ('after')")));
        EXPECT_FALSE(op.Commit());
    }
    EXPECT_EQ(Messages(), QStringList { "סירוב" });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe")).toInt(), 0);

    for (const bool commit : { false, true }) {
        SCOPED_TRACE(commit ? "committed" : "undone");
        const qsizetype shown = Messages().size();
        if (commit)
            AnswerMessageWithDatabaseFree(QStringLiteral("נשמר"));
        DbOperation op;
        ASSERT_TRUE(op.Open());
        ASSERT_TRUE(op.BeginTransaction());
        EXPECT_TRUE(op.Execute(QStringLiteral("INSERT INTO TblProbe (Probe_Name) VALUES ('told')")));
        op.TellAfterCommit(QStringLiteral("נשמר"));
        EXPECT_EQ(Messages().size(), shown) << "not while the transaction is open";
        if (commit)
            EXPECT_TRUE(op.Commit());
        else
            op.Rollback();
        EXPECT_EQ(Messages().size(), shown + (commit ? 1 : 0));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe")).toInt(), 1);
}

// A field the save could not write (a misspelt column) fails the save: no row without that value.
TEST_F(DbOperationTest, RowWithAFieldThatCouldNotBeWrittenIsNotSaved)
{
    AnswerMessage(QStringLiteral("רשומה"));
    DbOperation op;
    CADORecordset rs;
    ASSERT_TRUE(op.Open());
    ASSERT_TRUE(op.OpenForSave(rs, QStringLiteral("TblProbe"), QStringLiteral("Probe_Code"), 0));
    rs.WriteTextField(QStringLiteral("Probe_Name"), QStringLiteral("x"));
    rs.WriteDoubleField(QStringLiteral("Probe_Summ"), 12.5);
    EXPECT_EQ(op.FinishSave(rs, QStringLiteral("Probe_Code")), 0);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe")).toInt(), 0);
}

// An empty file where the database should be is "cannot open", never made into an empty database.
TEST_F(DbOperationTest, EmptyDatabaseFileIsNotOpenedAndStaysEmpty)
{
    const QString empty = Path(QStringLiteral("empty.sqlite"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetIni(QStringLiteral("MDBFile"), empty + u';');
    AnswerMessage(QStringLiteral("בסיס הנתונים"));
    EXPECT_EQ(addProbe(QStringLiteral("x")), 0);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// The database path setting ends with ";", and a folder's name may hold one too.
TEST_F(DbOperationTest, DatabasePathMayHoldASemicolon)
{
    const QString folder = Path(QStringLiteral("office;2"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(DatabasePath(), folder + QStringLiteral("/vc_db.sqlite")));
    SetIni(QStringLiteral("MDBFile"), folder + QStringLiteral("/vc_db.sqlite;"));
    EXPECT_EQ(DataSourceItem(Ini(QStringLiteral("MDBFile"))), u'"' + folder + QStringLiteral("/vc_db.sqlite\";"));
    EXPECT_GT(addProbe(QStringLiteral("x")), 0);
    EXPECT_EQ(DataSourceItem(QStringLiteral("/plain/vc_db.sqlite;")), QStringLiteral("/plain/vc_db.sqlite;"));
}

// A database the user may only read: lists read, a save says once that it may only be read and changes nothing.
TEST_F(DbOperationTest, ReadOnlyDatabaseReadsAndRefusesASaveWithOneMessage)
{
    addProbe(QStringLiteral("kept"));
    SetIni(QStringLiteral("ConnStr"), QStringLiteral("DATA SOURCE=") + DatabasePath() + QStringLiteral(";Mode=Read"));
    {
        DbOperation op;
        ASSERT_TRUE(op.Open());
        EXPECT_EQ(op.Scalar(QStringLiteral("SELECT Probe_Name FROM TblProbe")).toString(), QStringLiteral("kept"));
    }
    AnswerMessage(QStringLiteral("בסיס הנתונים פתוח לקריאה בלבד"));
    {
        // A save as the dialogs write it: each step that fails stops it, or leaves it for Commit to refuse.
        DbOperation op;
        CADORecordset rs;
        ASSERT_TRUE(op.Open());
        bool saved = op.BeginTransaction();
        if (saved) {
            op.Execute(QStringLiteral("DELETE FROM TblProbe"));
            saved = op.OpenForSave(rs, QStringLiteral("TblProbe"), QStringLiteral("Probe_Code"), 0)
                && op.FinishSave(rs, QStringLiteral("Probe_Code")) != 0;
            saved = op.Commit() && saved;
        }
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblProbe")).toInt(), 1);
}

// With "Network" 1 the database may be on another computer's shared folder: no WAL mode there.
TEST_F(DbOperationTest, NetworkSettingOpensWithTheRollbackJournal)
{
    SetIni(QStringLiteral("Network"), 1);
    DbOperation op;
    ASSERT_TRUE(op.Open());
    EXPECT_EQ(
        op.Scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toString(), QStringLiteral("delete"));
}

// Yes/No columns hold -1 and 0 only: a writer that stores 1, which "= True" would never find, fails at once.
// Integer flags (a status's "open", 1 or 0) are no Yes/No columns.
TEST_F(DbOperationTest, YesNoColumnsTakeOnlyTrueAndFalse)
{
    const struct {
        const char* insert;
        bool oneAllowed;
    } columns[] = {
        { "INSERT INTO TblCustomer (Customer_Name, Customer_IsAbroad) VALUES ('x', %1)", false },
        { "INSERT INTO TblWork (Work_IsOffer) VALUES (%1)", false },
        { "INSERT INTO TblWorkStatus (Status_Name, Status_IsOpen) VALUES ('x%1', %1)", true },
    };
    DbOperation op;
    ASSERT_TRUE(op.Open());
    for (const auto& column : columns) {
        for (const int value : { -1, 0, 1 }) {
            const QString sql = QString::fromLatin1(column.insert).arg(value);
            EXPECT_EQ(op.Execute(sql), value != 1 || column.oneAllowed) << sql.toStdString();
        }
    }
    EXPECT_TRUE(op.Execute(QStringLiteral("UPDATE TblWork SET Work_IsOffer = True WHERE Work_IsOffer = False")));
}

// A failed save shows one message, and where the failure names its cause the message says it: the database in
// use by another program (after the wait for it), the disk full, the file damaged; a failure of no such cause
// keeps 61446. A file met damaged is read on, and nothing more is written to it.
TEST_F(DbOperationTest, AFailedSaveShowsOneMessageThatNamesItsCause)
{
    addProbe(QStringLiteral("kept"));
    const int patience = CADODatabase::BusyTimeout();
    CADODatabase::SetBusyTimeout(300);
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    const QString pageCount = Scalar(QStringLiteral("SELECT page_count FROM pragma_page_count")).toString();

    const struct {
        const char* cause;
        std::function<void()> arrange;
        QString pragma; // run on the save's own connection before it begins
        QString message;
        std::function<void()> undo;
    } failures[] = {
        { "refused by a rule",
            [&] {
                Exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON TblProbe BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"));
            },
            {}, QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"),
            [&] { Exec(QStringLiteral("DROP TRIGGER Refuse")); } },
        { "busy",
            [&] {
                ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
                ASSERT_EQ(
                    other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('x')")), QStringLiteral("ok"));
            },
            {}, QStringLiteral("בשימוש של תוכנה אחרת"),
            [&] { ASSERT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok")); } },
        { "disk full", [] {}, QStringLiteral("PRAGMA max_page_count = ") + pageCount,
            QStringLiteral("אין מקום פנוי בדיסק"), [&] { ConnectionPool::CloseIdle(DatabasePath()); } },
        { "damaged", [&] { ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblProbe"))); }, {},
            QStringLiteral("בסיס הנתונים פגום"), [] {} },
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.cause);
        failure.arrange();
        const qsizetype before = Messages().size();
        AnswerMessage(failure.message);
        {
            DbOperation op;
            CADORecordset rs;
            ASSERT_TRUE(op.Open());
            if (!failure.pragma.isEmpty())
                op.Execute(failure.pragma);
            bool saved = op.BeginTransaction()
                && op.OpenForSave(rs, QStringLiteral("TblProbe"), QStringLiteral("Probe_Code"), 0);
            if (saved) {
                rs.WriteTextField(QStringLiteral("Probe_Name"), QString(40000, u'א'));
                saved = op.FinishSave(rs, QStringLiteral("Probe_Code")) != 0;
                saved = op.Commit() && saved;
            }
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(Messages().size(), before + 1) << Messages().mid(before).join(u'|').toStdString();
        failure.undo();
    }
    CADODatabase::SetBusyTimeout(patience);

    // The damaged file: other tables read as before, and a write to them is refused with the same message.
    EXPECT_GT(Scalar(QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'")).toDouble(), 0);
    AnswerMessage(QStringLiteral("בסיס הנתונים פגום"));
    {
        DbOperation op;
        ASSERT_TRUE(op.Open());
        EXPECT_FALSE(op.ExecuteOrWarn(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('y')")));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblBank WHERE Bank_Name = 'y'")).toInt(), 0);
    EXPECT_TRUE(DatabaseCheck::IsDamaged(DatabasePath()));
}
}

// The check of the file that the program starts with meets another program holding the whole file and waits for it
// on its own thread; the first write, which needs the check's verdict, waits for that check with the wait cursor
// up, and the cursor goes once the program's event loop runs again. A check that could not be made says nothing.
TEST_F(DbOperationTest, AWriteWaitingForTheStartUpCheckShowsTheWaitCursor)
{
    const auto waitShown = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    };
    const int patience = CADODatabase::BusyTimeout();
    CADODatabase::SetBusyTimeout(2000); // longer than the check takes to start waiting
    ConnectionPool::CloseIdle(DatabasePath());
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("UPDATE TblBank SET Bank_Name = Bank_Name")), QStringLiteral("ok"));
    QStringList told;
    DatabaseCheck::Begin([&told](const QString& text) { told << text; });
    ASSERT_TRUE(DatabaseCheck::InProgress());
    ASSERT_FALSE(waitShown());

    // What every first write does before it writes.
    EXPECT_EQ(DatabaseCheck::Settle(), DatabaseCheck::Result::NotChecked);
    EXPECT_TRUE(waitShown());
    QCoreApplication::processEvents();
    EXPECT_FALSE(waitShown());
    EXPECT_EQ(told, QStringList());
    ASSERT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));
    CADODatabase::SetBusyTimeout(patience);
}
