/*
 * Runs a dashboard of three lists: open works, recently due closed works that no live tax invoice
 * or receipt bills, and unpaid tax and deal invoices. Stored settings go into the controls first,
 * because the fills read the day count and the expired box from the controls and not from the
 * database. Each row carries its work or document code as item data, and the handlers pass that
 * code to the works list or to the document opener. Marked closed works travel as one code list to
 * the works list, which is opened in its issuing mode.
 */
#include "works/TaskManagementDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentKinds.h"
#include "common/ListSorter.h"
#include "common/LiveWorkLinks.h"
#include "common/MessageDlg.h"
#include "common/RecordListDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"
#include "works/DocumentOpener.h"
#include "works/WorkListDlg.h"
#include "works/WorkStore.h"

#include <QRegularExpression>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kNoResults = QStringLiteral("אין תוצאות");
const QString kTaxType = QStringLiteral("מס");
const QString kDealType = QStringLiteral("עסקה");

// The works' columns from a statement whose first columns are Status_IsOpen, Customer_Name, Work_Code,
// Work_Num, Work_Desc, Status_Name, Work_DueDate, Work_IssueDate.
CListCtrl::Row workRow(CADORecordset& rs, const QString& marks)
{
    // Fields are read by position, so a change in kWorkColumns must be followed here. The order of
    // the texts matters too: 0 is the open flag, 1 the due date, 2 the issue date, 6 the work
    // number and 7 the customer, and the overdue colouring, the sorting and the empty-list row
    // rely on these positions.
    const qint64 code = rs.GetFieldValue(2).toLongLong();
    return { .texts
        = { LongToText(rs.GetFieldValue(0).toLongLong()), CWorkListDlg::ListDate(rs.GetFieldValue(6).toString()),
            CWorkListDlg::ListDate(rs.GetFieldValue(7).toString()), marks, rs.GetFieldValue(5).toString(),
            rs.GetFieldValue(4).toString(), LongToText(rs.GetFieldValue(3).toLongLong()),
            rs.GetFieldValue(1).toString() },
        .data = code };
}

// These eight columns take positions 0 to 7, so a column that a caller appends starts at 8.
const QString kWorkColumns
    = QStringLiteral("SELECT TblStatus.Status_IsOpen, TblCustomer.Customer_Name, TblWork.Work_Code, TblWork.Work_Num, "
                     "TblWork.Work_Desc, TblStatus.Status_Name, TblWork.Work_DueDate, TblWork.Work_IssueDate");
// The left join yields a null status for a work whose status code has no row; both fills then drop
// that work, because their tests on Status_IsOpen are not true for null.
const QString kWorkJoins
    = QStringLiteral("(TblWork INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = TblCustomer.Customer_Code) "
                     "LEFT JOIN TblWorkStatus AS TblStatus ON TblWork.Work_StatusCode = TblStatus.Status_Code");
}

CTaskManagementDlg::CTaskManagementDlg()
    : CDialog(IDD_TASK_MANAGEMENT)
{
}

CTaskManagementDlg::~CTaskManagementDlg() = default;

void CTaskManagementDlg::DeclareMessageMap()
{
    MapClicked(IDC_TASK_EDIT_OPEN_WORK, &CTaskManagementDlg::OnEditOpenWork);
    Map(NM_DBLCLK, IDC_TASK_OPEN_WORKS, &CTaskManagementDlg::OnEditOpenWork);
    MapClicked(IDC_TASK_EDIT_CLOSED_WORK, &CTaskManagementDlg::OnEditClosedWork);
    Map(NM_DBLCLK, IDC_TASK_CLOSED_WORKS, &CTaskManagementDlg::OnEditClosedWork);
    MapClicked(IDC_TASK_OPEN_WORKS_LIST, &CTaskManagementDlg::OnWorksList);
    MapClicked(IDC_TASK_CLOSED_WORKS_LIST, &CTaskManagementDlg::OnWorksList);
    MapClicked(IDC_TASK_SELECT_ALL, &CTaskManagementDlg::OnSelectAll);
    MapClicked(IDC_TASK_ISSUE, &CTaskManagementDlg::OnCreateFromMarked);
    MapClicked(IDC_TASK_SAVE_DAYS, &CTaskManagementDlg::OnSaveClosedWorkDays);
    MapClicked(IDC_TASK_SAVE_EXPIRED, &CTaskManagementDlg::OnSaveDisplayExpiredInvoice);
    MapClicked(IDC_TASK_STARTUP, &CTaskManagementDlg::OnStartupBox);
    MapClicked(IDC_TASK_REFRESH, &CTaskManagementDlg::OnRefresh);
    MapClicked(IDC_TASK_EDIT_INVOICE, &CTaskManagementDlg::OnEditInvoice);
    Map(NM_DBLCLK, IDC_TASK_UNPAID, &CTaskManagementDlg::OnEditInvoice);
    MapClicked(IDC_TASK_TAX_INVOICES, &CTaskManagementDlg::OnTaxInvoices);
    MapClicked(IDC_TASK_DEAL_INVOICES, &CTaskManagementDlg::OnDealInvoices);
    // The closed works are the one list whose header clicks are handled here.
    Map(LVN_COLUMNCLICK, IDC_TASK_CLOSED_WORKS, &CTaskManagementDlg::OnHeaderClick);
}

void CTaskManagementDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TASK_OPEN_WORKS, m_listOpen);
    DDX_Control(pDX, IDC_TASK_CLOSED_WORKS, m_listClosed);
    DDX_Control(pDX, IDC_TASK_UNPAID, m_listUnpaid);
    DDX_Control(pDX, IDC_TASK_ISSUE, m_btnIssue);
}

bool CTaskManagementDlg::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches the list and
    // button members used below.
    CDialog::OnInitDialog();
    // The invoices open in the document lists, which install their opener when the program starts.
    for (int id : { IDC_TASK_EDIT_INVOICE, IDC_TASK_TAX_INVOICES, IDC_TASK_DEAL_INVOICES })
        GetDlgItem(id)->EnableWindow(CDocumentOpener::Installed());
    // Must precede the fills: FillClosedWithoutInvoice reads the day field, and FillUnpaidInvoices
    // reads the expired box.
    LoadDashboardSettings();
    InitColumns();
    FillOpenWorks();
    FillClosedWithoutInvoice();
    FillUnpaidInvoices();
    // 2 is the value OnStartupBox writes for a ticked box; any other value leaves it clear.
    if (AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("OnLoad"), 0) == 2)
        CheckDlgButton(IDC_TASK_STARTUP, BST_CHECKED);
    FillIssueButton();
    return true;
}

void CTaskManagementDlg::LoadDashboardSettings()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Value_LngValue, Value_IntValue, Value_Desc FROM TblValue WHERE Value_Desc = "
                           "'ClosedWorkNoInvoiceDays' OR Value_Desc = 'DisplayExpiredInvoice'")))
        return;
    // These defaults stand when a row is missing. Zero days keeps only closed works due today or
    // later.
    long days = 0;
    int expiredOnly = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString key;
        rs.ReadTextField(QStringLiteral("Value_Desc"), key);
        // The query returns only two keys, so whatever is not the day count is the expired flag.
        // Each value sits in its own column, one long and one int.
        if (key.compare(QLatin1String("ClosedWorkNoInvoiceDays"), Qt::CaseInsensitive) == 0)
            rs.ReadLongField(QStringLiteral("Value_LngValue"), days);
        else
            rs.ReadIntField(QStringLiteral("Value_IntValue"), expiredOnly);
    }
    SetDlgItemText(IDC_TASK_DAYS, LongToText(days));
    CheckDlgButton(IDC_TASK_EXPIRED_ONLY, expiredOnly != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CTaskManagementDlg::InitColumns()
{
    // Both work lists take the same columns, which is why workRow can serve both.
    CRecordListDlg::MakeColumns(m_listOpen, CWorkListDlg::Columns());
    CRecordListDlg::MakeColumns(m_listClosed, CWorkListDlg::Columns());
    // These columns show texts 1 to 7 of a row, because text 0 holds the document code. The type
    // is therefore column 6, where OnEditInvoice looks for it, and the customer is column 7, as in
    // the work lists.
    CRecordListDlg::MakeColumns(m_listUnpaid,
        {
            { QStringLiteral("תאריך תשלום"), 0.15, SortKind::Date },
            { QStringLiteral("סכום"), 0.10, SortKind::Amount },
            { QStringLiteral("סטטוס"), 0, SortKind::Text },
            { QStringLiteral("תיאור"), -1, SortKind::Text },
            { QStringLiteral("מספר"), 0.10, SortKind::Number },
            { QStringLiteral("סוג"), 0.10, SortKind::Text },
            { QStringLiteral("לקוח"), 0.22, SortKind::Text },
        });
}

void CTaskManagementDlg::FillIssueButton()
{
    // The order of the items is fixed: OnCreateFromMarked turns the position into a document type,
    // and the position itself is stored in the profile.
    m_btnIssue.AddItem(QStringLiteral("צור חש' עסקה מהעבודות המסומנות"));
    m_btnIssue.AddItem(QStringLiteral("צור חשבונית מס מהעבודות המסומנות"));
    m_btnIssue.AddItem(DocumentKinds::ReceiptIsSeparate() ? QStringLiteral("צור קבלה מהעבודות המסומנות")
                                                          : QStringLiteral("צור חש' מס/קבלה מהעבודות המסומנות"));
    m_btnIssue.SetCurSel(AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("WorkInvoice"), 0));
}

