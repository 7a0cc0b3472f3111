// A property sheet in wizard mode and the plain message box, driven as a user would.
#include "platform/afx/PropertySheet.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Resources.h"
#include "tests/support/Ink.h"
#include "tests/support/VaroxFixture.h"

#include <QDialog>

namespace {
// Drives a three-page wizard sheet and a message box through the fixture's driver, which runs a
// registered answer while DoModal or MessageBox waits. The pages write activations and leave
// requests to a log owned by their sheet, and their public fields decide how they reply when the
// sheet wants to move or finish. The tests set those fields from inside the answer, press the
// sheet's buttons, and compare the active page, the log and the result.
constexpr int IDS_SHEET = 9100;
constexpr int IDD_STEP_1 = 9101;
constexpr int IDD_STEP_2 = 9102;
constexpr int IDD_STEP_3 = 9103;
constexpr int IDC_VALUE = 1001;

void registerTemplates()
{
    // SetUp calls this for each test while the table persists; the first page's template stands
    // for the whole set, as they are added together.
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_STEP_1))
        return;
    table.AddString(IDS_SHEET, QStringLiteral("אשף"));
    // Titles run from 1 to 3 and heights are 80, 90 and 100, so the position test works with pages
    // of unlike size.
    for (int id : { IDD_STEP_1, IDD_STEP_2, IDD_STEP_3 })
        table.AddDialog({ id, QStringLiteral("שלב %1").arg(id - IDD_STEP_1 + 1), 200, 80 + (id - IDD_STEP_1) * 10,
            { { IDC_VALUE, CtlKind::Edit, {}, 10, 10, 100, 12, WS_TABSTOP } } });
}

// A page that logs what the sheet asks of it and answers as told.
class CStepPage : public CPropertyPage {
public:
    CStepPage(int templateId, QStringList& log)
        : CPropertyPage(templateId)
        , m_log(log)
    {
    }
    bool OnSetActive() override
    {
        m_log << name() + QStringLiteral(" active");
        return CPropertyPage::OnSetActive();
    }
    bool OnKillActive() override
    {
        // Logged before the answer is known, so a refused leave appears in the log too.
        m_log << name() + QStringLiteral(" leave");
        // When leaving is forbidden the base class is not called at all.
        return m_bMayLeave && CPropertyPage::OnKillActive();
    }
    int OnWizardNext() override { return m_nNext; }
    bool OnWizardFinish() override { return m_bMayFinish; }

    QString m_strValue;
    int m_nInits = 0;
    bool m_bMayLeave = true;
    // 0 moves on to the following page, -1 stays, and a template id jumps to that page.
    int m_nNext = 0;
    bool m_bMayFinish = true;

protected:
    bool OnInitDialog() override
    {
        ++m_nInits;
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_VALUE, m_strValue); }

private:
    QString name() const { return QString::number(TemplateId() - IDD_STEP_1 + 1); }
    QStringList& m_log;
};

class CStepsSheet : public CPropertySheet {
public:
    CStepsSheet()
        : CPropertySheet(IDS_SHEET)
    {
        AddPage(&m_one);
        AddPage(&m_two);
        AddPage(&m_three);
        SetWizardMode();
    }
    // Declared ahead of the pages, which keep a reference to it: it is built before them and
    // destroyed after them.
    QStringList m_log;
    CStepPage m_one { IDD_STEP_1, m_log };
    CStepPage m_two { IDD_STEP_2, m_log };
    CStepPage m_three { IDD_STEP_3, m_log };
};

class PropertySheetTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        registerTemplates();
    }
};
}

