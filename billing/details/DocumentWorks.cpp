/*
 * Keeps the list of works on a document's form and answers questions about them. Fill reads works
 * from the database into rows, and the list control is then their only store: SumNet reads its
 * cells, Codes and CodeAt its item data. Pick and Show run the works list dialog; the codes Pick
 * returns suit InCurrency and InOtherDocument for checking and Fill for adding. Code lists travel
 * as comma-separated text and pass through parseCodes before they reach a query.
 */
#include "billing/details/DocumentWorks.h"

#include "billing/details/DocumentFields.h"
#include "common/DbOperation.h"
#include "common/DocumentTotals.h"
#include "common/LiveWorkLinks.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/WinApp.h"
#include "works/WorkCurrency.h"
#include "works/WorkListDlg.h"

#include <QFont>
#include <QFontInfo>
#include <QTreeView>

namespace {
// Works list columns
enum WorkColumn {
    // The values are column positions, so their order has to match the columns array in
    // InitColumns.
    kWorkCode,
    kWorkCost,
    kWorkMin,
    kWorkMiscs,
    kWorkSheets,
    kWorkChars,
    kWorkPages,
    kWorkWords,
    kWorkHours,
    kWorkDays,
    kWorkDesc,
    kWorkDate,
    // Zero width in InitColumns: the user does not see it, but SumNet reads it back.
    kWorkIncludesVat,
};

// "count × rate + editing count × editing rate" of one unit, NULL counted as 0.
QString unitAmount(const char* count, const char* rate)
{
    const QString c = QString::fromLatin1(count), r = QString::fromLatin1(rate);
    // 10 words at 2 with 4 edited words at 1 come to 10*2+4*1 = 24. Without Nz, a NULL in one
    // factor would make the whole sum NULL.
    return QStringLiteral("Nz(TblWork.%1,0)*Nz(TblWork.%2,0)+Nz(TblWork.%1_Edit,0)*Nz(TblWork.%2_Edit,0)").arg(c, r);
}

QString worksSelect()
{
    // The aliases are the names showWork reads its cells by. The extra sum has no column of its
    // own and is added to Miscs.
    return QStringLiteral("SELECT TblWork.Work_Desc, TblWork.Work_IncludesVAT, TblWork.Work_IssueDate, ")
        + unitAmount("Work_MiscCount", "Work_CostPerMisc")
        + QStringLiteral("+Nz(TblWork.Work_ExtraSum_Cost,0) AS Miscs, ")
        + unitAmount("Work_DaysCount", "Work_CostPerDay") + QStringLiteral(" AS Days, ")
        + unitAmount("Work_HoursCount", "Work_CostPerHour") + QStringLiteral(" AS Hours, ")
        + unitAmount("Work_WordsCount", "Work_CostPerWord") + QStringLiteral(" AS Words, ")
        + unitAmount("Work_PagesCount", "Work_CostPerPage") + QStringLiteral(" AS Pages, ")
        + unitAmount("Work_CharsCount", "Work_CostPerChar") + QStringLiteral(" AS Chars, ")
        + unitAmount("Work_SheetsCount", "Work_CostPerSheet") + QStringLiteral(" AS Sheets, ")
        + QStringLiteral("TblWork.Work_MinPayment, TblWork.Work_FinalCost, TblWork.Work_Code FROM TblWork");
}

// A comma list of codes as numbers: anything that is not a whole number is dropped.
QList<long> parseCodes(const QString& codes)
{
    QList<long> result;
    for (const QString& piece : codes.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // What joinCodes puts in an IN list is rebuilt from these numbers, never copied from the
        // given text: "0, 15,x" gives 0 and 15.
        const long code = piece.trimmed().toLong(&ok);
        if (ok)
            result.append(code);
    }
    return result;
}

QString joinCodes(const QList<long>& codes)
{
    QStringList texts;
    for (long code : codes)
        texts.append(LongToText(code));
    return texts.join(u',');
}

// A date cell: empty for no date (stored as NULL or as a day in 1970).
QString dateCell(const QDateTime& date, const QString& format)
{
    if (!date.isValid() || date.date().year() == 1970)
        return QString();
    return date.toString(format);
}

// One work's cells from the current row of the works query.
void showWork(CListCtrl& list, int target, long code, CADORecordset& rs)
{
    double cost = 0, minimum = 0;
    QString desc;
    QDateTime issued;
    int includesVat = 0;
    rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), cost);
    rs.ReadDoubleField(QStringLiteral("Work_MinPayment"), minimum);
    rs.ReadTextField(QStringLiteral("Work_Desc"), desc);
    rs.ReadDateField(QStringLiteral("Work_IssueDate"), issued);
    rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), includesVat);
    auto unit = [&rs](const char* name) {
        double value = 0;
        rs.ReadDoubleField(QString::fromLatin1(name), value);
        return FloatToText(value, 0);
    };
    // FindItemData, Codes and CodeAt know a row by this value, not by the text of the zero-width
    // first column.
    list.SetItemData(target, code);
    list.SetItemText(target, kWorkCode, LongToText(code));
    list.SetItemText(target, kWorkCost, FloatToText(cost, 2));
    list.SetItemText(target, kWorkMin, FloatToText(minimum, 0));
    list.SetItemText(target, kWorkMiscs, unit("Miscs"));
    list.SetItemText(target, kWorkSheets, unit("Sheets"));
    list.SetItemText(target, kWorkChars, unit("Chars"));
    list.SetItemText(target, kWorkPages, unit("Pages"));
    list.SetItemText(target, kWorkWords, unit("Words"));
    list.SetItemText(target, kWorkHours, unit("Hours"));
    list.SetItemText(target, kWorkDays, unit("Days"));
    list.SetItemText(target, kWorkDesc, desc);
    list.SetItemText(target, kWorkDate, dateCell(issued, QStringLiteral("dd/MM/yy")));
    list.SetItemText(target, kWorkIncludesVat, IntToText(includesVat));
}
}

