#include "tests/app/MainProgramFixture.h"

#include "app/VaroxApp.h"
#include "billing/lists/InvoiceStore.h"
#include "common/DatabaseCheck.h"
#include "common/DatabaseSalvage.h"
#include "common/DbOperation.h"
#include "common/NewDatabase.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"
#include "platform/ado/ConnectionPool.h"
#include "platform/ado/DatabaseCompactor.h"
#include "resources/main/resource.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/ForeignDatabaseFile.h"
#include "tests/support/LinkedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

namespace {
const QString kDone = QStringLiteral("הפעולה הצליחה.");
const QString kInUse = QStringLiteral("לא ניתן לתקן את בסיס הנתונים כל עוד הוא פתוח בתוכנה אחרת או במחשב אחר. "
                                      "סגרו את שאר התוכנות של המערכת, בכל המחשבים, ונסו שוב.");

class AppRepairDatabaseTest : public MainProgramTest {
protected:
    // Fills the database with rows and deletes them again, so compaction has space to give back.
    void FillAndEmpty(const QString& path)
    {
        SetIni(QStringLiteral("MDBFile"), path + u';');
        Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                            "INSERT INTO TblBank (Bank_Name) SELECT ? || i FROM n"),
            { QString(400, u'א') });
        Exec(QStringLiteral("DELETE FROM TblBank WHERE Bank_Name LIKE ?"), { QString(400, u'א') + u'%' });
        Exec(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES (?)"), { QStringLiteral("בנק הבדיקה") });
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Repair(const QString& expectedMessage)
    {
        AnswerMessage(expectedMessage);
        const qsizetype before = Messages().size();
        CVaroxDoc doc;
        doc.OnRepairDatabase();
        EXPECT_EQ(Messages().mid(before), QStringList { expectedMessage });
    }

    int Banks(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM TblBank WHERE Bank_Name = ?"), { name }).toInt();
    }

    void ExpectSoundDatabase()
    {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT * FROM pragma_integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_FALSE(QFile::exists(DatabasePath() + QStringLiteral("-journal")));
    }

    QString OpenLine(const QString& path = QString()) const
    {
        return QStringLiteral("open DATA SOURCE=") + (path.isEmpty() ? DatabasePath() : path);
    }

    // The ways an office reaches its database through symbolic links, from a folder of links apart from the
    // database's own: a link to the file, one written relative to where it stands, a chain of two links, and the
    // file in a linked folder.
    struct Linked {
        const char* kind;
        QString path;
        QString link; // the link that must stay one
        QString target; // what that link says it points to
    };
    QList<Linked> LinkedPaths()
    {
        const QString links = Path(QStringLiteral("links"));
        QDir().mkpath(links);
        const QStringList made = LinkedDatabasePaths(DatabasePath(), links);
        const QString relative = links + QStringLiteral("/relative.sqlite");
        const QString chain = links + QStringLiteral("/chain.sqlite");
        if (!QFileInfo(relative).isSymLink()) {
            EXPECT_TRUE(QFile::link(QStringLiteral("../vc_db.sqlite"), relative));
            EXPECT_TRUE(QFile::link(QStringLiteral("relative.sqlite"), chain));
        }
        const QString folder = QFileInfo(made[1]).path();
        QList<Linked> linked = {
            { "a link to the file", made[0], made[0], {} },
            { "a relative link", relative, relative, {} },
            { "a chain of links", chain, chain, {} },
            { "a linked folder", made[1], folder, {} },
        };
        for (Linked& one : linked)
            one.target = LinkText(one.link);
        return linked;
    }

    static QString LinkText(const QString& link)
    {
        const QByteArray name = QFile::encodeName(link);
        QByteArray target(4096, '\0');
        const ssize_t size = ::readlink(name.constData(), target.data(), size_t(target.size()));
        return size < 0 ? QString() : QFile::decodeName(target.left(size));
    }

    // The files of a folder whose names say they are a damaged copy, a salvage or a compaction copy.
    static QStringList Leftovers(const QString& folder)
    {
        return QDir(folder).entryList(
            { QStringLiteral("*damaged*"), QStringLiteral("*salvage*"), QStringLiteral("*_comp*") }, QDir::Files);
    }

    // A customer added as the user adds one, through the customer list and its details dialog.
    void AddCustomerThroughTheProgram(const QString& name)
    {
        AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
        driver.Answer<CCustomerDlg>([name](CCustomerDlg& d) {
            d.Type(IDC_CUST_NAME, name);
            return d.Click(IDC_DETAILS_SAVE);
        });
        driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) { return d.Click(IDCANCEL); });
        CCustomerListDlg list;
        list.m_bAddNew = true;
        list.DoModal();
    }

    // How many customers of that name the file holds, read straight from the file itself.
    static int CustomersIn(const QString& realFile, const QString& name)
    {
        ConnectionPool::CloseIdle(realFile);
        CADODatabase db;
        if (!db.OpenConnection(QStringLiteral("DATA SOURCE=") + realFile))
            return -1;
        CADORecordset rs;
        if (!rs.OpenQuery(db.GetConnectionPtr(),
                QStringLiteral("SELECT count(*) FROM TblCustomer WHERE Customer_Name = ?"), { name })
            || rs.IsEOF())
            return -1;
        return rs.GetFieldValue(0).toInt();
    }

    // An open invoice of 100 and its VAT for a new customer.
    InvoiceRecord NewInvoice()
    {
        InvoiceRecord invoice;
        invoice.customerCode = int(AddCustomer(QStringLiteral("אורן תרגומים")));
        invoice.issue = invoice.due = FixedNow();
        invoice.statusCode = 1;
        invoice.net = 100;
        invoice.vat = 18;
        invoice.total = 118;
        return invoice;
    }
};
}

