/*
 * Lists the works with the documents that bill them, and doubles as a picker and as the start of a
 * single task such as adding, editing or issuing. FillList turns the filters into one query and
 * fills the rows; the hidden open flag and the due date of a row decide its overdue colour, so
 * code that changes them calls ColourRow afterwards. Works are edited in CWorkDlg, which saves
 * before it closes, and the follow-ups it asked for run on the saved work. Cancelling and issuing
 * from the list act on the codes of the selected rows, where code 0 means a row without a work.
 */
#include "works/WorkListDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentKinds.h"
#include "common/ListDateText.h"
#include "common/ListNumberText.h"
#include "common/LiveWorkLinks.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "customers/StandardListLayout.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"
#include "works/DocumentIssuer.h"
#include "works/DocumentOpener.h"
#include "works/WorkDlg.h"
#include "works/WorkStore.h"

#include <QHash>
#include <QSet>
#include <array>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kTaxKind = QStringLiteral("מס");
const QString kReceiptKind = QStringLiteral("מס/קבלה");
const QString kDealKind = QStringLiteral("עסקה");
const QString kCancelled = QStringLiteral("מבוטל");

// Holds the installed printer in a local static, which is built on the first call, so installing
// it does not depend on the order in which files are initialised. It stays empty until
// SetOrderPrinter runs, which is why callers test it first.
CWorkListDlg::OrderPrinter& orderPrinter()
{
    static CWorkListDlg::OrderPrinter printer;
    return printer;
}

// The columns the works list shows (column 0, hidden, holds the status's open flag).
enum Column { ColOpen, ColDue, ColIssue, ColMarks, ColStatus, ColDesc, ColNum, ColCustomer };

RecordListLayout workListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.rowButtons << IDC_WORKS_ISSUE;
    layout.imageButtons << std::pair { IDC_WORKS_HELP, IDB_HELP } << std::pair { IDC_WORKS_SELECT, IDB_SAVE };
    layout.columns = CWorkListDlg::Columns();
    // Columns() leaves out the hidden column 0, so an enum value is one more than its index there:
    // ColMarks is 3 and its heading is at index 2. The placeholder column below is counted in the
    // list itself and takes the enum value as it is.
    layout.columns[ColMarks - 1].heading += u'*';
    layout.placeholderColumn = ColCustomer;
    return layout;
}

QString listDate(const QDateTime& date)
{
    // A date in 1970 counts as no date and shows as an empty cell, like an invalid one.
    if (!date.isValid() || date.date().year() == 1970)
        return {};
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Names what differs between the document kinds in the works query: the table linking works to
// documents, the document table, and the alias under which FillList reads the document's code.
struct KindTables {
    QString links;
    QString documents;
    QString column; // the code column's name in the fill
};

// Any text other than the two tested kinds, an empty one included, gives the tax invoice tables.
// FillList relies on this when no kind is chosen: the tax kind then counts as chosen, but with
// onlyWorks off it is joined like the others.
KindTables kindTables(const QString& kind)
{
    if (kind == kReceiptKind)
        return { QStringLiteral("TblInvoiceRecWork"), QStringLiteral("TblInvoiceRec"),
            QStringLiteral("InvoiceRec_Code") };
    if (kind == kDealKind)
        return { QStringLiteral("TblInvoiceDealWork"), QStringLiteral("TblInvoiceDeal"),
            QStringLiteral("InvoiceDeal_Code") };
    return { QStringLiteral("TblInvoiceWork"), QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code") };
}

bool secondDocIsReceipt()
{
    return DocumentKinds::ReceiptIsSeparate();
}

// The document marks of a row as UTF-8, made once for each of the eight ways a work can be held.
QUtf8StringView marksView(long deal, long tax, long receipt)
{
    // The static array owns the bytes, so the returned view stays valid after the call.
    static const std::array<QByteArray, 8> marks = [] {
        std::array<QByteArray, 8> all;
        for (int held = 0; held < 8; ++held)
            all[size_t(held)] = CWorkListDlg::MarksOf(held & 1, held & 2, held & 4).toUtf8();
        return all;
    }();
    // Each kind held sets one bit: deal 1, tax 2, receipt 4. A work with deal 12, no tax invoice
    // and receipt 7 gives 1 | 4 = 5, and entry 5 was made by MarksOf with deal and receipt set.
    return marks[size_t((deal != 0 ? 1 : 0) | (tax != 0 ? 2 : 0) | (receipt != 0 ? 4 : 0))];
}
}

// The order has to follow the Column enum, which counts one further for the hidden column, and the
// order of the cells in FillList's AddFillRow.
QList<RecordListColumn> CWorkListDlg::Columns()
{
    return {
        { QStringLiteral("תאריך יעד"), 0.13, SortKind::Date },
        { QStringLiteral("תאריך עבודה"), 0.13, SortKind::Date },
        // Room for all three document marks of a work ("עס מס קב").
        { QStringLiteral("חשבונית"), 0.13, SortKind::Text },
        { QStringLiteral("סטטוס"), 0.13, SortKind::Text },
        { QStringLiteral("תיאור עבודה"), -1, SortKind::Text },
        { QStringLiteral("מספר"), 0.10, SortKind::Number },
        { QStringLiteral("לקוח"), 0.20, SortKind::Text },
    };
}

CWorkListDlg::CWorkListDlg()
    : CWorkRowListDlg(IDD_WORK_LIST, workListLayout(),
        { IDC_WORKS_CUSTOMER_FILTER, IDC_WORKS_STATUS_FILTER, IDC_WORKS_STATE_FILTER, IDC_WORKS_WITH_WITHOUT,
            IDC_WORKS_HELP },
        QStringLiteral("works.htm"))
{
}

CWorkListDlg::~CWorkListDlg() = default;

void CWorkListDlg::DeclareMessageMap()
{
    CWorkRowListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CWorkListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CWorkListDlg::OnClear);
    MapClicked(IDC_WORKS_SELECT, &CWorkListDlg::OnSelectWork);
    MapClicked(IDC_WORKS_ISSUE, &CWorkListDlg::OnCreateFromMarked);
    MapClicked(IDC_WORKS_ONLY_WORKS, &CWorkListDlg::OnShowOnlyWorks);
    Map(CBN_SELCHANGE, IDC_WORKS_WITH_WITHOUT, &CWorkListDlg::OnSelchangeWithWithout);
}

