/*
 * Edits one vendor's details in memory. SetRecord fills the members before the run, OnInitDialog
 * builds the combos from them, and OnSave turns the selections back into codes before closing.
 * Record then hands the values back together with the version they were loaded with. Nothing here
 * writes to the database: the caller saves or deletes, told apart by m_bDelete.
 */
#include "vendors/VendorDlg.h"

#include "common/DbOperation.h"
#include "customers/CurrencyCombo.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

namespace {
const QString kActive = QStringLiteral("פעיל");
const QString kInactive = QStringLiteral("לא פעיל");

// Fills a combo with (code, text) rows and selects the row of the code.
bool fillCodeCombo(DbOperation& db, CComboBox& combo, const QString& sql, long selected)
{
    // The query must select the code first and the text second, since the fields are read by
    // position. A failed query returns before the reset, so the combo keeps its rows.
    CADORecordset rs;
    if (!db.Query(rs, sql))
        return false;
    combo.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString text;
        rs.ReadLongField(rs.GetFieldName(0), code);
        rs.ReadTextField(rs.GetFieldName(1), text);
        const int index = combo.AddString(text);
        combo.SetItemData(index, code);
        if (code == selected)
            combo.SetCurSel(index);
    }
    return true;
}
}

CVendorDlg::CVendorDlg(const Kind& kind)
    : CRecordDlg(kind.templateId)
    , m_kind(kind)
{
    m_buttons.Add(IDC_VND_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_VND_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
}

void CVendorDlg::SetRecord(const VendorRecord& r)
{
    m_nCode = r.code;
    m_version = r.version;
    m_strName = r.name;
    m_strBusinessId = r.businessId;
    m_strComment = r.comment;
    m_nStatus = r.status;
    m_nExpenseTypeCode = r.expenseTypeCode;
    m_nCurrencyCode = r.currencyCode;
}

VendorRecord CVendorDlg::Record() const
{
    // Starts from a blank record, so fields without a member here, such as the phone or the rates,
    // come back as defaults; the store does not write those for a supplier.
    VendorRecord r;
    r.code = m_nCode;
    r.version = m_version;
    r.name = m_strName;
    r.businessId = m_strBusinessId;
    r.comment = m_strComment;
    r.status = m_nStatus;
    r.expenseTypeCode = m_nExpenseTypeCode;
    r.currencyCode = m_nCurrencyCode;
    return r;
}

void CVendorDlg::DeclareMessageMap()
{
    MapClicked(IDC_VND_SAVE, &CVendorDlg::OnSave);
    MapClicked(IDC_VND_DELETE, &CVendorDlg::OnDelete);
}

void CVendorDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VND_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_VND_CURRENCY, m_comboCurrency);
    DDX_Control(pDX, m_kind.expenseTypeComboId, m_comboExpenseType);
    DDX_Text(pDX, IDC_VND_CODE, m_nCode);
    DDX_Text(pDX, IDC_VND_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_Text(pDX, IDC_VND_BUSINESS_ID, m_strBusinessId);
    // The store writes the business number uncut, so its length is limited here. The limits of the
    // name and the remark equal the cuts made on saving.
    DDV_MaxChars(pDX, m_strBusinessId, 15);
    DDX_Text(pDX, IDC_VND_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
}

bool CVendorDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_bDelete = false;
    const bool isNew = m_nCode == 0;
    if (isNew) {
        GetDlgItem(IDC_VND_DELETE)->EnableWindow(false);
        // Must precede FillCombos, which is given this code as the one to select.
        m_nCurrencyCode = 1;
    }
    FillCombos();
    if (isNew)
        m_comboExpenseType.SelectString(-1, QStringLiteral("כללי"));
    return true;
}

bool CVendorDlg::FillCombos()
{
    m_comboStatus.ResetContent();
    m_comboStatus.AddString(kActive);
    m_comboStatus.AddString(kInactive);
    // Status 2 has no row, so it shows as no selection; OnSave turns no selection back into 2.
    m_comboStatus.SetCurSel(m_nStatus == 0 || m_nStatus == 1 ? m_nStatus : -1);

    DbOperation db;
    db.SetTraced(false);
    if (!db.Open() || !CCurrencyCombo::Fill(db, m_comboCurrency, m_nCurrencyCode))
        return false;
    return fillCodeCombo(db, m_comboExpenseType,
        QStringLiteral("SELECT ExpenseType_Code, ExpenseType_Desc FROM TblExpenseType ORDER BY ExpenseType_Desc"),
        m_nExpenseTypeCode);
}

void CVendorDlg::OnSave()
{
    if (!CheckRequired({ { IDC_VND_NAME, m_kind.nameRequired } }))
        return;
    if (const int index = m_comboCurrency.GetCurSel(); index >= 0)
        m_nCurrencyCode = long(m_comboCurrency.GetItemData(index));
    // With nothing selected the loaded code stays, so an expense type missing from the lookup list
    // is not wiped by a save.
    if (const int index = m_comboExpenseType.GetCurSel(); index >= 0)
        m_nExpenseTypeCode = long(m_comboExpenseType.GetItemData(index));
    const int status = m_comboStatus.GetCurSel();
    m_nStatus = status < 0 ? 2 : status;
    EndThroughOK();
}

void CVendorDlg::OnDelete()
{
    AskDeleteAndClose(m_kind.deleteQuestion);
}
