#include "common/Letterhead.h"

#include "common/DbOperation.h"
#include "common/OfficeSetting.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "common/UnicodeTextFile.h"
#include "common/WholeFile.h"
#include "platform/afx/OneLineText.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {
// Reads a whole file, its lines joined with the separator in place of their line ends.
bool readLines(const QString& path, QString& text, QStringView separator)
{
    CUnicodeTextFile file;
    if (!file.Open(path, CUnicodeTextFile::modeRead | CUnicodeTextFile::typeText))
        return false;
    QString line;
    for (bool first = true; file.ReadString(line); first = false) {
        if (!first)
            text += separator;
        text += line;
    }
    file.Close();
    return true;
}

// A template's lines are joined with nothing between them: its author breaks lines between tags.
bool readTemplate(const QString& path, QString& text)
{
    return readLines(path, text, {});
}

// Writes beside the letterhead first and then replaces it, so a failed write leaves the old one whole.
bool writeLetterhead(const QString& path, const QString& text)
{
    return WholeFile::Write(path, CUnicodeTextFile::EncodeUnicode(text));
}
}

QString CLetterhead::TemplatesFolder()
{
    return AfxProgramPath(QStringLiteral("templates"));
}

QString CLetterhead::HeaderPath()
{
    return QDir(TemplatesFolder()).filePath(QStringLiteral("header.htm"));
}

namespace {
const QString kTemplateSetting = QStringLiteral("Template");
const QString kDefaultTemplate = QStringLiteral("heb template 1.htm");
const QString kTemplateColumn = QStringLiteral("Value_StrValue");

// The template a choice names, as a file of the templates folder: every PC has its own folder, so a path one
// PC's profile held (written on Windows or here) is taken by its file name.
QString templateName(const QString& choice)
{
    const QString name = choice.mid(std::max(choice.lastIndexOf(u'/'), choice.lastIndexOf(u'\\')) + 1);
    return name.isEmpty() ? kDefaultTemplate : name;
}

// The stored choice; nothing when the database holds none (or cannot be read).
std::optional<QString> storedTemplate(DbOperation& op)
{
    CADORecordset rs;
    if (!op.QueryQuiet(rs,
            QStringLiteral("SELECT Value_StrValue FROM TblValue WHERE Value_Desc = ? ORDER BY Value_Code"),
            { kTemplateSetting })
        || rs.IsEOF())
        return std::nullopt;
    QString value;
    rs.ReadTextField(QStringLiteral("Value_StrValue"), value);
    return templateName(value);
}
}

QString CLetterhead::ChosenTemplate()
{
    const QString own
        = templateName(AfxGetApp()->GetProfileString(QStringLiteral("General"), kTemplateSetting, kDefaultTemplate));
    DbOperation op;
    if (!op.Open(true))
        return own;
    if (const auto stored = storedTemplate(op))
        return *stored;
    // Only a choice this PC's profile really holds is carried in: a new or lost profile would otherwise make the
    // default the office's choice before the PC that chose another template prints again.
    if (!AfxGetApp()->HasProfileKey(QStringLiteral("General"), kTemplateSetting))
        return own;
    // Carrying the choice in may as well wait for a later page rather than for another program's write: until it is
    // stored, this PC's own choice, the one it would store, stands.
    op.Database().SetConnectionBusyTimeout(0);
    op.SetTraced(false);
    OfficeSetting::AddIfMissing(op, kTemplateSetting, kTemplateColumn, own);
    return storedTemplate(op).value_or(own);
}

bool CLetterhead::StoreChosenTemplate(const QString& templateFile)
{
    DbOperation op;
    if (!op.Open() || !op.BeginTransaction())
        return false;
    op.SetTraced(false); // as every settings update
    OfficeSetting::Store(op, kTemplateSetting, kTemplateColumn, templateFile);
    return op.Commit(); // a failed statement spoils the transaction, which then refuses to commit
}

