/*
 * Lists contacts with their customers, all of them or those of one customer, and adds, edits,
 * deletes and exports them. m_nCustomerFilter is shared: it limits FillList, is chosen in the
 * filter combo, and is the customer a new contact starts with. EditContact leads the way through
 * an edit: LoadContact fills the dialog and notes the row's version, SaveContact checks that
 * version and writes in one transaction while the dialog is still open, and the list row and the
 * export follow once it has closed.
 */
#include "customers/ContactListDlg.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/MessageDlg.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "customers/ContactDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/StandardListLayout.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

#include <QFileInfo>

namespace {
// Columns count from 1 in this order: mobile 1, phone 2, position 3, name 4, customer 5. The texts
// given to AddFillRow and the column numbers in EditContact follow the same order and have to
// change with it.
RecordListLayout contactListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.columns = {
        { QStringLiteral("נייד"), 0.17, SortKind::Text },
        { QStringLiteral("טלפון"), 0.17, SortKind::Text },
        { QStringLiteral("תפקיד"), 0.2, SortKind::Text },
        { QStringLiteral("שם"), -1, SortKind::Text },
        { QStringLiteral("לקוח"), 0.2, SortKind::Text },
    };
    layout.placeholderColumn = 5;
    return layout;
}
}

CContactListDlg::CContactListDlg()
    : CRecordListDlg(IDD_CONTACT_LIST, contactListLayout())
{
}

CContactListDlg::~CContactListDlg() = default;

void CContactListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CContactListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CContactListDlg::OnClearFilter);
}

void CContactListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTACT_CUSTOMER_FILTER, m_comboFilter);
}

bool CContactListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    // The filter may be set before the dialog runs, so the first fill can already be limited to
    // one customer; FillCustomerFilter then selects that customer in the combo.
    FillList(m_nCustomerFilter);
    FillCustomerFilter();
    if (m_bAddNew)
        EditContact(true);
    return true;
}

bool CContactListDlg::FillList(long customerCode)
{
    QString sql = QStringLiteral(
        "SELECT TblCustomer.Customer_Name, TblContact.Contact_Code, TblContact.Contact_Name, TblContact.Contact_Phone, "
        "TblContact.Contact_Mobile, TblContact.Contact_Position FROM TblContact INNER JOIN TblCustomer ON "
        "TblContact.Contact_CustomerCode = TblCustomer.Customer_Code");
    if (customerCode != 0)
        sql += QStringLiteral(" WHERE Contact_CustomerCode = ") + LongToText(customerCode);
    sql += QStringLiteral(" ORDER BY TblCustomer.Customer_Name, TblContact.Contact_Name");
    DbOperation db;
    CADORecordset rs;
    rs.SetForwardOnly(true); // every contact, read once straight into the list
    if (!db.Open() || !db.Query(rs, sql))
        return false;
    BeginFill();
    // Two things end the loop: the end of the records, with read still true, or a MoveNext that
    // returns false. FinishFill is given the difference, so that a list cut short need not pass
    // for a whole one.
    bool read = true;
    for (; read && !rs.IsEOF(); read = rs.MoveNext()) {
        long code = 0;
        // The texts go into the list as stored, without a conversion.
        QUtf8StringView customer, name, phone, mobile, position;
        rs.ReadTextField(QStringLiteral("Customer_Name"), customer);
        rs.ReadLongField(QStringLiteral("Contact_Code"), code);
        rs.ReadTextField(QStringLiteral("Contact_Name"), name);
        rs.ReadTextField(QStringLiteral("Contact_Phone"), phone);
        rs.ReadTextField(QStringLiteral("Contact_Mobile"), mobile);
        rs.ReadTextField(QStringLiteral("Contact_Position"), position);
        // The views own no text, so the row is handed over before MoveNext leaves the record they
        // were read from.
        AddFillRow(code, { mobile, phone, position, name, customer });
    }
    return FinishFill(db, read);
}

void CContactListDlg::FillCustomerFilter()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer ORDER BY Customer_Name")))
        return;
    m_comboFilter.ResetContent();
    // Code 0 behind this entry is the value FillList takes as no filter, so OnFilter needs no
    // special case for it.
    m_comboFilter.SetItemData(m_comboFilter.AddString(QStringLiteral("הכל")), 0);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        const int index = m_comboFilter.AddString(name);
        m_comboFilter.SetItemData(index, code);
        // With a filter of 0 the entry for all customers is not selected here, as it is added
        // before the loop; the combo is left without a choice, which OnFilter reads as 0 as well.
        if (code == m_nCustomerFilter)
            m_comboFilter.SetCurSel(index);
    }
}