void CWorkListDlg::DoDataExchange(CDataExchange* pDX)
{
    CWorkRowListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WORKS_DOC_KIND, m_comboKind);
    DDX_Control(pDX, IDC_WORKS_DOC_STATUS, m_comboDocStatus);
    DDX_Control(pDX, IDC_WORKS_ISSUE, m_btnIssue);
}

bool CWorkListDlg::OnInitDialog()
{
    // Zero means "not read yet" to ReadCachedValues, so each opening of the list reads the
    // settings anew.
    m_nWordsPerPage = 0;
    m_nCharsPerSheet = 0;
    m_nTaxNumberOffset = m_nRecNumberOffset = m_nDealNumberOffset = 0;
    CWorkRowListDlg::OnInitDialog();
    GetDlgItem(IDC_LIST_ADD)->EnableWindow(!m_bSelectMode);
    GetDlgItem(IDC_WORKS_SELECT)->EnableWindow(m_bSelectMode);
    FillFilterCombos();

    QString withWithout, kind;
    long docStatus = 0;
    // Opened for unpaid works: the same values go to the filter controls and to FillList, so the
    // user sees which filter is in force. Index 0 of the with/without box is "with", index 1
    // "without".
    if (m_bUnpaid) {
        withWithout = kWith;
        kind = kTaxKind;
        docStatus = GetUnpaidStatusCode();
        m_comboDocStatus.SelectItemData(docStatus);
        m_comboWithWithout.SetCurSel(0);
        m_comboKind.SetCurSel(0);
    }
    // Comes after the unpaid case and overrides its with/without and kind when both flags are set;
    // a document status left from there is ignored by FillList in the without variant.
    if (m_bWithoutDoc) {
        withWithout = kWithout;
        const int kindIndex = m_nDocType >= 0 && m_nDocType <= 2 ? m_nDocType : 0;
        // The order matches the one in which FillFilterCombos adds the kinds, since the same index
        // selects the combo's item. A document type outside 0 to 2 falls back to the tax invoice.
        const QString kinds[] = { kTaxKind, kReceiptKind, kDealKind };
        kind = kinds[kindIndex];
        m_comboWithWithout.SetCurSel(1);
        m_comboKind.SetCurSel(kindIndex);
    }
    const bool onlyWorks = m_bUnpaid || m_bWithoutDoc;
    if (onlyWorks) {
        CheckDlgButton(IDC_WORKS_ONLY_WORKS, BST_CHECKED);
        GetDlgItem(IDC_WORKS_WITH_WITHOUT)->EnableWindow(true);
        GetDlgItem(IDC_WORKS_DOC_KIND)->EnableWindow(true);
        EnableDocumentStatusFilter(withWithout == kWith);
    }
    FillList(m_nCustomerCode, 0, withWithout, docStatus, onlyWorks, kind, m_strCodeList, m_bShowArchived);
    int state = 0;
    // The fill above already used m_strState; this only makes the combo show it, by the first item
    // that begins with that text, or item 0 when none does.
    if (!m_strState.isEmpty())
        for (int index = 0; index < m_comboState.GetCount(); ++index)
            if (m_comboState.GetLBText(index).startsWith(m_strState)) {
                state = index;
                break;
            }
    m_comboState.SetCurSel(state);
    FillIssueButton();
    if (m_bShowArchived)
        CheckDlgButton(IDC_WORKS_ARCHIVED, BST_CHECKED);
    // Leaving the new work's form without saving ends this dialog inside EditWorkCode, so the
    // steps below test HasEnded before they act.
    if (m_bAddOnOpen)
        EditWork(true);
    // Opened for one work: its form runs at once and the list then ends with IDOK, whether or not
    // the form was saved.
    if (m_nWorkCode != 0 && !HasEnded()) {
        SelectItemByCode(m_nWorkCode);
        EditWorkCode(m_nWorkCode);
        if (!HasEnded())
            EndDialog(IDOK);
    }
    if (m_bIssueAll && !HasEnded()) {
        // Nothing marked on the dashboard issues nothing: the list is not taken for "every work".
        if (!CWorkStore::ParseCodeList(m_strCodeList).isEmpty()) {
            // CreateFromMarked works on the selection, so the rows FillList restricted to the code
            // list are selected first.
            SelectAll();
            CreateFromMarked();
        }
        EndDialog(IDOK);
    }
    return true;
}

