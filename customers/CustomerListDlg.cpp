/*
 * Fills a list of customers by status from TblCustomer and runs the add, edit and delete of one
 * customer around a modal CCustomerDlg. EditCustomer is the centre: it loads the row into the
 * dialog, lets the dialog call SaveCustomer before it closes, then updates the list row or deletes
 * the customer. FillList, LoadCustomer and SaveCustomer open their own DbOperation, while
 * CustomerExists and NameTaken run on the caller's, so that they can share its transaction. Works,
 * quotes and billing documents are reached through openers installed from outside. A customer code
 * of 0 means no customer, or one not stored yet.
 */
#include "customers/CustomerListDlg.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/DocumentKinds.h"
#include "common/ListNumberText.h"
#include "common/MessageDlg.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "customers/ContactListDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerStatus.h"
#include "customers/StandardListLayout.h"
#include "customers/TariffStore.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

namespace {
// Each opener is a static inside a function, built at the first call, so start-up code in any file
// can install it whatever the order in which globals are built. All list dialogs of the program
// share it, and it stays empty until its setter runs.
CCustomerListDlg::DocumentListOpener& documentListOpener()
{
    static CCustomerListDlg::DocumentListOpener opener;
    return opener;
}
CCustomerListDlg::RecordListOpener& worksOpener()
{
    static CCustomerListDlg::RecordListOpener opener;
    return opener;
}
CCustomerListDlg::RecordListOpener& quotesOpener()
{
    static CCustomerListDlg::RecordListOpener opener;
    return opener;
}
const QString kGeneral = QStringLiteral("General");

// The columns stand in the order of the texts that FillList passes to AddFillRow, and EditCustomer
// addresses them by number from 1: status 1, due invoices 2, open works 3, name 4. A column moved
// here must move in both.
RecordListLayout customerListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.rowButtons << IDC_CUSTOMER_CONTACTS << IDC_CUSTOMER_WORKS << IDC_CUSTOMER_QUOTES;
    layout.imageButtons << std::pair { IDC_CUSTOMER_QUOTES, IDB_QUOTES } << std::pair { IDC_CUSTOMER_WORKS, IDB_WORKS }
                        << std::pair { IDC_CUSTOMER_CONTACTS, IDB_CONTACTS }
                        << std::pair { IDC_CUSTOMER_TAX_INVOICES, IDB_INVOICES }
                        << std::pair { IDC_CUSTOMER_RECEIPTS, IDB_INVOICES }
                        << std::pair { IDC_CUSTOMER_DEAL_INVOICES, IDB_INVOICES };
    layout.columns = {
        { QStringLiteral("סטטוס"), 0.15, SortKind::Text },
        { QStringLiteral("חש' מס פתוחות"), 0.22, SortKind::Number },
        { QStringLiteral("עבודות פתוחות"), 0.22, SortKind::Number },
        { QStringLiteral("שם לקוח"), -1, SortKind::Text },
    };
    // Counted from 1 as in EditCustomer, 4 is the customer's name.
    layout.placeholderColumn = 4;
    return layout;
}

// The condition of the status filter's text; any other text lists every customer.
QString statusCondition(const QString& statusText)
{
    // The displayed texts themselves are compared, so the filter combo must be filled from the
    // same CCustomerStatus strings. The blanks around each condition keep it apart from the table
    // name before it and the ORDER BY after it.
    if (statusText == CCustomerStatus::Active())
        return QStringLiteral(" WHERE Customer_Status = 0 ");
    if (statusText == CCustomerStatus::Inactive())
        return QStringLiteral(" WHERE Customer_Status = 1 ");
    if (statusText == CCustomerStatus::Potential())
        return QStringLiteral(" WHERE Customer_Status = 2 ");
    return QString();
}
}

CCustomerListDlg::CCustomerListDlg()
    : CRecordListDlg(IDD_CUSTOMER_LIST, customerListLayout())
{
}

