/*
 * These tests run the first-run wizard through its pages and check which page follows which, for
 * Next, Enter, Escape and Cancel. A test first queues one answer per expected page, then starts
 * the wizard on a CVaroxDoc or through CVaroxApp. The call returns when the wizard is over, and
 * the driver's log of dialogs is compared with the expected list. The "FirstRun" setting ties the
 * tests together: it must stay 1 after a cancelled run and become 0 after a completed one.
 * Answers, log and expected pages live in the fixture, so a test that runs the wizard repeatedly
 * has to clear them between passes.
 */
#include "tests/app/MainProgramFixture.h"

#include "platform/afx/AfxCommands.h"
#include "platform/afx/FrameWnd.h"

#include "app/BusinessDetailsDlg.h"
#include "app/DocDesignDlg.h"
#include "app/DocNumberingDlg.h"
#include "app/FirstRunDlg.h"
#include "app/GeneralSettingsDlg.h"
#include "app/VaroxApp.h"
#include "app/WhatNowDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/Paths.h"
#include "resources/main/resource.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

namespace {
// One page's answer: which page must show, and the button pressed on it (an id, 0 for Escape, or
// kEnter for the Enter key wherever the page put the focus).
constexpr int kEnter = -1;
// The page is given as a class name because that text does two jobs: Script picks the dialog type
// by it, and Pages() must later yield the same text from the driver's log.
struct Step {
    const char* page;
    int button;
};

class WizardNavigationTest : public MainProgramTest {
protected:
    // Answers the pages in order; a page the wizard shows out of order finds no answer and fails the test.
    // The settings pages must run in wizard mode.
    void Script(const QList<Step>& steps)
    {
        // Steps are added to whatever m_expected already holds, so a second call in one test needs
        // the list cleared first. An unknown name is a non-fatal failure, and the remaining steps
        // are still queued.
        for (const Step& step : steps) {
            const QString page = QString::fromUtf8(step.page);
            m_expected << page;
            if (page == QLatin1String("CFirstRunDlg"))
                AnswerNext<CFirstRunDlg>(step.button);
            else if (page == QLatin1String("CDocNumberingDlg"))
                AnswerNext<CDocNumberingDlg>(step.button);
            else if (page == QLatin1String("CBusinessDetailsDlg"))
                AnswerNext<CBusinessDetailsDlg>(step.button);
            else if (page == QLatin1String("CGeneralSettingsDlg"))
                AnswerNext<CGeneralSettingsDlg>(step.button);
            else if (page == QLatin1String("CDocDesignDlg"))
                AnswerNext<CDocDesignDlg>(step.button);
            else if (page == QLatin1String("CWhatNowDlg"))
                AnswerNext<CWhatNowDlg>(step.button);
            else
                ADD_FAILURE() << "no such page " << step.page;
        }
    }

    // The pages that ran, by class.
    QStringList Pages() const
    {
        QStringList pages;
        // Message boxes raised by a page are logged too. Dropping them keeps the comparison to
        // pages, so a message does not shift the expected order.
        for (const QString& entry : driver.Log())
            if (!entry.startsWith(QStringLiteral("CMessageDlg")))
                pages << entry;
        return pages;
    }

    void TearDown() override
    {
        driver.ClearScripts(); // the scripts of pages the run did not reach
        MainProgramTest::TearDown();
    }

    // The fields without which the business details are not saved.
    static void TypeBusinessDetails(CBusinessDetailsDlg& d)
    {
        // Static, because the lambda in AnswerNext captures just the button and has no fixture
        // object to call it on.
        d.Type(IDC_SETUP_NAME, QStringLiteral("אורן תרגומים"));
        d.SelectComboText(IDC_SETUP_BUSINESS_TYPE, QStringLiteral("עוסק מורשה (ע.מ.)"));
        d.Type(IDC_SETUP_ADDRESS, QStringLiteral("הרצל 1, חיפה"));
        d.Type(IDC_SETUP_BUSINESS_NUMBER, QStringLiteral("012345678"));
    }

