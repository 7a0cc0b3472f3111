/*
 * Lists expenses by period, type and vendor, and adds, edits and deletes them through CExpenseDlg.
 * FillList turns the filters into one query, while EditExpense loads a record, runs the form and
 * saves from a hook that is called before the form closes. After a save or deletion the affected
 * row is updated in place instead of reading the list again. Two members change the usual course:
 * m_nFirstCode shows the expenses from that code on, and m_nOpenCode opens one expense and then
 * ends the list. Either one sets the date limits aside.
 */
#include "vendors/ExpenseListDlg.h"

#include "common/DbOperation.h"
#include "common/ExpenseTypeCodes.h"
#include "common/ListAmountText.h"
#include "common/ListDateText.h"
#include "common/MessageDlg.h"
#include "common/Money.h"
#include "common/TextHelpers.h"
#include "customers/StandardListLayout.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "vendors/ExpenseDlg.h"

namespace {
// The values follow the order of the columns in the layout below and of the texts given to
// AddFillRow, counted from 1. Moving a column means changing all three together.
enum Column { ColNet = 1, ColType, ColDesc, ColVendor, ColDate };

RecordListLayout expenseListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.imageButtons.append({ IDC_EXL_HELP, IDB_HELP });
    layout.columns = {
        { QStringLiteral("סכום"), 0.17, SortKind::Amount },
        { QStringLiteral("סוג"), 0.2, SortKind::Text },
        { QStringLiteral("תיאור"), -1, SortKind::Text },
        { QStringLiteral("ספק"), 0.2, SortKind::Text },
        { QStringLiteral("תאריך"), 0.2, SortKind::Date },
    };
    layout.placeholderColumn = ColDate;
    return layout;
}

// An invalid date gives an empty cell.
QString listDate(const QDateTime& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
}

CExpenseListDlg::CExpenseListDlg()
    : CRecordListDlg(IDD_EXPENSE_LIST, expenseListLayout())
{
}

CExpenseListDlg::~CExpenseListDlg() = default;

void CExpenseListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CExpenseListDlg::ApplyFilter);
    MapClicked(IDC_LIST_CLEAR, &CExpenseListDlg::OnClear);
    MapClicked(IDC_EXL_HELP, &CExpenseListDlg::OnHelp);
}

void CExpenseListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXL_FROM, m_dateFrom);
    DDX_Control(pDX, IDC_EXL_TO, m_dateTo);
    DDX_Control(pDX, IDC_EXL_TYPE, m_comboType);
    DDX_Control(pDX, IDC_EXL_VENDOR, m_comboVendor);
}

bool CExpenseListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    FillFilterCombos();
    m_dateFrom.SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateTo.SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateFrom.SetTime(FirstDayOfThisMonth());
    m_dateTo.SetTime(LastDayOfThisMonth());
    FillList(ExpenseTypeCodes::kAll, FirstDayOfThisMonth().date(), LastDayOfThisMonth().date(), 0);
    // Opens a new expense over the list at once. If that form is cancelled, EditExpense ends the
    // list as well.
    if (m_bAddNew)
        EditExpense(true);
    // The list serves here as a carrier for one expense: its row is selected, its form runs, and
    // the list ends whatever the form's result. The fill above has already ignored the dates for
    // this case, so an expense outside the current month is found too.
    if (m_nOpenCode != 0) {
        SelectItemByCode(m_nOpenCode);
        EditExpense(false);
        EndDialog(IDCANCEL);
    }
    return true;
}

void CExpenseListDlg::FillFilterCombos()
{
    DbOperation db;
    if (!db.Open())
        return;
    // Reads the code from the first field and the text from the second by position, so the order
    // in each SELECT matters. The entry for everything comes first and carries the value that
    // FillList takes as no filter: kAll for types, 0 for vendors.
    const auto fill = [&db](CComboBox& combo, const QString& sql, long all) {
        CADORecordset rs;
        if (!db.Query(rs, sql))
            return;
        combo.ResetContent();
        combo.SetItemData(combo.AddString(QStringLiteral("הכל")), all);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            long code = 0;
            QString text;
            rs.ReadLongField(rs.GetFieldName(0), code);
            rs.ReadTextField(rs.GetFieldName(1), text);
            combo.SetItemData(combo.AddString(text), code);
        }
    };
    fill(m_comboType,
        QStringLiteral("SELECT ExpenseType_Code, ExpenseType_Desc FROM TblExpenseType ORDER BY ExpenseType_Desc"),
        ExpenseTypeCodes::kAll);
    fill(m_comboVendor, QStringLiteral("SELECT Vendor_Code, Vendor_Name FROM TblVendor ORDER BY Vendor_Name"), 0);
}