CCustomerListDlg::~CCustomerListDlg() = default;

void CCustomerListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CCustomerListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CCustomerListDlg::OnClearFilter);
    MapClicked(IDC_CUSTOMER_CONTACTS, &CCustomerListDlg::OnContacts);
    MapClicked(IDC_CUSTOMER_WORKS, &CCustomerListDlg::OnWorks);
    MapClicked(IDC_CUSTOMER_QUOTES, &CCustomerListDlg::OnQuotes);
    MapClicked(IDC_CUSTOMER_TAX_INVOICES, &CCustomerListDlg::OnTaxInvoices);
    MapClicked(IDC_CUSTOMER_RECEIPTS, &CCustomerListDlg::OnReceipts);
    MapClicked(IDC_CUSTOMER_DEAL_INVOICES, &CCustomerListDlg::OnDealInvoices);
    MapClicked(IDC_SHOW_AT_STARTUP, &CCustomerListDlg::OnShowAtStartup);
}

void CCustomerListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CUSTOMER_STATUS_FILTER, m_comboStatus);
}

// The base runs first because its data exchange ties m_comboStatus to its control, which the
// filling below needs. The list opens on the active customers; m_bAddNew or m_nOpenCode then opens
// a details dialog from here, before the user can work in the list.
bool CCustomerListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    CWinApp* app = AfxGetApp();
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    if (kinds.secondDoc)
        SetDlgItemText(IDC_CUSTOMER_RECEIPTS, QStringLiteral("קבלות"));
    if (!kinds.proformaAsInvoice)
        SetDlgItemText(IDC_CUSTOMER_DEAL_INVOICES, QStringLiteral("חשבונות עסקה"));
    // This state is set once, so the document opener must be installed before the list opens. The
    // works and quotes buttons are looked at again in updateRowButtons.
    for (int id : { IDC_CUSTOMER_TAX_INVOICES, IDC_CUSTOMER_RECEIPTS, IDC_CUSTOMER_DEAL_INVOICES })
        GetDlgItem(id)->EnableWindow(bool(documentListOpener()));
    FillStatusFilter();
    FillList(CCustomerStatus::Active());
    // The texts must be in the combo before one can be found. Selecting a status does not filter
    // by itself, as OnFilter runs from its button or from Enter, so the fill above is a separate
    // call.
    m_comboStatus.SetCurSel(m_comboStatus.FindStringExact(-1, CCustomerStatus::Active()));
    if (app->GetProfileInt(kGeneral, QStringLiteral("OnLoad"), 0) == 1)
        CheckDlgButton(IDC_SHOW_AT_STARTUP, BST_CHECKED);
    if (m_bAddNew)
        EditCustomer(true);
    // EditCustomer prefers m_nOpenCode to the selection, so an inactive or potential customer, who
    // has no row in this list of active ones, still opens. The list then ends with IDCANCEL
    // whatever the outcome of the details.
    if (m_nOpenCode != 0) {
        SelectItemByCode(m_nOpenCode);
        EditCustomer(false);
        EndDialog(IDCANCEL);
    }
    return true;
}

// The first text, "הכל", is no status: statusCondition finds no match for it and returns no
// condition, which lists everyone.
void CCustomerListDlg::FillStatusFilter()
{
    // In the order the sorted combo shows them.
    for (const QString& text :
        { QStringLiteral("הכל"), CCustomerStatus::Inactive(), CCustomerStatus::Potential(), CCustomerStatus::Active() })
        m_comboStatus.AddString(text);
}

