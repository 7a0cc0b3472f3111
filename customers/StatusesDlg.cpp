#include "customers/StatusesDlg.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"

namespace {
// The kinds in the order the drop-down offers them, and the items that carry a status of each.
struct StatusKind {
    const char16_t* label;
    const char* word;
    const char* inUse; // %1 is the status code
};
constexpr StatusKind kKinds[] = {
    { u"הצעות מחיר", "Offer", "SELECT Work_Code FROM TblWork WHERE Work_IsOffer = True AND Work_StatusCode = %1" },
    { u"חשבוניות וקבלות", "Invoice",
        "SELECT Invoice_Code FROM TblInvoice WHERE Invoice_StatusCode = %1"
        " UNION SELECT Invoice_Code FROM TblInvoiceDeal WHERE Invoice_StatusCode = %1"
        " UNION SELECT Invoice_Code FROM TblInvoiceRec WHERE Invoice_StatusCode = %1" },
    { u"עבודות", "Work",
        "SELECT Work_Code FROM TblWork WHERE Work_IsOffer = False AND Work_StatusCode = %1"
        " UNION SELECT Work_Code FROM TblWorkCont WHERE Work_StatusCode = %1" },
};

const QString kCancelled = QStringLiteral("מבוטל");
const QString kUnpaid = QStringLiteral("לא שולם");

// Default roles and their radio buttons.
struct RoleButton {
    int id;
    int role;
};
constexpr RoleButton kRoles[] = {
    { IDC_STATUS_ROLE_NONE, 0 },
    { IDC_STATUS_ROLE_NEW, 1 },
    { IDC_STATUS_ROLE_CLOSED, 2 },
};
}

CStatusesDlg::CStatusesDlg()
    : CDialog(IDD_STATUSES)
{
}

CStatusesDlg::~CStatusesDlg() = default;

void CStatusesDlg::DeclareMessageMap()
{
    Map(CBN_SELCHANGE, IDC_STATUS_KIND, &CStatusesDlg::OnKindChanged);
    Map(LBN_SELCHANGE, IDC_STATUS_LIST, &CStatusesDlg::LoadStatus);
    MapClicked(IDC_STATUS_SAVE, &CStatusesDlg::SaveStatus);
    MapClicked(IDC_STATUS_NEW, &CStatusesDlg::OnNew);
    MapClicked(IDC_STATUS_DELETE, &CStatusesDlg::OnDelete);
}

void CStatusesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATUS_KIND, m_comboKind);
    DDX_Control(pDX, IDC_STATUS_LIST, m_listStatuses);
    DDX_Control(pDX, IDC_STATUS_NAME, m_editName);
}

bool CStatusesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editName.SetLimitText(50);
    for (const StatusKind& kind : kKinds)
        m_comboKind.AddString(QString::fromUtf16(kind.label));
    m_comboKind.SetCurSel(0);
    if (!FillList())
        EndDialog(IDCANCEL);
    return true;
}

QString CStatusesDlg::GetKindTable()
{
    const int index = m_comboKind.GetCurSel();
    return QString::fromLatin1(kKinds[index >= 0 ? index : 0].word);
}

QString CStatusesDlg::TableName()
{
    return QStringLiteral("Tbl") + GetKindTable() + QStringLiteral("Status");
}

bool CStatusesDlg::IsProtectedName(const QString& name)
{
    return name == kCancelled || (name == kUnpaid && GetKindTable() == QLatin1String("Invoice"));
}

long CStatusesDlg::FormCode()
{
    return GetDlgItemText(IDC_STATUS_CODE).toLong();
}

int CStatusesDlg::FormRole()
{
    for (const RoleButton& button : kRoles)
        if (button.role != 0 && IsDlgButtonChecked(button.id))
            return button.role;
    return 0;
}

void CStatusesDlg::OnKindChanged()
{
    FillList();
}

bool CStatusesDlg::FillList()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Status_Code, Status_Name FROM ") + TableName()
                + QStringLiteral(" ORDER BY Status_Name")))
        return false;
    m_listStatuses.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
        rs.ReadTextField(QStringLiteral("Status_Name"), name);
        m_listStatuses.AddRecord(code, name);
    }
    if (m_listStatuses.GetCount() > 0) {
        m_listStatuses.SetCurSel(0);
        LoadStatus();
    }
    return true;
}