bool CLetterhead::ReadBusinessSetup(Details& details)
{
    DbOperation op;
    if (!op.Open())
        return false;
    CADORecordset rs;
    if (!op.Query(rs,
            QStringLiteral("SELECT Setup_Name, Setup_EngName, Setup_BusinessType, Setup_Address, Setup_EngAddress, "
                           "Setup_Email, Setup_HomePage, Setup_Logo, Setup_Phone, Setup_Mobile, "
                           "Setup_BusinessNumber, Setup_Title, Setup_EngTitle, Setup_Fax FROM TblSetup "
                           "ORDER BY Setup_Code DESC")))
        return false;
    if (rs.IsEOF())
        return true;
    const auto read
        = [&rs](const char* column, QString& value) { rs.ReadTextField(QString::fromLatin1(column), value); };
    // A path, an address, a number or a phone is read by the rule of its kind, as typed before the rule held.
    const auto readValue = [&read](const char* column, QString& value) {
        read(column, value);
        value = TrimAroundValue(value);
    };
    const auto readPhone = [&read](const char* column, QString& value, int width) {
        read(column, value);
        value = PhoneNumber::Read(value, width);
    };
    read("Setup_Name", details.name);
    read("Setup_EngName", details.engName);
    read("Setup_BusinessType", details.businessType);
    read("Setup_Address", details.address);
    read("Setup_EngAddress", details.engAddress);
    readValue("Setup_Email", details.email);
    read("Setup_HomePage", details.homePage);
    readValue("Setup_Logo", details.logo);
    readPhone("Setup_Phone", details.phone, PhoneNumber::kPhoneWidth);
    readPhone("Setup_Mobile", details.mobile, PhoneNumber::kAnyWidth);
    readValue("Setup_BusinessNumber", details.businessNumber);
    read("Setup_Title", details.title);
    read("Setup_EngTitle", details.engTitle);
    readPhone("Setup_Fax", details.fax, PhoneNumber::kPhoneWidth);
    return true;
}

namespace {
// How a value stands in the page's text: isolated in its own direction, so that a Latin name or address
// keeps its order in a Hebrew line; a number or an address that must not break at its hyphens (phone,
// fax, e-mail, web) also on one line.
enum class Shown { Plain, Isolated, Unbroken };

// Whether a place in the template is inside a tag (an attribute's value), where only plain text may go.
bool insideTag(QStringView text, qsizetype at)
{
    const QStringView before = text.left(at);
    return before.lastIndexOf(u'<') > before.lastIndexOf(u'>');
}

QString shown(const QString& escaped, Shown how, bool inTag)
{
    if (escaped.isEmpty() || inTag || how == Shown::Plain)
        return escaped;
    if (how == Shown::Unbroken)
        return QStringLiteral("<bdi style='white-space: nowrap'>") + escaped + QStringLiteral("</bdi>");
    return QStringLiteral("<bdi>") + escaped + QStringLiteral("</bdi>");
}
}

