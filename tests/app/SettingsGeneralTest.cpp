/*
 * Checks how the general settings dialog loads, validates and saves its fields, which live in two
 * places: numbers in TblValue and paths in the profile. Each test prepares both stores, runs the
 * dialog with a queued script and reads the stores back. The profile's MDBFile entry decides which
 * database the table helpers read, so tests that switch databases set it back before they look at
 * the first one. A refused save must leave both stores as they were.
 */
#include "tests/app/SettingsFixture.h"

#include "app/GeneralSettingsDlg.h"
#include "common/DbOperation.h"
#include "common/NewDatabase.h"
#include "platform/shell/OpenFilePicker.h"
#include "resources/main/resource.h"
#include "tests/support/ForeignDatabaseFile.h"

#include <QFile>

namespace {
const QString kDbError = QStringLiteral("בסיס הנתונים");

class GeneralSettingsTest : public SettingsTest {
protected:
    // The script is queued before DoModal, because that call returns only when the dialog has
    // closed. A test that needs the dialog's members afterwards passes its own dialog, which stays
    // the caller's; otherwise a local one is used and is gone on return.
    int Run(std::function<int(CGeneralSettingsDlg&)> script, CGeneralSettingsDlg* dialog = nullptr)
    {
        driver.Answer<CGeneralSettingsDlg>(std::move(script));
        CGeneralSettingsDlg local;
        CGeneralSettingsDlg& dlg = dialog ? *dialog : local;
        return dlg.DoModal();
    }
};
}