DocumentWorks::DocumentWorks(CListCtrl& list, const InvoiceKind& kind)
    : m_list(list)
    , m_kind(kind)
{
}

// Works are picked and opened through the works list.
bool DocumentWorks::ListAvailable()
{
    return true;
}

void DocumentWorks::InitColumns()
{
    QFont font(QStringLiteral("Arial"), 8);
    if (QFontInfo(font).family() != QStringLiteral("Arial"))
        font = QFont(QStringLiteral("MS Serif"), 8);
    m_list.SetFont(font);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int width = m_list.GetClientRect().width() - 20;
    // The description takes what the two a columns and eight u columns leave. At a width of 1000,
    // a is 100 and u is 80, so it gets 1000 - 2 * (100 + 320) = 160 and the columns fill the width
    // exactly.
    const int a = int(width * 0.1), u = int(width * 0.08);
    const struct {
        const char16_t* caption;
        int width;
    } columns[] = {
        { u"", 0 },
        { u"סכום", a },
        { u"מינימום", u },
        { u"שונות", u },
        { u"גליונות", u },
        { u"תוים", u },
        { u"עמודים", u },
        { u"מילים", u },
        { u"שעות", u },
        { u"ימים", u },
        { u"תיאור", width - 2 * (a + 4 * u) },
        { u"תאריך", a },
        { u"", 0 },
    };
    int index = 0;
    for (const auto& column : columns)
        m_list.InsertColumn(index++, QString::fromUtf16(column.caption), LVCFMT_RIGHT, column.width);
}

// Without codes it reloads the works linked to documentCode, and row must be -1 because the list
// has just been emptied. With codes and row -1 it appends the works not yet listed; with a row
// number it rewrites that row, so codes should then name one work. Returns the number of records
// read, counting those skipped as already listed, or -1 when the database fails.
int DocumentWorks::Fill(const QString& codes, int row, long documentCode)
{
    CWaitCursor wait;
    DbOperation db;
    if (!db.Open())
        return -1;
    const QList<long> picked = parseCodes(codes);
    QString sql = worksSelect();
    if (picked.isEmpty()) {
        sql += QStringLiteral(" INNER JOIN ") + m_kind.linkTable + QStringLiteral(" ON ") + m_kind.linkTable
            + QStringLiteral(".InvoiceWork_WorkCode = TblWork.Work_Code WHERE ") + m_kind.linkTable
            + QStringLiteral(".InvoiceWork_InvoiceCode = ") + LongToText(documentCode)
            + QStringLiteral(" ORDER BY TblWork.Work_IssueDate");
    } else {
        sql += QStringLiteral(" WHERE TblWork.Work_Code IN (") + joinCodes(picked) + u')';
    }
    CADORecordset rs;
    if (!db.Query(rs, sql))
        return -1;
    // Cleared only once the query has succeeded, so a failed reload keeps the rows on screen.
    if (picked.isEmpty())
        m_list.DeleteAllItems();
    int read = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ++read;
        long code = 0;
        rs.ReadLongField(QStringLiteral("Work_Code"), code);
        int target = row;
        if (row == -1) {
            // A work is in a document once: picking it again adds nothing.
            if (m_list.FindItemData(code) >= 0)
                continue;
            target = m_list.InsertItem(m_list.GetItemCount(), LongToText(code));
        }
        showWork(m_list, target, code, rs);
    }
    return read;
}

