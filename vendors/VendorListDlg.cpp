/*
 * Lists the vendors of one kind and runs their details. FillList reads the rows, and the derived
 * class's RowTexts turns each record into column texts. EditVendor loads a record and passes it to
 * RunDetails, which goes through RunDialog to show the dialog and save. RunDialog leaves the saved
 * code in m_nSavedCode, from which EditVendor updates the list.
 */
#include "vendors/VendorListDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/StandardListLayout.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"
#include "vendors/VendorDlg.h"

namespace {
const QString kActive = QStringLiteral("פעיל");
const QString kInactive = QStringLiteral("לא פעיל");

RecordListLayout vendorLayout(const QList<RecordListColumn>& columns, int nameColumn)
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.columns = columns;
    layout.placeholderColumn = nameColumn;
    return layout;
}

QString statusCondition(const QString& statusText)
{
    if (statusText == kActive)
        return QStringLiteral(" AND Vendor_Status = 0 ");
    if (statusText == kInactive)
        return QStringLiteral(" AND Vendor_Status = 1 ");
    // Vendors of status 2 have no filter of their own: they appear only when no condition is
    // added, as for "הכל" or an empty text.
    return QString();
}
}

CVendorListDlg::CVendorListDlg(const Kind& kind)
    : CRecordListDlg(kind.templateId, vendorLayout(kind.columns, kind.nameColumn))
    , m_kind(kind.kind)
    , m_strDeleteQuestion(kind.deleteQuestion)
{
}

void CVendorListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CVendorListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CVendorListDlg::OnClear);
}

void CVendorListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VND_STATUS_FILTER, m_comboStatus);
}

bool CVendorListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    FillStatusFilter();
    // The rows are filled before the details runs below, which select a row or show the saved
    // record in the list.
    FillList(kActive);
    m_comboStatus.SetCurSel(m_comboStatus.FindStringExact(-1, kActive));
    if (m_bAddNew)
        EditVendor(true);
    // The list serves here only as a carrier for the details, so it closes whether they were
    // saved, deleted or cancelled.
    if (m_nOpenCode != 0) {
        SelectItemByCode(m_nOpenCode);
        EditVendor(false);
        EndDialog(IDCANCEL);
    }
    return true;
}

void CVendorListDlg::FillStatusFilter()
{
    m_comboStatus.ResetContent();
    for (const QString& text : { QStringLiteral("הכל"), kInactive, kActive })
        m_comboStatus.AddString(text);
}

bool CVendorListDlg::FillList(const QString& statusText)
{
    DbOperation db;
    CADORecordset rs;
    // The kind goes into the query as a number, so the enum's values must match what
    // CVendorStore::Save writes to Vendor_IsVendor: 0 for a subcontractor, 1 otherwise. A failed
    // query returns before BeginFill, leaving the present rows alone.
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Vendor_Code, Vendor_Name, Vendor_Phone, Vendor_Mobile, Vendor_Status FROM TblVendor "
                           "WHERE Vendor_IsVendor = ")
                + IntToText(m_kind) + statusCondition(statusText) + QStringLiteral(" ORDER BY Vendor_Name")))
        return false;
    BeginFill();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        VendorRecord r;
        rs.ReadLongField(QStringLiteral("Vendor_Code"), r.code);
        rs.ReadTextField(QStringLiteral("Vendor_Name"), r.name);
        rs.ReadTextField(QStringLiteral("Vendor_Phone"), r.phone);
        rs.ReadTextField(QStringLiteral("Vendor_Mobile"), r.mobile);
        rs.ReadIntField(QStringLiteral("Vendor_Status"), r.status);
        // Only the five columns selected above are filled in, so RowTexts must not depend on other
        // fields. The code takes column 0 and the shown texts follow from column 1.
        AddFillRow(r.code, {}).texts = QStringList { LongToText(r.code) } + RowTexts(r);
    }
    EndFill();
    return true;
}

void CVendorListDlg::OnFilter()
{
    const int index = m_comboStatus.GetCurSel();
    FillList(index >= 0 ? m_comboStatus.GetLBText(index) : QString());
}

void CVendorListDlg::OnClear()
{
    m_comboStatus.SetCurSel(-1);
    FillList(QString());
}

void CVendorListDlg::EditVendor(bool isNew)
{
    VendorRecord record;
    if (!isNew) {
        // A vendor passed to open may be one the active filter hides: it is opened by its code all the same.
        record.code = m_nOpenCode != 0 ? m_nOpenCode : GetSelectedCode();
        if (!CVendorStore::Load(m_kind, record.code, record))
            return;
    }
    bool deleteAsked = false;
    // Cleared first, so that the code of an earlier run is not taken for the result of this one.
    m_nSavedCode = 0;
    if (!RunDetails(record, deleteAsked)) {
        // A list opened to add a vendor closes when the details are cancelled.
        if (m_bAddNew)
            EndDialog(IDCANCEL);
        return;
    }
    // The user has already confirmed in the details, so DeleteVendor must not ask again.
    if (deleteAsked) {
        DeleteVendor(false);
        return;
    }
    const long code = m_nSavedCode;
    if (code == 0)
        return;
    if (!isNew && FindRowByCode(code) < 0)
        return; // stored, but this list does not show it: the next fill will
    // A new vendor's record still carries code 0, as the dialog never learns the code given on
    // saving.
    record.code = code;
    const QStringList texts = RowTexts(record);
    QMap<int, QString> columns;
    // Shifted by one past the code column, as in FillList: a supplier's status goes to column 1
    // and its name to column 2.
    for (int i = 0; i < texts.size(); ++i)
        columns.insert(i + 1, texts[i]);
    ShowSavedRecord(isNew, code, columns);
}

bool CVendorListDlg::RunDialog(CVendorDlg& dlg, VendorRecord& record, bool& deleteAsked)
{
    dlg.SetRecord(record);
    dlg.SetBeforeEndOK([&] {
        // A confirmed delete closes the dialog without saving; EditVendor deletes the row
        // afterwards.
        if (dlg.m_bDelete)
            return true;
        m_nSavedCode = CVendorStore::Save(m_kind, dlg.Record());
        return m_nSavedCode != 0;
    });
    if (dlg.DoModal() != IDOK)
        return false;
    deleteAsked = dlg.m_bDelete;
    record = dlg.Record();
    return true;
}

bool CVendorListDlg::DeleteVendor(bool ask)
{
    if (ask && ShowMessage(m_strDeleteQuestion, true, true) != IDOK)
        return false;
    // Same choice as in EditVendor, so that the vendor deleted is the one whose details were open,
    // even when the filter hides its row.
    const long code = m_nOpenCode != 0 ? m_nOpenCode : GetSelectedCode();
    if (code == 0 || !CVendorStore::Delete(code))
        return false;
    RemoveRecordRow(code);
    return true;
}