// Replaces a list's whole content. A list without rows gets one placeholder row with code 0, so
// opening it acts like a request for the plain list.
void CTaskManagementDlg::ShowRows(CListCtrl& list, const QList<CListCtrl::Row>& rows)
{
    list.DeleteAllItems();
    if (rows.isEmpty()) {
        const int row = list.InsertItem(0, QStringLiteral("0"));
        list.SetItemData(row, 0);
        list.SetItemText(row, 7, kNoResults);
        return;
    }
    list.AppendRows(rows);
    // Selecting the first row gives the edit buttons a record to work on at once. OnSelectAll
    // allows for this single selection.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Rows are built in full before the list is touched, so a failed read returns false and leaves the
// earlier rows on screen.
bool CTaskManagementDlg::FillOpenWorks()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open())
        return false;
    // The documents that bill each work now; a cancelled one's links stay with it.
    const auto [tax, receipt, deal] = LiveWorkLinks::Tables(LiveWorkLinks::CancelledStatus(db));
    // The three inserted texts stand where a table would, while the rest of the statement still
    // says TblInvoiceWork, TblInvoiceRecWork and TblInvoiceDealWork, so each text must go by that
    // name. Left joins keep works that have no document; their codes come back null and convert to
    // 0.
    if (!db.Query(rs,
            kWorkColumns
                + QStringLiteral(", TblInvoiceWork.InvoiceWork_InvoiceCode AS Invoice_Code, "
                                 "TblInvoiceRecWork.InvoiceWork_InvoiceCode AS InvoiceRec_Code, "
                                 "TblInvoiceDealWork.InvoiceWork_InvoiceCode AS InvoiceDeal_Code FROM (((")
                + kWorkJoins
                + QStringLiteral(") LEFT JOIN %1 ON TblWork.Work_Code = TblInvoiceWork.InvoiceWork_WorkCode) "
                                 "LEFT JOIN %2 ON TblWork.Work_Code = "
                                 "TblInvoiceRecWork.InvoiceWork_WorkCode) LEFT JOIN %3 ON "
                                 "TblWork.Work_Code = TblInvoiceDealWork.InvoiceWork_WorkCode "
                                 "WHERE TblWork.Work_IsOffer = FALSE AND TblStatus.Status_IsOpen = 1 "
                                 "ORDER BY TblWork.Work_Code DESC")
                      .arg(tax, receipt, deal)))
        return false;
    // The select puts tax at position 8, receipt at 9 and deal at 10, but MarksOf is given deal,
    // tax and receipt in that order.
    QList<CListCtrl::Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << workRow(rs,
            CWorkListDlg::MarksOf(
                rs.GetFieldValue(10).toLongLong(), rs.GetFieldValue(8).toLongLong(), rs.GetFieldValue(9).toLongLong()));
    ShowRows(m_listOpen, rows);
    // Row numbers match the list only because ShowRows has just added the rows in this order.
    // Looping over rows rather than list items also skips the placeholder.
    for (int row = 0; row < rows.size(); ++row)
        if (CWorkListDlg::IsOverdue(rows[row].texts.value(1), rows[row].texts.value(0)))
            m_listOpen.SetCellColors(row, 1, QColor(255, 0, 0), QColor(255, 255, 0));
    return true;
}

