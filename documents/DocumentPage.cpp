/*
 * Composes one HTML page in memory and writes it out as print and mail files. The constructor lays
 * down a frame of fragments that only make valid markup together: the head opened in one piece is
 * closed in another, after the style rules. Callers then append their content to the public
 * strings and finish with one of the two writing methods, once, since writing a billing document
 * changes the body between files. Each file goes through open, write and commit, and a failure at
 * any of these shows a message and returns false.
 */
#include "documents/DocumentPage.h"

#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "common/UnicodeTextFile.h"
#include "common/WholeFile.h"
#include "documents/DocumentPages.h"
#include "documents/PageText.h"
#include "platform/afx/WinApp.h"

namespace {
// The closing script tag here ends the tag that scriptPiece opens, so the blocker must stay the
// last part of the script.
const QString kRightClickBlocker = QStringLiteral(
    "function clickIE4(){ if (event.button==2){ return false; } } if (document.all&&!document.getElementById){ "
    "document.onmousedown=clickIE4; } document.oncontextmenu=new Function('return false')</script>");
// writeMailPage searches the body for exactly this text, so the frame and the replacement must
// share the constant.
const QString kPrintHookBody = QStringLiteral("<body onLoad='javascript:printDocument();'>");

QString headPiece(bool english)
{
    return english
        ? QStringLiteral("<html><head><meta http-equiv='content-type' content='text/html;charset=iso-8859-1' />")
        : QStringLiteral("<html><head><meta http-equiv='content-type' content='text/html;charset=windows-1255' "
                         "/><meta http-equiv='X-UA-Compatible' content='IE=EmulateIE7' />");
}

QString scriptPiece(CDocumentPage::Form form)
{
    // The page never prints itself: the print dialog does. The empty function keeps the body's hook harmless.
    return QStringLiteral("<script language='javaScript'>")
        + (form == CDocumentPage::Form::Billing ? QStringLiteral("function printDocument(){} ") : QString())
        + kRightClickBlocker;
}

// Closes the style rules and the head, then opens the body. A billing body calls printDocument on
// load, which scriptPiece defines for that form only; an order's body has its call inside an HTML
// comment.
QString cellRuleAndBodyTag(const CDocumentPage::Frame& frame)
{
    const QString hebrewCells = QStringLiteral("td { vertical-align: top; text-align: right; direction: rtl; "
                                               "font-family: Arial; font-size: 10pt;}</style></head>");
    if (frame.form == CDocumentPage::Form::Billing)
        return (frame.english ? QStringLiteral("td { vertical-align: top; text-align: left; font-family: Arial; "
                                               "font-size: 10pt;}</style></head>")
                              : hebrewCells)
            + kPrintHookBody;
    // The + belongs to the Hebrew branch alone, which is why the English literal brings its own
    // body tag.
    return frame.english
        ? QStringLiteral("td { vertical-align: top; font-family: Arial; font-size: 10pt;}</style></head>"
                         "<body><!--onLoad='javascript:print();'-->")
        : hebrewCells + QStringLiteral("<body><!-- onLoad='javascript:print();'-->");
}

// The line names the program and its permit. It links no site: the program has no address of its own,
// and a customer's document must not carry one that leads nowhere.
QString creditText(const CDocumentPage::Frame& frame)
{
    // The last argument is what GetProfileString gives when the setting is absent.
    const QString permit = AfxGetApp()->GetProfileString(
        QStringLiteral("General"), QStringLiteral("IRSPermit"), QStringLiteral("640518"));
    if (frame.english)
        return QStringLiteral("Produced by 'Tessel Varox', Israel Tax Authority Permit #") + permit;
    return QStringLiteral("הופק בתוכנת 'טסל ורוקס', אישור מס הכנסה ") + permit;
}

// A page is printed or mailed as it stands: it takes its name only when written whole.
bool writePage(WholeFile& file, const QString& text)
{
    return file.Write(CUnicodeTextFile::EncodeUnicode(text)) && file.Commit();
}

// Returns false in every case, so a caller can return it directly or put it after ||.
bool cannotWrite()
{
    ShowMessage(QStringLiteral("לא ניתן לפתוח קובץ לכתיבה"));
    return false;
}
}

