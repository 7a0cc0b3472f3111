/*
 * Runs the form of one work: its customer, status, dates and texts, its pricing on a translation
 * and an editing tab, and its links to a quote and to documents. OnInitDialog fills the controls
 * under m_bFillingFields, a change of customer may bring in another currency and price list, and
 * OnSave gathers the fields and ends the dialog. The two tabs share one set of controls, so the
 * shown tab must be stored before another is filled. Print, cancel, subcontractor and document
 * requests are left in members before the dialog ends. Quotes and documents opened from here can
 * write the same work, so those calls go through RunOwnStep, and TakeOwnWrites merges their
 * changes.
 */
#include "works/WorkDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "customers/StatusCombo.h"
#include "customers/TariffCombo.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "works/DocumentOpener.h"
#include "works/PricingFields.h"
#include "works/WorkFilesDlg.h"
#include "works/WorkStore.h"

namespace {
// One flag shared by all instances of the form. The static lives inside the function, so it is
// ready whenever another module sets it during start-up; it is false until then.
bool& printingAvailable()
{
    static bool available = false;
    return available;
}

// Shared by all instances like the printing flag. The quote code is reached only through these two
// callbacks, so the form needs no include of it; OnInitDialog disables the quote button unless
// both are set.
CWorkDlg::QuoteLinks& quoteLinks()
{
    static CWorkDlg::QuoteLinks links;
    return links;
}

const QString kGeneral = QStringLiteral("General");

// The unit rows in the order of CWorkCosting::Unit, the total fields and the price-list combo.
const CostingFormIds kCostingForm = { { { {
                                            { IDC_WORK_DAYS_COUNT, IDC_WORK_DAYS_RATE, IDC_WORK_DAYS_TOTAL },
                                            { IDC_WORK_HOURS_COUNT, IDC_WORK_HOURS_RATE, IDC_WORK_HOURS_TOTAL },
                                            { IDC_WORK_SHEETS_COUNT, IDC_WORK_SHEETS_RATE, IDC_WORK_SHEETS_TOTAL },
                                            { IDC_WORK_CHARS_COUNT, IDC_WORK_CHARS_RATE, IDC_WORK_CHARS_TOTAL },
                                            { IDC_WORK_PAGES_COUNT, IDC_WORK_PAGES_RATE, IDC_WORK_PAGES_TOTAL },
                                            { IDC_WORK_WORDS_COUNT, IDC_WORK_WORDS_RATE, IDC_WORK_WORDS_TOTAL },
                                            { IDC_WORK_MISC_COUNT, IDC_WORK_MISC_RATE, IDC_WORK_MISC_TOTAL },
                                        } },
                                          IDC_WORK_MIN_PAYMENT, IDC_WORK_EXTRA_COST, IDC_WORK_COMPUTED },
    IDC_WORK_REQUESTED, IDC_TARIFF_COMBO };
// A reference into kCostingForm, indexed by CWorkCosting::Unit. It has to stay below that table,
// which is initialised first.
const auto& kUnitFields = kCostingForm.costing.units;

// The members of each unit on each tab (0 translation, 1 editing).
const UnitMemberTable<CWorkDlg> kUnitMembers = {
    {
        { &CWorkDlg::m_fDaysCount, &CWorkDlg::m_fCostPerDay, &CWorkDlg::m_fDaysTotal },
        { &CWorkDlg::m_fHoursCount, &CWorkDlg::m_fCostPerHour, &CWorkDlg::m_fHoursTotal },
        { &CWorkDlg::m_fSheetsCount, &CWorkDlg::m_fCostPerSheet, &CWorkDlg::m_fSheetsTotal },
        { &CWorkDlg::m_fCharsCount, &CWorkDlg::m_fCostPerChar, &CWorkDlg::m_fCharsTotal },
        { &CWorkDlg::m_fPagesCount, &CWorkDlg::m_fCostPerPage, &CWorkDlg::m_fPagesTotal },
        { &CWorkDlg::m_fWordsCount, &CWorkDlg::m_fCostPerWord, &CWorkDlg::m_fWordsTotal },
        { &CWorkDlg::m_fMiscCount, &CWorkDlg::m_fCostPerMisc, &CWorkDlg::m_fMiscTotal },
    },
    {
        { &CWorkDlg::m_fDaysCount_Edit, &CWorkDlg::m_fCostPerDay_Edit, &CWorkDlg::m_fDaysTotal_Edit },
        { &CWorkDlg::m_fHoursCount_Edit, &CWorkDlg::m_fCostPerHour_Edit, &CWorkDlg::m_fHoursTotal_Edit },
        { &CWorkDlg::m_fSheetsCount_Edit, &CWorkDlg::m_fCostPerSheet_Edit, &CWorkDlg::m_fSheetsTotal_Edit },
        { &CWorkDlg::m_fCharsCount_Edit, &CWorkDlg::m_fCostPerChar_Edit, &CWorkDlg::m_fCharsTotal_Edit },
        { &CWorkDlg::m_fPagesCount_Edit, &CWorkDlg::m_fCostPerPage_Edit, &CWorkDlg::m_fPagesTotal_Edit },
        { &CWorkDlg::m_fWordsCount_Edit, &CWorkDlg::m_fCostPerWord_Edit, &CWorkDlg::m_fWordsTotal_Edit },
        { &CWorkDlg::m_fMiscCount_Edit, &CWorkDlg::m_fCostPerMisc_Edit, &CWorkDlg::m_fMiscTotal_Edit },
    },
};

// Characters and words have four decimals, the other units two; showing a word rate of 0.1234 with
// two would turn it into 0.12.
int rateDecimals(int unit)
{
    return CWorkCosting::Units()[unit].rateDecimals;
}

// The document kinds of the create-document button, in item order.
struct IssueKind {
    const char* table;
    int docType;
};
// BuildIssueMenu uses one index for this table, its held codes and its captions, and the stored
// preference is the same number. Reordering the entries would therefore offer the wrong document
// and change what a saved preference means.
constexpr IssueKind kIssueKinds[] = { { "InvoiceDeal", 0 }, { "Invoice", 1 }, { "InvoiceRec", 2 } };

// Affects wording only: the third kind keeps the table name InvoiceRec and the document type 2
// whether it is called a receipt or a tax invoice/receipt.
bool secondDocIsReceipt()
{
    return DocumentKinds::ReceiptIsSeparate();
}
}

