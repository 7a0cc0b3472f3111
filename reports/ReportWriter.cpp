/*
 * Turns the rows of a SELECT into an HTML table in the report file and adds up its figures.
 * WriteReport first scans the values of the columns to settle how each is written, then makes one
 * pass over the rows, appending cells to a single string that is written to the file at the end.
 * The running figures live in a Section: HeaderRow clears the group totals, the row loop adds to
 * them and TotalsRow prints them, so a group is closed before the next header. Some cells use
 * values left by cells before them, so column order matters.
 */
#include "reports/ReportWriter.h"

#include "common/BusinessNumber.h"
#include "common/DbOperation.h"
#include "common/Money.h"
#include "common/TextHelpers.h"
#include "common/UnicodeTextFile.h"
#include "platform/afx/Clock.h"
#include "platform/afx/Paths.h"

#include <QFile>
#include <QHash>
#include <optional>
#include <vector>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kYes = QStringLiteral("כן");
const QString kNo = QStringLiteral("לא");

// How a result column is written, as the values the database gives for it say.
enum class Kind { Integer, Real, Date, Text, Empty };

// What a column's value does besides its cell, by the column's name.
enum class Role { Plain, Currency, OwnCurrency, NotPaid, IsProperty, Link, RowVat, RowLocal, RowPropertyVat };

// Settled once per column before the rows are written, so that the row loop compares no names
// except for own-currency amounts.
struct Column {
    QString name;
    Kind kind = Kind::Empty;
    Role role = Role::Plain;
    bool totals = false;
};

// The match is on the exact field name, case included, so renaming an alias in a report's SELECT
// silently makes its column Plain: the cell is still written, but the subtotal, link or
// accumulator tied to the name is lost. Without a link kind the document numbers stay plain too.
Role RoleOf(const QString& name, bool links)
{
    if (name == QLatin1String("Currency_Name"))
        return Role::Currency;
    if (name == QLatin1String("Currency2_Name"))
        return Role::OwnCurrency;
    if (name == QLatin1String("Expense_NotPaid"))
        return Role::NotPaid;
    if (name == QLatin1String("ExpenseType_IsProperty"))
        return Role::IsProperty;
    if (links && (name == QLatin1String("Invoice_Code") || name == QLatin1String("Invoice_Code1")))
        return Role::Link;
    if (name == QLatin1String("Invoice_Vat") || name == QLatin1String("Expense_Vat"))
        return Role::RowVat;
    if (name == QLatin1String("Invoice_FinalCost_Curr1"))
        return Role::RowLocal;
    if (name == QLatin1String("Expense_VatConfirmed"))
        return Role::RowPropertyVat;
    return Role::Plain;
}

// Real values make a real column; otherwise whole numbers an integer one; otherwise text (a date when the
// column is named as one). A column with only NULLs shows empty cells (dates) or zeros (numbers by name).
Kind KindOf(CADORecordset& rs, int index, const QString& name)
{
    // The types are those of the single values, so one column can mix them: 5 and 2.5 make it
    // Real, and the 5 is then shown as an amount with decimals. NULLs set no flag and leave the
    // decision to the other rows.
    bool real = false, integer = false, text = false;
    // A text value decides at once; numbers are read to the end, where a real one may still come.
    for (rs.MoveFirst(); !rs.IsEOF() && !text; rs.MoveNext()) {
        const QVariant value = rs.GetFieldValue(index);
        switch (value.typeId()) {
        case QMetaType::Double:
            real = true;
            break;
        case QMetaType::LongLong:
            integer = true;
            break;
        case QMetaType::QString:
            text = true;
            break;
        default:
            break;
        }
    }
    // The scan leaves the cursor at its end or at the row after the first text. Going back to the
    // first row lets the next column be scanned and, after the last column, the row loop start at
    // the top.
    rs.MoveFirst();
    if (text)
        return name.endsWith(QLatin1String("Date")) ? Kind::Date : Kind::Text;
    if (real)
        return Kind::Real;
    if (integer)
        return Kind::Integer;
    return name.endsWith(QLatin1String("Date")) ? Kind::Date : Kind::Empty;
}