// Nothing is cleared until the query has succeeded: when the connection or the statement fails,
// the method returns before BeginFill.
bool CCustomerListDlg::FillList(const QString& statusText)
{
    DbOperation db;
    CADORecordset rs;
    rs.SetForwardOnly(true); // every customer, read once straight into the list
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Customer_Code, Customer_Name, Customer_OpenWorks, Customer_DueInvoices, "
                           "Customer_Status FROM TblCustomer ")
                + statusCondition(statusText) + QStringLiteral(" ORDER BY Customer_Name")))
        return false;
    BeginFill();
    bool read = true;
    // A failed MoveNext ends the loop with read false, and FinishFill is given that, so a read
    // broken off halfway can be told from one that reached the last customer.
    for (; read && !rs.IsEOF(); read = rs.MoveNext()) {
        long code = 0, openWorks = 0, dueInvoices = 0;
        int status = 0;
        QUtf8StringView name; // as stored, kept so by the list
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        rs.ReadLongField(QStringLiteral("Customer_OpenWorks"), openWorks);
        rs.ReadLongField(QStringLiteral("Customer_DueInvoices"), dueInvoices);
        rs.ReadIntField(QStringLiteral("Customer_Status"), status);
        // The name is a view that does not own its bytes, so it has to be handed over before
        // MoveNext goes to the next record. The ListNumberText temporaries behind the other views
        // live only until the end of this statement.
        AddFillRow(code,
            { CCustomerStatus::Utf8Text(status), ListNumberText(dueInvoices).View(), ListNumberText(openWorks).View(),
                name });
    }
    return FinishFill(db, read);
}

void CCustomerListDlg::OnFilter()
{
    const int index = m_comboStatus.GetCurSel();
    // Without a selection, as after OnClearFilter, the empty text lists every customer.
    FillList(index >= 0 ? m_comboStatus.GetLBText(index) : QString());
}

void CCustomerListDlg::OnOK()
{
    // The list has no default button: a user who picks a status and presses Enter means the filter.
    if (FocusedControl() == m_comboStatus.GetSafeHwnd()) {
        OnFilter();
        return;
    }
    CRecordListDlg::OnOK();
}

void CCustomerListDlg::OnClearFilter()
{
    m_comboStatus.SetCurSel(-1);
    FillList(QString());
}

// Returns 0 when the setting has no row or cannot be read. EditCustomer takes 0 as not read yet,
// so it asks again at the next edit.
int CCustomerListDlg::GetWordsPerPage()
{
    DbOperation db;
    CADORecordset rs;
    int value = 0;
    if (db.Open()
        && db.Query(rs, QStringLiteral("SELECT Value_IntValue FROM TblValue WHERE Value_Desc = 'WordsPerPage'"))
        && !rs.IsEOF())
        rs.ReadIntField(QStringLiteral("Value_IntValue"), value);
    return value;
}

