/*
 * Lists the billing documents of one kind and lets the user filter them, pick one, open one in its
 * details dialog or cancel the marked ones. The filter members feed FillList, which reads the rows
 * from the database. OpenDetails copies a record into the dialog, saves it from a callback that
 * runs before the dialog closes, then corrects the one row and hands the document to the print
 * hook. Rows carry the document's code as item data, while the number column shows that code plus
 * the kind's offset; selecting, cancelling and opening work by code.
 */
#include "billing/lists/DocumentListDlg.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/details/ProvisionalPayments.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/ListAmountText.h"
#include "common/ListDateText.h"
#include "common/ListNumberText.h"
#include "common/MessageDlg.h"
#include "common/SqlTrace.h"
#include "common/TextHelpers.h"
#include "platform/afx/AfxConst.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

#include <algorithm>

namespace {
// These texts are also values: m_strOpenState holds the text picked in the combo, and FillList
// compares it with kOpen and kClosed. kAll matches neither, so it filters nothing.
const QString kAll = QStringLiteral("הכל");
const QString kOpen = QStringLiteral("פתוחה");
const QString kClosed = QStringLiteral("סגורה");
const QString kCountPrefix = QStringLiteral("כמות תוצאות: ");

CDocumentListDlg::Printer& printer()
{
    // One hook shared by the list dialogs, created at first use. It stays empty until SetPrinter
    // is called, so OpenDetails tests it before printing.
    static CDocumentListDlg::Printer hook;
    return hook;
}

RecordListLayout layoutOf(const DocumentListKind& kind)
{
    RecordListLayout layout;
    layout.listId = IDC_LIST_ROWS;
    layout.addId = IDC_LIST_ADD;
    layout.editId = IDC_LIST_EDIT;
    layout.deleteId = IDC_LIST_DELETE;
    layout.countLabelId = IDC_LIST_COUNT;
    layout.rowButtons = { IDC_LIST_EDIT, IDC_LIST_DELETE };
    layout.imageButtons = { { IDC_LIST_ADD, IDB_ADD }, { IDC_LIST_EDIT, IDB_EDIT }, { IDCANCEL, IDB_CLOSE },
        { IDC_LIST_DELETE, IDB_DELETE }, { kind.helpButtonId, IDB_HELP } };
    // The rest of the code addresses these columns from 1: date 1, amount 2, status 3, subject 4,
    // number 5, customer 6. A change of order must be followed in FillList, OnSelect, showSavedRow
    // and CancelMarked.
    layout.columns
        = { { QStringLiteral("תאריך הפקה"), 0.15, SortKind::Date }, { QStringLiteral("סכום"), 0.12, SortKind::Amount },
              { QStringLiteral("סטטוס"), 0.15, SortKind::Text }, { QStringLiteral("נושא"), -1, SortKind::Text },
              { QStringLiteral("מספר"), 0.12, SortKind::Number }, { QStringLiteral("לקוח"), 0.22, SortKind::Text } };
    if (kind.IsTax())
        layout.columns.append({ QString(), 0, SortKind::Text }); // the receipt that paid the invoice
    layout.placeholderColumn = 6;
    return layout;
}

QString dateText(const QDateTime& date)
{
    // A date in 1970 counts as no date and shows empty, as an invalid one does.
    return date.isValid() && date.date().year() != 1970 ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The record members go into the dialog and come back out under the same names.
void toDialog(const InvoiceRecord& r, CInvoiceDetailsDlg& d)
{
    d.m_version = r.version;
    d.m_nCustomerCode = r.customerCode;
    d.m_strSubject = r.subject;
    if (r.issue.isValid()) // a new document keeps the dialog's dates (today)
        d.m_dtIssue = r.issue;
    if (r.due.isValid())
        d.m_dtDue = r.due;
    d.m_nStatusCode = r.statusCode;
    d.m_nCurr1Code = r.curr1Code;
    d.m_strCurr1Name = r.curr1Name;
    d.m_nCurr2Code = r.curr2Code;
    d.m_strCurr2Name = r.curr2Name;
    d.m_bAbroad = r.abroad;
    d.m_nExtraType = r.extraType;
    d.m_strComment = r.comment;
    d.m_fRate = r.rate;
    d.m_strExtraDesc = r.extraDesc;
    d.m_fExtraSum = r.extraSum;
    d.m_nPrinted = r.printed;
    d.m_fVatRate = r.vatRate;
    d.m_fDiscountPercent = r.discountPercent;
    d.m_bUseCurr = r.useCurr;
    d.m_nLastRateUpdate = r.lastRateUpdate;
    d.m_nDealTypeCode = r.dealTypeCode;
    d.m_bArchived = r.archived;
    d.m_fNet = r.net;
    d.m_fVat = r.vat;
    d.m_fTotal = r.total;
    d.m_fTotalNis = r.totalNis;
}

InvoiceRecord fromDialog(const CInvoiceDetailsDlg& d)
{
    // The version is not copied here, nor what a single kind adds: OpenDetails fills those in
    // before the save. The currency names and the abroad mark go to the dialog but do not come
    // back.
    InvoiceRecord r;
    r.code = d.m_nCode;
    r.customerCode = d.m_nCustomerCode;
    r.subject = d.m_strSubject;
    r.issue = d.m_dtIssue;
    r.due = d.m_dtDue;
    r.statusCode = d.m_nStatusCode;
    r.curr1Code = d.m_nCurr1Code;
    r.curr2Code = d.m_nCurr2Code;
    r.comment = d.m_strComment;
    r.rate = d.m_fRate;
    r.rateChanged = d.m_bRateChanged;
    r.extraDesc = d.m_strExtraDesc;
    r.extraSum = d.m_fExtraSum;
    r.extraType = d.m_nExtraType;
    r.workCodes = d.m_strWorkCodes;
    r.printed = d.m_nPrinted;
    r.vatRate = d.m_fVatRate;
    r.discountPercent = d.m_fDiscountPercent;
    r.useCurr = d.m_bUseCurr;
    r.archived = d.m_bArchived;
    r.archiveChanged = d.m_bArchiveChanged;
    r.lastRateUpdate = d.m_nLastRateUpdate;
    r.dealTypeCode = d.m_nDealTypeCode;
    r.net = d.m_fNet;
    r.vat = d.m_fVat;
    r.total = d.m_fTotal;
    r.totalNis = d.m_fTotalNis;
    return r;
}
}

// The base class is built before m_store exists, so the layout comes from the kind passed in.
CDocumentListDlg::CDocumentListDlg(const DocumentListKind& kind)
    : CRecordListDlg(kind.templateId, layoutOf(kind))
    , m_store(kind)
{
}

CDocumentListDlg::~CDocumentListDlg() = default;

void CDocumentListDlg::SetPrinter(Printer hook)
{
    printer() = std::move(hook);
}

int CDocumentListDlg::ShowMessage(const QString& text, bool cancel, bool yesNo)
{
    return ::ShowMessage(text, cancel, yesNo);
}

const QString& CDocumentListDlg::CancelledName()
{
    static const QString name = QStringLiteral("מבוטל");
    return name;
}

void CDocumentListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CDocumentListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CDocumentListDlg::OnClear);
    MapClicked(IDC_INVOICES_SELECT, &CDocumentListDlg::OnSelect);
    MapClicked(IDC_INVOICES_SELECT_CLOSE, &CDocumentListDlg::OnSelectModeClose);
    MapClicked(Kind().helpButtonId, &CDocumentListDlg::OnHelp);
}

void CDocumentListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INVOICES_CUSTOMER, m_comboCustomer);
    DDX_Control(pDX, IDC_INVOICES_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_INVOICES_OPEN_STATE, m_comboOpenState);
}

bool CDocumentListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog(); // pictures and columns
    applyCaptions();
    if (m_bSelectMode) {
        for (int id : { IDC_LIST_ADD, IDC_LIST_EDIT, int(IDCANCEL), IDC_LIST_DELETE })
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : { IDC_INVOICES_SELECT_CLOSE, IDC_INVOICES_SELECT })
            GetDlgItem(id)->ShowWindow(SW_SHOW);
    }
    // Clearing the flag makes GetNumberOffset read the offset afresh for this run; FillList needs
    // it for the number column.
    m_offsetRead[Kind().index] = false;
    GetNumberOffset(Kind());
    FillFilterCombos();
    int status = 0;
    if (m_bUnpaidOnly) {
        status = 1; // the unpaid status
        // A status missing from the combo gives the first item instead of a negative index; the
        // list below is filtered by status 1 either way.
        m_comboStatus.SetCurSel(std::max(0, m_comboStatus.FindItemData(1)));
    }
    FillList(m_nCustomerCode, status, m_bShowArchived);
    InitKindControls();
    if (m_bShowArchived)
        CheckDlgButton(Kind().archiveBoxId, BST_CHECKED);
    if (m_strOpenState == kOpen)
        m_comboOpenState.SetCurSel(1);
    if (m_bAddNew)
        OpenDetails(true);
    // Here the list serves to open one document and then closes, whether or not the document was
    // found. FillList leaves the archive condition out when m_nCode is set, so an archived
    // document can be found too.
    if (m_nCode != 0) {
        // A code the list does not show opens nothing: never another document in its place.
        SelectItemByCode(m_nCode);
        if (GetSelectedCode() == m_nCode)
            OpenDetails(false);
        EndDialog(IDCANCEL);
    }
    return true;
}