bool CTaskManagementDlg::FillClosedWithoutInvoice()
{
    // The day field holds digits only; any other text counts as an empty field, which cannot run.
    const QString dayText = GetDlgItemText(IDC_TASK_DAYS).trimmed();
    // Nine digits at most keep the number within a 32-bit long: 999999999 is below 2147483647.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    DbOperation db;
    if (!db.Open())
        return false;
    // Bad text shows a message and leaves the list as it was. It is tested after the connection
    // opens, so without a database no message about the field appears.
    if (!digits.match(dayText).hasMatch()) {
        ShowMessage(LoadString(IDS_RECORD_ERROR));
        return false;
    }
    CADORecordset rs;
    const auto [tax, receipt, deal] = LiveWorkLinks::Tables(LiveWorkLinks::CancelledStatus(db));
    // A deal invoice does not remove a work from this list, but a live tax invoice or receipt
    // does. Both subqueries leave out nulls, because a single null inside NOT IN would keep the
    // condition from ever being true and empty the list. The window has a lower bound only: with
    // 30 days on 15 March 2024, works due from 14 February 2024 onwards are shown, future ones
    // included. The date literal is written month first, as the # form expects.
    if (!db.Query(rs,
            kWorkColumns + QStringLiteral(", TblInvoiceDealWork.InvoiceWork_WorkCode AS InvoiceDeal_Code FROM (")
                + kWorkJoins
                + QStringLiteral(") LEFT JOIN %1 ON TblWork.Work_Code = "
                                 "TblInvoiceDealWork.InvoiceWork_WorkCode WHERE TblWork.Work_IsOffer = FALSE AND "
                                 "TblStatus.Status_IsOpen = 0 AND TblStatus.Status_Name <> ? AND TblWork.Work_Code NOT "
                                 "IN (SELECT InvoiceWork_WorkCode FROM %2 WHERE InvoiceWork_WorkCode IS "
                                 "NOT NULL) AND TblWork.Work_Code NOT IN (SELECT InvoiceWork_WorkCode FROM "
                                 "%3 WHERE InvoiceWork_WorkCode IS NOT NULL) AND "
                                 "(TblWork.Work_Archived = 0 "
                                 "OR TblWork.Work_Archived is null) AND TblWork.Work_DueDate >= dateadd('d', -")
                      .arg(deal, tax, receipt)
                + LongToText(dayText.toLong()) + QStringLiteral(", #")
                + Clock::Today().toString(QStringLiteral("MM/dd/yyyy"))
                + QStringLiteral("#) ORDER BY TblWork.Work_Code DESC"),
            { QStringLiteral("מבוטל") }))
        return false;
    QList<CListCtrl::Row> rows;
    // Position 8 is the work code from the deal link, used only as a yes or no. Works with a tax
    // invoice or receipt are already filtered out, so the deal mark is the only one possible.
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << workRow(rs, rs.GetFieldValue(8).toLongLong() != 0 ? QStringLiteral("עס") : QString());
    ShowRows(m_listClosed, rows);
    return true;
}