// The base class receives the control ids and the member table, through which it can handle the
// unit rows without knowing this class's field names. Both dates start at the current time, which
// a new work shows unless they are set before the dialog opens.
CWorkDlg::CWorkDlg()
    : CCostingDlg(IDD_WORK, kCostingForm, kUnitMembers)
    , m_dtIssueDate(Clock::Now())
    , m_dtDueDate(Clock::Now())
{
    m_buttons.Add(IDC_DETAILS_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_DETAILS_DELETE, IDB_DELETE);
    m_buttons.Add(IDC_WORK_PRINT, IDB_PRINT);
    m_buttons.Add(3, IDB_HELP);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
    m_buttons.Add(IDC_WORK_COPY_COMPUTED, IDB_COPY_COMPUTED, CImageButtonSet::kPictureOnly);
    for (int id :
        { IDC_WORK_CUSTOMER_OPEN, IDC_WORK_QUOTE, IDC_WORK_DEAL_OPEN, IDC_WORK_TAX_OPEN, IDC_WORK_RECEIPT_OPEN })
        m_buttons.Add(id, IDB_CUSTOMER_DETAILS, CImageButtonSet::kPictureOnly);
}

CWorkDlg::~CWorkDlg() = default;

void CWorkDlg::DeclareMessageMap()
{
    // The base class registers its own handlers first; without this call the shared costing
    // controls would lose them.
    CCostingDlg::DeclareMessageMap();
    MapClicked(IDC_DETAILS_SAVE, &CWorkDlg::OnSave);
    MapClicked(IDC_DETAILS_DELETE, &CWorkDlg::OnDelete);
    MapClicked(IDC_WORK_PRINT, &CWorkDlg::OnPrint);
    MapClicked(IDC_WORK_SUBCONTRACTORS, &CWorkDlg::OnSubcontractors);
    MapClicked(IDC_WORK_CREATE_DOC, &CWorkDlg::OnCreateDocument);
    MapClicked(IDC_WORK_ARCHIVED, &CWorkDlg::OnArchivedClicked);
    MapClicked(IDC_WORK_COPY_COMPUTED, &CWorkDlg::OnCopyTotal);
    MapClicked(IDC_WORK_CUSTOMER_OPEN, &CWorkDlg::OnCustomerButton);
    MapClicked(IDC_WORK_FILES, &CWorkDlg::OnFiles);
    MapClicked(IDC_WORK_QUOTE, &CWorkDlg::OnQuoteButton);
    // One handler serves the three buttons and tells them apart by the control id in the
    // notification.
    for (int id : { IDC_WORK_TAX_OPEN, IDC_WORK_RECEIPT_OPEN, IDC_WORK_DEAL_OPEN })
        Map(BN_CLICKED, id, &CWorkDlg::OnOpenDocument);
    MapClicked(3, &CWorkDlg::OnHelp);
    Map(CBN_SELCHANGE, IDC_WORK_CUSTOMER, &CWorkDlg::OnCustomerSelChange);
    Map(TCN_SELCHANGE, IDC_WORK_TABS, &CWorkDlg::OnSelchangeTab);
}

