// A settings dialog that could not read its settings as it opened (another program held the database: a repair,
// a long write on another PC) never writes over them. It opens with the database's message and its fields
// locked; once the database is free again, Save tells the user why nothing was saved and keeps the dialog open.
#include "tests/app/SettingsFixture.h"

#include "app/BackupDlg.h"
#include "app/BusinessDetailsDlg.h"
#include "app/FixedRemarksDlg.h"
#include "app/GeneralSettingsDlg.h"
#include "common/DbOperation.h"
#include "platform/ado/ADODatabase.h"
#include "platform/ado/ConnectionPool.h"
#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kNotSaved = QStringLiteral("לא ניתן לשמור: הנתונים לא נקראו מבסיס הנתונים");

class SettingsUnreadTest : public SettingsTest {
protected:
    // Opens the dialog while another program holds the database, lets it go, types (when asked), then presses
    // Save and Cancel. The fields given are locked and empty; the messages are the database's and Save's.
    template <class Dlg>
    void RunWhileHeld(const QList<int>& lockedFields, const QString& saveMessage, std::function<void(Dlg&)> type = {})
    {
        // The dialog need not wait the program's whole patience to find the database in use.
        const int patience = CADODatabase::BusyTimeout();
        CADODatabase::SetBusyTimeout(500);
        HoldDatabase();
        AnswerMessage(DbOperation::CauseText(AdoError::Cause::Busy));
        AnswerMessage(saveMessage);
        driver.Answer<Dlg>([&](Dlg& d) {
            for (int id : lockedFields) {
                EXPECT_FALSE(d.IsEnabled(id)) << id;
                EXPECT_EQ(d.Text(id), QString()) << id;
            }
            EXPECT_EQ(other.Send(QStringLiteral("close")), QStringLiteral("ok"));
            if (type)
                type(d);
            EXPECT_EQ(d.Click(IDOK), 0);
            return d.Click(IDCANCEL);
        });
        Dlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        CADODatabase::SetBusyTimeout(patience);
        EXPECT_EQ(Messages().size(), 2) << Messages().join(u'|').toStdString();
    }

    QVariant Setting(const char* name, const char* column)
    {
        return Value(QString::fromLatin1(name), QString::fromLatin1(column));
    }

private:
    // The other program keeps the whole file to itself until it closes its connection.
    void HoldDatabase()
    {
        ConnectionPool::CloseIdle(DatabasePath());
        ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
        ASSERT_EQ(other.Send(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")), QStringLiteral("ok"));
        ASSERT_EQ(other.Send(QStringLiteral("UPDATE TblBank SET Bank_Name = Bank_Name")), QStringLiteral("ok"));
    }

    DbClientProcess other;
};
}

// VAT 17 would become 0 and every later document would carry no VAT. The two paths come from the profile, were
// read, and are still saved: with "Network" 1 this is where a database that moved is found again.
TEST_F(SettingsUnreadTest, GeneralSettingsKeepTheVatAndSaveOnlyThePaths)
{
    SetValue(QStringLiteral("VAT"), QStringLiteral("Value_SngValue"), 17);
    SetValue(QStringLiteral("VATMinReport"), QStringLiteral("Value_LngValue"), 5000);
    SetValue(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue"), 230);

    RunWhileHeld<CGeneralSettingsDlg>({ IDC_GENERAL_VAT, IDC_GENERAL_IRS_PERCENT, IDC_GENERAL_WORDS_PER_PAGE,
                                          IDC_GENERAL_CHARS_PER_SHEET, IDC_GENERAL_VAT_MIN_REPORT },
        QStringLiteral("מיקומי בסיס הנתונים ויוצר ה-PDF נשמרו"),
        [](CGeneralSettingsDlg& d) { d.Type(IDC_GENERAL_HTML2PDF, QStringLiteral("/usr/local/bin/pdf")); });

    EXPECT_DOUBLE_EQ(Setting("VAT", "Value_SngValue").toDouble(), 17);
    EXPECT_EQ(Setting("VATMinReport", "Value_LngValue").toInt(), 5000);
    EXPECT_EQ(Setting("WordsPerPage", "Value_IntValue").toInt(), 230);
    EXPECT_EQ(Ini(QStringLiteral("HTML2PDF")), u"/usr/local/bin/pdf");
    EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
}

TEST_F(SettingsUnreadTest, FixedRemarksAreNotEmptied)
{
    SetValue(QStringLiteral("InvoiceComment"), QStringLiteral("Value_StrValue"), QStringLiteral("תודה על הקנייה"));

    RunWhileHeld<CFixedRemarksDlg>({ IDC_REMARK_OFFER, IDC_REMARK_INVOICE, IDC_REMARK_RECEIPT }, kNotSaved);

    EXPECT_EQ(Setting("InvoiceComment", "Value_StrValue").toString(), u"תודה על הקנייה");
}

// Backups "on, with a folder" would become "off", and no folder is offered to be made.
TEST_F(SettingsUnreadTest, BackupStaysOnWithItsFolder)
{
    const QString folder = Path(QStringLiteral("backups"));
    QDir().mkpath(folder);
    SetValue(QStringLiteral("Backup"), QStringLiteral("Value_IntValue"), 1);
    SetValue(QStringLiteral("Backup"), QStringLiteral("Value_StrValue"), folder);
    SetValue(QStringLiteral("ArchiveWorks"), QStringLiteral("Value_IntValue"), 1);
    SetValue(QStringLiteral("ArchiveWorks"), QStringLiteral("Value_LngValue"), 90);

    RunWhileHeld<CBackupDlg>({ IDC_BACKUP_FOLDER, IDC_BACKUP_WORK_DAYS, IDC_BACKUP_INVOICE_DAYS }, kNotSaved);

    EXPECT_EQ(Setting("Backup", "Value_IntValue").toInt(), 1);
    EXPECT_EQ(Setting("Backup", "Value_StrValue").toString(), folder);
    EXPECT_EQ(Setting("ArchiveWorks", "Value_IntValue").toInt(), 1);
    EXPECT_EQ(Setting("ArchiveWorks", "Value_LngValue").toInt(), 90);
}

TEST_F(SettingsUnreadTest, BusinessDetailsAndTheLetterheadStayAsTheyWere)
{
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessType, Setup_Address, Setup_BusinessNumber, "
                        "Setup_Phone) VALUES (?, ?, ?, ?, ?)"),
        { QStringLiteral("אורן תרגומים"), QStringLiteral("ע.מ."), QStringLiteral("הרצל 1, חיפה"),
            QStringLiteral("012345678"), QStringLiteral("04-8123456") });

    RunWhileHeld<CBusinessDetailsDlg>(
        { IDC_SETUP_NAME, IDC_SETUP_ADDRESS, IDC_SETUP_BUSINESS_NUMBER, IDC_SETUP_PHONE, IDC_SETUP_LOGO }, kNotSaved);

    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Setup_Name || '|' || Setup_Phone FROM TblSetup")).toString(),
        u"אורן תרגומים|04-8123456");
    EXPECT_FALSE(QFileInfo::exists(TemplatesPath(QStringLiteral("header.htm"))));
}