// A document's amounts in its own second currency (any name with a "2") total per that currency, never with
// the shekel columns.
bool OwnCurrencyAmount(Kind kind, const QString& name)
{
    // The test for Real matters: Customer_Address2 has a "2" as well, but is text and must not be
    // taken for an amount.
    return kind == Kind::Real && name.contains(u'2');
}

// Second-currency amounts (any name with a "2"), percents, a receipt's total repeated on each of its payments
// and receipt numbers never total.
bool Totals(Kind kind, const QString& name)
{
    // Whole-number columns such as counts and codes drop out here, so a sum appears only under a
    // column with at least one real value.
    if (kind != Kind::Real || name.contains(u'2'))
        return false;
    // Invoice_Cost shows why the names are listed: a receipt of 100.00 paid in two payments stands
    // on two rows, and a sum would give 200.00.
    return name != QLatin1String("ExpenseType_VATPercent") && name != QLatin1String("Invoice_Cost")
        && name != QLatin1String("Invoice_RecCode1");
}

// Most cells need no change, so the text is looked through first and returned as it is when
// nothing in it has to be replaced.
QString HtmlText(const QString& text)
{
    bool plain = true;
    for (const QChar c : text)
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c == u'\n') {
            plain = false;
            break;
        }
    if (plain)
        return text;
    // Escaping comes before the line breaks, or the "<br>" tags would be escaped themselves. The
    // CR LF pairs go before the single line feeds, so that no carriage return is left in front of
    // a tag.
    QString html = HtmlEscape(text);
    html.replace(kCrLf, QStringLiteral("<br>"));
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}

// A stored date ("yyyy-MM-dd", with or without its time) as "dd/mm/yyyy"; anything else gives an empty cell.
QString DateCell(const QVariant& value)
{
    const QString text = value.toString();
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    // The check by QDate keeps out dates that have the right shape but do not exist: "2024-02-30"
    // gives an empty cell.
    const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!date.isValid())
        return {};
    // The cell starts as ten slashes and the digits are copied over it, which leaves the slashes
    // at positions 2 and 5: "2024-03-05 00:00:00" becomes "05/03/2024".
    QString cell(10, u'/');
    for (int i = 0; i < 2; ++i) {
        cell[i] = text[8 + i];
        cell[3 + i] = text[5 + i];
    }
    for (int i = 0; i < 4; ++i)
        cell[6 + i] = text[i];
    return cell;
}

// The cell of a row, as ReportCell makes it with "right" and a span of 1, appended without building its parts.
// A text cell reads in its own direction (a Latin name keeps its full stop at its end); a negative amount
// reads left to right, its sign before its digits.
void AppendCell(QString& html, const QString& text, bool textFormat)
{
    static const QString open = QStringLiteral("<td dir='auto' align='right' colspan='1' nowrap");
    static const QString ltrOpen = QStringLiteral("<td style='direction: ltr;' align='right' colspan='1' nowrap");
    // The text format keeps a spreadsheet that opens the page from reading the value as a number,
    // so that "0012" does not lose its zeros.
    static const QString textStyle = QStringLiteral(" style=\"mso-number-format:General; mso-number-format:'\\@';\"");
    // The test for an empty text has to come first, since front() may not be called on an empty
    // string.
    html += !text.isEmpty() && text.front() == u'-' ? ltrOpen : open;
    if (textFormat)
        html += textStyle;
    html += u'>';
    if (text.isEmpty())
        html += QLatin1String("&nbsp;");
    else
        html += text;
    html += QLatin1String("</td>");
}