void CWorkDlg::DoDataExchange(CDataExchange* pDX)
{
    CCostingDlg::DoDataExchange(pDX);
    // Controls are attached before any value is exchanged, since later code, such as the date
    // exchange and the combo filling, works on the attached objects.
    DDX_Control(pDX, IDC_WORK_CUSTOMER, m_comboCustomer);
    DDX_Control(pDX, IDC_WORK_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_WORK_TABS, m_tabs);
    DDX_Control(pDX, IDC_WORK_ISSUE_DATE, m_dateIssue);
    DDX_Control(pDX, IDC_WORK_DUE_DATE, m_dateDue);
    DDX_Control(pDX, IDC_WORK_CREATE_DOC, m_btnCreateDoc);
    ExchangeCostingControls(pDX);

    DDX_Text(pDX, IDC_WORK_CODE, m_nWorkCode);
    DDX_Text(pDX, IDC_WORK_NUM, m_nWorkNum);
    DDX_Text(pDX, IDC_WORK_QUOTE_NUM, m_strOfferNum);
    DDX_Text(pDX, IDC_WORK_DESC, m_strDesc);
    // A length check has to follow its own field's exchange directly: by the MFC convention it
    // applies to the control exchanged last, and a failure puts the focus there.
    DDV_MaxChars(pDX, m_strDesc, 100);
    DDX_DateTimeCtrl(pDX, IDC_WORK_ISSUE_DATE, m_dtIssueDate);
    DDX_DateTimeCtrl(pDX, IDC_WORK_DUE_DATE, m_dtDueDate);
    DDX_Text(pDX, IDC_WORK_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
    DDX_Check(pDX, IDC_WORK_ARCHIVED, m_bArchived);
    DDX_Check(pDX, IDC_WORK_INCLUDES_VAT, m_bIncludesVAT);
    DDX_Text(pDX, IDC_WORK_MIN_PAYMENT, m_fMinPayment);
    DDX_Text(pDX, IDC_WORK_COMPUTED, m_fCalculatedCost);
    DDX_Text(pDX, IDC_WORK_REQUESTED, m_fFinalCost);
    DDX_Text(pDX, IDC_WORK_EXTRA_COST, m_fExtraCost);
    DDX_Text(pDX, IDC_WORK_EXTRA_DESC, m_strExtraDesc);
    DDV_MaxChars(pDX, m_strExtraDesc, 50);
    DDX_Text(pDX, IDC_WORK_MISC_TITLE, m_strMiscTitle);
    DDV_MaxChars(pDX, m_strMiscTitle, 50);
}

// OnInitDialog reads the flag once, so a change made while a form is open shows only in the next
// one opened.
void CWorkDlg::SetPrintingAvailable(bool available)
{
    printingAvailable() = available;
}

// Has to be called before a form opens for its quote button to be enabled. The callbacks are moved
// into the shared object and replace any set earlier.
void CWorkDlg::SetQuoteLinks(QuoteLinks links)
{
    quoteLinks() = std::move(links);
}

bool CWorkDlg::OnInitDialog()
{
    // Raised before the base class touches the controls, so that values set by the program can be
    // told from typing.
    m_bFillingFields = true;
    CCostingDlg::OnInitDialog();
    BuildIssueMenu();
    SetDlgItemText(
        IDC_WORK_RECEIPT_LABEL, secondDocIsReceipt() ? QStringLiteral("קבלה:") : QStringLiteral("חש' מס/קבלה:"));
    m_bCancelWork = false;
    // Minus one means that no document was asked for; zero cannot serve, because it is the deal
    // invoice.
    m_nIssueDocType = -1;
    SetUpNumberFields();
    // Print stays disabled while the program cannot print work orders.
    GetDlgItem(IDC_WORK_PRINT)->EnableWindow(printingAvailable());
    GetDlgItem(IDC_WORK_QUOTE)->EnableWindow(quoteLinks().show && quoteLinks().pick);
    // Code 0 is a work that has not been stored yet: there is no record to cancel and no code to
    // attach files to.
    if (m_nWorkCode == 0) {
        GetDlgItem(IDC_DETAILS_DELETE)->EnableWindow(false);
        GetDlgItem(IDC_WORK_FILES)->EnableWindow(false);
    }
    SetCurrencyLabels();
    ShowDocumentNumbers();
    SetFieldValue(IDC_WORK_COMPUTED, m_fCalculatedCost);
    SetFieldValue(IDC_WORK_REQUESTED, m_fFinalCost);
    m_tabs.InsertItem(0, QStringLiteral("תרגום"));
    m_tabs.InsertItem(1, QStringLiteral("עריכה"));
    m_tabs.SetCurSel(0);
    m_nShownTab = 0;
    SetDlgItemText(IDC_WORK_TAB_LABEL, QStringLiteral("תרגום"));
    // Nothing is stored on this first fill: the controls do not yet show a tab, and storing them
    // would overwrite the members the dialog was opened with.
    FillTabFields(0, false);
    m_bFillingFields = true;
    FillCombos();
    // For a new work, FillCombos can reach LoadTariff, which already lowers the flag; for a stored
    // work it comes down here.
    m_bFillingFields = false;
    // Filling is not editing: the rates start as untouched, and saving them to a price list stays
    // off.
    m_bRatesEdited = false;
    EnableTariffSave(*this, false);
    // Taken last, because loading a new customer's price list can still change the miscellaneous
    // title. The texts are read back from the controls, so the snapshot is what the user saw at
    // the start.
    m_shownTexts = { GetDlgItemText(IDC_WORK_DESC), m_dateIssue.GetTime(), GetDlgItemText(IDC_WORK_MISC_TITLE),
        GetDlgItemText(IDC_WORK_EXTRA_DESC) };
    return true;
}

// Offers only the kinds of document that do not hold the work yet, so a menu position is not a
// kind number. Example: with a tax invoice present and a preference of 2, the items are deal
// invoice at 0 and the third kind at 1, and chosen becomes 1. When the preferred kind is already
// held, the first remaining item is preselected. With all three held the menu is empty and the
// button is disabled.
void CWorkDlg::BuildIssueMenu()
{
    const int preferred = AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("WorkInvoice"), 0);
    // Must keep the order of kIssueKinds, as must the captions below.
    const long held[] = { m_nDealInvoiceCode, m_nTaxInvoiceCode, m_nReceiptCode };
    const QString texts[] = { QStringLiteral("צור חש' עסקה"), QStringLiteral("צור חש' מס"),
        secondDocIsReceipt() ? QStringLiteral("צור קבלה") : QStringLiteral("צור חש' מס/קבלה") };
    m_arrIssueTables.clear();
    m_btnCreateDoc.ResetContent();
    int chosen = 0;
    for (int kind = 0; kind < 3; ++kind) {
        if (held[kind] != 0)
            continue;
        // Read before the append, so the current size is exactly the position this kind is about
        // to get.
        if (kind == preferred)
            chosen = int(m_arrIssueTables.size());
        m_btnCreateDoc.AddItem(texts[kind]);
        m_arrIssueTables << QString::fromLatin1(kIssueKinds[kind].table);
    }
    m_btnCreateDoc.SetCurSel(chosen);
    GetDlgItem(IDC_WORK_CREATE_DOC)->EnableWindow(!m_arrIssueTables.isEmpty());
}

