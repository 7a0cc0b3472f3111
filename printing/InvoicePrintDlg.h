#pragma once

#include "common/MenuButton.h"
#include "platform/afx/Dialog.h"

#include <QStringList>
#include <functional>
#include <memory>

class CHtmlView;
class QUrl;

// The one screen through which a printable document leaves the program. Its caller has written the
// document's pages into the program folder; the dialog shows the original page (or the copy page),
// prints it as it loads (an original invoice or receipt at once, anything else through the print
// dialog; a draft never by itself), prints the copy, turns a draft into a printed original, mails the
// document to one of the customer's contacts, or goes back to the document. Every way out deletes the
// pages.
class CInvoicePrintDlg : public CDialog {
public:
    CInvoicePrintDlg();
    ~CInvoicePrintDlg() override;

    int m_bPrintOriginal = 0; // out: the original of a draft is to be printed
    int m_nPrintMode = 0; // 1 original, 2 copy, 3 draft; the copy button turns 1 into 2
    int m_bBackToDocument = 0; // out: the user asked for the document again
    // Runs as soon as the page shown first (the original, or a cancelled document's copy) has printed.
    std::function<void()> m_whenFirstPagePrinted;
    long m_nDocNumber = 0; // the shown number: mail subject and PDF name
    QString m_strTitle; // the kind's title: caption, back button, automatic print
    QStringList m_arrContactNames;
    QStringList m_arrContactEmails; // same length and order as the names
    CMenuButton m_btnMail; // one item per contact

    void OnPrint();
    void OnPrintCopy();
    void OnSendMail();
    void OnBackToDocument();
    static void DeleteTempFiles();
    // The page the browser shows; empty before the first page has loaded.
    QUrl ShownPage() const;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    class Browser;
    void InitControls();
    void ShowDocument();
    void OnDocumentComplete();
    void FillMailMenu();
    void SetStatusText(const QString& text);
    bool CountsAsInvoiceTitle() const;
    // The title and number: the mail's subject, the print job's and the PDF's title.
    QString DocumentName() const;

    std::unique_ptr<Browser> m_browser;
    bool m_bCopyShown = false; // the copy button has replaced the page shown first
    bool m_bFirstPagePrinted = false;
};