QString CLetterhead::Fill(const QString& templateText, const Details& details)
{
    // Each detail is one line of the letterhead, whatever stored it: a line break or another control character
    // in it is a space, so that the words on either side of it stay apart.
    const auto line = [](const QString& value) { return HtmlEscape(AfxOneLineText(value)); };
    // The logo path goes in only as the value of the image's source attribute.
    const QString logo
        = details.logo.isEmpty() ? QString() : QStringLiteral("<img src='") + line(details.logo) + QStringLiteral("'>");
    const QHash<QString, std::pair<QString, Shown>> values = {
        { QStringLiteral("[שם העסק]"), { line(details.name), Shown::Isolated } },
        { QStringLiteral("[שם העסק בלועזית]"), { line(details.engName), Shown::Isolated } },
        { QStringLiteral("[כתובת]"), { line(details.address), Shown::Isolated } },
        { QStringLiteral("[כתובת בלועזית]"), { line(details.engAddress), Shown::Isolated } },
        { QStringLiteral("[דואר אלקטרוני]"), { line(details.email), Shown::Unbroken } },
        { QStringLiteral("[כתובת אתר]"), { line(details.homePage), Shown::Unbroken } },
        { QStringLiteral("[קובץ לוגו]"), { logo, Shown::Plain } },
        { QStringLiteral("[טלפון]"), { line(details.phone), Shown::Unbroken } },
        { QStringLiteral("[טלפון נייד]"), { line(details.mobile), Shown::Unbroken } },
        { QStringLiteral("[מספר עסק]"), { line(details.businessNumber), Shown::Unbroken } },
        { QStringLiteral("[סוג עסק]"), { line(details.businessType), Shown::Isolated } },
        { QStringLiteral("[כותרת משנה]"), { line(details.title), Shown::Isolated } },
        { QStringLiteral("[כותרת משנה בלועזית]"), { line(details.engTitle), Shown::Isolated } },
        { QStringLiteral("[פקס]"), { line(details.fax), Shown::Unbroken } },
    };
    // One pass over the template, so a value that happens to look like a placeholder stays as it is.
    static const QRegularExpression placeholder(QStringLiteral("\\[[^\\[\\]]*\\]"));
    QString text;
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(templateText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto value = values.constFind(match.captured());
        if (value == values.constEnd())
            continue;
        text += QStringView(templateText).mid(done, match.capturedStart() - done);
        text += shown(value->first, value->second, insideTag(templateText, match.capturedStart()));
        done = match.capturedEnd();
    }
    text += QStringView(templateText).mid(done);
    return text;
}

QString CLetterhead::WithoutUnreadableLogo(const QString& letterhead, const QString& logo, const QString& pageFolder)
{
    if (logo.isEmpty())
        return letterhead;
    // A web address is the engine's to fetch; a local picture is shown only when it is a regular file.
    const QUrl url(logo);
    if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile())
        return letterhead;
    if (QFileInfo(QDir(pageFolder).filePath(url.isLocalFile() ? url.toLocalFile() : logo)).isFile())
        return letterhead;
    // The image element as Fill writes it.
    Details only;
    only.logo = logo;
    return QString(letterhead).remove(Fill(QStringLiteral("[קובץ לוגו]"), only));
}

bool CLetterhead::TemplateExists(const QString& templateFile)
{
    return !templateFile.isEmpty() && QFileInfo(QDir(TemplatesFolder()).filePath(templateFile)).isFile();
}

bool CLetterhead::WriteHeader(const QString& templateFile, const Details& details)
{
    return WriteFilled(templateFile, details, HeaderPath());
}

bool CLetterhead::WriteFilled(const QString& templateFile, const Details& details, const QString& target)
{
    QString text;
    return filled(templateFile, details, text) && writeLetterhead(target, text);
}

bool CLetterhead::CurrentHeader(const QString& templateFile, const Details& details, QString& text)
{
    text.clear();
    if (!filled(templateFile, details, text))
        return false;
    QString cached;
    if (ReadText(HeaderPath(), cached) && cached == text)
        return true;
    return writeLetterhead(HeaderPath(), text);
}

bool CLetterhead::filled(const QString& templateFile, const Details& details, QString& text)
{
    QString templateText;
    if (templateFile.isEmpty() || !readTemplate(QDir(TemplatesFolder()).filePath(templateFile), templateText))
        return false;
    text = Fill(templateText, details);
    return true;
}

bool CLetterhead::ReadText(const QString& path, QString& text)
{
    // A filled letterhead is written as one line; a line break in it came from a business detail stored on two
    // lines (a letterhead filled before each detail was put on one line), and stands between two words.
    return readLines(path, text, u" ");
}

QString CLetterhead::WriteFailedMessage(const QString& templateFile)
{
    return QStringLiteral("לא ניתן היה ליצור את הכותרת למסמכים מהתבנית \"%1\". הכותרת הקודמת נשארה בתוקף.")
        .arg(templateFile);
}