// The numbers of the documents that hold the work; the button beside each opens it.
void CWorkDlg::ShowDocumentNumbers()
{
    const struct {
        long code;
        long offset;
        int number;
        int button;
    } documents[] = {
        { m_nTaxInvoiceCode, m_nInvoiceNumOffset, IDC_WORK_TAX_NUM, IDC_WORK_TAX_OPEN },
        { m_nReceiptCode, m_nReceiptNumOffset, IDC_WORK_RECEIPT_NUM, IDC_WORK_RECEIPT_OPEN },
        { m_nDealInvoiceCode, m_nDealNumOffset, IDC_WORK_DEAL_NUM, IDC_WORK_DEAL_OPEN },
    };
    for (const auto& document : documents) {
        // The printed number is the code plus the offset of its kind: code 12 with offset 1000
        // shows 1012. Code 0 means no document and leaves the field empty, whatever the offset.
        SetDlgItemText(document.number, document.code == 0 ? QString() : LongToText(document.code + document.offset));
        GetDlgItem(document.button)->EnableWindow(document.code != 0 && CDocumentOpener::Installed());
    }
}

void CWorkDlg::OnOpenDocument(const AfxNotify& notify)
{
    // The document's follow-ups, prints and cancels write the work: its status, its links, its VAT.
    RunOwnStep([&] {
        // The last branch is the deal invoice without a test of its own, because only three
        // buttons are mapped here. A fourth button would need its own case.
        if (notify.id == IDC_WORK_TAX_OPEN)
            CDocumentOpener::OpenDocument(QStringLiteral("TblInvoice"), m_nTaxInvoiceCode);
        else if (notify.id == IDC_WORK_RECEIPT_OPEN)
            CDocumentOpener::OpenDocument(QStringLiteral("TblInvoiceRec"), m_nReceiptCode);
        else
            CDocumentOpener::OpenDocument(QStringLiteral("TblInvoiceDeal"), m_nDealInvoiceCode);
    });
}

