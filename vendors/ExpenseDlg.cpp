/*
 * Edits one expense held in public members that the caller fills before the run and reads after
 * it. OnInitDialog fills the combos from the database, and leaving an amount field completes the
 * amounts that are still missing. OnOK copies the combo choices back to the members, checks the
 * description and the amounts, and then ends through the base class. The expense row itself is not
 * written here: the expenses list does that in a step it hooks in before the dialog closes. The
 * side dialogs for vendors, types and VAT refresh the combos or the rate when they end.
 */
#include "vendors/ExpenseDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/DealTypeCombo.h"
#include "customers/ExpenseTypesDlg.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"
#include "vendors/SupplierListDlg.h"

namespace {
// A function-local static is built on first use, so a runner can be installed at any point of the
// start-up. Until then it is empty.
CExpenseDlg::VatSettingsRunner& vatSettingsRunner()
{
    static CExpenseDlg::VatSettingsRunner runner;
    return runner;
}

}

CExpenseDlg::CExpenseDlg()
    : CRecordDlg(IDD_EXPENSE)
    , m_dtDate(Clock::Now())
{
    m_buttons.Add(IDOK, IDB_SAVE);
    m_buttons.Add(IDC_EXP_SAVE_AND_ADD, IDB_SAVE);
    m_buttons.Add(IDC_LIST_DELETE, IDB_DELETE);
    m_buttons.Add(IDC_EXP_HELP, IDB_HELP);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
}

CExpenseDlg::~CExpenseDlg() = default;

void CExpenseDlg::SetVatSettingsRunner(VatSettingsRunner runner)
{
    vatSettingsRunner() = std::move(runner);
}

void CExpenseDlg::DeclareMessageMap()
{
    MapClicked(IDC_EXP_UPDATE_VAT, &CExpenseDlg::OnUpdateVat);
    MapClicked(IDC_EXP_UPDATE_TYPES, &CExpenseDlg::OnUpdateTypes);
    MapClicked(IDC_LIST_DELETE, &CExpenseDlg::OnDelete);
    MapClicked(IDC_EXP_UPDATE_SUPPLIERS, &CExpenseDlg::OnUpdateSuppliers);
    MapClicked(IDC_EXP_UPDATE_SUBCONTRACTORS, &CExpenseDlg::OnUpdateSubcontractors);
    MapClicked(IDC_EXP_RELATED_WORKS, &CExpenseDlg::OnRelatedWorks);
    MapClicked(IDC_EXP_SAVE_AND_ADD, &CExpenseDlg::OnSaveAndAdd);
    MapClicked(IDC_EXP_HELP, &CExpenseDlg::OnHelp);
    Map(EN_KILLFOCUS, IDC_EXP_NET, &CExpenseDlg::OnKillFocusAmount);
    Map(EN_KILLFOCUS, IDC_EXP_VAT, &CExpenseDlg::OnKillFocusVat);
    Map(EN_KILLFOCUS, IDC_EXP_TOTAL, &CExpenseDlg::OnKillFocusTotal);
    Map(CBN_SELCHANGE, IDC_EXP_VENDOR, &CExpenseDlg::OnSelChangeVendor);
}

void CExpenseDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXP_VENDOR, m_comboVendor);
    DDX_Control(pDX, IDC_EXP_TYPE, m_comboType);
    DDX_Control(pDX, IDC_EXP_DEAL_TYPE, m_comboDealType);
    DDX_Control(pDX, IDC_EXP_DATE, m_date);
    DDX_Control(pDX, IDC_EXP_NET, m_editNet);
    DDX_Control(pDX, IDC_EXP_VAT, m_editVat);
    DDX_Control(pDX, IDC_EXP_TOTAL, m_editTotal);
    DDX_DateTimeCtrl(pDX, IDC_EXP_DATE, m_dtDate);
    DDX_Text(pDX, IDC_EXP_DESC, m_strDesc);
    DDV_MaxChars(pDX, m_strDesc, 100);
    DDX_Text(pDX, IDC_EXP_PAYMENT_DATA, m_strPaymentData);
    DDV_MaxChars(pDX, m_strPaymentData, 100);
    DDX_Text(pDX, IDC_EXP_INVOICE_NO, m_strInvoiceNo);
    DDV_MaxChars(pDX, m_strInvoiceNo, 50);
    DDX_Text(pDX, IDC_EXP_NET, m_fNet);
    DDX_Text(pDX, IDC_EXP_VAT, m_fVat);
    DDX_Text(pDX, IDC_EXP_TOTAL, m_fTotal);
    DDX_Check(pDX, IDC_EXP_NOT_PAID, m_bNotPaid);
}

bool CExpenseDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_bDelete = false;
    m_bSaveAndAdd = false;
    m_date.SetFormat(QStringLiteral("dd/MM/yyyy"));
    FillCombos();
    ShowVatRate();
    // A new expense has no row to delete, and the works button needs at least one work linked to
    // the expense.
    GetDlgItem(IDC_LIST_DELETE)->EnableWindow(m_nCode != 0);
    GetDlgItem(IDC_EXP_RELATED_WORKS)->EnableWindow(m_nWorkCode != 0);
    return true;
}

void CExpenseDlg::ShowVatRate()
{
    SetDlgItemText(IDC_EXP_VAT_RATE, FloatToText(m_fVatRate, 2) + QStringLiteral("%"));
}

void CExpenseDlg::SelectTypeCode(long code)
{
    m_comboType.SelectItemData(code);
}

// Selections come from the member codes. Each combo is emptied after its query has succeeded, so a
// failed read leaves the earlier entries in place; the combos after it are then not refilled
// either.
bool CExpenseDlg::FillCombos()
{
    DbOperation db;
    db.SetTraced(false);
    if (!db.Open())
        return false;
    CADORecordset vendors;
    if (!db.Query(vendors,
            QStringLiteral(
                "SELECT Vendor_Code, Vendor_Name, Vendor_ExpenseTypeCode FROM TblVendor ORDER BY Vendor_Name")))
        return false;
    m_comboVendor.ResetContent();
    m_vendorTypes.clear();
    long defaultType = ExpenseTypeCodes::kNone;
    bool first = true;
    for (; !vendors.IsEOF(); vendors.MoveNext()) {
        long code = 0, type = 0;
        QString name;
        vendors.ReadLongField(QStringLiteral("Vendor_Code"), code);
        vendors.ReadTextField(QStringLiteral("Vendor_Name"), name);
        vendors.ReadLongField(QStringLiteral("Vendor_ExpenseTypeCode"), type);
        const int index = m_comboVendor.AddString(name);
        m_comboVendor.SetItemData(index, code);
        m_vendorTypes.insert(code, type);
        // With no vendor set, the type offered is the preset of the first vendor by name. With one
        // set, the match below replaces it by that vendor's own preset.
        if (first && m_nVendorCode == 0)
            defaultType = type;
        first = false;
        if (code == m_nVendorCode) {
            m_comboVendor.SetCurSel(index);
            defaultType = type;
        }
    }

    CADORecordset types;
    if (!db.Query(types,
            QStringLiteral("SELECT ExpenseType_Code, ExpenseType_Desc FROM TblExpenseType ORDER BY ExpenseType_Desc")))
        return false;
    m_comboType.ResetContent();
    for (; !types.IsEOF(); types.MoveNext()) {
        long code = 0;
        QString desc;
        types.ReadLongField(QStringLiteral("ExpenseType_Code"), code);
        types.ReadTextField(QStringLiteral("ExpenseType_Desc"), desc);
        m_comboType.SetItemData(m_comboType.AddString(desc), code);
    }
    // A type stored with the expense wins over the vendor's preset, so opening an existing expense
    // does not change its type.
    SelectTypeCode(m_nTypeCode != ExpenseTypeCodes::kNone ? m_nTypeCode : defaultType);

    return CDealTypeCombo::Fill(db, m_comboDealType, false, m_nDealTypeCode);
}

