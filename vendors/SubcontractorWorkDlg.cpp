/*
 * Edits one subcontractor work, with quantities, rates and totals for translation and editing
 * shown through a single grid. The members hold both tabs, while the controls hold only the tab in
 * m_nGridTab; StoreTabValues copies controls to members and SwitchTab copies back. Leaving a field
 * updates its row, may derive a related rate, and recomputes the cost from the shown grid plus the
 * other tab's members. Print and Create expense set a flag and go through OnSave, which gathers
 * the combos and grid before ending the dialog. Related records open in their own lists.
 */
#include "vendors/SubcontractorWorkDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "customers/StatusCombo.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/VendorRecord.h"
#include "works/PricingFields.h"
#include "works/WorkListDlg.h"

namespace {
// One flag shared by all these dialogs, false until SetPrintingAvailable turns it on. It is read
// when a dialog opens, so a later change does not affect a form already on screen.
bool& printingAvailable()
{
    static bool available = false;
    return available;
}

// The grid's fields of each unit, by position in kUnits: quantity, rate, total.
struct GridFields {
    int count;
    int rate;
    int total;
};
// The rows must stay in the order of kUnits and of Position, because a single index addresses all
// three as well as the count, rate and total members.
constexpr std::array<GridFields, CSubcontractorWorkDlg::kUnitCount> kGrid = { {
    { IDC_SW_HOURS_COUNT, IDC_SW_HOURS_RATE, IDC_SW_HOURS_TOTAL },
    { IDC_SW_SHEETS_COUNT, IDC_SW_SHEETS_RATE, IDC_SW_SHEETS_TOTAL },
    { IDC_SW_CHARS_COUNT, IDC_SW_CHARS_RATE, IDC_SW_CHARS_TOTAL },
    { IDC_SW_PAGES_COUNT, IDC_SW_PAGES_RATE, IDC_SW_PAGES_TOTAL },
    { IDC_SW_WORDS_COUNT, IDC_SW_WORDS_RATE, IDC_SW_WORDS_TOTAL },
} };
enum Position { Hours, Sheets, Chars, Pages, Words };

// The vendor's price column of a position's unit.
int vendorUnit(int position)
{
    // VendorRecord numbers its units its own way, so a grid position must pass through this table
    // before it selects a vendor column.
    constexpr int units[]
        = { VendorRecord::Hour, VendorRecord::Sheet, VendorRecord::Char, VendorRecord::Page, VendorRecord::Word };
    return units[position];
}

const QString kTabNames[2] = { QStringLiteral("תרגום"), QStringLiteral("עריכה") };
}