void CContactListDlg::OnFilter()
{
    // With no entry chosen the filter lists every contact, as "הכל" does.
    const int index = m_comboFilter.GetCurSel();
    m_nCustomerFilter = index >= 0 ? long(m_comboFilter.GetItemData(index)) : 0;
    FillList(m_nCustomerFilter);
}

void CContactListDlg::OnClearFilter()
{
    m_comboFilter.SetCurSel(-1);
    m_nCustomerFilter = 0;
    FillList(0);
}

void CContactListDlg::EditContact(bool isNew)
{
    CContactDlg dlg;
    // A new contact starts with the filtered customer; with no filter this is 0, and the dialog
    // preselects the first customer of its combo. For a stored contact LoadContact replaces it
    // with the contact's own customer.
    dlg.m_nCustomerCode = m_nCustomerFilter;
    dlg.m_nCode = 0;
    dlg.m_bNoCustomer = false;
    if (!isNew) {
        const long code = GetSelectedCode();
        if (code == 0 || !LoadContact(code, dlg))
            return;
        dlg.m_nCode = code;
    }
    // The dialog saves before it closes: a save that is refused leaves it open with what was typed.
    long code = 0;
    // Runs while the dialog is still open, after its fields were read. A delete passes without
    // saving, as DeleteContact does the work after the dialog has closed; a save passes only with
    // a code other than 0.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bDelete)
            return true;
        code = SaveContact(dlg.m_nCustomerCode, dlg.m_nCode, dlg.m_strName, dlg.m_strAddress, dlg.m_strAddress2,
            dlg.m_strPhone, dlg.m_strComment, dlg.m_strMobile, dlg.m_strEmail, dlg.m_strPosition, dlg.m_version);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK) {
        // A list opened to add a contact closes with the details when they are cancelled; after a
        // save it stays open.
        if (m_bAddNew)
            EndDialog(IDCANCEL);
        return;
    }
    if (dlg.m_bDelete) {
        // The question was asked in the dialog.
        DeleteContact(false);
        return;
    }
    ShowSavedRecord(isNew, code,
        { { 1, dlg.m_strMobile }, { 2, dlg.m_strPhone }, { 3, dlg.m_strPosition }, { 4, dlg.m_strName },
            { 5, dlg.m_strCustomerName } });
    // Uses the code the save returned, since a new contact had none before, and comes after the
    // commit, so the row is already stored when the helper starts.
    if (dlg.m_bExportToOutlook)
        ExportContact(code);
}

bool CContactListDlg::LoadContact(long code, CContactDlg& dlg)
{
    DbOperation db;
    CADORecordset rs;
    // The version is read before the fields. If another program writes the contact between the two
    // reads, the dialog holds the older version, and the save can notice the change instead of
    // writing over it.
    dlg.m_version.AddRow(QStringLiteral("TblContact"), QStringLiteral("Contact_Code"), code);
    if (!db.Open() || !dlg.m_version.Read(db)
        || !db.Query(rs,
            QStringLiteral("SELECT Contact_Code, Contact_Name, Contact_Address, Contact_Address2, Contact_Phone, "
                           "Contact_Mobile, Contact_Email, Contact_Position, Contact_Comment, "
                           "Contact_CustomerCode FROM TblContact WHERE Contact_Code = ")
                + LongToText(code)))
        return false;
    if (rs.IsEOF())
        return true;
    rs.ReadTextField(QStringLiteral("Contact_Address"), dlg.m_strAddress);
    rs.ReadTextField(QStringLiteral("Contact_Address2"), dlg.m_strAddress2);
    rs.ReadTextField(QStringLiteral("Contact_Comment"), dlg.m_strComment);
    rs.ReadTextField(QStringLiteral("Contact_Email"), dlg.m_strEmail);
    rs.ReadTextField(QStringLiteral("Contact_Mobile"), dlg.m_strMobile);
    dlg.m_strMobile = PhoneNumber::Read(dlg.m_strMobile, PhoneNumber::kMobileWidth);
    rs.ReadTextField(QStringLiteral("Contact_Name"), dlg.m_strName);
    rs.ReadTextField(QStringLiteral("Contact_Phone"), dlg.m_strPhone);
    dlg.m_strPhone = PhoneNumber::Read(dlg.m_strPhone, PhoneNumber::kPhoneWidth);
    rs.ReadTextField(QStringLiteral("Contact_Position"), dlg.m_strPosition);
    rs.ReadLongField(QStringLiteral("Contact_CustomerCode"), dlg.m_nCustomerCode);
    return true;
}