TEST_F(GeneralSettingsTest, ShowsTheStoredSettingsAndSavesWhatWasTyped)
{
    SetValue(QStringLiteral("VAT"), QStringLiteral("Value_SngValue"), 17);
    SetValue(QStringLiteral("IRSPercent"), QStringLiteral("Value_SngValue"), 7.5);
    // The database starts with 250, the very number typed below, so the row is moved to 230 first.
    // Otherwise the check after saving would pass even if nothing had been stored.
    SetValue(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue"), 230);
    SetValue(QStringLiteral("CharsPerSheet"), QStringLiteral("Value_LngValue"), 24000);
    SetValue(QStringLiteral("VATMinReport"), QStringLiteral("Value_LngValue"), 5000);
    SetIni(QStringLiteral("HTML2PDF"), QStringLiteral("/opt/pdf/convert"));

    CGeneralSettingsDlg dlg;
    const int result = Run(
        [this](CGeneralSettingsDlg& d) {
            EXPECT_EQ(d.Text(IDC_GENERAL_VAT), u"17.00");
            EXPECT_EQ(d.Text(IDC_GENERAL_IRS_PERCENT), u"7.50");
            EXPECT_EQ(d.Text(IDC_GENERAL_WORDS_PER_PAGE), u"230");
            EXPECT_EQ(d.Text(IDC_GENERAL_CHARS_PER_SHEET), u"24000");
            EXPECT_EQ(d.Text(IDC_GENERAL_VAT_MIN_REPORT), u"5000");
            EXPECT_EQ(d.Text(IDC_GENERAL_MDB_FILE), DatabasePath());
            EXPECT_EQ(d.Text(IDC_GENERAL_HTML2PDF), u"/opt/pdf/convert");
            d.Type(IDC_GENERAL_VAT, QStringLiteral("18.5"));
            d.Type(IDC_GENERAL_IRS_PERCENT, QStringLiteral("10"));
            d.Type(IDC_GENERAL_WORDS_PER_PAGE, QStringLiteral("250"));
            d.Type(IDC_GENERAL_CHARS_PER_SHEET, QStringLiteral("16000"));
            // A negative number is accepted here and has to reach the table with its sign.
            d.Type(IDC_GENERAL_VAT_MIN_REPORT, QStringLiteral("-20"));
            d.Type(IDC_GENERAL_HTML2PDF, QString());
            return d.Click(IDOK);
        },
        &dlg);

    EXPECT_EQ(result, IDOK);
    // The dialog's own member must hold the new rate after closing, not just the table, which is
    // why this test keeps the dialog outside Run.
    EXPECT_DOUBLE_EQ(dlg.m_fVat, 18.5);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("VAT"), QStringLiteral("Value_SngValue")).toDouble(), 18.5);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("IRSPercent"), QStringLiteral("Value_SngValue")).toDouble(), 10);
    EXPECT_EQ(Value(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue")).toInt(), 250);
    EXPECT_EQ(Value(QStringLiteral("CharsPerSheet"), QStringLiteral("Value_LngValue")).toInt(), 16000);
    EXPECT_EQ(Value(QStringLiteral("VATMinReport"), QStringLiteral("Value_LngValue")).toInt(), -20);
    // The fallback tells a path stored as empty from an entry that isn't there: a missing entry
    // would give "unset".
    EXPECT_EQ(Ini(QStringLiteral("HTML2PDF"), QStringLiteral("unset")), QString());
    EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
}

TEST_F(GeneralSettingsTest, CancelStoresNothing)
{
    const int result = Run([](CGeneralSettingsDlg& d) {
        d.Type(IDC_GENERAL_VAT, QStringLiteral("5"));
        d.Type(IDC_GENERAL_HTML2PDF, QStringLiteral("/somewhere/else"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // 18 is the rate the database starts with, so the typed 5 was dropped.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("VAT"), QStringLiteral("Value_SngValue")).toDouble(), 18);
    EXPECT_EQ(Ini(QStringLiteral("HTML2PDF"), QStringLiteral("unset")), u"unset");
}

TEST_F(GeneralSettingsTest, WithoutNetworkTheDatabasePathIsNeitherEditableNorWritten)
{
    Run([](CGeneralSettingsDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_GENERAL_MDB_FILE));
        EXPECT_FALSE(d.IsEnabled(IDC_GENERAL_BROWSE_DATABASE));
        // The text is set directly because the field is disabled for the user. The save must then
        // ignore it and keep the stored path, while the rate typed next is still saved.
        d.SetDlgItemText(IDC_GENERAL_MDB_FILE, QStringLiteral("/elsewhere/vc_db.sqlite"));
        d.Type(IDC_GENERAL_VAT, QStringLiteral("16"));
        return d.Click(IDOK);
    });
    EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("VAT"), QStringLiteral("Value_SngValue")).toDouble(), 16);
}

TEST_F(GeneralSettingsTest, WithNetworkTheChosenDatabaseIsWrittenAndTakesTheValues)
{
    SetIni(QStringLiteral("Network"), 1);
    const QString other = Path(QStringLiteral("shared/vc_db.sqlite"));
    // The folder has to exist before the database can be created in it.
    QDir().mkpath(Path(QStringLiteral("shared")));
    ASSERT_TRUE(CreateNewDatabase(other));
    QString offeredStart;
    // The lambda keeps references to offeredStart and other, which is fine as long as the dialog
    // runs inside this test. It records where the picker was told to start, so that the current
    // database's path can be checked below.
    AfxSetOpenFileAnswer([&](const OpenFileRequest& request) {
        offeredStart = request.initialFile;
        return other;
    });

    const int result = Run([](CGeneralSettingsDlg& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_GENERAL_MDB_FILE));
        d.Click(IDC_GENERAL_BROWSE_DATABASE);
        d.Type(IDC_GENERAL_WORDS_PER_PAGE, QStringLiteral("300"));
        return d.Click(IDOK);
    });

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(offeredStart, DatabasePath());
    EXPECT_EQ(Ini(QStringLiteral("MDBFile")), other + u';');
    EXPECT_EQ(Value(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue")).toInt(), 300); // the new one
    // Pointing the profile back makes Value read the first database again. Its 250 shows that the
    // 300 went only into the chosen one.
    SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
    EXPECT_EQ(Value(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue")).toInt(), 250);
}

// A path pasted with the line break it was copied with, or with a blank or a direction mark around it, names the
// database without them: it opens and takes the values.
TEST_F(GeneralSettingsTest, APastedPathNamesTheDatabaseWithoutWhatStandsAroundIt)
{
    SetIni(QStringLiteral("Network"), 1);
    const QString other = Path(QStringLiteral("shared/vc_db.sqlite"));
    QDir().mkpath(Path(QStringLiteral("shared")));
    ASSERT_TRUE(CreateNewDatabase(other));
    // Each round types a different number (300, 301, 302), so a value left by the round before
    // can't satisfy the check.
    int words = 300;
    for (const QString& pasted : { other + u'\n', QStringLiteral(" ") + other + QStringLiteral("\r\n"),
             QStringLiteral("\u200E") + other + QStringLiteral("\t") }) {
        SCOPED_TRACE(pasted.toStdString());
        // Back to the first database, so that each pasted path has to be written anew to pass.
        SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
        const int result = Run([&](CGeneralSettingsDlg& d) {
            d.Paste(IDC_GENERAL_MDB_FILE, pasted);
            d.Type(IDC_GENERAL_WORDS_PER_PAGE, QString::number(words));
            return d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Ini(QStringLiteral("MDBFile")), other + u';');
        // The comparison uses the number just typed, and the increment readies the next one.
        EXPECT_EQ(Value(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue")).toInt(), words++);
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// The converter's path pasted with a direction mark before it and a line break after it is saved as the path; one a
// previous version stored with a blank after it shows as the path.
TEST_F(GeneralSettingsTest, APastedConverterIsSavedAsItsPath)
{
    SetIni(QStringLiteral("HTML2PDF"), QStringLiteral("/opt/pdf/convert "));
    EXPECT_EQ(Run([](CGeneralSettingsDlg& d) {
        // The blank after the stored path is already gone when the field is filled, before
        // anything is saved.
        EXPECT_EQ(d.Text(IDC_GENERAL_HTML2PDF), u"/opt/pdf/convert");
        d.Paste(IDC_GENERAL_HTML2PDF, QStringLiteral("\u200E/usr/bin/pdf-maker\n"));
        // The paste itself drops the mark and the line break, so the field is right before OK is
        // clicked.
        EXPECT_EQ(d.Text(IDC_GENERAL_HTML2PDF), u"/usr/bin/pdf-maker");
        return d.Click(IDOK);
    }),
        IDOK);
    EXPECT_EQ(Ini(QStringLiteral("HTML2PDF")), u"/usr/bin/pdf-maker");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// A file that is no database of the program typed into the field (another program's database, in either journal
// mode, as well as text, noise, an archive, a folder or a pipe) is refused with the words that say so and name it; the
// previous path stays, and nothing is written to the file or beside it.
TEST_F(GeneralSettingsTest, AFileThatIsNoDatabaseOfTheProgramIsRefused)
{
    SetIni(QStringLiteral("Network"), 1);
    for (const ForeignDatabaseFile& file : MakeForeignDatabaseFiles(Path(QStringLiteral("foreign")))) {
        SCOPED_TRACE(file.kind);
        // The full text, with this file's path in it, serves both as the message to answer and as
        // the only entry expected in the log afterwards.
        const QString told = DbOperation::NotDatabaseText(file.path);
        AnswerMessage(told);
        Run([&](CGeneralSettingsDlg& d) {
            d.Type(IDC_GENERAL_MDB_FILE, file.path);
            d.Type(IDC_GENERAL_WORDS_PER_PAGE, QStringLiteral("300"));
            // A refused save gives 0 and leaves the dialog open, so the script has to cancel to
            // let DoModal return.
            EXPECT_EQ(d.Click(IDOK), 0);
            return d.Click(IDCANCEL);
        });
        EXPECT_EQ(Messages(), QStringList { told });
        EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
        EXPECT_TRUE(file.Unchanged());
        // Messages would otherwise still hold this round's text, and the next round expects its
        // own alone.
        driver.ClearLog();
    }
    // The 300 typed in each round never reached the program's own database.
    EXPECT_EQ(Value(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue")).toInt(), 250);
}

// A database path a previous version stored with a blank or a direction mark around it names the database it named
// then: the program opens it, the field shows the path, and a save stores the path alone.
TEST_F(GeneralSettingsTest, AStoredPathWithABlankAroundItNamesTheDatabase)
{
    SetIni(QStringLiteral("Network"), 1);
    // The second form has marks on both sides of the path and a tab after the semicolon, so
    // trimming only the end of the entry wouldn't be enough.
    for (const QString& stored : { DatabasePath() + QStringLiteral(" ;"),
             QStringLiteral("\u200F") + DatabasePath() + QStringLiteral("\u00A0;\t") }) {
        SCOPED_TRACE(stored.toStdString());
        SetIni(QStringLiteral("MDBFile"), stored);
        EXPECT_EQ(Run([this](CGeneralSettingsDlg& d) {
            EXPECT_EQ(d.Text(IDC_GENERAL_MDB_FILE), DatabasePath());
            EXPECT_EQ(d.Text(IDC_GENERAL_VAT), QStringLiteral("18.00")); // the database's values were read
            return d.Click(IDOK);
        }),
            IDOK);
        EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    // A name taken with its trailing blank would be a different file, so none may have appeared
    // beside the real database.
    for (const char16_t* after : { u" ", u"\u00A0" })
        EXPECT_FALSE(QFile::exists(DatabasePath() + QString::fromUtf16(after)));
}

TEST_F(GeneralSettingsTest, AStoredPathWithoutItsSemicolonKeepsEveryCharacter)
{
    SetIni(QStringLiteral("Network"), 1);
    // Dropping the last character without checking that it is a semicolon would cut the path
    // itself short here.
    SetIni(QStringLiteral("MDBFile"), DatabasePath());
    Run([this](CGeneralSettingsDlg& d) {
        EXPECT_EQ(d.Text(IDC_GENERAL_MDB_FILE), DatabasePath());
        return d.Click(IDOK);
    });
    EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
}

TEST_F(GeneralSettingsTest, ADatabaseThatDoesNotOpenKeepsTheDialogOpenAndThePreviousPath)
{
    SetIni(QStringLiteral("Network"), 1);
    // One answer for each of the two refused saves below: a path in a folder that was not made,
    // then an empty path.
    AnswerMessage(kDbError);
    AnswerMessage(kDbError);
    Run([this](CGeneralSettingsDlg& d) {
        d.Type(IDC_GENERAL_MDB_FILE, Path(QStringLiteral("missing/vc_db.sqlite")));
        d.Type(IDC_GENERAL_VAT, QStringLiteral("12"));
        d.Type(IDC_GENERAL_HTML2PDF, QStringLiteral("/x/pdf"));
        EXPECT_EQ(d.Click(IDOK), 0);
        d.Type(IDC_GENERAL_MDB_FILE, QString());
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_EQ(Ini(QStringLiteral("MDBFile")), DatabasePath() + u';');
    // The converter's path doesn't depend on the database, yet it must not be stored either: the
    // refused path holds back the whole save.
    EXPECT_EQ(Ini(QStringLiteral("HTML2PDF"), QStringLiteral("unset")), u"unset");
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("VAT"), QStringLiteral("Value_SngValue")).toDouble(), 18);
}

// Fields the data exchange or the columns refuse: nothing is stored and the dialog stays open.
TEST_F(GeneralSettingsTest, RefusedFieldsStoreNothing)
{
    struct Case {
        int field;
        const char16_t* text;
        const char16_t* message;
    };
    // The cases are an empty number, text that is no number, and two numbers out of range.
    // 3000000000 is above 2147483647, the largest signed 32-bit value; 40000 is far below that but
    // still too large for the field saved in Value_IntValue.
    const Case cases[] = {
        { IDC_GENERAL_VAT, u"", u"נא להזין מספר" },
        { IDC_GENERAL_VAT_MIN_REPORT, u"abc", u"נא להזין מספר שלם" },
        { IDC_GENERAL_VAT_MIN_REPORT, u"3000000000", u"גדול מדי" },
        { IDC_GENERAL_WORDS_PER_PAGE, u"40000", u"גדול מדי" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        AnswerMessage(QString::fromUtf16(c.message));
        Run([&c](CGeneralSettingsDlg& d) {
            // This entry is valid in each case, so its row staying at 0 shows that one bad field
            // stops the good ones from being stored too.
            d.Type(IDC_GENERAL_IRS_PERCENT, QStringLiteral("9"));
            d.Type(c.field, QString::fromUtf16(c.text));
            EXPECT_EQ(d.Click(IDOK), 0);
            return d.Click(IDCANCEL);
        });
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("IRSPercent"), QStringLiteral("Value_SngValue")).toDouble(), 0);
        EXPECT_EQ(Value(QStringLiteral("WordsPerPage"), QStringLiteral("Value_IntValue")).toInt(), 250);
        EXPECT_EQ(Value(QStringLiteral("VATMinReport"), QStringLiteral("Value_LngValue")).toInt(), 0);
    }
}

TEST_F(GeneralSettingsTest, AMissingRowShowsZeroAndIsNotCreated)
{
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'CharsPerSheet'"));
    Run([](CGeneralSettingsDlg& d) {
        EXPECT_EQ(d.Text(IDC_GENERAL_CHARS_PER_SHEET), u"0");
        d.Type(IDC_GENERAL_CHARS_PER_SHEET, QStringLiteral("20000"));
        return d.Click(IDOK);
    });
    // Saving changes rows that exist and adds none, so the typed 20000 is dropped and the count
    // stays 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_Desc = 'CharsPerSheet'")).toInt(), 0);
}
