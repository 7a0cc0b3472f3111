#include "common/RecordVersion.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/VaroxFixture.h"

// What a details dialog read of a record against what its save finds: which changes hold the save back,
// and that a refused check rolls the transaction back before its one message.
namespace {
class RecordVersionTest : public VaroxTest {
protected:
    // A version of customer 1's row (its stored counts ignored) and of its contacts, read now.
    RecordVersion ReadCustomer()
    {
        RecordVersion version;
        version.AddRow(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"), m_customer,
            { QStringLiteral("Customer_OpenWorks") });
        version.AddRows(QStringLiteral("SELECT Contact_Code FROM TblContact WHERE Contact_CustomerCode = %1 ORDER BY 1")
                            .arg(m_customer));
        DbOperation db;
        EXPECT_TRUE(db.Open() && version.Read(db));
        return version;
    }
    // Customer 1 alone, without contacts, read as above (the log of messages cleared).
    RecordVersion ReadFreshCustomer()
    {
        Exec(QStringLiteral("DELETE FROM TblCustomer"));
        Exec(QStringLiteral("DELETE FROM TblContact"));
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Phone) VALUES "
                            "(1, 'אורן', '')"));
        m_customer = 1;
        driver.ClearLog();
        return ReadCustomer();
    }
    // The check inside a transaction that then writes a probe row; whether the row stayed.
    bool SaveChecked(const RecordVersion& version)
    {
        DbOperation db;
        EXPECT_TRUE(db.Open() && db.BeginTransaction());
        if (!version.StillAsRead(db))
            return false;
        EXPECT_TRUE(db.Execute(QStringLiteral("UPDATE TblCustomer SET Customer_Comment = 'saved'")));
        return db.Commit();
    }

    long m_customer = 0;
};
}

TEST_F(RecordVersionTest, OnlyAChangeOfWhatWasReadHoldsTheSaveBack)
{
    const struct {
        const char* change; // made after the read, by "another program"
        bool saved;
    } cases[] = {
        { "", true }, { "UPDATE TblCustomer SET Customer_Phone = '03-5551234'", false },
        { "UPDATE TblCustomer SET Customer_Phone = NULL", false }, // '' read, NULL found
        { "UPDATE TblCustomer SET Customer_Shotef = 30", false },
        { "UPDATE TblCustomer SET Customer_OpenWorks = 7", true }, // ignored
        { "INSERT INTO TblContact (Contact_Name, Contact_CustomerCode) VALUES ('רון', 1)", false },
        { "UPDATE TblContact SET Contact_Name = 'דן'", true }, // not part of the version
        { "DELETE FROM TblCustomer", true }, // gone: the save itself finds no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Exec(QStringLiteral("DELETE FROM TblCustomer"));
        Exec(QStringLiteral("DELETE FROM TblContact"));
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Phone) VALUES "
                            "(1, 'אורן', '')"));
        Exec(QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_CustomerCode) VALUES ('שרה', 1)"));
        m_customer = 1;
        driver.ClearLog();
        const RecordVersion version = ReadCustomer();
        if (*c.change)
            Exec(QString::fromUtf8(c.change));
        // The message waits for the user: the save's write lock is gone by then.
        if (!c.saved)
            driver.Answer<CMessageDlg>([](CMessageDlg& d) { return d.m_strText == RecordVersion::ChangedText(); },
                [this](CMessageDlg& d) {
                    Exec(QStringLiteral("UPDATE TblValue SET Value_IntValue = Value_IntValue"));
                    return d.Click(IDOK);
                });
        EXPECT_EQ(SaveChecked(version), c.saved);
        EXPECT_EQ(Messages().size(), c.saved ? 0 : 1);
        if (!c.saved) {
            EXPECT_EQ(
                Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer WHERE Customer_Comment = 'saved'")).toInt(), 0);
        }
    }
}

