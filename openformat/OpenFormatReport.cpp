#include "openformat/OpenFormatReport.h"

#include "common/UnicodeTextFile.h"
#include "common/WholeFile.h"

#include <QDir>

namespace {

// The page's head and the business it was made for.
QString pageStart(const OpenFormatHeader& header)
{
    return QStringLiteral(
               "<html><head><meta http-equiv='content-type' content='text/html;charset=windows-1255' /></head>"
               "<body style='direction: rtl; text-align: right; font-family: Arial; font-size: 12pt;'>"
               "<div style='width: 600px;'><center><a href='javascript:print()'>הדפס</a></center>"
               "<b>הפקת קבצים במבנה אחיד עבור:</b><br><br>מספר עוסק מורשה:")
        + header.vatNumber.toHtmlEscaped() + QStringLiteral("<br>שם בית העסק: ") + header.businessName.toHtmlEscaped();
}

QString periodText(const OpenFormatHeader& header)
{
    return QStringLiteral("טווח תאריכים: מתאריך ") + header.from.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" ועד תאריך ") + header.to.toString(QStringLiteral("yyyy-MM-dd"));
}

QString folderBlock(const QString& folder)
{
    return QStringLiteral("<div style='direction: ltr; text-align: left;'>")
        + QDir::toNativeSeparators(folder).toHtmlEscaped() + QStringLiteral("</div>");
}

} // namespace

QByteArray OpenFormatReport::SuccessPage(
    const OpenFormatHeader& header, const OpenFormatExport::Counts& counts, const QString& folder)
{
    const QString row = QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>");
    const QString page = pageStart(header)
        + QStringLiteral("<br><br>ביצוע ממשק פתוח הסתיים בהצלחה.<br>הנתונים נשמרו בנתיב הבא:<br>") + folderBlock(folder)
        + periodText(header)
        + QStringLiteral("<br><br>פירוט סך סוגי הרשומות שנוצרו בקובץ BKMVDATA.TXT:<br>"
                         "<table border='1' width='50%' cellpadding='2' cellspacing='0'>"
                         "<tr><td>קוד רשומה</td><td>תיאור רשומה</td><td>סך רשומות</td></tr>")
        + row.arg(QStringLiteral("C100"), QStringLiteral("כותרת מסמך")).arg(counts.c100)
        + row.arg(QStringLiteral("D110"), QStringLiteral("פרטי מסמך")).arg(counts.d110)
        + row.arg(QStringLiteral("D120"), QStringLiteral("פרטי קבלות")).arg(counts.d120)
        + row.arg(QStringLiteral("Z900"), QStringLiteral("רשומת סיום")).arg(1)
        + QStringLiteral("</table><br><br>הנתונים הופקו באמצעות תוכנה: ") + OpenFormatRecords::SoftwareName()
        + QStringLiteral(", מספר תעודת הרישום ") + QLatin1String(OpenFormatRecords::RegistrationNumber())
        + QStringLiteral(" בתאריך ") + header.processed.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" בשעה ") + header.processed.toString(QStringLiteral("HH:mm"))
        + QStringLiteral("</div></body></html>");
    return CUnicodeTextFile::Encode(page);
}

QByteArray OpenFormatReport::FailurePage(const OpenFormatHeader& header, const QString& reason, const QString& folder)
{
    const QString page = pageStart(header) + QStringLiteral("<br><br><b>ביצוע ממשק פתוח נכשל:</b> ")
        + reason.toHtmlEscaped() + QStringLiteral("<br>לא נשמרו קבצים במבנה אחיד בנתיב הבא:<br>") + folderBlock(folder)
        + periodText(header) + QStringLiteral("</div></body></html>");
    return CUnicodeTextFile::Encode(page);
}

bool OpenFormatReport::Write(const QString& folder, const QByteArray& page, WholeFile::Cause* cause)
{
    return WholeFile::Write(QDir(folder).filePath(FileName()), page, cause);
}