// The database the settings name is the one compacted; the default file beside it is not touched.
TEST_F(AppRepairDatabaseTest, RepairCompactsTheDatabaseTheSettingsName)
{
    const QString other = Path(QStringLiteral("office/other.sqlite"));
    QDir().mkpath(Path(QStringLiteral("office")));
    QString error;
    ASSERT_TRUE(CreateNewDatabase(other, &error)) << error.toStdString();
    FillAndEmpty(other);
    const qint64 before = QFileInfo(other).size();
    const QByteArray defaultBytes = Bytes(DatabasePath());

    Repair(QStringLiteral("הפעולה הצליחה."));

    EXPECT_LT(QFileInfo(other).size(), before);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT count(*) FROM TblBank WHERE Bank_Name = ?"), { QStringLiteral("בנק הבדיקה") })
            .toInt(),
        1);
    EXPECT_EQ(QFileInfo(other).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    EXPECT_FALSE(QFile::exists(DatabaseCompactor::CopyPath(other)));
    EXPECT_EQ(Bytes(DatabasePath()), defaultBytes);
}

TEST_F(AppRepairDatabaseTest, StaleCopyIsRemoved)
{
    QFile stale(DatabaseCompactor::CopyPath(DatabasePath()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over from an earlier attempt");
    stale.close();
    Repair(QStringLiteral("הפעולה הצליחה."));
    EXPECT_FALSE(QFile::exists(DatabaseCompactor::CopyPath(DatabasePath())));
    EXPECT_GT(Scalar(QStringLiteral("SELECT count(*) FROM TblBank")).toInt(), 0);
}

TEST_F(AppRepairDatabaseTest, MissingDatabaseFailsAndMakesNoFile)
{
    SetIni(QStringLiteral("MDBFile"), Path(QStringLiteral("gone.sqlite")) + u';');
    Repair(QStringLiteral("הפעולה נכשלה."));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("gone.sqlite"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("gone_comp.sqlite"))));
}

// A damaged database is never replaced by whatever a compaction of it gives: it stays byte for byte.
TEST_F(AppRepairDatabaseTest, DamagedDatabaseStaysAsItWas)
{
    FillAndEmpty(DatabasePath());
    QFile file(DatabasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    for (qint64 offset = pageSize; offset + 64 < file.size(); offset += pageSize) {
        file.seek(offset);
        file.write(QByteArray(64, '\xA5'));
    }
    file.close();
    const QByteArray damaged = Bytes(DatabasePath());

    QString error;
    EXPECT_EQ(DatabaseCompactor::Compact(DatabasePath(), &error), DatabaseCompactor::Result::Damaged);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Bytes(DatabasePath()), damaged);
    EXPECT_FALSE(QFile::exists(DatabaseCompactor::CopyPath(DatabasePath())));
}

