#include "openformat/OpenFormatReport.h"

#include "common/UnicodeTextFile.h"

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

// The folder read left to right, each of its parts set apart so that a Hebrew folder keeps its place between its
// neighbours. The page's own markup does it: the code page holds no isolating marks.
QString folderBlock(const QString& folder)
{
    const QString path = QDir::toNativeSeparators(folder);
    const QChar separator = QDir::separator();
    QString block = QStringLiteral("<div dir='ltr' style='text-align: left;'>");
    const QStringList parts = path.split(separator);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            block += separator;
        if (!parts[i].isEmpty())
            block += QStringLiteral("<bdi>") + parts[i].toHtmlEscaped() + QStringLiteral("</bdi>");
    }
    return block + QStringLiteral("</div>");
}

// A list of texts under its title, each in its own direction; none, nothing. Payments whose bank text names no
// bank, or a bank the table holds twice, go out as bank 0, which the authority does not take: the page names those
// texts, so that the user can correct them before the files are sent; the same for documents whose lines do not
// add up to their header.
QString listBlock(const QString& title, const QStringList& texts)
{
    if (texts.isEmpty())
        return QString();
    QString block = QStringLiteral("<br><br>") + title + QStringLiteral(":<ul>");
    for (const QString& text : texts)
        block += QStringLiteral("<li><bdi>") + text.toHtmlEscaped() + QStringLiteral("</bdi></li>");
    return block + QStringLiteral("</ul>");
}

} // namespace

QByteArray OpenFormatReport::SuccessPage(const OpenFormatHeader& header, const OpenFormatExport::Counts& counts,
    const QString& folder, const OpenFormatExport::ZeroBanks& zeroBanks, const QStringList& unbalanced)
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
        + row.arg(QStringLiteral("Z900"), QStringLiteral("רשומת סיום")).arg(1) + QStringLiteral("</table>")
        + listBlock(QStringLiteral("שמות בנקים שלא זוהו (נכתבו כמספר בנק 0)"), zeroBanks.unknown)
        + listBlock(QStringLiteral("שמות בנקים המשותפים לכמה בנקים בטבלת הבנקים (נכתבו כמספר בנק 0)"), zeroBanks.shared)
        // Lines that miss their header's net by more than rounding: the file would not add up for the authority.
        + listBlock(QStringLiteral("מסמכים שסכום שורותיהם (D110) אינו שווה לסכום שבכותרתם (C100)"), unbalanced)
        + QStringLiteral("<br><br>הנתונים הופקו באמצעות תוכנה: ") + OpenFormatRecords::SoftwareName()
        + QStringLiteral(", מספר תעודת הרישום ") + QLatin1String(OpenFormatRecords::RegistrationNumber())
        + QStringLiteral(" בתאריך ") + header.processed.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" בשעה ") + header.processed.toString(QStringLiteral("HH:mm"))
        + QStringLiteral("</div></body></html>");
    return CUnicodeTextFile::Encode(page);
}
