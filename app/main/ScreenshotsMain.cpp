// Takes the pictures of the main window and the customer details dialog that the README shows, from
// the program folder it is started in (scripts/screenshots prepares one with sample customers).
// Arguments: the folder to write main-window.png and customer-details.png into, and the code of
// the customer whose details are shown; then, optionally, the codes of a tax invoice, of a tax invoice
// for a customer abroad and of a receipt, whose printed pages are taken as tax-invoice.png,
// tax-invoice-english.png and receipt.png.
#include "app/VaroxApp.h"
#include "common/MessageDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/UiLanguage.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

namespace {
// Runs the event loop until the main window's page has loaded (or a while has passed), then a little
// longer so that the page is painted.
void waitForPage(QWidget* window)
{
    QEventLoop loop;
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (auto* view = window->findChild<QWebEngineView*>())
        QObject::connect(view, &QWebEngineView::loadFinished, &loop,
            [&loop] { QTimer::singleShot(1500, &loop, &QEventLoop::quit); });
    loop.exec();
}

bool save(QWidget* widget, const QString& path)
{
    const bool saved = widget->grab().save(path, "PNG");
    if (!saved)
        qCritical("cannot write %s", qPrintable(path));
    return saved;
}

// Shows a written document page at the width of the printed page and takes its picture.
bool savePage(const QString& page, const QString& path)
{
    QWebEngineView view;
    view.resize(760, 1040);
    view.show();
    QEventLoop loop;
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    QObject::connect(
        &view, &QWebEngineView::loadFinished, &loop, [&loop] { QTimer::singleShot(1500, &loop, &QEventLoop::quit); });
    view.load(QUrl::fromLocalFile(page));
    loop.exec();
    return save(&view, path);
}

// Builds a document's pages (a customer abroad: the Hebrew original and the English copy) and takes
// the picture of one of them.
bool saveDocument(DocumentKind kind, long code, int abroad, const QString& page, const QString& path)
{
    CInvoiceDocuments documents(kind);
    if (!documents.BuildDocument(code, abroad, 1)) {
        qCritical("cannot build the pages of document %ld", code);
        return false;
    }
    return savePage(page, path);
}
}

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    if (argc < 3) {
        qCritical("usage: varox-screenshots OUTPUT_FOLDER CUSTOMER_CODE");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const long customerCode = QString::fromLocal8Bit(argv[2]).toLong();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AfxInstallQtTranslations();
    RegisterMainResources();
    InstallMessageBox();

    bool ok = true;
    CVaroxApp app;
    if (!app.InitInstance())
        return 1;
    QMainWindow* window = app.GetMainWnd() ? app.GetMainWnd()->GetSafeWindow() : nullptr;
    if (!window)
        return 1;
    window->resize(1000, 640);
    waitForPage(window);
    ok = save(window, output.filePath(QStringLiteral("main-window.png"))) && ok;

    ModalDriver driver;
    driver.Answer<CCustomerDlg>([&](CCustomerDlg& d) {
        d.DialogWidget()->show();
        QCoreApplication::processEvents();
        ok = save(d.DialogWidget(), output.filePath(QStringLiteral("customer-details.png"))) && ok;
        return d.Click(IDCANCEL);
    });
    {
        CCustomerListDlg list;
        list.m_nOpenCode = customerCode;
        list.DoModal();
    }
    ok = driver.Failures().isEmpty() && ok;
    if (argc >= 6) {
        ok = saveDocument(DocumentKind::Tax, QString::fromLocal8Bit(argv[3]).toLong(), 0, DocumentPages::OriginalPath(),
                 output.filePath(QStringLiteral("tax-invoice.png")))
            && ok;
        ok = saveDocument(DocumentKind::Tax, QString::fromLocal8Bit(argv[4]).toLong(), 1, DocumentPages::CopyPath(),
                 output.filePath(QStringLiteral("tax-invoice-english.png")))
            && ok;
        ok = saveDocument(DocumentKind::Receipt, QString::fromLocal8Bit(argv[5]).toLong(), 0,
                 DocumentPages::OriginalPath(), output.filePath(QStringLiteral("receipt.png")))
            && ok;
    }
    app.ExitInstance();
    return ok ? 0 : 1;
}