// All three dates start at the current time, so a new work opens with usable values. The payment
// date may be moved again in OnInitDialog, from the customer's terms.
CSubcontractorWorkDlg::CSubcontractorWorkDlg()
    : CRecordDlg(IDD_SUBCONTRACTOR_WORK)
    , m_dtIssueDate(Clock::Now())
    , m_dtDueDate(Clock::Now())
    , m_dtPayDate(Clock::Now())
{
    m_buttons.Add(IDC_SW_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_SW_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
    m_buttons.Add(IDC_SW_PRINT, IDB_PRINT);
    m_buttons.Add(IDC_SW_COPY_COMPUTED, IDB_COPY_COMPUTED, CImageButtonSet::kPictureOnly);
    for (int id : { IDC_SW_CUSTOMER_OPEN, IDC_SW_CONTRACTOR_OPEN, IDC_SW_EXPENSE_OPEN, IDC_SW_SOURCE_OPEN })
        m_buttons.Add(id, IDB_CUSTOMER_DETAILS, CImageButtonSet::kPictureOnly);
}

CSubcontractorWorkDlg::~CSubcontractorWorkDlg() = default;

void CSubcontractorWorkDlg::SetPrintingAvailable(bool available)
{
    printingAvailable() = available;
}

void CSubcontractorWorkDlg::SetRowTotals()
{
    // Works on the members alone, for both tabs; the screen changes only when SwitchTab is called
    // afterwards.
    for (int tab = 0; tab < 2; ++tab)
        for (int position = 0; position < kUnitCount; ++position)
            m_fTotal[tab][position] = CWorkCosting::RowTotal(m_fCount[tab][position], m_fRate[tab][position]);
}

void CSubcontractorWorkDlg::DeclareMessageMap()
{
    MapClicked(IDC_SW_SAVE, &CSubcontractorWorkDlg::OnSave);
    MapClicked(IDC_SW_DELETE, &CSubcontractorWorkDlg::OnDelete);
    MapClicked(IDC_SW_PRINT, &CSubcontractorWorkDlg::OnPrint);
    MapClicked(IDC_SW_CREATE_EXPENSE, &CSubcontractorWorkDlg::OnCreateExpense);
    MapClicked(IDC_SW_COPY_COMPUTED, &CSubcontractorWorkDlg::OnCopyComputed);
    MapClicked(IDC_SW_ARCHIVED, &CSubcontractorWorkDlg::OnArchiveClicked);
    MapClicked(IDC_SW_CUSTOMER_OPEN, &CSubcontractorWorkDlg::OnCustomers);
    MapClicked(IDC_SW_CONTRACTOR_OPEN, &CSubcontractorWorkDlg::OnOpenSubcontractor);
    MapClicked(IDC_SW_EXPENSE_OPEN, &CSubcontractorWorkDlg::OnOpenExpense);
    MapClicked(IDC_SW_SOURCE_OPEN, &CSubcontractorWorkDlg::OnOpenSourceWork);
    Map(TCN_SELCHANGE, IDC_SW_TABS, &CSubcontractorWorkDlg::OnTabChange);
    Map(CBN_SELCHANGE, IDC_SW_CONTRACTOR, &CSubcontractorWorkDlg::OnSubcontractorChanged);
    // Only quantities and rates are watched. The totals follow from them and are written by
    // UpdateRow.
    for (const GridFields& fields : kGrid) {
        Map(EN_KILLFOCUS, fields.count, &CSubcontractorWorkDlg::OnGridFieldLeft);
        Map(EN_KILLFOCUS, fields.rate, &CSubcontractorWorkDlg::OnGridFieldLeft);
    }
    Map(EN_KILLFOCUS, IDC_SW_MIN_PAYMENT, &CSubcontractorWorkDlg::OnGridFieldLeft);
}

void CSubcontractorWorkDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SW_CUSTOMER, m_comboCustomer);
    DDX_Control(pDX, IDC_SW_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_SW_CONTRACTOR, m_comboContractor);
    DDX_Control(pDX, IDC_SW_TABS, m_tabs);
    DDX_Control(pDX, IDC_SW_PAY_DATE, m_datePay);
    DDX_Control(pDX, IDC_SW_ISSUE_DATE, m_dateIssue);
    DDX_Control(pDX, IDC_SW_DUE_DATE, m_dateDue);
    // The grid's edits are only bound here, with no value exchange, because the same controls
    // serve both tabs. In m_edits quantities take 0 to 4 and rates 5 to 9, followed by the
    // requested amount at 10 and the minimum at 11.
    for (int position = 0; position < kUnitCount; ++position) {
        DDX_Control(pDX, kGrid[position].count, m_edits[position]);
        DDX_Control(pDX, kGrid[position].rate, m_edits[kUnitCount + position]);
    }
    DDX_Control(pDX, IDC_SW_REQUESTED, m_edits[2 * kUnitCount]);
    DDX_Control(pDX, IDC_SW_MIN_PAYMENT, m_edits[2 * kUnitCount + 1]);

    DDX_DateTimeCtrl(pDX, IDC_SW_ISSUE_DATE, m_dtIssueDate);
    DDX_DateTimeCtrl(pDX, IDC_SW_DUE_DATE, m_dtDueDate);
    DDX_DateTimeCtrl(pDX, IDC_SW_PAY_DATE, m_dtPayDate);
    DDX_Text(pDX, IDC_SW_COMPUTED, m_fCalculatedCost);
    DDX_Text(pDX, IDC_SW_REQUESTED, m_fFinalCost);
    DDX_Text(pDX, IDC_SW_MIN_PAYMENT, m_fMinPayment);
    DDX_Text(pDX, IDC_SW_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
    DDX_Text(pDX, IDC_SW_DESC, m_strDesc);
    DDV_MaxChars(pDX, m_strDesc, 50);
    DDX_Text(pDX, IDC_SW_NUM, m_nNum);
    DDX_Text(pDX, IDC_SW_SOURCE_NUM, m_nSourceNum);
    DDX_Text(pDX, IDC_SW_CODE, m_nCode);
    DDX_Text(pDX, IDC_SW_CUSTOMER_NAME, m_strCustomerName);
    DDX_Text(pDX, IDC_SW_EXPENSE_INVOICE, m_strExpenseInvoiceNo);
    DDX_Check(pDX, IDC_SW_ARCHIVED, m_bArchived);
}

