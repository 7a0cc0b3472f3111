#include "AdoTestDatabase.h"

#include "tests/support/DbClientProcess.h"

namespace {
const QString kInsert = QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('%1')");

// A connection of this program in the middle of a save, while the program opens the same file afresh (a
// nested operation, a report). The new open must leave the save's locks in place: were they lost, another
// program could write the file, or turn its journal, under the save.
class OpenKeepsLocksTest : public ::testing::Test {
protected:
    // shared: the file is worked on as one other computers share, with the rollback journal.
    void Start(bool shared)
    {
        ASSERT_TRUE(file.created);
        saving.SetSharedAcrossHosts(shared);
        ASSERT_TRUE(saving.OpenConnection(file.ConnectionString())) << saving.GetErrorText().toStdString();
        ASSERT_TRUE(saving.BeginTransaction()) << saving.GetErrorText().toStdString();
        ASSERT_TRUE(saving.ExecuteNoRecords(kInsert.arg(QStringLiteral("saving"))));

        CADODatabase fresh;
        fresh.SetSharedAcrossHosts(shared);
        ASSERT_TRUE(fresh.OpenConnection(file.ConnectionString())) << fresh.GetErrorText().toStdString();
        fresh.CloseConnection();

        if (shared) {
            ASSERT_EQ(other.Send(QStringLiteral("shared")), QStringLiteral("ok"));
        }
        // Not the program's long wait: the other program gives up while the save still holds the file.
        ASSERT_EQ(other.Send(QStringLiteral("busy 1000")), QStringLiteral("ok"));
        ASSERT_EQ(other.Send(QStringLiteral("open ") + file.ConnectionString()), QStringLiteral("ok"));
    }

    // Ends the save: the file holds what it saved alone, keeps its journal mode and is sound.
    void ExpectSavedAlone(const QString& journalMode)
    {
        EXPECT_TRUE(saving.CommitTransaction()) << saving.GetErrorText().toStdString();
        saving.CloseConnection();
        EXPECT_EQ(file.Scalar(QStringLiteral("SELECT group_concat(Customer_Name) FROM TblCustomer")).toString(),
            QStringLiteral("saving"));
        EXPECT_EQ(file.Scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toString(), journalMode);
        EXPECT_EQ(file.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    AdoTestDatabase file;
    CADODatabase saving;
    DbClientProcess other;
};

// With the rollback journal the save's write lock is a lock on the file itself. (In WAL mode it stands in the
// shared-memory file beside it, which a fresh open does not touch.)
TEST_F(OpenKeepsLocksTest, AnotherProgramCannotWriteUnderTheSave)
{
    ASSERT_NO_FATAL_FAILURE(Start(true));
    const QString answer = other.Send(kInsert.arg(QStringLiteral("other")));
    EXPECT_TRUE(answer.startsWith(QLatin1String("error")) && answer.contains(QLatin1String("locked")))
        << answer.toStdString();
    ExpectSavedAlone(QStringLiteral("delete"));
}

class OpenKeepsJournalTest : public OpenKeepsLocksTest, public ::testing::WithParamInterface<bool> { };

TEST_P(OpenKeepsJournalTest, AnotherProgramCannotTurnTheJournalUnderTheSave)
{
    const bool shared = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(shared));
    other.Send(QStringLiteral("PRAGMA journal_mode=") + (shared ? QStringLiteral("WAL") : QStringLiteral("DELETE")));
    EXPECT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));
    ExpectSavedAlone(shared ? QStringLiteral("delete") : QStringLiteral("wal"));
}

INSTANTIATE_TEST_SUITE_P(JournalModes, OpenKeepsJournalTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SharedFile" : "LocalFile"; });
}