QString Bold(const QString& text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

// A shown amount ("-1234.56", as a cell shows it) in whole agorot, exactly.
qint64 ShownCents(const QString& shown)
{
    qint64 cents = 0;
    for (const QChar c : shown)
        if (c >= u'0' && c <= u'9')
            cents = cents * 10 + (c.unicode() - u'0');
    return shown.startsWith(u'-') ? -cents : cents;
}

// The totals, in agorot, of the own-currency columns of one second currency.
struct OwnCurrencyTotals {
    QString currency;
    // Indexed by column like Section::columns; the entries of columns that hold no own-currency
    // amount stay 0.
    std::vector<qint64> totals;
};

// The running state of one section: the totals of the current currency group, in agorot, the totals of
// the own-currency columns per second currency, and the row values the accumulators read, kept from row
// to row. A total is the sum of the values its column shows, so a listing always foots, however many
// decimals the stored values carry.
struct Section {
    std::vector<Column> columns;
    // Has no value until a row adds to it, which tells a column that does not total (blank in the
    // totals row) from one whose total is 0.00.
    std::vector<std::optional<qint64>> totals;
    std::vector<OwnCurrencyTotals> ownTotals;
    // The name of the group being summed. While it is empty the listing counts as not grouped, and
    // the first column is treated like the others in the totals row.
    QString currency;
    // Set by the second-currency name column and read by the amounts after it in the same row, so
    // that column has to come before them in the SELECT.
    QString ownCurrency;
    bool hasOwnCurrency = false; // a section with a second-currency column
    // These three are set from the shown, rounded amounts. They stay 0 when the result has no real
    // column of that name.
    double rowVat = 0;
    double rowLocal = 0;
    double rowPropertyVat = 0;
};

// Also starts a new group: the totals are cleared here, so the totals row of the group before must
// already have been made. The own-currency totals are left alone and run on to the end of the
// section.
QString HeaderRow(Section& s)
{
    QString html = QStringLiteral("<tr bgcolor='#ffff00'>") + kCrLf;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        html += CReportWriter::ReportCell(
            CReportWriter::ReportCaption(s.columns[i].name), QStringLiteral("right"), 1, false);
        s.totals[i].reset();
    }
    return html + QStringLiteral("</tr>") + kCrLf;
}

QString TotalsRow(const Section& s)
{
    const QString right = QStringLiteral("right");
    QString html = QStringLiteral("<tr>") + kCrLf;
    size_t first = 0;
    // In a grouped listing the currency's name takes the first cell, which is why the currency
    // column is expected to be the first one of the SELECT.
    if (!s.currency.isEmpty()) {
        html += CReportWriter::ReportCell(Bold(HtmlText(s.currency)), right, 1, false);
        first = 1;
    }
    for (size_t i = first; i < s.columns.size(); ++i) {
        QString text;
        // The word for "total" goes into the last column, and only when that column has no total
        // of its own.
        if (s.totals[i])
            text = Bold(Money::FromHundredths(*s.totals[i], Money::kNone).Text());
        else if (i + 1 == s.columns.size())
            text = QStringLiteral("<b>סה''כ</b>");
        else
            text = QStringLiteral("&nbsp;");
        html += CReportWriter::ReportCell(text, right, 1, false);
    }
    return html + QStringLiteral("</tr>") + kCrLf;
}

// The reference points into the vector and is valid until the next currency is added, so it is to
// be used at once and not kept.
OwnCurrencyTotals& OwnTotalsOf(Section& s, const QString& currency)
{
    for (OwnCurrencyTotals& own : s.ownTotals)
        if (own.currency == currency)
            return own;
    s.ownTotals.push_back({ currency, std::vector<qint64>(s.columns.size(), 0) });
    return s.ownTotals.back();
}

// One row per second currency, in the order met: its name under the currency column and the totals of its
// own amounts under theirs, so that no total adds two currencies.
QString OwnCurrencyRows(const Section& s)
{
    const QString right = QStringLiteral("right");
    QString html;
    for (const OwnCurrencyTotals& own : s.ownTotals) {
        html += QStringLiteral("<tr>") + kCrLf;
        for (size_t i = 0; i < s.columns.size(); ++i) {
            QString text = QStringLiteral("&nbsp;");
            if (s.columns[i].role == Role::OwnCurrency)
                text = Bold(HtmlText(own.currency));
            else if (OwnCurrencyAmount(s.columns[i].kind, s.columns[i].name))
                text = Bold(Money::FromHundredths(own.totals[i], Money::kNone).Text());
            html += CReportWriter::ReportCell(text, right, 1, false);
        }
        html += QStringLiteral("</tr>") + kCrLf;
    }
    return html;
}

// A stored amount as its cell shows it: rounded half away from zero to the agora, as Money rounds.
QString AmountCell(double value)
{
    const Money amount = Money::FromDouble(value, Money::kNone);
    // The fallback keeps a value that Money cannot represent visible, and its text is read by
    // ShownCents like the others.
    return amount.IsValid() ? amount.Text() : FloatToText(value, 2);
}
}