    QStringList m_expected;

private:
    // Queues one answer for dialogs of class T. A class queued twice is answered in the order of
    // queuing: the first visit of CDocDesignDlg can go forward and the second one back.
    template <class T> void AnswerNext(int button)
    {
        driver.Answer<T>([button](T& d) {
            // Decided at compile time for each T, so one template serves page classes with an
            // m_bWizard member and those without it, which would not compile otherwise.
            if constexpr (requires { d.m_bWizard; }) {
                EXPECT_EQ(d.m_bWizard, 1);
            }
            // The fields are filled just for a forward step. On the way back the page is left as
            // the wizard built it.
            if constexpr (std::is_same_v<T, CBusinessDetailsDlg>) {
                if (button == IDOK || button == kEnter)
                    TypeBusinessDetails(d);
            }
            // kEnter (-1) and 0 are not control ids, so both are sorted out before Click gets the
            // value.
            if (button == kEnter)
                return d.PressEnter();
            return button == 0 ? d.PressEscape() : d.Click(button);
        });
    }
};
}

TEST_F(WizardNavigationTest, CancelOnTheWelcomePageEndsTheWizardAndItRunsAgainNextTime)
{
    Script({ { "CFirstRunDlg", IDCANCEL } });
    CVaroxDoc doc;
    EXPECT_FALSE(doc.RunFirstRunWizard());
    EXPECT_EQ(Pages(), m_expected);
    EXPECT_EQ(IniInt(QStringLiteral("FirstRun"), 1), 1);
}

// Forward by the Next button, or by Enter wherever each page puts the focus (the welcome page too).
TEST_F(WizardNavigationTest, NextThroughEveryPageThenBackFromWhatNowReturnsToDesign)
{
    // Both passes share one fixture, hence the clearing of log and expected pages. "FirstRun"
    // needs no reset, since each pass ends in a cancel that leaves it at 1.
    for (const int forward : { IDOK, kEnter }) {
        SCOPED_TRACE(forward == kEnter ? "Enter" : "Next");
        driver.ClearLog();
        m_expected.clear();
        // Five steps forward, Escape on the last page, five steps back. Every page but CWhatNowDlg
        // is shown twice and so has two answers queued, forward first and IDCANCEL second.
        Script({
            { "CFirstRunDlg", forward },
            { "CDocNumberingDlg", forward },
            { "CBusinessDetailsDlg", forward },
            { "CGeneralSettingsDlg", forward },
            { "CDocDesignDlg", forward },
            { "CWhatNowDlg", 0 }, // Escape: back
            { "CDocDesignDlg", IDCANCEL },
            { "CGeneralSettingsDlg", IDCANCEL },
            { "CBusinessDetailsDlg", IDCANCEL },
            { "CDocNumberingDlg", IDCANCEL },
            { "CFirstRunDlg", IDCANCEL },
        });
        CVaroxDoc doc;
        EXPECT_FALSE(doc.RunFirstRunWizard());
        EXPECT_EQ(Pages(), m_expected);
        EXPECT_EQ(IniInt(QStringLiteral("FirstRun"), 1), 1);
    }
}

