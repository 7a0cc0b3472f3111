#include "documents/DocumentLetterhead.h"

#include "common/Letterhead.h"
#include "common/MessageDlg.h"
#include "documents/DocumentPages.h"

#include <QDir>
#include <QFileInfo>

QString CDocumentLetterhead::FilledTemplatePath()
{
    return QDir(CLetterhead::TemplatesFolder()).filePath(QStringLiteral("temp.htm"));
}

bool CDocumentLetterhead::isBareName(const QString& name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String("..")) && !name.contains(u':');
}

bool CDocumentLetterhead::missingTemplate(const QString& templateFile)
{
    ShowMessage(QStringLiteral("תבנית הכותרת \"%1\" לא נמצאה בתיקיית התבניות. המסמך לא הופק.").arg(templateFile));
    return false;
}

bool CDocumentLetterhead::Load(const QString& customerTemplate, QString& letterhead)
{
    // A page without the business's details (the failure was shown) would go out as if the business had none.
    CLetterhead::Details details;
    if (!CLetterhead::ReadBusinessSetup(details) || !read(customerTemplate, details, letterhead))
        return false;
    // The logo's picture may have gone, or been replaced by what is no picture file, since the letterhead was filled.
    letterhead
        = CLetterhead::WithoutUnreadableLogo(letterhead, details.logo, QFileInfo(DocumentPages::OriginalPath()).path());
    return true;
}

bool CDocumentLetterhead::read(
    const QString& customerTemplate, const CLetterhead::Details& details, QString& letterhead)
{
    letterhead.clear();
    if (!customerTemplate.isEmpty() && isBareName(customerTemplate)) {
        const QString templateFile = customerTemplate + QStringLiteral(".htm");
        if (!CLetterhead::TemplateExists(templateFile))
            return missingTemplate(templateFile);
        if (!CLetterhead::WriteFilled(templateFile, details, FilledTemplatePath())
            || !CLetterhead::ReadText(FilledTemplatePath(), letterhead)) {
            ShowMessage(QStringLiteral("לא ניתן לפתוח קובץ לכתיבה"));
            return false;
        }
        return true;
    }
    // The business letterhead is made at every build from the office's template and the stored details, so that
    // what another PC changed shows on this one's next page; header.htm is rewritten only when it differs.
    const QString templateFile = CLetterhead::ChosenTemplate();
    if (!CLetterhead::TemplateExists(templateFile))
        return missingTemplate(templateFile);
    if (!CLetterhead::CurrentHeader(templateFile, details, letterhead)) {
        letterhead.clear();
        ShowMessage(QStringLiteral("לא ניתן לפתוח קובץ לכתיבה"));
        return false;
    }
    return true;
}