QString CReportWriter::ReportPath()
{
    return AfxProgramPath(QStringLiteral("report1.htm"));
}

QString CReportWriter::NoResultsPath()
{
    return AfxProgramPath(QStringLiteral("na.htm"));
}

void CReportWriter::Show(const QString& path) const
{
    // Calling an empty std::function throws, so a writer without a view attached skips the call.
    if (m_navigate)
        m_navigate(path);
}

QString CReportWriter::PageHead()
{
    return QStringLiteral("<html>") + kCrLf + QStringLiteral("<head>") + kCrLf
        + QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1255\">"
                         "<meta http-equiv='X-UA-Compatible' content='IE=EmulateIE7' />")
        + kCrLf
        // A cell that names its own direction (dir) keeps it: right to left is only the default of the rest.
        + QStringLiteral("<style>body { font-family: Arial; font-size: 10pt; } td { font-family: Arial; font-size: "
                         "10pt; } td:not([dir]) { direction: rtl; }</style>")
        + kCrLf + QStringLiteral("<style type='text/css' media='print'>a {color: #000; text-decoration: none;}</style>")
        + kCrLf + QStringLiteral("</head>") + kCrLf + QStringLiteral("<body>") + kCrLf + QStringLiteral("<center>")
        + kCrLf;
}

QString CReportWriter::PageTail()
{
    // Closes the table that the caller opened as well as the elements opened by PageHead, so it
    // may follow only a section whose rows table is still open.
    return QStringLiteral("</table>") + kCrLf + QStringLiteral("</center>") + kCrLf + QStringLiteral("</body>") + kCrLf
        + QStringLiteral("</html>");
}