bool CSubcontractorWorkDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_bDelete = false;
    for (int position = 0; position < kUnitCount; ++position) {
        m_edits[position].SetMaxDecimalPlaces(2);
        // The allowed decimals come from the costing's own unit table, reached through kUnits
        // because that table is indexed by unit and not by grid position.
        m_edits[kUnitCount + position].SetMaxDecimalPlaces(CWorkCosting::Units()[kUnits[position]].rateDecimals);
    }
    m_edits[2 * kUnitCount].SetMaxDecimalPlaces(2);
    for (int i = 0; i < 2 * kUnitCount + 1; ++i)
        m_edits[i].AllowNegative(false);
    for (CDateTimeCtrl* date : { &m_datePay, &m_dateIssue, &m_dateDue })
        date->SetFormat(QStringLiteral("dd/MM/yyyy"));
    // A work without a code has not been stored, so there is nothing to delete.
    if (m_nCode == 0)
        GetDlgItem(IDC_SW_DELETE)->EnableWindow(false);
    // Print stays disabled while the program cannot print the order.
    GetDlgItem(IDC_SW_PRINT)->EnableWindow(printingAvailable());
    UpdateCurrencyLabels();
    // A work has at most one linked expense here: with a code it can be opened but not created
    // again, without one the reverse.
    GetDlgItem(IDC_SW_EXPENSE_OPEN)->EnableWindow(m_nExpenseCode != 0);
    if (m_nExpenseCode != 0)
        GetDlgItem(IDC_SW_CREATE_EXPENSE)->EnableWindow(false);
    // The insertion index must equal the Translation and Editing values, since SelectedTab
    // compares the control's selection with them.
    m_tabs.InsertItem(0, kTabNames[Translation]);
    m_tabs.InsertItem(1, kTabNames[Editing]);
    m_tabs.SetCurSel(0);
    m_nGridTab = Editing; // the grid shows nothing yet: nothing is read from it
    SwitchTab(Translation, false);
    // Must come after the grid is filled. For a new work it ends in OnSubcontractorChanged, which
    // reads the grid back into the members and would otherwise store the blank controls over any
    // quantities set by the opener.
    FillCombos();
    // Only a new work takes its payment date from the customer's terms; a stored work keeps the
    // date it was saved with.
    if (m_nCode == 0)
        SetPayDateFromTerms(m_nCustomerCode);
    return true;
}

void CSubcontractorWorkDlg::UpdateCurrencyLabels()
{
    CPricingFields::ShowCurrencyLabels(*this, m_strCurrencyName,
        { IDC_SW_CURRENCY_RATE, IDC_SW_CURRENCY_TOTAL, IDC_SW_CURRENCY_MIN, IDC_SW_CURRENCY_COMPUTED,
            IDC_SW_CURRENCY_REQUESTED });
}

