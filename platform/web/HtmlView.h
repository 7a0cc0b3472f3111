#pragma once

#include "platform/afx/View.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class QPrinter;
#include <QWebEngineView>

// A view that shows web pages (the browser engine over QWebEngineView). Navigations pass through
// OnBeforeNavigate2, which may cancel them; a page that loaded reports OnDocumentComplete, one that failed
// OnNavigateError (a cancelled navigation reports neither); title changes report OnTitleChange. The engine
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

    // Prints the page shown; waits until the engine has finished. False when it failed.
    bool Print(QPrinter& printer);
    // Writes the page shown as a PDF file (A4); waits until it is written.
    bool PrintToPdf(const QString& path);
    // The standard Print command: the print dialog, then the page on the printer chosen.
    void OnFilePrint();

    // An address text as a URL: a text with a scheme is an address, anything else a file path.
    static QUrl AddressToUrl(const QString& address);

protected:
    virtual void OnBeforeNavigate2(const QUrl& url, bool* pbCancel) { }
    virtual void OnDocumentComplete(const QUrl& url) { }
    virtual void OnNavigateError(const QUrl& url, int errorCode) { }
    virtual void OnTitleChange(const QString& title) { }
    void DeclareMessageMap() override;

private:
    class Page;
    friend class Page;

    QPointer<QWebEngineView> m_browser;
};
