#include "tests/app/MainProgramFixture.h"

#include "platform/afx/FrameWnd.h"

#include <QFileInfo>

namespace {
class ViewLinkTest : public MainProgramTest {
protected:
    void SetUp() override
    {
        MainProgramTest::SetUp();
        SetIni(QStringLiteral("FirstRun"), 0);
        OpenMainWindow();
        ASSERT_TRUE(WaitForPage(HomePagePath()));
    }

    bool Shows(const QString& path) const
    {
        const QUrl url = View()->GetLocationURL();
        return url.isLocalFile()
            && QFileInfo(url.toLocalFile()).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
    }
};

struct LinkCase {
    const char* address;
    const char* list; // "" when nothing opens
    long code;
};
}

TEST(ViewLinkParseTest, TypeAndCodeFollowTheLinkRules)
{
    const struct {
        const char* address;
        const char* type;
        long code;
    } cases[] = {
        { "open:taxinvoice=17", "taxinvoice", 17 },
        { "open:proforma=5", "proforma", 5 },
        { "open:Receipt=9", "Receipt", 9 },
        { "open:taxinvoice=", "taxinvoice", 0 },
        { "open:taxinvoice", "", 0 },
        { "open=5:receipt", "", 5 },
        { "open:receipt= 12x", "receipt", 12 },
        { "open:receipt=-3", "receipt", -3 },
        { "open:receipt=a1", "receipt", 0 },
        { "open:a=1=2", "a", 1 },
        { "open:receipt=99999999999999999999999", "receipt", 0 }, // no document has such a code
        { "open:receipt=9223372036854775807", "receipt", 9223372036854775807L },
        { "open", "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(CVaroxView::ParseLinkType(QString::fromUtf8(c.address)), QString::fromUtf8(c.type));
        EXPECT_EQ(CVaroxView::ParseLinkCode(QString::fromUtf8(c.address)), c.code);
    }
}

TEST(ViewLinkParseTest, ErrorTitlesAreRecognisedByTheirExactStart)
{
    EXPECT_TRUE(CVaroxView::IsErrorPageTitle(QStringLiteral("Navigation Canceled")));
    EXPECT_TRUE(CVaroxView::IsErrorPageTitle(QStringLiteral("The page cannot be displayed")));
    EXPECT_TRUE(CVaroxView::IsErrorPageTitle(QStringLiteral("No page to display")));
    EXPECT_TRUE(CVaroxView::IsErrorPageTitle(QStringLiteral("Internet Explorer cannot display the webpage")));
    EXPECT_FALSE(CVaroxView::IsErrorPageTitle(QStringLiteral("Navigating to a page")));
    EXPECT_FALSE(CVaroxView::IsErrorPageTitle(QStringLiteral("navigation canceled")));
    EXPECT_FALSE(CVaroxView::IsErrorPageTitle(QStringLiteral("טסל ורוקס")));
}

// Every address reaches the hook as the browser hands it over; a document link opens its list at the code
// and nothing else, and the page stays.
TEST_F(ViewLinkTest, DocumentLinksOpenTheirListAndOthersOpenNothing)
{
    const LinkCase cases[] = {
        { "open:taxinvoice=17", "tax", 17 },
        { "open:proforma=5", "deal", 5 },
        { "open:receipt=9", "receipt", 9 },
        { "open:taxinvoice=", "tax", 0 },
        { "open:Receipt=9", "", 0 },
        { "open:invoice=3", "", 0 },
        { "open:taxinvoice", "", 0 },
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.address);
        Doc()->requests.clear();
        EXPECT_TRUE(View()->BeforeNavigate(QUrl(QString::fromUtf8(c.address))));
        if (*c.list) {
            ASSERT_EQ(Doc()->requests.size(), 1);
            EXPECT_EQ(Doc()->requests[0].list, QString::fromUtf8(c.list));
            EXPECT_EQ(Doc()->requests[0].code, c.code);
            EXPECT_FALSE(Doc()->requests[0].addNew);
            EXPECT_FALSE(Doc()->requests[0].unpaidOnly);
            EXPECT_TRUE(Doc()->requests[0].openState.isEmpty());
        } else {
            EXPECT_TRUE(Doc()->requests.isEmpty());
        }
    }
}

TEST_F(ViewLinkTest, AddressesThatAreNoLinksAreNavigated)
{
    // "=" before ":" makes no scheme: the browser resolves such a link against the page like any relative
    // one, and its type is empty; "open" alone is navigated.
    EXPECT_FALSE(View()->BeforeNavigate(QUrl::fromLocalFile(Path(QStringLiteral("open=5:receipt")))));
    EXPECT_TRUE(CVaroxView::ParseLinkType(QStringLiteral("open=5:receipt")).isEmpty());
    EXPECT_FALSE(View()->BeforeNavigate(QUrl(QStringLiteral("open"))));
    EXPECT_FALSE(View()->BeforeNavigate(QUrl::fromLocalFile(Path(QStringLiteral("opener.htm")))));
    EXPECT_FALSE(View()->BeforeNavigate(QUrl(QStringLiteral("https://example.org/open:receipt=9"))));
    EXPECT_TRUE(Doc()->requests.isEmpty());
}