// Merges into the open form what its own follow-up steps wrote to the stored work, and returns
// false when that cannot be done. The checks come first, so an unexpected column ends the method
// before a control is changed.
bool CWorkDlg::TakeOwnWrites(const RecordVersion::Changes& changed)
{
    // What the documents and quotes opened from the form write of the work; any other column changed
    // (the work edited again through them) leaves the save to be refused.
    static const QStringList taken = { QStringLiteral("Work_StatusCode"), QStringLiteral("Work_OfferCode"),
        QStringLiteral("Work_Desc"), QStringLiteral("Work_Comment") };
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
        if (!taken.contains(it.key(), Qt::CaseInsensitive))
            return false;
    // The documents that hold the work, as the step left them.
    if (!CWorkStore::ReadDocumentLinks(m_nWorkCode, m_nTaxInvoiceCode, m_nReceiptCode, m_nDealInvoiceCode))
        return false;
    // Both read the three document codes, so they must come after the links are read again. A kind
    // whose document no longer holds the work returns to the menu here.
    ShowDocumentNumbers();
    BuildIssueMenu();
    // A field the user changed since the form showed the old value keeps what the user gave it.
    if (const auto status = changed.constFind(QStringLiteral("Work_StatusCode")); status != changed.constEnd()) {
        const int shown = m_comboStatus.GetCurSel();
        // Example: the record went from status 2 to 5. A combo still at 2, or with nothing
        // selected, moves to 5; one the user has set to 3 stays at 3.
        if (shown < 0 || long(m_comboStatus.GetItemData(shown)) == status->was.toLongLong()) {
            m_nStatusCode = long(status->now.toLongLong());
            m_comboStatus.SelectItemData(m_nStatusCode);
        }
    }
    if (const auto quote = changed.constFind(QStringLiteral("Work_OfferCode"));
        quote != changed.constEnd() && m_nOfferCode == quote->was.toLongLong()) {
        // The change carries only the quote's code, so its number is looked up again; an unlinked
        // quote, code 0, empties the field.
        m_nOfferCode = long(quote->now.toLongLong());
        m_strOfferNum = m_nOfferCode == 0 ? QString() : CWorkStore::GetWorkNum(m_nOfferCode);
        SetDlgItemText(IDC_WORK_QUOTE_NUM, m_strOfferNum);
    }
    const std::pair<const char*, int> texts[]
        = { { "Work_Desc", IDC_WORK_DESC }, { "Work_Comment", IDC_WORK_COMMENT } };
    for (const auto& [column, id] : texts)
        if (const auto text = changed.constFind(QLatin1String(column)); text != changed.constEnd())
            TakeText(id, *text);
    return true;
}

// Fills the customer, status and price-list combos. A new work is offered only customers with
// status 0, while a stored one gets the full list, so that its customer is found whatever the
// status has become. A failed read ends the method early, leaving the later combos unfilled.
void CWorkDlg::FillCombos()
{
    const bool isNew = m_nWorkCode == 0;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer")
                + (isNew ? QStringLiteral(" WHERE Customer_Status = 0") : QString())
                + QStringLiteral(" ORDER BY Customer_Name")))
        return;
    m_comboCustomer.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        const int index = m_comboCustomer.AddString(name);
        m_comboCustomer.SetItemData(index, code);
    }
    m_comboCustomer.SelectItemData(m_nCustomerCode);
    // A work without a customer takes the first by name. The member is set along with the combo,
    // since the price lists below are read by the member.
    if (m_nCustomerCode == 0 && m_comboCustomer.GetCount() > 0) {
        m_comboCustomer.SetCurSel(0);
        m_nCustomerCode = long(m_comboCustomer.GetItemData(0));
    }

    if (!CStatusCombo::Fill(db, m_comboStatus, QStringLiteral("TblWorkStatus"), isNew, m_nStatusCode))
        return;

    // The customer to go back to when a later change is declined; it must be known before the
    // first change is handled.
    m_nPreviousCustomer = m_nCustomerCode;
    // Only a new work takes currency and rates from its customer here. A stored work keeps its
    // own, which the price list would otherwise replace on every opening.
    if (isNew)
        OnCustomerChanged(false);
    FillTariffs();
}

// ---- Tabs ----

void CWorkDlg::StoreTabValues()
{
    // The values go to the tab named by m_nShownTab, so this has to run before that index changes;
    // otherwise translation figures would land in the editing members.
    m_costing.StoreTab(m_nShownTab);
    // The title and the minimum belong to both tabs: what was typed survives a tab change.
    m_strMiscTitle = GetDlgItemText(IDC_WORK_MISC_TITLE);
    m_fMinPayment = GetFieldValue(IDC_WORK_MIN_PAYMENT);
}

// Puts one tab's values into the shared controls. With store set, the tab being left is saved
// first; only then are the controls overwritten.
void CWorkDlg::FillTabFields(int tab, bool store)
{
    if (store)
        StoreTabValues();
    // The former state is restored at the end instead of simply lowering the flag, because
    // OnInitDialog calls this in the middle of its own filling.
    const bool filling = m_bFillingFields;
    m_bFillingFields = true;
    m_costing.ShowTab(tab, false);
    SetDlgItemText(IDC_WORK_MISC_TITLE, m_strMiscTitle);
    m_nShownTab = tab;
    m_bFillingFields = filling;
}

void CWorkDlg::ShowTab(int tab)
{
    SetDlgItemText(IDC_WORK_TAB_LABEL, tab == 1 ? QStringLiteral("עריכה") : QStringLiteral("תרגום"));
    FillTabFields(tab, true);
    // StoreTabValues has just read this minimum from the same field, so the amount stays and only
    // its formatting is renewed.
    SetFieldValue(IDC_WORK_MIN_PAYMENT, m_fMinPayment);
}