void CWorkListDlg::FillFilterCombos()
{
    // The status filter takes its items from the quote statuses or the work statuses, depending on
    // how the list was opened.
    CWorkRowListDlg::FillFilterCombos(
        m_nCustomerCode, m_bOfferStatuses ? QStringLiteral("TblOfferStatus") : QStringLiteral("TblWorkStatus"));
    FillCombo(m_comboDocStatus,
        QStringLiteral("SELECT Status_Code, Status_Name FROM TblInvoiceStatus ORDER BY Status_Name"), 0);
    m_comboKind.ResetContent();
    for (const QString& text : { kTaxKind, kReceiptKind, kDealKind })
        m_comboKind.AddString(text);
}

void CWorkListDlg::FillIssueButton()
{
    // The positions matter: 0 deal invoice, 1 tax invoice, 2 receipt or tax invoice/receipt, as
    // CreateFromMarked and KindAt take them. This is not the order of the kind filter, which
    // starts with the tax invoice.
    m_btnIssue.AddItem(QStringLiteral("צור חש' עסקה מהעבודות המסומנות"));
    m_btnIssue.AddItem(QStringLiteral("צור חש' מס מהעבודות המסומנות"));
    m_btnIssue.AddItem(secondDocIsReceipt() ? QStringLiteral("צור קבלה מהעבודות המסומנות")
                                            : QStringLiteral("צור חש' מס/קבלה מהעבודות המסומנות"));
    m_btnIssue.SetCurSel(AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("WorkInvoice"), 0));
}

// Reads each setting at most once while it is non-zero; one whose stored value is 0 is asked for
// again on each call. FillList and EditWorkCode both call it, so either may come first.
void CWorkListDlg::ReadCachedValues()
{
    if (m_nWordsPerPage == 0)
        m_nWordsPerPage = CWorkStore::GetWordsPerPage();
    if (m_nCharsPerSheet == 0)
        m_nCharsPerSheet = CWorkStore::GetCharsPerSheet();
    if (m_nTaxNumberOffset == 0)
        m_nTaxNumberOffset = CWorkStore::GetNumberOffset(QStringLiteral("MinInvoice"));
    if (m_nRecNumberOffset == 0)
        m_nRecNumberOffset = CWorkStore::GetNumberOffset(QStringLiteral("MinInvoiceRec"));
    if (m_nDealNumberOffset == 0)
        m_nDealNumberOffset = CWorkStore::GetNumberOffset(QStringLiteral("MinInvoiceDeal"));
}

QString CWorkListDlg::MarksOf(long deal, long tax, long receipt)
{
    // The second and third mark bring their own leading space, so a work with only a tax invoice
    // shows " מס". ValidateSelection searches for the mark inside the text and is not disturbed by
    // the space.
    QString marks;
    if (deal != 0)
        marks += QStringLiteral("עס");
    if (tax != 0)
        marks += QStringLiteral(" מס");
    if (receipt != 0)
        marks += QStringLiteral(" קב");
    return marks;
}