bool CReportWriter::WriteReport(const QString& strLinkTable, const QString& strSubtitle, const QString& strSql,
    const QString& strTitle, long nNumberOffset, int nColumns, bool bNewFile, bool bShow, double* pfTotalCol3,
    double* pfTotalCol2, double* pfTotalCol1, double* pfTotalCol0, double* pfZeroVatTurnover, double* pfPropertyVat,
    bool bTotalsRow)
{
    QString linkKind;
    if (strLinkTable == QLatin1String("TblInvoice"))
        linkKind = QStringLiteral("taxinvoice");
    else if (strLinkTable == QLatin1String("TblInvoiceDeal"))
        linkKind = QStringLiteral("proforma");
    else if (strLinkTable == QLatin1String("TblInvoiceRec"))
        linkKind = QStringLiteral("receipt");

    DbOperation op;
    if (!op.Open())
        return false;
    QString name, businessType, businessNumber;
    {
        CADORecordset setup;
        // The first row in descending order is the one with the highest Setup_Code. With an empty
        // table the three texts stay empty and the report is still written.
        if (!op.Query(setup,
                QStringLiteral("SELECT Setup_Name, Setup_BusinessType, Setup_BusinessNumber FROM TblSetup ORDER BY "
                               "Setup_Code DESC")))
            return false;
        if (!setup.IsEOF()) {
            setup.ReadTextField(QStringLiteral("Setup_Name"), name);
            setup.ReadTextField(QStringLiteral("Setup_BusinessType"), businessType);
            setup.ReadTextField(QStringLiteral("Setup_BusinessNumber"), businessNumber);
            businessNumber = BusinessNumber::Read(businessNumber);
        }
    }
    CADORecordset rs;
    if (!op.Query(rs, strSql))
        return false;

    // Decided before the file is opened, because opening it for a new report would already create
    // or empty it. The old report is removed so that it cannot be taken for the result of this
    // query.
    if (rs.IsEOF()) {
        if (bNewFile) {
            QFile::remove(ReportPath());
            m_bReportShown = false;
            Show(NoResultsPath());
        } else {
            m_bReportShown = true;
            Show(ReportPath());
        }
        return false;
    }

    CUnicodeTextFile file;
    // An appended section has to keep what the earlier sections wrote, hence modeNoTruncate. The
    // position is then moved to the end, or the new section would overwrite the first one.
    const quint32 flags = CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode
        | (bNewFile ? 0 : CUnicodeTextFile::modeNoTruncate);
    if (!file.Open(ReportPath(), flags))
        return false;
    if (!bNewFile)
        file.SeekToEnd();

    Section s;
    // A SELECT may return more fields than the report shows: those past nColumns are not written,
    // totalled or given a role.
    nColumns = std::min(nColumns, rs.GetFieldCount());
    for (int i = 0; i < nColumns; ++i) {
        Column column;
        column.name = rs.GetFieldName(i);
        column.kind = KindOf(rs, i, column.name);
        column.role = RoleOf(column.name, !linkKind.isEmpty());
        column.totals = Totals(column.kind, column.name);
        s.hasOwnCurrency = s.hasOwnCurrency || column.role == Role::OwnCurrency;
        s.columns.push_back(column);
    }
    // HeaderRow and the row loop index the totals by column, so the vector must have its full size
    // before either runs.
    s.totals.resize(s.columns.size());

    const QString linkStart = QStringLiteral("<a href='open:") + linkKind + u'=';
    QString html = PageHead();
    if (bNewFile)
        html += QStringLiteral("<table width='95%'><tr><td style='text-align: left;'>")
            + Clock::Now().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("</td><td>") + HtmlText(name)
            + QStringLiteral(", ") + HtmlText(businessType) + u' ' + HtmlText(businessNumber)
            + QStringLiteral("</td></tr></table>");
    else
        html += QStringLiteral("<br><br>");
    html += QStringLiteral("<font size='+1'>") + strTitle + QStringLiteral("</font><br>");
    if (!strSubtitle.isEmpty())
        html += QStringLiteral("<br>") + strSubtitle + QStringLiteral("<br>");
    html += QStringLiteral("<br><table width='95%' border='1'>") + kCrLf;
    html += HeaderRow(s);

    // Room for the rows is set aside in advance to spare repeated reallocation while cells are
    // appended. The factors are widened before they are multiplied, so that a long listing does
    // not overflow an int.
    html.reserve(html.size() + qsizetype(rs.CountRecords()) * qsizetype(s.columns.size()) * 56);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // The row is written straight into the page; a currency subtotal goes in before it.
        const qsizetype rowStart = html.size();
        html += QLatin1String("<tr>\r\n");
        for (size_t i = 0; i < s.columns.size(); ++i) {
            const Column& column = s.columns[i];
            const QVariant value = rs.GetFieldValue(int(i));
            if (column.role == Role::OwnCurrency)
                s.ownCurrency = value.toString();
            if (column.role == Role::Currency) {
                const QString currency = value.toString();
                // The first named currency opens the group without a subtotal, as nothing has been
                // summed yet.
                if (s.currency.isEmpty())
                    s.currency = currency;
                // A group ends wherever the name changes, so the rows must come sorted by
                // currency: ILS, USD, ILS would give three groups. The currency column also has to
                // precede the totalled ones, or the new row's amounts would fall into the old
                // group's subtotal.
                if (s.currency != currency) {
                    // The subtotal is made while s.currency still names the old group, and before
                    // HeaderRow clears the totals. It is inserted at rowStart because the opening
                    // tag of the current row is already in the page.
                    QString subtotal = TotalsRow(s);
                    s.currency = currency;
                    subtotal += HeaderRow(s);
                    html.insert(rowStart, subtotal);
                }
            }
            QString cell;
            bool textFormat = false;
            switch (column.kind) {
            case Kind::Integer: {
                const qint64 number = value.toLongLong();
                if (column.role == Role::NotPaid) {
                    // The field says "not paid" but its caption says "paid", so the answer is
                    // turned round: 0 is written as yes.
                    cell = number == 0 ? kYes : kNo;
                } else if (column.role == Role::IsProperty) {
                    cell = number != 0 ? kYes : kNo;
                    // Uses the confirmed VAT left by an earlier cell of this row, so
                    // Expense_VatConfirmed must stand before ExpenseType_IsProperty in the SELECT.
                    if (number != 0 && pfPropertyVat)
                        *pfPropertyVat += s.rowPropertyVat;
                } else if (column.role == Role::Link) {
                    // The link carries the number less the offset while the cell shows it whole:
                    // with an offset of 1000, document 1005 is shown as 1005 and opened as 5.
                    cell = linkStart + QString::number(number - nNumberOffset) + QLatin1String("'>")
                        + QString::number(number) + QLatin1String("</a>");
                } else {
                    cell = LongToText(number);
                }
                break;
            }
            case Kind::Real: {
                cell = AmountCell(value.toDouble());
                // The sum is taken from the shown text and not from the stored value. Two rows of
                // 10.004 show 10.00 each and total 20.00, where the stored values would give
                // 20.01.
                const qint64 cents = ShownCents(cell);
                if (s.hasOwnCurrency && OwnCurrencyAmount(column.kind, column.name))
                    OwnTotalsOf(s, s.ownCurrency).totals[i] += cents;
                const double shown = double(cents) / 100;
                if (column.role == Role::RowVat)
                    s.rowVat = shown;
                else if (column.role == Role::RowLocal)
                    s.rowLocal = shown;
                else if (column.role == Role::RowPropertyVat)
                    s.rowPropertyVat = shown;
                if (column.totals)
                    s.totals[i] = s.totals[i].value_or(0) + cents;
                break;
            }
            case Kind::Date:
                cell = value.isNull() ? QString() : DateCell(value);
                break;
            case Kind::Text:
                cell = HtmlText(value.toString());
                textFormat = true;
                break;
            case Kind::Empty:
                break;
            }
            AppendCell(html, cell, textFormat);
        }
        html += QLatin1String("</tr>\r\n");
        // Runs after the whole row, so the VAT and amount columns may stand in either order. The
        // VAT is the rounded one: 0.004 is shown as 0.00 and the row counts as without VAT.
        if (s.rowVat == 0 && pfZeroVatTurnover)
            *pfZeroVatTurnover += s.rowLocal;
    }

    if (bTotalsRow) {
        html += TotalsRow(s) + OwnCurrencyRows(s);
        // The parameters run from column 3 down to column 0, and the array puts them back in
        // column order.
        double* outputs[4] = { pfTotalCol0, pfTotalCol1, pfTotalCol2, pfTotalCol3 };
        // In a grouped listing column 0 holds the currency, so pfTotalCol0 is left untouched. The
        // others receive the totals of the last group, since each header cleared those before it.
        const size_t first = s.currency.isEmpty() ? 0 : 1;
        for (size_t j = first; j < 4 && j < s.columns.size(); ++j)
            if (outputs[j])
                *outputs[j] = s.totals[j] ? double(*s.totals[j]) / 100 : 0;
    }
    html += PageTail();
    // The file is closed before the result is tested, so it is released on failure too and is
    // complete on disk when the view loads it.
    const bool written = file.WriteString(html);
    file.Close();
    if (!written)
        return false;

    // A section that others will follow is written with bShow false, so the view loads the page
    // once, after the last one.
    if (bShow) {
        m_bReportShown = true;
        Show(ReportPath());
    }
    return true;
}