TEST_F(WizardNavigationTest, EachChoiceOfTheLastPageEndsTheWizard)
{
    const struct {
        int button;
        const char* customersList; // the list that must open, or ""
        const char* helpTopic; // the topic shown, or ""
    } choices[] = {
        { IDC_WHATNOW_CUSTOMERS, "CCustomerListDlg", "" },
        { IDC_WHATNOW_IMPORT, "", "" }, // the import program is not beside the tests: nothing starts
        { IDC_WHATNOW_PROCESS, "", "process.htm" },
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.button);
        // The pass before completed the wizard and left 0 here, so the setting is put back to the
        // state of a first start.
        SetIni(QStringLiteral("FirstRun"), 1);
        driver.ClearLog();
        shell.Clear();
        m_expected.clear();
        Script({ { "CFirstRunDlg", IDOK }, { "CDocNumberingDlg", IDOK }, { "CBusinessDetailsDlg", IDOK },
            { "CGeneralSettingsDlg", IDOK }, { "CDocDesignDlg", IDOK }, { "CWhatNowDlg", c.button } });
        // The list opens after the last page, so its name is added behind the six that Script has
        // put into m_expected.
        if (*c.customersList) {
            m_expected << QString::fromUtf8(c.customersList);
            driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
                EXPECT_FALSE(d.m_bAddNew);
                return d.PressEscape();
            });
        }
        CVaroxDoc doc;
        EXPECT_TRUE(doc.RunFirstRunWizard());
        EXPECT_EQ(Pages(), m_expected);
        EXPECT_EQ(IniInt(QStringLiteral("FirstRun"), 1), 0);
        const QList<ShellRequest> help = shell.RequestsOf(ShellRequest::Help);
        if (*c.helpTopic) {
            // The fatal form is needed because the next line reads help[0], which must not be
            // reached with an empty list.
            ASSERT_EQ(help.size(), 1);
            EXPECT_EQ(help[0].target, AfxProgramPath(QStringLiteral("help/Tessel Varox.chm::/process.htm")));
        } else {
            EXPECT_TRUE(help.isEmpty());
        }
        EXPECT_TRUE(shell.RequestsOf(ShellRequest::Start).isEmpty());
        // An answer that this pass did not use would otherwise be taken by the next choice.
        driver.ClearScripts();
    }
}

// A program folder without letterhead templates: the business details are saved without a letterhead
// and the design page has nothing to choose, and the wizard still ends.
TEST_F(WizardNavigationTest, TheWizardEndsInAProgramFolderWithoutTemplates)
{
    // Fatal on failure: with the folder still in place the rest would pass without testing
    // anything.
    ASSERT_TRUE(QDir(Path(QStringLiteral("templates"))).removeRecursively());
    Script({ { "CFirstRunDlg", IDOK }, { "CDocNumberingDlg", IDOK }, { "CBusinessDetailsDlg", IDOK },
        { "CGeneralSettingsDlg", IDOK }, { "CDocDesignDlg", IDOK }, { "CWhatNowDlg", IDC_WHATNOW_PROCESS } });
    CVaroxDoc doc;
    EXPECT_TRUE(doc.RunFirstRunWizard());
    EXPECT_EQ(Pages(), m_expected);
    EXPECT_EQ(IniInt(QStringLiteral("FirstRun"), 1), 0);
}