bool CSubcontractorWorkDlg::FillCombos()
{
    const bool isNew = m_nCode == 0;
    DbOperation db;
    if (!db.Open())
        return false;

    // A new work offers only customers of status 0. A stored one lists them all, so its own
    // customer is found whatever status that customer has since been given. The subcontractors
    // below follow the same rule.
    CADORecordset customers;
    if (!db.Query(customers,
            QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer")
                + (isNew ? QStringLiteral(" WHERE Customer_Status = 0") : QString())
                + QStringLiteral(" ORDER BY Customer_Name")))
        return false;
    m_comboCustomer.ResetContent();
    for (; !customers.IsEOF(); customers.MoveNext()) {
        const long code = long(customers.GetFieldValue(0).toLongLong());
        const int index = m_comboCustomer.AddString(customers.GetFieldValue(1).toString());
        m_comboCustomer.SetItemData(index, code);
        if (code == m_nCustomerCode)
            m_comboCustomer.SetCurSel(index);
    }

    if (!CStatusCombo::FillUnlocked(
            db, m_comboStatus, QStringLiteral("TblWorkStatus"), isNew, isNew ? -1 : m_nStatusCode))
        return false;

    CADORecordset contractors;
    if (!db.Query(contractors,
            QStringLiteral("SELECT Vendor_Code, Vendor_Name, Vendor_Email FROM TblVendor WHERE Vendor_IsVendor = 0")
                + (isNew ? QStringLiteral(" AND Vendor_Status = 0 ") : QString())
                + QStringLiteral(" ORDER BY Vendor_Name")))
        return false;
    m_comboContractor.ResetContent();
    // Collected in the order of the query, so the first entry belongs to the first subcontractor
    // read and can serve as the default below.
    QStringList emails;
    for (; !contractors.IsEOF(); contractors.MoveNext()) {
        const long code = long(contractors.GetFieldValue(0).toLongLong());
        const int index = m_comboContractor.AddString(contractors.GetFieldValue(1).toString());
        m_comboContractor.SetItemData(index, code);
        emails << contractors.GetFieldValue(2).toString();
        if (code == m_nContractorCode) {
            m_comboContractor.SetCurSel(index);
            m_strContractorEmail = emails.last();
        }
    }

    // The first entry is a default only when no code was given. A code that is set but absent from
    // the list selects nothing, so another customer is not shown in its place.
    if (m_nCustomerCode == 0 && m_comboCustomer.GetCount() > 0)
        m_comboCustomer.SetCurSel(0);
    if (m_nContractorCode == 0 && m_comboContractor.GetCount() > 0) {
        m_comboContractor.SetCurSel(0);
        m_strContractorEmail = emails.first();
    }
    // Loads the rates, minimum and currency of the subcontractor just selected. With no code yet,
    // the handler asks no questions.
    if (isNew)
        OnSubcontractorChanged();
    return true;
}

long CSubcontractorWorkDlg::GetSelectedContractorCode() const
{
    const int index = m_comboContractor.GetCurSel();
    // No selection gives 0, the value this form also uses for "no code".
    return index < 0 ? 0 : long(m_comboContractor.GetItemData(index));
}

long CSubcontractorWorkDlg::GetSelectedCustomerCode() const
{
    const int index = m_comboCustomer.GetCurSel();
    return index < 0 ? 0 : long(m_comboCustomer.GetItemData(index));
}

// ---- The subcontractor and its rates ----

void CSubcontractorWorkDlg::OnSubcontractorChanged()
{
    if (m_comboContractor.GetCurSel() < 0)
        return;
    // Asked for stored works only. The second question appears only after the first is accepted,
    // and declining either one leaves the rates as they are.
    if (m_nCode != 0
        && (ShowMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את קבלן המשנה בעבודה זו?"), true, true) != IDOK
            || ShowMessage(QStringLiteral("האם לעדכן את תעריפי הקבלן בעבודה?"), true, true) != IDOK))
        return;
    // The quantities typed so far stay: only the rates change.
    StoreTabValues();
    if (!LoadSubcontractorRates(GetSelectedContractorCode()))
        return;
    UpdateCurrencyLabels();
    SetDlgItemText(IDC_SW_MIN_PAYMENT, FloatToText(m_fMinPayment, 2));
    SetRowTotals();
    // The grid still shows the old rates, so it must not be stored here: passing true would write
    // them over the ones just loaded. Totals are computed before this call so that it can show
    // them, and ComputeTotal comes last because it reads the totals and the minimum from the
    // controls.
    SwitchTab(m_nGridTab, false);
    ComputeTotal();
}