bool CWorkListDlg::FillList(long customer, long status, const QString& withWithout, long docStatus, bool onlyWorks,
    const QString& kind, const QString& codeList, bool showArchived)
{
    DbOperation db;
    if (!db.Open())
        return false;
    // A cancelled document's links stay with it; the works list shows the documents that bill a work now.
    const long cancelled = LiveWorkLinks::CancelledStatus(db);
    // The chosen kind gets the filter's join. With onlyWorks it is an INNER JOIN, which drops
    // works without such a document; otherwise a LEFT JOIN keeps them with an empty code. A work
    // with two documents of one kind comes out as two rows, which the code that walks the rows has
    // to expect.
    const KindTables chosen = kindTables(kind);
    const bool without = onlyWorks && withWithout == kWithout;
    const QString join = onlyWorks ? QStringLiteral("INNER") : QStringLiteral("LEFT");

    // The code column and join of each kind: the chosen one joined by the filter's rule, or the
    // constant 0 in the without variant; the others always outer-joined.
    const KindTables kinds[] = { kindTables(kTaxKind), kindTables(kReceiptKind), kindTables(kDealKind) };
    QString columns = QStringLiteral(
        "SELECT TblStatus.Status_IsOpen, TblCustomer.Customer_Name, TblWork.Work_Code, TblWork.Work_CurrencyCode, "
        "TblWork.Work_Num, TblWork.Work_Desc, TblStatus.Status_Name, TblWork.Work_DueDate, TblWork.Work_IssueDate");
    QString from
        = QStringLiteral("(TblWork INNER JOIN TblCustomer ON TblWork.Work_CustomerCode = TblCustomer.Customer_Code) "
                         "LEFT JOIN TblWorkStatus AS TblStatus ON TblWork.Work_StatusCode = TblStatus.Status_Code");
    for (const KindTables& k : kinds) {
        const bool isChosen = k.links == chosen.links;
        // In the without variant the link table is not joined at all; the constant 0 keeps the
        // column's name in the result, so the reading loop is the same for both variants.
        if (isChosen && without) {
            columns += QStringLiteral(", 0 AS ") + k.column;
            continue;
        }
        columns += QStringLiteral(", %1.InvoiceWork_InvoiceCode AS %2").arg(k.links, k.column);
        // Each pass wraps the FROM text so far in parentheses and adds one join. The live-document
        // test stands in the ON part: in WHERE it would also remove the works whose LEFT JOIN
        // found nothing.
        from = QStringLiteral("(%1) %2 JOIN %3 ON TblWork.Work_Code = %3.InvoiceWork_WorkCode AND %4")
                   .arg(from, isChosen ? join : QStringLiteral("LEFT"), k.links,
                       LiveWorkLinks::Live(
                           k.documents, k.links + QStringLiteral(".InvoiceWork_InvoiceCode"), cancelled));
    }
    // The document table of the chosen kind is joined under the fixed name TblInvoice, so the
    // status condition below reads the same for each kind. For deal invoices this is
    // TblInvoiceDeal AS TblInvoice.
    if (docStatus != 0 && !without)
        from
            = QStringLiteral("(%1) INNER JOIN %2 AS TblInvoice ON TblInvoice.Invoice_Code = %3.InvoiceWork_InvoiceCode")
                  .arg(from, chosen.documents, chosen.links);

    QString where = QStringLiteral(" WHERE TblWork.Work_IsOffer = FALSE ");
    // A list opened for one work drops the archive condition, so that work can be found and
    // selected even when it is archived.
    if (!showArchived && m_nWorkCode == 0)
        where += QStringLiteral(" AND (TblWork.Work_Archived = 0 OR TblWork.Work_Archived is null)");
    where += FilterConditions(customer, status, m_strState);
    // The list is parsed into codes and written out again, so the SQL text is built from the
    // parsed codes. An empty list adds no condition and means every work, not none.
    const QString codes = CWorkStore::CodeList(CWorkStore::ParseCodeList(codeList));
    if (!codes.isEmpty())
        where += QStringLiteral(" AND TblWork.Work_Code in (") + codes + u')';
    // A link row with no work code (carried over from older data) must not empty the "not in" list.
    if (without)
        where += QStringLiteral(" AND TblWork.Work_Code not in (SELECT InvoiceWork_WorkCode FROM ")
            + LiveWorkLinks::Table(chosen.documents, cancelled)
            + QStringLiteral(" WHERE InvoiceWork_WorkCode IS NOT NULL)");
    if (docStatus != 0 && !without)
        where += QStringLiteral(" AND TblInvoice.Invoice_StatusCode = ") + LongToText(docStatus);
    where += QStringLiteral(" ORDER BY TblWork.Work_Code desc");

    ReadCachedValues();
    CADORecordset rs;
    rs.SetForwardOnly(true); // tens of thousands of works, read once straight into the list
    if (!db.Query(rs, columns + QStringLiteral(" FROM ") + from + where))
        return false;
    BeginFill();
    // Row numbers of overdue works are gathered while reading and coloured after FinishFill
    // accepted the rows, so a failed fill colours nothing.
    QList<int> overdue;
    int row = 0;
    bool read = true;
    for (; read && !rs.IsEOF(); read = rs.MoveNext(), ++row) {
        long open = 0, code = 0, num = 0, tax = 0, receipt = 0, deal = 0;
        // The texts go into the list as stored, without a conversion.
        QUtf8StringView customerName, desc, statusName, dueDate, issueDate;
        rs.ReadLongField(QStringLiteral("Status_IsOpen"), open);
        rs.ReadTextField(QStringLiteral("Customer_Name"), customerName);
        rs.ReadLongField(QStringLiteral("Work_Code"), code);
        rs.ReadLongField(QStringLiteral("Work_Num"), num);
        rs.ReadTextField(QStringLiteral("Work_Desc"), desc);
        rs.ReadTextField(QStringLiteral("Status_Name"), statusName);
        rs.ReadTextField(QStringLiteral("Work_DueDate"), dueDate);
        rs.ReadTextField(QStringLiteral("Work_IssueDate"), issueDate);
        rs.ReadLongField(QStringLiteral("Invoice_Code"), tax);
        rs.ReadLongField(QStringLiteral("InvoiceRec_Code"), receipt);
        rs.ReadLongField(QStringLiteral("InvoiceDeal_Code"), deal);
        // due and openFlag are named variables because their views are needed again after
        // AddFillRow; the unnamed converters in that call end with the statement.
        const ListDateText due(dueDate);
        const ListNumberText openFlag(open);
        AddFillRow(code,
            { due.View(), ListDateText(issueDate).View(), marksView(deal, tax, receipt), statusName, desc,
                ListNumberText(num).View(), customerName },
            openFlag.View());
        // Only an open work's target day is looked at (few works are open).
        if (open != 0 && IsOverdue(due.View().toString(), openFlag.View().toString()))
            overdue << row;
    }
    if (!FinishFill(db, read))
        return false;
    for (int overdueRow : std::as_const(overdue))
        ColourRow(overdueRow);
    m_bNoResultsRow = m_bPlaceholder;
    return true;
}