// Picking a vendor replaces the type shown by that vendor's preset, even one chosen by hand
// before. A vendor missing from the hash gives 0.
void CExpenseDlg::OnSelChangeVendor()
{
    const int index = m_comboVendor.GetCurSel();
    if (index >= 0)
        SelectTypeCode(m_vendorTypes.value(long(m_comboVendor.GetItemData(index))));
}

// ---- Completing the amounts ----

double CExpenseDlg::GetAmount(int id)
{
    // Reading has a side effect: an empty field is filled with 0, so the user sees the value that
    // the checks use. Text that is not a number reads as 0 without being changed.
    const QString text = GetDlgItemText(id);
    if (text.isEmpty()) {
        SetDlgItemText(id, QStringLiteral("0"));
        return 0;
    }
    return text.toDouble();
}

Money CExpenseDlg::GetMoney(int id)
{
    return Money::Shekels(GetAmount(id));
}

void CExpenseDlg::SetAmount(int id, const Money& value)
{
    SetDlgItemText(id, value.Text());
}

// The amounts completed from one another are shekel sums, each rounded once to the agora, so that the
// net and the VAT shown always add up to the total shown.
void CExpenseDlg::OnKillFocusAmount()
{
    const Money net = GetMoney(IDC_EXP_NET);
    // A total already present is kept, so changing the net of a complete expense recalculates
    // nothing; the total has to be empty or 0 first. At 18 percent a net of 100 then gives VAT 18
    // and total 118.
    if (GetAmount(IDC_EXP_TOTAL) != 0)
        return;
    const Money vat = net.Percent(m_fVatRate);
    SetAmount(IDC_EXP_VAT, vat);
    SetAmount(IDC_EXP_TOTAL, net + vat);
}

// Fills whichever of net and total is missing from the other one. With VAT 36, a net of 200 gives
// total 236, and a total of 236 gives net 200. When both are present or both are zero, nothing
// changes.
void CExpenseDlg::OnKillFocusVat()
{
    const Money vat = GetMoney(IDC_EXP_VAT);
    const Money net = GetMoney(IDC_EXP_NET);
    const Money total = GetMoney(IDC_EXP_TOTAL);
    if (net.IsZero() && !total.IsZero())
        SetAmount(IDC_EXP_NET, total - vat);
    else if (!net.IsZero() && total.IsZero())
        SetAmount(IDC_EXP_TOTAL, net + vat);
}

void CExpenseDlg::OnKillFocusTotal()
{
    const Money total = GetMoney(IDC_EXP_TOTAL);
    // As with the net, an amount already there is not overwritten: a net other than 0 stops the
    // completion.
    if (GetAmount(IDC_EXP_NET) != 0)
        return;
    // The VAT contained in a total that includes it, rounded once; the net is what is left.
    const double amount = total.ToDouble();
    // At 18 percent a total of 100 holds 100 - 100 * 100 / 118 = 15.254, rounded to 15.25. The net
    // is then 84.75, taken by subtraction so that the two add up to exactly 100.
    const Money vat = Money::Shekels(amount - amount * 100 / (100 + m_fVatRate));
    SetAmount(IDC_EXP_VAT, vat);
    SetAmount(IDC_EXP_NET, total - vat);
}

// Allows a difference of one shekel either way, limits included, for invoices whose sums were
// rounded. Net 100 and VAT 18 match a total of 119 but not one of 119.50.
bool CExpenseDlg::AmountsMatch()
{
    const double net = GetAmount(IDC_EXP_NET);
    const double total = GetAmount(IDC_EXP_TOTAL);
    const double vat = GetAmount(IDC_EXP_VAT);
    const double difference = net + vat - total;
    return difference >= -1 && difference <= 1;
}