bool CSubcontractorWorkDlg::LoadSubcontractorRates(long vendorCode)
{
    DbOperation db;
    CADORecordset rs;
    // The left join keeps a subcontractor whose currency has no matching row; an inner join would
    // lose the rates along with the name.
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT TblVendor.*, TblCurrency.Currency_Name FROM TblVendor LEFT JOIN TblCurrency ON ")
                + DocumentAmounts::CurrencySql(QStringLiteral("TblVendor.Vendor_CurrencyCode"))
                + QStringLiteral(" = TblCurrency.Currency_Code WHERE Vendor_Code = ") + LongToText(vendorCode)))
        return false;
    // A subcontractor that no longer exists counts as success and leaves the rates, minimum and
    // currency unchanged. Only a database failure returns false.
    if (rs.IsEOF())
        return true;
    rs.ReadTextField(QStringLiteral("Vendor_Email"), m_strContractorEmail);
    for (int position = 0; position < kUnitCount; ++position) {
        rs.ReadDoubleField(VendorRecord::RateColumn(vendorUnit(position), false), m_fRate[Translation][position]);
        rs.ReadDoubleField(VendorRecord::RateColumn(vendorUnit(position), true), m_fRate[Editing][position]);
    }
    rs.ReadDoubleField(QStringLiteral("Vendor_MinPayment"), m_fMinPayment);
    rs.ReadLongField(QStringLiteral("Vendor_CurrencyCode"), m_nCurrencyCode);
    rs.ReadTextField(QStringLiteral("Currency_Name"), m_strCurrencyName);
    return true;
}

// Counts from the due date now in its control. A database failure, an unknown customer or terms of
// 0 all leave the payment date untouched.
void CSubcontractorWorkDlg::SetPayDateFromTerms(long customerCode)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT TblCustomer.Customer_Shotef FROM TblCustomer WHERE Customer_Code = ")
                + LongToText(customerCode))
        || rs.IsEOF())
        return;
    int terms = 0;
    rs.ReadIntField(QStringLiteral("Customer_Shotef"), terms);
    if (terms == 0)
        return;
    m_dtPayDate = DueDateFromTerms(m_dateDue.GetTime(), terms);
    m_datePay.SetTime(m_dtPayDate);
}

// ---- The grid ----

double CSubcontractorWorkDlg::GetEditFloat(int id)
{
    return CPricingFields::Read(*this, id);
}

void CSubcontractorWorkDlg::SetEditFloat(int id, double value)
{
    // The text is read back by StoreTabValues and UpdateRow, so decimals dropped here are lost for
    // good: a word rate of 0.0123 shown with two places would return as 0.01.
    const bool fine = id == IDC_SW_WORDS_RATE || id == IDC_SW_CHARS_RATE;
    SetDlgItemText(id, FloatToText(value, fine ? 4 : 2));
}

int CSubcontractorWorkDlg::SelectedTab() const
{
    // Anything other than Editing counts as Translation, including a control with no selection, so
    // the result is always a valid index into the tab arrays.
    return m_tabs.GetCurSel() == Editing ? Editing : Translation;
}

void CSubcontractorWorkDlg::SwitchTab(int tab, bool keepGrid)
{
    // Must run before m_nGridTab changes, because the controls still hold the previous tab and
    // StoreTabValues files them under m_nGridTab.
    if (keepGrid)
        StoreTabValues();
    m_nGridTab = tab;
    SetDlgItemText(IDC_SW_TAB_LABEL, kTabNames[tab]);
    for (int position = 0; position < kUnitCount; ++position) {
        SetEditFloat(kGrid[position].count, m_fCount[tab][position]);
        SetEditFloat(kGrid[position].rate, m_fRate[tab][position]);
        SetEditFloat(kGrid[position].total, m_fTotal[tab][position]);
    }
}

void CSubcontractorWorkDlg::ShowTab(bool keepGrid)
{
    SwitchTab(SelectedTab(), keepGrid);
}

void CSubcontractorWorkDlg::StoreTabValues()
{
    for (int position = 0; position < kUnitCount; ++position) {
        // The members receive the values as displayed, already rounded to the decimals
        // SetEditFloat wrote.
        m_fCount[m_nGridTab][position] = GetEditFloat(kGrid[position].count);
        m_fRate[m_nGridTab][position] = GetEditFloat(kGrid[position].rate);
        m_fTotal[m_nGridTab][position] = GetEditFloat(kGrid[position].total);
    }
}

void CSubcontractorWorkDlg::OnTabChange()
{
    // When this notification arrives the control has already moved to the new tab, while
    // m_nGridTab still names the old one. That difference lets the grid be stored under the tab it
    // belongs to.
    ShowTab(true);
}

