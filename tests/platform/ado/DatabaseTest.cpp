/*
 * Tests how CADODatabase opens, creates and writes database files, and what it refuses. The
 * DatabaseOpen and DatabaseCreate tests build their own files in temporary folders, while the
 * AdoTest ones start with a fresh seeded database and an open connection. Results are mostly
 * checked from outside the tested connection: file.Scalar reads through a separate SQLite handle,
 * so it sees committed data only, and folder listings show stray files. Failures are judged by the
 * return value together with the error text or cause the connection keeps.
 */
#include "AdoTestDatabase.h"

#include "platform/ado/ADORecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Hidden files are listed too, so a leftover whose name starts with a dot is not missed.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// SQLite's plain open creates a file that is missing, so the folder is listed afterwards to show
// that a mistyped path leaves nothing behind.
TEST(DatabaseOpen, MissingFileFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vc_db.sqlite"));
    CADODatabase db;
    EXPECT_FALSE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(path)));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(QLatin1Char(' ')).toStdString();
    // A statement on a connection that never opened must fail by its return value.
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer")));
}

TEST(DatabaseOpen, ErrorTextShowsTheConnectionStringWithoutThePassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.sqlite"));
    // Four spellings of the password: the long Jet key, a lower-case key, a quoted value holding a
    // semicolon, and a PWD value with a bare semicolon. The file is missing, so each open fails
    // and yields an error text.
    const QString connections[] = {
        AdoTestDatabase::ConnectionStringFor(path),
        QStringLiteral("Data Source=%1;password=Pa55-Secret").arg(path),
        QStringLiteral("PROVIDER=x;Password=\"Pa55;-Secret\";DATA SOURCE=%1").arg(path),
        QStringLiteral("PROVIDER=x;PWD=Pa55;-Secret;DATA SOURCE=%1").arg(path),
    };
    for (const QString& connection : connections) {
        CADODatabase db;
        ASSERT_FALSE(db.OpenConnection(connection));
        const QString text = db.GetErrorText();
        // The two halves are looked for separately: masking that stopped at the semicolon in
        // "Pa55;-Secret" would hide the first half and still show "-Secret".
        EXPECT_FALSE(text.contains(QLatin1String("Pa55"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Secret"))) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Connection String = "))) << text.toStdString();
        // The path must survive the masking, as it tells the reader which file failed, even where
        // it follows a password with a semicolon.
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        // The dot matches line breaks here, so the eight hex digits of the error code may stand on
        // a later line than the heading.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("\nCADODataBase Error.*[0-9a-f]{8}"), QRegularExpression::DotMatchesEverythingOption)))
            << text.toStdString();
    }
}

TEST_F(AdoTest, FailedStatementKeepsItsErrorWithoutThePassword)
{
    // A successful open leaves no error text, so what is read below comes from the failed
    // statement.
    EXPECT_TRUE(db.GetErrorText().isEmpty());
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("UPDATE NoSuchTable SET x=1")));
    const QString text = db.GetErrorText();
    EXPECT_TRUE(text.contains(QLatin1String("no such table: NoSuchTable"))) << text.toStdString();
    // The password's key stays with an empty value, and the rest of the connection string follows
    // unchanged.
    EXPECT_TRUE(text.contains(QLatin1String("Jet OLEDB:Database Password=;DATA SOURCE="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String(AdoTestDatabase::kPassword))) << text.toStdString();
}

TEST(DatabaseOpen, FileThatIsNoDatabaseFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vc_db.sqlite"));
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes is a plausible page size, so the file has to be refused for its content and not
    // for its length.
    junk.write(QByteArray(4096, 'x'));
    // Closing flushes QFile's buffer; without it the open below might still find an empty file.
    junk.close();
    CADODatabase db;
    EXPECT_FALSE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(path)));
    EXPECT_TRUE(db.GetErrorText().contains(QLatin1String("not a database"))) << db.GetErrorText().toStdString();
}