bool CTaskManagementDlg::FillUnpaidInvoices()
{
    // The offsets turn codes into printed numbers and are kept after the first read. Zero means
    // not read yet, so an offset that really is 0 is fetched again on each fill.
    if (m_nTaxNumberOffset == 0)
        m_nTaxNumberOffset = CWorkStore::GetNumberOffset(QStringLiteral("MinInvoice"));
    if (m_nDealNumberOffset == 0)
        m_nDealNumberOffset = CWorkStore::GetNumberOffset(QStringLiteral("MinInvoiceDeal"));
    // Due today counts as passed, whatever time of day the due date carries: a document's dates keep
    // the time they were entered at.
    const QString expired = IsDlgButtonChecked(IDC_TASK_EXPIRED_ONLY)
        ? QStringLiteral(" AND %1.Invoice_DueDate < DateAdd('d', 1, Date())")
        : QString();
    // Every %1 is replaced by the document table in one step, so the expired condition, which also
    // contains %1, has to be appended before arg is called. Each half of the union takes two
    // parameters, the type and the status name, hence four values in the query. The type column
    // also keeps a tax and a deal invoice with equal fields apart, since UNION drops identical
    // rows.
    const QString select = QStringLiteral(
        "SELECT ? AS InvoiceType, TblCustomer.Customer_Name, %1.Invoice_Code, %1.Invoice_WithVat, %1.Invoice_Desc, "
        "TblInvoiceStatus.Status_Name, %1.Invoice_IssueDate, %1.Invoice_DueDate FROM (%1 INNER JOIN TblCustomer ON "
        "%1.Invoice_CustomerCode = TblCustomer.Customer_Code) LEFT JOIN TblInvoiceStatus ON %1.Invoice_StatusCode = "
        "TblInvoiceStatus.Status_Code WHERE TblInvoiceStatus.Status_Name = ?");
    const QString unpaid = QStringLiteral("לא שולם");
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            (select + expired).arg(QStringLiteral("TblInvoice")) + QStringLiteral(" UNION ")
                + (select + expired).arg(QStringLiteral("TblInvoiceDeal"))
                + QStringLiteral(" ORDER BY Invoice_DueDate DESC"),
            { kTaxType, unpaid, kDealType, unpaid }))
        return false;
    QList<CListCtrl::Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString type = rs.GetFieldValue(0).toString();
        const qint64 code = rs.GetFieldValue(2).toLongLong();
        // Each kind has its own offset: code 5 with an offset of 1000 is shown as 1005. The item
        // data keeps the bare code, which is what opening a document needs.
        const long offset = type == kTaxType ? m_nTaxNumberOffset : m_nDealNumberOffset;
        rows << CListCtrl::Row { .texts
            = { LongToText(code), CWorkListDlg::ListDate(rs.GetFieldValue(7).toString()),
                FloatToText(rs.GetFieldValue(3).toDouble(), 2), rs.GetFieldValue(5).toString(),
                rs.GetFieldValue(4).toString(), LongToText(code + offset), type, rs.GetFieldValue(1).toString() },
            .data = code };
    }
    ShowRows(m_listUnpaid, rows);
    return true;
}

long CTaskManagementDlg::SelectedCode(const CListCtrl& list)
{
    // Only the first selected row counts. With no selection the result is 0, the same value
    // OnWorksList passes, so the edit buttons then open the works list without a particular work.
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? 0 : long(list.GetItemData(row));
}

void CTaskManagementDlg::OpenWork(long code)
{
    CWaitCursor wait;
    CWorkListDlg works;
    // The code has to be set before DoModal, which returns only when the works list closes.
    works.m_nWorkCode = code;
    works.DoModal();
}

void CTaskManagementDlg::OnEditOpenWork()
{
    OpenWork(SelectedCode(m_listOpen));
}

void CTaskManagementDlg::OnEditClosedWork()
{
    OpenWork(SelectedCode(m_listClosed));
}

void CTaskManagementDlg::OnWorksList()
{
    OpenWork(0);
}

void CTaskManagementDlg::OpenTaxInvoice(long code)
{
    CDocumentOpener::OpenDocument(QStringLiteral("TblInvoice"), code);
}

void CTaskManagementDlg::OpenDealInvoice(long code)
{
    CDocumentOpener::OpenDocument(QStringLiteral("TblInvoiceDeal"), code);
}

void CTaskManagementDlg::OnEditInvoice()
{
    // Tax and deal invoices share this list and their codes can coincide, so the type text in
    // column 6 decides which table is opened. No selection, or the placeholder with its blank
    // type, leads to the plain deal invoice list.
    const int row = m_listUnpaid.GetNextItem(-1, LVNI_SELECTED);
    const long code = row < 0 ? 0 : long(m_listUnpaid.GetItemData(row));
    if (row >= 0 && m_listUnpaid.GetItemText(row, 6) == kTaxType)
        OpenTaxInvoice(code);
    else
        OpenDealInvoice(code);
}

void CTaskManagementDlg::OnTaxInvoices()
{
    OpenTaxInvoice(0);
}

void CTaskManagementDlg::OnDealInvoices()
{
    OpenDealInvoice(0);
}

