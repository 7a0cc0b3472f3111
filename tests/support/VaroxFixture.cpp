/*
 * Builds and removes the surroundings each test runs in, and gives tests short ways to reach the
 * database, the INI file and the dialogs. SetUp changes state that lives outside the fixture
 * object (current directory, program folder, clock, resource handler), and TearDown puts it back.
 * The INI helpers go through m_app, so they work only between those two calls. The Answer
 * functions queue scripts with the driver before the dialog is shown; Messages reads the driver's
 * log afterwards.
 */
#include "tests/support/VaroxFixture.h"

#include "bench/OfficeGenerator.h"
#include "common/DatabaseCheck.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/NewDatabase.h"
#include "common/ProgramLook.h"
#include "platform/afx/Clock.h"
#include "platform/afx/Paths.h"
#include "platform/afx/Resources.h"
#include "tests/support/WriteLockProbe.h"

#include <QDir>
#include <QGuiApplication>

#include <memory>

void VaroxTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    AfxSetProgramFolder(m_dir.path());
    m_app = std::make_unique<CWinApp>();
    m_app->SetProfilePath(Path(QStringLiteral("varox.ini")));
    // Needs m_app and its profile path, both set just above.
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
    QString error;
    ASSERT_TRUE(CreateNewDatabase(DatabasePath(), &error)) << error.toStdString();
    Clock::Set(FixedNow());
    InstallMessageBox();
    driver.SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    // A picture the program asks for and does not ship shows as a blank button: a failure here.
    AfxSetMissingResourceHandler([](const QString& what) { ADD_FAILURE() << "missing " << what.toStdString(); });
}

void VaroxTest::TearDown()
{
    DatabaseCheck::Settle(); // a program started by the test has its database's verdict within the test
    // EXPECT, not ASSERT: a fatal failure would return here and skip the cleanup below, leaving
    // this test's state to the next one.
    EXPECT_EQ(driver.PendingScripts(), 0)
        << "scripts no dialog used: " << driver.PendingDescriptions().join(u", ").toStdString();
    AfxSetMissingResourceHandler(nullptr);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Clock::Reset();
    m_app.reset();
    AfxSetProgramFolder(QString());
    // Leaves the temporary folder before m_dir's destructor removes it.
    QDir::setCurrent(m_previousDir);
}

QString VaroxTest::Path(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

// Opens a DbOperation of its own for each call. A failed open marks the test failed and gives an
// invalid QVariant, which reads as 0 through toLongLong.
QVariant VaroxTest::Scalar(const QString& sql, const QVariantList& params)
{
    DbOperation op;
    if (!op.Open(true)) {
        ADD_FAILURE() << "the test database does not open";
        return {};
    }
    return op.Scalar(sql, params);
}

void VaroxTest::Exec(const QString& sql, const QVariantList& params)
{
    DbOperation op;
    // A fatal failure returns from Exec only; the calling test goes on.
    ASSERT_TRUE(op.Open(true));
    EXPECT_TRUE(op.Execute(sql, params)) << sql.toStdString() << ": " << op.ErrorText().toStdString();
}

QString VaroxTest::Ini(const QString& key, const QString& def) const
{
    return m_app->GetProfileString(QStringLiteral("General"), key, def);
}

int VaroxTest::IniInt(const QString& key, int def) const
{
    return m_app->GetProfileInt(QStringLiteral("General"), key, def);
}

void VaroxTest::SetIni(const QString& key, const QString& value)
{
    m_app->WriteProfileString(QStringLiteral("General"), key, value);
}

void VaroxTest::SetIni(const QString& key, int value)
{
    m_app->WriteProfileInt(QStringLiteral("General"), key, value);
}

// Deleting first leaves one row of that name, whether or not it had one before. The two statements
// run in separate operations.
void VaroxTest::SetDocumentKind(const QString& name, int value)
{
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = ?"), { name });
    Exec(QStringLiteral("INSERT INTO TblValue (Value_Desc, Value_IntValue) VALUES (?, ?)"), { name, value });
}

// DatabasePath() is built from m_dir, not from the current directory, so it still names the shared
// database after the move. The profile path must change before SetIni, or the setting would land
// in the first PC's file.
void VaroxTest::UseOtherPc(const QString& name)
{
    const QString folder = Path(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    QDir::setCurrent(folder);
    AfxSetProgramFolder(folder);
    m_app->SetProfilePath(QDir(folder).filePath(QStringLiteral("varox.ini")));
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
}

void VaroxTest::AnswerMessage(const QString& part, int button)
{
    // part and button are captured by value because the script runs after this call has returned.
    driver.Answer<CMessageDlg>([part](CMessageDlg& d) { return d.m_strText.contains(part); },
        [button](CMessageDlg& d) { return d.Click(button); });
}

void VaroxTest::AnswerMessageWithDatabaseFree(const QString& part, int button)
{
    // The probe connects now, and the script shares its ownership to keep it alive until the
    // message shows.
    auto probe = std::make_shared<WriteLockProbe>(DatabasePath());
    driver.Answer<CMessageDlg>([part](CMessageDlg& d) { return d.m_strText.contains(part); },
        [probe, button](CMessageDlg& d) {
            QString answer;
            // A held lock is reported but the button is still clicked, so the dialog closes.
            EXPECT_TRUE(probe->Free(&answer))
                << "the database is held while the message shows: " << d.m_strText.toStdString() << " / "
                << answer.toStdString();
            return d.Click(button);
        });
}

QStringList VaroxTest::Messages() const
{
    QStringList texts;
    const QString prefix = QStringLiteral("CMessageDlg: ");
    // Entries of other dialogs are skipped; "CMessageDlg: abc" loses its 13-character prefix and
    // gives "abc".
    for (const QString& entry : driver.Log())
        if (entry.startsWith(prefix))
            texts << entry.mid(prefix.size());
    return texts;
}

long VaroxTest::LastCode(const QString& table, const QString& keyColumn)
{
    // Table and column names cannot be bound as parameters, so they go into the text. An empty
    // table has a NULL maximum, which gives 0.
    return Scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(keyColumn, table)).toLongLong();
}

long VaroxTest::AddCustomer(const QString& name, int status)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Status) VALUES (?, %1)").arg(status),
        { name });
    return LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"));
}

void VaroxTest::UseGeneratedOffice()
{
    OfficeSize size;
    size.customers = 40;
    size.works = 400;
    size.documents = 90;
    size.payments = 120;
    size.expenses = 60;
    size.subcontractors = 6;
    size.subcontractorWorks = 60;
    const QString office = Path(QStringLiteral("office.sqlite"));
    QString error;
    ASSERT_TRUE(GenerateOffice(office, size, &error)) << error.toStdString();
    // Reached only once the office was generated. DatabasePath() goes on naming vc_db.sqlite,
    // which is also the file AnswerMessageWithDatabaseFree probes.
    SetIni(QStringLiteral("MDBFile"), office + u';');
}

void VaroxTest::UseProgramLook()
{
    SetUpProgramLook();
}