// Another program of this computer with the database open, idle or in the middle of a save: the repair refuses
// and says why, and everything that program writes stays.
TEST_F(AppRepairDatabaseTest, RepairRefusesWhileAnotherProgramHasTheDatabaseOpen)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(OpenLine()), QStringLiteral("ok"));
    ASSERT_TRUE(other.Send(QStringLiteral("SELECT count(*) FROM TblBank")).startsWith(QLatin1String("value:")));
    Repair(kInUse);
    EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('אחרי')")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('באמצע')")), QStringLiteral("ok"));
    Repair(kInUse);
    EXPECT_EQ(other.Send(QStringLiteral("commit")), QStringLiteral("ok"));
    EXPECT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));

    Repair(kDone);
    EXPECT_EQ(Banks(QStringLiteral("אחרי")), 1);
    EXPECT_EQ(Banks(QStringLiteral("באמצע")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toString(), QStringLiteral("wal"));
    ExpectSoundDatabase();
}

// Another office computer works with the rollback journal and keeps no lock while idle, so it cannot be seen;
// the repair works in place, so what that computer writes after it is kept. One in the middle of a save makes
// the repair refuse.
TEST_F(AppRepairDatabaseTest, RepairKeepsWhatAnotherComputerWritesAfterIt)
{
    SetIni(QStringLiteral("Network"), 1);
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES (?)"), { QStringLiteral("בנק הבדיקה") });
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("shared")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(OpenLine()), QStringLiteral("ok"));
    ASSERT_TRUE(other.Send(QStringLiteral("SELECT count(*) FROM TblBank")).startsWith(QLatin1String("value:")));
    Repair(kDone);
    EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('אחרי')")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('באמצע')")), QStringLiteral("ok"));
    Repair(kInUse);
    EXPECT_EQ(other.Send(QStringLiteral("commit")), QStringLiteral("ok"));

    EXPECT_EQ(Banks(QStringLiteral("אחרי")), 1);
    EXPECT_EQ(Banks(QStringLiteral("באמצע")), 1);
    EXPECT_EQ(Banks(QStringLiteral("בנק הבדיקה")), 1);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toString(), QStringLiteral("delete"));
    ExpectSoundDatabase();
}

// A program killed (kill -9) in the middle of a save leaves its unfinished transaction behind, in either journal
// mode: the repair keeps what was committed, drops what was not, and leaves a sound file.
TEST_F(AppRepairDatabaseTest, RepairAfterAProgramKilledMidSaveKeepsOnlyWhatWasCommitted)
{
    for (const bool shared : { false, true }) {
        SCOPED_TRACE(shared ? "rollback journal" : "WAL");
        // The checks of the round before keep their connection only until the event loop turns, as the
        // program's would: another computer then finds the file free to change to its journal.
        ConnectionPool::CloseIdle(DatabasePath());
        const QString committed = shared ? QStringLiteral("נשמר 2") : QStringLiteral("נשמר 1");
        DbClientProcess other;
        if (shared) {
            ASSERT_EQ(other.Send(QStringLiteral("shared")), QStringLiteral("ok"));
        }
        ASSERT_EQ(other.Send(OpenLine()), QStringLiteral("ok"));
        ASSERT_EQ(other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('%1')").arg(committed)),
            QStringLiteral("ok"));
        ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
        ASSERT_EQ(
            other.Send(QStringLiteral("INSERT INTO TblBank (Bank_Name) SELECT 'לא נשמר' || Bank_Code FROM TblBank")),
            QStringLiteral("ok"));
        ASSERT_EQ(other.Send(QStringLiteral("UPDATE TblBank SET Bank_Name = 'שונה'")), QStringLiteral("ok"));
        other.Kill();

        Repair(kDone);
        EXPECT_EQ(Banks(committed), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblBank WHERE Bank_Name LIKE 'לא נשמר%' OR "
                                        "Bank_Name = 'שונה'"))
                      .toInt(),
            0);
        ExpectSoundDatabase();
    }
}

