#include "printing/InvoicePrintDlg.h"

#include "common/DocumentKinds.h"
#include "common/MessageDlg.h"
#include "documents/DocumentPages.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "platform/web/HtmlView.h"
#include "platform/web/PrintSetup.h"
#include "printing/PrintFailure.h"
#include "printing/SendMailDlg.h"
#include "resources/main/resource.h"

#include <QDialog>
#include <QFile>
#include <QThread>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <optional>

namespace {
const QString kGeneral = QStringLiteral("General");

int iniInt(const QString& key, int def)
{
    return AfxGetApp()->GetProfileInt(kGeneral, key, def);
}
}

// The browser in the dialog's frame; every page it has loaded reaches the dialog.
class CInvoicePrintDlg::Browser : public CHtmlView {
public:
    explicit Browser(CInvoicePrintDlg* owner)
        : m_owner(owner)
    {
    }

protected:
    void OnDocumentComplete(const QUrl&) override { m_owner->OnDocumentComplete(); }

private:
    CInvoicePrintDlg* m_owner;
};

CInvoicePrintDlg::CInvoicePrintDlg()
    : CDialog(IDD_INVOICE_PRINT)
{
}

CInvoicePrintDlg::~CInvoicePrintDlg() = default;

void CInvoicePrintDlg::DeclareMessageMap()
{
    MapClicked(IDC_PRINT_PRINT, &CInvoicePrintDlg::OnPrint);
    MapClicked(IDC_PRINT_COPY, &CInvoicePrintDlg::OnPrintCopy);
    MapClicked(IDC_PRINT_MAIL, &CInvoicePrintDlg::OnSendMail);
    MapClicked(IDC_PRINT_BACK, &CInvoicePrintDlg::OnBackToDocument);
}

void CInvoicePrintDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PRINT_MAIL, m_btnMail);
}

bool CInvoicePrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget* frame = ControlWidget(IDC_PRINT_BROWSER);
    m_browser = std::make_unique<Browser>(this);
    m_browser->Create(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser->GetSafeWidget());
    InitControls();
    return true;
}

void CInvoicePrintDlg::OnDestroy()
{
    // The browser goes before the dialog's frame, so no late page event reaches a closing dialog.
    if (m_browser)
        delete m_browser->GetBrowser();
}

void CInvoicePrintDlg::InitControls()
{
    SetStatusText(QString());
    if (!m_strTitle.isEmpty()) {
        SetWindowText(QStringLiteral("הדפסת ") + m_strTitle);
        QString back;
        if (m_strTitle.contains(QStringLiteral("הצעת")))
            back = QStringLiteral("חזרה להצעת המחיר");
        if (m_strTitle.contains(QStringLiteral("משנה")) || m_strTitle.contains(QStringLiteral("עבודה")))
            back = QStringLiteral("חזרה לעבודה");
        if (m_strTitle == QStringLiteral("קבלה") || m_strTitle == QStringLiteral("Receipt"))
            back = QStringLiteral("חזרה לקבלה");
        if (m_strTitle == QStringLiteral("חשבון עסקה"))
            back = QStringLiteral("חזרה לחשבון");
        if (!back.isEmpty())
            SetDlgItemText(IDC_PRINT_BACK, back);
    }
    ShowDocument();
    if (m_nPrintMode == 1)
        GetDlgItem(IDC_PRINT_PRINT)->EnableWindow(false);
    if (m_nPrintMode == 3) {
        SetDlgItemText(IDC_PRINT_COPY, QStringLiteral("הדפס מקור"));
        m_btnMail.EnableWindow(false);
    } else {
        FillMailMenu();
    }
}

void CInvoicePrintDlg::ShowDocument()
{
    m_browser->Navigate2(m_nPrintMode == 2 ? DocumentPages::CopyPath() : DocumentPages::OriginalPath());
}

QUrl CInvoicePrintDlg::ShownPage() const
{
    return m_browser ? m_browser->GetLocationURL() : QUrl();
}

void CInvoicePrintDlg::OnDocumentComplete()
{
    // The page is shown: its original file is needed no longer.
    QFile::remove(DocumentPages::OriginalPath());
    if (m_nPrintMode != 3)
        OnPrint();
}

bool CInvoicePrintDlg::CountsAsInvoiceTitle() const
{
    bool invoice = false;
    for (const char16_t* word : { u"Receipt", u"Invoice", u"קבלה", u"חשבונית" })
        invoice = invoice || m_strTitle.contains(QString::fromUtf16(word));
    if (m_strTitle.contains(QStringLiteral("עסקה")) || m_strTitle == QStringLiteral("Pro-Forma Invoice"))
        invoice = invoice && DocumentKinds::DealIsInvoice();
    return invoice;
}

