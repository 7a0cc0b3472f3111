#include "platform/web/HtmlView.h"

#include "platform/afx/AfxCommands.h"
#include "platform/afx/RegularFile.h"
#include "platform/web/PagePdf.h"
#include "platform/web/PrintSetup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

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

// Follows a load whose end the engine will not report: asks the page, a few times a second, which document
// it shows and whether that is complete, and reports the load's end once the answer is the load's address
// (or the engine's error page, a load that failed). A load that shows neither within a minute counts as
// failed.
class CHtmlView::LoadSettling {
public:
    LoadSettling(CHtmlView* owner, const QUrl& url)
        : m_owner(owner)
        , m_url(url)
    {
        QObject::connect(&m_ask, &QTimer::timeout, m_owner->m_browser, [this] { ask(); });
        m_ask.start(kAskEveryMs);
        m_since.start();
    }

private:
    static constexpr int kAskEveryMs = 50;
    static constexpr qint64 kGiveUpMs = 60000;

    void ask()
    {
        if (m_asking || !m_alive)
            return;
        if (m_since.hasExpired(kGiveUpMs)) {
            finish(false);
            return;
        }
        m_asking = true;
        // The answer comes back through the page, which outlives this watch only while the view keeps it;
        // the shared flag tells a late answer that the watch is gone.
        std::weak_ptr<bool> alive = m_alive;
        m_owner->m_browser->page()->runJavaScript(
            QStringLiteral("document.readyState === 'complete' ? location.href : ''"),
            QWebEngineScript::ApplicationWorld, [this, alive](const QVariant& shown) {
                if (alive.expired())
                    return;
                m_asking = false;
                const QUrl url(shown.toString());
                if (url == m_url)
                    finish(true);
                else if (url.scheme() == QLatin1String("chrome-error"))
                    finish(false);
            });
    }

    // The watch stays, stopped, until the view starts another load or is gone.
    void finish(bool loaded)
    {
        m_ask.stop();
        m_alive.reset(); // an answer still on its way is for nobody
        m_owner->reportLoadEnd(m_url, loaded, 0);
    }

    CHtmlView* m_owner;
    QUrl m_url;
    QTimer m_ask;
    QElapsedTimer m_since;
    bool m_asking = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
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
        const QWebEngineLoadingInfo::LoadStatus status = info.status();
        if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
            m_settling.reset(); // a new load: the one the engine lost track of is over
            return;
        }
        if (status != QWebEngineLoadingInfo::LoadSucceededStatus && status != QWebEngineLoadingInfo::LoadFailedStatus)
            return;
        // A navigation the page started and the hook refused (a link) can end a second time inside the engine
        // after the next load has started: the engine then reports that load as failed with no error at all
        // and never reports its real end, while the load goes on. Such a load is watched until its document
        // is complete (or shows the engine's error page) and reported then.
        if (status == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() == 0
            && info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain) {
            m_settling = std::make_unique<LoadSettling>(this, info.url());
            return;
        }
        m_settling.reset();
        reportLoadEnd(info.url(), status == QWebEngineLoadingInfo::LoadSucceededStatus, info.errorCode());
    });
    QObject::connect(
        page, &QWebEnginePage::titleChanged, m_browser, [this](const QString& title) { OnTitleChange(title); });
    SetWidget(m_browser);
    return true;
}

// The engine delivers the end of a load as a posted event. A handler that waits in a loop of its own (a print
// waits until the engine has written the PDF) would wait there for work the engine queues meanwhile, which that
// loop is never woken for: it stalls until something else wakes it. So the end of a load is reported from a
// timer of its own, once the engine's event is done. A timer and not a queued call, which is a posted event
// again.
void CHtmlView::reportLoadEnd(const QUrl& url, bool loaded, int errorCode)
{
    auto* report = new QTimer(m_browser);
    report->setSingleShot(true);
    QObject::connect(report, &QTimer::timeout, m_browser, [this, report, url, loaded, errorCode] {
        report->deleteLater();
        if (loaded)
            OnDocumentComplete(url);
        else
            OnNavigateError(url, errorCode);
    });
    report->start(0);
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

namespace {
// The program that hands a file to the print system (CUPS), started without a shell.
const QString kPrintCommand = QStringLiteral("lp");
constexpr int kPrintCommandTimeoutMs = 60000;

bool copyWhole(const QString& from, const QString& to)
{
    QFile source(from);
    QSaveFile target(to);
    if (!AfxOpenRegularFile(source) || !target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || bytes.size() != source.size())
        return false; // a copy of half the pages never takes the file's place
    return target.write(bytes) == bytes.size() && target.commit();
}
}

CHtmlView::PrintResult CHtmlView::SubmitToPrintSystem(
    const QString& pdf, const QString& printerName, int copies, const QString& title)
{
    const QString program = QStandardPaths::findExecutable(kPrintCommand);
    if (program.isEmpty())
        return PrintResult::NoPrintSystem;
    QStringList arguments { QStringLiteral("-d"), printerName, QStringLiteral("-n"),
        QString::number(std::max(1, copies)) };
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    arguments << QStringLiteral("--") << pdf;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kPrintCommandTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("print: %s refused the job: %s", qPrintable(kPrintCommand),
            qPrintable(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
        return PrintResult::NotAccepted;
    }
    return PrintResult::Printed;
}

CHtmlView::PrintResult CHtmlView::Print(const PrintTarget& target)
{
    // Neither a printer nor a file: so stands Qt's printer on a computer where none is set up.
    if (!target.IsPrinter())
        return PrintResult::NoPrinter;
    if (!m_browser)
        return PrintResult::NotLaidOut;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    if (!folder.isValid()
        || !PagePdf::Write(*m_browser->page(), pdf,
            PagePdf::Layout(
                target.layout.pageSize(), target.layout.orientation(), target.layout.margins(QPageLayout::Millimeter)),
            target.title))
        return PrintResult::NotLaidOut;
    if (target.printerName.isEmpty())
        return copyWhole(pdf, target.pdfFile) ? PrintResult::Printed : PrintResult::FileNotWritten;
    return SubmitToPrintSystem(pdf, target.printerName, target.copies, target.title);
}

bool CHtmlView::PrintToPdf(const QString& path)
{
    return m_browser && PagePdf::Write(*m_browser->page(), path, PagePdf::Layout());
}

void CHtmlView::OnFilePrint()
{
    const std::optional<PrintTarget> target = AfxDoPrintDialog(AfxPrinter(), m_browser);
    if (!target)
        return;
    if (const PrintResult result = Print(*target); result != PrintResult::Printed)
        OnPrintFailed(result);
}
