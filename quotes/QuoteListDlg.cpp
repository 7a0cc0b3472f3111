/*
 * Lists the quotes, which are the TblWork rows marked as offers, and leads from them to the quote
 * form, printing, deletion and the making of a work. FillList builds one query from the filters
 * and reads it into rows; editing then works on the selected row's code. EditQuote carries a quote
 * through load, form and save, with the save done while the form is still open, and afterwards
 * carries out the requests the form left behind. The same dialog also serves as a picker for the
 * work form, or opens one given quote directly. InstallLinks and SetQuotePrinter connect it to
 * other parts through stored functions, so they have to run before those links are used.
 */
#include "quotes/QuoteListDlg.h"

#include "common/DbOperation.h"
#include "common/ListDateText.h"
#include "common/ListNumberText.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "customers/StandardListLayout.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/WinApp.h"
#include "quotes/QuoteDlg.h"
#include "quotes/QuoteStore.h"
#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"
#include "works/WorkStore.h"

namespace {

// Holds the one print function of the program. It is empty until SetQuotePrinter fills it, so it
// is tested before it is called.
CQuoteListDlg::QuotePrinter& quotePrinter()
{
    static CQuoteListDlg::QuotePrinter printer;
    return printer;
}

// These are positions in the list control. The columns in quoteListLayout and the values in
// FillList start with the date, which is ColDate (1), so all three must keep the same order after
// ColCode.
enum Column { ColCode, ColDate, ColStatus, ColDesc, ColNum, ColCustomer };

// Extends the standard layout with this list's own buttons and columns. The sort kind matters for
// dates and numbers: sorted as text, 10 would come before 9.
RecordListLayout quoteListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.countLabelId = IDC_LIST_COUNT;
    layout.rowButtons << IDC_QUOTES_CREATE_WORK;
    layout.imageButtons << std::pair { IDC_QUOTES_CREATE_WORK, IDB_CREATE_WORK }
                        << std::pair { IDC_QUOTES_HELP, IDB_HELP } << std::pair { IDC_QUOTES_SELECT, IDB_SAVE }
                        << std::pair { IDC_QUOTES_CLOSE_PICKER, IDB_CLOSE };
    layout.columns = {
        { QStringLiteral("תאריך"), 0.15, SortKind::Date },
        { QStringLiteral("סטטוס"), 0.19, SortKind::Text }, // "ממתינה לאישור" whole
        { QStringLiteral("תיאור הצעה"), -1, SortKind::Text },
        { QStringLiteral("מספר"), 0.12, SortKind::Number },
        { QStringLiteral("לקוח"), 0.27, SortKind::Text },
    };
    layout.placeholderColumn = ColCustomer;
    return layout;
}

}

CQuoteListDlg::CQuoteListDlg()
    : CWorkRowListDlg(IDD_QUOTE_LIST, quoteListLayout(),
        { IDC_QUOTES_CUSTOMER_FILTER, IDC_QUOTES_STATUS_FILTER, IDC_QUOTES_STATE_FILTER, IDC_QUOTES_WITH_WITHOUT,
            IDC_QUOTES_HELP },
        QStringLiteral("offers.htm"))
{
}

CQuoteListDlg::~CQuoteListDlg() = default;

