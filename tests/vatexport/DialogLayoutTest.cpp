// The VAT export program's dialogs on a generated office, before and after a run, looked at as their user
// sees them (the layout rules of tests/support/DialogLayout.h); their pictures go to the build tree's
// dialog-pictures/vatexport.
#include "tests/support/DialogLayout.h"
#include "common/CompanionAboutDlg.h"
#include "common/MessageDlg.h"
#include "platform/afx/Paths.h"
#include "resources/common/CommonResources.h"
#include "resources/vatexport/VatExportResources.h"
#include "resources/vatexport/resource.h"
#include "tests/vatexport/VatExportFixture.h"
#include "vatexport/VatExportDlg.h"
#include "vatexport/VatProblemsDlg.h"

#include <QDir>
#include <QLabel>
#include <QSet>

namespace {
class VatExportLayoutTest : public VatExportTest {
protected:
    void SetUp() override
    {
        VatExportTest::SetUp();
        UseProgramLook();
        UseGeneratedOffice();
        Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber) VALUES ('אורן תרגומים', "
                            "'512345678')"));
    }

    void Look(CDialog& d, const QString& name)
    {
        ExpectLaidOut(d, QStringLiteral("vatexport"), name);
        m_seen.insert(d.TemplateId());
    }

    QSet<int> m_seen;
};
}

TEST_F(VatExportLayoutTest, EveryTemplateShowsItsControlsWholeAndApart)
{
    driver.Answer<CVatProblemsDlg>([this](CVatProblemsDlg& d) {
        Look(d, QStringLiteral("130 lines the authority would reject"));
        return d.Click(IDOK);
    });
    RegisterVatExportResources(); // as the export dialog does before it shows the problems
    CVatProblemsDlg problems;
    problems.m_problems = {
        { QDate(2026, 11, 5), QStringLiteral("דפוס הגליל בע\"מ"), 1170.00, QStringLiteral("חסר מספר עוסק של הספק") },
        { QDate(2026, 11, 9), QStringLiteral("אורן תרגומים"), 468.00,
            QStringLiteral("ספרת הביקורת של מספר העוסק שגויה") },
        { QDate(2026, 11, 12), QStringLiteral("קפה הפינה"), 42.50,
            QStringLiteral("קופה קטנה: המע\"מ נדרש ללא מספר עוסק של הספק"), false },
    };
    problems.DoModal();
    // The generated office's month may hold such lines too: the run goes on past them.
    driver.AnswerAlways<CVatProblemsDlg>([](CVatProblemsDlg& d) { return d.Click(IDOK); });
    // The dialog first shows an office's real folder, as long as one is, never the test's own temporary
    // name; the run then writes into the test's folder.
    const QString office = QStringLiteral("/home/office/משרד אורן תרגומים/הנהלת החשבונות/דוחות");
    const QString programFolder = AfxProgramFolder();
    AfxSetProgramFolder(office);
    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        Look(d, QStringLiteral("102 export"));
        const auto* file = qobject_cast<QLabel*>(d.ControlWidget(IDC_VAT_FILE_NAME));
        EXPECT_EQ(file ? file->toolTip() : QString(), QDir(office).filePath(QStringLiteral("pcn874.txt")));
        AfxSetProgramFolder(programFolder);
        d.Click(IDOK);
        Look(d, QStringLiteral("102 export after a run"));
        d.Command(IDM_COMPANION_ABOUT);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CCompanionAboutDlg>([this](CCompanionAboutDlg& d) {
        Look(d, QStringLiteral("100 about"));
        return d.Click(IDOK);
    });
    CVatExportDlg dialog;
    dialog.DoModal();
    driver.Answer<CMessageDlg>([this](CMessageDlg& d) {
        Look(d, QStringLiteral("131 message"));
        return d.Click(IDOK);
    });
    ShowMessage(QStringLiteral("לא ניתן לכתוב את הקובץ ") + QDir(office).filePath(QStringLiteral("pcn874.txt")));

    ExpectEveryTemplateSeen(m_seen);
}