// A record never read (a new one) has nothing to compare.
TEST_F(RecordVersionTest, AVersionNeverReadPasses)
{
    RecordVersion version;
    version.AddRow(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"), 1);
    EXPECT_TRUE(SaveChecked(version));
    EXPECT_TRUE(Messages().isEmpty());
}

// A step of the dialog's own writes while another program (a real second process) may write too: only a
// change this program's own writes wholly make is taken; anything of the other program's keeps the version,
// so that the save is refused, and a change of its own the dialog could not take is said as such.
TEST_F(RecordVersionTest, AStepTakesOnlyWhatThisProgramWrote)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    const QString phone = QStringLiteral("UPDATE TblCustomer SET Customer_Phone = '03-5551234'");
    const QString contact
        = QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_CustomerCode) VALUES ('רון', 1)");
    const struct {
        const char* name;
        QString before; // the other program's change before the step
        QStringList own; // the step's writes
        QString during; // the other program's change after them
        bool takes = true; // what the dialog answers
        QString refusal; // the save's message; none: it saves
        QStringList taken = {}; // the columns the dialog was told of
    } cases[] = {
        { "own write of the row", {}, { phone }, {}, true, {}, { QStringLiteral("Customer_Phone") } },
        { "own row that hangs on it", {}, { contact }, {}, true, {}, {} },
        { "own write, and the other's of another column", {}, { phone },
            QStringLiteral("UPDATE TblCustomer SET Customer_Shotef = 30"), true, RecordVersion::ChangedText() },
        { "own write, and the other's over it", {}, { phone },
            QStringLiteral("UPDATE TblCustomer SET Customer_Phone = '04-1'"), true, RecordVersion::ChangedText() },
        { "own write, and the other's row that hangs on it", {}, { phone }, contact, true,
            RecordVersion::ChangedText() },
        { "the other's change before the step", QStringLiteral("UPDATE TblCustomer SET Customer_Shotef = 30"),
            { phone }, {}, true, RecordVersion::ChangedText() },
        { "nothing own", {}, {}, QStringLiteral("UPDATE TblCustomer SET Customer_Name = 'דן'"), true,
            RecordVersion::ChangedText() },
        { "own write the dialog cannot take", {}, { phone }, {}, false, RecordVersion::ChangedHereText(),
            { QStringLiteral("Customer_Phone") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordVersion version = ReadFreshCustomer();
        if (!c.before.isEmpty()) {
            EXPECT_EQ(other.Send(c.before), QStringLiteral("ok"));
        }
        QStringList told;
        version.RunOwnStep(
            [&] {
                for (const QString& sql : c.own)
                    Exec(sql);
                if (!c.during.isEmpty()) {
                    EXPECT_EQ(other.Send(c.during), QStringLiteral("ok"));
                }
            },
            [&](const RecordVersion::Changes& changed) {
                told = changed.keys();
                return c.takes;
            });
        EXPECT_EQ(told, c.taken);
        if (!c.refusal.isEmpty())
            AnswerMessage(c.refusal);
        EXPECT_EQ(SaveChecked(version), c.refusal.isEmpty());
        EXPECT_EQ(Messages(), c.refusal.isEmpty() ? QStringList() : QStringList { c.refusal });
    }
}

// Two steps of the dialog's own, each ended while another program (a real second process) holds the write lock,
// so that neither check can be made then. At the Save they are made step by step, as they would have been: each
// step's take is told what that step changed; a change the dialog cannot take stops there and is said as this
// program's own; another program's change, made before it let the lock go, takes nothing and is refused. While the
// lock is still held at the Save, the check says that the database is busy and a later Save makes it.
TEST_F(RecordVersionTest, ChecksLeftOpenAreMadeStepByStepAtTheSave)
{
    const int patience = CADODatabase::BusyTimeout();
    CADODatabase::SetBusyTimeout(300); // the program's wait, shortened
    const QString busy = DbOperation::CauseText(AdoError::Cause::Busy);
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    const struct {
        const char* name;
        bool firstTakes = true;
        QString otherChange = {}; // made before the lock is let go
        bool heldAtSave = false;
        QString refusal = {};
        QStringList told = {}; // by step
    } cases[] = {
        { "both taken", true, {}, false, {},
            { QStringLiteral("1:Customer_Phone"), QStringLiteral("2:Customer_Shotef") } },
        { "held at the first Save", true, {}, true, {},
            { QStringLiteral("1:Customer_Phone"), QStringLiteral("2:Customer_Shotef") } },
        { "the first not taken", false, {}, false, RecordVersion::ChangedHereText(),
            { QStringLiteral("1:Customer_Phone") } },
        { "another program's change", true, QStringLiteral("UPDATE TblCustomer SET Customer_Name = 'דן'"), false,
            RecordVersion::ChangedText() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordVersion version = ReadFreshCustomer();
        QStringList told;
        const auto step = [&](int n, const QString& sql, bool takes) {
            version.RunOwnStep(
                [&] {
                    Exec(sql);
                    EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
                },
                [&, n, takes](const RecordVersion::Changes& changed) {
                    for (const QString& column : changed.keys())
                        told << QString::number(n) + u':' + column;
                    return takes;
                });
            EXPECT_TRUE(told.isEmpty()) << "taken while the lock was held";
            EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
        };
        step(1, QStringLiteral("UPDATE TblCustomer SET Customer_Phone = '03-5551234'"), c.firstTakes);
        step(2, QStringLiteral("UPDATE TblCustomer SET Customer_Shotef = 30"), true);
        if (!c.otherChange.isEmpty() || c.heldAtSave) {
            EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
        }
        if (!c.otherChange.isEmpty()) {
            EXPECT_EQ(other.Send(c.otherChange), QStringLiteral("ok"));
            EXPECT_EQ(other.Send(QStringLiteral("commit")), QStringLiteral("ok"));
        }
        if (c.heldAtSave) {
            AnswerMessage(busy);
            EXPECT_FALSE(version.SettleOwnSteps());
            EXPECT_TRUE(told.isEmpty());
            EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
        }
        EXPECT_TRUE(version.SettleOwnSteps());
        EXPECT_EQ(told, c.told);
        if (!c.refusal.isEmpty())
            AnswerMessage(c.refusal);
        EXPECT_EQ(SaveChecked(version), c.refusal.isEmpty());
        QStringList messages = c.heldAtSave ? QStringList { busy } : QStringList();
        if (!c.refusal.isEmpty())
            messages << c.refusal;
        EXPECT_EQ(Messages(), messages);
    }
    CADODatabase::SetBusyTimeout(patience);
}