long CContactListDlg::SaveContact(long customerCode, long code, const QString& name, const QString& address,
    const QString& address2, const QString& phone, const QString& comment, const QString& mobile, const QString& email,
    const QString& position, const RecordVersion& version)
{
    // The customer is looked up in the save's transaction: a contact saved under a customer that another
    // program has just deleted would never be listed again.
    DbOperation db;
    CADORecordset rs;
    bool customerExists = false;
    // The transaction begins before the checks, so that the version, the customer and the name are
    // checked in the same transaction that writes the row. A failure in this chain returns 0,
    // which keeps the dialog open.
    if (!db.Open() || !db.BeginTransaction() || !version.StillAsRead(db)
        || !CCustomerListDlg::CustomerExists(db, customerCode, customerExists))
        return 0;
    if (!customerExists) {
        // Rolled back before the message, so that no transaction stays open while the user reads
        // it.
        db.Rollback();
        CCustomerListDlg::ShowCustomerGone();
        return 0;
    }
    bool taken = false;
    // Asked for new contacts only: a stored one would find its own name. The dialog asked before,
    // but outside this transaction. A failed lookup and a taken name both end the save, and taken,
    // still false after a failed lookup, decides whether the message about the name is shown.
    if (code == 0 && (!CContactDlg::NameTaken(db, customerCode, name, taken) || taken)) {
        db.Rollback();
        if (taken)
            CContactDlg::ShowNameTaken();
        return 0;
    }
    if (!db.OpenForSave(rs, QStringLiteral("TblContact"), QStringLiteral("Contact_Code"), code))
        return 0;
    WriteContact(rs, customerCode, name, address, address2, phone, comment, mobile, email, position);
    const long saved = long(db.FinishSave(rs, QStringLiteral("Contact_Code")));
    // A code from FinishSave is not yet a stored contact: it is returned only after the commit has
    // succeeded too.
    if (saved == 0 || !db.Commit())
        return 0;
    return saved;
}

void CContactListDlg::WriteContact(CADORecordset& rs, long customerCode, const QString& name, const QString& address,
    const QString& address2, const QString& phone, const QString& comment, const QString& mobile, const QString& email,
    const QString& position)
{
    // Trimmed and cut to 50 just as CContactDlg::NameTaken does before it compares; a different
    // length here would let the check miss a duplicate.
    rs.WriteTextField(QStringLiteral("Contact_Name"), TrimAndCut(name, 50));
    rs.WriteTextField(QStringLiteral("Contact_Address"), TrimAndCut(address, 100));
    rs.WriteTextField(QStringLiteral("Contact_Address2"), TrimAndCut(address2, 100));
    // The phone numbers go through the same PhoneNumber::Read and widths as in LoadContact, so
    // that storing and showing follow one form.
    rs.WriteTextField(QStringLiteral("Contact_Phone"), PhoneNumber::Read(phone, PhoneNumber::kPhoneWidth));
    rs.WriteTextField(QStringLiteral("Contact_Comment"), TrimAndCut(comment, 255));
    rs.WriteTextField(QStringLiteral("Contact_Mobile"), PhoneNumber::Read(mobile, PhoneNumber::kMobileWidth));
    rs.WriteTextField(QStringLiteral("Contact_Email"), TrimAndCut(TrimAroundValue(email), 100));
    rs.WriteTextField(QStringLiteral("Contact_Position"), TrimAndCut(position, 50));
    rs.WriteLongField(QStringLiteral("Contact_CustomerCode"), customerCode);
}

bool CContactListDlg::DeleteContact(bool ask)
{
    const long code = GetSelectedCode();
    if (code == 0)
        return false;
    if (ask && ShowMessage(QStringLiteral("האם למחוק את איש הקשר?"), true, true) != IDOK)
        return false;
    if (!DeleteUnlessInUse(
            QString(), QString(), QStringLiteral("DELETE FROM TblContact WHERE Contact_Code = ") + LongToText(code)))
        return false;
    // The row leaves the list only after the deletion has succeeded; a refused or failed one
    // returns earlier with the row in place.
    RemoveRecordRow(code);
    return true;
}

void CContactListDlg::ExportContact(long code)
{
    // The helper program gets just the contact's code as its argument. Where it is not installed,
    // nothing is started and no message appears; the contact is saved all the same.
    const QString helper = AfxProgramPath(QStringLiteral("vrxvcf"));
    if (QFileInfo::exists(helper))
        Shell::StartProgram(helper, { LongToText(code) });
}
