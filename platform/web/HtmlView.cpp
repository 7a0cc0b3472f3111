#include "platform/web/HtmlView.h"

#include "platform/afx/AfxCommands.h"
#include "platform/web/PrintSetup.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

// The page asks its view before every navigation of the main frame.
class CHtmlView::Page : public QWebEnginePage {
public:
    Page(CHtmlView* owner, QObject* parent)
        : QWebEnginePage(parent)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        bool cancel = false;
        m_owner->OnBeforeNavigate2(url, &cancel);
        return !cancel;
    }

private:
    CHtmlView* m_owner;
};

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() = default;

void CHtmlView::DeclareMessageMap()
{
    MapCommand(ID_FILE_PRINT, &CHtmlView::OnFilePrint);
}

bool CHtmlView::Create(QWidget* parent)
{
    m_browser = new QWebEngineView(parent);
    auto* page = new Page(this, m_browser);
    // Addresses of schemes the engine does not know (document links) must reach OnBeforeNavigate2.
    page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    m_browser->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadingChanged, m_browser, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            OnDocumentComplete(info.url());
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            OnNavigateError(info.url(), info.errorCode());
    });
    QObject::connect(
        page, &QWebEnginePage::titleChanged, m_browser, [this](const QString& title) { OnTitleChange(title); });
    SetWidget(m_browser);
    return true;
}

QUrl CHtmlView::AddressToUrl(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // One letter before ":" is a drive, not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
}

void CHtmlView::Navigate2(const QString& address)
{
    Navigate2(AddressToUrl(address));
}

void CHtmlView::Navigate2(const QUrl& url)
{
    if (m_browser)
        m_browser->load(url);
}

QUrl CHtmlView::GetLocationURL() const
{
    return m_browser ? m_browser->url() : QUrl();
}

QString CHtmlView::GetLocationName() const
{
    return m_browser ? m_browser->title() : QString();
}

bool CHtmlView::Print(QPrinter& printer)
{
    if (!m_browser)
        return false;
    QEventLoop loop;
    bool printed = false;
    const auto connection = QObject::connect(m_browser, &QWebEngineView::printFinished, &loop, [&](bool ok) {
        printed = ok;
        loop.quit();
    });
    m_browser->print(&printer);
    loop.exec();
    QObject::disconnect(connection);
    return printed;
}

bool CHtmlView::PrintToPdf(const QString& path)
{
    if (!m_browser)
        return false;
    QEventLoop loop;
    bool written = false;
    QWebEnginePage* page = m_browser->page();
    const auto connection
        = QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, &loop, [&](const QString&, bool ok) {
              written = ok;
              loop.quit();
          });
    page->printToPdf(path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    loop.exec();
    QObject::disconnect(connection);
    return written;
}

void CHtmlView::OnFilePrint()
{
    if (AfxDoPrintDialog(AfxPrinter(), m_browser))
        Print(AfxPrinter());
}
