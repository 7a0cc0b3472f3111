#include "printing/SendMailDlg.h"

#include "common/Letterhead.h"
#include "common/MessageDlg.h"
#include "common/PathLabel.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"
#include "documents/DocumentPages.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/Paths.h"
#include "platform/afx/RegularFile.h"
#include "platform/afx/WinApp.h"
#include "platform/mail/SimpleMapi.h"
#include "platform/shell/Shell.h"
#include "printing/MailerMessage.h"
#include "printing/MapiMailer.h"
#include "resources/main/resource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kMailDoc = QStringLiteral("MailDoc");
const QString kHtml2Pdf = QStringLiteral("HTML2PDF");
// A page of a few sheets converts in seconds; a converter still running after this has hung.
constexpr int kConverterLimitMs = 120000;

QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + u'\n' + reason;
}

// Why a hand-off failed, in the user's words. The mail system's own report (a launcher's or a
// submission program's English output) goes to the log, not into the message.
QString mailFailureText(const QString& failed)
{
    qWarning("mail hand-off failed: %s", qPrintable(MapiLastFailureText()));
    QString cause;
    switch (MapiLastFailureCause()) {
    case MapiFailure::NoMailSystem:
        cause = QStringLiteral("לא מותקנת במחשב תוכנת דואר, וגם לא הוגדרה תוכנה לשליחת דואר (sendmail).");
        break;
    case MapiFailure::DesktopMailFailed:
        cause = QStringLiteral("לא הוגדרה במחשב תוכנת דואר שתקבל את המייל. יש להגדיר תוכנת דואר ולנסות שוב.");
        break;
    case MapiFailure::SubmissionFailed:
        cause = QStringLiteral("תוכנת שליחת הדואר (sendmail) לא הוגדרה לשליחה או סירבה לשלוח את המייל.");
        break;
    case MapiFailure::HandOffHung:
        cause = QStringLiteral("תוכנת הדואר לא סיימה לקבל את המייל בזמן, והמסירה הופסקה.");
        break;
    case MapiFailure::Attachment:
        cause = QStringLiteral("לא ניתן לקרוא את הקובץ המצורף.");
        break;
    case MapiFailure::Recipient:
        cause = QStringLiteral("כתובת הנמען אינה כתובת דואר תקינה.");
        break;
    case MapiFailure::Sender:
        cause = QStringLiteral("כתובת הדואר האלקטרוני של העסק, שממנה נשלח המייל, אינה כתובת דואר תקינה. "
                               "יש לתקן אותה בפרטי העסק (תפריט הגדרות).");
        break;
    case MapiFailure::None:
        break;
    }
    return withReason(failed, cause);
}

// The mail goes out from the business: the e-mail (read as an address, TrimAroundValue) and name of the business
// details, when an e-mail is set. False when the details cannot be read (the database message has been shown).
bool setSender(CMailerMessage& message)
{
    CLetterhead::Details business;
    if (!CLetterhead::ReadBusinessSetup(business))
        return false;
    if (!business.email.isEmpty()) {
        message.m_strFrom = business.email;
        message.m_strFromName = business.name;
    }
    return true;
}
}

CSendMailDlg::CSendMailDlg()
    : CDialog(IDD_SEND_MAIL)
{
}

QString CSendMailDlg::DefaultConverter()
{
    return QDir(AfxExecutableFolder()).filePath(QStringLiteral("varox-html2pdf"));
}

QString CSendMailDlg::Converter()
{
    return TrimAroundValue(AfxGetApp()->GetProfileString(kGeneral, kHtml2Pdf, DefaultConverter()));
}

QString CSendMailDlg::WordFilePath()
{
    return AfxProgramPath(QStringLiteral("m.doc"));
}

void CSendMailDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MAIL_BODY, m_strBody);
    DDX_Text(pDX, IDC_MAIL_SUBJECT, m_strSubject);
    DDX_Text(pDX, IDC_MAIL_TO, m_strTo);
}

bool CSendMailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The attachment's name reads as the subject above it: a Hebrew title from the right, then its number.
    CPathLabel::Show(ControlWidget(IDC_MAIL_ATTACHMENT), QString(), m_strAttachment);
    SelectAttachmentKind();
    CheckPdfConverter();
    return true;
}

void CSendMailDlg::SelectAttachmentKind()
{
    const int kind = AfxGetApp()->GetProfileInt(kGeneral, kMailDoc, 0);
    const int ids[] = { IDC_MAIL_AS_PAGE, IDC_MAIL_AS_WORD, IDC_MAIL_AS_PDF };
    if (kind >= 0 && kind < 3)
        CheckRadioButton(IDC_MAIL_AS_PAGE, IDC_MAIL_AS_PDF, ids[kind]);
}