// SQLite would take an empty or foreign file for an empty database and write one over it: such a file is refused
// and stays byte for byte as it was, with no journal files beside it.
TEST(DatabaseOpen, EmptyOrForeignFileIsRefusedAndLeftAsItWas)
{
    // Nothing at all, the first ten bytes of SQLite's header, plain text, and a header with the
    // wrong digit. The last is 15 + 100 = 115 bytes, longer than SQLite's 100-byte header, so it
    // cannot be refused for being short.
    const QByteArray contents[] = { QByteArray(), QByteArray("SQLite for"), QByteArray("name,phone\n"),
        QByteArray("SQLite format 2") + QByteArray(100, '\0') };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vc_db.sqlite"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        CADODatabase db;
        EXPECT_FALSE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(path)));
        EXPECT_TRUE(db.GetErrorText().contains(QLatin1String("not a database"))) << db.GetErrorText().toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);
        // A -journal, -wal or -shm file left by the attempt would show up as a second entry.
        EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("vc_db.sqlite") });
    }
}

// Symbolic links (one written relative to where it stands, a chain of two, a linked folder) lead to the real file:
// its header is read there, so a database behind them is one and an empty file behind them is refused and left
// empty, as at its own path; the real path names the file itself.
TEST(DatabaseOpen, LinksLeadToTheRealFile)
{
    AdoTestDatabase file;
    const QString empty = file.Folder() + QStringLiteral("/empty.sqlite");
    QFile made(empty);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    QTemporaryDir links;
    // Makes a link called name in the links folder and returns its path. The target is stored as
    // given, so a relative one is resolved from the folder the link stands in, not from the
    // working directory.
    const auto link = [&links](const QString& target, const QString& name) {
        const QString path = links.filePath(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    };
    // The target is worked out from the links folder, because that is where the link will be
    // resolved.
    const QString relative = link(QDir(links.path()).relativeFilePath(file.Path()), QStringLiteral("relative"));
    // The target is the bare name of the link made above, so this path takes two steps to reach
    // the database.
    const QString chain = link(QStringLiteral("relative"), QStringLiteral("chain"));
    // Here the folder is the link and the file in it is a regular one, so looking at the last part
    // of the path alone would not find the link.
    const QString folder = link(file.Folder(), QStringLiteral("folder"));
    for (const QString& path : { relative, chain, folder + QStringLiteral("/vc_db.sqlite") }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(CADODatabase::IsDatabaseFile(path));
        EXPECT_EQ(CADODatabase::RealFilePath(path), file.Path());
        CADODatabase db;
        EXPECT_TRUE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(path))) << db.GetErrorText().toStdString();
    }
    // The same empty file is reached once by a link to itself and once through the linked folder.
    for (const QString& path : { link(empty, QStringLiteral("to empty")), folder + QStringLiteral("/empty.sqlite") }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CADODatabase::IsDatabaseFile(path));
        CADODatabase db;
        EXPECT_FALSE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(path)));
        EXPECT_EQ(db.LastError().cause, AdoError::Cause::NotDatabase);
        // The size is taken at the file's own path, to show that nothing was written through the
        // link.
        EXPECT_EQ(QFileInfo(empty).size(), 0);
    }
    // A path that leads nowhere comes back unchanged instead of empty, so it can still be named in
    // a message.
    EXPECT_EQ(CADODatabase::RealFilePath(links.filePath(QStringLiteral("gone/vc_db.sqlite"))),
        links.filePath(QStringLiteral("gone/vc_db.sqlite")));
}

// A path with ";" stands in quotes in the connection string; a quote inside it is doubled.
TEST(DatabaseOpen, QuotedDataSourceMayHoldSemicolonsAndQuotes)
{
    QTemporaryDir dir;
    // The folder name holds both characters that matter to the connection string: the separator
    // and the quote.
    const QString folder = dir.filePath(QStringLiteral("office;2 \"new\""));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/vc_db.sqlite");
    QString error;
    ASSERT_TRUE(CADODatabase::CreateDatabaseFile(path, QStringLiteral("CREATE TABLE T (a);"), &error));
    QString quoted = path;
    // Doubling turns office;2 "new" into office;2 ""new"", and DataSourceOf has to undo exactly
    // that.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    const QString connection = QStringLiteral("PROVIDER=SQLite;DATA SOURCE=\"%1\";").arg(quoted);
    EXPECT_EQ(CADODatabase::DataSourceOf(connection), path);
    CADODatabase db;
    EXPECT_TRUE(db.OpenConnection(connection)) << db.GetErrorText().toStdString();
    // Table T was created in this file, so the insert shows that the connection reached it and not
    // some other path cut at the semicolon.
    EXPECT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO T VALUES (1)")));
}