// The same 0 rule as in GetWordsPerPage holds here; this setting is kept in the long column of
// TblValue, not the int one.
long CCustomerListDlg::GetCharsPerSheet()
{
    DbOperation db;
    CADORecordset rs;
    long value = 0;
    if (db.Open()
        && db.Query(rs, QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = 'CharsPerSheet'"))
        && !rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Value_LngValue"), value);
    return value;
}

void CCustomerListDlg::EditCustomer(bool isNew)
{
    CCustomerDlg dlg;
    // The two settings are kept in members, so a list that edits many customers reads each of them
    // once, provided the value found is not 0.
    if (m_nWordsPerPage == 0)
        m_nWordsPerPage = GetWordsPerPage();
    if (m_nCharsPerSheet == 0)
        m_nCharsPerSheet = GetCharsPerSheet();
    dlg.m_nWordsPerPage = m_nWordsPerPage;
    dlg.m_nCharsPerSheet = m_nCharsPerSheet;
    dlg.m_nStatus = 0;
    if (!isNew) {
        const long code = m_nOpenCode != 0 ? m_nOpenCode : GetSelectedCode();
        bool exists = false;
        if (code == 0 || !LoadCustomer(code, dlg, &exists))
            return;
        if (!exists) {
            // Deleted meanwhile (by another program or PC): a dialog for it would make price lists that
            // belong to no customer, and its save could only fail.
            ShowMessage(QStringLiteral("הלקוח אינו קיים עוד במערכת."));
            return;
        }
        // SaveCustomer tells an edit from a new customer by this code alone, so it is set only
        // after the row was found.
        dlg.m_nCode = code;
    }

    // The price lists made for a new customer live in its dialog until the customer is saved: a
    // cancel or a failed save leaves none behind.
    // The dialog saves before it closes: a save that is refused leaves it open with what was typed.
    long code = 0;
    // The callback holds dlg and code by reference, which works because it is called while DoModal
    // runs inside this function. Returning false keeps the dialog open. A delete passes without a
    // save, so edits typed before it are not stored and code stays 0.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bDelete)
            return true;
        code = SaveCustomer(dlg);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK)
        return;
    // The dialog has only asked for the delete; it is carried out here, after the dialog has
    // closed, and without the question of DeleteCustomer.
    if (dlg.m_bDelete) {
        DeleteCustomer(false, dlg.m_nCode);
        return;
    }
    // An edited customer may lack a row too: when m_nOpenCode names an inactive customer, the list
    // of active ones does not hold it, FindRowByCode gives a negative index and the customer is
    // shown as a new row.
    const bool newRow = isNew || FindRowByCode(code) < 0;
    QMap<int, QString> texts = { { 1, CCustomerStatus::Text(dlg.m_nStatus) }, { 4, dlg.m_strName } };
    // The two count columns are named only for a row being added; for an existing row the map
    // carries just the status and the name.
    if (newRow) {
        texts.insert(2, QStringLiteral("0"));
        texts.insert(3, QStringLiteral("0"));
    }
    ShowSavedRecord(newRow, code, texts);

    // The contact is opened after the save, since it is made under the code that a new customer
    // gets only then.
    if (dlg.m_bCreateContact) {
        CWaitCursor wait;
        CContactListDlg contacts;
        contacts.m_nCustomerFilter = code;
        contacts.m_bAddNew = true;
        contacts.DoModal();
    }
}

bool CCustomerListDlg::LoadCustomer(long code, CCustomerDlg& dlg, bool* exists)
{
    if (exists)
        *exists = false;
    DbOperation db;
    CADORecordset rs;
    // The stored counts follow other PCs' works and invoices; the dialog neither shows nor saves them.
    dlg.m_version.AddRow(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"), code,
        { QStringLiteral("Customer_OpenWorks"), QStringLiteral("Customer_DueInvoices") });
    // The version is read before the fields. A change by another PC between the two reads then
    // makes StillAsRead refuse the save; in the opposite order the old fields would pass as
    // current and overwrite that change.
    if (!db.Open() || !dlg.m_version.Read(db)
        || !db.Query(rs, QStringLiteral("SELECT * FROM TblCustomer WHERE Customer_Code = ") + LongToText(code)))
        return false;
    // A missing row is no failure: the result is true and only exists, left false above, tells the
    // caller.
    if (rs.IsEOF())
        return true;
    if (exists)
        *exists = true;
    int abroad = 0;
    rs.ReadTextField(QStringLiteral("Customer_Name"), dlg.m_strName);
    rs.ReadTextField(QStringLiteral("Customer_Address"), dlg.m_strAddress);
    rs.ReadTextField(QStringLiteral("Customer_Address2"), dlg.m_strAddress2);
    rs.ReadTextField(QStringLiteral("Customer_Phone"), dlg.m_strPhone);
    rs.ReadTextField(QStringLiteral("Customer_Fax"), dlg.m_strFax);
    // The numbers go through PhoneNumber::Read here and again in SaveCustomer, with the same
    // width, so the dialog and the table use one form.
    dlg.m_strPhone = PhoneNumber::Read(dlg.m_strPhone, PhoneNumber::kPhoneWidth);
    dlg.m_strFax = PhoneNumber::Read(dlg.m_strFax, PhoneNumber::kPhoneWidth);
    rs.ReadIntField(QStringLiteral("Customer_Shotef"), dlg.m_nTerms);
    rs.ReadTextField(QStringLiteral("Customer_Comment"), dlg.m_strComment);
    rs.ReadIntField(QStringLiteral("Customer_Status"), dlg.m_nStatus);
    rs.ReadTextField(QStringLiteral("Customer_BusinessID"), dlg.m_strBusinessID);
    rs.ReadLongField(QStringLiteral("Customer_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.ReadTextField(QStringLiteral("Customer_Template"), dlg.m_strTemplate);
    // An empty template in the table stands for the default text. SaveCustomer turns the default
    // back into an empty one, so such customers follow the default text if it is ever changed.
    if (dlg.m_strTemplate.isEmpty())
        dlg.m_strTemplate = CCustomerDlg::DefaultTemplateText();
    rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), abroad);
    // Any value but 0 counts as abroad, because SaveCustomer stores -1 for it: -1 is read back as
    // 1 for the dialog, and 1 is saved as -1 again.
    dlg.m_bAbroad = abroad != 0 ? 1 : 0;
    return true;
}

// Saves the customer's row, and with it the contacts' address when asked and the price lists made
// for a new customer, in one transaction. Returns the customer's code; 0 after a failure (shown).
long CCustomerListDlg::SaveCustomer(CCustomerDlg& dlg)
{
    DbOperation db;
    CADORecordset rs;
    // The comparison with the loaded version runs inside the transaction that writes the row. The
    // 0 returned on a refusal keeps the dialog open through the callback in EditCustomer.
    if (!db.Open() || !db.BeginTransaction() || !dlg.m_version.StillAsRead(db))
        return 0;
    bool taken = false;
    // If the lookup fails, taken is still false, so the save stops without claiming a duplicate.
    // The rollback comes before the message, so the transaction is not held open while the user
    // reads it.
    if (dlg.m_nCode == 0 && (!NameTaken(db, dlg.m_strName, taken) || taken)) {
        db.Rollback();
        if (taken)
            ShowNameTaken();
        return 0;
    }
    if (!db.OpenForSave(rs, QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"), dlg.m_nCode))
        return 0;
    rs.WriteTextField(QStringLiteral("Customer_Name"), TrimAndCut(dlg.m_strName, 50));
    rs.WriteTextField(QStringLiteral("Customer_Address"), TrimAndCut(dlg.m_strAddress, 100));
    rs.WriteTextField(QStringLiteral("Customer_Address2"), TrimAndCut(dlg.m_strAddress2, 100));
    rs.WriteTextField(QStringLiteral("Customer_Phone"), PhoneNumber::Read(dlg.m_strPhone, PhoneNumber::kPhoneWidth));
    rs.WriteTextField(QStringLiteral("Customer_Fax"), PhoneNumber::Read(dlg.m_strFax, PhoneNumber::kPhoneWidth));
    rs.WriteIntField(QStringLiteral("Customer_Shotef"), dlg.m_nTerms);
    rs.WriteTextField(QStringLiteral("Customer_Comment"), TrimAndCut(dlg.m_strComment, 255));
    rs.WriteLongField(QStringLiteral("Customer_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.WriteTextField(QStringLiteral("Customer_BusinessID"), dlg.m_strBusinessID);
    rs.WriteIntField(QStringLiteral("Customer_IsAbroad"), dlg.m_bAbroad ? -1 : 0);
    rs.WriteTextField(QStringLiteral("Customer_Template"),
        dlg.m_strTemplate == CCustomerDlg::DefaultTemplateText() ? QString() : dlg.m_strTemplate);
    rs.WriteIntField(QStringLiteral("Customer_Status"), dlg.m_nStatus);
    // A new customer's code is known only from here on. The contacts' update and the price lists
    // both refer to it, so they have to follow.
    const long code = long(db.FinishSave(rs, QStringLiteral("Customer_Code")));
    if (code == 0)
        return 0;
    // The values are bound to the question marks by position: second address, address, phone. They
    // are cut exactly as in the customer's own row, so that both tables hold the same text.
    if (dlg.m_bAddressChanged)
        db.Execute(QStringLiteral("UPDATE TblContact SET Contact_Address2=?, Contact_Address=?, Contact_Phone=? "
                                  "WHERE Contact_CustomerCode = ")
                + LongToText(code),
            { TrimAndCut(dlg.m_strAddress2, 100), TrimAndCut(dlg.m_strAddress, 100),
                PhoneNumber::Read(dlg.m_strPhone, PhoneNumber::kPhoneWidth) });
    CTariffStore::AttachPending(db, code, dlg.PendingTariffs());
    // A failed contacts' update or price-list attach leaves the transaction uncommittable: Commit rolls the
    // customer back with them and shows 61446.
    if (!db.Commit())
        return 0;
    return code;
}

// A row from any of the four selects is enough to refuse the delete. Quotes, the TblWork rows with
// Work_IsOffer True, do not count, because DeleteCustomer removes them itself.
QString CCustomerListDlg::CustomerInUseSql(long code)
{
    const QString n = LongToText(code);
    return QStringLiteral("SELECT Invoice_Code FROM TblInvoice WHERE Invoice_CustomerCode = ") + n
        + QStringLiteral(" UNION SELECT Invoice_Code FROM TblInvoiceRec WHERE Invoice_CustomerCode = ") + n
        + QStringLiteral(" UNION SELECT Invoice_Code FROM TblInvoiceDeal WHERE Invoice_CustomerCode = ") + n
        + QStringLiteral(" UNION SELECT Work_Code FROM TblWork WHERE Work_IsOffer = False AND Work_CustomerCode = ")
        + n;
}

// Code 0, an empty selection, is ignored. With ask false the customer is deleted without a
// question, though the check for works and invoices still applies.
void CCustomerListDlg::DeleteCustomer(bool ask, long code)
{
    if (code == 0)
        return;
    if (ask && ShowMessage(QStringLiteral("האם למחוק את הלקוח?"), true, true) != IDOK)
        return;
    // The order of the statements matters: the file rows are found through the customer's TblWork
    // rows, so they must go before the quotes. Once the quotes were gone, the subquery would find
    // nothing and the file rows would remain.
    const QString n = LongToText(code);
    // The customer's contacts, the file rows of its quotes (its only TblWork rows once the check has
    // passed; the files themselves stay on disk), its quotes, and the customer. Its price lists stay.
    // The check runs in the delete's transaction: a work another PC saves for the customer meanwhile
    // either lands before it (and refuses the delete) or waits for the delete (and finds no customer).
    const bool deleted = DeleteUnlessInUse(CustomerInUseSql(code),
        QStringLiteral("לא ניתן למחוק לקוח שיש לו עבודות ו/או חשבוניות במערכת"),
        { QStringLiteral("DELETE FROM TblContact WHERE Contact_CustomerCode = ") + n,
            QStringLiteral("DELETE FROM TblWorkFile WHERE WorkFile_WorkCode IN "
                           "(SELECT Work_Code FROM TblWork WHERE Work_CustomerCode = ")
                + n + u')',
            QStringLiteral("DELETE FROM TblWork WHERE Work_IsOffer = True AND Work_CustomerCode = ") + n,
            QStringLiteral("DELETE FROM TblCustomer WHERE Customer_Code = ") + n });
    if (deleted)
        RemoveRecordRow(code);
    ShowRowCount();
}

void CCustomerListDlg::OnContacts()
{
    const long code = GetSelectedCode();
    if (code == 0)
        return;
    CWaitCursor wait;
    CContactListDlg contacts;
    contacts.m_nCustomerFilter = code;
    contacts.m_bAddNew = false;
    contacts.DoModal();
}

// Does nothing without a selected customer or an installed opener.
void CCustomerListDlg::OnWorks()
{
    const long code = GetSelectedCode();
    if (code != 0 && worksOpener())
        worksOpener()(code);
}

// Unlike OnWorks, this calls the opener even when no customer is selected, with code 0, so an
// installed opener must be able to take 0.
void CCustomerListDlg::OnQuotes()
{
    if (quotesOpener())
        quotesOpener()(GetSelectedCode());
}

// Runs after the base so that its own result stands: a works or quotes button without an opener
// stays disabled even when a row is selected.
void CCustomerListDlg::updateRowButtons()
{
    CRecordListDlg::updateRowButtons();
    if (!worksOpener())
        GetDlgItem(IDC_CUSTOMER_WORKS)->EnableWindow(false);
    if (!quotesOpener())
        GetDlgItem(IDC_CUSTOMER_QUOTES)->EnableWindow(false);
}

// The choice is stored at the click, so it holds however the list is closed. OnInitDialog ticks
// the box again only for the value 1.
void CCustomerListDlg::OnShowAtStartup()
{
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("OnLoad"), IsDlgButtonChecked(IDC_SHOW_AT_STARTUP) ? 1 : 0);
}

// The wait cursor also covers the filling of the list, which OnInitDialog does before it opens the
// details.
void CCustomerListDlg::OpenDetails(long code)
{
    CWaitCursor wait;
    CCustomerListDlg customers;
    customers.m_nOpenCode = code;
    customers.m_bAddNew = false;
    customers.DoModal();
}

// The exists flag is written only when the result is true, so a caller must test the result before
// it reads the flag.
bool CCustomerListDlg::CustomerExists(DbOperation& db, long customerCode, bool& exists)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Customer_Code FROM TblCustomer WHERE Customer_Code = ") + LongToText(customerCode)))
        return false;
    exists = !rs.IsEOF();
    return true;
}

void CCustomerListDlg::ShowCustomerGone()
{
    ShowMessage(QStringLiteral("הלקוח אינו קיים עוד במערכת."));
}

// The name is cut to 50 characters just as SaveCustomer stores it: of a 60-character name the
// first 50 are compared, so two long names that differ only after that count as the same. On
// failure taken keeps the caller's value.
bool CCustomerListDlg::NameTaken(DbOperation& db, const QString& name, bool& taken)
{
    CADORecordset rs;
    if (!db.Query(rs, QStringLiteral("SELECT Customer_Code FROM TblCustomer WHERE Customer_Name = ?"),
            { TrimAndCut(name, 50) }))
        return false;
    taken = !rs.IsEOF();
    return true;
}

void CCustomerListDlg::ShowNameTaken()
{
    ShowMessage(QStringLiteral("קיים כבר לקוח בשם זה."));
}

// Replaces the earlier opener for all later calls; an empty function takes it away again. A list
// already open keeps the button state it set when it opened.
void CCustomerListDlg::SetDocumentListOpener(DocumentListOpener opener)
{
    documentListOpener() = std::move(opener);
}

void CCustomerListDlg::SetWorksOpener(RecordListOpener opener)
{
    worksOpener() = std::move(opener);
}

void CCustomerListDlg::SetQuotesOpener(RecordListOpener opener)
{
    quotesOpener() = std::move(opener);
}

// The three document buttons differ only in the kind passed on. With no row selected the opener
// gets customer code 0.
void CCustomerListDlg::openDocuments(Documents kind)
{
    if (documentListOpener())
        documentListOpener()(kind, GetSelectedCode());
}

void CCustomerListDlg::OnTaxInvoices()
{
    openDocuments(Documents::TaxInvoices);
}

void CCustomerListDlg::OnReceipts()
{
    openDocuments(Documents::Receipts);
}

void CCustomerListDlg::OnDealInvoices()
{
    openDocuments(Documents::DealInvoices);
}