TEST(DatabaseCompactorCopyTest, CopyStandsBesideTheDatabase)
{
    EXPECT_EQ(
        DatabaseCompactor::CopyPath(QStringLiteral("/a/b/vc_db.sqlite")), QStringLiteral("/a/b/vc_db_comp.sqlite"));
    EXPECT_EQ(DatabaseCompactor::CopyPath(QStringLiteral("/a/data")), QStringLiteral("/a/data_comp"));
}

// A database with damaged pages: the program says so when it starts, a billing save is refused with the same words
// and writes nothing, and the repair salvages it: the damaged file is kept beside it as it was, and saving works
// again on the new one.
TEST_F(AppRepairDatabaseTest, ADamagedDatabaseIsSaidSoAtTheStartAndWrittenToOnlyOnceRepaired)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    InvoiceRecord invoice = NewInvoice();
    const CInvoiceStore taxInvoices(DocumentListKind::Tax());
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblBank")));
    const QByteArray damagedBytes = DatabaseBytes(DatabasePath());

    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    AnswerMessage(damaged);
    CVaroxApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(DatabaseCheck::Settle(), DatabaseCheck::Result::Damaged);
    EXPECT_EQ(Messages(), QStringList { damaged });
    AnswerMessage(damaged);
    EXPECT_EQ(taxInvoices.SaveInvoice(invoice, true), 0);
    EXPECT_EQ(Messages(), (QStringList { damaged, damaged }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt(), 1) << "reading goes on";

    AnswerMessage(QStringLiteral("בסיס הנתונים היה פגום"));
    CVaroxDoc doc;
    doc.OnRepairDatabase();
    ASSERT_EQ(Messages().size(), 3);
    const QString kept = DatabaseSalvage::KeptPathFor(DatabasePath(), FixedNow());
    EXPECT_EQ(DatabaseBytes(kept), damagedBytes);
    EXPECT_TRUE(Messages().last().contains(QStringLiteral("TblCustomer: 1,"))) << Messages().last().toStdString();
    EXPECT_TRUE(Messages().last().contains(QStringLiteral("TblBank: 0 (חסרות שורות)")));
    ExpectSoundDatabase();
    EXPECT_NE(taxInvoices.SaveInvoice(invoice, true), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), 1);
}