void CDocumentListDlg::applyCaptions()
{
    auto captions = [this](const QString& title, const QString& word) {
        SetWindowText(title);
        SetDlgItemText(IDC_LIST_ADD, QStringLiteral("הוסף ") + word);
        SetDlgItemText(IDC_LIST_EDIT, QStringLiteral("ערוך ") + word);
        SetDlgItemText(IDC_LIST_DELETE, QStringLiteral("מחק ") + word);
    };
    // A deal list with proformaAsInvoice set keeps the template's captions, as a tax invoice list
    // does. A receipt list without secondDoc changes its title but keeps the button texts.
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    if (Kind().IsDeal() && !kinds.proformaAsInvoice) {
        captions(QStringLiteral("חשבונות עסקה"), QStringLiteral("חשבון"));
        SetDlgItemText(Kind().archiveBoxId, QStringLiteral("הצג גם חשבונות בארכיון"));
    } else if (Kind().IsReceipt()) {
        if (kinds.secondDoc)
            captions(QStringLiteral("קבלות"), QStringLiteral("קבלה"));
        else
            SetWindowText(QStringLiteral("חשבוניות מס/קבלה"));
    }
}

int CDocumentListDlg::GetNumberOffset(const DocumentListKind& kind)
{
    // The list's own kind has its offset in m_nNumberOffset, which FillList adds directly; the
    // other kinds are kept by index. The reference lets the read below store into whichever was
    // chosen.
    int& offset = kind.index == Kind().index ? m_nNumberOffset : m_otherOffsets[kind.index];
    if (!m_offsetRead[kind.index]) { // once: an offset of 0 is not read again on every fill
        offset = CInvoiceStore::GetNumberOffset(kind);
        m_offsetRead[kind.index] = true;
    }
    return offset;
}

// ---- Filling ----

