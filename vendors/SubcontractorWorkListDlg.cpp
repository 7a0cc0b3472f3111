/*
 * Fills and drives the list of subcontractor works: it reads them by filter, shows their sums in
 * shekels beside the source work's sum, and adds, edits, deletes or books them as expenses. A fill
 * or a saved form feeds both the list's cells and two maps keyed by work code, one of
 * subcontractors and one of amounts; totals and expense grouping work from the maps, so whatever
 * changes a row has to change them too. Editing goes through the form: LoadWork fills its members,
 * SaveWork stores them while the form is still open, and ShowWorkRow then refreshes the row.
 * Database changes are made in a transaction, and the list follows only after the commit.
 */
#include "vendors/SubcontractorWorkListDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/ListAmountText.h"
#include "common/ListDateText.h"
#include "common/ListNumberText.h"
#include "common/MessageDlg.h"
#include "common/SubcontractorWorkRate.h"
#include "common/TextHelpers.h"
#include "customers/StandardListLayout.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"
#include "vendors/ExpenseFromWorks.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SourceWorkRollUp.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "works/WorkCosting.h"
#include "works/WorkListDlg.h"
#include "works/WorkStore.h"

namespace {
// Position 0 holds the status's open flag and has no entry in the layout below, whose eight
// columns run from ColDue to ColCustomer. The layout, the cells passed to AddFillRow and this enum
// have to keep the same order.
enum Column { ColOpen = 0, ColDue, ColExpense, ColSum, ColStatus, ColDesc, ColNum, ColContractor, ColCustomer };

// These texts are compared as well as shown: FillList recognises the expense choice by them and
// CheckMarkedForExpense recognises an unbooked work by kNo, so combo entries and cells must come
// from these constants.
const QString kAll = QStringLiteral("הכל");
const QString kYes = QStringLiteral("כן");
const QString kNo = QStringLiteral("לא");

// One printer for the whole program, built at the first call, so it can be set at any point of
// start-up. It is handed out by reference so that SetWorkPrinter can replace it; until then it is
// empty and has to be tested before a call.
CSubcontractorWorkListDlg::WorkPrinter& workPrinter()
{
    static CSubcontractorWorkListDlg::WorkPrinter printer;
    return printer;
}

RecordListLayout workListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.rowButtons = { IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_SWL_CREATE_EXPENSE };
    // The first entry here is list column 1, because ColOpen comes before it. The sort kind has to
    // fit the text that FillList and ShowWorkRow put into the column.
    layout.columns = {
        { QStringLiteral("תאריך יעד"), 0.13, SortKind::Date },
        { QStringLiteral("הוצאה"), 0.08, SortKind::Text },
        { QStringLiteral("סכום"), 0.08, SortKind::Amount },
        { QStringLiteral("סטטוס"), 0.13, SortKind::Text },
        { QStringLiteral("תיאור עבודה"), -1, SortKind::Text },
        { QStringLiteral("מספר"), 0.08, SortKind::Number },
        { QStringLiteral("קבלן משנה"), 0.16, SortKind::Text },
        { QStringLiteral("לקוח"), 0.16, SortKind::Text },
    };
    layout.placeholderColumn = ColCustomer;
    return layout;
}

// A date from the form is first written as year-month-day text and then goes through the same
// ListDate as other dates in text form; an invalid date goes in as an empty text.
QString listDate(const QDateTime& date)
{
    return CWorkListDlg::ListDate(date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
}

// A work's requested sum in its own currency and in shekels at its rate (invalid when its currency has none).
SubcontractorWorkAmount ReadAmount(CADORecordset& rs)
{
    // The zeros matter for a field that leaves its variable untouched: the amount is then worked
    // out from 0, not from an undefined value.
    long currency = 0;
    double cost = 0, rate = 0;
    rs.ReadLongField(QStringLiteral("Work_CurrencyCode"), currency);
    rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), cost);
    rs.ReadDoubleField(QStringLiteral("WorkRate"), rate);
    SubcontractorWorkAmount amount;
    amount.own = SubcontractorWorkRate::OwnCost(cost, currency);
    // The shekel value is worked out from the own-currency Money, not from the raw double, so both
    // values start from the same amount.
    amount.shekels = SubcontractorWorkRate::Shekels(amount.own, rate);
    return amount;
}

// The columns ReadAmount reads, over a row of TblWorkCont and its joined TblWork.
QString AmountColumns()
{
    // The alias WorkRate is the name ReadAmount asks for. FillList and ReadSavedAmount both select
    // through here, so a row refreshed after a save gets its amount by the same rule as a row of a
    // full fill.
    return QStringLiteral("TblWorkCont.Work_CurrencyCode, TblWorkCont.Work_FinalCost, ")
        + SubcontractorWorkRate::RateSql() + QStringLiteral(" AS WorkRate");
}

// Every column the form saves, by name, beside its member.
QString unitColumn(bool rate, int position, int tab)
{
    // The position is an index into kUnits, not a unit itself. With rate true, position 1 and tab
    // 1, the unit is Sheets and the result is its rate column for editing; with tab 0 it is the
    // one for translation. LoadWork and SaveWork both ask here, so a value is written to the
    // column it was read from.
    const int unit = CSubcontractorWorkDlg::kUnits[position];
    return rate ? CWorkCosting::RateColumn(unit, tab == 1) : CWorkCosting::CountColumn(unit, tab == 1);
}
}