bool CWorkListDlg::IsOverdue(const QString& dueDate, const QString& openFlag)
{
    // A closed work is not overdue, and a text that is not ten characters long, such as an empty
    // cell, is no date to compare.
    if (openFlag == QLatin1String("0") || dueDate.size() != 10)
        return false;
    // The text is dd/MM/yyyy: "05/03/2024" gives year 2024 from position 6, month 3 from position
    // 3 and day 5 from the start. The comparison is with midnight at the start of that day, so a
    // work due today already counts as overdue.
    const QDate day(dueDate.mid(6, 4).toInt(), dueDate.mid(3, 2).toInt(), dueDate.left(2).toInt());
    return day.isValid() && QDateTime(day, QTime(0, 0)) < Clock::Now();
}

void CWorkListDlg::ColourRow(int row)
{
    // Reads the cells, not the database, so the open flag and the due date have to be written to
    // the row before this call. The else branch is needed to take the red away again when a work
    // is closed or gets a later date.
    if (IsOverdue(m_list.GetItemText(row, ColDue), m_list.GetItemText(row, ColOpen)))
        m_list.SetCellColors(row, ColDue, QColor(255, 0, 0), QColor(255, 255, 0));
    else
        m_list.SetCellColors(row, ColDue, QColor(0, 0, 0), QColor(255, 255, 255));
}

void CWorkListDlg::updateRowButtons()
{
    const bool record = GetSelectedCode() != 0;
    // Editing needs exactly one selected row, while cancelling and issuing take several. The
    // placeholder row has code 0 and enables none of them.
    GetDlgItem(IDC_LIST_EDIT)->EnableWindow(record && m_list.GetSelectedCount() == 1);
    GetDlgItem(IDC_LIST_DELETE)->EnableWindow(record);
    GetDlgItem(IDC_WORKS_ISSUE)->EnableWindow(record);
}

QList<long> CWorkListDlg::MarkedCodes() const
{
    // Codes come in the order of the rows, from the top; OnSelectWork takes the first as the main
    // work, and issuing groups customers in this order.
    QList<long> codes;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        const long code = long(m_list.GetItemData(row));
        // A work listed once per document is one work.
        if (code != 0 && !codes.contains(code))
            codes << code;
    }
    return codes;
}

QString CWorkListDlg::GetMarkedCodes() const
{
    return CWorkStore::CodeList(MarkedCodes());
}

void CWorkListDlg::SelectAll()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // The selection was set from code, so the buttons are brought up to date here as well.
    updateRowButtons();
}

void CWorkListDlg::EnableDocumentStatusFilter(bool on)
{
    GetDlgItem(IDC_WORKS_DOC_STATUS_LABEL)->EnableWindow(on);
    GetDlgItem(IDC_WORKS_DOC_STATUS)->EnableWindow(on);
}

// ---- Filters ----

void CWorkListDlg::OnFilter()
{
    // Has to come before FillList, which reads the state from the member and not from a parameter.
    TakeChosenState(m_strState);
    const int kind = m_comboKind.GetCurSel();
    const int docStatus = m_comboDocStatus.GetCurSel();
    const QString w = ChosenWithWithout();
    // A document status that is not on offer (its filter is disabled) filters nothing.
    const long s = docStatus >= 0 && GetDlgItem(IDC_WORKS_DOC_STATUS)->IsWindowEnabled()
        ? long(m_comboDocStatus.GetItemData(docStatus))
        : 0;
    m_bShowArchived = IsDlgButtonChecked(IDC_WORKS_ARCHIVED) ? 1 : 0;
    // The with/without filter counts only when its box is checked and a choice is made. The code
    // list is passed empty, so filtering searches beyond the works the list was opened with.
    FillList(ChosenCustomer(), ChosenStatus(), w, s, !w.isEmpty() && IsDlgButtonChecked(IDC_WORKS_ONLY_WORKS),
        kind >= 0 ? m_comboKind.GetLBText(kind) : QString(), QString(), m_bShowArchived);
}