void CTaskManagementDlg::OnSelectAll()
{
    // Works as a toggle. One selected row counts as nothing chosen yet, because a filled list
    // starts with its first row selected: of five rows with one selected, the first click selects
    // all five, and the next clears them and leaves only the first.
    const bool selectEvery = m_listClosed.GetSelectedCount() <= 1;
    for (int row = 0; row < m_listClosed.GetItemCount(); ++row)
        m_listClosed.SetItemState(row, selectEvery ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (!selectEvery && m_listClosed.GetItemCount() > 0)
        m_listClosed.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

QString CTaskManagementDlg::GetMarkedWorkCodes() const
{
    QList<long> codes;
    // Starts before the first row and continues from each hit until a negative row ends the loop.
    // The codes follow the order now on screen, so sorting the list changes their order.
    for (int row = m_listClosed.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listClosed.GetNextItem(row, LVNI_SELECTED))
        codes << long(m_listClosed.GetItemData(row));
    return CWorkStore::CodeList(codes);
}

void CTaskManagementDlg::OnCreateFromMarked()
{
    const int position = m_btnIssue.GetCurSel();
    // Stored before the selection is checked, so the choice is remembered even when nothing is
    // issued.
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("WorkInvoice"), position);
    const QString codes = GetMarkedWorkCodes();
    // Nothing marked issues nothing (the works list would otherwise offer every work in view).
    if (codes.isEmpty()) {
        ShowMessage(QStringLiteral("יש לבחור עבודה אחת לפחות"));
        return;
    }
    CWaitCursor wait;
    CWorkListDlg works;
    works.m_bIssueAll = true;
    // The button's order differs from the document types: position 0 (deal) becomes 2, position 1
    // (tax) becomes 0 and position 2 (receipt) becomes 1. Any other position, such as -1 for no
    // choice, falls back to 0. A new button item needs its own case here.
    works.m_nDocType = position == 0 ? 2 : (position == 1 ? 0 : (position == 2 ? 1 : 0));
    works.m_bWithoutDoc = 1;
    works.m_strState = QStringLiteral("סגורה");
    // Limits the works list to the marked works; like the other members, it must be set before
    // DoModal.
    works.m_strCodeList = codes;
    works.DoModal();
}

void CTaskManagementDlg::OnSaveClosedWorkDays()
{
    const QString dayText = GetDlgItemText(IDC_TASK_DAYS).trimmed();
    // The same pattern as in FillClosedWithoutInvoice, so a day count that is stored can also be
    // used by the fill. Text that fails it is not stored, and the refill below shows the message.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    if (digits.match(dayText).hasMatch()) {
        DbOperation db;
        if (db.Open())
            db.Execute(QStringLiteral("UPDATE TblValue SET Value_LngValue = ") + LongToText(dayText.toLong())
                + QStringLiteral(" WHERE Value_Desc = 'ClosedWorkNoInvoiceDays'"));
    }
    // The refill takes the days from the field, so the list follows the typed value even when the
    // update did not succeed.
    FillClosedWithoutInvoice();
}

void CTaskManagementDlg::OnSaveDisplayExpiredInvoice()
{
    // The box is stored as 1 or 0, and on loading any value but 0 ticks it. The refill reads the
    // box itself and does not depend on the update.
    DbOperation db;
    if (db.Open())
        db.Execute(QStringLiteral("UPDATE TblValue SET Value_IntValue = ")
            + (IsDlgButtonChecked(IDC_TASK_EXPIRED_ONLY) ? QStringLiteral("1") : QStringLiteral("0"))
            + QStringLiteral(" WHERE Value_Desc = 'DisplayExpiredInvoice'"));
    FillUnpaidInvoices();
}

void CTaskManagementDlg::OnStartupBox()
{
    // The value must stay 2 for a ticked box, because OnInitDialog compares with exactly that.
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("OnLoad"), IsDlgButtonChecked(IDC_TASK_STARTUP) ? 2 : 0);
}

void CTaskManagementDlg::OnRefresh()
{
    // Each fill opens its own connection and its result is ignored here, so one that fails keeps
    // its old rows while the others still run. The days and the expired box are taken as they
    // stand in the controls, saved or not.
    FillOpenWorks();
    FillClosedWithoutInvoice();
    FillUnpaidInvoices();
}

void CTaskManagementDlg::OnHeaderClick(const AfxNotify& notify)
{
    const int column = notify.subItem;
    // The kinds must match workRow's columns: 1 and 2 are dates and 6 is the work number. Sorted
    // as text, number 10 would come before 9.
    const SortKind kind
        = column == 1 || column == 2 ? SortKind::Date : (column == 6 ? SortKind::Number : SortKind::Text);
    // The sort column and direction are members, so they last from one click to the next.
    CListSorter::OnHeaderClick(m_listClosed, notify, m_nSortColumn, m_bSortAscending, kind);
}
