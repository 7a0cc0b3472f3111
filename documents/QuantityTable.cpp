/*
 * Renders the prices of one order as a table or as a list of rates. ReadSums must run first: it
 * records which units, extra charge and minimum have a sum that is not 0, and the head, the
 * order's row and the total row all follow that record, so their cells line up. With no unit
 * recorded, PutInto takes the list instead, which tests the order's own values. Either result is
 * split over the page's body, rows and closing part.
 */
#include "documents/QuantityTable.h"

#include "common/TextHelpers.h"
#include "documents/DocumentPage.h"
#include "documents/PageText.h"
#include "platform/ado/ADORecordset.h"

namespace {
// NextCell builds these from literals alone, so the order in which files initialise their globals
// does not matter.
const QString kLeftToRightBreak = NextCell(true);
const QString kRightAlignedBreak = NextCell(false);

// The miscellaneous, day and hour units are priced in the order's currency, which their cells name.
bool namesCurrency(const DocumentUnit& unit)
{
    return unit.id == DocumentUnit::Misc || unit.id == DocumentUnit::Days || unit.id == DocumentUnit::Hours;
}
}

CQuantityTable::CQuantityTable(bool english, const QString& currency, const QString& miscTitle)
    : m_english(english)
    , m_currency(currency)
    , m_miscTitle(miscTitle)
{
}

bool CQuantityTable::isSet(CADORecordset& rs, const QString& column)
{
    return FieldNumber(rs, column) != 0.0;
}

void CQuantityTable::readExtraSums(CADORecordset& sums)
{
    // Relies on m_withExtra, which ReadSums sets before calling this. Without the extra charge its
    // column is not looked up at all.
    m_extraShown = m_withExtra && isSet(sums, QStringLiteral("ExtraSumCost"));
    m_minimumShown = isSet(sums, QStringLiteral("MinPayment"));
}

QString CQuantityTable::Head(const QString& extraDesc) const
{
    // Each unit spans three columns in the first row and gets its quantity, rate and total cells
    // in the second. The extra charge, minimum and total have no sub-heads, so they span both
    // rows.
    const QString mark = u'(' + m_currency + u')';
    QString head = QStringLiteral("<br><br><table border=1 width=100%><tr>");
    QString subHead = QStringLiteral("<tr>");
    for (const Column& column : m_columns) {
        const bool titled = column.unit->id == DocumentUnit::Misc && !m_miscTitle.isEmpty();
        if (m_english) {
            head += QStringLiteral("<td colspan=3>") + WorkTypeEnglish(column.editing) + QStringLiteral(" - ")
                + (titled ? m_miscTitle : column.unit->english) + QStringLiteral("</td>");
            subHead += QStringLiteral("<td>Qty.</td><td>Rate ") + mark + QStringLiteral("</td><td>Total ") + mark
                + QStringLiteral("</td>");
        } else {
            head += QStringLiteral("<td colspan=3>") + (titled ? m_miscTitle : column.unit->hebrew)
                + QStringLiteral(" - ") + WorkTypeHebrew(column.editing) + QStringLiteral("</td>");
            subHead += QStringLiteral("<td>כמות</td><td>חיוב ליחידה ") + mark + QStringLiteral("</td><td>סכום ") + mark
                + QStringLiteral("</td>");
        }
    }
    if (m_extraShown)
        head += QStringLiteral("<td rowspan=2>") + extraDesc + u' ' + mark + QStringLiteral("</td>");
    if (m_minimumShown)
        head += (m_english ? QStringLiteral("<td rowspan=2>Minimum Cost ")
                           : QStringLiteral("<td rowspan=2>סכום מינימום "))
            + mark + QStringLiteral("</td>");
    head += (m_english ? QStringLiteral("<td rowspan=2>Total ") : QStringLiteral("<td rowspan=2>סה''כ סכום ")) + mark
        + QStringLiteral("</td></tr>");
    return head + subHead + QStringLiteral("</tr>");
}

