// What a failure says about the database file, kept with the failure for the message that names it.
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"
#include "tests/support/DamagedDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {
using Cause = AdoError::Cause;

// Restores the busy wait of every connection at the end of a test that shortens it.
struct BusyTimeoutGuard {
    explicit BusyTimeoutGuard(int ms) { CADODatabase::SetBusyTimeout(ms); }
    ~BusyTimeoutGuard() { CADODatabase::SetBusyTimeout(CADODatabase::kDefaultBusyTimeoutMs); }
};

bool insertCustomer(CADODatabase& db, const QString& name)
{
    return db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES (?)"), { name });
}
}

TEST(FailureCause, AFileThatIsNotThereOrNoDatabaseSaysSo)
{
    QTemporaryDir dir;
    const struct {
        const char* what;
        QString path;
        QByteArray content; // written when not null
        Cause cause;
    } files[] = {
        { "missing", dir.filePath(QStringLiteral("vc_db.sqlite")), {}, Cause::Missing },
        { "in a missing folder", dir.filePath(QStringLiteral("gone/vc_db.sqlite")), {}, Cause::Missing },
        { "header destroyed", dir.filePath(QStringLiteral("junk.sqlite")), QByteArray(4096, '\xA5'), Cause::Damaged },
        { "a folder", dir.path(), {}, Cause::Unknown },
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        if (!file.content.isNull()) {
            QFile out(file.path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.content);
        }
        CADODatabase db;
        EXPECT_FALSE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(file.path)));
        EXPECT_EQ(db.LastError().cause, file.cause) << db.GetErrorText().toStdString();
    }
}

// A write that meets another connection's transaction waits for it, then fails as busy; one to a file opened for
// reading fails as read-only; one that finds no room (the file may not grow) fails as a full disk, and the commit it
// spoiled keeps that cause; a read of damaged pages fails as damaged, while the other tables work on.
TEST_F(AdoTest, AFailedStatementSaysWhatItFoundAboutTheFile)
{
    ASSERT_TRUE(insertCustomer(db, QStringLiteral("kept")));
    const BusyTimeoutGuard patience(200);
    ASSERT_TRUE(db.OpenConnection(file.ConnectionString())); // again, with the short wait
    CADODatabase holder;
    ASSERT_TRUE(holder.OpenConnection(file.ConnectionString()));
    CADODatabase reader;
    ASSERT_TRUE(reader.OpenConnection(file.ConnectionString() + QStringLiteral("Mode=Read;")));

    const struct {
        const char* what;
        std::function<bool()> fail; // the failing step; false when it failed
        std::function<const AdoError&()> error;
        Cause cause;
    } failures[] = {
        { "busy",
            [&] {
                EXPECT_TRUE(holder.BeginTransaction() && insertCustomer(holder, QStringLiteral("held")));
                const bool begun = db.BeginTransaction();
                holder.RollbackTransaction();
                return begun;
            },
            [&]() -> const AdoError& { return db.LastError(); }, Cause::Busy },
        { "read-only", [&] { return insertCustomer(reader, QStringLiteral("x")); },
            [&]() -> const AdoError& { return reader.LastError(); }, Cause::ReadOnly },
        { "no room left",
            [&] {
                const QString pages
                    = file.Scalar(QStringLiteral("SELECT page_count FROM pragma_page_count")).toString();
                EXPECT_TRUE(db.ExecuteNoRecords(QStringLiteral("PRAGMA max_page_count = ") + pages));
                EXPECT_TRUE(db.BeginTransaction());
                insertCustomer(db, QString(20000, u'x'));
                insertCustomer(db, QStringLiteral("after"));
                return db.CommitTransaction();
            },
            [&]() -> const AdoError& { return db.LastError(); }, Cause::DiskFull },
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        EXPECT_FALSE(failure.fail());
        EXPECT_EQ(failure.error().cause, failure.cause) << failure.error().description.toStdString();
    }

    db.CloseConnection();
    holder.CloseConnection();
    reader.CloseConnection();
    ASSERT_TRUE(DamageTablePages(file.Path(), QStringLiteral("TblCustomer")));
    ASSERT_TRUE(db.OpenConnection(file.ConnectionString()));
    CADORecordset rs;
    EXPECT_FALSE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT Customer_Name FROM TblCustomer")));
    EXPECT_EQ(rs.LastError().cause, Cause::Damaged) << rs.GetErrorText().toStdString();
    EXPECT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblWork (Work_Desc) VALUES ('x')")));
}
