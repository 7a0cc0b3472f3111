// The open-format program's dialogs on a generated office, before and after a run, looked at as their user
// sees them (the layout rules of tests/support/DialogLayout.h); their pictures go to the build tree's
// dialog-pictures/openformat.
#include "tests/support/DialogLayout.h"
#include "common/CompanionAboutDlg.h"
#include "common/MessageDlg.h"
#include "openformat/OpenFormatDlg.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/common/CommonResources.h"
#include "resources/openformat/OpenFormatResources.h"
#include "resources/openformat/resource.h"
#include "tests/support/VaroxFixture.h"

#include <QDir>
#include <QLabel>
#include <QSet>

namespace {
class OpenFormatLayoutTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        RegisterOpenFormatResources();
        UseProgramLook();
        UseGeneratedOffice();
        Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber, Setup_Address) VALUES ('אורן "
                            "תרגומים', '512345678', 'רחוב יפו 97, ירושלים')"));
    }

    void Look(CDialog& d, const QString& name)
    {
        ExpectLaidOut(d, QStringLiteral("openformat"), name);
        m_seen.insert(d.TemplateId());
    }

    ShellRecorder shell;
    QSet<int> m_seen;
};
}

TEST_F(OpenFormatLayoutTest, EveryTemplateShowsItsControlsWholeAndApart)
{
    // The dialog first shows an office's real folder, as long as one is, never the test's own temporary
    // name; the run then writes into the test's folder.
    const QString office = QStringLiteral("/home/office/משרד אורן תרגומים/הנהלת החשבונות/דוחות");
    ASSERT_EQ(QDir(office).filePath(QStringLiteral("openfrmt")).size(), 60);
    const QString programFolder = AfxProgramFolder();
    AfxSetProgramFolder(office);
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        Look(d, QStringLiteral("102 export"));
        const auto* folder = qobject_cast<QLabel*>(d.ControlWidget(IDC_OPENFORMAT_FOLDER));
        EXPECT_EQ(folder ? folder->toolTip() : QString(), QDir(office).filePath(QStringLiteral("openfrmt")));
        AfxSetProgramFolder(programFolder);
        d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
        d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
        d.Click(IDC_OPENFORMAT_RUN);
        Look(d, QStringLiteral("102 export after a run"));
        d.Command(IDM_COMPANION_ABOUT);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CCompanionAboutDlg>([this](CCompanionAboutDlg& d) {
        Look(d, QStringLiteral("100 about"));
        return d.Click(IDOK);
    });
    COpenFormatDlg dialog;
    dialog.DoModal();
    driver.Answer<CMessageDlg>([this](CMessageDlg& d) {
        Look(d, QStringLiteral("131 message"));
        return d.Click(IDOK);
    });
    ShowMessage(QStringLiteral("לא ניתן ליצור את תיקיית הקבצים ") + QDir(office).filePath(QStringLiteral("openfrmt")));

    ExpectEveryTemplateSeen(m_seen);
}