bool CDocumentListDlg::FillFilterCombos()
{
    DbOperation db;
    db.SetTraced(false);
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer ORDER BY Customer_Name")))
        return false;
    m_comboCustomer.ResetContent();
    m_comboCustomer.SetItemData(m_comboCustomer.AddString(kAll), 0);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        const int index = m_comboCustomer.AddString(name);
        m_comboCustomer.SetItemData(index, code);
        if (code == m_nCustomerCode)
            m_comboCustomer.SetCurSel(index);
    }
    rs.CloseRecordset();
    const QString statuses = Kind().IsReceipt()
        ? QStringLiteral(
            "SELECT Status_Code, Status_Name FROM TblInvoiceStatus WHERE Status_Name <> 'לא שולם' ORDER BY "
            "Status_Name")
        : QStringLiteral("SELECT Status_Code, Status_Name FROM TblInvoiceStatus ORDER BY Status_Name");
    if (!db.Query(rs, statuses))
        return false;
    m_comboStatus.ResetContent();
    m_comboStatus.SetItemData(m_comboStatus.AddString(kAll), 0);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
        rs.ReadTextField(QStringLiteral("Status_Name"), name);
        m_comboStatus.SetItemData(m_comboStatus.AddString(name), code);
    }
    rs.CloseRecordset();
    if (Kind().IsReceipt()) {
        // Payments of no receipt, and those of a receipt entry that never ended, once they are old: a
        // receipt being entered, here or on another computer, keeps its payments under its own key.
        db.Execute(QStringLiteral("DELETE FROM TblPay WHERE Pay_InvoiceCode = 0"));
        CProvisionalPayments::ClearAbandoned(db, Clock::Now());
    }
    m_comboOpenState.ResetContent();
    for (const QString& state : { kAll, kOpen, kClosed })
        m_comboOpenState.AddString(state);
    return true;
}

// Builds one statement from the filters and streams its rows into the list. A failure before
// BeginFill returns with the rows shown so far still in place.
bool CDocumentListDlg::FillList(int customerCode, int statusCode, int showArchived)
{
    DbOperation db;
    if (!db.Open())
        return false;
    GetNumberOffset(Kind());
    const QString t = Kind().table;
    // The inner join leaves out a document whose customer is missing. The left join keeps one
    // without a status, but the open and closed filters below both drop it, since null equals
    // neither 1 nor 0.
    QString sql
        = QStringLiteral("SELECT TblCustomer.Customer_Name, %1%2.Invoice_Code, %2.Invoice_WithVat, "
                         "%2.Invoice_Desc, TblStatus.Status_Name, %2.Invoice_IssueDate FROM (%2 INNER JOIN "
                         "TblCustomer ON %2.Invoice_CustomerCode = TblCustomer.Customer_Code)  left join "
                         "TblInvoiceStatus TblStatus on %2.Invoice_StatusCode = TblStatus.Status_Code WHERE 1=1 ")
              .arg(Kind().IsTax() ? QStringLiteral("TblInvoice.Invoice_RecCode, ") : QString(), t);
    if (customerCode > 0)
        sql += QStringLiteral(" AND TblCustomer.Customer_Code = ") + IntToText(customerCode);
    if (statusCode > 0)
        sql += QStringLiteral(" AND %1.Invoice_StatusCode = ").arg(t) + IntToText(statusCode);
    if (m_strOpenState == kOpen)
        sql += QStringLiteral(" AND TblStatus.Status_IsOpen = 1");
    else if (m_strOpenState == kClosed)
        sql += QStringLiteral(" AND TblStatus.Status_IsOpen = 0");
    // A document asked for by code or by list must be found even when archived. A null mark counts
    // as not archived. This has to stand before the list is cleared below.
    if (showArchived == 0 && m_nCode == 0 && m_strCodeList.isEmpty())
        sql += QStringLiteral(" AND (%1.Invoice_Archived = 0 OR %1.Invoice_Archived is null)").arg(t);
    if (!m_strCodeList.isEmpty()) {
        // Only codes go into the statement; a list that holds anything else shows nothing.
        const QString codes = CleanCodeList(m_strCodeList);
        // NULL in the brackets matches no row. The list then serves this one fill: once it is
        // cleared, the next fill goes by the filters alone.
        sql += QStringLiteral(" AND %1.Invoice_Code in (%2)").arg(t, codes.isEmpty() ? QStringLiteral("NULL") : codes);
        m_strCodeList.clear();
    }
    sql += QStringLiteral(" ORDER BY %1.Invoice_Code desc").arg(t);
    CADORecordset rs;
    rs.SetForwardOnly(true); // tens of thousands of rows, read once straight into the list
    if (!db.Query(rs, sql))
        return false;
    BeginFill();
    bool read = true;
    // MoveNext giving false ends the loop as a failed read, distinct from the end of the rows;
    // FinishFill is told which it was.
    for (; read && !rs.IsEOF(); read = rs.MoveNext()) {
        long code = 0, recCode = 0;
        double total = 0;
        // The texts go into the list as stored, without a conversion.
        QUtf8StringView customer, subject, status, issue;
        rs.ReadTextField(QStringLiteral("Customer_Name"), customer);
        rs.ReadLongField(QStringLiteral("Invoice_Code"), code);
        rs.ReadDoubleField(QStringLiteral("Invoice_WithVat"), total);
        rs.ReadTextField(QStringLiteral("Invoice_Desc"), subject);
        rs.ReadTextField(QStringLiteral("Status_Name"), status);
        rs.ReadTextField(QStringLiteral("Invoice_IssueDate"), issue);
        // The texts are held in named objects because AddFillRow is given views of them. Code 12
        // with offset 1000 shows 1012, while the row keeps 12.
        const ListNumberText number(code + m_nNumberOffset);
        const ListAmountText shownTotal(total, 2);
        const ListDateText date(issue);
        if (Kind().IsTax()) {
            rs.ReadLongField(QStringLiteral("Invoice_RecCode"), recCode);
            AddFillRow(code,
                { date.View(), shownTotal.View(), status, subject, number.View(), customer,
                    ListNumberText(recCode).View() });
        } else {
            AddFillRow(code, { date.View(), shownTotal.View(), status, subject, number.View(), customer });
        }
    }
    return FinishFill(db, read);
}