void CWorkListDlg::OnClear()
{
    CheckDlgButton(IDC_WORKS_ONLY_WORKS, BST_UNCHECKED);
    CheckDlgButton(IDC_WORKS_ARCHIVED, BST_UNCHECKED);
    EnableDocumentStatusFilter(false);
    GetDlgItem(IDC_WORKS_WITH_WITHOUT)->EnableWindow(false);
    GetDlgItem(IDC_WORKS_DOC_KIND)->EnableWindow(false);
    ClearFilterCombos();
    for (CComboBox* combo : { &m_comboDocStatus, &m_comboKind })
        combo->SetCurSel(-1);
    // The members are cleared along with the controls: m_strState still takes part in FillList's
    // conditions, and m_nCustomerCode is the customer a new work starts with.
    m_nCustomerCode = 0;
    m_strState.clear();
    m_strCodeList.clear();
    m_bShowArchived = 0;
    FillList(0, 0, QString(), 0, false, QString(), QString(), false);
}

void CWorkListDlg::OnShowOnlyWorks()
{
    const bool on = IsDlgButtonChecked(IDC_WORKS_ONLY_WORKS);
    GetDlgItem(IDC_WORKS_WITH_WITHOUT)->EnableWindow(on);
    GetDlgItem(IDC_WORKS_DOC_KIND)->EnableWindow(on);
    // Each click goes back to "with", the choice for which a document status makes sense, so the
    // status filter simply follows the box.
    m_comboWithWithout.SetCurSel(0);
    EnableDocumentStatusFilter(on);
}

void CWorkListDlg::OnSelchangeWithWithout()
{
    // Choosing with or without checks the box too, since OnFilter ignores the choice while it is
    // unchecked. A document status applies to "with" alone, as works without a document have none.
    CheckDlgButton(IDC_WORKS_ONLY_WORKS, BST_CHECKED);
    const int index = m_comboWithWithout.GetCurSel();
    EnableDocumentStatusFilter(index >= 0 && m_comboWithWithout.GetLBText(index) == kWith);
}

// ---- Choosing works (picker) ----

void CWorkListDlg::OnOK()
{
    // The picker ends only with a choice: an Enter without one would hand back no works at all.
    if (!m_bSelectMode) {
        CWorkRowListDlg::OnOK();
        return;
    }
    if (!MarkedCodes().isEmpty())
        OnSelectWork();
}

void CWorkListDlg::OnSelectWork()
{
    // Indexed by m_nDocType: 0 tax, 1 receipt, 2 deal, unlike the positions of the create button.
    // A work that already has a document of the wanted kind cannot be picked.
    const QString marks[] = { QStringLiteral("מס"), QStringLiteral("קב"), QStringLiteral("עס") };
    const QString mark = m_nDocType >= 0 && m_nDocType <= 2 ? marks[m_nDocType] : marks[0];
    if (!ValidateSelection(mark))
        return;
    const QList<long> codes = MarkedCodes();
    m_nWorkCode = codes.first();
    m_strPickedNum = CWorkStore::GetWorkNum(m_nWorkCode);
    m_strPickedCodes = CWorkStore::CodeList(codes);
    EndDialog(IDOK);
}

// ---- Works ----

namespace {
CWorkListDlg::SubcontractorWorksOpener& subcontractorWorksOpener()
{
    static CWorkListDlg::SubcontractorWorksOpener opener;
    return opener;
}
}

void CWorkListDlg::InstallLinks()
{
    // The customers list receives a callback that opens a works list of its own for the given
    // customer, so it needs no knowledge of this class.
    CCustomerListDlg::SetWorksOpener([](long customerCode) {
        CWorkListDlg works;
        works.m_nCustomerCode = customerCode;
        works.DoModal();
    });
}

void CWorkListDlg::SetSubcontractorWorksOpener(SubcontractorWorksOpener opener)
{
    subcontractorWorksOpener() = std::move(opener);
}

void CWorkListDlg::EditWork(bool add)
{
    if (add) {
        EditWorkCode(0);
        return;
    }
    // Nothing selected (or only the placeholder row): nothing to edit.
    if (const long code = GetSelectedCode(); code != 0)
        EditWorkCode(code);
}

void CWorkListDlg::SetOrderPrinter(OrderPrinter printer)
{
    // The test has to come before the move, which may leave printer empty; the form would then
    // keep Print disabled although a printer was installed.
    CWorkDlg::SetPrintingAvailable(bool(printer));
    orderPrinter() = std::move(printer);
}