CSubcontractorWorkListDlg::CSubcontractorWorkListDlg()
    : CRecordListDlg(IDD_SUBCONTRACTOR_WORK_LIST, workListLayout())
{
}

CSubcontractorWorkListDlg::~CSubcontractorWorkListDlg() = default;

void CSubcontractorWorkListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CSubcontractorWorkListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CSubcontractorWorkListDlg::OnClear);
    MapClicked(IDC_SWL_CREATE_EXPENSE, &CSubcontractorWorkListDlg::OnCreateExpense);
}

void CSubcontractorWorkListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SWL_EXPENSE, m_comboExpense);
    DDX_Control(pDX, IDC_SWL_CUSTOMER, m_comboCustomer);
    DDX_Control(pDX, IDC_SWL_CONTRACTOR, m_comboContractor);
}

// EnableByMode has to run before UpdateTotals: both set the source sum and profit controls, and
// UpdateTotals narrows what the mode has allowed. The list is filled before the totals because
// they are summed from its rows.
bool CSubcontractorWorkListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    FillCombos();
    FillList(m_nSourceWorkCode, m_nContractorFilter, m_nCustomerFilter, kAll, m_bShowArchived != 0);
    EnableByMode();
    UpdateTotals();
    // In this mode the form opens at once over the filled list, and EditWork closes the list as
    // well if the form is cancelled.
    if (m_bAddNew)
        EditWork(true);
    return true;
}

void CSubcontractorWorkListDlg::FillCombos()
{
    DbOperation db;
    if (!db.Open())
        return;
    const auto fill = [&db](CComboBox& combo, const QString& sql, long selected) {
        // A failed query leaves before the reset, so the combo keeps what it had.
        CADORecordset rs;
        if (!db.Query(rs, sql))
            return;
        combo.ResetContent();
        // Code 0 stands for all, because FillList adds a condition only for codes above 0.
        combo.SetItemData(combo.AddString(kAll), 0);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long code = long(rs.GetFieldValue(0).toLongLong());
            const int index = combo.AddString(rs.GetFieldValue(1).toString());
            combo.SetItemData(index, code);
            // With a filter of 0 no row normally matches and nothing is selected; OnFilter then
            // reads -1, which restricts as little as "all" does.
            if (code == selected)
                combo.SetCurSel(index);
        }
    };
    fill(m_comboCustomer, QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer ORDER BY Customer_Name"),
        m_nCustomerFilter);
    // Subcontractors share the table with the vendors and are told apart by Vendor_IsVendor being
    // false.
    fill(m_comboContractor,
        QStringLiteral(
            "SELECT Vendor_Code, Vendor_Name FROM TblVendor WHERE Vendor_IsVendor = FALSE ORDER BY Vendor_Name"),
        m_nContractorFilter);
    m_comboExpense.ResetContent();
    for (const QString& choice : { kAll, kYes, kNo })
        m_comboExpense.AddString(choice);
    CheckDlgButton(IDC_SWL_ARCHIVED, m_bShowArchived ? BST_CHECKED : BST_UNCHECKED);
}

// Without a source work the filters are open and adding is off, since a new work takes its source
// from the list. With a source work it is the other way round. The sums are off for a source work
// in a foreign currency.
void CSubcontractorWorkListDlg::EnableByMode()
{
    for (int id :
        { IDC_SWL_CUSTOMER, IDC_SWL_CONTRACTOR, IDC_SWL_EXPENSE, IDC_LIST_FILTER, IDC_LIST_CLEAR, IDC_SWL_ARCHIVED })
        GetDlgItem(id)->EnableWindow(m_bNoSource);
    GetDlgItem(IDC_LIST_ADD)->EnableWindow(!m_bNoSource);
    for (int id : { IDC_SWL_WORKS_SUM, IDC_SWL_SOURCE_SUM, IDC_SWL_PROFIT, IDC_SWL_WORKS_SUM_LABEL,
             IDC_SWL_SOURCE_SUM_LABEL, IDC_SWL_PROFIT_LABEL })
        GetDlgItem(id)->EnableWindow(!m_bForeignSource);
}