// Gives the customer list and the work form functions that open this dialog, so they can reach
// quotes through a stored function.
void CQuoteListDlg::InstallLinks()
{
    CCustomerListDlg::SetQuotesOpener([](long customerCode) {
        CQuoteListDlg quotes;
        quotes.m_nCustomerFilter = customerCode;
        quotes.m_bIsOffer = 1;
        quotes.DoModal();
    });
    CWorkDlg::QuoteLinks links;
    links.show = [](long customerCode, long quoteCode) {
        CQuoteListDlg quotes;
        quotes.m_nCustomerFilter = customerCode;
        quotes.m_bIsOffer = 1;
        quotes.m_bSelectMode = true;
        // With an open code set, OnInitDialog opens that quote at once and closes the list after
        // it, so the user deals with the quote alone.
        quotes.m_nOpenCode = quoteCode;
        quotes.DoModal();
    };
    links.pick = [](long customerCode, long& quoteCode, QString& quoteNum) {
        CQuoteListDlg quotes;
        quotes.m_nCustomerFilter = customerCode;
        quotes.m_bIsOffer = 1;
        quotes.m_bSelectMode = true;
        quotes.m_bWorkFilter = true;
        // A work may be tied to a quote that has none yet, so the picker starts with the quotes
        // without a work.
        quotes.m_strWorkFilter = kWithout;
        // The caller's code and number are written after OK only; any other end leaves them
        // untouched.
        if (quotes.DoModal() != IDOK)
            return false;
        quoteCode = quotes.m_nOpenCode;
        quoteNum = quotes.m_strSelectedNum;
        return true;
    };
    CWorkDlg::SetQuoteLinks(std::move(links));
}

void CQuoteListDlg::DeclareMessageMap()
{
    CWorkRowListDlg::DeclareMessageMap();
    MapClicked(IDC_LIST_FILTER, &CQuoteListDlg::OnFilter);
    MapClicked(IDC_LIST_CLEAR, &CQuoteListDlg::OnClear);
    MapClicked(IDC_QUOTES_WORK_CHECK, &CQuoteListDlg::OnWorkCheck);
    MapClicked(IDC_QUOTES_CREATE_WORK, &CQuoteListDlg::OnCreateWork);
    MapClicked(IDC_QUOTES_SELECT, &CQuoteListDlg::OnSelect);
    MapClicked(IDC_QUOTES_CLOSE_PICKER, &CQuoteListDlg::OnClosePicker);
}

bool CQuoteListDlg::OnInitDialog()
{
    // Zero means not read yet. EditQuote reads both values at the first quote opened and reuses
    // them while this list is open.
    m_nWordsPerPage = 0;
    m_nCharsPerSheet = 0;
    CWorkRowListDlg::OnInitDialog();
    // As a picker the list hides the buttons that add, change or delete and shows the ones for
    // choosing and leaving.
    if (m_bSelectMode) {
        for (int id : { IDC_LIST_ADD, IDC_LIST_EDIT, IDCANCEL, IDC_LIST_DELETE, IDC_QUOTES_CREATE_WORK })
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : { IDC_QUOTES_SELECT, IDC_QUOTES_CLOSE_PICKER, IDC_QUOTES_HELP })
            GetDlgItem(id)->ShowWindow(SW_SHOW);
    }
    FillFilterCombos(m_nCustomerFilter, QStringLiteral("TblOfferStatus"));
    CheckDlgButton(IDC_QUOTES_WORK_CHECK, m_bWorkFilter ? BST_CHECKED : BST_UNCHECKED);
    // The combo follows its check box: it is enabled while the box is checked, and it shows the
    // value the query below uses.
    if (m_bWorkFilter) {
        GetDlgItem(IDC_QUOTES_WITH_WITHOUT)->EnableWindow(true);
        m_comboWithWithout.SetCurSel(m_comboWithWithout.FindStringExact(-1, m_strWorkFilter));
    }
    FillList(m_nCustomerFilter, 0, m_bWorkFilter, m_strWorkFilter);
    // FillList has already applied m_strOpenFilter; this makes the combo show it.
    if (m_strOpenFilter == kOpen)
        m_comboState.SetCurSel(m_comboState.FindStringExact(-1, kOpen));
    if (m_bAddNew)
        EditQuote(true);
    // Adding a quote may have ended the dialog already. The list must be filled by now, since
    // EditQuote takes its quote from the selected row. When the quote form is done the list closes
    // too, whatever the result.
    if (m_nOpenCode != 0 && !HasEnded()) {
        SelectItemByCode(m_nOpenCode);
        EditQuote(false);
        if (!HasEnded())
            EndDialog(IDCANCEL);
    }
    return true;
}