// The browser engine lower-cases the scheme before any hook sees it: "OPEN:" cannot be told from "open:".
TEST_F(ViewLinkTest, UpperCaseSchemeArrivesLowerCasedAndIsALink)
{
    View()->Navigate2(QStringLiteral("OPEN:receipt=9"));
    ASSERT_TRUE(WaitUntil([&] { return !Doc()->requests.isEmpty(); }));
    EXPECT_EQ(View()->navigations.last().toString(), QStringLiteral("open:receipt=9"));
    EXPECT_EQ(Doc()->requests[0].list, QStringLiteral("receipt"));
    EXPECT_EQ(Doc()->requests[0].code, 9);
}

// A click on a report's link: the list opens, the page stays, and the refused navigation does not count as
// a page that failed (no local start page).
TEST_F(ViewLinkTest, ClickedLinkOpensTheDocumentAndTheReportStays)
{
    const QString report = WritePage(QStringLiteral("report1.htm"), QStringLiteral("דו\"ח"),
        QStringLiteral("<a id=\"l\" href=\"open:taxinvoice=17\">17</a>"));
    View()->Navigate2(report);
    ASSERT_TRUE(WaitForPage(report));
    View()->navigations.clear();

    View()->GetBrowser()->page()->runJavaScript(QStringLiteral("document.getElementById('l').click();"));
    ASSERT_TRUE(WaitUntil([&] { return !Doc()->requests.isEmpty(); }));
    EXPECT_EQ(Doc()->requests[0].list, QStringLiteral("tax"));
    EXPECT_EQ(Doc()->requests[0].code, 17);
    ASSERT_TRUE(WaitUntil([&] { return !View()->GetBrowser()->page()->isLoading(); }));
    EXPECT_TRUE(Shows(report));

    // Anything the refusal set off reaches the hook before the next page does.
    const QString next = WritePage(QStringLiteral("next.htm"), QStringLiteral("next"));
    View()->Navigate2(next);
    ASSERT_TRUE(WaitForPage(next));
    ASSERT_EQ(View()->navigations.size(), 2);
    EXPECT_EQ(View()->navigations[0].toString(), QStringLiteral("open:taxinvoice=17"));
    EXPECT_TRUE(Shows(next));
}

TEST_F(ViewLinkTest, PageThatCannotBeShownGivesTheLocalStartPage)
{
    View()->Navigate2(Path(QStringLiteral("missing.htm")));
    ASSERT_TRUE(WaitForPage(CVaroxView::StartPagePath()));
    EXPECT_EQ(View()->GetLocationName(), QStringLiteral("טסל ורוקס"));
}

TEST_F(ViewLinkTest, ErrorTitleGivesTheStartPageButNavigatingDoesNot)
{
    View()->navigations.clear();
    const QString navigating = WritePage(QStringLiteral("a.htm"), QStringLiteral("Navigating to the report"));
    View()->Navigate2(navigating);
    ASSERT_TRUE(WaitForPage(navigating));
    const QString canceled = WritePage(QStringLiteral("b.htm"), QStringLiteral("Navigation Canceled"));
    View()->Navigate2(canceled);
    // The start page replaces the page while it is still loading: the engine may report no completion for it.
    ASSERT_TRUE(WaitUntil([&] {
        return Shows(CVaroxView::StartPagePath()) && View()->GetLocationName() == QStringLiteral("טסל ורוקס");
    }));
    QStringList files;
    for (const QUrl& url : View()->navigations)
        files << url.fileName();
    EXPECT_EQ(files, QStringList({ QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("default.htm") }));
}

// Without the start page the fallback stops after one attempt instead of going round.
TEST_F(ViewLinkTest, MissingStartPageEndsTheFallback)
{
    QFile::remove(CVaroxView::StartPagePath());
    View()->navigations.clear();
    View()->Navigate2(Path(QStringLiteral("missing.htm")));
    ASSERT_TRUE(WaitForPage(CVaroxView::StartPagePath()));
    const QString next = WritePage(QStringLiteral("next.htm"), QStringLiteral("next"));
    View()->Navigate2(next);
    ASSERT_TRUE(WaitForPage(next));
    ASSERT_EQ(View()->navigations.size(), 3);
    EXPECT_TRUE(View()->navigations[1].toLocalFile().endsWith(QStringLiteral("default.htm")));
}