CDocumentPage::CDocumentPage(const Frame& frame)
    : head(headPiece(frame.english))
    , script(scriptPiece(frame.form))
    , m_english(frame.english)
{
    // The body rule is left open so that the draft picture can join it as further properties; its
    // closing brace comes with the title rule below.
    body = frame.english ? QStringLiteral("<style>body { font-family: Arial; font-size: 10pt; ")
                         : QStringLiteral("<style>body { text-align: right; direction: rtl; font-family: Arial; "
                                          "font-size: 10pt; ");
    if (frame.form == Form::Billing && frame.draft)
        body += QStringLiteral("background-image: url(d_bg.gif); background-position: ")
            + (frame.draftAtTop ? QStringLiteral("center top") : QStringLiteral("center 50px"))
            + QStringLiteral("; background-repeat: no-repeat; ");
    if (frame.blankBeforeTitleRule)
        body += u' ';
    body += QStringLiteral("} span.title { font-size: 12pt; font-weight: bold; } ") + cellRuleAndBodyTag(frame)
        + QStringLiteral("<center><span style='font-size: 8pt;'>") + creditText(frame)
        + QStringLiteral("</span></center><br />");
}

bool CDocumentPage::DocumentMissing()
{
    ShowMessage(QStringLiteral("המסמך לא נמצא בבסיס הנתונים, ייתכן שנמחק. המסמך לא הופק."));
    return false;
}

CDocumentPage::Frame CDocumentPage::OrderFrame(bool english)
{
    Frame frame;
    frame.form = Form::Order;
    frame.english = english;
    return frame;
}

QString CDocumentPage::OriginalMark(bool english)
{
    return english ? QStringLiteral("Original") : QStringLiteral("מקור");
}

// Has to be called after the letterhead is appended; a placeholder in text added later is not
// replaced.
void CDocumentPage::ReplaceDate(const QDateTime& issueDate)
{
    if (HasDate(issueDate))
        body.replace(QStringLiteral("[תאריך]"), PageDate(issueDate, m_english));
}

bool CDocumentPage::WriteBillingPages(int outputType)
{
    const bool writeOriginal = outputType == 0 || outputType == 1;
    const bool writeCopy = outputType == 0 || outputType == 2;
    WholeFile original(DocumentPages::OriginalPath());
    WholeFile copy(DocumentPages::CopyPath());
    // The files needed are opened before either is written, so a copy that cannot be opened leaves
    // the original uncommitted too.
    if (writeOriginal && !original.Open())
        return cannotWrite();
    if (writeCopy && !copy.Open())
        return cannotWrite();
    if (writeOriginal && !writePage(original, printPage()))
        return cannotWrite();
    const QString close = QStringLiteral("</span></div>");
    // Must follow the writing of the original, because it changes the body for good. The closing
    // tags limit the match to the mark: "Original</span></div>" becomes "Copy</span></div>", while
    // the word alone in a subject stays. It runs for outputType 1 as well, so that mail page
    // carries the copy mark.
    body.replace(
        OriginalMark(m_english) + close, (m_english ? QStringLiteral("Copy") : QStringLiteral("העתק")) + close);
    if (writeCopy && !writePage(copy, printPage()))
        return cannotWrite();
    return writeMailPage(true);
}

bool CDocumentPage::WriteOrderPages()
{
    WholeFile original(DocumentPages::OriginalPath());
    WholeFile copy(DocumentPages::CopyPath());
    if (!original.Open() || !copy.Open())
        return cannotWrite();
    if (!writePage(original, printPage()) || !writePage(copy, printPage()))
        return cannotWrite();
    return writeMailPage(false);
}

bool CDocumentPage::writeMailPage(bool billing)
{
    WholeFile mail(DocumentPages::MailPath());
    if (!mail.Open())
        return cannotWrite();
    if (billing) {
        // mailPage leaves out the script that defines printDocument, so a hook left in the body
        // would call a function that does not exist.
        body.replace(kPrintHookBody, QStringLiteral("<body>"));
        // The mail page goes without the letterhead's logo, whose picture the receiver could not see.
        body = StripImgTag(body);
    }
    // A successful write short-circuits to true; otherwise cannotWrite shows the message and
    // supplies the false.
    return writePage(mail, mailPage()) || cannotWrite();
}