// Reads the quotes that match the filters and returns false when the database fails. The state
// filter is not a parameter but comes from m_strOpenFilter, so callers set that first. The left
// join keeps a quote whose status is missing from TblOfferStatus, whereas one without a customer
// record does not appear. For the work filter, a text other than kWithout means quotes that have a
// work.
bool CQuoteListDlg::FillList(long customer, long status, bool workFilter, const QString& withWithout)
{
    QString sql
        = QStringLiteral("SELECT TblCustomer.Customer_Name, TblWork.Work_Code, TblWork.Work_Num, TblWork.Work_Desc, "
                         "TblStatus.Status_Name, TblWork.Work_IssueDate FROM (TblWork INNER JOIN TblCustomer ON "
                         "TblWork.Work_CustomerCode = TblCustomer.Customer_Code) "
                         " left join TblOfferStatus TblStatus on TblWork.Work_StatusCode = TblStatus.Status_Code WHERE "
                         "TblWork.Work_IsOffer = TRUE ");
    // A work without a quote may carry NULL as its quote code: left in the sub-select, it would make
    // "not in" true for no quote at all.
    if (workFilter)
        sql += (withWithout == kWithout ? QStringLiteral(" AND TblWork.Work_Code not in ")
                                        : QStringLiteral(" AND TblWork.Work_Code in "))
            + QStringLiteral("(SELECT Work_OfferCode FROM TblWork WHERE Work_IsOffer = False AND Work_OfferCode IS "
                             "NOT NULL) ");
    sql += FilterConditions(customer, status, m_strOpenFilter) + QStringLiteral(" ORDER BY TblWork.Work_Code desc");

    DbOperation db;
    CADORecordset rs;
    rs.SetForwardOnly(true); // every quote, read once straight into the list
    if (!db.Open() || !db.Query(rs, sql))
        return false;
    // The filling starts after the query has succeeded, so a failed query returns before the list
    // is touched.
    BeginFill();
    // A failed move ends the loop like the last row does, and FinishFill learns of it through this
    // flag.
    bool read = true;
    for (; read && !rs.IsEOF(); read = rs.MoveNext()) {
        // Declared inside the loop, so a field that cannot be read shows an empty value and not
        // that of the row before.
        long code = 0, num = 0;
        // The texts go into the list as stored, without a conversion.
        QUtf8StringView customerName, desc, statusName, issueDate;
        rs.ReadTextField(QStringLiteral("Customer_Name"), customerName);
        rs.ReadLongField(QStringLiteral("Work_Code"), code);
        rs.ReadLongField(QStringLiteral("Work_Num"), num);
        rs.ReadTextField(QStringLiteral("Work_Desc"), desc);
        rs.ReadTextField(QStringLiteral("Status_Name"), statusName);
        rs.ReadTextField(QStringLiteral("Work_IssueDate"), issueDate);
        // The date and number texts are temporaries that live until the end of this statement, so
        // their views must not be kept beyond the call.
        AddFillRow(
            code, { ListDateText(issueDate).View(), statusName, desc, ListNumberText(num).View(), customerName });
    }
    if (!FinishFill(db, read))
        return false;
    m_bNoResults = m_bPlaceholder;
    return true;
}

// With no row selected both arguments keep their earlier values, so callers set them beforehand.
void CQuoteListDlg::GetSelectedCodeAndNum(long& code, QString& num) const
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    code = long(m_list.GetItemData(row));
    num = m_list.GetItemText(row, ColNum);
}

// ---- Filters ----

void CQuoteListDlg::OnFilter()
{
    TakeChosenState(m_strOpenFilter);
    const QString withWithout = ChosenWithWithout();
    // The work filter needs the check box and a choice in the combo. A checked box with nothing
    // chosen adds no condition, because FillList would take the empty text to mean with a work.
    FillList(ChosenCustomer(), ChosenStatus(), !withWithout.isEmpty() && IsDlgButtonChecked(IDC_QUOTES_WORK_CHECK),
        withWithout);
}