QString CDocumentListDlg::GetMarkedCodes() const
{
    QStringList codes;
    // The search goes on from the row last found and ends at a negative index. Rows with item data
    // 0 stand for no document and are skipped. Marked rows 12 and 15 give "12,15"; no marked row
    // gives an empty text.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (m_list.GetItemData(row) != 0)
            codes << LongToText(m_list.GetItemData(row));
    return codes.join(u',');
}

void CDocumentListDlg::UnselectRow(int row)
{
    m_list.SetItemState(row, 0, LVIS_SELECTED);
}

// ---- Filters and modes ----

void CDocumentListDlg::OnFilter()
{
    // With nothing selected, the open state keeps its earlier text, the status becomes 0 and the
    // customer -1; FillList makes no condition of the last two. The customer stays in its member
    // because OpenDetails starts a new document with it.
    if (m_comboOpenState.GetCurSel() >= 0)
        m_strOpenState = m_comboOpenState.GetLBText(m_comboOpenState.GetCurSel());
    const int status = m_comboStatus.GetCurSel() >= 0 ? int(m_comboStatus.GetItemData(m_comboStatus.GetCurSel())) : 0;
    m_nCustomerCode
        = m_comboCustomer.GetCurSel() >= 0 ? int(m_comboCustomer.GetItemData(m_comboCustomer.GetCurSel())) : -1;
    m_bShowArchived = IsChecked(Kind().archiveBoxId) ? 1 : 0;
    FillList(m_nCustomerCode, status, m_bShowArchived);
}

void CDocumentListDlg::OnClear()
{
    // Cleared along with the controls: a customer left here would still be given to the next new
    // document.
    m_nCustomerCode = 0;
    m_comboCustomer.SetCurSel(-1);
    m_comboOpenState.SetCurSel(-1);
    m_comboStatus.SetCurSel(-1);
    m_strOpenState.clear();
    m_bShowArchived = 0;
    CheckDlgButton(Kind().archiveBoxId, BST_UNCHECKED);
    FillList(0, 0, 0);
}

void CDocumentListDlg::OnSelect()
{
    // The first selected row counts. m_nCode gets the document's code and not the number shown,
    // which has the offset added; column 4 is the subject.
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        m_nCode = int(m_list.GetItemData(row));
        m_strSubject = m_list.GetItemText(row, 4);
    }
    OnOK();
}