void CWorkDlg::OnSelchangeTab()
{
    // A negative index, no tab selected, is treated as the translation tab.
    const int tab = m_tabs.GetCurSel();
    ShowTab(tab < 0 ? 0 : tab);
}

// ---- Customer and currency ----

void CWorkDlg::OnCustomerSelChange()
{
    OnCustomerChanged(true);
}

// Handles both a choice by the user (ask set) and the first fill of a new work. For a stored work
// there are three outcomes: the old customer returns, only the customer changes, or the customer
// changes together with currency, price lists and rates. A new work goes straight to the last
// without questions.
void CWorkDlg::OnCustomerChanged(bool ask)
{
    const int index = m_comboCustomer.GetCurSel();
    if (index < 0)
        return;
    const long previous = m_nPreviousCustomer;
    m_nCustomerCode = long(m_comboCustomer.GetItemData(index));
    // Undoes the choice in the combo and in the member together; m_nPreviousCustomer still holds
    // the old code at the points where this is called.
    const auto keepPrevious = [&] {
        m_comboCustomer.SetCurSel(m_comboCustomer.FindItemData(previous)); // none chosen when it is gone
        m_nCustomerCode = previous;
    };
    const bool onDocument = m_nTaxInvoiceCode != 0 || m_nReceiptCode != 0 || m_nDealInvoiceCode != 0;
    if (ask && m_nWorkCode != 0) {
        // A work that a printed or cancelled document holds stays that document's customer's (the save checks
        // again, as another computer may print meanwhile).
        bool held = false;
        // The database is asked only when a document is linked. If that check fails, the change is
        // undone as well, but without a message, because nothing is known to hold the work.
        if (onDocument && (!CWorkStore::IsHeld(m_nWorkCode, held) || held)) {
            if (held)
                ShowMessage(CWorkStore::CustomerChangeRefusedText());
            keepPrevious();
            return;
        }
        if (ShowMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח בעבודה זו?"), true, true) != IDOK) {
            keepPrevious();
            return;
        }
        // From here the new customer is accepted, even if the next question is declined. Recording
        // it now makes a later undo return to this customer and not to the one before.
        m_nPreviousCustomer = m_nCustomerCode;
        if (ShowMessage(QStringLiteral("האם לעדכן את תעריפי הלקוח בעבודה?"), true, true) != IDOK)
            return;
    }
    // Read into locals, so that a refusal further down leaves the work's own currency members
    // unchanged.
    long currency = m_nCurrencyCode;
    QString currencyName = m_strCurrencyName;
    int abroad = m_bCustomerAbroad;
    const bool currencyRead = ReadCustomerCurrency(m_nCustomerCode, currency, currencyName, abroad);
    // A document holds works in its own currency only: the work on one keeps its currency, rates and price
    // lists, as when the rates are not taken.
    if (m_nWorkCode != 0 && onDocument && currencyRead
        && DocumentAmounts::Currency(currency) != DocumentAmounts::Currency(m_nCurrencyCode)) {
        // Only the currency and the rates are refused: the new customer, confirmed above, stays
        // selected.
        ShowMessage(CWorkStore::CurrencyChangeRefusedText());
        return;
    }
    m_nPreviousCustomer = m_nCustomerCode;
    // The old code belongs to the former customer's price lists and must not be looked up among
    // the new one's.
    m_nTariffCode = 0;
    FillTariffs();
    // If the currency could not be read, the former currency and its labels stay, while the price
    // list is still loaded.
    if (currencyRead) {
        m_nCurrencyCode = currency;
        m_strCurrencyName = currencyName;
        m_bCustomerAbroad = abroad;
        SetCurrencyLabels();
    }
    LoadTariff(m_nTariffCode);
}

void CWorkDlg::SetCurrencyLabels()
{
    CPricingFields::ShowCurrencyLabels(*this, m_strCurrencyName,
        { IDC_WORK_CURRENCY_RATE, IDC_WORK_CURRENCY_TOTAL, IDC_WORK_CURRENCY_MIN, IDC_WORK_CURRENCY_COMPUTED,
            IDC_WORK_CURRENCY_REQUESTED });
}

// ---- The price-list panel ----

void CWorkDlg::FillTariffs()
{
    // The store is built for one customer, so m_nCustomerCode has to be current before this call
    // and the store is rebuilt after each change of customer that takes the new rates.
    m_tariffs = CTariffStore(m_nCustomerCode);
    CTariffCombo::Fill(m_comboTariff, m_tariffs, m_nTariffCode);
}

// Clears the miscellaneous title in both the control and the member, so that a later
// StoreTabValues cannot bring the old one back. The filling flag is restored, not lowered, because
// LoadTariff is still filling when it calls this.
void CWorkDlg::ResetRates()
{
    const bool filling = m_bFillingFields;
    m_bFillingFields = true;
    SetDlgItemText(IDC_WORK_MISC_TITLE, QString());
    m_strMiscTitle.clear();
    m_costing.ClearRates(m_nShownTab);
    m_bFillingFields = filling;
}