// Codes of 0 or less mean no restriction. On false from a failed open or query the list has not
// been touched yet.
bool CSubcontractorWorkListDlg::FillList(
    long sourceWorkCode, long contractorCode, long customerCode, const QString& expenseChoice, bool showArchived)
{
    // Left joins all the way: a work whose source work, subcontractor, status or currency is missing
    // (code 0 included) is still listed.
    QString sql
        = QStringLiteral("SELECT TblWorkStatus.Status_IsOpen, TblWorkStatus.Status_Name, TblCustomer.Customer_Name, "
                         "TblWorkCont.Work_Code, TblWork.Work_Num, TblWorkCont.Work_Desc, TblWorkCont.Work_DueDate, "
                         "TblVendor.Vendor_Name, TblExpense.Expense_Code, TblWorkCont.Work_ContractorCode, ")
        + AmountColumns()
        + QStringLiteral(" FROM ((((TblWorkCont LEFT JOIN TblWork ON TblWorkCont.Work_WorkCode = TblWork.Work_Code) "
                         "LEFT JOIN TblVendor ON TblWorkCont.Work_ContractorCode = TblVendor.Vendor_Code) "
                         "LEFT JOIN TblWorkStatus ON TblWorkCont.Work_StatusCode = TblWorkStatus.Status_Code) "
                         "LEFT JOIN TblCustomer ON TblCustomer.Customer_Code = TblWork.Work_CustomerCode) "
                         "LEFT JOIN TblExpense ON TblWorkCont.Work_ExpenseCode = TblExpense.Expense_Code WHERE 1=1 ");
    if (sourceWorkCode > 0)
        sql += QStringLiteral(" AND TblWork.Work_Code = ") + LongToText(sourceWorkCode);
    if (customerCode > 0)
        sql += QStringLiteral(" AND TblWork.Work_CustomerCode = ") + LongToText(customerCode);
    if (contractorCode > 0)
        sql += QStringLiteral(" AND TblWorkCont.Work_ContractorCode = ") + LongToText(contractorCode);
    // Null and 0 both count as no expense. Any other choice, "all" or the empty text of an
    // unselected combo, adds no condition.
    if (expenseChoice == kYes)
        sql += QStringLiteral(" AND (TblWorkCont.Work_ExpenseCode is not null AND TblWorkCont.Work_ExpenseCode <> 0)");
    else if (expenseChoice == kNo)
        sql += QStringLiteral(" AND (TblWorkCont.Work_ExpenseCode is null or TblWorkCont.Work_ExpenseCode = 0)");
    // A work whose archive flag was never written holds null and counts as not archived; SaveWork
    // leaves such a null alone unless the user changed the flag.
    if (!showArchived)
        sql += QStringLiteral(" AND (TblWorkCont.Work_Archived = 0 OR TblWorkCont.Work_Archived is null)");
    // This filter comes from the member, not from an argument, so it stays in force through
    // OnFilter until OnClear sets it to 0.
    if (m_nExpenseFilter != 0)
        sql += QStringLiteral(" AND TblWorkCont.Work_ExpenseCode = ") + LongToText(m_nExpenseFilter);
    sql += QStringLiteral(" ORDER BY TblWorkCont.Work_Code desc");

    DbOperation db;
    CADORecordset rs;
    rs.SetForwardOnly(true); // thousands of works, read once straight into the list
    if (!db.Open() || !db.Query(rs, sql))
        return false;
    // The list takes UTF-8 here, so the two words are converted once and kept in static storage,
    // where the views made of them stay valid.
    static const QByteArray yes = kYes.toUtf8(), no = kNo.toUtf8();
    // What the fill reads takes the place of what the list showed only when every row was read.
    BeginFill();
    // The maps are built aside and replace the members only after FinishFill succeeds. Filling the
    // members directly would leave them out of step with the list when a read breaks off halfway.
    QHash<long, long> contractorOf;
    QHash<long, SubcontractorWorkAmount> amountOf;
    QList<int> overdue;
    int row = 0;
    bool read = true;
    // A MoveNext that fails ends the loop with read false, and FinishFill is told so; the row
    // counter runs from 0 along with the rows added.
    for (; read && !rs.IsEOF(); read = rs.MoveNext(), ++row) {
        // Declared inside the loop so that each row starts from zeros and empty texts. Outside it,
        // a field missing in one row could show the value of the row before.
        long open = 0, code = 0, num = 0, expense = 0, contractor = 0;
        // The texts go into the list as stored, without a conversion.
        QUtf8StringView status, customer, desc, dueDate, vendor;
        rs.ReadLongField(QStringLiteral("Status_IsOpen"), open);
        rs.ReadTextField(QStringLiteral("Status_Name"), status);
        rs.ReadTextField(QStringLiteral("Customer_Name"), customer);
        rs.ReadLongField(QStringLiteral("Work_Code"), code);
        // This is the number of the customer's source work, not the subcontractor work's own;
        // ShowWorkRow fills the same column from m_nSourceNum.
        rs.ReadLongField(QStringLiteral("Work_Num"), num);
        rs.ReadTextField(QStringLiteral("Work_Desc"), desc);
        rs.ReadTextField(QStringLiteral("Work_DueDate"), dueDate);
        rs.ReadTextField(QStringLiteral("Vendor_Name"), vendor);
        // The code is taken from the joined expense row, so a link that finds no expense shows as
        // "no".
        rs.ReadLongField(QStringLiteral("Expense_Code"), expense);
        rs.ReadLongField(QStringLiteral("Work_ContractorCode"), contractor);
        const SubcontractorWorkAmount amount = ReadAmount(rs);
        amountOf.insert(code, amount);
        contractorOf.insert(code, contractor);
        // The due text and the open flag are named objects because their views are used again
        // after the row is added. The temporaries inside the AddFillRow call last until that call
        // is over, which is long enough for the views passed to it.
        const ListDateText due(dueDate);
        const ListNumberText openFlag(open);
        AddFillRow(code,
            { due.View(), expense != 0 ? yes : no, ListAmountText(amount.own.ToDouble(), 2).View(), status, desc,
                ListNumberText(num).View(), vendor, customer },
            openFlag.View());
        // Only an open work's target day is looked at (few works are open).
        if (open != 0 && CWorkListDlg::IsOverdue(due.View().toString(), openFlag.View().toString()))
            overdue << row;
    }
    if (!FinishFill(db, read))
        return false;
    // From here on the maps describe the rows now shown. Colouring comes last because ColourRow
    // reads the finished cells of the list.
    m_contractorOf = std::move(contractorOf);
    m_amountOf = std::move(amountOf);
    for (int overdueRow : std::as_const(overdue))
        ColourRow(overdueRow);
    return true;
}

