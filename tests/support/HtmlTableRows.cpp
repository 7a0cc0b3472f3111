/*
 * Reads table rows with two regular expressions, one for rows and one for the cells inside each.
 */
#include "tests/support/HtmlTableRows.h"

#include <QRegularExpression>

QList<QStringList> HtmlTableRows(const QString& page)
{
    // The lazy match ends at the first closing tag, so tables must not be nested.
    static const QRegularExpression row(
        QStringLiteral("<tr[^>]*>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(
        QStringLiteral("<td[^>]*>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    QList<QStringList> rows;
    for (auto r = row.globalMatch(page); r.hasNext();) {
        QStringList cells;
        const QString inner = r.next().captured(1);
        for (auto c = cell.globalMatch(inner); c.hasNext();)
            cells << c.next().captured(1);
        rows << cells;
    }
    return rows;
}
