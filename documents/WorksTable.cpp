/*
 * Builds the HTML table of a document's works in pieces that the caller joins. SumsQuery and
 * ReadSums come first, because they set the flags for the columns shown; Head, Row and LabelSpan
 * all depend on those flags. WorkColumns names the fields that Row reads from the document's own
 * query. Row appends values and cell breaks in the order of the captions in Head, so a column
 * added, moved or removed in one must be changed in the other, and in LabelSpan if the number of
 * columns changes.
 */
#include "documents/WorksTable.h"

#include "common/TextHelpers.h"
#include "documents/PageText.h"
#include "platform/ado/ADORecordset.h"
#include "platform/afx/WinApp.h"

namespace {
// The order here is the order of the columns. Seven units, each for both values of editing, fill
// the 14 entries of m_groups; another unit needs a larger array there, or the constructor writes
// past its end.
constexpr std::array<DocumentUnit::Id, 7> kUnits = { DocumentUnit::Misc, DocumentUnit::Days, DocumentUnit::Hours,
    DocumentUnit::Words, DocumentUnit::Pages, DocumentUnit::Chars, DocumentUnit::Sheets };
const QString kLeftToRightBreak = NextCell(true);
const QString kRightAlignedBreak = NextCell(false);
// Three blank cells, the first already open and the last left open, so the break that follows
// closes it.
const QString kEmptyCells = QStringLiteral("&nbsp;</td><td>&nbsp;</td><td>&nbsp;");
}

CWorksTable::CWorksTable(const Style& style)
    : m_style(style)
{
    // Entries 0 to 6 get editing false and 7 to 13 get editing true, so the last group is the
    // editing group of Sheets.
    size_t i = 0;
    for (const bool editing : { false, true })
        for (const DocumentUnit::Id unit : kUnits)
            m_groups[i++] = { unit, editing };
}

QString CWorksTable::SumsQuery(const QString& linkTable, long documentCode)
{
    // linkTable goes into the statement as it stands, so it must be the name of a table that has
    // both InvoiceWork columns.
    return QStringLiteral("SELECT ") + DocumentUnit::SumColumns(kUnits, true)
        + QStringLiteral(" FROM TblWork INNER JOIN ") + linkTable + QStringLiteral(" ON TblWork.Work_Code = ")
        + linkTable + QStringLiteral(".InvoiceWork_WorkCode WHERE ") + linkTable
        + QStringLiteral(".InvoiceWork_InvoiceCode = ") + LongToText(documentCode);
}

void CWorksTable::ReadSums(CADORecordset& rs)
{
    // The end of the record set is tested first, so no field is read when there is no row. Each
    // flag is assigned anew, so a second call leaves nothing of the first.
    for (Group& group : m_groups)
        group.shown = !rs.IsEOF() && FieldNumber(rs, DocumentUnit::Of(group.unit).SumName(group.editing)) != 0.0;
    m_extraShown = !rs.IsEOF() && FieldNumber(rs, QStringLiteral("ExtraSumCost")) != 0.0;
    m_minimumShown = !rs.IsEOF() && FieldNumber(rs, QStringLiteral("MinPayment")) != 0.0;
}

QString CWorksTable::WorkColumns()
{
    // Every part up to the last line ends in a comma, and the closing columns end without one, so
    // the caller can put the result straight into a SELECT list.
    QString columns = QStringLiteral("Work_IssueDate, Work_Desc, Work_MiscTitle, ");
    for (const bool editing : { false, true })
        for (const DocumentUnit::Id id : kUnits)
            columns += DocumentUnit::Of(id).CountColumn(editing) + QStringLiteral(", ")
                + DocumentUnit::Of(id).RateColumn(editing) + QStringLiteral(", ");
    return columns + QStringLiteral("Work_ExtraSum_Desc, Work_ExtraSum_Cost, Work_MinPayment, Work_FinalCost");
}

int CWorksTable::LabelSpan() const
{
    // Starts from the date and description columns. With two groups shown and the extra charge,
    // but no minimum, the result is 2 + 1 + 2 * 3 = 9, and the work's total is the tenth column.
    int span = 2 + (m_extraShown ? 1 : 0) + (m_minimumShown ? 1 : 0);
    for (const Group& group : m_groups)
        span += group.shown ? 3 : 0;
    return span;
}