// A file that is no database of the program (a text file, an empty file, another program's database in either journal
// mode, random bytes, an archive, zeros, a PDF, a folder, a pipe) named by the settings, by "MDBFile" or inside
// "ConnStr": the program's start says so, naming the file and the setting that names it, and sends no one to the
// repair; a save is refused with the same words; the repair, run all the same, says why it cannot help. Nothing is
// written to the file or beside it, also where "Network" says that other computers share the database (another
// program's WAL database is not turned to the rollback journal).
TEST_F(AppRepairDatabaseTest, AFileThatIsNoDatabaseIsSaidSoAndNotRepaired)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    InvoiceRecord invoice = NewInvoice();
    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    for (const char* setting : { "MDBFile", "ConnStr" }) {
        for (const int network : { 0, 1 }) {
            SetIni(QStringLiteral("Network"), network);
            const QString folder = QString::fromLatin1(setting) + QLatin1String(network ? "-shared" : "-local");
            for (const ForeignDatabaseFile& file : MakeForeignDatabaseFiles(Path(folder))) {
                SCOPED_TRACE(std::string(setting) + ", Network " + std::to_string(network) + ", " + file.kind);
                if (QLatin1String(setting) == QLatin1String("ConnStr"))
                    SetIni(
                        QStringLiteral("ConnStr"), QStringLiteral("PROVIDER=SQLite;DATA SOURCE=") + file.path + u';');
                else
                    SetIni(QStringLiteral("MDBFile"), file.path + u';');
                const QString told = DbOperation::NotDatabaseText(file.path);
                // The path as it reads, without the marks that keep each of its names in its own direction.
                EXPECT_TRUE(
                    QString(told).remove(QRegularExpression(QStringLiteral("[\u2066-\u2069]"))).contains(file.path));
                EXPECT_TRUE(told.contains(QStringLiteral("ההגדרה %1 ").arg(QString::fromLatin1(setting))));
                EXPECT_TRUE(told.contains(QStringLiteral("אינו בסיס נתונים של התוכנה")));
                EXPECT_TRUE(told.contains(QStringLiteral("תיקון בסיס הנתונים לא יעזור")));

                AnswerMessage(told);
                CVaroxApp app;
                ASSERT_TRUE(app.InitInstance());
                EXPECT_EQ(DatabaseCheck::Settle(), DatabaseCheck::Result::NotDatabase);
                EXPECT_FALSE(DatabaseCheck::IsDamaged(file.path));
                EXPECT_EQ(Messages(), QStringList { told });
                AnswerMessage(told);
                EXPECT_EQ(CInvoiceStore(DocumentListKind::Tax()).SaveInvoice(invoice, true), 0);
                EXPECT_EQ(Messages(), (QStringList { told, told }));
                Repair(QStringLiteral("לא ניתן לתקן את בסיס הנתונים. ") + told);
                // Run on its own, the salvage says the same of a file that is no SQLite database at all.
                QString why;
                if (!file.IsSqlite()) {
                    EXPECT_EQ(DatabaseSalvage(file.path).Run(&why), DatabaseSalvage::Result::NotDatabase);
                }
                EXPECT_FALSE(Messages().contains(damaged));
                EXPECT_TRUE(file.Unchanged());
                driver.ClearLog();
            }
        }
    }
    SetIni(QStringLiteral("Network"), 0);

    // The office's database brought back in place of the last one: the program's again, and saved to.
    const QString named = CADODatabase::DataSourceOf(Ini(QStringLiteral("ConnStr")));
    ConnectionPool::CloseIdle(named);
    ASSERT_TRUE(QFile::remove(named));
    ConnectionPool::CloseIdle(DatabasePath());
    ASSERT_TRUE(QFile::copy(DatabasePath(), named));
    CVaroxApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(DatabaseCheck::Settle(), DatabaseCheck::Result::Sound);
    EXPECT_NE(CInvoiceStore(DocumentListKind::Tax()).SaveInvoice(invoice, true), 0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// A sound database reached through a symbolic link (a link to the file, or the file in a linked folder) is never
// called damaged: the start's check finds it sound, and a save writes to it.
TEST_F(AppRepairDatabaseTest, ADatabaseReachedThroughALinkIsSoundAndWrittenTo)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    InvoiceRecord invoice = NewInvoice();
    int saved = 0;
    for (const QString& path : LinkedDatabasePaths(DatabasePath(), Path(QString()))) {
        SCOPED_TRACE(path.toStdString());
        SetIni(QStringLiteral("MDBFile"), path + u';');
        CVaroxApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(DatabaseCheck::Settle(), DatabaseCheck::Result::Sound);
        EXPECT_FALSE(DatabaseCheck::IsDamaged(path));
        EXPECT_NE(CInvoiceStore(DocumentListKind::Tax()).SaveInvoice(invoice, true), 0);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice")).toInt(), ++saved);
    }
}

// The file is damaged after a clean start: the first write that meets the damage is refused with one message that
// says so, and no write after it reaches the file, also one to a table that reads well.
TEST_F(AppRepairDatabaseTest, DamageHitByAWriteAfterACleanStartStopsEveryWriteAfterIt)
{
    SetIni(QStringLiteral("FirstRun"), 0);
    InvoiceRecord invoice = NewInvoice();
    CVaroxApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(DatabaseCheck::Settle(), DatabaseCheck::Result::Sound);
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblInvoice")));

    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    AnswerMessage(damaged);
    EXPECT_EQ(CInvoiceStore(DocumentListKind::Tax()).SaveInvoice(invoice, true), 0);
    EXPECT_EQ(Messages(), QStringList { damaged });
    const QByteArray afterwards = DatabaseBytes(DatabasePath());
    AnswerMessage(damaged);
    EXPECT_EQ(CInvoiceStore(DocumentListKind::Deal()).SaveInvoice(invoice, true), 0);
    EXPECT_EQ(Messages(), (QStringList { damaged, damaged }));
    EXPECT_EQ(DatabaseBytes(DatabasePath()), afterwards);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceDeal")).toInt(), 0);
}