// Runs the work's form for an existing work, or for a new one with code 0. After IDOK it either
// cancels the work or updates its row and then carries out the follow-ups in turn: subcontractor
// works, printing, issuing a document.
void CWorkListDlg::EditWorkCode(long code)
{
    CWorkDlg dlg;
    ReadCachedValues();
    dlg.m_nWordsPerPage = m_nWordsPerPage;
    dlg.m_nCharsPerSheet = int(m_nCharsPerSheet);
    dlg.m_nInvoiceNumOffset = m_nTaxNumberOffset;
    dlg.m_nReceiptNumOffset = m_nRecNumberOffset;
    dlg.m_nDealNumOffset = m_nDealNumberOffset;
    dlg.m_nCustomerCode = m_nCustomerCode;
    dlg.m_nIssueDocType = -1;
    const bool isNew = code == 0;
    if (!isNew) {
        dlg.m_nWorkCode = code;
        if (!CWorkStore::LoadWork(code, dlg))
            return;
    } else {
        dlg.m_nWorkNum = CWorkStore::GetNextWorkNum();
    }
    dlg.SetLineTotals();
    // The form saves before it closes: a save that is refused leaves it open with what was typed.
    long saved = 0;
    // The lambda holds dlg and saved by reference; both live until this method returns, beyond the
    // run of the form. A request to cancel the work closes the form without saving its fields.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bCancelWork)
            return true;
        // A new work takes today's VAT percent and its currency's rate; an edited one only when its
        // requested amount changes (the store decides).
        saved = CWorkStore::SaveWork(
            dlg, CWorkStore::GetVatPercent(), CWorkStore::GetWorkCurrencyRate(dlg.m_nCurrencyCode));
        return saved != 0;
    });
    if (dlg.DoModal() != IDOK) {
        // A list opened just to add a work closes with the form that was given up.
        if (m_bAddOnOpen)
            EndDialog(IDCANCEL);
        return;
    }
    if (dlg.m_bCancelWork) {
        // Delete in the work's form cancels that work alone, whatever else is marked in the list.
        CancelWorks({ dlg.m_nWorkCode });
        return;
    }
    // The row has to exist before a document is issued below, because UpdateRowsAfterIssue finds
    // it by its code and changes it.
    ShowWorkRow(isNew, dlg, saved);

    if (dlg.m_bOpenSubcontractorWorks && subcontractorWorksOpener())
        subcontractorWorksOpener()({ saved, dlg.m_nWorkNum, dlg.m_fFinalCost, dlg.m_strCustomerName,
            dlg.m_nCustomerCode, dlg.m_nCurrencyCode });
    if (dlg.m_bPrintOrder && orderPrinter())
        orderPrinter()(*this, saved, dlg.m_nCustomerCode, dlg.m_bCustomerAbroad, dlg.m_nWorkNum);
    if (dlg.m_nIssueDocType != -1) {
        const IssuedKind kind = CDocumentIssuer::KindAt(dlg.m_nIssueDocType);
        QString statusName;
        const long status = CDocumentIssuer::GetInvoicedWorkStatus(statusName);
        // A status of 0 means it could not be read, and no document is made; a document code of 0
        // means issuing failed, and neither the row nor a document window is touched.
        if (const long document = status != 0 ? CDocumentIssuer::IssueDocument(kind.table, { saved }, status) : 0;
            document != 0) {
            UpdateRowsAfterIssue({ saved }, status, statusName, kind.mark);
            CDocumentOpener::OpenDocument(kind.table, document);
        }
    }
}

void CWorkListDlg::ShowWorkRow(bool isNew, const CWorkDlg& dlg, long code)
{
    const QString open = IntToText(CWorkStore::IsStatusOpen(dlg.m_nStatusCode));
    const int row = ShowSavedRecord(isNew, code,
        { { ColOpen, open }, { ColDue, listDate(dlg.m_dtDueDate) }, { ColIssue, listDate(dlg.m_dtIssueDate) },
            { ColMarks, MarksOf(dlg.m_nDealInvoiceCode, dlg.m_nTaxInvoiceCode, dlg.m_nReceiptCode) },
            { ColStatus, dlg.m_strStatusName }, { ColDesc, dlg.m_strDesc }, { ColNum, LongToText(dlg.m_nWorkNum) },
            { ColCustomer, dlg.m_strCustomerName } });
    m_bNoResultsRow = m_bPlaceholder;
    ColourRow(row);
}

bool CWorkListDlg::CancelMarked(bool ask)
{
    if (ask && ShowMessage(QStringLiteral("האם להפוך את העבודות המסומנות למבוטלות?"), true, true) != IDOK)
        return false;
    return CancelWorks(MarkedCodes());
}

bool CWorkListDlg::CancelWorks(const QList<long>& codes)
{
    if (codes.isEmpty())
        return false;
    // The store decides for the whole list of codes. Without a cancelled status the call still
    // reports success but leaves the rows as they are; the rows change only after Cancelled.
    switch (CWorkStore::CancelWorks(codes)) {
    case CWorkStore::CancelResult::Linked:
        ShowMessage(CWorkStore::LinkedCancelRefusedText());
        return false;
    case CWorkStore::CancelResult::Failed:
        return false;
    case CWorkStore::CancelResult::NoCancelledStatus:
        return true;
    case CWorkStore::CancelResult::Cancelled:
        break;
    }
    // The inner loop does not stop at the first match, since a work can stand in several rows.
    // Setting the open flag to "0" before ColourRow clears the overdue colour.
    for (long code : codes)
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if (long(m_list.GetItemData(row)) == code) {
                m_list.SetItemText(row, ColOpen, QStringLiteral("0"));
                m_list.SetItemText(row, ColStatus, kCancelled);
                ColourRow(row);
            }
    return true;
}

