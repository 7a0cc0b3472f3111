#include "documents/PageText.h"

#include "common/TextHelpers.h"
#include "platform/ado/ADORecordset.h"

QString PageText(const QString& stored)
{
    QString text = HtmlEscape(stored);
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    text.replace(u'\r', QLatin1String("<br>"));
    text.replace(u'\n', QLatin1String("<br>"));
    return text;
}

bool HasDate(const QDateTime& date)
{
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