// The else branch is needed for a saved row: a work that was overdue and got a later target day or
// a closed status must lose its red on yellow. The decision rests on the texts of the due and open
// cells, so both have to be written first.
void CSubcontractorWorkListDlg::ColourRow(int row)
{
    if (CWorkListDlg::IsOverdue(m_list.GetItemText(row, ColDue), m_list.GetItemText(row, ColOpen)))
        m_list.SetCellColors(row, ColDue, QColor(255, 0, 0), QColor(255, 255, 0));
    else
        m_list.SetCellColors(row, ColDue, QColor(0, 0, 0), QColor(255, 255, 255));
}

QList<int> CSubcontractorWorkListDlg::SelectedRows() const
{
    QList<int> rows;
    // The search starts before the first row and goes on after the last hit. With rows 2 and 5
    // selected the calls return 2, 5 and then -1, which ends the loop.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        rows << row;
    return rows;
}

// Editing needs exactly one selected row, while an expense can be made from several at once. The
// placeholder row of an empty list is no record, so it has to leave these buttons disabled.
void CSubcontractorWorkListDlg::updateRowButtons()
{
    const bool record = GetSelectedCode() != 0;
    GetDlgItem(IDC_LIST_EDIT)->EnableWindow(record && m_list.GetSelectedCount() == 1);
    GetDlgItem(IDC_LIST_DELETE)->EnableWindow(record);
    GetDlgItem(IDC_SWL_CREATE_EXPENSE)->EnableWindow(!m_bPlaceholder && m_list.GetSelectedCount() > 0);
}

// ---- Totals ----

void CSubcontractorWorkListDlg::SetAmountText(int id, const Money& value)
{
    SetDlgItemText(id, value.Text());
}

// Sums what the list shows, row by row, but takes the amounts from the map by the row's work code
// and not from the cell text, which holds only the own-currency figure. A row without an entry
// adds nothing.
MoneyTotals CSubcontractorWorkListDlg::SumListAmounts() const
{
    MoneyTotals totals;
    if (m_bPlaceholder)
        return totals;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const auto amount = m_amountOf.constFind(long(m_list.GetItemData(row)));
        if (amount != m_amountOf.cend())
            totals.Add(amount->own, amount->shekels);
    }
    return totals;
}

// The works sum is in shekels, each work at its own rate, so that it meets the source work's sum (a
// home-currency work: the totals are off for a foreign one) and the profit is a shekel figure.
void CSubcontractorWorkListDlg::UpdateTotals()
{
    // The controls stay as EnableByMode left them, disabled, and no figures are written.
    if (m_bForeignSource)
        return;
    const Money sum = SumListAmounts().Shekels();
    const Money source = Money::Shekels(m_fSourceCost);
    const bool withSource = m_nSourceWorkCode != 0;
    // With a source work of 1000.00 and works of 640.50 in shekels the profit is 359.50; it turns
    // negative when the works cost more. Without a source work there is nothing to compare with,
    // so a shekel zero is shown.
    const Money profit = withSource ? source - sum : Money::FromHundredths(0, Money::kHome);
    // The works sum is left out of this loop because it has a meaning without a source work too.
    for (int id : { IDC_SWL_SOURCE_SUM, IDC_SWL_PROFIT, IDC_SWL_SOURCE_SUM_LABEL, IDC_SWL_PROFIT_LABEL })
        GetDlgItem(id)->EnableWindow(withSource);
    SetAmountText(IDC_SWL_WORKS_SUM, sum);
    SetAmountText(IDC_SWL_SOURCE_SUM, source);
    SetAmountText(IDC_SWL_PROFIT, profit);
}

// ---- Filters ----

void CSubcontractorWorkListDlg::OnFilter()
{
    // Without a selection the index is negative and must not be used to fetch a text; the empty
    // choice then means no expense condition.
    const int expense = m_comboExpense.GetCurSel();
    const QString choice = expense >= 0 ? m_comboExpense.GetLBText(expense) : QString();
    const int customer = m_comboCustomer.GetCurSel();
    const int contractor = m_comboContractor.GetCurSel();
    // Nothing selected gives -1 and the "all" entry gives 0. Both leave the list unrestricted, and
    // EditWork turns both into customer 0.
    m_nCustomerFilter = customer >= 0 ? long(m_comboCustomer.GetItemData(customer)) : -1;
    m_nContractorFilter = contractor >= 0 ? long(m_comboContractor.GetItemData(contractor)) : -1;
    m_bShowArchived = IsDlgButtonChecked(IDC_SWL_ARCHIVED) ? 1 : 0;
    // The source work is passed as 0 and not from the member, so a filtered list ranges over the
    // works of all source works.
    FillList(0, m_nContractorFilter, m_nCustomerFilter, choice, m_bShowArchived != 0);
    UpdateTotals();
}