bool CExpenseListDlg::FillList(long typeCode, const QDate& from, const QDate& to, long vendorCode)
{
    // The left joins keep expenses whose type or vendor has no row. The condition 1=1 lets each
    // filter below be appended with AND, whichever of them comes first.
    QString sql = QStringLiteral(
        "SELECT TblExpense.Expense_Date, TblExpense.Expense_Code, TblExpense.Expense_Desc, "
        "TblExpense.Expense_WithVat, TblExpense.Expense_Vat, TblExpenseType.ExpenseType_Desc, TblVendor.Vendor_Name "
        "FROM (TblExpense LEFT JOIN TblExpenseType ON TblExpenseType.ExpenseType_Code = TblExpense.Expense_TypeCode) "
        "LEFT JOIN TblVendor ON TblExpense.Expense_VendorCode = TblVendor.Vendor_Code WHERE 1=1 ");
    if (typeCode != ExpenseTypeCodes::kAll)
        sql += QStringLiteral(" AND TblExpense.Expense_TypeCode = ") + LongToText(typeCode);
    if (vendorCode != 0)
        sql += QStringLiteral(" AND TblExpense.Expense_VendorCode = ") + LongToText(vendorCode);
    // A first code or an open code replaces the period, while the type and vendor filters still
    // apply. An invalid date leaves its side of the period open.
    if (m_nFirstCode == 0 && m_nOpenCode == 0) {
        if (from.isValid())
            sql += QStringLiteral(" AND TblExpense.Expense_Date >= ") + SqlDate(from);
        if (to.isValid())
            sql += QStringLiteral(" AND TblExpense.Expense_Date <= ") + SqlDateEnd(to);
    }
    if (m_nFirstCode != 0)
        sql += QStringLiteral(" AND TblExpense.Expense_Code >= ") + LongToText(m_nFirstCode);
    sql += QStringLiteral(" ORDER BY TblExpense.Expense_Date DESC");

    DbOperation db;
    CADORecordset rs;
    rs.SetForwardOnly(true); // a long period's expenses, read once straight into the list
    if (!db.Open() || !db.Query(rs, sql))
        return false;
    BeginFill();
    // Tells a failed MoveNext apart from the end of the records. FinishFill receives it, so a list
    // cut short by an error is not taken for a complete one.
    bool read = true;
    for (; read && !rs.IsEOF(); read = rs.MoveNext()) {
        long code = 0;
        double withVat = 0, vat = 0;
        // The texts go into the list as stored, without a conversion.
        QUtf8StringView date, desc, type, vendor;
        // The views own no text, so each row is handed to AddFillRow before MoveNext goes on to
        // the next record.
        rs.ReadTextField(QStringLiteral("Expense_Date"), date);
        rs.ReadLongField(QStringLiteral("Expense_Code"), code);
        rs.ReadTextField(QStringLiteral("Expense_Desc"), desc);
        rs.ReadDoubleField(QStringLiteral("Expense_WithVat"), withVat);
        rs.ReadDoubleField(QStringLiteral("Expense_Vat"), vat);
        rs.ReadTextField(QStringLiteral("ExpenseType_Desc"), type);
        rs.ReadTextField(QStringLiteral("Vendor_Name"), vendor);
        // The net is what the total leaves after the VAT, each rounded to the agora as the form shows them.
        const Money net = Money::Shekels(withVat) - Money::Shekels(vat);
        // The temporary amount and date texts live until the end of this statement, which is long
        // enough for the call that uses their views. They must not be kept beyond it. A total of
        // 118 with VAT 18 shows 100.00.
        AddFillRow(code, { ListAmountText(net.ToDouble(), 2).View(), type, desc, vendor, ListDateText(date).View() });
    }
    return FinishFill(db, read);
}

// Without a selection the caller's own value for no filter is returned, which is the state OnClear
// leaves the combos in.
long CExpenseListDlg::SelectedData(const CComboBox& combo, long none)
{
    const int index = combo.GetCurSel();
    return index < 0 ? none : long(combo.GetItemData(index));
}

void CExpenseListDlg::ApplyFilter()
{
    FillList(SelectedData(m_comboType, ExpenseTypeCodes::kAll), m_dateFrom.GetTime().date(), m_dateTo.GetTime().date(),
        SelectedData(m_comboVendor, 0));
}

