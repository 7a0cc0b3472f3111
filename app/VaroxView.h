#pragma once

#include "platform/web/HtmlView.h"

class CVaroxDoc;

// The main window's client: the home page, the reports, and the local start page when a page cannot be
// shown. A document link ("open:" + type + "=" + code) is not navigated: the document opens its list at
// that document.
class CVaroxView : public CHtmlView {
public:
    CVaroxDoc* GetDocument() const;

    void OnInitialUpdate() override;
    // The home page: "HomePage" followed by "Version"; while "HomePage" is not set, the local start page.
    void NavigateHome();
    void NavigateStartPage();

    static QString HomePageAddress();
    static QString StartPagePath();
    // The publisher's web site (scheme and host, no closing "/").
    static QString MakerSite();

    // The text between the first ":" and the first "=" ("" when either is missing or "=" comes first).
    static QString ParseLinkType(const QString& address);
    // The number after the first "=" (leading blanks and a sign allowed, digits up to the first other
    // character); 0 when there is none.
    static long ParseLinkCode(const QString& address);
    // Titles of the browser's own error pages.
    static bool IsErrorPageTitle(const QString& title);
    // The address text of a navigation as the link rules read it.
    static QString AddressOf(const QUrl& url);

protected:
    void OnBeforeNavigate2(const QUrl& url, bool* pbCancel) override;
    void OnTitleChange(const QString& title) override;
    void OnDocumentComplete(const QUrl& url) override;
    void OnNavigateError(const QUrl& url, int errorCode) override;
    // A report that did not print says so, and why.
    void OnPrintFailed(PrintResult result) override;

private:
    bool IsStartPage(const QUrl& url) const;
};
