#include "AdoTestDatabase.h"

#include "platform/ado/LockWait.h"
#include "tests/support/DbClientProcess.h"

#include <QThread>

namespace {
int told = 0;
QThread* toldOn = nullptr;

void tell()
{
    ++told;
    toldOn = QThread::currentThread();
}

// Another program (a real second process) holds the write lock while a connection of this one writes: the write
// waits, with the wait told once to the observer on the waiting thread, then fails as busy; once the lock is let go
// the same connection writes. A wait that needs no lock tells nothing. Both journal modes.
class LockWaitTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(file.created);
        CADODatabase::SetBusyTimeout(LockWait::kNoticeMs * 3);
        LockWait::SetObserver(tell);
        told = 0;
        toldOn = nullptr;
    }
    void TearDown() override
    {
        LockWait::SetObserver(nullptr);
        CADODatabase::SetBusyTimeout(CADODatabase::kDefaultBusyTimeoutMs);
    }

    AdoTestDatabase file;
    DbClientProcess other;
};
}

TEST_P(LockWaitTest, AWaitForAnotherProgramsLockIsToldOnceThenFailsAsBusy)
{
    const bool shared = GetParam();
    CADODatabase db;
    db.SetSharedAcrossHosts(shared);
    ASSERT_TRUE(db.OpenConnection(file.ConnectionString())) << db.GetErrorText().toStdString();
    const QString insert = QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('כאן')");
    ASSERT_TRUE(db.ExecuteNoRecords(insert));
    EXPECT_EQ(told, 0);

    if (shared) {
        ASSERT_EQ(other.Send(QStringLiteral("shared")), QStringLiteral("ok"));
    }
    ASSERT_EQ(other.Send(QStringLiteral("open ") + file.ConnectionString()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1")), QStringLiteral("ok"));
    EXPECT_FALSE(db.BeginTransaction());
    EXPECT_EQ(db.LastError().cause, AdoError::Cause::Busy) << db.GetErrorText().toStdString();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toldOn, QThread::currentThread());

    ASSERT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
    EXPECT_TRUE(db.BeginTransaction()) << db.GetErrorText().toStdString();
    EXPECT_TRUE(db.ExecuteNoRecords(insert));
    EXPECT_TRUE(db.CommitTransaction());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(JournalModes, LockWaitTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rollback" : "Wal"; });