void CSubcontractorWorkDlg::UpdateRow(int position)
{
    const GridFields& fields = kGrid[position];
    // The product is written with two decimals, and ComputeTotal later reads that rounded figure,
    // so UpdateRow has to run first.
    SetEditFloat(fields.total, CWorkCosting::RowTotal(GetEditFloat(fields.count), GetEditFloat(fields.rate)));
}

void CSubcontractorWorkDlg::ComputeTotal()
{
    // The works' costing over the five units: the grid's rows as shown, the other tab's as products.
    const int other = 1 - m_nGridTab;
    // Zero-initialised because only five of the costing's units are filled; the others must add
    // nothing to the cost.
    CWorkCosting::Amounts shown {}, otherCounts {}, otherRates {};
    for (int position = 0; position < kUnitCount; ++position) {
        const int unit = kUnits[position];
        shown[unit] = GetEditFloat(kGrid[position].total);
        otherCounts[unit] = m_fCount[other][position];
        otherRates[unit] = m_fRate[other][position];
    }
    const double minimum = GetEditFloat(IDC_SW_MIN_PAYMENT);
    // Writes the control alone. m_fCalculatedCost keeps its former value until the next data
    // exchange.
    SetDlgItemText(
        IDC_SW_COMPUTED, FloatToText(CWorkCosting::ComputedCost(shown, otherCounts, otherRates, 0, minimum), 2));
}

void CSubcontractorWorkDlg::DeriveDown(int fromPosition, int toPosition, int per)
{
    // Serves sheets and characters as well as pages and words. When no rate can be derived the
    // smaller unit keeps its own, but the cost is still recomputed because the row just left has
    // changed.
    if (const auto rate = CWorkCosting::RatePerWordFromPage(GetEditFloat(kGrid[fromPosition].rate), per)) {
        SetEditFloat(kGrid[toPosition].rate, *rate);
        UpdateRow(toPosition);
    }
    ComputeTotal();
}

void CSubcontractorWorkDlg::DeriveUp(int fromPosition, int toPosition, int per)
{
    // The larger unit's present rate is passed in too, so the result can depend on it. Without a
    // result this returns with no recomputation, which is why OnGridFieldLeft calls ComputeTotal
    // beforehand.
    const auto rate = CWorkCosting::RatePerPageFromWord(
        GetEditFloat(kGrid[fromPosition].rate), per, GetEditFloat(kGrid[toPosition].rate));
    if (!rate)
        return;
    SetEditFloat(kGrid[toPosition].rate, *rate);
    UpdateRow(toPosition);
    ComputeTotal();
}

void CSubcontractorWorkDlg::OnGridFieldLeft(const AfxNotify& notify)
{
    if (notify.id == IDC_SW_MIN_PAYMENT) {
        ComputeTotal();
        return;
    }
    for (int position = 0; position < kUnitCount; ++position) {
        const GridFields& fields = kGrid[position];
        if (notify.id == fields.count) {
            UpdateRow(position);
            ComputeTotal();
            // Set whenever a quantity field is left, even if its value did not change. Rates do
            // not set it, since only quantities are carried into the source work.
            m_bUpdateSource = true;
            return;
        }
        if (notify.id != fields.rate)
            continue;
        UpdateRow(position);
        switch (position) {
        case Pages:
            DeriveDown(Pages, Words, m_nWordsPerPage);
            break;
        case Sheets:
            DeriveDown(Sheets, Chars, m_nCharsPerSheet);
            break;
        case Words:
            ComputeTotal();
            DeriveUp(Words, Pages, m_nWordsPerPage);
            break;
        case Chars:
            ComputeTotal();
            DeriveUp(Chars, Sheets, m_nCharsPerSheet);
            break;
        // An hourly rate has no related unit, so nothing is derived from it.
        default:
            ComputeTotal();
            break;
        }
        return;
    }
}

// ---- Ending ----