QString CWorksTable::Head(const QString& miscTitle) const
{
    const bool english = m_style.english;
    QString head = english
        ? QStringLiteral("<br><br><table border=1 width=100%><tr><td rowspan=2>Date</td><td rowspan=2>Description</td>")
        : QStringLiteral("<br><br><table border=1 width=100%><tr><td rowspan=2>תאריך</td><td rowspan=2>תיאור</td>");
    // Filled alongside the first head row: a group's caption spans three columns there, and its
    // quantity, rate and amount captions stand here. The other columns span both rows and add
    // nothing to this one.
    QString subHead = QStringLiteral("<tr>");
    for (const Group& group : m_groups) {
        if (!group.shown)
            continue;
        const DocumentUnit& unit = DocumentUnit::Of(group.unit);
        QString caption;
        // The stored title takes the place of the unit's name for both Misc groups; without a
        // title they fall through to the general caption.
        if (group.unit == DocumentUnit::Misc && !miscTitle.isEmpty())
            caption = (english ? WorkTypeEnglish(group.editing) : WorkTypeHebrew(group.editing)) + QStringLiteral(" - ")
                + PageText(miscTitle);
        else if (group.unit == DocumentUnit::Hours && !group.editing && !english)
            // The office may call its hourly work something other than translation.
            caption = PageText(AfxGetApp()->GetProfileString(
                          QStringLiteral("General"), QStringLiteral("Caption"), QStringLiteral("תרגום")))
                + QStringLiteral(" - שעות");
        else
            caption = english ? WorkTypeEnglish(group.editing) + QStringLiteral(" - ") + unit.english
                              : WorkTypeHebrew(group.editing) + QStringLiteral(" - ") + unit.hebrew;
        head += QStringLiteral("<td colspan=3>") + caption + QStringLiteral("</td>");
        subHead += english ? QStringLiteral("<td>Qty.</td><td>Rate</td><td>Total</td>")
                           : QStringLiteral("<td>כמות</td><td>חיוב ליחידה</td><td>סכום</td>");
    }
    if (m_extraShown)
        head += english ? QStringLiteral("<td rowspan=2>Misc.</td>") : QStringLiteral("<td rowspan=2>חיוב נוסף</td>");
    if (m_minimumShown)
        head += english ? QStringLiteral("<td rowspan=2>Minimum Cost</td>")
                        : QStringLiteral("<td rowspan=2>סכום מינימום</td>");
    // The taxInvoice style changes the wording in Hebrew only; an English table has one caption
    // for both kinds.
    if (english)
        head += QStringLiteral("<td rowspan=2>Order Total</td></tr>");
    else if (m_style.taxInvoice)
        head += QStringLiteral("<td rowspan=2>סה''כ לעבודה</td></tr>");
    else
        head += QStringLiteral("<td rowspan=2>סה''כ סכום</td></tr>");
    return head + subHead + QStringLiteral("</tr>");
}

QString CWorksTable::cellBreak(const DocumentUnit& unit) const
{
    // Hebrew tables use the same break for every unit; only in English does the unit decide.
    return !m_style.english || unit.EnglishCellsLeftToRight() ? kLeftToRightBreak : kRightAlignedBreak;
}

QString CWorksTable::Row(CADORecordset& rs) const
{
    const double finalCost = FieldNumber(rs, QStringLiteral("Work_FinalCost"));
    if (finalCost == 0.0)
        return QString();
    const bool english = m_style.english;
    QDateTime issued;
    rs.ReadDateField(QStringLiteral("Work_IssueDate"), issued);
    QString desc;
    rs.ReadTextField(QStringLiteral("Work_Desc"), desc);
    // From here on each value is followed by a break that closes its cell and opens the next, so
    // the row always has one open cell waiting. The final total fills the last one.
    QString row = (english ? QStringLiteral("<tr><td>") : QStringLiteral("<tr><td style='direction: ltr;'>"))
        + PageDate(issued, english) + QStringLiteral("</td><td>") + PageText(desc) + QStringLiteral("&nbsp;")
        + (english ? kRightAlignedBreak : kLeftToRightBreak);
    for (const Group& group : m_groups) {
        const DocumentUnit& unit = DocumentUnit::Of(group.unit);
        const double count = FieldNumber(rs, unit.CountColumn(group.editing));
        const QString next = cellBreak(unit);
        if (count != 0.0) {
            const double rate = FieldNumber(rs, unit.RateColumn(group.editing));
            // The amount is computed from the stored count and rate, not from their rounded texts:
            // 2.5 at a rate of 40 gives 100.
            row += FloatToText(count, 2) + next + FloatToText(rate, unit.rateDecimals) + next
                + FloatToText(count * rate, 2) + next;
        } else if (group.shown) {
            // Compares addresses, which works because the loop takes the groups by reference; with
            // a copy no group would ever be the last.
            const bool lastGroup = &group == &m_groups.back();
            row += kEmptyCells + (lastGroup && m_style.taxInvoice && !english ? QStringLiteral("</td><td>") : next);
        }
    }
    // A work without an extra charge still gets a blank cell when the column is shown, so that the
    // minimum and the total stay under their captions.
    if (m_extraShown) {
        const double extra = FieldNumber(rs, QStringLiteral("Work_ExtraSum_Cost"));
        QString extraDesc;
        rs.ReadTextField(QStringLiteral("Work_ExtraSum_Desc"), extraDesc);
        row += (extra != 0.0 ? PageText(extraDesc) + u' ' + FloatToText(extra, 2) : QStringLiteral("&nbsp;"))
            + kLeftToRightBreak;
    }
    if (m_minimumShown) {
        const double minimum = FieldNumber(rs, QStringLiteral("Work_MinPayment"));
        row += (minimum != 0.0 ? FloatToText(minimum, 2) : QStringLiteral("&nbsp;"))
            + (english ? kRightAlignedBreak : kLeftToRightBreak);
    }
    return row + FloatToText(finalCost, 2) + QStringLiteral("</td></tr>");
}