// "Mode=Read" (and a file the user may not write) opens for reading: reads work, every write fails, the file
// keeps its journal mode.
TEST_F(AdoTest, ReadOnlyConnectionReadsAndRefusesWrites)
{
    // Gives the reader a row to find, and the refused DELETE something it could have removed.
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('a')")));
    db.CloseConnection();
    CADODatabase reader;
    // The connection string already ends with a semicolon, so the mode can simply be appended.
    ASSERT_TRUE(reader.OpenConnection(file.ConnectionString() + QStringLiteral("Mode=Read;")))
        << reader.GetErrorText().toStdString();
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(reader.GetConnectionPtr(), QStringLiteral("SELECT Customer_Name FROM TblCustomer")));
    EXPECT_EQ(rs.CountRecords(), 1);
    EXPECT_FALSE(reader.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer")));
    // The test does not fix which step fails: SQLite can begin a transaction on a read-only
    // connection and refuse only the write, so the chain as a whole must not succeed.
    EXPECT_FALSE(reader.BeginTransaction()
        && reader.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('b')"))
        && reader.CommitTransaction());
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 1);
    // WAL mode is recorded in the file itself, so a separate connection sees whether the reader
    // changed it.
    EXPECT_EQ(
        file.Scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(AdoTest, OpenUsesWriteAheadLogging)
{
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")));
    QString mode;
    ASSERT_TRUE(rs.ReadTextField(QStringLiteral("journal_mode"), mode));
    EXPECT_EQ(mode, QStringLiteral("wal"));
}

namespace {
// Returns the journal mode as the given connection sees it, or a null string if the query fails,
// which matches none of the expected modes.
QString journalMode(CADODatabase& db)
{
    CADORecordset rs;
    QString mode;
    if (rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")))
        rs.ReadTextField(QStringLiteral("journal_mode"), mode);
    return mode;
}

// The path that reportedRemote answers for; a plain function captures nothing, so the test hands
// it over here.
QString s_remotePath;
// Stands in for the real file system check and reports one path as remote, so the test needs no
// network drive.
bool reportedRemote(const QString& path)
{
    return path == s_remotePath;
}
}

// WAL's index lives in one computer's memory: a file other computers may open, because it is on a network file
// system or because the caller says so, is turned to the rollback journal and stays so for every later
// connection. It is refused while a WAL connection elsewhere keeps it. (Its wait for a lock: LockWaitTest.)
TEST_F(AdoTest, FileSharedWithOtherComputersUsesTheRollbackJournal)
{
    EXPECT_EQ(journalMode(db), QStringLiteral("wal"));
    EXPECT_FALSE(CADODatabase::IsOnRemoteFileSystem(file.Path())); // a temporary folder is local

    CADODatabase shared;
    shared.SetSharedAcrossHosts(true);
    EXPECT_FALSE(shared.OpenConnection(file.ConnectionString())); // db keeps the file in WAL mode
    // Leaving WAL mode needs the file to itself, so the same open that just failed succeeds after
    // this close.
    db.CloseConnection();
    ASSERT_TRUE(shared.OpenConnection(file.ConnectionString())) << shared.GetErrorText().toStdString();
    EXPECT_EQ(journalMode(shared), QStringLiteral("delete"));
    shared.CloseConnection();

    // This connection was not marked as shared, yet it must find the rollback journal and not turn
    // the file back to WAL.
    ASSERT_TRUE(db.OpenConnection(file.ConnectionString()));
    EXPECT_EQ(journalMode(db), QStringLiteral("delete"));
    db.CloseConnection();

    // A path the file system check reports as remote needs no setting.
    AdoTestDatabase other;
    s_remotePath = other.Path();
    CADODatabase::SetRemoteFileSystemCheck(&reportedRemote);
    CADODatabase remote;
    // The result is kept and asserted only after the check is reset: a failing ASSERT returns at
    // once and would leave the static check in place for later tests.
    const bool opened = remote.OpenConnection(other.ConnectionString());
    CADODatabase::SetRemoteFileSystemCheck(nullptr);
    ASSERT_TRUE(opened) << remote.GetErrorText().toStdString();
    EXPECT_EQ(journalMode(remote), QStringLiteral("delete"));
}

TEST(DatabaseCreate, NewFileIsOwnerOnlyAndNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.sqlite"));
    QString error;
    ASSERT_TRUE(
        CADODatabase::CreateDatabaseFile(path, QStringLiteral("CREATE TABLE T (a); INSERT INTO T VALUES (1);"), &error))
        << error.toStdString();
    // Clears the read and write bits of the owner, which Qt reports both as User and as Owner.
    // Whatever remains would be access for the group or others, or an execute bit, so nothing may
    // remain.
    EXPECT_EQ(
        QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
        QFile::Permissions());
    // A second script on the same path must fail and give a reason; the statements below show that
    // T is still there and U was never made.
    EXPECT_FALSE(CADODatabase::CreateDatabaseFile(path, QStringLiteral("CREATE TABLE U (b);"), &error));
    EXPECT_FALSE(error.isEmpty());

    CADODatabase db;
    ASSERT_TRUE(db.OpenConnection(AdoTestDatabase::ConnectionStringFor(path)));
    EXPECT_TRUE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM T WHERE a=1")));
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM U")));
}

TEST(DatabaseCreate, FailingScriptLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.sqlite"));
    QString error;
    // The first statement is valid and the second fails, so the script breaks off after work has
    // begun, and the half-made file has to be removed.
    EXPECT_FALSE(CADODatabase::CreateDatabaseFile(
        path, QStringLiteral("CREATE TABLE T (a); INSERT INTO Nope VALUES (1);"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Nope"))) << error.toStdString();
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(QLatin1Char(' ')).toStdString();
}

TEST_F(AdoTest, RolledBackTransactionLeavesNothing)
{
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('a')")));
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblValue SET Value_LngValue = 5")));
    ASSERT_TRUE(db.RollbackTransaction());
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);
    // The seed rows hold 0 and 1000. Had the update survived, both would be 5 and the sum 10.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT sum(Value_LngValue) FROM TblValue")).toInt(), 1000);

    // A connection closed inside a transaction rolls it back as well; a committed one stays.
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('b')")));
    db.CloseConnection();
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);

    ASSERT_TRUE(db.OpenConnection(file.ConnectionString()));
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('c')")));
    ASSERT_TRUE(db.CommitTransaction());
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(), QStringLiteral("c"));
}

// A statement that fails inside a transaction spoils it, whether SQLite undid that statement alone (ABORT, FAIL)
// or the whole transaction (ROLLBACK, after which later statements would each commit on their own): later
// statements are refused and the commit rolls everything back. The next transaction starts clean.
TEST_F(AdoTest, FailedStatementSpoilsItsTransaction)
{
    // These are the three ways RAISE can end a statement, from undoing it alone to ending the
    // whole transaction.
    for (const char* raise : { "ABORT", "FAIL", "ROLLBACK" }) {
        SCOPED_TRACE(raise);
        // A TEMP trigger belongs to this connection and not to the database file. It is made
        // before the transaction begins, so the rollback does not remove it, and it fires on
        // TblValue alone, so the inserts into TblCustomer do not set it off.
        ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("CREATE TEMP TRIGGER Refuse BEFORE UPDATE ON TblValue "
                                                       "BEGIN SELECT RAISE(%1, 'refused by trigger'); END")
                                            .arg(QLatin1String(raise))));
        ASSERT_TRUE(db.BeginTransaction());
        ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('first')")));
        EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblValue SET Value_LngValue = 5")));
        EXPECT_TRUE(db.TransactionSpoiled());
        EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('later')")));
        EXPECT_FALSE(db.CommitTransaction());
        // The failed commit still ends the transaction, so the caller needs no rollback of its own
        // before the next one.
        EXPECT_FALSE(db.InTransaction());
        // The text must still name the first failure; the refused insert and the failed commit may
        // not replace it, or the cause would be lost.
        EXPECT_TRUE(db.GetErrorText().contains(QLatin1String("refused by trigger"))) << db.GetErrorText().toStdString();
        EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);
        EXPECT_EQ(file.Scalar(QStringLiteral("SELECT sum(Value_LngValue) FROM TblValue")).toInt(), 1000);
        // Frees the name for the next pass and shows that statements are accepted again after the
        // failed commit.
        ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("DROP TRIGGER Refuse")));
    }

    // A failure outside a transaction spoils nothing that follows; neither does one reported by a record set
    // after its transaction ended.
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("UPDATE NoSuchTable SET x = 1")));
    // No transaction is open at this point, so the call must leave no mark that the next
    // BeginTransaction would inherit.
    db.SpoilTransaction();
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('kept')")));
    EXPECT_TRUE(db.CommitTransaction());
    // The joined names show more than a count would: a leftover row from the loop would appear
    // beside "kept".
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT group_concat(Customer_Name) FROM TblCustomer")).toString(),
        QStringLiteral("kept"));

    // A failure a record set reports spoils the transaction it happened in.
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer")));
    db.SpoilTransaction();
    EXPECT_FALSE(db.CommitTransaction());
    // The delete itself succeeded, so the row is back only because the spoiled commit rolled it
    // back.
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 1);
}

