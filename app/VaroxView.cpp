#include "app/VaroxView.h"

#include "app/VaroxDoc.h"
#include "common/MessageDlg.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "printing/PrintFailure.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kLinkScheme = QStringLiteral("open");
}

CVaroxDoc* CVaroxView::GetDocument() const
{
    return dynamic_cast<CVaroxDoc*>(CHtmlView::GetDocument());
}

QString CVaroxView::MakerSite()
{
    // The publisher has no address of its own yet: a host name that never resolves. The start-up does not
    // wait for it: while "HomePage" is not set, the local start page shows at once.
    return QStringLiteral("https://varox.invalid");
}

QString CVaroxView::HomePageAddress()
{
    CWinApp* app = AfxGetApp();
    const QString page = app->GetProfileString(
        kGeneral, QStringLiteral("HomePage"), MakerSite() + QStringLiteral("/varox/home.asp?v="));
    return page + app->GetProfileString(kGeneral, QStringLiteral("Version"), QStringLiteral("1.00"));
}

QString CVaroxView::StartPagePath()
{
    return AfxProgramPath(QStringLiteral("default.htm"));
}

void CVaroxView::OnInitialUpdate()
{
    CHtmlView::OnInitialUpdate();
    NavigateHome();
}

void CVaroxView::NavigateHome()
{
    // Without a home page of its own the default address leads nowhere: the local start page shows at
    // once instead of after a failed navigation.
    if (AfxGetApp()->GetProfileString(kGeneral, QStringLiteral("HomePage")).isEmpty())
        NavigateStartPage();
    else
        Navigate2(HomePageAddress());
}

void CVaroxView::NavigateStartPage()
{
    Navigate2(StartPagePath());
}

bool CVaroxView::IsStartPage(const QUrl& url) const
{
    // Compared by path: a missing file has no canonical path to compare.
    return url.isLocalFile()
        && QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(StartPagePath()).absoluteFilePath());
}

QString CVaroxView::ParseLinkType(const QString& address)
{
    const qsizetype colon = address.indexOf(u':');
    const qsizetype equals = address.indexOf(u'=');
    if (colon < 0 || equals < 0 || equals < colon)
        return {};
    return address.mid(colon + 1, equals - colon - 1);
}

long CVaroxView::ParseLinkCode(const QString& address)
{
    const qsizetype equals = address.indexOf(u'=');
    if (equals < 0)
        return 0;
    qsizetype i = equals + 1;
    while (i < address.size() && (address[i] == u' ' || address[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < address.size() && (address[i] == u'-' || address[i] == u'+'))
        negative = address[i++] == u'-';
    long value = 0;
    for (; i < address.size() && address[i] >= u'0' && address[i] <= u'9'; ++i) {
        const long digit = address[i].unicode() - u'0';
        if (value > (std::numeric_limits<long>::max() - digit) / 10)
            return 0; // no document has such a code
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool CVaroxView::IsErrorPageTitle(const QString& title)
{
    for (const char* start : { "The page", "No page", "Navigation", "Internet Explorer" })
        if (title.startsWith(QLatin1String(start)))
            return true;
    return false;
}

QString CVaroxView::AddressOf(const QUrl& url)
{
    // A document link has no host and no query: its type and code are the path. The engine has already
    // lower-cased the scheme.
    if (url.scheme() == kLinkScheme)
        return kLinkScheme + u':' + url.path();
    return url.toString();
}

void CVaroxView::OnBeforeNavigate2(const QUrl& url, bool* pbCancel)
{
    const QString address = AddressOf(url);
    if (address.size() < 5 || !address.startsWith(kLinkScheme))
        return;
    *pbCancel = true;
    if (CVaroxDoc* document = GetDocument())
        document->OpenDocumentLink(ParseLinkType(address), ParseLinkCode(address));
}

// The start page itself never leads to the start page again, so a start page that cannot be shown ends
// the fallback instead of repeating it.
void CVaroxView::OnTitleChange(const QString& title)
{
    if (IsErrorPageTitle(title) && !IsStartPage(GetLocationURL()))
        NavigateStartPage();
    CHtmlView::OnTitleChange(title);
}

void CVaroxView::OnNavigateError(const QUrl& url, int errorCode)
{
    if (!IsStartPage(url))
        NavigateStartPage();
    CHtmlView::OnNavigateError(url, errorCode);
}

void CVaroxView::OnDocumentComplete(const QUrl& url)
{
    CWaitCursor wait;
    CHtmlView::OnDocumentComplete(url);
}

void CVaroxView::OnPrintFailed(PrintResult result)
{
    ShowMessage(PrintFailureText(result));
}
