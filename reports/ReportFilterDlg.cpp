/*
 * Supplies the parts from which the report dialogs are put together: DoDataExchange carries the
 * period, the Fill helpers load the lists, and SelectedData, SelectedStatuses and ReadSort turn
 * the controls back into values for the report builders. A derived dialog binds its own controls,
 * fills them, and then calls InitPickersAndSort, which needs the sort items to be there already.
 */
#include "reports/ReportFilterDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kSortKey = QStringLiteral("InvoiceReportSort");
const QString kAll = QStringLiteral("הכל");
}

CReportFilterDlg::CReportFilterDlg(int templateId)
    : CDialog(templateId)
    , m_dtFrom(Clock::Now())
    , m_dtTo(Clock::Now())
{
}

void CReportFilterDlg::SetThisMonth()
{
    m_dtFrom = FirstDayOfThisMonth();
    m_dtTo = LastDayOfThisMonth();
}

int CReportFilterDlg::ShowMessage(const QString& text, bool cancel, bool yesNo)
{
    // The :: is needed: without it the call would find this member and recurse without end.
    return ::ShowMessage(text, cancel, yesNo);
}

void CReportFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPORT_FROM, m_pickFrom);
    DDX_Control(pDX, IDC_REPORT_TO, m_pickTo);
    DDX_DateTimeCtrl(pDX, IDC_REPORT_FROM, m_dtFrom);
    DDX_DateTimeCtrl(pDX, IDC_REPORT_TO, m_dtTo);
}

void CReportFilterDlg::Bind(CDataExchange* pDX, int id, CComboBox& combo)
{
    DDX_Control(pDX, id, combo);
}

void CReportFilterDlg::Bind(CDataExchange* pDX, int id, CListBox& list)
{
    DDX_Control(pDX, id, list);
}

bool CReportFilterDlg::FillCustomers(DbOperation& op, CComboBox& combo)
{
    return FillWithAll(op, combo,
        QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer WHERE Customer_Status = 0 ORDER BY "
                       "Customer_Name"));
}

bool CReportFilterDlg::FillWithAll(DbOperation& op, CComboBox& combo, const QString& sql, long all)
{
    CADORecordset rs;
    // The query runs before the list is cleared, so a failed one leaves the combo as it was.
    if (!op.Query(rs, sql))
        return false;
    combo.ResetContent();
    combo.SetItemData(combo.AddString(kAll), all);
    // Code and name are taken by position, so a caller's statement must select the code first and
    // the name second.
    for (; !rs.IsEOF(); rs.MoveNext())
        combo.SetItemData(combo.AddString(rs.GetFieldValue(1).toString()), rs.GetFieldValue(0).toLongLong());
    return true;
}

bool CReportFilterDlg::FillStatuses(DbOperation& op, CListBox& list, const QString& table)
{
    CADORecordset rs;
    if (!op.Query(rs,
            QStringLiteral("SELECT Status_Code, Status_Name FROM ") + table + QStringLiteral(" ORDER BY Status_Name")))
        return false;
    list.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString name = rs.GetFieldValue(1).toString();
        const int index = list.AddString(name);
        list.SetItemData(index, rs.GetFieldValue(0).toLongLong());
    }
    // Selected after the list is whole: a sorted list moves items as they are added.
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetSel(i, list.GetText(i) != QStringLiteral("מבוטל"));
    return true;
}

void CReportFilterDlg::FillFixed(CComboBox& combo, const QStringList& items)
{
    // Only appends, so a second call would list the items twice.
    for (const QString& item : items)
        combo.AddString(item);
}

void CReportFilterDlg::InitPickersAndSort(CComboBox& sort)
{
    m_pickFrom.SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_pickTo.SetFormat(QStringLiteral("dd/MM/yyyy"));
    // Until a choice has been stored, item 0, the descending order, is selected.
    sort.SetCurSel(AfxGetApp()->GetProfileInt(kGeneral, kSortKey, 0));
}

QString CReportFilterDlg::SelectedStatuses(CListBox& list)
{
    QStringList codes;
    // GetSel is above 0 only for a selected item, as an error is negative. Selected codes 1 and 3
    // give "1,3", which fits between the brackets of an SQL in (...) term.
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetSel(i) > 0)
            codes << LongToText(list.GetItemData(i));
    return codes.join(u',');
}

long CReportFilterDlg::SelectedData(CComboBox& combo, long none)
{
    const int index = combo.GetCurSel();
    // With the default for none, no selection gives the same 0 as the item for all customers, so
    // both mean no filter.
    return index < 0 ? none : long(combo.GetItemData(index));
}

void CReportFilterDlg::ReadSort(CComboBox& sort, QString& strSort)
{
    // The item's position is what gets stored, and InitPickersAndSort selects by it the next time
    // any of these dialogs opens.
    const int index = sort.GetCurSel();
    if (index == 0) {
        strSort = QStringLiteral("DESC");
        AfxGetApp()->WriteProfileInt(kGeneral, kSortKey, 0);
    } else if (index == 1) {
        strSort.clear();
        AfxGetApp()->WriteProfileInt(kGeneral, kSortKey, 1);
    }
}