void CQuoteListDlg::OnClear()
{
    // A new quote starts with this customer, so clearing the filter also stops presetting the
    // customer in EditQuote.
    m_nCustomerFilter = 0;
    ClearFilterCombos();
    m_comboWithWithout.SetCurSel(-1);
    // Has to be cleared before FillList, which reads this member directly.
    m_strOpenFilter.clear();
    CheckDlgButton(IDC_QUOTES_WORK_CHECK, BST_UNCHECKED);
    GetDlgItem(IDC_QUOTES_WITH_WITHOUT)->EnableWindow(false);
    FillList(0, 0, false, QString());
}

void CQuoteListDlg::OnWorkCheck()
{
    // Changes the combo alone; the rows follow when the filter button is pressed.
    GetDlgItem(IDC_QUOTES_WITH_WITHOUT)->EnableWindow(IsDlgButtonChecked(IDC_QUOTES_WORK_CHECK));
}

// ---- Picking a quote ----

void CQuoteListDlg::OnDblClick(const AfxNotify& notify)
{
    // As a picker a double click chooses the quote, otherwise it does what the base list does.
    if (m_bSelectMode)
        SelectAndClose();
    else
        CRecordListDlg::OnDblClick(notify);
}

void CQuoteListDlg::OnSelect()
{
    SelectAndClose();
}

void CQuoteListDlg::SelectAndClose()
{
    // The code and number go into the members, where the opener reads them after the run.
    GetSelectedCodeAndNum(m_nOpenCode, m_strSelectedNum);
    EndDialog(IDOK);
}

void CQuoteListDlg::OnClosePicker()
{
    EndDialog(IDCANCEL);
}

// ---- Quotes ----

void CQuoteListDlg::EditQuote(bool isNew)
{
    CQuoteDlg dlg;
    if (m_nWordsPerPage == 0)
        m_nWordsPerPage = CWorkStore::GetWordsPerPage();
    if (m_nCharsPerSheet == 0)
        m_nCharsPerSheet = CWorkStore::GetCharsPerSheet();
    // A new quote gets the next number, the default remark and the customer the list was opened
    // for. An existing one is loaded by the selected row's code, and no form opens when nothing is
    // selected or the loading fails.
    if (isNew) {
        dlg.m_nQuoteNum = CQuoteStore::GetNextQuoteNum();
        dlg.m_strComment = CQuoteStore::LoadDefaultComment();
        dlg.m_nCustomerCode = m_nCustomerFilter;
    } else {
        const long code = GetSelectedCode();
        if (code == 0)
            return;
        dlg.m_nQuoteCode = code;
        if (!CQuoteStore::LoadQuote(code, dlg))
            return;
    }
    dlg.m_nWordsPerPage = m_nWordsPerPage;
    dlg.m_nCharsPerSheet = int(m_nCharsPerSheet);
    dlg.m_bIsOffer = m_bIsOffer != 0 ? 1 : 0;
    dlg.SetLineTotals();
    // The dialog saves before it closes: a save that is refused leaves it open with what was typed.
    long code = 0;
    // Runs when the form is about to close with OK; false keeps it open. It writes to dlg and code
    // by reference, which works because both outlive DoModal.
    dlg.SetBeforeEndOK([&] {
        // A quote about to be deleted is not saved first.
        if (dlg.m_bDelete)
            return true;
        // The closed status goes in before the save, so one write covers the quote and its new
        // status. The list's own button sets it afterwards through SetQuoteClosedStatus.
        if (dlg.m_bCreateWork) {
            QString name;
            dlg.m_nStatusCode = CQuoteStore::GetClosedOfferStatus(name);
            dlg.m_strStatusName = name;
        }
        code = CQuoteStore::SaveQuote(dlg);
        return code != 0;
    });
    const int result = dlg.DoModal();
    if (result != IDOK) {
        // Leaving without a save also drops the price lists still waiting for it.
        if (result == IDCANCEL)
            CQuoteStore::DeletePendingTariffs();
        // A list opened just to add a quote has no further use once the form is abandoned.
        if (m_bAddNew)
            EndDialog(IDCANCEL);
        return;
    }
    if (dlg.m_bDelete) {
        // The form has already asked, so no second question comes here.
        DeleteQuote(false);
        return;
    }
    // The row is brought up to date first, because CreateWorkFromQuote below takes its quote from
    // the selected row.
    ShowQuoteRow(isNew, dlg, code);
    if (dlg.m_bPrint && quotePrinter())
        quotePrinter()(*this, code, dlg.m_nCustomerCode, dlg.m_bAbroad, dlg.m_nQuoteNum);
    if (dlg.m_bCreateWork)
        CreateWorkFromQuote();
}

