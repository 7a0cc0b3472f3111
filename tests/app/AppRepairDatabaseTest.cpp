#include "tests/app/MainProgramFixture.h"

#include "common/NewDatabase.h"
#include "platform/ado/DatabaseCompactor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
class AppRepairDatabaseTest : public MainProgramTest {
protected:
    // Fills the database with rows and deletes them again, so compaction has space to give back.
    void FillAndEmpty(const QString& path)
    {
        SetIni(QStringLiteral("MDBFile"), path + u';');
        for (int i = 0; i < 200; ++i)
            Exec(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES (?)"),
                { QString(400, u'א') + QString::number(i) });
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
        CVaroxDoc doc;
        doc.OnRepairDatabase();
        EXPECT_EQ(Messages(), QStringList { expectedMessage });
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

TEST_F(AppRepairDatabaseTest, StaleCopyIsReplacedByTheNewOne)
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
    EXPECT_FALSE(DatabaseCompactor::Compact(DatabasePath(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Bytes(DatabasePath()), damaged);
    EXPECT_FALSE(QFile::exists(DatabaseCompactor::CopyPath(DatabasePath())));
}

TEST(DatabaseCompactorCopyTest, CopyStandsBesideTheDatabase)
{
    EXPECT_EQ(
        DatabaseCompactor::CopyPath(QStringLiteral("/a/b/vc_db.sqlite")), QStringLiteral("/a/b/vc_db_comp.sqlite"));
    EXPECT_EQ(DatabaseCompactor::CopyPath(QStringLiteral("/a/data")), QStringLiteral("/a/data_comp"));
}