bool CReportWriter::WriteShekelTotal(const QString& strSql)
{
    // Throwaway targets: without a totals row the four column outputs are not written, and the two
    // accumulators are of no interest here.
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    return WriteReport(QString(), QString(), strSql, QStringLiteral("סה''כ בש''ח לפי שער כל מסמך"), 0, 1, false, true,
        &d3, &d2, &d1, &d0, &d4, &d5, false);
}

QString CReportWriter::ReportCell(const QString& strText, const QString& strAlign, int nColSpan, bool bTextFormat)
{
    // The common form of a cell goes through AppendCell, so the header and totals cells match
    // those of the rows. Other alignments and spans are built below by the same rules, and a
    // change to one has to be made in both.
    if (strAlign == QLatin1String("right") && nColSpan == 1) {
        QString html;
        AppendCell(html, strText, bTextFormat);
        return html;
    }
    QString html = QStringLiteral("<td");
    if (!strText.isEmpty() && strText.front() == u'-')
        html += QStringLiteral(" style='direction: ltr;'");
    else
        html += QStringLiteral(" dir='auto'");
    html += QStringLiteral(" align='") + strAlign + QStringLiteral("' colspan='") + IntToText(nColSpan)
        + QStringLiteral("' nowrap");
    if (bTextFormat)
        html += QStringLiteral(" style=\"mso-number-format:General; mso-number-format:'\\@';\"");
    return html + u'>' + (strText.isEmpty() ? QStringLiteral("&nbsp;") : strText) + QStringLiteral("</td>");
}