void CDocumentListDlg::OnSelectModeClose()
{
    EndDialog(IDCANCEL);
}

void CDocumentListDlg::OnDblClick(const AfxNotify& notify)
{
    if (m_bSelectMode)
        OnSelect();
    else
        CRecordListDlg::OnDblClick(notify);
}

void CDocumentListDlg::OnHelp()
{
    Shell::ShowHelpTopic(
        AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/") + Kind().helpTopic);
}

// ---- A document in its details dialog ----

void CDocumentListDlg::prepareNew(CInvoiceDetailsDlg& dlg, InvoiceRecord& r)
{
    r.code = m_store.GetMaxCode() + 1; // shown while adding; the save gives the real code
    r.vatRate = CInvoiceStore::GetVatPercent();
    // A receipt takes the status its dialog starts with; the other kinds take the store's default.
    if (!Kind().IsReceipt())
        r.statusCode = int(CInvoiceStore::GetDefaultStatus(1));
    else
        r.statusCode = dlg.m_nStatusCode;
    r.comment = CInvoiceStore::LoadDefaultComment(Kind().table);
    int currency = r.curr2Code;
    CInvoiceStore::GetCustomerCurrency(r.customerCode, currency, r.curr1Name, r.abroad);
    // A new document's own currency is its second currency (the details dialog of a deal or tax invoice
    // takes it from the chosen customer); its first currency is the currency of its home-currency columns,
    // so that one added from a customer's list is stored as one issued from works is.
    if (Kind().IsReceipt())
        r.curr2Code = currency;
    r.curr1Code = DocumentAmounts::kFirstCurrency;
}

// Runs one document through its details dialog. A new record gets defaults and a stored one is
// loaded; SetKindMembers comes after the common members, so what it sets stands. The dialog object
// outlives its window, so the steps after DoModal still read the customer, names and print mode
// from it.
void CDocumentListDlg::OpenDetails(bool add)
{
    std::unique_ptr<CInvoiceDetailsDlg> dlg = MakeDetails();
    InvoiceRecord record;
    record.customerCode = std::max(0, m_nCustomerCode);
    record.curr1Code = Kind().IsReceipt() ? 1 : 0;
    record.curr2Code = 0;
    record.statusCode = dlg->m_nStatusCode;
    if (add) {
        prepareNew(*dlg, record);
    } else {
        // Nothing selected opens nothing.
        record.code = GetSelectedCode();
        if (record.code == 0 || !m_store.LoadInvoice(record.code, record))
            return;
    }
    dlg->m_bNew = add;
    dlg->m_nCode = int(record.code);
    dlg->m_nNumberOffset = GetNumberOffset(Kind());
    dlg->m_nPrintMode = 0;
    toDialog(record, *dlg);
    SetKindMembers(*dlg, record);

    // The dialog saves before it closes: a save that is refused leaves it open with what was typed (and the
    // payments its run entered, which belong to it until it closes).
    bool cancel = false;
    bool lockWhenPrinted = false;
    long code = 0;
    dlg->SetBeforeEndOK([&] {
        cancel = dlg->m_bCancelled != 0;
        if (cancel) {
            const long cancelled = CInvoiceStore::GetCancelledStatusCode();
            // When the store gives 0 as the cancelled status, a tax invoice is saved without being
            // cancelled; the other kinds are still cancelled, with status 0.
            if (cancelled != 0 || !Kind().IsTax()) {
                dlg->m_nStatusCode = int(cancelled);
                dlg->m_strStatusName = CancelledName();
            } else {
                cancel = false;
            }
            // A cancelled document is never printed as an original.
            if (dlg->m_nPrintMode == 1)
                dlg->m_nPrintMode = 0;
        } else {
            AdjustStatusBeforeSave(*dlg);
        }
        InvoiceRecord saved = fromDialog(*dlg);
        saved.version = dlg->m_version;
        // A document opened cancelled shows closed, as a printed one does; that is no print of it.
        if (dlg->CancelledAtOpen())
            saved.printed = record.printed;
        ReadKindMembers(*dlg, saved);
        saved.printingOriginal = dlg->m_nPrintMode == 1;
        // An original is locked as printed only once it has printed: the print hand-off marks it then, and a
        // print that fails leaves it as it was.
        lockWhenPrinted = saved.printingOriginal && saved.printed != 0 && record.printed == 0 && printer();
        // A document opened with printed 0 and saved with printed 1 in print mode 1 is stored with
        // 0, and the hook is passed true. Without a hook nothing would mark it later, so 1 is
        // stored at once; one already printed when opened keeps its mark.
        if (lockWhenPrinted)
            saved.printed = 0;
        // For a new document this is the real code, which may differ from the one shown while
        // adding. 0 means the save failed and keeps the dialog open.
        code = m_store.SaveInvoice(saved, add, cancel);
        return code != 0;
    });
    if (dlg->DoModal() != IDOK) {
        // The dialog closed without a save. ReadKindMembers brings the run's payment key into the
        // record, so that Discard can delete the payments stored under it; a key of 0 deletes
        // nothing.
        ReadKindMembers(*dlg, record);
        CProvisionalPayments::Discard(record.provisionalKey);
        if (m_bAddNew)
            EndDialog(IDCANCEL);
        return;
    }
    showSavedRow(add, code, *dlg);
    // A cancelled document is not followed up, but it can still be printed below in a mode other
    // than 1.
    if (!cancel)
        FollowUp(*dlg, code);
    if (dlg->m_nPrintMode != 0) {
        if (!Kind().IsDeal())
            m_store.UpdateWorksVat(code);
        // The pages are in the language the document was issued in, not in what its customer is marked as now.
        if (printer())
            printer()(
                *this, code, dlg->m_nCustomerCode, m_store.PrintsInEnglish(code), dlg->m_nPrintMode, lockWhenPrinted);
    }
}

// Updates the one row without a new fill, so the filters are not applied again. The keys are the
// column numbers of layoutOf.
void CDocumentListDlg::showSavedRow(bool isNew, long code, const CInvoiceDetailsDlg& dlg)
{
    // The total in shekels as stored, as the list's fill shows it (for a document in another currency,
    // not its own total).
    QMap<int, QString> texts = { { 1, dateText(dlg.m_dtIssue) }, { 2, FloatToText(m_store.StoredShekelTotal(code), 2) },
        { 3, dlg.m_strStatusName }, { 4, dlg.m_strSubject }, { 5, LongToText(code + GetNumberOffset(Kind())) },
        { 6, dlg.m_strCustomerName } };
    // A row that is being added gets 0 as its receipt code; a row already listed keeps the receipt
    // it shows.
    if (Kind().IsTax() && (isNew || FindRowByCode(code) < 0))
        texts.insert(7, QStringLiteral("0"));
    ShowSavedRecord(isNew, code, texts);
}

// ---- Cancelling ----

void CDocumentListDlg::DeleteRecord(bool ask)
{
    // The marked documents are cancelled rather than removed, so their rows stay in the list.
    CancelMarked(ask, GetMarkedCodes());
}

bool CDocumentListDlg::CancelMarked(bool ask, const QString& codes)
{
    // A refused question and a failed cancel both return false with the list unchanged.
    if (ask && ShowMessage(QStringLiteral("החשבוניות המסומנות יהפכו למבוטלות. האם להמשיך?"), true, true) != IDOK)
        return false;
    if (!m_store.CancelDocuments(codes))
        return false;
    // The codes are cleaned so that they compare as text with the rows' codes. For 12,15 the rows
    // of these two documents get the cancelled name in column 3; a code without a row is passed
    // over.
    const QStringList list = CleanCodeList(codes).split(u',', Qt::SkipEmptyParts);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (list.contains(LongToText(m_list.GetItemData(row))))
            m_list.SetItemText(row, 3, CancelledName());
    return true;
}