// ---- Issuing documents ----

bool CWorkListDlg::ValidateSelection(const QString& mark)
{
    if (MarkedCodes().isEmpty()) {
        ShowMessage(QStringLiteral("יש לבחור עבודה אחת לפחות"));
        return false;
    }
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        // The placeholder row can be selected along with works and is passed over.
        if (m_list.GetItemData(row) == 0)
            continue;
        if (m_list.GetItemText(row, ColMarks).contains(mark)) {
            ShowMessage(QStringLiteral("אין לבחור עבודות שכבר הופקו להן חשבוניות מסוג זה"));
            return false;
        }
        // Compares the shown status name with the same text CancelWorks writes into the row.
        if (m_list.GetItemText(row, ColStatus) == kCancelled) {
            ShowMessage(QStringLiteral("אין לבחור עבודות מבוטלות"));
            return false;
        }
    }
    return true;
}

void CWorkListDlg::OnCreateFromMarked()
{
    CreateFromMarked();
}

void CWorkListDlg::CreateFromMarked()
{
    const int position = m_btnIssue.GetCurSel();
    // Stored before the question, so the chosen kind is remembered even when the user answers no.
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("WorkInvoice"), position);
    const IssuedKind kind = CDocumentIssuer::KindAt(position);
    QString question;
    switch (position) {
    case 0:
        question = QStringLiteral("האם ליצור חש' עסקה מהעבודות המסומנות?");
        break;
    case 1:
        question = QStringLiteral("האם ליצור חשבונית מס מהעבודות המסומנות?");
        break;
    default:
        question = secondDocIsReceipt() ? QStringLiteral("האם ליצור קבלה מהעבודות המסומנות?")
                                        : QStringLiteral("האם ליצור חשבונית מס/קבלה מהעבודות המסומנות?");
        break;
    }
    if (ShowMessage(question, true, true) != IDOK)
        return;
    if (!ValidateSelection(kind.mark))
        return;
    // The works' new status could not be read (the message was shown): nothing is issued without it.
    QString statusName;
    const long status = CDocumentIssuer::GetInvoicedWorkStatus(statusName);
    if (status == 0)
        return;

    // One document per customer, by customer code, in the order each customer first occurs.
    const QList<long> marked = MarkedCodes();
    // The rows show the customer's name but not the code, and two customers may share a name, so
    // the codes are read from the works table.
    QHash<long, long> customerOf;
    {
        DbOperation db;
        CADORecordset rs;
        if (!db.Open()
            || !db.Query(rs,
                QStringLiteral("SELECT Work_Code, Work_CustomerCode FROM TblWork WHERE Work_Code IN (")
                    + CWorkStore::CodeList(marked) + u')'))
            return;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            long work = 0, customer = 0;
            rs.ReadLongField(QStringLiteral("Work_Code"), work);
            rs.ReadLongField(QStringLiteral("Work_CustomerCode"), customer);
            customerOf.insert(work, customer);
        }
    }
    QList<long> order;
    QHash<long, QList<long>> groups;
    for (long work : marked) {
        // A work the query did not return, for example one deleted since the list was filled, is
        // left out.
        if (!customerOf.contains(work))
            continue;
        const long customer = customerOf.value(work);
        // A QHash keeps no order, so order records it. Marked works 9, 7, 4 of customers 3, 5, 3
        // give order 3, 5 and the groups 3: 9, 4 and 5: 7, hence two documents.
        if (!groups.contains(customer))
            order << customer;
        groups[customer] << work;
    }
    QList<long> issued;
    for (long customer : std::as_const(order)) {
        const QList<long> works = groups.value(customer);
        // A document that fails leaves its works' rows unchanged, and the loop goes on with the
        // next customer.
        if (const long document = CDocumentIssuer::IssueDocument(kind.table, works, status); document != 0) {
            issued << document;
            UpdateRowsAfterIssue(works, status, statusName, kind.mark);
        }
    }
    CDocumentOpener::OpenDocuments(kind.table, issued);
}

void CWorkListDlg::UpdateRowsAfterIssue(
    const QList<long>& works, long status, const QString& statusName, const QString& mark)
{
    // The new status is the same for all these works, so its open flag is looked up once.
    const QString open = IntToText(CWorkStore::IsStatusOpen(status));
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (!works.contains(long(m_list.GetItemData(row))))
            continue;
        m_list.SetItemText(row, ColOpen, open);
        m_list.SetItemText(row, ColStatus, statusName);
        // The new mark is merged into the marks already shown, so a work keeps the marks of its
        // other documents. Every row is visited because a work may be listed more than once.
        m_list.SetItemText(row, ColMarks, CDocumentIssuer::MergeDocumentMark(m_list.GetItemText(row, ColMarks), mark));
        ColourRow(row);
    }
}