void CSubcontractorWorkListDlg::OnClear()
{
    // Clearing the source work as well makes UpdateTotals switch off the source sum and the
    // profit. The expense filter is reset only here, since OnFilter leaves it as it is.
    m_nContractorFilter = m_nCustomerFilter = m_nSourceWorkCode = m_nExpenseFilter = 0;
    m_bShowArchived = 0;
    FillList(0, 0, 0, kAll, false);
    UpdateTotals();
}

// ---- Works ----

int CSubcontractorWorkListDlg::GetStatusIsOpen(long statusCode)
{
    // A database that does not open gives 0, and 0 is also the default handed to the query, so a
    // status that cannot be found counts as not open.
    DbOperation db;
    return db.Open() ? db.Scalar(QStringLiteral("SELECT Status_IsOpen FROM TblWorkStatus WHERE Status_Code = ")
                                 + LongToText(statusCode),
                             {}, 0)
                           .toInt()
                     : 0;
}

// Only an offer for the form: nothing reserves the number, and SaveWork checks it again. With 412
// as the highest number it returns 413, and with no works at all 1. A failed query returns 0.
long CSubcontractorWorkListDlg::GetNextWorkNum()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT max(Work_Num) as WorkNum FROM TblWorkCont")))
        return 0;
    long last = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("WorkNum"), last);
    return last + 1;
}

void CSubcontractorWorkListDlg::EditWork(bool add)
{
    CSubcontractorWorkDlg dlg;
    // The customer and source work set here serve a new work. For an existing one LoadWork
    // overwrites them with those of its record.
    dlg.m_nCustomerCode = m_nCustomerFilter > 0 ? m_nCustomerFilter : 0;
    dlg.m_strCustomerName = m_strCustomerName;
    dlg.m_nSourceWorkCode = m_nSourceWorkCode;
    dlg.m_nSourceNum = m_nSourceNum;
    // Both sizes are fetched once and kept in the list for later forms; 0 means not fetched yet.
    if (m_nWordsPerPage == 0)
        m_nWordsPerPage = CWorkStore::GetWordsPerPage();
    if (m_nCharsPerSheet == 0)
        m_nCharsPerSheet = int(CWorkStore::GetCharsPerSheet());
    if (add) {
        dlg.m_nNum = GetNextWorkNum();
    } else {
        const long code = GetSelectedCode();
        if (code == 0)
            return;
        dlg.m_nCode = code;
        if (!LoadWork(code, dlg))
            return;
    }
    dlg.m_nWordsPerPage = m_nWordsPerPage;
    dlg.m_nCharsPerSheet = m_nCharsPerSheet;
    // Has to follow LoadWork, because the row totals are multiplied out from the quantities and
    // rates just loaded.
    dlg.SetRowTotals();
    // The form saves before it closes: a save that is refused leaves it open with what was typed.
    long code = 0;
    // Runs inside DoModal, so the locals it holds by reference are still alive. Returning false
    // keeps the form open. A deletion skips the save, and otherwise the code set here is what the
    // rest of the method works with.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bDelete)
            return true;
        code = SaveWork(dlg);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK) {
        if (m_bAddNew)
            EndDialog(IDCANCEL);
        return;
    }
    if (dlg.m_bDelete) {
        // The question whether to delete is skipped. The work is found again through the list's
        // selection, which is the row the form was opened from.
        DeleteWork(false);
        return;
    }
    ShowWorkRow(add, dlg, code);
    // An empty printer is skipped, since calling an empty function would throw.
    if (dlg.m_bPrint && workPrinter())
        workPrinter()(*this, code, dlg.m_nNum, dlg.m_strContractorName);
    if (dlg.m_bCreateExpense) {
        // A code of 0 means that no expense was made; then the list of expenses is not opened.
        if (const long expense = CExpenseFromWorks::CreateExpense({ code }); expense != 0) {
            m_list.SetItemText(FindRowByCode(code), ColExpense, kYes);
            CExpenseListDlg expenses;
            expenses.m_bAddNew = false;
            expenses.m_nOpenCode = expense;
            expenses.DoModal();
        }
    }
}

void CSubcontractorWorkListDlg::SetWorkPrinter(WorkPrinter printer)
{
    // The test has to come before the move: afterwards the argument's content is unspecified, and
    // the form could be told the wrong thing.
    CSubcontractorWorkDlg::SetPrintingAvailable(bool(printer));
    workPrinter() = std::move(printer);
}

void CSubcontractorWorkListDlg::ShowWorkRow(bool isNew, const CSubcontractorWorkDlg& dlg, long code)
{
    // The amount is read back from the database because its shekel value needs a rate that comes
    // with the joined source work, which the form does not hold.
    const SubcontractorWorkAmount amount = ReadSavedAmount(code);
    // A known invoice number is shown in place of a plain "yes", so a booked work's cell can hold
    // any text. A new expense takes precedence, as the form's invoice number does not belong to
    // it.
    const QString expense = dlg.m_bCreateExpense ? kYes
        : !dlg.m_strExpenseInvoiceNo.isEmpty()   ? dlg.m_strExpenseInvoiceNo
        : dlg.m_nExpenseCode != 0                ? kYes
                                                 : kNo;
    const int row = ShowSavedRecord(isNew, code,
        { { ColOpen, IntToText(GetStatusIsOpen(dlg.m_nStatusCode)) }, { ColDue, listDate(dlg.m_dtDueDate) },
            { ColExpense, expense }, { ColSum, amount.own.Text() }, { ColStatus, dlg.m_strStatusName },
            { ColDesc, dlg.m_strDesc }, { ColNum, LongToText(dlg.m_nSourceNum) },
            { ColContractor, dlg.m_strContractorName }, { ColCustomer, dlg.m_strCustomerName } });
    // Both maps are updated before UpdateTotals, which would otherwise count the old amount, or
    // leave a new work out.
    m_contractorOf.insert(code, dlg.m_nContractorCode);
    m_amountOf.insert(code, amount);
    ColourRow(row);
    UpdateTotals();
}