QString CReportWriter::ReportCaption(const QString& strFieldName)
{
    // Built once, on the first call. Several fields share a caption on purpose: Invoice_Vat and
    // Invoice_Vat_Curr2 read the same to the user, while their names still decide separately how
    // they total.
    static const QHash<QString, QString> captions = [] {
        const std::pair<const char*, const char*> rows[] = {
            { "Customer_Name", "לקוח" },
            { "Invoice_RecCode", "קבלה" },
            { "Invoice_RecCode1", "קבלה" },
            { "Invoice_Code", "מספר" },
            { "Invoice_Code1", "מספר" },
            { "Work_Num", "מספר" },
            { "Invoice_Desc", "תיאור" },
            { "Expense_Desc", "תיאור" },
            { "Work_Desc", "תיאור" },
            { "Status_Name", "סטטוס" },
            { "Vendor_Name", "ספק" },
            { "Invoice_IssueDate", "תאריך הפקה" },
            { "Work_IssueDate", "תאריך הפקה" },
            { "Invoice_DueDate", "תאריך לתשלום" },
            { "Work_DueDate", "תאריך יעד" },
            { "Invoice_FinalCost_Curr1", "סכום" },
            { "Invoice_FinalCost_Curr2", "סכום" },
            { "Expense_NoVat", "סכום" },
            { "Work_FinalCost", "סכום" },
            { "Invoice_Cost", "סכום קבלה" },
            { "Invoice_Vat", "מע''מ" },
            { "Invoice_Vat_Curr2", "מע''מ" },
            { "Expense_Vat", "מע''מ" },
            { "Invoice_WithVat", "כולל מע''מ" },
            { "Invoice_WithVat_Curr2", "כולל מע''מ" },
            { "Expense_WithVat", "כולל מע''מ" },
            { "Currency_Name", "מטבע" },
            { "Currency2_Name", "מטבע" },
            { "Invoice_Month", "חודש הפקה" },
            { "Expense_VatConfirmed", "מע''מ מוכר" },
            { "Expense_Date", "תאריך" },
            { "Pay_Date", "תאריך פרעון" },
            { "ExpenseType_Desc", "סוג הוצאה" },
            { "Expense_NotPaid", "שולם" },
            { "Expense_Month", "חודש" },
            { "Pay_Month", "חודש" },
            { "Work_PayDate", "תאריך לתשלום" },
            { "IsExpense", "הוצאה" },
            { "Expense_InvoiceNo", "חשבונית" },
            { "Invoice_Comment", "הערה" },
            { "DocType", "מספר מסמך" },
            { "DocDesc", "סוג מסמך" },
            { "TotalCost", "סה''כ כספי בש''ח" },
            { "TotalCount", "סה''כ כמותי" },
            { "Customer_Fax", "פקס" },
            { "Customer_Phone", "טלפון" },
            { "Customer_Address2", "כתובת" },
            { "Customer_Address", "כתובת" },
            { "Contact_Name", "איש קשר" },
            { "Contact_Email", "דואר אלקטרוני" },
            { "Contact_Mobile", "נייד" },
            { "Contact_Position", "תפקיד" },
            { "Pay_Sum", "סכום התשלום" },
            { "Pay_Reference", "אסמכתא" },
            { "Pay_CheckNo", "המחאה" },
            { "Pay_AccountNo", "חשבון" },
            { "Pay_PayType", "סוג תשלום" },
            { "Invoice_ExtraSum_Cost", "נוסף" },
            { "Invoice_ExtraSum_Cost1", "נוסף" },
            { "Invoice_ExtraSum_Cost2", "נוסף" },
            { "ExpenseType_IsProperty", "נכס?" },
            { "ExpenseType_VATPercent", "אחוז הכרה במע''מ" },
            { "TaxInvoice_Code", "חש' מס" },
        };
        QHash<QString, QString> map;
        for (const auto& [field, caption] : rows)
            map.insert(QString::fromUtf8(field), QString::fromUtf8(caption));
        return map;
    }();
    // An unknown field shows its own name, so a new column appears in the report before it has a
    // caption here.
    return captions.value(strFieldName, strFieldName);
}