// The VAT is left out of the test, since an expense may carry none. Negative amounts pass, because
// zero alone is refused.
bool CExpenseDlg::HasDescAndAmounts()
{
    const double net = GetAmount(IDC_EXP_NET);
    const double total = GetAmount(IDC_EXP_TOTAL);
    return !GetDlgItemText(IDC_EXP_DESC).isEmpty() && net != 0 && total != 0;
}

// ---- Ending ----

void CExpenseDlg::OnOK()
{
    // The general type stands when no type is selected. The deal type and vendor codes have no
    // such fallback: without a selection they keep the values they came in with.
    m_nTypeCode = ExpenseTypeCodes::kGeneral;
    if (const int index = m_comboType.GetCurSel(); index >= 0) {
        m_strTypeName = m_comboType.GetLBText(index);
        m_nTypeCode = long(m_comboType.GetItemData(index));
    }
    if (const int index = m_comboDealType.GetCurSel(); index >= 0)
        m_nDealTypeCode = long(m_comboDealType.GetItemData(index));
    if (const int index = m_comboVendor.GetCurSel(); index >= 0) {
        m_strVendorName = m_comboVendor.GetLBText(index);
        m_nVendorCode = long(m_comboVendor.GetItemData(index));
    }
    // A deletion skips the checks, so an expense with an incomplete description or amounts can
    // still be removed.
    if (!m_bDelete) {
        if (!HasDescAndAmounts()) {
            ShowMessage(QStringLiteral("יש להקליד תיאור וסכומים להוצאה"));
            // Cleared on each refusal: otherwise a later plain save from the same open form would
            // still open another new expense.
            m_bSaveAndAdd = false;
            return;
        }
        if (!AmountsMatch()) {
            ShowMessage(QStringLiteral("הסכומים לא תואמים"));
            m_bSaveAndAdd = false;
            return;
        }
    }
    // A false result means that the dialog did not end, for instance because the caller's save
    // failed, so the request for another expense is dropped here too.
    if (!EndThroughOK())
        m_bSaveAndAdd = false;
}

void CExpenseDlg::OnDelete()
{
    AskDeleteAndClose(QStringLiteral("האם למחוק את ההוצאה?"));
}

void CExpenseDlg::OnSaveAndAdd()
{
    // Set before OnOK, which clears it again when the save is refused.
    m_bSaveAndAdd = true;
    OnOK();
}

// ---- Other dialogs ----

void CExpenseDlg::OnUpdateSuppliers()
{
    CSupplierListDlg list;
    list.m_bAddNew = false;
    // IDCANCEL is the result that refills the combos here and for the subcontractors, while the
    // types dialog refills them on IDOK.
    if (list.DoModal() == IDCANCEL)
        FillCombos();
}

void CExpenseDlg::OnUpdateSubcontractors()
{
    CSubcontractorListDlg list;
    list.m_bAddNew = false;
    if (list.DoModal() == IDCANCEL)
        FillCombos();
}

void CExpenseDlg::OnUpdateTypes()
{
    CExpenseTypesDlg types;
    if (types.DoModal() == IDOK)
        FillCombos();
}

void CExpenseDlg::OnUpdateVat()
{
    // Calling an empty std::function would throw, so without an installed runner the button does
    // nothing.
    if (!vatSettingsRunner())
        return;
    // The first pair of parentheses fetches the runner and the second runs it. A new rate serves
    // the completions that follow; amounts already in the fields stay as they are.
    if (const std::optional<double> vat = vatSettingsRunner()()) {
        m_fVatRate = *vat;
        ShowVatRate();
    }
}

void CExpenseDlg::OnRelatedWorks()
{
    CSubcontractorWorkListDlg works;
    works.m_nExpenseFilter = m_nCode;
    works.DoModal();
}

void CExpenseDlg::OnHelp()
{
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/expenses.htm"));
}
