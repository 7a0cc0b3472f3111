/*
 * Drives the backup settings dialog with scripts and checks what it stores, asks and refuses. The
 * settings are three rows, Backup, ArchiveWorks and ArchiveInvoices: Value_IntValue holds the
 * on/off state, Value_LngValue the days and Value_StrValue the backup folder. A test prepares rows
 * and folders, queues an answer for each message it expects, and then runs the dialog, because
 * messages come up while the dialog is running. Afterwards it reads the rows back, often together
 * with the list of messages and the folders on disk.
 */
#include "tests/app/SettingsFixture.h"

#include "app/BackupDlg.h"
#include "platform/shell/FolderPicker.h"
#include "resources/main/resource.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Asked on saving when the folder does not exist, even with backups off and the field empty. The
// tests answer IDOK for yes and IDCANCEL for no.
const QString kCreateFolder = QStringLiteral("התיקיה לא קיימת. האם ליצור אותה?");

// Runs the dialog and reads single columns of its rows; the tests name a row by its plain Latin
// name.
class BackupSettingsTest : public SettingsTest {
protected:
    // Queues the script, then opens the dialog that will play it. The script has to end with a
    // click that closes the dialog: Click() gives 0 when the dialog refuses and stays open, and so
    // a script that tries a refused OK goes on to cancel or to correct the input.
    int Run(std::function<int(CBackupDlg&)> script)
    {
        driver.Answer<CBackupDlg>(std::move(script));
        CBackupDlg dlg;
        return dlg.DoModal();
    }
    QVariant Int(const char* name) { return Value(QString::fromLatin1(name), QStringLiteral("Value_IntValue")); }
    QVariant Long(const char* name) { return Value(QString::fromLatin1(name), QStringLiteral("Value_LngValue")); }
    QVariant Str(const char* name) { return Value(QString::fromLatin1(name), QStringLiteral("Value_StrValue")); }
};
}

TEST_F(BackupSettingsTest, TheDefaultSettingsAskForTheMissingFolderAndSaveEitherWay)
{
    // Both answers must lead to the same result: declining to create the folder does not stop the
    // save.
    for (int answer : { IDCANCEL, IDOK }) {
        AnswerMessage(kCreateFolder, answer);
        const int result = Run([](CBackupDlg& d) {
            EXPECT_FALSE(d.IsChecked(IDC_BACKUP_CHECK));
            EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_FOLDER));
            EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_BROWSE));
            EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_WORK_DAYS));
            return d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Int("Backup").toInt(), 0);
        EXPECT_EQ(Str("Backup").toString(), QString());
    }
    // One question for each of the two saves.
    EXPECT_EQ(Messages(), (QStringList { kCreateFolder, kCreateFolder }));
}

TEST_F(BackupSettingsTest, LoadsAndSavesTheThreeRows)
{
    const QString folder = Path(QStringLiteral("backups"));
    // The folder is made beforehand so that saving has no reason to ask about it; no answer is
    // queued in this test.
    QDir().mkpath(folder);
    SetValue(QStringLiteral("Backup"), QStringLiteral("Value_IntValue"), 1);
    SetValue(QStringLiteral("Backup"), QStringLiteral("Value_StrValue"), folder);
    SetValue(QStringLiteral("ArchiveWorks"), QStringLiteral("Value_IntValue"), 1);
    // ArchiveInvoices is left alone, so the dialog must show it off, with 365 days in a disabled
    // field.
    SetValue(QStringLiteral("ArchiveWorks"), QStringLiteral("Value_LngValue"), 90);

    Run([&folder](CBackupDlg& d) {
        EXPECT_TRUE(d.IsChecked(IDC_BACKUP_CHECK));
        EXPECT_TRUE(d.IsEnabled(IDC_BACKUP_FOLDER));
        EXPECT_TRUE(d.IsEnabled(IDC_BACKUP_BROWSE));
        EXPECT_EQ(d.Text(IDC_BACKUP_FOLDER), folder);
        EXPECT_TRUE(d.IsChecked(IDC_BACKUP_ARCHIVE_WORKS));
        EXPECT_EQ(d.Text(IDC_BACKUP_WORK_DAYS), u"90");
        EXPECT_FALSE(d.IsChecked(IDC_BACKUP_ARCHIVE_INVOICES));
        EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_INVOICE_DAYS));
        EXPECT_EQ(d.Text(IDC_BACKUP_INVOICE_DAYS), u"365");

        d.Click(IDC_BACKUP_CHECK); // off: the folder stays and is saved
        EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_FOLDER));
        EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_BROWSE));
        // Switching a box off disables its day count but does not clear it: the 90 days are still
        // stored below, next to a state of 0.
        d.Click(IDC_BACKUP_ARCHIVE_WORKS);
        EXPECT_FALSE(d.IsEnabled(IDC_BACKUP_WORK_DAYS));
        // The box is switched on before its days are typed, because the field is disabled until
        // then.
        d.Click(IDC_BACKUP_ARCHIVE_INVOICES);
        d.Type(IDC_BACKUP_INVOICE_DAYS, QStringLiteral("30"));
        return d.Click(IDOK);
    });

    EXPECT_EQ(Int("Backup").toInt(), 0);
    EXPECT_EQ(Str("Backup").toString(), folder);
    EXPECT_EQ(Int("ArchiveWorks").toInt(), 0);
    EXPECT_EQ(Long("ArchiveWorks").toInt(), 90);
    EXPECT_EQ(Int("ArchiveInvoices").toInt(), 1);
    EXPECT_EQ(Long("ArchiveInvoices").toInt(), 30);
}