void CSendMailDlg::CheckPdfConverter()
{
    const QString converter = Converter();
    if (!QFileInfo(converter).isFile())
        GetDlgItem(IDC_MAIL_AS_PDF)->ShowWindow(SW_HIDE);
}

QString CSendMailDlg::PdfPath() const
{
    return AfxProgramPath(QStringLiteral("varox-") + m_strDocNumber + QStringLiteral(".pdf"));
}

bool CSendMailDlg::ConvertToPdf(const QString& pdf)
{
    const QString converter = Converter();
    QString errors;
    const int exitCode = Shell::RunAndWait(
        converter, { DocumentPages::MailPath(), pdf }, AfxProgramFolder(), kConverterLimitMs, &errors);
    if (exitCode == 0 && QFileInfo(pdf).size() > 0)
        return true;
    ShowMessage(withReason(QStringLiteral("לא ניתן ליצור את קובץ ה-PDF, המייל לא נשלח."), errors));
    return false;
}

// The Word file is the mail page under another name. It is a copy, written whole: the page stays for the
// next mail from the same print dialog, of whatever kind, and a Word file an earlier mail handed over is
// replaced in one step, never left half-written or missing.
bool CSendMailDlg::MakeWordFile(const QString& page, const QString& word)
{
    const QString failed = QStringLiteral("לא ניתן ליצור את קובץ הוורד, המייל לא נשלח.");
    QFile source(page);
    QByteArray bytes;
    if (AfxOpenRegularFile(source))
        bytes = source.readAll();
    if (!source.isOpen() || source.error() != QFileDevice::NoError) {
        ShowMessage(withReason(
            failed, QStringLiteral("לא ניתן לקרוא את דף המייל ") + IsolatedText::Path(QDir::toNativeSeparators(page))));
        return false;
    }
    WholeFile::Cause cause = WholeFile::Cause::None;
    if (!WholeFile::Write(word, bytes, &cause)) {
        ShowMessage(withReason(failed, WholeFile::FailureMessage(word, cause)));
        return false;
    }
    return true;
}

int CSendMailDlg::SendDocument()
{
    CWaitCursor wait;
    CMailerMessage message;
    // The address as a contact's or a subcontractor's details stored it, read as an address: a direction mark or
    // a blank pasted around it is no part of it.
    message.m_arrTo = QStringList { TrimAroundValue(m_strTo) };
    message.m_strSubject = GetDlgItemText(IDC_MAIL_SUBJECT);
    message.m_strNoteText = GetDlgItemText(IDC_MAIL_BODY);
    if (!setSender(message))
        return 0;
    QString attachment = DocumentPages::MailPath();

    if (IsDlgButtonChecked(IDC_MAIL_AS_WORD)) {
        AfxGetApp()->WriteProfileInt(kGeneral, kMailDoc, 1);
        const QString word = WordFilePath();
        if (!MakeWordFile(attachment, word)) {
            m_bKeepOpen = true;
            return 0;
        }
        attachment = word;
    } else if (IsDlgButtonChecked(IDC_MAIL_AS_PDF)) {
        AfxGetApp()->WriteProfileInt(kGeneral, kMailDoc, 2);
        attachment = PdfPath();
        if (!ConvertToPdf(attachment))
            return 0;
    }
    message.m_arrAttachments = QStringList { attachment };

    CMapiMailer mailer;
    if (!mailer.IsLoaded())
        return 0;
    if (!mailer.Logon(QString(), QString(), nullptr)) {
        ShowMessage(mailFailureText(QStringLiteral("לא נמצאה מערכת דואר לשליחת המייל, המייל לא נשלח.")));
        return 0;
    }
    if (!mailer.Send(message)) {
        ShowMessage(mailFailureText(QStringLiteral("שליחת המייל נכשלה, המייל לא נשלח.")));
        return 0;
    }
    return 1;
}

void CSendMailDlg::OnOK()
{
    m_bKeepOpen = false;
    SendDocument();
    if (m_bKeepOpen)
        return;
    if (IsDlgButtonChecked(IDC_MAIL_AS_PDF))
        DeleteFileQuietly(PdfPath());
    CDialog::OnOK();
}

void CSendMailDlg::DeleteFileQuietly(const QString& path)
{
    QFile::remove(path);
}