TEST_F(WizardNavigationTest, BackBuildsThePreviousPageAfreshWithWhatWasSaved)
{
    // Queued by hand instead of through Script, because the two visits to the business details
    // differ: the first types the fields, the second types nothing and reads the name back. The
    // route is forward to the general settings, then back to the welcome page and out.
    driver.Answer<CFirstRunDlg>([](CFirstRunDlg& d) { return d.Click(IDOK); });
    driver.Answer<CDocNumberingDlg>([](CDocNumberingDlg& d) { return d.Click(IDOK); });
    QString typed;
    // Captures by reference, so typed has to stay declared outside the answers and outlive the
    // wizard's run.
    driver.Answer<CBusinessDetailsDlg>([&](CBusinessDetailsDlg& d) {
        TypeBusinessDetails(d);
        return d.Click(IDOK);
    });
    driver.Answer<CGeneralSettingsDlg>([](CGeneralSettingsDlg& d) { return d.Click(IDCANCEL); });
    driver.Answer<CBusinessDetailsDlg>([&](CBusinessDetailsDlg& d) {
        typed = d.Text(IDC_SETUP_NAME);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CDocNumberingDlg>([](CDocNumberingDlg& d) { return d.Click(IDCANCEL); });
    driver.Answer<CFirstRunDlg>([](CFirstRunDlg& d) { return d.Click(IDCANCEL); });
    CVaroxDoc doc;
    EXPECT_FALSE(doc.RunFirstRunWizard());
    EXPECT_EQ(typed, QStringLiteral("אורן תרגומים"));
}

TEST_F(WizardNavigationTest, WelcomePageHelpButtonsShowTheirTopicsAndThePageStays)
{
    driver.Answer<CFirstRunDlg>([](CFirstRunDlg& d) {
        d.Click(IDC_FIRSTRUN_HELP);
        d.Click(IDC_FIRSTRUN_ENCODING_HELP);
        // Checked between the clicks and the cancel: the two help buttons must leave the page open
        // for a further click.
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    CVaroxDoc doc;
    doc.RunFirstRunWizard();
    const QList<ShellRequest> help = shell.RequestsOf(ShellRequest::Help);
    ASSERT_EQ(help.size(), 2);
    EXPECT_TRUE(help[0].target.endsWith(QStringLiteral("help/Tessel Varox.chm::/firstrun.htm")));
    EXPECT_TRUE(help[1].target.endsWith(QStringLiteral("help/Tessel Varox.chm::/hebrewencoding.htm")));
}

// New reinitialises the one document: while "FirstRun" is set the wizard runs again, and the view goes
// home again.
TEST_F(WizardNavigationTest, NewRunsTheWizardAgainWhileItWasNotCompleted)
{
    // Used up by the wizard that InitInstance runs. The answer for the second run is queued later,
    // just before New is sent.
    driver.Answer<CFirstRunDlg>([](CFirstRunDlg& d) { return d.Click(IDCANCEL); });
    CVaroxApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* view = dynamic_cast<CVaroxView*>(app.GetDocument()->GetFirstView());
    ASSERT_NE(view, nullptr);
    // Builds a condition for WaitUntil, holding its own copies of the view pointer and the path.
    // Waiting is needed because the view may not have arrived when Navigate2 or the command
    // returns.
    const auto shows
        = [view](const QString& path) { return [view, path] { return view->GetLocationURL().toLocalFile() == path; }; };
    const QString other = WritePage(QStringLiteral("other.htm"), QStringLiteral("other"));
    // Leaving the home page first gives the last check its meaning, as a view that had stayed at
    // home would pass it without New doing anything.
    view->Navigate2(other);
    ASSERT_TRUE(WaitUntil(shows(other)));

    driver.Answer<CFirstRunDlg>([](CFirstRunDlg& d) { return d.Click(IDCANCEL); });
    EXPECT_TRUE(app.GetMainWnd()->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(Pages(), QStringList({ QStringLiteral("CFirstRunDlg"), QStringLiteral("CFirstRunDlg") }));
    EXPECT_TRUE(WaitUntil(shows(HomePagePath())));
    EXPECT_EQ(app.GetMainWnd()->GetWindowText(), QStringLiteral("טסל ורוקס"));
}

TEST_F(WizardNavigationTest, CustomersChosenAtTheFirstStartOpenBeforeTheMainWindowShows)
{
    Script({ { "CFirstRunDlg", IDOK }, { "CDocNumberingDlg", IDOK }, { "CBusinessDetailsDlg", IDOK },
        { "CGeneralSettingsDlg", IDOK }, { "CDocDesignDlg", IDOK }, { "CWhatNowDlg", IDC_WHATNOW_CUSTOMERS } });
    // Starts as true so that the test also fails if the customer list does not open: only its
    // answer can turn this to false.
    bool windowShown = true;
    driver.Answer<CCustomerListDlg>([&](CCustomerListDlg& d) {
        windowShown = false;
        // Looks at the windows while the list is still open inside InitInstance. One visible
        // QMainWindow is enough to set the flag.
        for (QWidget* widget : QApplication::topLevelWidgets())
            windowShown = windowShown || (qobject_cast<QMainWindow*>(widget) && widget->isVisible());
        return d.PressEscape();
    });
    CVaroxApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(windowShown);
    EXPECT_TRUE(app.GetMainWnd()->IsWindowVisible());
    EXPECT_EQ(IniInt(QStringLiteral("FirstRun"), 1), 0);
}