// Replaces the rates with those of one price list. Clearing comes first, so that a list that
// cannot be read leaves no rates of the previous one behind. The filling flag is down at the end
// whatever it was before, so a caller with more fields to fill has to raise it again.
void CWorkDlg::LoadTariff(long code)
{
    m_bFillingFields = true;
    m_bRatesEdited = false;
    ResetRates();
    if (ReadTariffRates(code, m_fMinPayment, m_strMiscTitle))
        SetDlgItemText(IDC_WORK_MISC_TITLE, m_strMiscTitle);
    ShowTabRates(m_fMinPayment);
    m_bFillingFields = false;
    EnableTariffSave(*this, false);
}

// Stores the shown tab first, because rates just typed there exist only in the controls until
// then. TariffSaved runs only after a successful save, so after a failure the form does not treat
// the rates as saved.
bool CWorkDlg::SaveTariff(long& code)
{
    StoreTabValues();
    const double minimum = GetFieldValue(IDC_WORK_MIN_PAYMENT);
    if (!CTariffCombo::SaveRates(
            m_comboTariff, m_tariffs, code, CollectTariffRates(minimum, GetDlgItemText(IDC_WORK_MISC_TITLE))))
        return false;
    TariffSaved();
    return true;
}

// ---- Buttons ----

void CWorkDlg::OnSave()
{
    // What the documents and quotes opened from the form wrote is taken before the fields are read.
    if (!m_version.SettleOwnSteps())
        return;
    const int customer = m_comboCustomer.GetCurSel();
    if (customer < 0) {
        ShowMessage(QStringLiteral("יש לבחור לקוח."));
        return;
    }
    m_nCustomerCode = long(m_comboCustomer.GetItemData(customer));
    m_strCustomerName = m_comboCustomer.GetLBText(customer);
    // With no status selected, the work keeps the status code and name it had.
    if (const int status = m_comboStatus.GetCurSel(); status >= 0) {
        m_nStatusCode = long(m_comboStatus.GetItemData(status));
        m_strStatusName = m_comboStatus.GetLBText(status);
    }
    m_nTariffCode = GetSelectedTariffCode();
    AskSaveRates();
    // Brings in the latest typing on the shown tab; the other tab was stored when the user left
    // it.
    StoreTabValues();
    const double requested = GetFieldValue(IDC_WORK_REQUESTED);
    const double computed = GetFieldValue(IDC_WORK_COMPUTED);
    const double minimum = GetFieldValue(IDC_WORK_MIN_PAYMENT);
    // Asks only when a price was worked out but none requested. Computed 300 with minimum 100 and
    // nothing requested asks; computed 100 with the same minimum does not, and neither does a
    // computed cost of 0.
    if (computed != 0 && requested == 0 && computed != minimum
        && ShowMessage(QStringLiteral("חסר סכום מבוקש לעבודה. האם לשמור ללא סכום?"), true, true) != IDOK)
        return;
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
    // A save that was refused forgets what this attempt asked for: a later Save does not print, open
    // the subcontractor works or make a document by surprise.
    if (!HasEnded()) {
        m_bPrintOrder = 0;
        m_bOpenSubcontractorWorks = 0;
        m_nIssueDocType = -1;
    }
}

// Ends the dialog with IDOK just as a save does, and m_bCancelWork is what tells the two apart. It
// does not pass through OnSave, so the checks on customer and price there are not made.
void CWorkDlg::OnDelete()
{
    if (ShowMessage(QStringLiteral("העבודה תסומן כמבוטלת. האם להמשיך?"), true, true) != IDOK)
        return;
    m_bCancelWork = true;
    EndDialog(IDOK);
}

// Printing rides on a save. The request is set first because OnSave itself ends the dialog, and
// nothing set after it would be seen in time.
void CWorkDlg::OnPrint()
{
    m_bPrintOrder = 1;
    OnSave();
}

void CWorkDlg::OnSubcontractors()
{
    m_bOpenSubcontractorWorks = 1;
    OnSave();
}

// Turns the chosen item into a document type and saves with that request. The item is translated
// through m_arrIssueTables, since positions shift when a kind is missing from the menu.
void CWorkDlg::OnCreateDocument()
{
    const int position = m_btnCreateDoc.GetCurSel();
    if (position < 0 || position >= m_arrIssueTables.size())
        return;
    const QString table = m_arrIssueTables[position];
    QString question;
    if (table == QLatin1String("Invoice")) {
        m_nIssueDocType = 1;
        question = QStringLiteral("האם ליצור חשבונית מס מהעבודה?");
    } else if (table == QLatin1String("InvoiceDeal")) {
        m_nIssueDocType = 0;
        question = QStringLiteral("האם ליצור חש' עסקה מהעבודה?");
    } else {
        m_nIssueDocType = 2;
        question = secondDocIsReceipt() ? QStringLiteral("האם ליצור קבלה מהעבודה?")
                                        : QStringLiteral("האם ליצור חשבונית מס/קבלה מהעבודה?");
    }
    // Stored before the question, so even a declined choice is preselected next time. The number
    // written is the index BuildIssueMenu compares with as preferred.
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("WorkInvoice"), m_nIssueDocType);
    // A declined question puts the type back to minus one; otherwise the next ordinary save would
    // still carry the request for a document.
    if (ShowMessage(question, true, true) == IDOK)
        OnSave();
    else
        m_nIssueDocType = -1;
}