QString CInvoicePrintDlg::DocumentName() const
{
    return m_strTitle + u' ' + QString::number(m_nDocNumber);
}

void CInvoicePrintDlg::OnPrint()
{
    const int printDirect = iniInt(QStringLiteral("PrintDirect"), 2);
    const bool direct = printDirect == 1 || (m_nPrintMode == 1 && CountsAsInvoiceTitle());
    // Every print starts from the program's printer, under the document's name (the print job's title and
    // the PDF's). A printer or file chosen in the print dialog serves this print alone: the next one starts
    // from the program's printer again and never writes over a file unasked.
    CHtmlView::PrintTarget target = AfxPrinter();
    target.title = DocumentName();
    std::optional<CHtmlView::PrintResult> result;
    bool noPrinter = false;
    if (direct) {
        result = m_browser->Print(target);
        noPrinter = result == CHtmlView::PrintResult::NoPrinter;
    }
    // Nothing to print on at once: the user chooses a printer or a PDF file in the print dialog.
    if (noPrinter)
        ShowMessage(NoPrinterText());
    if (!direct || noPrinter) {
        const std::optional<CHtmlView::PrintTarget> chosen = AfxDoPrintDialog(target, DialogWidget());
        result = chosen ? std::optional(m_browser->Print(*chosen)) : std::nullopt;
    }

    const bool printed = result == CHtmlView::PrintResult::Printed;
    // An original that did not print is still to print: the print button tries it again. Once it has
    // printed the button is off, as after an original printed at once: copies come from the copy button.
    if (m_nPrintMode == 1 && (result || noPrinter))
        GetDlgItem(IDC_PRINT_PRINT)->EnableWindow(!printed);
    if (!printed) {
        if (result)
            ShowMessage(PrintFailureText(*result));
        return;
    }
    if (direct) {
        // The pause lets the printer take the pages before the program goes on.
        if (iniInt(QStringLiteral("PausePrint"), 1) == 1)
            QThread::msleep(5000);
        SetStatusText(QStringLiteral("מדפיס מקור, נא להמתין..."));
    }
    if (!m_bCopyShown && !m_bFirstPagePrinted) {
        m_bFirstPagePrinted = true;
        if (m_whenFirstPagePrinted)
            m_whenFirstPagePrinted();
    }
}

void CInvoicePrintDlg::OnPrintCopy()
{
    SetStatusText(QString());
    if (m_nPrintMode == 3) {
        if (ShowMessage(
                QStringLiteral("הדפסת החשבונית תסגור אותה, כך שלא ניתן יהיה לבצע בה כל שינוי. האם להמשיך?"), true, true)
            == IDOK) {
            m_bPrintOriginal = 1;
            OnOK();
        }
        return;
    }
    m_nPrintMode = 2;
    m_bCopyShown = true;
    ShowDocument();
}

void CInvoicePrintDlg::FillMailMenu()
{
    if (m_arrContactNames.isEmpty()) {
        m_btnMail.EnableWindow(false);
        return;
    }
    for (const QString& name : std::as_const(m_arrContactNames))
        m_btnMail.AddItem(QStringLiteral("שלח במייל ל") + AfxNoMnemonic(name));
}

void CInvoicePrintDlg::OnSendMail()
{
    SetStatusText(QString());
    const int choice = m_btnMail.GetCurSel();
    if (choice < 0 || choice >= m_arrContactEmails.size())
        return;
    const QString number = QString::number(m_nDocNumber);
    const QString subject = DocumentName();
    CSendMailDlg dlg;
    dlg.m_strTo = m_arrContactEmails.at(choice);
    dlg.m_strSubject = subject;
    dlg.m_strAttachment = subject;
    dlg.m_strBody = QString();
    dlg.m_strDocNumber = number;
    dlg.DoModal();
}

void CInvoicePrintDlg::OnBackToDocument()
{
    m_bBackToDocument = 1;
    OnOK();
}

void CInvoicePrintDlg::OnOK()
{
    DeleteTempFiles();
    CDialog::OnOK();
}

void CInvoicePrintDlg::OnCancel()
{
    DeleteTempFiles();
    CDialog::OnCancel();
}

void CInvoicePrintDlg::DeleteTempFiles()
{
    for (const QString& path : { DocumentPages::MailPath(), CSendMailDlg::WordFilePath(), DocumentPages::OriginalPath(),
             DocumentPages::CopyPath() })
        QFile::remove(path);
}

void CInvoicePrintDlg::SetStatusText(const QString& text)
{
    SetDlgItemText(IDC_PRINT_STATUS, text);
}