void CSubcontractorWorkDlg::OnSave()
{
    // What the expense and the source work opened from the form wrote is taken before the fields are read.
    if (!m_version.SettleOwnSteps())
        return;
    // DoDataExchange binds the combos without reading a code from them, so the choice is collected
    // here. With nothing selected, the earlier code and name stay.
    if (const int index = m_comboStatus.GetCurSel(); index >= 0) {
        m_nStatusCode = long(m_comboStatus.GetItemData(index));
        m_strStatusName = m_comboStatus.GetLBText(index);
    }
    if (const int index = m_comboContractor.GetCurSel(); index >= 0) {
        m_nContractorCode = long(m_comboContractor.GetItemData(index));
        m_strContractorName = m_comboContractor.GetLBText(index);
    }
    // Only the tab on screen needs storing; the other one was stored when the user switched away
    // from it.
    StoreTabValues();
    // A requested amount of 0 is questioned only when the computed cost is not 0, so a work
    // without any cost saves without this question.
    if (GetEditFloat(IDC_SW_COMPUTED) != 0 && GetEditFloat(IDC_SW_REQUESTED) == 0
        && ShowMessage(QStringLiteral("חסר סכום מבוקש לעבודה. האם לשמור ללא סכום?"), true, true) != IDOK)
        return;
    // Remembers the flag from before the question. If the user declines and the save is then
    // refused, the flag goes from true to false and back to true.
    const bool updateSource = m_bUpdateSource;
    if (m_bUpdateSource && ShowMessage(QStringLiteral("האם לעדכן את הכמויות בעבודת המקור?"), true, true) != IDOK)
        m_bUpdateSource = false;
    if (!EndThroughOK())
        m_bUpdateSource = updateSource; // the answer belongs to this attempt; the next Save asks again
}

void CSubcontractorWorkDlg::OnDelete()
{
    AskDeleteAndClose(QStringLiteral("האם למחוק את העבודה?"));
}

void CSubcontractorWorkDlg::OnPrint()
{
    // Set before OnSave because a successful save ends the dialog, and the flag has to be in place
    // by then.
    m_bPrint = true;
    OnSave();
    if (!HasEnded())
        m_bPrint = false; // a refused save does not print at the next Save
}

void CSubcontractorWorkDlg::OnCreateExpense()
{
    // Follows the same order as OnPrint: the request is recorded first and withdrawn only if the
    // dialog is still open after the save.
    m_bCreateExpense = true;
    OnSave();
    if (!HasEnded())
        m_bCreateExpense = false; // a refused save makes no expense at the next Save
}

void CSubcontractorWorkDlg::OnCopyComputed()
{
    // Copies the displayed text, since the member behind the computed cost may lag behind what
    // ComputeTotal last wrote.
    SetDlgItemText(IDC_SW_REQUESTED, GetDlgItemText(IDC_SW_COMPUTED));
}

void CSubcontractorWorkDlg::OnArchiveClicked()
{
    // Records that the box was clicked, not its state: two clicks restore the box but leave this
    // true.
    m_bArchiveChanged = true;
}

// ---- Related records ----

void CSubcontractorWorkDlg::OnCustomers()
{
    // Uses the customer selected in the combo, which may differ from m_nCustomerCode until the
    // work is saved.
    CCustomerListDlg::OpenDetails(GetSelectedCustomerCode());
}

void CSubcontractorWorkDlg::OnOpenSubcontractor()
{
    CWaitCursor wait;
    CSubcontractorListDlg list;
    list.m_bAddNew = false;
    // Opens the subcontractor now selected, saved or not. Nothing is reloaded afterwards, so
    // prices changed there do not alter the rates in this work.
    list.m_nOpenCode = GetSelectedContractorCode();
    list.DoModal();
}

void CSubcontractorWorkDlg::OnOpenExpense()
{
    CWaitCursor wait;
    // The expense's list may delete the expense, or open this work's list again.
    RunOwnStep([this] {
        CExpenseListDlg list;
        list.m_bAddNew = false;
        list.m_nOpenCode = m_nExpenseCode;
        list.DoModal();
    });
}

void CSubcontractorWorkDlg::OnOpenSourceWork()
{
    CWaitCursor wait;
    // The source work's form opens its subcontractor works, this one among them.
    RunOwnStep([this] {
        CWorkListDlg list;
        // These are the stored codes from the members, so a customer newly picked in the combo
        // does not affect which work is opened.
        list.m_nCustomerCode = m_nCustomerCode;
        list.m_nWorkCode = m_nSourceWorkCode;
        list.DoModal();
    });
}