// A copy with garbled pages in the middle of a table, and a table whose top page is gone: the repair brings back
// every row of the pages left whole, with its values and key, says so per table, and keeps counting keys from
// where the damaged file stood.
TEST_F(AppRepairDatabaseTest, RepairSalvagesEveryRowOfTheUndamagedPages)
{
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                        "INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Phone) "
                        "SELECT i, 'לקוח ' || i, printf('03-%07d', i) FROM n"));
    Exec(QStringLiteral("DELETE FROM TblCustomer WHERE Customer_Code > 2990"));
    const qint64 banks = Scalar(QStringLiteral("SELECT count(*) FROM TblBank")).toLongLong();
    ASSERT_GT(banks, 0);
    const QList<qint64> leaves = TableLeafPages(DatabasePath(), QStringLiteral("TblCustomer"));
    ASSERT_GT(leaves.size(), 20);
    // Two neighbouring pages, one on its own further on, and the first and last pages of the table.
    QList<qint64> lost;
    for (const qsizetype index : { qsizetype(0), qsizetype(7), qsizetype(8), qsizetype(15), leaves.size() - 1 }) {
        lost += RowKeysOnPage(DatabasePath(), leaves[index]);
        ASSERT_TRUE(GarblePage(DatabasePath(), leaves[index]));
    }
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblWorkStatus")));

    AnswerMessage(QStringLiteral("בסיס הנתונים היה פגום"));
    CVaroxDoc doc;
    doc.OnRepairDatabase();

    QList<qint64> expected;
    for (qint64 key = 1; key <= 2990; ++key) {
        if (!lost.contains(key))
            expected << key;
    }
    QList<qint64> found;
    {
        DbOperation op;
        CADORecordset rs;
        ASSERT_TRUE(op.Open());
        ASSERT_TRUE(op.Query(rs,
            QStringLiteral("SELECT Customer_Code, Customer_Name, Customer_Phone FROM TblCustomer "
                           "ORDER BY Customer_Code")));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const qint64 key = rs.GetFieldValue(0).toLongLong();
            found << key;
            ASSERT_EQ(rs.GetFieldValue(1).toString(), QStringLiteral("לקוח %1").arg(key));
            ASSERT_EQ(rs.GetFieldValue(2).toString(), QStringLiteral("03-%1").arg(key, 7, 10, QLatin1Char('0')));
        }
    }
    EXPECT_EQ(found, expected);
    ExpectSoundDatabase();
    const QString message = Messages().value(0);
    EXPECT_TRUE(message.contains(QStringLiteral("TblCustomer: %1 (חסרות שורות)").arg(expected.size())))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("TblBank: %1,").arg(banks)));
    EXPECT_TRUE(message.contains(QStringLiteral("TblWorkStatus: 0 (חסרות שורות)")));
    EXPECT_TRUE(QFile::exists(DatabaseSalvage::KeptPathFor(DatabasePath(), FixedNow())));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("vc_db_salvage.sqlite"))));
    EXPECT_EQ(QFileInfo(DatabasePath()).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());

    EXPECT_EQ(AddCustomer(QStringLiteral("לקוח חדש")), 3001) << "a key the damaged file gave is never given again";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode")).toString(), QStringLiteral("wal"));
}

// The salvage locks the file for itself: another program with it open makes the repair refuse, and nothing changes.
TEST_F(AppRepairDatabaseTest, SalvageRefusesWhileAnotherProgramHasTheDatabaseOpen)
{
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblBank")));
    const QByteArray damagedBytes = DatabaseBytes(DatabasePath());
    DbClientProcess other;
    ASSERT_EQ(other.Send(OpenLine()), QStringLiteral("ok"));
    ASSERT_TRUE(other.Send(QStringLiteral("SELECT count(*) FROM TblCustomer")).startsWith(QLatin1String("value:")));
    Repair(kInUse);
    EXPECT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));
    EXPECT_EQ(DatabaseBytes(DatabasePath()), damagedBytes);
    EXPECT_EQ(
        QDir(Path(QString())).entryList({ QStringLiteral("*damaged*"), QStringLiteral("*salvage*") }), QStringList());
}