TEST_F(PropertySheetTest, WizardWalksItsPagesKeepingEachPageAndEndsWithFinish)
{
    CStepsSheet sheet;
    driver.Answer<CStepsSheet>([](CStepsSheet& s) {
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(s.DialogWidget()->windowTitle(), QStringLiteral("שלב 1"));
        EXPECT_FALSE(s.IsVisible(IDHELP)); // only with PSH_HASHELP
        s.m_one.Type(IDC_VALUE, QStringLiteral("ראשון"));
        s.PressEnter(); // from the page's edit to the sheet's default button, Next
        EXPECT_EQ(s.GetActiveIndex(), 1);
        // Next gives way to a Finish that is shown but greyed.
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
        EXPECT_FALSE(s.IsVisible(ID_WIZNEXT));
        EXPECT_FALSE(s.IsEnabled(ID_WIZFINISH));
        s.Click(ID_WIZFINISH); // disabled: nothing happens
        s.Click(ID_WIZBACK);
        EXPECT_EQ(s.m_one.Text(IDC_VALUE), QStringLiteral("ראשון"));
        // Next was hidden by the previous call and has to be shown again before it can be clicked.
        s.SetWizardButtons(PSWIZB_NEXT);
        EXPECT_TRUE(s.IsVisible(ID_WIZNEXT));
        EXPECT_FALSE(s.IsVisible(ID_WIZFINISH));
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(s.DialogWidget()->windowTitle(), QStringLiteral("שלב 3"));
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // Pages 1 and 2 are each entered twice because of the step back. Finish asks the last page
    // through OnWizardFinish, not OnKillActive, so no "3 leave" follows.
    EXPECT_EQ(sheet.m_log,
        (QStringList {
            "1 active", "1 leave", "2 active", "2 leave", "1 active", "1 leave", "2 active", "2 leave", "3 active" }));
    EXPECT_EQ(sheet.m_one.m_strValue, QStringLiteral("ראשון"));
    for (const CStepPage* page : { &sheet.m_one, &sheet.m_two, &sheet.m_three }) {
        // One initialisation despite two activations: going back shows the same page again, with
        // its text, and does not rebuild it.
        EXPECT_EQ(page->m_nInits, 1);
        EXPECT_FALSE(page->IsRunning()); // the pages closed with the sheet
    }
}

TEST_F(PropertySheetTest, PagesDecideWhetherTheWizardMoves)
{
    CStepsSheet sheet;
    // The flag is set before DoModal, so it is in place when the sheet's buttons are made.
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    driver.Answer<CStepsSheet>([](CStepsSheet& s) {
        EXPECT_TRUE(s.IsVisible(IDHELP));
        s.m_one.m_bMayLeave = false;
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        s.m_one.m_bMayLeave = true;
        s.m_one.m_nNext = -1;
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        s.m_one.m_nNext = IDD_STEP_3; // straight to the third page
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 2);
        // A page jumped over is never created.
        EXPECT_FALSE(s.m_two.IsRunning());
        s.SetWizardButtons(PSWIZB_FINISH);
        s.m_three.m_bMayFinish = false;
        s.Click(ID_WIZFINISH);
        // A refused Finish leaves the sheet open, so Escape can still end it with IDCANCEL.
        EXPECT_FALSE(s.HasEnded());
        return s.PressEscape();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// The later pages are made while the sheet is on screen; each stands where the first one does, at the
// top-left corner of the pages' area.
TEST_F(PropertySheetTest, EveryPageStandsWhereTheFirstOneStands)
{
    CStepsSheet sheet;
    driver.Answer<CStepsSheet>([](CStepsSheet& s) {
        // Drawn once before the moves, so that pages two and three join a sheet already laid out,
        // and once more afterwards so that their positions are final.
        RenderShown(s.DialogWidget());
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        RenderShown(s.DialogWidget());
        for (const CStepPage* page : { &s.m_one, &s.m_two, &s.m_three })
            EXPECT_EQ(page->DialogWidget()->pos(), QPoint(0, 0)) << page->TemplateId();
        return s.Click(IDCANCEL);
    });
    sheet.DoModal();
}

TEST_F(PropertySheetTest, MessageBoxShowsItsCaptionAndIsAnsweredByItsText)
{
    QString caption;
    // The first function picks the box by its text; the second answers it.
    driver.Answer<CMessageBox>([](CMessageBox& box) { return box.m_strText == QStringLiteral("הקובץ חסר"); },
        [&](CMessageBox& box) {
            caption = box.DialogWidget()->windowTitle();
            return box.Click(IDOK);
        });
    // The owner has no window of its own here, and the box must still open and return its answer.
    CWnd owner;
    EXPECT_EQ(owner.MessageBox(QStringLiteral("הקובץ חסר"), QStringLiteral("Error"), MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(caption, QStringLiteral("Error"));
    EXPECT_EQ(driver.Log(), QStringList { QStringLiteral("CMessageBox: הקובץ חסר") });
}