void CStatusesDlg::ClearForm()
{
    SetDlgItemText(IDC_STATUS_NAME, QString());
    SetDlgItemText(IDC_STATUS_CODE, QStringLiteral("0"));
    CheckDlgButton(IDC_STATUS_OPEN, BST_CHECKED);
    CheckDlgButton(IDC_STATUS_CLOSED, BST_UNCHECKED);
    for (const RoleButton& button : kRoles)
        CheckDlgButton(button.id, button.role == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CStatusesDlg::LoadStatus()
{
    ClearForm();
    bool isProtected = false;
    DbOperation db;
    CADORecordset rs;
    // With no entry selected there is no status to show (not the row with code 0).
    if (m_listStatuses.GetCurSel() >= 0 && db.Open()
        && db.Query(rs,
            QStringLiteral("SELECT Status_Code, Status_Name, Status_Default, Status_IsOpen FROM ") + TableName()
                + QStringLiteral(" WHERE Status_Code = ") + LongToText(m_listStatuses.SelectedCode()))
        && !rs.IsEOF()) {
        long code = 0;
        int role = 0, isOpen = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
        rs.ReadTextField(QStringLiteral("Status_Name"), name);
        rs.ReadIntField(QStringLiteral("Status_Default"), role);
        rs.ReadIntField(QStringLiteral("Status_IsOpen"), isOpen);
        SetDlgItemText(IDC_STATUS_NAME, name);
        SetDlgItemText(IDC_STATUS_CODE, LongToText(code));
        CheckDlgButton(IDC_STATUS_OPEN, isOpen != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_STATUS_CLOSED, isOpen != 0 ? BST_UNCHECKED : BST_CHECKED);
        for (const RoleButton& button : kRoles)
            if (button.role == role)
                CheckDlgButton(button.id, BST_CHECKED);
        isProtected = IsProtectedRow(db, name, code);
    }
    EnableEditing(isProtected);
}

void CStatusesDlg::EnableEditing(bool isProtected)
{
    GetDlgItem(IDC_STATUS_NAME)->EnableWindow(!isProtected);
    GetDlgItem(IDC_STATUS_CODE)->EnableWindow(!isProtected);
    GetDlgItem(IDC_STATUS_DELETE)->EnableWindow(!isProtected);
}

void CStatusesDlg::OnNew()
{
    ClearForm();
    GetDlgItem(IDC_STATUS_NAME)->EnableWindow(true);
    GetDlgItem(IDC_STATUS_DELETE)->EnableWindow(false);
}

// A fixed name that another status of the table has already: a second "מבוטל" (or "לא שולם") would
// leave the lookups by name with two answers. A typed name is compared with the others as it reads: without any
// blank around it (a no-break space too), with every blank inside it as one plain space and without the invisible
// format characters (a zero-width space, a direction embedding), also those stored so before (asExactly false).
// asExactly: only a status stored with exactly that name counts, the one the lookups by name find. Runs in the
// caller's operation; a failed check (its message shown) counts as taken.
bool CStatusesDlg::IsFixedNameTaken(DbOperation& db, const QString& name, long code, bool asExactly, bool* failed)
{
    *failed = false;
    if (!IsProtectedName(name))
        return false;
    CADORecordset rs;
    *failed = !db.Query(rs,
        QStringLiteral("SELECT Status_Name FROM ") + TableName() + QStringLiteral(" WHERE Status_Code <> ")
            + LongToText(code));
    if (*failed)
        return true;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString stored;
        rs.ReadTextField(QStringLiteral("Status_Name"), stored);
        if ((asExactly ? stored : FoldNameAndCut(stored, int(stored.size()))) == name)
            return true;
    }
    return false;
}

// The status the lookups by name find is the fixed one: the one stored with exactly that name. A look-alike an older
// version stored (wrapped in direction marks, with a no-break space) stands for it only while no status of the table
// holds the name exactly; beside the real one it is an ordinary status, renamed and deleted as any other.
bool CStatusesDlg::IsProtectedRow(DbOperation& db, const QString& stored, long code)
{
    if (IsProtectedName(stored))
        return true;
    const QString folded = FoldNameAndCut(stored, int(stored.size()));
    bool failed = false;
    return IsProtectedName(folded) && (!IsFixedNameTaken(db, folded, code, true, &failed) || failed);
}

void CStatusesDlg::SaveStatus()
{
    // A name is stored and compared without any blank around it, with every blank inside it as one plain
    // space and without the invisible format characters, as every name that must be unique: one pasted with a
    // no-break space, a word joiner or wrapped in direction isolates reads as the same name, and the lookups by
    // name find it.
    const QString typed = GetDlgItemText(IDC_STATUS_NAME);
    const QString folded = FoldNameAndCut(typed, 50);
    const long formCode = FormCode();
    const int isOpen = IsDlgButtonChecked(IDC_STATUS_OPEN) ? 1 : 0;
    const int role = FormRole();
    if (folded.isEmpty()) {
        ShowMessage(QStringLiteral("נא להזין את שם הסטטוס"));
        return;
    }

    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return;
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT * FROM ") + TableName() + QStringLiteral(" WHERE Status_Code = ")
                + LongToText(formCode)))
        return;
    // A status that another program deleted meanwhile is added again.
    const bool isNew = formCode == 0 || rs.IsEOF();
    QString stored;
    if (!isNew)
        rs.ReadTextField(QStringLiteral("Status_Name"), stored);
    // The status's own name, left as it was stored, is no duplicate of another: a look-alike an older version
    // stored beside the real fixed name keeps its name as it stands (its state and role change all the same), and
    // one that stands alone for the fixed name is stored as the lookups find it.
    const bool unchanged = !isNew && typed == stored;
    bool failed = false;
    QString name = folded;
    if (IsFixedNameTaken(db, folded, formCode, unchanged, &failed)) {
        if (failed)
            return;
        if (!unchanged) {
            db.Refuse(QStringLiteral("קיים כבר סטטוס בשם \"%1\".").arg(folded));
            return;
        }
        name = stored;
    }
    if (isNew ? !rs.BeginAddNew() : !rs.BeginEdit()) {
        db.ShowRecordError();
        return;
    }
    rs.WriteTextField(QStringLiteral("Status_Name"), name);
    rs.WriteIntField(QStringLiteral("Status_Default"), role);
    rs.WriteIntField(QStringLiteral("Status_IsOpen"), isOpen);
    const long code = long(db.FinishSave(rs, QStringLiteral("Status_Code")));
    if (code == 0)
        return;
    // Each role belongs to one status of the table at most.
    if (role == 1 || role == 2)
        db.Execute(QStringLiteral("UPDATE ") + TableName()
            + QStringLiteral(" SET Status_Default = 0 WHERE Status_Default = ") + IntToText(role)
            + QStringLiteral(" AND Status_Code <> ") + LongToText(code));
    const bool isProtected = IsProtectedRow(db, name, code);
    // A failed role clearing makes Commit roll the whole save back (61446): never two statuses with one role.
    if (!db.Commit())
        return;
    m_listStatuses.PutSaved(code != formCode, code, name);
    SetDlgItemText(IDC_STATUS_CODE, LongToText(code));
    SetDlgItemText(IDC_STATUS_NAME, name);
    GetDlgItem(IDC_STATUS_NAME)->EnableWindow(!isProtected);
    GetDlgItem(IDC_STATUS_DELETE)->EnableWindow(!isProtected);
}

void CStatusesDlg::OnDelete()
{
    if (ShowMessage(QStringLiteral("האם למחוק את הסטטוס?"), true, true) == IDOK)
        DeleteStatus();
}

void CStatusesDlg::DeleteStatus()
{
    const long code = FormCode();
    if (code == 0)
        return;
    const int index = m_comboKind.GetCurSel();
    const QString n = LongToText(code);
    if (!DeleteUnlessInUse(QString::fromLatin1(kKinds[index >= 0 ? index : 0].inUse).arg(n),
            QStringLiteral("לא ניתן למחוק את הסטטוס, יש פריטים במערכת שבהם מופיע הסטטוס הנבחר."),
            QStringLiteral("DELETE FROM ") + TableName() + QStringLiteral(" WHERE Status_Code = ") + n))
        return;
    m_listStatuses.RemoveSelected();
    ClearForm();
    LoadStatus();
}