// A sound database reached through links: the repair compacts the real file in place and says it went well, never
// that the file was damaged, and every link stays the link it was.
TEST_F(AppRepairDatabaseTest, RepairThroughALinkCompactsTheRealFileAndKeepsTheLink)
{
    int round = 0;
    for (const Linked& linked : LinkedPaths()) {
        SCOPED_TRACE(linked.kind);
        FillAndEmpty(linked.path);
        const qint64 before = QFileInfo(DatabasePath()).size();
        Repair(kDone);
        EXPECT_EQ(LinkText(linked.link), linked.target);
        EXPECT_TRUE(QFileInfo(DatabasePath()).isFile() && !QFileInfo(DatabasePath()).isSymLink());
        EXPECT_LT(QFileInfo(DatabasePath()).size(), before);
        EXPECT_FALSE(DatabaseCheck::IsDamaged(linked.path));
        EXPECT_EQ(Banks(QStringLiteral("בנק הבדיקה")), ++round);
        EXPECT_EQ(Leftovers(Path(QString())) + Leftovers(Path(QStringLiteral("links"))), QStringList());
    }
}

// A damaged database reached through links: the real file is salvaged and its damaged copy is kept beside it; the
// link still leads to it, and a customer added afterwards through the program is in the real file, the one every
// other computer uses.
TEST_F(AppRepairDatabaseTest, RepairThroughALinkSalvagesTheRealFileAndKeepsItsDamagedCopyBesideIt)
{
    int round = 0;
    for (const Linked& linked : LinkedPaths()) {
        SCOPED_TRACE(linked.kind);
        ++round;
        SetIni(QStringLiteral("MDBFile"), linked.path + u';');
        ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblBank")));
        const QByteArray damagedBytes = DatabaseBytes(DatabasePath());
        const qsizetype before = Messages().size();
        AnswerMessage(QStringLiteral("בסיס הנתונים היה פגום"));
        CVaroxDoc doc;
        doc.OnRepairDatabase();
        ASSERT_EQ(Messages().size(), before + 1);

        EXPECT_EQ(LinkText(linked.link), linked.target);
        QString kept = DatabaseSalvage::KeptPathFor(DatabasePath(), FixedNow());
        if (round > 1)
            kept += QStringLiteral("_%1").arg(round);
        EXPECT_TRUE(Messages().last().contains(QFileInfo(kept).fileName())) << Messages().last().toStdString();
        EXPECT_EQ(DatabaseBytes(kept), damagedBytes);
        EXPECT_EQ(Leftovers(Path(QStringLiteral("links"))), QStringList());
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("vc_db_salvage.sqlite"))));

        const QString name = QStringLiteral("לקוח אחרי התיקון %1").arg(round);
        AddCustomerThroughTheProgram(name);
        EXPECT_EQ(CustomersIn(DatabasePath(), name), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT * FROM pragma_integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// Another program holding an idle connection to the database in WAL mode, whatever path either program reaches the
// file by: the repair refuses, whether it would compact a sound file or salvage a damaged one, and the file stays as
// it was.
TEST_F(AppRepairDatabaseTest, RepairRefusesWhileAnotherProgramHoldsAnIdleConnectionByAnyPath)
{
    const QList<Linked> linked = LinkedPaths();
    const QString real = DatabasePath();
    const QList<std::pair<QString, QString>> paths = {
        { real, real },
        { real, linked[0].path },
        { linked[1].path, real },
        { linked[2].path, linked[3].path },
        { linked[3].path, linked[1].path },
    };
    for (const bool damaged : { false, true }) {
        if (damaged) {
            ASSERT_TRUE(DamageTablePages(real, QStringLiteral("TblBank")));
        }
        for (const auto& [ours, theirs] : paths) {
            SCOPED_TRACE((QStringLiteral("%1: ours %2, theirs %3").arg(damaged ? "damaged" : "sound", ours, theirs))
                             .toStdString());
            SetIni(QStringLiteral("MDBFile"), ours + u';');
            const QByteArray bytes = DatabaseBytes(real);
            DbClientProcess other;
            ASSERT_EQ(other.Send(OpenLine(theirs)), QStringLiteral("ok"));
            ASSERT_TRUE(other.Send(QStringLiteral("SELECT count(*) FROM TblCustomer")).startsWith(u"value:"));
            Repair(kInUse);
            EXPECT_EQ(DatabaseBytes(real), bytes);
            EXPECT_EQ(Leftovers(Path(QString())) + Leftovers(Path(QStringLiteral("links"))), QStringList());
            EXPECT_EQ(other.Send(QStringLiteral("SELECT count(*) FROM TblCustomer")), QStringLiteral("value:0"));
        }
    }
}
