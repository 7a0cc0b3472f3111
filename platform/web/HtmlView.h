#pragma once

#include "platform/afx/View.h"
#include "platform/web/PrintTarget.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QPrinter;
#include <QWebEngineView>

// A view that shows web pages (the browser engine over QWebEngineView). Navigations pass through
// OnBeforeNavigate2, which may cancel them; a page that loaded reports OnDocumentComplete, one that failed
// OnNavigateError (a cancelled navigation reports neither), both from a timer once the engine is done
// with the load, so their handlers may wait (print); title changes report OnTitleChange. The engine
// hands over addresses as URLs: their scheme arrives lower-cased, the rest as written. Addresses with a
// scheme the engine does not know reach OnBeforeNavigate2 too.
class CHtmlView : public CView {
public:
    CHtmlView();
    ~CHtmlView() override;

    bool Create(QWidget* parent) override;
    QWebEngineView* GetBrowser() const { return m_browser.data(); }

    // An address with a scheme, or a file path.
    void Navigate2(const QString& address);
    void Navigate2(const QUrl& url);
    QUrl GetLocationURL() const;
    QString GetLocationName() const; // the page's title

    // How a print ended.
    enum class PrintResult {
        Printed,
        NoPrinter, // no printer chosen and none set as the default, nor a PDF file
        NotLaidOut, // the engine did not lay the page out
        FileNotWritten, // the PDF file the printer writes could not be written
        NoPrintSystem, // the print system's submit command ("lp") is not installed
        NotAccepted, // the print system refused the job
    };
    using PrintTarget = ::PrintTarget;
    // Prints the page shown on the target's page size, laid out as PagePdf lays pages out (text stays
    // text, at the printer's own resolution): a PDF file is written whole or not at all; a paper printer
    // gets the file through the print system ("lp"). Nothing of the printer is left in use, so a failed
    // print leaves the next one free. Waits until handed over.
    PrintResult Print(const PrintTarget& target);
    // The same on the printer as it is set up; its document name is the title.
    PrintResult Print(const QPrinter& printer) { return Print(PrintTarget::Of(printer)); }
    // Hands a PDF file to the print system for the named printer ("lp", started without a shell);
    // waits until the print system has taken it.
    static PrintResult SubmitToPrintSystem(
        const QString& pdf, const QString& printerName, int copies, const QString& title);
    // Writes the page shown as a PDF file (A4, laid out as a print); waits until it is written.
    bool PrintToPdf(const QString& path);
    // The standard Print command: the print dialog over the program's printer, then the page on the printer
    // or file chosen there (for this print alone); a print that fails is reported to OnPrintFailed.
    void OnFilePrint();

    // An address text as a URL: a text with a scheme is an address, anything else a file path.
    static QUrl AddressToUrl(const QString& address);

protected:
    virtual void OnBeforeNavigate2(const QUrl& url, bool* pbCancel) { }
    virtual void OnDocumentComplete(const QUrl& url) { }
    virtual void OnNavigateError(const QUrl& url, int errorCode) { }
    virtual void OnTitleChange(const QString& title) { }
    virtual void OnPrintFailed(PrintResult result) { }
    void DeclareMessageMap() override;

private:
    class Page;
    friend class Page;
    class LoadSettling;
    friend class LoadSettling;

    void reportLoadEnd(const QUrl& url, bool loaded, int errorCode);

    QPointer<QWebEngineView> m_browser;
    std::unique_ptr<LoadSettling> m_settling; // a load whose end the engine lost track of
};