QString CQuantityTable::Row(CADORecordset& rs) const
{
    // The row starts with an open cell, and each value is followed by a break that closes its cell
    // and opens the next. After the last unit a cell is therefore already open for whichever of
    // extra charge, minimum or total comes next.
    QString row = m_english ? QStringLiteral("<tr><td style='text-align: right;'>")
                            : QStringLiteral("<tr><td style='direction: ltr;'>");
    for (const Column& column : m_columns) {
        const QString next
            = !m_english || column.unit->EnglishCellsLeftToRight() ? kLeftToRightBreak : kRightAlignedBreak;
        const QString unitCurrency = namesCurrency(*column.unit) ? u' ' + m_currency : QString();
        const double count = FieldNumber(rs, column.unit->CountColumn(column.editing));
        const double rate = FieldNumber(rs, column.unit->RateColumn(column.editing));
        // The amount uses the stored rate, not the rounded one shown: 1000 at 0.124 gives 124.00
        // even if the rate is printed as 0.12.
        row += FloatToText(count, 2) + next + FloatToText(rate, column.unit->rateDecimals) + unitCurrency + next
            + FloatToText(count * rate, 2) + unitCurrency + next;
    }
    if (m_extraShown)
        row += FloatToText(FieldNumber(rs, QStringLiteral("Work_ExtraSum_Cost")), 2) + kLeftToRightBreak;
    if (m_minimumShown)
        row += FloatToText(FieldNumber(rs, QStringLiteral("Work_MinPayment")), 2)
            + (m_english ? kRightAlignedBreak : kLeftToRightBreak);
    // A price of 0 leaves this cell blank, while the total row prints the number in any case.
    const double finalCost = FieldNumber(rs, QStringLiteral("Work_FinalCost"));
    return row + (finalCost != 0.0 ? FloatToText(finalCost, 2) : QStringLiteral("&nbsp;"))
        + QStringLiteral("</td></tr>");
}

QString CQuantityTable::TotalRow(double finalCost) const
{
    // The label covers every column but the last, which holds the price: two units with extra
    // charge and minimum give 2 × 3 + 1 + 1 = 8, and the price stands in the ninth. This row also
    // closes the table that Head opened.
    const int span = int(m_columns.size()) * 3 + (m_extraShown ? 1 : 0) + (m_minimumShown ? 1 : 0);
    const QString mark = u'(' + m_currency + u')';
    return QStringLiteral("<tr><td style='text-align: left;' colspan=") + IntToText(span)
        + (m_english ? QStringLiteral(">Total ") + mark + u':' + kRightAlignedBreak
                     : QStringLiteral(">סה''כ ") + mark + u':' + kLeftToRightBreak)
        + FloatToText(finalCost, 2) + QStringLiteral("</td></tr></table>");
}

QString CQuantityTable::rateLine(CADORecordset& rs, const Column& column) const
{
    const double rate = FieldNumber(rs, column.unit->RateColumn(column.editing));
    if (rate == 0.0)
        return QString();
    // The miscellaneous unit is named by its title, also an empty one.
    const bool misc = column.unit->id == DocumentUnit::Misc;
    // The Hebrew prefix is joined to the miscellaneous title without a space, as the language
    // writes it; the other units bring their own wording.
    const QString label = m_english
        ? QStringLiteral("<br>") + WorkTypeEnglish(column.editing) + QStringLiteral(" - Cost Per ")
            + (misc ? m_miscTitle : column.unit->englishPer) + QStringLiteral(": ")
        : QStringLiteral("<br>מחיר ") + (misc ? QStringLiteral("ל") + m_miscTitle : column.unit->hebrewPer)
            + QStringLiteral(" - ") + WorkTypeHebrew(column.editing) + QStringLiteral(": ");
    return label + FloatToText(rate, column.unit->rateDecimals) + u' ' + m_currency;
}

QString CQuantityTable::extrasList(CADORecordset& rs) const
{
    QString list;
    // The description is read raw from the record set and so escaped here, unlike the one Head
    // receives, which is already page text.
    if (m_withExtra) {
        const double extra = FieldNumber(rs, QStringLiteral("Work_ExtraSum_Cost"));
        QString desc;
        rs.ReadTextField(QStringLiteral("Work_ExtraSum_Desc"), desc);
        if (extra != 0.0)
            list += QStringLiteral("<br>") + PageText(desc) + QStringLiteral(": ") + FloatToText(extra, 2) + u' '
                + m_currency;
    }
    const double minimum = FieldNumber(rs, QStringLiteral("Work_MinPayment"));
    if (minimum != 0.0)
        list += (m_english ? QStringLiteral("<br>Minimum Cost: ") : QStringLiteral("<br>מחיר מינימום: "))
            + FloatToText(minimum, 2) + u' ' + m_currency;
    return list;
}

QString CQuantityTable::TotalLine(double finalCost) const
{
    if (finalCost == 0.0)
        return QString();
    return (m_english ? QStringLiteral("<br>Total: ") : QStringLiteral("<br>סה''כ: ")) + FloatToText(finalCost, 2)
        + u' ' + m_currency;
}

double CQuantityTable::finalCost(CADORecordset& rs)
{
    return FieldNumber(rs, QStringLiteral("Work_FinalCost"));
}

void CQuantityTable::put(CDocumentPage& page, const QString& head, const QString& rows, const QString& total)
{
    // The body is extended, since it already holds what stands above the prices, but rows and
    // closing are replaced. Anything a caller wants after the total has to be added after this
    // call.
    page.body += head;
    page.rows = rows;
    page.closing = total;
}