// A failed read, or a work that is gone, gives invalid amounts and not zeros, so that it cannot
// pass for a work that costs nothing.
SubcontractorWorkAmount CSubcontractorWorkListDlg::ReadSavedAmount(long code)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT ") + AmountColumns()
                + QStringLiteral(" FROM TblWorkCont LEFT JOIN TblWork ON TblWorkCont.Work_WorkCode = TblWork.Work_Code "
                                 "WHERE TblWorkCont.Work_Code = ")
                + LongToText(code))
        || rs.IsEOF())
        return { Money::Invalid(), Money::Invalid() };
    return ReadAmount(rs);
}

bool CSubcontractorWorkListDlg::LoadWork(long code, CSubcontractorWorkDlg& dlg)
{
    // Collects twenty columns: a quantity and a rate for each of five units on two tabs. The
    // form's members are filled from the same names further down.
    QStringList columns;
    for (int tab = 0; tab < 2; ++tab)
        for (int position = 0; position < CSubcontractorWorkDlg::kUnitCount; ++position)
            columns << QStringLiteral("TblWorkCont.") + unitColumn(false, position, tab)
                    << QStringLiteral("TblWorkCont.") + unitColumn(true, position, tab);
    DbOperation db;
    CADORecordset rs;
    // The expense link is set and cleared from the expenses, also from this form's own expense list, and
    // the save never writes it.
    dlg.m_version.AddRow(
        QStringLiteral("TblWorkCont"), QStringLiteral("Work_Code"), code, { QStringLiteral("Work_ExpenseCode") });
    // The version is read before the fields. Should another user save in between, the form holds
    // newer values than the version and the save is refused; in the reverse order that change
    // could go unnoticed.
    if (!db.Open() || !dlg.m_version.Read(db)
        || !db.Query(rs,
            QStringLiteral("SELECT TblWorkCont.Work_PayDate, TblWorkCont.Work_Code, TblWorkCont.Work_Num, "
                           "TblWorkCont.Work_Desc, TblWorkCont.Work_IssueDate, TblWorkCont.Work_DueDate, ")
                + columns.join(QStringLiteral(", "))
                + QStringLiteral(
                    ", TblWorkCont.Work_MinPayment, TblWorkCont.Work_CalculatedCost, TblWorkCont.Work_FinalCost, "
                    "TblWorkCont.Work_StatusCode, TblWorkCont.Work_CurrencyCode, TblWorkCont.Work_ContractorCode, "
                    "TblWorkCont.Work_WorkCode, TblWorkCont.Work_Comment, TblWorkCont.Work_Archived, "
                    "TblCustomer.Customer_Name, TblWork.Work_Num AS OrigWorkNum, TblCurrency.Currency_Name, "
                    "TblExpense.Expense_InvoiceNo, TblExpense.Expense_Code, TblWork.Work_CustomerCode "
                    "FROM (((TblWorkCont LEFT JOIN TblWork ON TblWorkCont.Work_WorkCode = TblWork.Work_Code) "
                    "LEFT JOIN TblCurrency ON %1 = TblCurrency.Currency_Code) "
                    "LEFT JOIN TblCustomer ON TblWork.Work_CustomerCode = TblCustomer.Customer_Code) "
                    "LEFT JOIN TblExpense ON TblExpense.Expense_Code = TblWorkCont.Work_ExpenseCode "
                    "WHERE TblWorkCont.Work_Code = ")
                      .arg(DocumentAmounts::CurrencySql(QStringLiteral("TblWorkCont.Work_CurrencyCode")))
                + LongToText(code))
        || rs.IsEOF())
        return false;
    dlg.m_nCode = code;
    rs.ReadLongField(QStringLiteral("Work_Num"), dlg.m_nNum);
    rs.ReadTextField(QStringLiteral("Work_Desc"), dlg.m_strDesc);
    rs.ReadTextField(QStringLiteral("Work_Comment"), dlg.m_strComment);
    rs.ReadDateField(QStringLiteral("Work_IssueDate"), dlg.m_dtIssueDate);
    rs.ReadDateField(QStringLiteral("Work_DueDate"), dlg.m_dtDueDate);
    rs.ReadDateField(QStringLiteral("Work_PayDate"), dlg.m_dtPayDate);
    for (int tab = 0; tab < 2; ++tab)
        for (int position = 0; position < CSubcontractorWorkDlg::kUnitCount; ++position) {
            rs.ReadDoubleField(unitColumn(false, position, tab), dlg.m_fCount[tab][position]);
            rs.ReadDoubleField(unitColumn(true, position, tab), dlg.m_fRate[tab][position]);
        }
    rs.ReadDoubleField(QStringLiteral("Work_MinPayment"), dlg.m_fMinPayment);
    rs.ReadDoubleField(QStringLiteral("Work_CalculatedCost"), dlg.m_fCalculatedCost);
    rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), dlg.m_fFinalCost);
    rs.ReadLongField(QStringLiteral("Work_StatusCode"), dlg.m_nStatusCode);
    rs.ReadLongField(QStringLiteral("Work_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.ReadLongField(QStringLiteral("Work_ContractorCode"), dlg.m_nContractorCode);
    // The work's own source work replaces the list's. This matters when the list spans many source
    // works, as the roll-up after a save goes to this code.
    rs.ReadLongField(QStringLiteral("Work_WorkCode"), dlg.m_nSourceWorkCode);
    int archived = 0;
    rs.ReadIntField(QStringLiteral("Work_Archived"), archived);
    // Any stored value but 0 means archived and becomes 1 for the form; SaveWork writes -1 for it.
    dlg.m_bArchived = archived != 0 ? 1 : 0;
    rs.ReadTextField(QStringLiteral("Customer_Name"), dlg.m_strCustomerName);
    // The alias keeps the source work's number apart from the subcontractor work's, as both tables
    // name the column Work_Num.
    rs.ReadLongField(QStringLiteral("OrigWorkNum"), dlg.m_nSourceNum);
    rs.ReadLongField(QStringLiteral("Work_CustomerCode"), dlg.m_nCustomerCode);
    rs.ReadTextField(QStringLiteral("Currency_Name"), dlg.m_strCurrencyName);
    rs.ReadLongField(QStringLiteral("Expense_Code"), dlg.m_nExpenseCode);
    rs.ReadTextField(QStringLiteral("Expense_InvoiceNo"), dlg.m_strExpenseInvoiceNo);
    return true;
}

// Returns the stored work's code, or 0 when nothing was stored, which keeps the form open. The
// database object lives in the inner block, so it is gone before a message waits for the user.
long CSubcontractorWorkListDlg::SaveWork(CSubcontractorWorkDlg& dlg)
{
    long code = 0;
    bool sourceKept = false;
    {
        DbOperation db;
        CADORecordset rs;
        // The transaction begins before the version check, so that the check and the writing
        // belong together. A record changed since it was loaded ends the save here.
        if (!db.Open() || !db.BeginTransaction() || !dlg.m_version.StillAsRead(db))
            return 0;
        // A new work's number was offered as the form opened; another PC may have stored a work with it since.
        long number = dlg.m_nNum;
        // Applies to new works only; an existing work keeps its number. If 413 was offered, is
        // taken by now and the highest number is 415, the work gets 416.
        if (dlg.m_nCode == 0
            && db.Scalar(QStringLiteral("SELECT Work_Code FROM TblWorkCont WHERE Work_Num = ") + LongToText(number))
                   .isValid())
            number = long(
                db.Scalar(QStringLiteral("SELECT max(Work_Num) FROM TblWorkCont"), {}, qint64(number)).toLongLong()
                + 1);
        if (!db.OpenForSave(rs, QStringLiteral("TblWorkCont"), QStringLiteral("Work_Code"), dlg.m_nCode))
            return 0;
        rs.WriteLongField(QStringLiteral("Work_Num"), number);
        rs.WriteTextField(QStringLiteral("Work_Desc"), dlg.m_strDesc);
        rs.WriteTextField(QStringLiteral("Work_Comment"), dlg.m_strComment);
        rs.WriteDateField(QStringLiteral("Work_IssueDate"), dlg.m_dtIssueDate);
        rs.WriteDateField(QStringLiteral("Work_DueDate"), dlg.m_dtDueDate);
        rs.WriteDateField(QStringLiteral("Work_PayDate"), dlg.m_dtPayDate);
        for (int tab = 0; tab < 2; ++tab)
            for (int position = 0; position < CSubcontractorWorkDlg::kUnitCount; ++position) {
                rs.WriteDoubleField(unitColumn(false, position, tab), dlg.m_fCount[tab][position]);
                rs.WriteDoubleField(unitColumn(true, position, tab), dlg.m_fRate[tab][position]);
            }
        rs.WriteDoubleField(QStringLiteral("Work_MinPayment"), dlg.m_fMinPayment);
        rs.WriteDoubleField(QStringLiteral("Work_CalculatedCost"), dlg.m_fCalculatedCost);
        rs.WriteDoubleField(QStringLiteral("Work_FinalCost"), dlg.m_fFinalCost);
        rs.WriteLongField(QStringLiteral("Work_StatusCode"), dlg.m_nStatusCode);
        rs.WriteLongField(QStringLiteral("Work_CurrencyCode"), dlg.m_nCurrencyCode);
        rs.WriteLongField(QStringLiteral("Work_ContractorCode"), dlg.m_nContractorCode);
        rs.WriteLongField(QStringLiteral("Work_WorkCode"), dlg.m_nSourceWorkCode);
        // An archived work is stored as -1. A 0 is written only if the user changed the flag;
        // otherwise the column is left out and a null in it stays null.
        if (dlg.m_bArchived)
            rs.WriteIntField(QStringLiteral("Work_Archived"), -1);
        else if (dlg.m_bArchiveChanged)
            rs.WriteIntField(QStringLiteral("Work_Archived"), 0);
        code = long(db.FinishSave(rs, QStringLiteral("Work_Code")));
        // The source work takes the quantities in the same transaction: a failed roll-up spoils it, and the
        // commit refuses the work too.
        if (code != 0 && dlg.m_bUpdateSource)
            CSourceWorkRollUp::RollUpToSourceWork(db, dlg.m_nSourceWorkCode, &sourceKept);
        if (code != 0 && !db.Commit())
            code = 0;
        // The form gets the final number only after the commit, because EditWork passes it on to
        // the printer.
        if (code != 0)
            dlg.m_nNum = number;
    }
    // Told once the work is stored, with the database free again.
    if (code != 0 && sourceKept)
        ShowMessage(CSourceWorkRollUp::KeptAsIssuedText());
    return code;
}

bool CSubcontractorWorkListDlg::DeleteWork(bool ask)
{
    // Returns true only when the deletion was committed. Any answer other than OK here leaves
    // everything as it was.
    if (ask && ShowMessage(QStringLiteral("האם למחוק את העבודה?"), true, true) != IDOK)
        return false;
    const long code = GetSelectedCode();
    if (code == 0)
        return false;
    // Any answer but OK still deletes the work and keeps its expense. The question comes before
    // the transaction, so none is held open while the user decides.
    const bool withExpense
        = ShowMessage(QStringLiteral("האם למחוק את ההוצאה הקשורה לעבודה (אם קיימת)?"), true, true) == IDOK;
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return false;
    if (withExpense) {
        const long expense = long(
            db.Scalar(QStringLiteral("SELECT Work_ExpenseCode FROM TblWorkCont WHERE Work_Code = ") + LongToText(code),
                  {}, 0)
                .toLongLong());
        if (expense != 0) {
            // One expense can cover several works, so the link is cleared in all works that carry
            // it, not just in this one. Otherwise the others would point to an expense that no
            // longer exists.
            db.Execute(QStringLiteral("UPDATE TblWorkCont SET Work_ExpenseCode = 0 WHERE Work_ExpenseCode = ")
                + LongToText(expense));
            db.Execute(QStringLiteral("DELETE FROM TblExpense WHERE Expense_Code = ") + LongToText(expense));
        }
    }
    db.Execute(QStringLiteral("DELETE FROM TblWorkCont WHERE Work_Code = ") + LongToText(code));
    // The row and the map entries go only after a successful commit; until then the list still
    // shows what the database holds.
    if (!db.Commit())
        return false;
    RemoveRecordRow(code);
    m_contractorOf.remove(code);
    m_amountOf.remove(code);
    UpdateTotals();
    return true;
}

// ---- Expenses from marked works ----

bool CSubcontractorWorkListDlg::CheckMarkedForExpense()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        ShowMessage(QStringLiteral("יש לבחור עבודה אחת לפחות"));
        return false;
    }
    for (int row : rows) {
        const QString expense = m_list.GetItemText(row, ColExpense);
        // Since the cell may show an invoice number, anything other than empty or "no" counts as
        // booked. One booked work among the marked ones stops the whole action before any expense
        // is made.
        if (!expense.isEmpty() && expense != kNo) {
            ShowMessage(CExpenseFromWorks::AlreadyBookedMessage());
            return false;
        }
    }
    return true;
}

