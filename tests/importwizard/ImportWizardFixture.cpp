/*
 * Runs the real import wizard under a test script and offers what the tests need around it: files
 * to import, and the messages and row counts left behind. A script is handed to the driver first,
 * then the application object starts and the script steers the sheet from inside that call. What
 * the script clicks last becomes its result, from which a finished import is told from a cancelled
 * one.
 */
#include "tests/importwizard/ImportWizardFixture.h"

#include "importwizard/VrxImpApp.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/MessageBox.h"
#include "resources/importwizard/ImportWizardResources.h"
#include "resources/importwizard/resource.h"
#include "resources/main/MainResources.h"

#include <QFile>

void ImportWizardTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterImportWizardResources();
    RegisterMainResources(); // the customers list shows what was imported
    driver.AnswerAlways<CMessageBox>([](CMessageBox& box) { return box.Click(IDOK); });
}

// The file object closes as it goes out of scope, so the bytes are on disk before a caller passes
// the returned path to the wizard.
QString ImportWizardTest::WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QString ImportWizardTest::WriteCsv(const QString& name, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return WriteFile(name, bytes);
}

// The script must be queued before InitInstance, which runs the sheet and returns only afterwards.
// False is the expected result: in MFC it ends a program without a message loop.
void ImportWizardTest::RunWizard(std::function<int(CWizardSheet&)> script)
{
    driver.Answer<CWizardSheet>(std::move(script));
    CVrxImpApp app;
    EXPECT_FALSE(app.InitInstance());
}

int ImportWizardTest::ImportAllSteps(CWizardSheet& sheet, const QString& path)
{
    sheet.m_page1.Type(IDC_FILE_PATH, path);
    sheet.Click(ID_WIZNEXT);
    sheet.Click(ID_WIZNEXT);
    sheet.m_page3.Click(IDC_SELECT_ALL);
    // A non-zero result means that Finish closed the sheet; otherwise Cancel ends the run.
    if (sheet.Click(ID_WIZFINISH) != 0)
        return sheet.Result();
    return sheet.Click(IDCANCEL);
}

bool ImportWizardTest::ImportAll(const QString& path)
{
    int result = 0;
    RunWizard([&](CWizardSheet& sheet) { return result = ImportAllSteps(sheet, path); });
    return result == ID_WIZFINISH;
}

QStringList ImportWizardTest::Boxes() const
{
    QStringList texts;
    const QString prefix = QStringLiteral("CMessageBox: ");
    for (const QString& entry : driver.Log())
        if (entry.startsWith(prefix))
            texts << entry.mid(prefix.size());
    return texts;
}

QString ImportWizardTest::Text(int stringId)
{
    return LoadString(stringId);
}

int ImportWizardTest::CustomerCount()
{
    return Scalar(QStringLiteral("SELECT count(*) FROM TblCustomer")).toInt();
}

int ImportWizardTest::ContactCount()
{
    return Scalar(QStringLiteral("SELECT count(*) FROM TblContact")).toInt();
}