void DocumentWorks::SelectFirst()
{
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

double DocumentWorks::SumNet(double documentPercent, double vatSetting) const
{
    // Sums the cells as they stand, without the database: each cost is the text showWork wrote,
    // already at two decimals, and a row with no cost adds nothing.
    double sum = 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const QString cost = m_list.GetItemText(row, kWorkCost);
        if (cost.isEmpty())
            continue;
        const bool includesVat = m_list.GetItemText(row, kWorkIncludesVat).toInt() != 0;
        sum += CDocumentTotals::WorkNet(DocumentFields::ParseNumber(cost), includesVat, documentPercent, vatSetting);
    }
    return sum;
}

QString DocumentWorks::Codes() const
{
    // The leading 0 keeps the text from being empty: rows 15 and 20 give "0,15,20" and an empty
    // list gives "0". parseCodes keeps that 0, so Fill given this text takes the branch for codes
    // and does not reload the document.
    QString codes = QStringLiteral("0");
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        codes += u',' + LongToText(m_list.GetItemData(row));
    return codes;
}

bool DocumentWorks::InOtherDocument(const QString& codes, long documentCode) const
{
    const QList<long> works = parseCodes(codes);
    if (works.isEmpty())
        return false;
    DbOperation db;
    CADORecordset rs;
    // Open has to come before the query text is built, since CancelledStatus is given the same db;
    // the || keeps that order. The <> test leaves out this document's own links, so saving it
    // again does not clash with its own works.
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT InvoiceWork_Code FROM ") + m_kind.linkTable
                + QStringLiteral(" WHERE InvoiceWork_WorkCode IN (") + joinCodes(works)
                + QStringLiteral(") AND InvoiceWork_InvoiceCode <> ") + LongToText(documentCode)
                + QStringLiteral(" AND ")
                + LiveWorkLinks::Live(
                    m_kind.table, QStringLiteral("InvoiceWork_InvoiceCode"), LiveWorkLinks::CancelledStatus(db))))
        return false;
    return !rs.IsEOF();
}

bool DocumentWorks::InCurrency(const QString& codes, int currency) const
{
    // No codes means nothing to refuse, so the answer is true without opening the database.
    // Otherwise any fit but Same refuses the works, and only Other brings up a message.
    const QList<long> works = parseCodes(codes);
    if (works.isEmpty())
        return true;
    DbOperation db;
    if (!db.Open())
        return false;
    QStringList others;
    const CWorkCurrency::Fit fit = CWorkCurrency::InCurrency(db, joinCodes(works), currency, &others);
    if (fit == CWorkCurrency::Fit::Other)
        ShowMessage(CWorkCurrency::Refusal(
            db, others, currency, DocumentWord(m_kind.kind), QStringLiteral("לא נוספו עבודות.")));
    return fit == CWorkCurrency::Fit::Same;
}

int DocumentWorks::SelectedRow() const
{
    // Starting from -1 searches from the first row; -1 comes back when nothing is selected and
    // must be ruled out before CodeAt.
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

long DocumentWorks::CodeAt(int row) const
{
    return long(m_list.GetItemData(row));
}

std::optional<QString> DocumentWorks::Pick(long customerCode) const
{
    // Only works without a saved document of this kind are offered; the works already listed here are
    // skipped when the picked ones are added.
    CWorkListDlg picker;
    picker.m_bOfferStatuses = 0;
    picker.m_bAddOnOpen = false;
    picker.m_bUnpaid = false;
    picker.m_nCustomerCode = customerCode;
    picker.m_bSelectMode = true;
    picker.m_bWithoutDoc = 1;
    picker.m_nWorkCode = 0;
    picker.m_nDocType = m_kind.pickerDocType;
    // A pick without works adds none: it never stands for the works the document has.
    if (picker.DoModal() != IDOK || parseCodes(picker.m_strPickedCodes).isEmpty())
        return std::nullopt;
    return picker.m_strPickedCodes;
}

bool DocumentWorks::Show(long workCode)
{
    // The works list opens the work in its form and closes after it.
    CWorkListDlg works;
    works.m_bOfferStatuses = 0;
    works.m_bAddOnOpen = false;
    works.m_strState.clear();
    works.m_bSelectMode = false;
    works.m_bUnpaid = false;
    works.m_bWithoutDoc = 0;
    // The code names the one work to open, where Pick sets 0 and lets the user choose.
    works.m_nWorkCode = workCode;
    return works.DoModal() == IDOK;
}