QList<QList<long>> CSubcontractorWorkListDlg::GroupMarkedBySubcontractor() const
{
    // By the subcontractor's code: two subcontractors of one name still get an expense each.
    QList<long> contractors;
    // The two lists run in parallel: the group at an index belongs to the subcontractor at the
    // same index. Works 11, 12 and 13 of subcontractors 7, 9 and 7 give the subcontractors 7, 9
    // and the groups (11, 13) and (12), in the order of the list's rows.
    QList<QList<long>> groups;
    for (int row : SelectedRows()) {
        const long code = long(m_list.GetItemData(row));
        if (!m_contractorOf.contains(code))
            continue; // the placeholder row
        const long contractor = m_contractorOf.value(code);
        qsizetype index = contractors.indexOf(contractor);
        if (index < 0) {
            contractors << contractor;
            groups.append(QList<long>());
            index = groups.size() - 1;
        }
        groups[index] << code;
    }
    return groups;
}

void CSubcontractorWorkListDlg::OnCreateExpense()
{
    if (!CheckMarkedForExpense())
        return;
    const QList<QList<long>> groups = GroupMarkedBySubcontractor();
    // The first code made is kept so that the list of expenses can be given it as its starting
    // point.
    long first = 0, last = 0;
    for (const QList<long>& group : groups) {
        last = CExpenseFromWorks::CreateExpense(group);
        // A group that yields no expense is passed over: its rows keep their cells and the next
        // group is still tried.
        if (last == 0)
            continue;
        if (first == 0)
            first = last;
        // The rows are looked up by work code, because the groups hold codes and not row
        // positions.
        for (long work : group)
            m_list.SetItemText(FindRowByCode(work), ColExpense, kYes);
    }
    if (groups.isEmpty() || last == 0)
        return;
    CExpenseListDlg expenses;
    expenses.m_bAddNew = false;
    expenses.m_nFirstCode = first;
    expenses.DoModal();
}
