// What a failure says about the database file, kept with the failure for the message that names it.
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"
#include "tests/support/DamagedDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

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

// A file without SQLite's header is no database at all, whatever it holds and however long it is (empty, text, whole
// pages of garbage or of one byte); one that starts with the header, or, cut short, with a part of it, is a damaged
// one.
TEST(FailureCause, AFileThatIsNotThereOrNoDatabaseSaysSo)
{
    QTemporaryDir dir;
    QByteArray pagesWithZeros(2048, '\x5A');
    pagesWithZeros[700] = '\0';
    const struct {
        const char* what;
        QString path;
        QByteArray content; // written when not null
        Cause cause;
    } files[] = {
        { "missing", dir.filePath(QStringLiteral("vc_db.sqlite")), {}, Cause::Missing },
        { "in a missing folder", dir.filePath(QStringLiteral("gone/vc_db.sqlite")), {}, Cause::Missing },
        { "whole pages of one byte", dir.filePath(QStringLiteral("junk.sqlite")), QByteArray(4096, '\xA5'),
            Cause::NotDatabase },
        { "whole pages of garbage", dir.filePath(QStringLiteral("pages.sqlite")), pagesWithZeros, Cause::NotDatabase },
        { "cut to a part of the header", dir.filePath(QStringLiteral("cut.sqlite")), QByteArray("SQLite fo"),
            Cause::Damaged },
        { "cut after the header", dir.filePath(QStringLiteral("short.sqlite")),
            QByteArray("SQLite format 3\0\x10\0\x02\x02\0\x40\x20\x20", 24), Cause::Damaged },
        // Neither is read: a pipe would wait for a writer.
        { "a folder", dir.path(), {}, Cause::NotDatabase },
        { "a pipe", dir.filePath(QStringLiteral("pipe.sqlite")), {}, Cause::NotDatabase },
        { "empty", dir.filePath(QStringLiteral("empty.sqlite")), QByteArray(""), Cause::NotDatabase },
        { "text", dir.filePath(QStringLiteral("notes.txt")), QByteArray("MDBFile=c:\\varox\\vc_db.mdb\r\n"),
            Cause::NotDatabase },
        { "text of whole pages", dir.filePath(QStringLiteral("page.txt")), QString(256, u'ש').toUtf8(),
            Cause::NotDatabase },
        { "UTF-16 text", dir.filePath(QStringLiteral("list.txt")),
            QByteArray("\xFF\xFE\xE9\x05\x0D\0\x0A\0", 8).repeated(64), Cause::NotDatabase },
        { "binary, not whole pages", dir.filePath(QStringLiteral("picture.png")),
            QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16).repeated(40), Cause::NotDatabase },
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.sqlite"))).constData(), 0600), 0);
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
        EXPECT_EQ(CADODatabase::IsForeignFile(file.path), file.cause == Cause::NotDatabase);
        if (!file.content.isNull()) {
            QFile in(file.path);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            EXPECT_EQ(in.readAll(), file.content) << "left as it was";
        }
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