TEST_F(AdoTest, AnotherConnectionReadsWhileOneWrites)
{
    // The transaction stays open with an uncommitted insert while the second connection opens and
    // reads; WAL lets a reader work beside a writer.
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('pending')")));
    CADODatabase companion;
    ASSERT_TRUE(companion.OpenConnection(file.ConnectionString()));
    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(companion.GetConnectionPtr(), QStringLiteral("SELECT Value_Desc FROM TblValue")));
    // The two seed rows, VAT and MinInvoice.
    EXPECT_EQ(rs.CountRecords(), 2);
    ASSERT_TRUE(rs.OpenQuery(companion.GetConnectionPtr(), QStringLiteral("SELECT Customer_Code FROM TblCustomer")));
    // The pending customer must not be visible to the other connection before the commit.
    EXPECT_TRUE(rs.IsEOF());
    // The commit must succeed while the companion and its record set are still open.
    ASSERT_TRUE(db.CommitTransaction());
}

TEST_F(AdoTest, TextWithQuoteStoredByParameterIsFoundAgain)
{
    // Mixes single and double quotes with other punctuation, so that text altered on the way in or
    // out would no longer compare equal.
    const QString name = QStringLiteral("O'Brien & Sons' \"R&D\" #1");
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES (?)"), { name }));
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT Customer_Name FROM TblCustomer")).toString(), name);

    CADORecordset rs;
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code FROM TblCustomer WHERE Customer_Name = ?"), { name }));
    EXPECT_EQ(rs.CountRecords(), 1);
    QString doubled = name;
    // In an SQL literal O'Brien becomes O''Brien. The literal and the parameter have to find the
    // same row, as both ways denote the same stored text.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    ASSERT_TRUE(rs.OpenQuery(db.GetConnectionPtr(),
        QStringLiteral("SELECT Customer_Code FROM TblCustomer WHERE Customer_Name = '%1'").arg(doubled)));
    EXPECT_EQ(rs.CountRecords(), 1);
    ASSERT_TRUE(db.ExecuteNoRecords(QStringLiteral("DELETE FROM TblCustomer WHERE Customer_Name = '%1'").arg(doubled)));
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 0);
}

TEST_F(AdoTest, RefusesWhatIsNotOneStatementWithItsParameters)
{
    // Refusal has to come before the first statement runs: if the UPDATE ran alone, the count
    // below would be 0 instead of 1.
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1; DELETE FROM TblValue")));
    // One placeholder with no value, then one with two values: the number given must match
    // exactly. SQLite itself would take an unbound parameter as NULL and wipe the column.
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblValue SET Value_StrValue = ?")));
    EXPECT_FALSE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblValue SET Value_StrValue = ?"), { 1, 2 }));
    EXPECT_FALSE(db.ExecuteNoRecords(QString()));
    EXPECT_EQ(file.Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_LngValue = 1000")).toInt(), 1);
    // A closing semicolon followed by blanks is still one statement.
    EXPECT_TRUE(db.ExecuteNoRecords(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1;  ")));
}
}
