#include "common/Letterhead.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "common/UnicodeTextFile.h"
#include "common/WholeFile.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {
// Reads a whole template, its lines joined without their line ends.
bool readTemplate(const QString& path, QString& text)
{
    CUnicodeTextFile file;
    if (!file.Open(path, CUnicodeTextFile::modeRead | CUnicodeTextFile::typeText))
        return false;
    QString line;
    while (file.ReadString(line))
        text += line;
    file.Close();
    return true;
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

QString CLetterhead::ChosenTemplate()
{
    return AfxGetApp()->GetProfileString(
        QStringLiteral("General"), QStringLiteral("Template"), QStringLiteral("heb template 1.htm"));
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
    read("Setup_Name", details.name);
    read("Setup_EngName", details.engName);
    read("Setup_BusinessType", details.businessType);
    read("Setup_Address", details.address);
    read("Setup_EngAddress", details.engAddress);
    read("Setup_Email", details.email);
    read("Setup_HomePage", details.homePage);
    read("Setup_Logo", details.logo);
    read("Setup_Phone", details.phone);
    read("Setup_Mobile", details.mobile);
    read("Setup_BusinessNumber", details.businessNumber);
    read("Setup_Title", details.title);
    read("Setup_EngTitle", details.engTitle);
    read("Setup_Fax", details.fax);
    return true;
}

QString CLetterhead::Fill(const QString& templateText, const Details& details)
{
    // The logo path goes in only as the value of the image's source attribute.
    const QString logo = details.logo.isEmpty()
        ? QString()
        : QStringLiteral("<img src='") + HtmlEscape(details.logo) + QStringLiteral("'>");
    const QHash<QString, QString> values = {
        { QStringLiteral("[שם העסק]"), HtmlEscape(details.name) },
        { QStringLiteral("[שם העסק בלועזית]"), HtmlEscape(details.engName) },
        { QStringLiteral("[כתובת]"), HtmlEscape(details.address) },
        { QStringLiteral("[כתובת בלועזית]"), HtmlEscape(details.engAddress) },
        { QStringLiteral("[דואר אלקטרוני]"), HtmlEscape(details.email) },
        { QStringLiteral("[כתובת אתר]"), HtmlEscape(details.homePage) },
        { QStringLiteral("[קובץ לוגו]"), logo },
        { QStringLiteral("[טלפון]"), HtmlEscape(details.phone) },
        { QStringLiteral("[טלפון נייד]"), HtmlEscape(details.mobile) },
        { QStringLiteral("[מספר עסק]"), HtmlEscape(details.businessNumber) },
        { QStringLiteral("[סוג עסק]"), HtmlEscape(details.businessType) },
        { QStringLiteral("[כותרת משנה]"), HtmlEscape(details.title) },
        { QStringLiteral("[כותרת משנה בלועזית]"), HtmlEscape(details.engTitle) },
        { QStringLiteral("[פקס]"), HtmlEscape(details.fax) },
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
        text += *value;
        done = match.capturedEnd();
    }
    text += QStringView(templateText).mid(done);
    return text;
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
    if (templateFile.isEmpty() || !readTemplate(QDir(TemplatesFolder()).filePath(templateFile), text))
        return false;
    return writeLetterhead(target, Fill(text, details));
}

bool CLetterhead::ReadText(const QString& path, QString& text)
{
    return readTemplate(path, text);
}

QString CLetterhead::WriteFailedMessage(const QString& templateFile)
{
    return QStringLiteral("לא ניתן היה ליצור את הכותרת למסמכים מהתבנית \"%1\". הכותרת הקודמת נשארה בתוקף.")
        .arg(templateFile);
}