// Everything typed here differs from what was stored, so the values read at the end show that none
// of it got through. The missing folder must also bring no question, as no answer is queued.
TEST_F(BackupSettingsTest, CancelStoresNothingAndCreatesNoFolder)
{
    const QString folder = Path(QStringLiteral("never"));
    const int result = Run([&folder](CBackupDlg& d) {
        d.Click(IDC_BACKUP_CHECK);
        d.Type(IDC_BACKUP_FOLDER, folder);
        d.Click(IDC_BACKUP_ARCHIVE_INVOICES);
        d.Type(IDC_BACKUP_INVOICE_DAYS, QStringLiteral("12"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(Int("Backup").toInt(), 0);
    EXPECT_EQ(Str("Backup").toString(), QString());
    EXPECT_EQ(Int("ArchiveInvoices").toInt(), 0);
    EXPECT_EQ(Long("ArchiveInvoices").toInt(), 365);
}

TEST_F(BackupSettingsTest, AnEmptiedDayCountWithItsBoxOffIsStoredAsZero)
{
    const QString folder = Path(QStringLiteral("backups"));
    QDir().mkpath(folder);
    // An existing folder is stored even though backups are off; with an empty one, saving would
    // ask whether to create it.
    SetValue(QStringLiteral("Backup"), QStringLiteral("Value_StrValue"), folder);
    Run([](CBackupDlg& d) {
        // The box goes on only so that the field can be emptied, then off again before saving.
        // With the box on, an empty count would be refused.
        d.Click(IDC_BACKUP_ARCHIVE_WORKS);
        d.Type(IDC_BACKUP_WORK_DAYS, QString());
        d.Click(IDC_BACKUP_ARCHIVE_WORKS);
        return d.Click(IDOK);
    });
    // Neither the 365 shown by default nor any earlier number comes back in place of the emptied
    // count.
    EXPECT_EQ(Long("ArchiveWorks").toInt(), 0);
}

// Only the last failing check is shown, nothing is saved and the dialog stays open.
TEST_F(BackupSettingsTest, ValidationShowsOneMessageAndSavesNothing)
{
    AnswerMessage(QStringLiteral("יש להגדיר כמות ימים"));
    Run([](CBackupDlg& d) {
        // Two checks fail at once: backups are on without a folder, and the works' day count is
        // empty. Only the message about the days is expected.
        d.Click(IDC_BACKUP_CHECK);
        d.Click(IDC_BACKUP_ARCHIVE_WORKS);
        d.Type(IDC_BACKUP_WORK_DAYS, QString());
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages(), QStringList { QStringLiteral("יש להגדיר כמות ימים") });
    EXPECT_EQ(Int("Backup").toInt(), 0);
    EXPECT_EQ(Int("ArchiveWorks").toInt(), 0);
}

// A folder of blanks is no folder: backups on with it are refused; with backups off it is taken as the empty
// folder it is stored as, and answering yes to the folder question makes no folder named by blanks.
TEST_F(BackupSettingsTest, AFolderOfBlanksIsNoFolder)
{
    const QString blanks = QStringLiteral("   ");
    // The answers are queued in the order the messages come: first the refusal while backups are
    // on, then the folder question once they are off.
    AnswerMessage(QStringLiteral("יש להגדיר תיקיה לקבצי הגיבוי"));
    AnswerMessage(kCreateFolder, IDOK);
    Run([&blanks](CBackupDlg& d) {
        d.Click(IDC_BACKUP_CHECK);
        d.Type(IDC_BACKUP_FOLDER, blanks);
        EXPECT_EQ(d.Click(IDOK), 0);
        d.Click(IDC_BACKUP_CHECK);
        return d.Click(IDOK);
    });
    EXPECT_EQ(Messages(), (QStringList { QStringLiteral("יש להגדיר תיקיה לקבצי הגיבוי"), kCreateFolder }));
    // Looks for a folder whose name is the three blanks, which the yes above could have created.
    EXPECT_FALSE(QFileInfo::exists(Path(blanks)));
    EXPECT_EQ(Int("Backup").toInt(), 0);
    EXPECT_EQ(Str("Backup").toString(), QString());
}

// A folder pasted with a direction mark or a line break after it names the folder without them: an existing folder
// is taken as it is, nothing is asked and no second folder is made. One stored so by a previous version shows so.
TEST_F(BackupSettingsTest, APastedFolderIsReadAsAPath)
{
    const QString folder = Path(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // One value has a right-to-left mark after the folder; the other has a left-to-right mark and
    // a blank before it and a line break after it.
    for (const QString& pasted : { folder + QStringLiteral("\u200F"), QStringLiteral("\u200E ") + folder + u'\n' }) {
        SCOPED_TRACE(pasted.toStdString());
        Run([&](CBackupDlg& d) {
            // The first round saves with backups on, so in the second the box starts checked and a
            // click would switch it off.
            if (!d.IsChecked(IDC_BACKUP_CHECK))
                d.Click(IDC_BACKUP_CHECK);
            d.Paste(IDC_BACKUP_FOLDER, pasted);
            return d.Click(IDOK);
        });
        EXPECT_EQ(Str("Backup").toString(), folder);
    }
    EXPECT_EQ(Messages(), QStringList());
    // A folder with an invisible mark in its name looks the same when printed, so all the names
    // that begin with "backups" are listed; just one may be there.
    EXPECT_EQ(QDir(Path(QString())).entryList({ QStringLiteral("backups*") }, QDir::Dirs),
        QStringList { QStringLiteral("backups") });

    // Written straight to the row, past the dialog's own cleaning. Opening must show the plain
    // folder, and saving must store it that way.
    SetValue(QStringLiteral("Backup"), QStringLiteral("Value_StrValue"), folder + QStringLiteral("\u200F "));
    Run([&folder](CBackupDlg& d) {
        EXPECT_EQ(d.Text(IDC_BACKUP_FOLDER), folder);
        return d.Click(IDOK);
    });
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Str("Backup").toString(), folder);
}

TEST_F(BackupSettingsTest, AFolderLongerThanItsColumnIsRefused)
{
    AnswerMessage(QStringLiteral("ארוך מדי"));
    // 260 characters for the name alone, with the test folder's path still in front of it.
    const QString longFolder = Path(QString(260, u'x'));
    Run([&longFolder](CBackupDlg& d) {
        d.Click(IDC_BACKUP_CHECK);
        d.Type(IDC_BACKUP_FOLDER, longFolder);
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Str("Backup").toString(), QString());
}

TEST_F(BackupSettingsTest, AnsweringYesCreatesTheMissingFolders)
{
    // None of the three levels exists. A single yes has to create them all, and the question is
    // asked once, not once per level.
    const QString folder = Path(QStringLiteral("bk/daily/db"));
    AnswerMessage(kCreateFolder, IDOK);
    Run([&folder](CBackupDlg& d) {
        d.Click(IDC_BACKUP_CHECK);
        d.Type(IDC_BACKUP_FOLDER, folder);
        return d.Click(IDOK);
    });
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(Int("Backup").toInt(), 1);
    EXPECT_EQ(Str("Backup").toString(), folder);
}

TEST_F(BackupSettingsTest, CreateFolderPathMakesEveryLevel)
{
    CBackupDlg::CreateFolderPath(Path(QStringLiteral("p/q/r")));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("p/q/r"))).isDir());
    // The trailing slash must not disturb the last level. The check below looks under Path(), so
    // it relies on the test's folder being the current one.
    CBackupDlg::CreateFolderPath(QStringLiteral("rel/one/")); // relative to the current folder
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("rel/one"))).isDir());
}

