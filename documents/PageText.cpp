/*
 * Turns stored values into page text and mark-up, with fixed fallbacks for empty fields and
 * missing dates.
 */
#include "documents/PageText.h"

#include "common/TextHelpers.h"
#include "platform/ado/ADORecordset.h"

#include <QRegularExpression>

QString PageText(const QString& stored)
{
    // Escaping comes first, or the tags added below would be escaped too. The pattern tries \r\n
    // before its single characters, so a Windows line end gives one break; an empty line keeps its
    // break but gets no bdi.
    QString text;
    const QStringList lines = HtmlEscape(stored).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1String("<br>");
        if (!lines[i].isEmpty())
            text += QLatin1String("<bdi>") + lines[i] + QLatin1String("</bdi>");
    }
    return text;
}

bool HasDate(const QDateTime& date)
{
    // The whole year 1970 counts as no date, not just its first day.
    return date.isValid() && date.date().year() != 1970;
}

QString PageDate(const QDateTime& date, bool english)
{
    if (!HasDate(date))
        return QString();
    return english ? FormatDateText(date) : date.toString(QStringLiteral("dd/MM/yyyy"));
}

double FieldNumber(CADORecordset& rs, const QString& column)
{
    double value = 0;
    rs.ReadDoubleField(column, value);
    return value;
}

QString FieldText(CADORecordset& rs, const QString& column)
{
    QString value;
    rs.ReadTextField(column, value);
    return value;
}

QString NextCell(bool leftToRight)
{
    return leftToRight ? QStringLiteral("</td><td style='direction: ltr;'>")
                       : QStringLiteral("</td><td style='text-align: right;'>");
}