// Remembers that the box was clicked, which its final state cannot tell: two clicks leave the box
// as it was but still set this.
void CWorkDlg::OnArchivedClicked()
{
    m_bArchivedClicked = 1;
}

// Uses the customer selected in the combo; without a selection the details are opened with code 0.
void CWorkDlg::OnCustomerButton()
{
    const int index = m_comboCustomer.GetCurSel();
    CCustomerListDlg::OpenDetails(index < 0 ? 0 : long(m_comboCustomer.GetItemData(index)));
}

void CWorkDlg::OnFiles()
{
    CWorkFilesDlg files;
    files.m_nWorkCode = m_nWorkCode;
    files.DoModal();
}

// ---- The work's quote ----

void CWorkDlg::OnQuoteButton()
{
    // A linked quote is opened; without one, the user picks from the quotes of the selected
    // customer, which is why a customer is required first.
    if (m_nOfferCode != 0) {
        ShowQuote();
        return;
    }
    const int index = m_comboCustomer.GetCurSel();
    m_nCustomerCode = index < 0 ? 0 : long(m_comboCustomer.GetItemData(index));
    if (m_nCustomerCode == 0)
        ShowMessage(QStringLiteral("יש לבחור לקוח לפני בחירת ההצעה"), false, true);
    else
        LoadQuote();
}

void CWorkDlg::ShowQuote()
{
    if (!quoteLinks().show)
        return;
    CWaitCursor wait;
    // The quote's save links works to it or unlinks them.
    RunOwnStep([&] { quoteLinks().show(m_nCustomerCode, m_nOfferCode); });
}

// Links a picked quote to the work and, if wanted, copies its figures. The link stays when the
// copying is declined. A new work has no stored figures to protect, so it takes them without being
// asked.
void CWorkDlg::LoadQuote()
{
    long code = 0;
    QString num;
    bool picked = false;
    // A quote saved from the list that picks it may link this work to it.
    RunOwnStep([&] { picked = quoteLinks().pick && quoteLinks().pick(m_nCustomerCode, code, num); });
    if (!picked || code == 0)
        return;
    m_nOfferCode = code;
    m_strOfferNum = num;
    SetDlgItemText(IDC_WORK_QUOTE_NUM, m_strOfferNum);
    if (m_nWorkCode != 0 && ShowMessage(QStringLiteral("האם לעדכן את נתוני ההצעה בעבודה?"), true, true) != IDOK)
        return;
    ReadQuoteValues();
}

// The quote's translation hours, words, pages and sheets with its totals and minimum; the line totals
// stay as they are until a field is left. Its rates count as typed: they may be kept in the price list.
void CWorkDlg::ReadQuoteValues()
{
    DbOperation db;
    CADORecordset rs;
    // A quote is itself a row of TblWork, found by its code. If it cannot be read or no longer
    // exists, the fields stay as they are.
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT * FROM TblWork WHERE TblWork.Work_Code = ") + LongToText(m_nOfferCode))
        || rs.IsEOF())
        return;
    for (int unit : { CWorkCosting::Hours, CWorkCosting::Words, CWorkCosting::Pages, CWorkCosting::Sheets }) {
        // Declared inside the loop so that each unit starts from zero and cannot inherit the count
        // or rate of the one before.
        double count = 0, rate = 0;
        rs.ReadDoubleField(CWorkCosting::CountColumn(unit, false), count);
        rs.ReadDoubleField(CWorkCosting::RateColumn(unit, false), rate);
        SetFieldValue(kUnitFields[unit].count, count);
        SetFieldValue(kUnitFields[unit].rate, rate, rateDecimals(unit));
    }
    const std::pair<const char*, int> amounts[] = { { "Work_MinPayment", IDC_WORK_MIN_PAYMENT },
        { "Work_CalculatedCost", IDC_WORK_COMPUTED }, { "Work_FinalCost", IDC_WORK_REQUESTED } };
    // Written after the unit rows, so that the quote's stored computed cost is the value left on
    // show.
    for (const auto& [column, id] : amounts) {
        double value = 0;
        rs.ReadDoubleField(QLatin1String(column), value);
        SetFieldValue(id, value);
    }
}

void CWorkDlg::OnHelp()
{
    // The part after the double colon names a page inside the compiled help file.
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/works.htm"));
}