void CExpenseListDlg::OnClear()
{
    m_dateFrom.SetTime(FirstDayOfThisMonth());
    m_dateTo.SetTime(LastDayOfThisMonth());
    m_comboType.SetCurSel(-1);
    m_comboVendor.SetCurSel(-1);
    // Must be cleared before the fill, since FillList reads it and would otherwise go on ignoring
    // the month just set.
    m_nFirstCode = 0;
    FillList(ExpenseTypeCodes::kAll, FirstDayOfThisMonth().date(), LastDayOfThisMonth().date(), 0);
}

void CExpenseListDlg::OnHelp()
{
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/expenses.htm"));
}

// Read anew for each form, so a rate changed in the settings counts from the next one. With no VAT
// row, or after a failed read, it is 0 and the form completes the amounts without VAT.
double CExpenseListDlg::GetVatRate()
{
    DbOperation db;
    CADORecordset rs;
    double vat = 0;
    if (db.Open() && db.Query(rs, QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'"))
        && !rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Value_SngValue"), vat);
    return vat;
}

void CExpenseListDlg::EditExpense(bool isNew)
{
    CExpenseDlg dlg;
    dlg.m_fVatRate = GetVatRate();
    if (!isNew) {
        // The code to open wins over the selection, so the form does not depend on the row having
        // been found in the list.
        dlg.m_nCode = m_nOpenCode != 0 ? m_nOpenCode : GetSelectedCode();
        bool found = false;
        // A failed read returns here without the message below, which is meant for a read that
        // worked and found no row.
        if (dlg.m_nCode == 0 || !LoadExpense(dlg.m_nCode, dlg, &found))
            return;
        if (!found) {
            // Deleted meanwhile: its save could only fail.
            ShowMessage(QStringLiteral("ההוצאה אינה קיימת עוד במערכת."));
            return;
        }
    }
    // The dialog saves before it closes: a save that is refused leaves it open with what was typed.
    long code = 0;
    // The hook captures dlg and code by reference; both outlive DoModal. It runs while the form is
    // still open, and returning false keeps it open. A deletion passes without saving, as its row
    // is removed after the form has closed.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bDelete)
            return true;
        code = SaveExpense(dlg);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK) {
        if (m_bAddNew)
            EndDialog(IDCANCEL);
        return;
    }
    if (dlg.m_bDelete) {
        // The form has already asked, so the question is not repeated.
        DeleteExpense(false);
        return;
    }
    // A new expense is added even if it lies outside the current filter. An edited one is
    // refreshed only if its row is in the list, which may not be so when it was opened by its
    // code.
    if (isNew || FindRowByCode(code) >= 0) {
        ShowSavedRecord(isNew, code,
            { { ColNet, FloatToText(dlg.m_fNet, 2) }, { ColType, dlg.m_strTypeName }, { ColDesc, dlg.m_strDesc },
                { ColVendor, dlg.m_strVendorName }, { ColDate, listDate(dlg.m_dtDate) } });
    }
    // Runs a fresh form with nothing carried over from the saved expense, nested in this call
    // until the user stops adding.
    if (dlg.m_bSaveAndAdd)
        EditExpense(true);
}

// False means that the read failed. A missing row gives true with *found false and leaves the
// form's members at their defaults.
bool CExpenseListDlg::LoadExpense(long code, CExpenseDlg& dlg, bool* found)
{
    DbOperation db;
    CADORecordset rs;
    // The version is read before the fields. A change made by another PC between the two reads is
    // then noticed at the save, instead of being overwritten by older data.
    dlg.m_version.AddRow(QStringLiteral("TblExpense"), QStringLiteral("Expense_Code"), code);
    if (!db.Open() || !dlg.m_version.Read(db)
        || !db.Query(rs,
            QStringLiteral("SELECT TblExpense.Expense_Code, TblExpense.Expense_Desc, TblExpense.Expense_Date, "
                           "TblExpense.Expense_TypeCode, TblExpense.Expense_Vat, TblExpense.Expense_WithVat, "
                           "TblExpense.Expense_VendorCode, TblExpense.Expense_InvoiceNo, TblExpense.Expense_NotPaid, "
                           "TblExpense.Expense_DealTypeCode, TblExpense.Expense_PaymentData, TblWorkCont.Work_Code "
                           "FROM TblExpense LEFT JOIN TblWorkCont ON TblExpense.Expense_Code = "
                           "TblWorkCont.Work_ExpenseCode WHERE TblExpense.Expense_Code = ")
                + LongToText(code)))
        return false;
    if (found)
        *found = !rs.IsEOF();
    if (rs.IsEOF())
        return true;
    rs.ReadTextField(QStringLiteral("Expense_Desc"), dlg.m_strDesc);
    rs.ReadLongField(QStringLiteral("Expense_TypeCode"), dlg.m_nTypeCode);
    rs.ReadDateField(QStringLiteral("Expense_Date"), dlg.m_dtDate);
    rs.ReadLongField(QStringLiteral("Expense_VendorCode"), dlg.m_nVendorCode);
    rs.ReadTextField(QStringLiteral("Expense_InvoiceNo"), dlg.m_strInvoiceNo);
    rs.ReadDoubleField(QStringLiteral("Expense_Vat"), dlg.m_fVat);
    rs.ReadDoubleField(QStringLiteral("Expense_WithVat"), dlg.m_fTotal);
    rs.ReadIntField(QStringLiteral("Expense_NotPaid"), dlg.m_bNotPaid);
    // An expense booked from several works comes back as several rows that differ in this field
    // alone. The first is enough, as the form just tests for a code other than 0.
    rs.ReadLongField(QStringLiteral("Work_Code"), dlg.m_nWorkCode);
    rs.ReadLongField(QStringLiteral("Expense_DealTypeCode"), dlg.m_nDealTypeCode);
    rs.ReadTextField(QStringLiteral("Expense_PaymentData"), dlg.m_strPaymentData);
    // The net has no column of its own: it is what the total leaves after the VAT.
    dlg.m_fNet = dlg.m_fTotal - dlg.m_fVat;
    return true;
}

long CExpenseListDlg::SaveExpense(const CExpenseDlg& dlg)
{
    DbOperation db;
    CADORecordset rs;
    // The version check runs inside the transaction that writes. A new expense went through no
    // LoadExpense, so it has no row registered to compare. Its code 0 asks for a new record.
    if (!db.Open() || !db.BeginTransaction() || !dlg.m_version.StillAsRead(db)
        || !db.OpenForSave(rs, QStringLiteral("TblExpense"), QStringLiteral("Expense_Code"), dlg.m_nCode))
        return 0;
    rs.WriteTextField(QStringLiteral("Expense_Desc"), TrimAndCut(dlg.m_strDesc, 100));
    rs.WriteDateField(QStringLiteral("Expense_Date"), dlg.m_dtDate);
    rs.WriteLongField(QStringLiteral("Expense_TypeCode"), dlg.m_nTypeCode);
    rs.WriteDoubleField(QStringLiteral("Expense_Vat"), dlg.m_fVat);
    rs.WriteDoubleField(QStringLiteral("Expense_WithVat"), dlg.m_fTotal);
    rs.WriteLongField(QStringLiteral("Expense_VendorCode"), dlg.m_nVendorCode);
    rs.WriteTextField(QStringLiteral("Expense_InvoiceNo"), dlg.m_strInvoiceNo);
    rs.WriteIntField(QStringLiteral("Expense_NotPaid"), dlg.m_bNotPaid != 0 ? 1 : 0);
    rs.WriteLongField(QStringLiteral("Expense_DealTypeCode"), dlg.m_nDealTypeCode);
    rs.WriteTextField(QStringLiteral("Expense_PaymentData"), dlg.m_strPaymentData);
    const long code = long(db.FinishSave(rs, QStringLiteral("Expense_Code")));
    // The code is returned only once the commit has succeeded; 0 keeps the form open through the
    // hook in EditExpense.
    return code != 0 && db.Commit() ? code : 0;
}

bool CExpenseListDlg::DeleteExpenseRow(long code)
{
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return false;
    // Frees the subcontractor works of this expense so that they can be booked again. It shares
    // one transaction with the deletion, so that no work is left pointing to an expense that is
    // gone.
    db.Execute(
        QStringLiteral("UPDATE TblWorkCont SET Work_ExpenseCode = 0 WHERE Work_ExpenseCode = ") + LongToText(code));
    db.Execute(QStringLiteral("DELETE FROM TblExpense WHERE Expense_Code = ") + LongToText(code));
    return db.Commit();
}

// The question is for deletions started from the list. The row leaves the list only after the
// database has committed, so a failure leaves it in view.
bool CExpenseListDlg::DeleteExpense(bool ask)
{
    if (ask && ShowMessage(QStringLiteral("האם למחוק את ההוצאה?"), true, true) != IDOK)
        return false;
    const long code = m_nOpenCode != 0 ? m_nOpenCode : GetSelectedCode();
    if (code == 0 || !DeleteExpenseRow(code))
        return false;
    RemoveRecordRow(code);
    return true;
}