TEST_F(BackupSettingsTest, TheFolderPickerStartsAtTheFieldAndFillsItWithAnExistingFolder)
{
    const QString chosen = Path(QStringLiteral("chosen"));
    QDir().mkpath(chosen);
    QStringList starts;
    // One answer for each click on Browse, in this order: a folder that does not exist, one that
    // does, and an empty string for a cancelled picker.
    QStringList answers { Path(QStringLiteral("not-there")), chosen, QString() };
    // Stands in for the folder picker and records where each call was told to start.
    AfxSetFolderPickerAnswer([&](const QString& start) {
        starts << start;
        return answers.takeFirst();
    });
    Run([&](CBackupDlg& d) {
        d.Click(IDC_BACKUP_CHECK);
        d.Click(IDC_BACKUP_BROWSE); // not a folder: the field stays empty
        EXPECT_EQ(d.Text(IDC_BACKUP_FOLDER), QString());
        d.Click(IDC_BACKUP_BROWSE);
        EXPECT_EQ(d.Text(IDC_BACKUP_FOLDER), chosen);
        d.Click(IDC_BACKUP_BROWSE); // cancelled: unchanged
        EXPECT_EQ(d.Text(IDC_BACKUP_FOLDER), chosen);
        return d.Click(IDCANCEL);
    });
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(starts.size(), 3);
    // With the field empty the picker starts at the current folder. Comparing as QDir lets two
    // spellings of one folder count as equal.
    EXPECT_EQ(QDir(starts[0]), QDir::current());
    // By the third click the field holds the chosen folder, so the picker starts there.
    EXPECT_EQ(starts[2], chosen);
}
