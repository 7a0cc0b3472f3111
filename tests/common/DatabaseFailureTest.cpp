// What the user is told when the database file cannot be written: a file system mounted read-only, a file-size
// limit, another computer that keeps the file in WAL mode, damage met in the middle of an operation.
#include "common/DatabaseCheck.h"
#include "common/DbOperation.h"
#include "common/NewDatabase.h"
#include "platform/ado/ConnectionPool.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/VaroxFixture.h"

#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

namespace {
class DatabaseFailureTest : public VaroxTest {
protected:
    // A save as the dialogs write it; true when it was committed.
    static bool SaveBank(const QString& name)
    {
        DbOperation op;
        if (!op.Open() || !op.BeginTransaction())
            return false;
        op.Execute(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES (?)"), { name });
        return op.Commit();
    }

    int Banks(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM TblBank WHERE Bank_Name = ?"), { name }).toInt();
    }

    QStringList MessagesOf(const std::function<void()>& action)
    {
        const qsizetype before = Messages().size();
        action();
        return Messages().mid(before);
    }
};
}

// SQLite cannot make its side files beside a file on a read-only file system and reports one of them missing;
// the user is told once that the database may only be read, in either journal mode.
TEST_F(DatabaseFailureTest, ADatabaseOnAReadOnlyFileSystemIsSaidReadOnlyOnce)
{
    const QString readOnly = DbOperation::CauseText(AdoError::Cause::ReadOnly);
    for (const bool rollbackJournal : { false, true }) {
        SCOPED_TRACE(rollbackJournal ? "rollback journal" : "WAL");
        SmallFileSystem disk(8);
        if (!disk.IsMounted())
            GTEST_SKIP() << disk.Reason().toStdString();
        const QString path = disk.Path(QStringLiteral("vc_db.sqlite"));
        QString error;
        ASSERT_TRUE(CreateNewDatabase(path, &error)) << error.toStdString();
        SetIni(QStringLiteral("MDBFile"), path + u';');
        SetIni(QStringLiteral("Network"), rollbackJournal ? 1 : 0);
        ASSERT_TRUE(SaveBank(QStringLiteral("before")));
        ConnectionPool::CloseIdle(path);
        ASSERT_TRUE(disk.MakeReadOnly());

        AnswerMessage(readOnly);
        EXPECT_EQ(MessagesOf([&] { EXPECT_FALSE(SaveBank(QStringLiteral("after"))); }), QStringList { readOnly });
        ConnectionPool::CloseIdle(path);
    }
}

// The system's signal for a file grown past the process's limit would end the program: instead the write fails
// as on a full disk, one message says so, nothing is written, and the program goes on.
TEST_F(DatabaseFailureTest, AWritePastTheFileSizeLimitIsToldAsAFullDisk)
{
    ASSERT_TRUE(SaveBank(QStringLiteral("before")));
    const qint64 largest
        = std::max(QFileInfo(DatabasePath()).size(), QFileInfo(DatabasePath() + QStringLiteral("-wal")).size());
    const auto signalBefore = std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit low = limit;
    low.rlim_cur = rlim_t(largest + 8192);
    const QString diskFull = DbOperation::CauseText(AdoError::Cause::DiskFull);
    AnswerMessage(diskFull);
    bool saved = true;
    const QStringList told = MessagesOf([&] {
        setrlimit(RLIMIT_FSIZE, &low);
        saved = SaveBank(QString(600000, u'א'));
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_FALSE(saved);
    EXPECT_EQ(told, QStringList { diskFull });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblBank WHERE length(Bank_Name) > 1000")).toInt(), 0);
    EXPECT_TRUE(SaveBank(QStringLiteral("after")));
    EXPECT_EQ(Banks(QStringLiteral("after")), 1);
}

// Another computer without "Network" 1 keeps the file in WAL mode, which this one (with it) may not use: the
// message says so and what to set, once, instead of a database in use.
TEST_F(DatabaseFailureTest, AnotherComputerInWalModeIsNamedWithWhatToSet)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_TRUE(other.Send(QStringLiteral("SELECT count(*) FROM TblBank")).startsWith(QLatin1String("value:")));
    ConnectionPool::CloseIdle(DatabasePath());
    SetIni(QStringLiteral("Network"), 1);
    const QString mixed = DbOperation::CauseText(AdoError::Cause::MixedJournal);
    ASSERT_TRUE(mixed.contains(QStringLiteral("Network=1")));
    AnswerMessage(mixed);
    EXPECT_EQ(MessagesOf([&] { EXPECT_FALSE(SaveBank(QStringLiteral("x"))); }), QStringList { mixed });
    EXPECT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));
    EXPECT_TRUE(SaveBank(QStringLiteral("y"))) << "once the other computer has let go";
}

// A record set that steps onto a damaged page (a statement the operation did not run itself) marks the file: the
// operation's write is undone with one message that says the file is damaged, and nothing more is written to it.
TEST_F(DatabaseFailureTest, DamageMetByAnyStatementUndoesTheWriteAndStopsEveryWriteAfterIt)
{
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                        "INSERT INTO TblCustomer (Customer_Name) SELECT 'לקוח ' || i FROM n"));
    const QList<qint64> leaves = TableLeafPages(DatabasePath(), QStringLiteral("TblCustomer"));
    ASSERT_GT(leaves.size(), 10);
    ASSERT_TRUE(GarblePage(DatabasePath(), leaves[5]));

    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    AnswerMessage(damaged);
    const QStringList told = MessagesOf([&] {
        DbOperation op;
        ASSERT_TRUE(op.Open());
        ASSERT_TRUE(op.BeginTransaction());
        EXPECT_TRUE(op.Execute(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('before')")));
        CADORecordset rs;
        rs.SetForwardOnly(true);
        ASSERT_TRUE(rs.OpenQuery(op.Database().GetConnectionPtr(), QStringLiteral("SELECT * FROM TblCustomer")));
        while (!rs.IsEOF() && rs.MoveNext()) { }
        EXPECT_FALSE(op.Commit());
    });
    EXPECT_EQ(told, QStringList { damaged });
    EXPECT_TRUE(DatabaseCheck::IsDamaged(DatabasePath()));
    AnswerMessage(damaged);
    EXPECT_EQ(MessagesOf([&] { EXPECT_FALSE(SaveBank(QStringLiteral("after"))); }), QStringList { damaged });
    EXPECT_EQ(Banks(QStringLiteral("before")) + Banks(QStringLiteral("after")), 0);
}