void CQuoteListDlg::SetQuotePrinter(QuotePrinter printer)
{
    // The Print button and the printer are set together, so the button is enabled exactly when
    // there is something to call. The test must come before the move, which leaves the argument in
    // an unspecified state.
    CQuoteDlg::SetPrintingAvailable(bool(printer));
    quotePrinter() = std::move(printer);
}

void CQuoteListDlg::ShowQuoteRow(bool isNew, const CQuoteDlg& dlg, long code)
{
    // An edited quote whose row is not in the list has nothing to refresh; a new one has no row
    // yet and goes on.
    if (!isNew && FindRowByCode(code) < 0)
        return;
    // In the date pattern capital MM is the month, while mm would be minutes: 5 March 2024 becomes
    // "05/03/2024".
    ShowSavedRecord(isNew, code,
        { { ColDate, dlg.m_dtIssue.toString(QStringLiteral("dd/MM/yyyy")) }, { ColStatus, dlg.m_strStatusName },
            { ColDesc, dlg.m_strDesc }, { ColNum, LongToText(dlg.m_nQuoteNum) },
            { ColCustomer, dlg.m_strCustomerName } });
    m_bNoResults = m_bPlaceholder;
}

// Removes the selected quote from the database first and its row after that, so a failed deletion
// leaves the row in place.
bool CQuoteListDlg::DeleteQuote(bool ask)
{
    if (ask && ShowMessage(QStringLiteral("האם למחוק את ההצעה?"), true, true) != IDOK)
        return false;
    const long code = GetSelectedCode();
    if (code == 0 || !CQuoteStore::DeleteQuote(code))
        return false;
    RemoveRecordRow(code);
    return true;
}

// ---- Quote to work ----

void CQuoteListDlg::OnCreateWork()
{
    if (ShowMessage(QStringLiteral("האם ליצור עבודה מההצעה הנבחרת?"), true, true) != IDOK)
        return;
    // The quote is closed only if a work was really made, and this happens after the works list
    // shown for it has been left.
    if (CreateWorkFromQuote())
        SetQuoteClosedStatus();
}

bool CQuoteListDlg::CreateWorkFromQuote()
{
    bool refused = false;
    const long work = CQuoteStore::CreateWorkFromQuote(GetSelectedCode(), refused);
    // Code 0 means that no work was made, and the caller must then leave the quote's status alone.
    if (work == 0)
        return false;
    // Opens the works list on the new work with its other modes switched off. The result of that
    // run does not matter, as the work exists by then.
    CWorkListDlg works;
    works.m_nWorkCode = work;
    works.m_bWithoutDoc = 0;
    works.m_bSelectMode = false;
    works.m_bUnpaid = false;
    works.m_bAddOnOpen = false;
    works.m_bOfferStatuses = 0;
    works.m_strState.clear();
    works.DoModal();
    return true;
}

bool CQuoteListDlg::SetQuoteClosedStatus()
{
    const long code = GetSelectedCode();
    QString name;
    const long status = CQuoteStore::GetClosedOfferStatus(name);
    // Status 0 means there is no closed status to set, so the quote stays as it is.
    if (status == 0 || !CQuoteStore::SetQuoteStatus(code, status))
        return false;
    // One cell is rewritten in place of a full refill, which keeps the user's position in the
    // list.
    if (const int row = FindRowByCode(code); row >= 0)
        m_list.SetItemText(row, ColStatus, name);
    return true;
}
