#pragma once

#include "app/VaroxDoc.h"
#include "app/VaroxView.h"
#include "platform/afx/DocTemplate.h"
#include "platform/shell/Shell.h"
#include "tests/support/VaroxFixture.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class CFrameWnd;

// A document that records which document list it was asked to open, instead of opening it.
class RecordingDoc : public CVaroxDoc {
public:
    struct Request {
        QString list; // "tax", "deal" or "receipt"
        bool addNew = false;
        bool unpaidOnly = false;
        QString openState;
        long code = 0;
    };
    QList<Request> requests;

protected:
    void RunTaxInvoiceList(const DocumentListMode& mode) override { record(QStringLiteral("tax"), mode); }
    void RunDealInvoiceList(const DocumentListMode& mode) override { record(QStringLiteral("deal"), mode); }
    void RunReceiptList(const DocumentListMode& mode) override { record(QStringLiteral("receipt"), mode); }

private:
    void record(const QString& list, const DocumentListMode& mode)
    {
        requests.append({ list, mode.addNew, mode.unpaidOnly, mode.openState, mode.code });
    }
};

// A view that records every navigation that reaches its hook, and lets a test call the hook itself.
class ProbeView : public CVaroxView {
public:
    QList<QUrl> navigations;
    QList<QUrl> finished; // loads that ended, shown or failed
    bool BeforeNavigate(const QUrl& url)
    {
        bool cancel = false;
        CVaroxView::OnBeforeNavigate2(url, &cancel);
        return cancel;
    }

protected:
    void OnBeforeNavigate2(const QUrl& url, bool* pbCancel) override
    {
        navigations.append(url);
        CVaroxView::OnBeforeNavigate2(url, pbCancel);
    }
    void OnDocumentComplete(const QUrl& url) override
    {
        finished.append(url);
        CVaroxView::OnDocumentComplete(url);
    }
    void OnNavigateError(const QUrl& url, int errorCode) override
    {
        finished.append(url);
        CVaroxView::OnNavigateError(url, errorCode);
    }
};

// A program folder for the main program: its resources, the shipped templates and start page, a local
// home page (no network), and a shell recorder instead of launching anything.
class MainProgramTest : public VaroxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the source tree ("resources/main/default.htm").
    static QString SourcePath(const QString& relative);
    void CopyShippedFiles();
    // Writes a page into the program folder and returns its path.
    QString WritePage(const QString& name, const QString& title, const QString& body = QString());
    // The address of the local home page (what "HomePage" holds, the version follows).
    QString HomePagePath() const { return Path(QStringLiteral("home.htm")); }

    // The frame, document and view made the way the program makes them, with the recording document and
    // the probing view.
    void OpenMainWindow();
    RecordingDoc* Doc() const;
    ProbeView* View() const;
    CFrameWnd* Frame() const;

    // Runs the event loop until done() holds; false when time ran out first.
    static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
    // Waits until the last load that ended was the file's (shown or failed).
    bool WaitForPage(const QString& path);

    ShellRecorder shell;
    std::unique_ptr<CSingleDocTemplate> m_template;
};
